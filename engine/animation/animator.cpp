/*
 * Plays keyframed clips on an object and the objects below it, one state at a time, and calls
 * methods by name as playback passes their times. Enabling an animator puts it in a shared
 * registry that UpdateAll walks. Update picks a starting state if none was chosen, moves time_
 * forward, writes the pose and then fires the events of the interval just covered. Entering
 * another state looks up the target objects and keeps them as bindings for later poses. A
 * generation counter, raised on each entry, tells the event loop that a handler has switched
 * state.
 */
#include "engine/animation/animator.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "engine/animation/animation_clip.h"
#include "engine/core/enabled_list.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/message_arg.h"
#include "engine/core/transform.h"
#include "engine/render/animatable.h"
#include "engine/render/sprite.h"
#include "engine/scene/type_registry.h"

namespace engine {
namespace {

// Raw pointers to the enabled animators: an entry must leave before its animator dies, which the
// destructor sees to.
std::vector<Animator*>& Registry() {
    static std::vector<Animator*> animators;
    return animators;
}

}  // namespace

// One curve resolved to the objects it writes to. The curve pointer points into a clip, so it
// stays good only while clips_ holds that clip and its curve vector is not resized. The targets
// are Refs, tested before each use because they may be destroyed while the clip plays.
struct Animator::Binding {
    const AnimationCurve* curve = nullptr;
    Ref<GameObject> target;
    Ref<IColorTarget> color;
    Ref<ISpriteTarget> sprite;
};

Animator::Animator() = default;

Animator::~Animator() {
    // slot_ starts at -1, so an animator that was never enabled has nothing to take off the list.
    if (slot_ >= 0)
        OnDisable();
}

void Animator::OnEnable() {
    EnlistInOrder(Registry(), this, &Animator::slot_);
}

void Animator::OnDisable() {
    DelistInOrder(Registry(), this, &Animator::slot_);
}

void Animator::UpdateAll(float seconds) {
    // Copy: an event may enable or disable animators while we walk.
    std::vector<Ref<Animator>> live;
    // Refs rather than raw pointers, so that an animator destroyed by an earlier one's event reads
    // as null in the loop below. One enabled meanwhile is not in the copy and waits for the next
    // call.
    live.reserve(Registry().size());
    for (Animator* a : Registry())
        live.emplace_back(a);
    for (auto& a : live) {
        if (a && a->IsActiveAndEnabled())
            a->Update(seconds);
    }
}

void Animator::AddClip(std::shared_ptr<AnimationClip> clip) {
    if (clip)
        clips_.push_back(std::move(clip));
}

// With two clips of the same name, the one added first wins.
int Animator::FindState(std::string_view name) const {
    for (size_t i = 0; i < clips_.size(); ++i) {
        if (clips_[i]->Name() == name)
            return static_cast<int>(i);
    }
    return -1;
}

bool Animator::HasState(std::string_view name) const {
    return FindState(name) >= 0;
}

const AnimationClip* Animator::CurrentClip() const {
    return state_ >= 0 ? clips_[state_].get() : nullptr;
}

void Animator::Play(std::string_view stateName, int layer, float normalizedTime) {
    const std::string owner = GetGameObject() ? GetGameObject()->Name() : std::string("?");
    if (layer != 0 && layer != -1) {
        Log::Warning("animator on '" + owner + "': no layer " + std::to_string(layer));
        return;
    }
    // An empty name before anything has played leaves -1 here and ends in the warning.
    int state = stateName.empty() ? state_ : FindState(stateName);
    if (state < 0) {
        Log::Warning("animator on '" + owner + "': no state \"" + std::string(stateName) + "\"");
        return;
    }
    // Negative infinity is kKeepTime. For the state already playing it leaves time and events
    // alone, so calling Play every frame does not restart the clip.
    if (std::isinf(normalizedTime) && normalizedTime < 0) {
        if (state == state_)
            return;
        normalizedTime = 0;
    }
    Enter(state, normalizedTime);
}

void Animator::Enter(int state, float normalizedTime) {
    bool changed = state != state_;
    state_ = state;
    // Finite negative times clamp to the start; 0.5 in a 2-second clip gives 1 second. Values
    // above 1 are kept here.
    time_ = std::max(0.0f, normalizedTime) * clips_[state]->Length();
    // Lets the first advancing update also fire events lying exactly at the start time, which the
    // open lower bound in FireEvents would otherwise miss.
    fresh_ = true;
    ++generation_;
    // Restarting the same state reuses its bindings, so objects added below the animator since
    // then are not picked up unless the list is empty.
    if (changed || bindings_.empty())
        Bind();
}

// Resolves each curve's path to a target. A curve that lacks its object or the component it needs
// is logged and left out, so the rest of the clip still plays.
void Animator::Bind() {
    bindings_.clear();
    if (state_ < 0)
        return;
    const AnimationClip& clip = *clips_[state_];
    GameObject* self = GetGameObject();
    for (const AnimationCurve& curve : clip.Curves()) {
        Binding b;
        b.curve = &curve;
        Transform* t = curve.path.empty() ? GetTransform() : GetTransform()->Find(curve.path);
        if (!t) {
            Log::Warning("animation clip \"" + clip.Name() + "\": no object '" + curve.path +
                         "' under '" + self->Name() + "'; curve ignored");
            continue;
        }
        b.target = t->GetGameObject();
        if (curve.property == AnimatedProperty::Color ||
            curve.property == AnimatedProperty::Alpha) {
            auto targets = b.target->GetComponents<IColorTarget>();
            if (targets.empty()) {
                Log::Warning("animation clip \"" + clip.Name() + "\": '" + b.target->Name() +
                             "' has no colour to animate; curve ignored");
                continue;
            }
            b.color = targets.front();
        } else if (curve.property == AnimatedProperty::Sprite) {
            auto targets = b.target->GetComponents<ISpriteTarget>();
            if (targets.empty()) {
                Log::Warning("animation clip \"" + clip.Name() + "\": '" + b.target->Name() +
                             "' has no sprite to animate; curve ignored");
                continue;
            }
            b.sprite = targets.front();
        }
        bindings_.push_back(std::move(b));
    }
}

// Writes the curves in clip order, so of two curves on the same value the later one wins. For a
// looping clip the caller has already wrapped `time` into one pass.
void Animator::ApplyPose(float time) {
    for (Binding& b : bindings_) {
        GameObject* go = b.target.Get();
        if (!go)
            continue;
        const AnimationCurve& c = *b.curve;
        float v[4];
        Transform* t = go->GetTransform();
        switch (c.property) {
            case AnimatedProperty::LocalPosition:
            case AnimatedProperty::LocalScale: {
                bool pos = c.property == AnimatedProperty::LocalPosition;
                c.Sample(time, v);
                Vector3 cur = pos ? t->LocalPosition() : t->LocalScale();
                if (c.component < 0) {
                    cur = {v[0], v[1], v[2]};
                } else {
                    // A single-component curve replaces one axis and keeps the others: with
                    // component 1 and a sample of 5, (1, 2, 3) becomes (1, 5, 3).
                    float* parts[3] = {&cur.x, &cur.y, &cur.z};
                    *parts[c.component] = v[0];
                }
                if (pos)
                    t->LocalPosition(cur);
                else
                    t->LocalScale(cur);
                break;
            }
            case AnimatedProperty::Rotation:
                c.Sample(time, v);
                t->LocalRotation(v[0]);
                break;
            case AnimatedProperty::Color:
                if (auto* target = b.color.Get()) {
                    c.Sample(time, v);
                    target->AnimatedColor(Color{v[0], v[1], v[2], v[3]});
                }
                break;
            case AnimatedProperty::Alpha:
                if (auto* target = b.color.Get()) {
                    c.Sample(time, v);
                    // The current colour is read first so that r, g and b are written back
                    // unchanged.
                    Color col = target->AnimatedColor();
                    col.a = v[0];
                    target->AnimatedColor(col);
                }
                break;
            case AnimatedProperty::Sprite:
                if (auto* target = b.sprite.Get())
                    target->AnimatedSprite(c.KeyAt(time).sprite);
                break;
            case AnimatedProperty::Active:
                // Switching its own object off stops the animator: no events follow.
                go->SetActive(c.KeyAt(time).active);
                break;
        }
    }
}

// Fires events in (from, to], or [from, to] when includeFrom is set. The open lower end keeps an
// event on a frame boundary from firing twice, since this step's `to` is the next step's `from`.
// Both times keep counting through loops, so event times are shifted by the start of each pass.
void Animator::FireEvents(float from, float to, bool includeFrom) {
    const AnimationClip& clip = *clips_[state_];
    const auto& events = clip.Events();
    if (events.empty() || !IsActiveAndEnabled())
        return;
    const float length = clip.Length();
    const std::uint64_t generation = generation_;
    Ref<Animator> self(this);
    // Walk each pass through the clip the step covers (several for a short loop).
    float cycleStart = 0;
    // Start of the pass that contains `from`: with length 2 and from 5, floor(2.5) * 2 = 4.
    if (clip.IsLooping() && length > 0)
        cycleStart = std::floor(from / length) * length;
    while (true) {
        for (const AnimationEvent& e : events) {
            const float at = cycleStart + e.time;
            const bool after = includeFrom ? at >= from : at > from;
            if (!after || at > to)
                continue;
            MessageArg arg;
            if (e.hasString)
                arg = e.stringParameter;
            GetGameObject()->SendMessage(e.function, arg);
            // The handler may have switched state, disabled or destroyed us.
            if (!self || generation != generation_ || !IsActiveAndEnabled())
                return;
        }
        if (!clip.IsLooping() || length <= 0)
            return;
        cycleStart += length;
        if (cycleStart > to)
            return;
        // A pass that begins after the old `from` must include its own start, so an event at time
        // 0 fires on each wrap. With length 1 and a step from 0.9 to 1.2, the first pass fires
        // events after 0.9, then the second covers 1 to 1.2 with 1 included.
        includeFrom = from < cycleStart;
        from = std::max(from, cycleStart);
    }
}

void Animator::Update(float seconds) {
    if (clips_.empty())
        return;
    // A Play before the first update takes the place of the default state. A missing default is
    // logged once, because clip 0 then becomes the state.
    if (state_ < 0) {
        int state = defaultState_.empty() ? 0 : FindState(defaultState_);
        if (state < 0) {
            Log::Warning("animator on '" + GetGameObject()->Name() + "': no default state \"" +
                         defaultState_ + "\"");
            state = 0;
        }
        Enter(state, 0);
    }
    const AnimationClip& clip = *clips_[state_];
    const float length = clip.Length();
    const float step = seconds * speed_;
    // Zero time, or a speed of zero or less, only writes the pose. fresh_ stays set, so events at
    // the start time wait for the first step that advances.
    if (step <= 0) {
        ApplyPose(clip.IsLooping() && length > 0 ? std::fmod(time_, length) : time_);
        return;
    }
    const float from = time_;
    float to = from + step;
    if (!clip.IsLooping())
        to = std::min(to, length);
    const bool includeFrom = fresh_;
    fresh_ = false;
    // Stored before the events fire, so a Play made by a handler is not overwritten.
    time_ = to;
    // The pose goes first, so handlers run after it is written. fmod wraps looping time: 2.5 in a
    // 1-second clip samples at 0.5, and exactly 1 samples at 0.
    ApplyPose(clip.IsLooping() && length > 0 ? std::fmod(to, length) : to);
    // Once a non-looping clip rests at its end, `to` equals `from` and nothing fires again.
    if (to > from || includeFrom)
        FireEvents(from, to, includeFrom);
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int) const {
    AnimatorStateInfo info;
    if (state_ < 0)
        return info;
    const AnimationClip& clip = *clips_[state_];
    info.name = clip.Name();
    info.length = clip.Length();
    info.loop = clip.IsLooping();
    // A clip of zero length counts as finished. Otherwise 3 seconds into a 2-second loop gives
    // 1.5: one full pass and half of the next.
    info.normalizedTime = clip.Length() > 0 ? time_ / clip.Length() : 1.0f;
    return info;
}

void Animator::RegisterType(TypeRegistry& registry) {
    AnimationClip::RegisterLoader();
    registry.Register<Animator>("Animator")
        .Field("clips", &Animator::clips_)
        .Field("defaultState", &Animator::defaultState_)
        .Field("speed", &Animator::speed_);
}

}  // namespace engine
