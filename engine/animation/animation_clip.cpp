/*
 * Turns the JSON text of an animation clip into curves and events, and samples the curves at a
 * given time. Load makes sure the ".json" loader is registered and asks the resource system for
 * the clip; the loader reads the file and passes its text to Parse. Parse logs and drops a bad
 * curve, key or event and keeps the rest, giving up on the clip only when the document is not a
 * JSON object. Curves that survive have at least one key, sorted by time, and KeyAt and Sample
 * rely on both without checking.
 */
#include "engine/animation/animation_clip.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <type_traits>

#include "engine/core/log.h"
#include "engine/render/sprite.h"
#include "engine/resources/file_access.h"
#include "engine/resources/resources.h"

namespace engine {
namespace {

// `values` is the number of floats in a whole key of the property. It is 0 for sprite and active,
// whose keys are stored in fields of their own.
struct PropertyName {
    const char* name;
    AnimatedProperty property;
    int values;
};

constexpr PropertyName kProperties[] = {
    {"localPosition", AnimatedProperty::LocalPosition, 3},
    {"localScale", AnimatedProperty::LocalScale, 3},
    {"rotation", AnimatedProperty::Rotation, 1},
    {"color", AnimatedProperty::Color, 4},
    {"alpha", AnimatedProperty::Alpha, 1},
    {"sprite", AnimatedProperty::Sprite, 0},
    {"active", AnimatedProperty::Active, 0},
};

int FullCount(AnimatedProperty p) {
    for (const auto& n : kProperties) {
        if (n.property == p)
            return n.values;
    }
    return 0;
}

// "localPosition.y" -> LocalPosition, component 1.
bool ParseProperty(const std::string& text, AnimationCurve& curve) {
    std::string base = text;
    // -1 stands for the whole property and -2 for an axis that is not x, y or z. Keeping them
    // apart lets "localScale.w" be refused instead of read as the whole scale.
    int component = -1;
    if (auto dot = text.find('.'); dot != std::string::npos) {
        base = text.substr(0, dot);
        std::string axis = text.substr(dot + 1);
        component = axis == "x" ? 0 : axis == "y" ? 1 : axis == "z" ? 2 : -2;
    }
    for (const auto& n : kProperties) {
        if (base != n.name)
            continue;
        bool vector = n.property == AnimatedProperty::LocalPosition ||
                      n.property == AnimatedProperty::LocalScale;
        // Only position and scale can be split by axis, so "color.x" and "alpha.x" are refused as
        // well.
        if (component == -2 || (component >= 0 && !vector))
            return false;
        curve.property = n.property;
        curve.component = component;
        return true;
    }
    return false;
}

// The curve's property and component must be set first, as they decide which kind of value is
// accepted. On false the key may be partly filled, and the caller has to discard it.
bool ReadKeyValue(const nlohmann::json& v, AnimationCurve& curve, Keyframe& key) {
    switch (curve.property) {
        case AnimatedProperty::Sprite: {
            if (!v.is_string())
                return false;
            key.sprite = SpriteStore::Load(v.get<std::string>());
            // A missing sprite was logged by the store; show the placeholder in its place.
            if (!key.sprite)
                key.sprite = SpriteStore::Placeholder();
            return true;
        }
        case AnimatedProperty::Active:
            if (!v.is_boolean())
                return false;
            key.active = v.get<bool>();
            return true;
        default:
            break;
    }
    // A curve on one axis counts as a single float: "localPosition.y" takes a plain number and
    // stores it in `values[0]`, not `values[1]`.
    int n = curve.ValueCount();
    if (n == 1) {
        if (!v.is_number())
            return false;
        key.values[0] = v.get<float>();
        return true;
    }
    // Colours may leave out alpha.
    bool colour = curve.property == AnimatedProperty::Color;
    if (!v.is_array() || (v.size() != static_cast<size_t>(n) && !(colour && v.size() == 3))) {
        return false;
    }
    // Set before the loop, so a colour of three numbers comes out opaque, while a fourth number
    // overwrites it.
    key.values[3] = 1;
    for (size_t i = 0; i < v.size(); ++i) {
        if (!v[i].is_number())
            return false;
        key.values[i] = v[i].get<float>();
    }
    return true;
}

// Members read without throwing: a value of the wrong kind is reported and
// the default used.
template <class T>
T Member(const nlohmann::json& obj, const char* key, T fallback, const std::string& where) {
    // A missing member gives the default silently; the error is logged just for one of the wrong
    // kind. Bool and string are the types handled, so with another type a present member would
    // always end in the error.
    auto it = obj.find(key);
    if (it == obj.end())
        return fallback;
    if constexpr (std::is_same_v<T, bool>) {
        if (it->is_boolean())
            return it->get<bool>();
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (it->is_string())
            return it->get<std::string>();
    }
    Log::Error(where + "/" + key + ": wrong kind of value; default used");
    return fallback;
}

const nlohmann::json& List(const nlohmann::json& obj, const char* key, const std::string& where) {
    // Static because the function returns a reference, which must stay valid after the call.
    // Otherwise the reference points into `obj`, which has to outlive its use.
    static const nlohmann::json empty = nlohmann::json::array();
    auto it = obj.find(key);
    if (it == obj.end())
        return empty;
    if (!it->is_array()) {
        Log::Error(where + "/" + key + ": expected a list");
        return empty;
    }
    return *it;
}

}  // namespace

// Also the number of floats Sample writes. Sprite and active curves give 0, so their state has to
// be taken from KeyAt.
int AnimationCurve::ValueCount() const {
    return component >= 0 ? 1 : FullCount(property);
}

const Keyframe& AnimationCurve::KeyAt(float time) const {
    // The last key whose time is at or before `time`; the first before any.
    auto it = std::upper_bound(keys.begin(), keys.end(), time,
                               [](float t, const Keyframe& k) { return t < k.time; });
    return it == keys.begin() ? keys.front() : *(it - 1);
}

// `out` needs room for ValueCount() floats. Times outside the keys are held at the first or last
// key, and step curves keep the earlier key's value until the next one is reached.
void AnimationCurve::Sample(float time, float* out) const {
    const int n = ValueCount();
    auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                 [](float t, const Keyframe& k) { return t < k.time; });
    if (next == keys.begin() || next == keys.end() || step) {
        const Keyframe& k = next == keys.begin() ? keys.front() : *(next - 1);
        std::copy(k.values, k.values + n, out);
        return;
    }
    // Here `a.time <= time < b.time`. With keys 10 at 1 s and 20 at 3 s, a time of 1.5 gives t =
    // 0.25 and a result of 12.5.
    const Keyframe& a = *(next - 1);
    const Keyframe& b = *next;
    float span = b.time - a.time;
    float t = span > 0 ? (time - a.time) / span : 1.0f;
    for (int i = 0; i < n; ++i)
        out[i] = a.values[i] + (b.values[i] - a.values[i]) * t;
}

std::shared_ptr<AnimationClip> AnimationClip::Parse(std::string_view text,
                                                    const std::string& file) {
    // Exceptions are off and comments allowed. Malformed text gives a discarded value, which is
    // not an object either, so the check below covers both cases.
    nlohmann::json doc = nlohmann::json::parse(text, nullptr, false, true);
    if (!doc.is_object()) {
        Log::Error(file + ": not an animation clip (expected a JSON object)");
        return nullptr;
    }
    auto clip = std::make_shared<AnimationClip>();
    auto slash = file.find_last_of('/');
    // "Clips/walk.json" becomes "walk".
    clip->name_ = slash == std::string::npos ? file : file.substr(slash + 1);
    if (auto dot = clip->name_.rfind(".json"); dot != std::string::npos)
        clip->name_.erase(dot);
    clip->loop_ = Member(doc, "loop", false, file + ": ");
    float last = 0;
    const auto& curves = List(doc, "curves", file + ": ");
    for (size_t ci = 0; ci < curves.size(); ++ci) {
        const std::string where = file + ": /curves/" + std::to_string(ci);
        const auto& c = curves[ci];
        AnimationCurve curve;
        // An entry that is not an object, or has no text for its property, takes the
        // unknown-property path and is skipped before Member and List search it.
        auto propIt = c.is_object() ? c.find("property") : c.end();
        std::string prop = c.is_object() && propIt != c.end() && propIt->is_string()
                               ? propIt->get<std::string>()
                               : std::string();
        if (!ParseProperty(prop, curve)) {
            Log::Error(where + "/property: unknown animated property \"" + prop +
                       "\"; curve skipped");
            continue;
        }
        curve.path = Member(c, "path", std::string(), where);
        curve.step = Member(c, "step", false, where);
        const auto& keys = List(c, "keys", where);
        for (size_t ki = 0; ki < keys.size(); ++ki) {
            const auto& k = keys[ki];
            Keyframe key;
            // The order matters: shape and size are tested before indexing, and ReadKeyValue runs
            // last, so no sprite is loaded for a key with a bad time.
            if (!k.is_array() || k.size() != 2 || !k[0].is_number() || k[0].get<float>() < 0 ||
                !ReadKeyValue(k[1], curve, key)) {
                Log::Error(where + "/keys/" + std::to_string(ki) + ": expected [time, value] for " +
                           prop + "; key skipped");
                continue;
            }
            key.time = k[0].get<float>();
            curve.keys.push_back(std::move(key));
        }
        if (curve.keys.empty()) {
            Log::Error(where + "/keys: no usable key; curve skipped");
            continue;
        }
        // Stable, so keys with equal times keep their file order. Two keys at 1 s then make a
        // jump: the value blends towards the first and continues from the second.
        std::stable_sort(curve.keys.begin(), curve.keys.end(),
                         [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
        last = std::max(last, curve.keys.back().time);
        clip->curves_.push_back(std::move(curve));
    }
    const auto& events = List(doc, "events", file + ": ");
    for (size_t ei = 0; ei < events.size(); ++ei) {
        const auto& e = events[ei];
        if (!e.is_object() || !e.contains("time") || !e["time"].is_number() ||
            !e.contains("function") || !e["function"].is_string()) {
            Log::Error(file + ": /events/" + std::to_string(ei) +
                       ": expected {\"time\": seconds, \"function\": name}; event skipped");
            continue;
        }
        AnimationEvent ev;
        // A negative event time is moved to 0, whereas a key with a negative time is dropped.
        ev.time = std::max(0.0f, e["time"].get<float>());
        ev.function = e["function"].get<std::string>();
        if (auto s = e.find("string"); s != e.end() && s->is_string()) {
            ev.stringParameter = s->get<std::string>();
            // Tells an event with an empty string from one that has none.
            ev.hasString = true;
        }
        last = std::max(last, ev.time);
        clip->events_.push_back(std::move(ev));
    }
    std::stable_sort(
        clip->events_.begin(), clip->events_.end(),
        [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
    auto length = doc.find("length");
    // The given length can extend the clip but not cut it: with the last key at 2 s, a length of
    // 1.5 gives 2 and a length of 3 gives 3.
    clip->length_ =
        length != doc.end() && length->is_number() ? std::max(last, length->get<float>()) : last;
    return clip;
}

void AnimationClip::RegisterLoader() {
    static bool registered = false;
    if (registered)
        return;
    registered = true;
    Resources::RegisterLoader<AnimationClip>(
        "animation clip", {".json"}, [](const AssetFile& a) -> std::shared_ptr<AnimationClip> {
            auto text = FileAccess::ReadAll(a.file);
            if (!text)
                return nullptr;
            return Parse(*text, a.path);
        });
}

std::shared_ptr<AnimationClip> AnimationClip::Load(std::string_view path) {
    // Registering on each call costs one flag test after the first, and callers need no set-up
    // step.
    RegisterLoader();
    return Resources::Load<AnimationClip>(path);
}

}  // namespace engine
