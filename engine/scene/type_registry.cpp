/*
 * Converts authored values into typed fields, and finds component types and their methods by name.
 * A reader checks the kind of value it is given, reports a bad one through the LoadContext and
 * returns false with its target unchanged. The registry keeps one record per component type,
 * reachable by name and by C++ type, and uses it to create components and call methods. Stored
 * calls and messages both gather their receivers first and then go through the registry's Invoke,
 * where a method refuses an argument that does not fit.
 */
#include "engine/scene/type_registry.h"

#include <cmath>
#include <cstdlib>
#include <exception>
#include <limits>
#include <optional>

#include "engine/core/log.h"
#include "engine/core/rect_transform.h"
#include "engine/core/transform.h"

namespace engine {

namespace fields {

namespace {
// Members names[0..max) of a map value; the first `need` are required, a
// missing later one leaves its slot of `out` as it was.
// A number read as float: beyond the float range it is refused, never made infinite.
bool ToFloat(double d, float& out) {
    // Written as a negated <= so that NaN, which fails every comparison, is refused along with
    // values such as 1e39. Casting an out-of-range double to float would be undefined.
    if (!(std::fabs(d) <= std::numeric_limits<float>::max()))
        return false;
    out = static_cast<float>(d);
    return true;
}

// Slots before a bad member are already written when this fails, so callers pass a scratch array
// and copy it only on success. With `need` 2, {"x": 1} is refused for lack of "y"; with `need` 0
// it is accepted and the other slots keep their defaults.
bool NamedFloats(const FieldValue& v, const char* const* names, float* out, int need, int max,
                 LoadContext& ctx, std::string_view what) {
    for (int i = 0; i < max; ++i) {
        const FieldValue* m = v.Find(names[i]);
        if (!m) {
            // The missing member has no value to point at, so the report names the whole map.
            if (i < need)
                return Mismatch(v, what, ctx);
            continue;
        }
        const std::optional<double> d = m->AsNumber();
        if (!d || !ToFloat(*d, out[i]))
            return Mismatch(v, what, ctx);
    }
    return true;
}

// A vector as [x, y(, z)] or {"x":, "y":(, "z":)}; `need` components are required.
bool Floats(const FieldValue& v, float* out, int need, int max, LoadContext& ctx,
            std::string_view what) {
    if (const auto* list = std::get_if<FieldValue::List>(&v.value)) {
        // The upper limit also protects `out`, since the loop below writes one slot per list
        // element. With need 2 and max 3, [1, 2] passes and leaves the third slot at the caller's
        // default.
        if (static_cast<int>(list->size()) < need || static_cast<int>(list->size()) > max) {
            return Mismatch(v, what, ctx);
        }
        for (std::size_t i = 0; i < list->size(); ++i) {
            const std::optional<double> d = (*list)[i].AsNumber();
            if (!d || !ToFloat(*d, out[i]))
                return Mismatch(v, what, ctx);
        }
        return true;
    }
    if (std::holds_alternative<FieldValue::Map>(v.value)) {
        // Four names are available, so `max` must not exceed 4.
        static constexpr const char* kNames[] = {"x", "y", "z", "w"};
        return NamedFloats(v, kNames, out, need, max, ctx, what);
    }
    return Mismatch(v, what, ctx);
}

// The value of one hex digit in either case, or -1 for any other character.
int HexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}
}  // namespace

const FieldValue* Member(const FieldValue& v, std::string_view key) {
    return v.Find(key);
}

// Always returns false, so a reader can report and fail in one return statement. The message reads
// like "expected bool, got string".
bool Mismatch(const FieldValue& v, std::string_view expected, LoadContext& ctx) {
    ctx.Report(v, "expected " + std::string(expected) + ", got " + std::string(v.KindName()));
    return false;
}

// Fails without a report, which leaves the caller free to try another form. Unlike the integer
// readers below, it does not accept 3.0.
bool ReadEnumNumber(const FieldValue& v, std::int64_t& out) {
    if (const auto* i = std::get_if<std::int64_t>(&v.value)) {
        out = *i;
        return true;
    }
    return false;
}

bool Read(const FieldValue& v, bool& out, LoadContext& ctx) {
    if (const auto* b = std::get_if<bool>(&v.value)) {
        out = *b;
        return true;
    }
    return Mismatch(v, "bool", ctx);
}

bool Read(const FieldValue& v, std::int64_t& out, LoadContext& ctx) {
    if (const auto* i = std::get_if<std::int64_t>(&v.value)) {
        out = *i;
        return true;
    }
    // 3.0 reads as 3; 3.5 is a mistake worth reporting.
    if (const auto* d = std::get_if<double>(&v.value)) {
        // The limit lies under 2^63 (about 9.22e18), so the cast cannot overflow; isfinite keeps
        // out infinity, which would pass the floor test.
        if (std::isfinite(*d) && std::floor(*d) == *d && std::fabs(*d) < 9.0e18) {
            out = static_cast<std::int64_t>(*d);
            return true;
        }
    }
    return Mismatch(v, "int", ctx);
}

bool Read(const FieldValue& v, int& out, LoadContext& ctx) {
    // Reading through 64 bits accepts the same forms, 3.0 included, and lets 3000000000 be
    // reported as out of range instead of being cut short. A wrong kind has already been reported
    // by the inner read.
    std::int64_t n = 0;
    if (!Read(v, n, ctx))
        return false;
    if (n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max()) {
        ctx.Report(v, "integer out of range");
        return false;
    }
    out = static_cast<int>(n);
    return true;
}

bool Read(const FieldValue& v, double& out, LoadContext& ctx) {
    if (const std::optional<double> d = v.AsNumber()) {
        out = *d;
        return true;
    }
    return Mismatch(v, "number", ctx);
}

bool Read(const FieldValue& v, float& out, LoadContext& ctx) {
    // Read as double first, so a wrong kind and a number too large for float get different
    // messages, one report each.
    double d = 0;
    if (!Read(v, d, ctx))
        return false;
    if (!ToFloat(d, out)) {
        ctx.Report(v, "number beyond the float range");
        return false;
    }
    return true;
}

bool Read(const FieldValue& v, std::string& out, LoadContext& ctx) {
    if (const auto* s = std::get_if<std::string>(&v.value)) {
        out = *s;
        return true;
    }
    return Mismatch(v, "string", ctx);
}

bool Read(const FieldValue& v, Vector2& out, LoadContext& ctx) {
    float f[2] = {0, 0};
    if (!Floats(v, f, 2, 2, ctx, "[x, y]"))
        return false;
    out = {f[0], f[1]};
    return true;
}

bool Read(const FieldValue& v, Vector3& out, LoadContext& ctx) {
    // The third slot starts at 0, so [1, 2] reads as (1, 2, 0).
    float f[3] = {0, 0, 0};
    if (!Floats(v, f, 2, 3, ctx, "[x, y] or [x, y, z]"))
        return false;
    out = {f[0], f[1], f[2]};
    return true;
}

bool Read(const FieldValue& v, Color& out, LoadContext& ctx) {
    if (const auto* s = std::get_if<std::string>(&v.value)) {
        // "#RRGGBB" or "#RRGGBBAA"
        const std::string& t = *s;
        // Seven characters are '#' and three pairs of digits; nine add a pair for alpha.
        if ((t.size() == 7 || t.size() == 9) && t[0] == '#') {
            float c[4] = {1, 1, 1, 1};
            bool ok = true;
            // `i` steps over digit pairs and `k` over channels: "#FF8000" gives 1, 128/255 (about
            // 0.5) and 0, and alpha keeps its starting 1. A bad digit only clears `ok`, so the
            // mismatch is reported once, after the loop.
            for (std::size_t i = 1, k = 0; i < t.size(); i += 2, ++k) {
                const int hi = HexDigit(t[i]), lo = HexDigit(t[i + 1]);
                if (hi < 0 || lo < 0)
                    ok = false;
                else
                    c[k] = static_cast<float>(hi * 16 + lo) / 255.0f;
            }
            if (ok) {
                out = {c[0], c[1], c[2], c[3]};
                return true;
            }
        }
        return Mismatch(v, "colour [r, g, b(, a)] or \"#RRGGBB(AA)\"", ctx);
    }
    if (std::holds_alternative<FieldValue::Map>(v.value)) {
        // In map form no channel is required, and a missing one stays at 1: {"r": 0.5} reads as
        // (0.5, 1, 1, 1). The list form below needs at least three.
        float c[4] = {1, 1, 1, 1};
        static constexpr const char* kNames[] = {"r", "g", "b", "a"};
        if (!NamedFloats(v, kNames, c, 0, 4, ctx, "colour"))
            return false;
        out = {c[0], c[1], c[2], c[3]};
        return true;
    }
    float c[4] = {1, 1, 1, 1};
    if (!Floats(v, c, 3, 4, ctx, "colour [r, g, b(, a)] or \"#RRGGBB(AA)\""))
        return false;
    out = {c[0], c[1], c[2], c[3]};
    return true;
}

bool Read(const FieldValue& v, Rect& out, LoadContext& ctx) {
    if (const auto* list = std::get_if<FieldValue::List>(&v.value)) {
        float f[4] = {0, 0, 0, 0};
        // A list of the wrong length never reaches Floats and is reported by the line below; with
        // four elements Floats has already reported the bad one. Either way there is one report.
        if (list->size() != 4 || !Floats(v, f, 4, 4, ctx, "rect [x, y, width, height]")) {
            return list->size() == 4 ? false : Mismatch(v, "rect [x, y, width, height]", ctx);
        }
        out = {f[0], f[1], f[2], f[3]};
        return true;
    }
    if (std::holds_alternative<FieldValue::Map>(v.value)) {
        // Members left out of the map stay 0.
        float f[4] = {0, 0, 0, 0};
        static constexpr const char* kNames[] = {"x", "y", "width", "height"};
        if (!NamedFloats(v, kNames, f, 0, 4, ctx, "rect"))
            return false;
        out = {f[0], f[1], f[2], f[3]};
        return true;
    }
    return Mismatch(v, "rect [x, y, width, height]", ctx);
}

// Takes any kind, null included, together with its `where`, so it cannot fail; interpreting the
// value is left to whoever holds the field.
bool Read(const FieldValue& v, FieldValue& out, LoadContext&) {
    out = v;
    return true;
}

bool Read(const FieldValue& v, MessageArg& out, LoadContext& ctx) {
    // The cases are positions in FieldValue::Storage. A list (5) has no argument form and falls to
    // the default.
    switch (v.value.index()) {
        case 0:
            out = std::monostate{};
            return true;
        case 1:
            out = std::get<bool>(v.value);
            return true;
        case 2: {
            // Arguments hold an int, so a larger authored integer is reported by the int reader
            // and refused.
            int n;
            if (!Read(v, n, ctx))
                return false;
            out = n;
            return true;
        }
        case 3:
            out = static_cast<float>(std::get<double>(v.value));
            return true;
        case 4:
            out = std::get<std::string>(v.value);
            return true;
        case 6: {
            // A map is an object reference. If it also names a component, the argument refers to
            // that component, otherwise to the object itself.
            GameObject* go = ctx.ResolveObject(v);
            if (!go)
                return false;
            Component* named = ctx.NamedComponent(go, v);
            out = Ref<Object>(named ? static_cast<Object*>(named) : go);
            return true;
        }
        default:
            return Mismatch(v, "argument (none, bool, number, string or object reference)", ctx);
    }
}

bool Read(const FieldValue& v, PersistentCall& out, LoadContext& ctx) {
    if (!std::holds_alternative<FieldValue::Map>(v.value))
        return Mismatch(v, "call {\"method\": ...}", ctx);
    // Filled aside and moved to `out` at the very end, so a call that fails halfway leaves the old
    // value whole.
    PersistentCall call;
    const FieldValue* method = Member(v, "method");
    if (!method || !method->IsString()) {
        ctx.Report(method ? *method : v, "a call needs \"method\": \"Type.Method\"");
        return false;
    }
    const std::string& text = std::get<std::string>(method->value);
    // Splits at the last dot: "Door.Open" gives type "Door" and method "Open". Without a dot the
    // type stays empty, which Invoke takes as any type having the method; "Door." leaves no method
    // name and is refused.
    const auto dot = text.rfind('.');
    if (dot == std::string::npos) {
        call.method = text;
    } else {
        call.type = text.substr(0, dot);
        call.method = text.substr(dot + 1);
    }
    if (call.method.empty()) {
        ctx.Report(*method, "a call needs a method name");
        return false;
    }
    // An absent or null target means the context's own object. A target that is given but cannot
    // be resolved fails the call instead of falling back to that object.
    if (const FieldValue* target = Member(v, "target"); target && !target->IsNull()) {
        GameObject* go = ctx.ResolveObject(*target);
        if (!go)
            return false;
        call.target = go;
    } else {
        call.target = ctx.Self();
    }
    if (const FieldValue* arg = Member(v, "argument")) {
        if (!Read(*arg, call.argument, ctx))
            return false;
    }
    out = std::move(call);
    return true;
}

// A reference goes through Remap so that a copied subtree can point at its own copies; other kinds
// of argument are copied as they are.
void Copy(MessageArg& to, const MessageArg& from, const CopyContext& ctx) {
    if (const auto* ref = std::get_if<Ref<Object>>(&from)) {
        to = Ref<Object>(ctx.Remap(ref->Get()));
    } else {
        to = from;
    }
}

// Target and argument are copied through overloads that take the context, because either may refer
// to an object being copied. Plain assignment would keep the original's references.
void Copy(PersistentCall& to, const PersistentCall& from, const CopyContext& ctx) {
    to.type = from.type;
    to.method = from.method;
    Copy(to.argument, from.argument, ctx);
    Copy(to.target, from.target, ctx);
}

// A float converts only when it is whole: 3.0 gives 3, 2.5 is refused. The 2.0e9 limit stays below
// the largest int (2147483647), and NaN fails the floor comparison.
bool Convert(const MessageArg& arg, int& out) {
    if (const auto* i = std::get_if<int>(&arg))
        out = *i;
    else if (const auto* b = std::get_if<bool>(&arg))
        out = *b ? 1 : 0;
    else if (const auto* f = std::get_if<float>(&arg);
             f && std::floor(*f) == *f && std::fabs(*f) < 2.0e9f)
        out = static_cast<int>(*f);
    else
        return false;
    return true;
}

// An int is accepted, though beyond 2^24 it may be rounded; a bool is not.
bool Convert(const MessageArg& arg, float& out) {
    if (const auto* f = std::get_if<float>(&arg))
        out = *f;
    else if (const auto* i = std::get_if<int>(&arg))
        out = static_cast<float>(*i);
    else
        return false;
    return true;
}

// Goes through the float conversion, so it accepts the same kinds with the same rounding.
bool Convert(const MessageArg& arg, double& out) {
    float f = 0;
    if (!Convert(arg, f))
        return false;
    out = f;
    return true;
}

// A non-zero int is true; floats are refused, even 0 and 1.
bool Convert(const MessageArg& arg, bool& out) {
    if (const auto* b = std::get_if<bool>(&arg))
        out = *b;
    else if (const auto* i = std::get_if<int>(&arg))
        out = *i != 0;
    else
        return false;
    return true;
}

bool Convert(const MessageArg& arg, std::string& out) {
    if (const auto* s = std::get_if<std::string>(&arg)) {
        out = *s;
        return true;
    }
    return false;
}

// The result tells whether the kind fits, not whether there is an object: an argument of none
// converts successfully to a null pointer.
bool Convert(const MessageArg& arg, Object*& out) {
    if (std::holds_alternative<std::monostate>(arg)) {
        out = nullptr;
        return true;
    }
    if (const auto* r = std::get_if<Ref<Object>>(&arg)) {
        out = r->Get();
        return true;
    }
    return false;
}

}  // namespace fields

// ------------------------------------------------------------------ registry

const FieldInfo* TypeInfo::FindField(std::string_view n) const {
    for (const auto& f : fields) {
        if (f.name == n)
            return &f;
    }
    return nullptr;
}

const MethodInfo* TypeInfo::FindMethod(std::string_view n) const {
    for (const auto& m : methods) {
        if (m.name == n)
            return &m;
    }
    return nullptr;
}

// Created on first use, so types can be registered from static initialisers in any order.
TypeRegistry& TypeRegistry::Main() {
    static TypeRegistry registry;
    return registry;
}

// Returns the record for the caller to go on filling. What `base` holds is copied at this moment,
// so a base must be fully registered before the types derived from it; fields added to it later do
// not reach them.
TypeInfo& TypeRegistry::Add(std::string name, std::type_index type,
                            std::function<std::unique_ptr<Component>()> create,
                            const TypeInfo* base) {
    auto named = byName_.find(name);
    if (named != byName_.end() && named->second->type != type) {
        // Two types under one name would make data ambiguous; the first one stays.
        Log::Error("component type name '" + name + "' is already registered for another type");
        // The rejected registration still needs a record to write to. This one is shared and wiped
        // on each clash, so it is not reachable through Find and must not be kept.
        static TypeInfo discard;
        discard = TypeInfo{};
        return discard;
    }
    TypeInfo* info;
    if (named != byName_.end()) {
        // Registering the same name and type again empties the record in place: pointers handed
        // out by Find stay valid, and fields do not pile up twice.
        info = named->second;
        *info = TypeInfo{};
    } else if (auto typed = byType_.find(type); typed != byType_.end()) {
        // Same type under a new name: keep one entry, reachable by both names.
        info = typed->second;
    } else {
        // Each record is allocated on its own because the maps and callers hold plain pointers to
        // it, which must survive growth of the vector.
        types_.push_back(std::make_unique<TypeInfo>());
        info = types_.back().get();
    }
    // A record reachable by two names carries the latest one here, and that is the name
    // PersistentCall::Invoke compares with.
    info->name = name;
    info->type = type;
    info->create = std::move(create);
    // These assignments replace the record's lists rather than adding to them, so they have to
    // come before the type's own fields are registered.
    if (base) {
        info->fields = base->fields;
        info->methods = base->methods;
        info->needsRect = base->needsRect;
        info->required = base->required;
    }
    byName_[std::move(name)] = info;
    byType_[type] = info;
    return *info;
}

const TypeInfo* TypeRegistry::Find(std::string_view name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second;
}

const TypeInfo* TypeRegistry::Find(std::type_index type) const {
    auto it = byType_.find(type);
    return it == byType_.end() ? nullptr : it->second;
}

// Null for an unknown name and also for a type registered without a create function; otherwise the
// object receives the new component.
Component* TypeRegistry::AddTo(GameObject& object, std::string_view typeName) const {
    const TypeInfo* info = Find(typeName);
    if (!info || !info->create)
        return nullptr;
    return object.AddComponent(info->create());
}

bool TypeRegistry::Invoke(Component& component, std::string_view method,
                          const MessageArg& arg) const {
    // A missing method returns false without a log line, since the caller knows better whether
    // that matters.
    const TypeInfo* info = Of(component);
    const MethodInfo* m = info ? info->FindMethod(method) : nullptr;
    if (!m)
        return false;
    bool fits = false;
    // A standard exception stops here and counts as a failed call, so one throwing method does not
    // keep the remaining receivers from being called.
    try {
        fits = m->invoke(component, arg);
    } catch (const std::exception& e) {
        Log::Error("method " + info->name + "." + std::string(method) + " failed: " + e.what());
        return false;
    }
    if (!fits) {
        Log::Warning("method " + info->name + "." + std::string(method) +
                     " does not take the given argument");
        return false;
    }
    return true;
}

// A null result alone is ambiguous, so `hasLoader`, when given, tells a type without a loader from
// a loader that returned nothing. The pointer is untyped; the caller has to cast it back to the
// type it asked for.
std::shared_ptr<void> TypeRegistry::LoadAsset(std::type_index type, std::string_view path,
                                              bool* hasLoader) const {
    auto it = loaders_.find(type);
    if (hasLoader)
        *hasLoader = it != loaders_.end();
    if (it == loaders_.end())
        return nullptr;
    return it->second(path);
}

std::shared_ptr<void> TypeRegistry::MissingStandIn(std::type_index type) const {
    auto it = missing_.find(type);
    return it == missing_.end() ? nullptr : it->second();
}

// Frees the records, so every TypeInfo pointer obtained earlier becomes invalid. The maps hold
// such pointers too and must be emptied along with them.
void TypeRegistry::Clear() {
    types_.clear();
    byName_.clear();
    byType_.clear();
    loaders_.clear();
    missing_.clear();
}

// Transform comes first because RectTransform is registered with it as base and takes over its
// fields and methods.
void RegisterEngineTypes(TypeRegistry& registry) {
    // Always present on an object; registered so references can name them.
    registry.Register<Transform>("Transform");
    registry.Register<RectTransform, Transform>("RectTransform").RequiresRectTransform();
}

// --------------------------------------------------------- calls by name

bool PersistentCall::Invoke() const {
    GameObject* go = target.Get();
    if (!go) {
        Log::Warning("call to " + (type.empty() ? method : type + "." + method) +
                     ": the target no longer exists");
        return false;
    }
    const TypeRegistry& registry = TypeRegistry::Main();
    // Held as Refs because a called method may destroy a later receiver; that one then yields null
    // in the loop below and is skipped.
    std::vector<Ref<Component>> receivers;
    for (std::size_t i = 0; i < go->ComponentCount(); ++i) {
        Component* c = go->ComponentAt(i);
        const TypeInfo* info = registry.Of(*c);
        if (!info || !info->FindMethod(method))
            continue;
        // Compares the exact registered name, so a component of a derived type does not answer to
        // its base's name.
        if (!type.empty() && info->name != type)
            continue;
        receivers.emplace_back(c);
    }
    if (receivers.empty()) {
        Log::Warning("call to " + (type.empty() ? method : type + "." + method) + ": '" +
                     go->Name() + "' has no such method");
        return false;
    }
    bool any = false;
    // Invoke stands left of the || so that every receiver is called; the other way round, the
    // first success would end the calls.
    for (auto& r : receivers) {
        if (Component* c = r.Get())
            any = registry.Invoke(*c, method, argument) || any;
    }
    return any;
}

// Calls the method on every component that has it, whatever its type, and returns true when at
// least one call went through. Without `requireReceiver`, a message nobody handles passes
// silently.
bool GameObject::SendMessage(std::string_view method, const MessageArg& arg, bool requireReceiver) {
    const TypeRegistry& registry = TypeRegistry::Main();
    // Receivers are gathered first: a method may add or remove components.
    std::vector<Ref<Component>> receivers;
    for (const auto& c : components_) {
        const TypeInfo* info = registry.Of(*c);
        if (info && info->FindMethod(method))
            receivers.emplace_back(c.get());
    }
    bool any = false;
    for (auto& r : receivers) {
        if (Component* c = r.Get())
            any = registry.Invoke(*c, method, arg) || any;
    }
    if (!any && requireReceiver) {
        Log::Warning("SendMessage " + std::string(method) + " on '" + Name() + "' has no receiver");
    }
    return any;
}

}  // namespace engine
