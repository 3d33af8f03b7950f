#pragma once

// Reflection-lite: component types by name, with a factory, their serialised
// fields (bound by member pointer, checked by the compiler) and the methods data
// may call by name. Each module registers its types in one function
// (RegisterEngineTypes, ...), called once at start-up and by tests that need them.
//
// Supported field types: bool, int, float, double, std::string, Vector2, Vector3,
// Color, Rect, enums (by name through Enum(), or by number), std::vector of any
// supported type, std::map<std::string, T>, Ref<GameObject>, Ref<C> for a component
// type or an interface components implement, asset references (Ref<A> for an engine
// asset type, std::shared_ptr<A>) resolved from a resource path by the loader
// registered for that asset type, PersistentCall, and FieldValue (kept as written,
// for components that read nested data themselves).

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/message_arg.h"
#include "engine/core/ref.h"
#include "engine/resources/resources.h"
#include "engine/scene/persistent_call.h"
#include "engine/scene/scene_def.h"

namespace engine {

class TypeRegistry;

/// What a field reader may ask of the build in progress. All objects of the file
/// exist when fields are read, so references resolve in any order.
class LoadContext {
public:
    virtual ~LoadContext() = default;
    /// The object from {"ref": id} or {"path": "A/B"}; null for a JSON null. A missing
    /// object is reported and answers null.
    virtual GameObject* ResolveObject(const FieldValue& value) = 0;
    /// The component named by "component" in a reference, when given; else null.
    virtual Component* NamedComponent(GameObject* object, const FieldValue& value) = 0;
    using AssetFallback = std::shared_ptr<void> (*)(std::string_view path);
    /// An asset of the given type by resource path: through the loader registered with
    /// the type registry, else through `fallback` (the resources layer). Reported and
    /// null when missing.
    virtual std::shared_ptr<void> LoadAsset(std::type_index type, const FieldValue& value,
                                            AssetFallback fallback) = 0;
    /// The object whose component is being read.
    virtual GameObject* Self() = 0;
    virtual void Report(const FieldValue& at, std::string message) = 0;
    /// Reports a problem a component found at its own place in the file (a
    /// nested definition it checks as a whole).
    virtual void Report(LoadIssue issue) = 0;
    /// The file being read, for components that report problems later themselves.
    virtual std::string_view File() const { return {}; }
};

/// Maps objects of an original subtree to their copies while instantiating;
/// everything outside the subtree maps to itself.
class CopyContext {
public:
    virtual ~CopyContext() = default;
    virtual Object* Remap(Object* original) const = 0;
};

struct FieldInfo {
    std::string name;
    /// Reads a value into the component; reports and leaves the field as it was on a mismatch.
    std::function<void(Component&, const FieldValue&, LoadContext&)> read;
    std::function<void(Component& copy, const Component& original, const CopyContext&)> copy;
};

struct MethodInfo {
    std::string name;
    /// False when the argument does not fit the method.
    std::function<bool(Component&, const MessageArg&)> invoke;
};

struct TypeInfo {
    std::string name;
    std::type_index type = typeid(void);
    /// Null for types that cannot be added from data (Transform, abstract bases).
    std::function<std::unique_ptr<Component>()> create;
    /// Objects carrying this type get a RectTransform when built from data.
    bool needsRect = false;
    /// Types added first to an object that gets this one and lacks them.
    std::vector<std::string> required;
    std::vector<FieldInfo> fields;
    std::vector<MethodInfo> methods;
    /// Called once every field of a component read from a file has been
    /// applied, before any object of the file wakes: for a type that checks
    /// what it read as a whole. Null for most types.
    std::function<void(Component&, LoadContext&)> read;

    const FieldInfo* FindField(std::string_view name) const;
    const MethodInfo* FindMethod(std::string_view name) const;
};

namespace fields {
// Readers report through the context and answer false on a mismatch.
bool Read(const FieldValue& v, bool& out, LoadContext& ctx);
bool Read(const FieldValue& v, int& out, LoadContext& ctx);
bool Read(const FieldValue& v, std::int64_t& out, LoadContext& ctx);
bool Read(const FieldValue& v, float& out, LoadContext& ctx);
bool Read(const FieldValue& v, double& out, LoadContext& ctx);
bool Read(const FieldValue& v, std::string& out, LoadContext& ctx);
bool Read(const FieldValue& v, Vector2& out, LoadContext& ctx);
bool Read(const FieldValue& v, Vector3& out, LoadContext& ctx);
bool Read(const FieldValue& v, Color& out, LoadContext& ctx);
bool Read(const FieldValue& v, Rect& out, LoadContext& ctx);
bool Read(const FieldValue& v, FieldValue& out, LoadContext& ctx);
bool Read(const FieldValue& v, PersistentCall& out, LoadContext& ctx);
bool Read(const FieldValue& v, MessageArg& out, LoadContext& ctx);
/// Reports "expected KIND, got ..." and answers false.
bool Mismatch(const FieldValue& v, std::string_view expected, LoadContext& ctx);
/// A member of a map value; null when absent or not a map.
const FieldValue* Member(const FieldValue& v, std::string_view key);
/// A value as a number when it is one (for enums given by number).
bool ReadEnumNumber(const FieldValue& v, std::int64_t& out);

template <class A>
std::shared_ptr<void> LoadThroughResources(std::string_view path) {
    return Resources::Load<A>(path);
}

template <class T>
bool Read(const FieldValue& v, std::vector<T>& out, LoadContext& ctx);
template <class T>
bool Read(const FieldValue& v, std::map<std::string, T>& out, LoadContext& ctx);
template <class T>
bool Read(const FieldValue& v, Ref<T>& out, LoadContext& ctx);
template <class T>
bool Read(const FieldValue& v, std::shared_ptr<T>& out, LoadContext& ctx);
template <class E>
requires std::is_enum_v<E>
bool Read(const FieldValue& v, E& out, LoadContext& ctx) {
    std::int64_t n = 0;
    if (!ReadEnumNumber(v, n))
        return Mismatch(v, "enum name or number", ctx);
    out = static_cast<E>(n);
    return true;
}

template <class T>
void Copy(T& to, const T& from, const CopyContext&) {
    to = from;
}
template <class T>
void Copy(Ref<T>& to, const Ref<T>& from, const CopyContext& ctx);
template <class T>
void Copy(std::vector<T>& to, const std::vector<T>& from, const CopyContext& ctx);
template <class T>
void Copy(std::map<std::string, T>& to, const std::map<std::string, T>& from,
          const CopyContext& ctx);
void Copy(PersistentCall& to, const PersistentCall& from, const CopyContext& ctx);
void Copy(MessageArg& to, const MessageArg& from, const CopyContext& ctx);

template <class T>
bool Read(const FieldValue& v, std::vector<T>& out, LoadContext& ctx) {
    const auto* list = std::get_if<FieldValue::List>(&v.value);
    if (!list)
        return Mismatch(v, "list", ctx);
    std::vector<T> result;
    result.reserve(list->size());
    for (const FieldValue& item : *list) {
        T element{};
        if (Read(item, element, ctx))
            result.push_back(std::move(element));
    }
    out = std::move(result);
    return true;
}

template <class T>
bool Read(const FieldValue& v, std::map<std::string, T>& out, LoadContext& ctx) {
    const auto* map = std::get_if<FieldValue::Map>(&v.value);
    if (!map)
        return Mismatch(v, "map", ctx);
    std::map<std::string, T> result;
    for (const auto& [key, item] : *map) {
        T element{};
        if (Read(item, element, ctx))
            result[key] = std::move(element);
    }
    out = std::move(result);
    return true;
}

template <class T>
bool Read(const FieldValue& v, Ref<T>& out, LoadContext& ctx) {
    if (v.IsNull()) {
        out = nullptr;
        return true;
    }
    if constexpr (std::is_same_v<T, GameObject>) {
        GameObject* go = ctx.ResolveObject(v);
        out = go;
        return go != nullptr;
    } else if constexpr (std::is_base_of_v<Object, T> && !std::is_base_of_v<Component, T>) {
        // An asset: a resource path resolved by the loader of its type.
        std::shared_ptr<void> asset = ctx.LoadAsset(typeid(T), v, &LoadThroughResources<T>);
        out = static_cast<T*>(asset.get());
        return asset != nullptr;
    } else {
        GameObject* go = ctx.ResolveObject(v);
        if (!go)
            return false;
        T* found = nullptr;
        if (fields::Member(v, "component")) {
            Component* named = ctx.NamedComponent(go, v);
            if (!named)
                return false;  // reported
            found = dynamic_cast<T*>(named);
            if (!found) {
                ctx.Report(v,
                           "the named component of '" + go->Name() + "' does not fit this field");
                return false;
            }
        } else {
            found = go->GetComponent<T>();
            if (!found) {
                ctx.Report(v,
                           "object '" + go->Name() + "' has no component of the referenced type");
                return false;
            }
        }
        out = found;
        return true;
    }
}

template <class T>
bool Read(const FieldValue& v, std::shared_ptr<T>& out, LoadContext& ctx) {
    if (v.IsNull()) {
        out.reset();
        return true;
    }
    using A = std::remove_const_t<T>;
    std::shared_ptr<void> asset = ctx.LoadAsset(typeid(A), v, &LoadThroughResources<A>);
    out = std::static_pointer_cast<T>(asset);
    return asset != nullptr;
}

template <class T>
void Copy(Ref<T>& to, const Ref<T>& from, const CopyContext& ctx) {
    T* p = from.Get();
    if (!p) {
        to = nullptr;
        return;
    }
    Object* o;
    if constexpr (std::is_base_of_v<Object, T>)
        o = p;
    else
        o = dynamic_cast<Object*>(p);
    to = dynamic_cast<T*>(ctx.Remap(o));
}

template <class T>
void Copy(std::vector<T>& to, const std::vector<T>& from, const CopyContext& ctx) {
    to.resize(from.size());
    for (std::size_t i = 0; i < from.size(); ++i)
        Copy(to[i], from[i], ctx);
}

template <class T>
void Copy(std::map<std::string, T>& to, const std::map<std::string, T>& from,
          const CopyContext& ctx) {
    to.clear();
    for (const auto& [k, v] : from)
        Copy(to[k], v, ctx);
}

template <class P>
struct IsRef : std::false_type {};
template <class U>
struct IsRef<Ref<U>> : std::true_type {};
template <class P>
struct Pointee {
    using type = std::remove_pointer_t<P>;
};
template <class U>
struct Pointee<Ref<U>> {
    using type = U;
};

/// Converts a message argument to a method's parameter type; false when it does not fit.
bool Convert(const MessageArg& arg, int& out);
bool Convert(const MessageArg& arg, float& out);
bool Convert(const MessageArg& arg, bool& out);
bool Convert(const MessageArg& arg, std::string& out);
bool Convert(const MessageArg& arg, double& out);
bool Convert(const MessageArg& arg, Object*& out);
}  // namespace fields

/// Binds fields and methods of one registered type; returned by TypeRegistry::Register.
template <class T>
class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& info) : info_(info) {}

    /// A serialised field bound to a member of T (or of a base of T).
    template <class M, class C>
    TypeBuilder& Field(std::string name, M C::*member) {
        static_assert(std::is_base_of_v<C, T> || std::is_same_v<C, T>, "member of another type");
        Add({std::move(name),
             [member](Component& c, const FieldValue& v, LoadContext& ctx) {
                 M value{};
                 if (fields::Read(v, value, ctx))
                     static_cast<T&>(c).*member = std::move(value);
             },
             [member](Component& to, const Component& from, const CopyContext& ctx) {
                 fields::Copy(static_cast<T&>(to).*member, static_cast<const T&>(from).*member,
                              ctx);
             }});
        return *this;
    }

    /// An enum field read by name (or by number).
    template <class E, class C>
    TypeBuilder& Enum(std::string name, E C::*member,
                      std::vector<std::pair<std::string, E>> names) {
        auto table = std::make_shared<std::vector<std::pair<std::string, E>>>(std::move(names));
        Add({std::move(name),
             [member, table](Component& c, const FieldValue& v, LoadContext& ctx) {
                 if (const auto* text = std::get_if<std::string>(&v.value)) {
                     for (const auto& [n, e] : *table) {
                         if (n == *text) {
                             static_cast<T&>(c).*member = e;
                             return;
                         }
                     }
                     ctx.Report(v, "unknown enum value '" + *text + "'");
                     return;
                 }
                 std::int64_t n = 0;
                 if (fields::ReadEnumNumber(v, n))
                     static_cast<T&>(c).*member = static_cast<E>(n);
                 else
                     fields::Mismatch(v, "enum name or number", ctx);
             },
             [member](Component& to, const Component& from, const CopyContext&) {
                 static_cast<T&>(to).*member = static_cast<const T&>(from).*member;
             }});
        return *this;
    }

    /// A serialised value reached through a getter and a setter.
    template <class G, class S, class C1, class C2>
    TypeBuilder& Property(std::string name, G (C1::*getter)() const, void (C2::*setter)(S)) {
        using V = std::remove_cvref_t<S>;
        Add({std::move(name),
             [setter](Component& c, const FieldValue& v, LoadContext& ctx) {
                 V value{};
                 if (fields::Read(v, value, ctx))
                     (static_cast<T&>(c).*setter)(std::move(value));
             },
             [getter, setter](Component& to, const Component& from, const CopyContext& ctx) {
                 V value{};
                 fields::Copy(value, static_cast<V>((static_cast<const T&>(from).*getter)()), ctx);
                 (static_cast<T&>(to).*setter)(std::move(value));
             }});
        return *this;
    }

    /// A field with its own reader and copier (nested data a component interprets itself).
    TypeBuilder& Custom(std::string name, decltype(FieldInfo::read) read,
                        decltype(FieldInfo::copy) copy) {
        Add({std::move(name), std::move(read), std::move(copy)});
        return *this;
    }

    /// A method data may call by name: no argument, or one int, float, bool, string
    /// or object (GameObject*, a component pointer or Object*) argument.
    template <class R, class C>
    TypeBuilder& Method(std::string name, R (C::*fn)()) {
        return AddMethod(std::move(name), [fn](T& t) { (t.*fn)(); });
    }
    template <class R, class C>
    TypeBuilder& Method(std::string name, R (C::*fn)() const) {
        return AddMethod(std::move(name), [fn](T& t) { (t.*fn)(); });
    }
    template <class R, class C, class A>
    TypeBuilder& Method(std::string name, R (C::*fn)(A)) {
        return AddMethod<A>(std::move(name), [fn](T& t, auto&& a) { (t.*fn)(a); });
    }
    template <class R, class C, class A>
    TypeBuilder& Method(std::string name, R (C::*fn)(A) const) {
        return AddMethod<A>(std::move(name), [fn](T& t, auto&& a) { (t.*fn)(a); });
    }

    /// Adding this type to an object first adds a component of the registered type
    /// `typeName` when the object has none of exactly that type.
    TypeBuilder& Requires(std::string typeName) {
        info_.required.push_back(std::move(typeName));
        return *this;
    }

    /// Checks a component as a whole once its fields are read from a file
    /// (TypeInfo::read).
    TypeBuilder& AfterRead(std::function<void(T&, LoadContext&)> check) {
        info_.read = [check = std::move(check)](Component& c, LoadContext& ctx) {
            check(static_cast<T&>(c), ctx);
        };
        return *this;
    }

    /// Objects built from data with this type get a RectTransform.
    TypeBuilder& RequiresRectTransform() {
        info_.needsRect = true;
        return *this;
    }

private:
    template <class Call>
    TypeBuilder& AddMethod(std::string name, Call call) {
        info_.methods.push_back({std::move(name), [call](Component& c, const MessageArg&) {
                                     call(static_cast<T&>(c));
                                     return true;
                                 }});
        return *this;
    }

    // One argument: converted from the message argument to the parameter's type
    // (a number, flag or text; an object as a pointer or a Ref of the wanted type).
    template <class A, class Call>
    TypeBuilder& AddMethod(std::string name, Call call) {
        using P = std::remove_cvref_t<A>;
        info_.methods.push_back({std::move(name), [call](Component& c, const MessageArg& arg) {
                                     T& t = static_cast<T&>(c);
                                     if constexpr (std::is_pointer_v<P> ||
                                                   fields::IsRef<P>::value) {
                                         using U = typename fields::Pointee<P>::type;
                                         Object* o = nullptr;
                                         if (!fields::Convert(arg, o))
                                             return false;
                                         U* p = dynamic_cast<U*>(o);
                                         if (o && !p)
                                             return false;
                                         call(t, P(p));
                                     } else if constexpr (std::is_same_v<P, std::string_view>) {
                                         std::string text;
                                         if (!fields::Convert(arg, text))
                                             return false;
                                         call(t, std::string_view(text));
                                     } else {
                                         P value{};
                                         if (!fields::Convert(arg, value))
                                             return false;
                                         call(t, value);
                                     }
                                     return true;
                                 }});
        return *this;
    }

    void Add(FieldInfo field) {
        for (auto& f : info_.fields) {
            if (f.name == field.name) {
                f = std::move(field);
                return;
            }
        }
        info_.fields.push_back(std::move(field));
    }
    TypeInfo& info_;
};

class TypeRegistry {
public:
    /// The registry the scene builder, SendMessage and PersistentCall use by default.
    static TypeRegistry& Main();

    /// Registers T under `name`; Base (a type registered before) lends its fields and
    /// methods. Registering a name again for the same type replaces the entry.
    template <class T, class Base = void>
    TypeBuilder<T> Register(std::string name) {
        static_assert(std::is_base_of_v<Component, T>, "only components are registered");
        std::function<std::unique_ptr<Component>()> create;
        if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>) {
            create = [] { return std::unique_ptr<Component>(new T()); };
        }
        const TypeInfo* base = nullptr;
        if constexpr (!std::is_void_v<Base>) {
            static_assert(std::is_base_of_v<Base, T>, "Base must be a base of T");
            base = Find(typeid(Base));
        }
        return TypeBuilder<T>(Add(std::move(name), typeid(T), std::move(create), base));
    }

    const TypeInfo* Find(std::string_view name) const;
    const TypeInfo* Find(std::type_index type) const;
    /// The registered type of a component's dynamic type; null when unregistered.
    const TypeInfo* Of(const Component& component) const { return Find(typeid(component)); }
    std::size_t Size() const { return types_.size(); }
    /// The type registered `index`-th (0 <= index < Size()), in registration order.
    const TypeInfo& At(std::size_t index) const { return *types_[index]; }

    /// Adds a component of a registered type by name; null when unknown or not creatable.
    Component* AddTo(GameObject& object, std::string_view typeName) const;

    /// Calls a method by name on one component; false when its type has no such
    /// method or the argument does not fit (logged).
    bool Invoke(Component& component, std::string_view method, const MessageArg& arg = {}) const;

    /// Installs the loader for one asset type: path in, asset out (null when missing).
    /// The loader keeps the asset alive (a cache) for as long as Refs may use it.
    template <class A>
    void AssetLoader(std::function<std::shared_ptr<A>(std::string_view path)> load) {
        loaders_[typeid(A)] =
            [load = std::move(load)](std::string_view path) -> std::shared_ptr<void> {
            return load(path);
        };
    }
    std::shared_ptr<void> LoadAsset(std::type_index type, std::string_view path,
                                    bool* hasLoader) const;
    /// Installs what a scene field gets in place of a missing asset of one type
    /// (the missing path is still reported), so a level with a lost picture
    /// shows a visible stand-in instead of nothing.
    template <class A>
    void MissingAsset(std::function<std::shared_ptr<A>()> standIn) {
        missing_[typeid(A)] = [standIn = std::move(standIn)]() -> std::shared_ptr<void> {
            return standIn();
        };
    }
    /// The stand-in for a missing asset of `type`; null when there is none.
    std::shared_ptr<void> MissingStandIn(std::type_index type) const;

    void Clear();

private:
    TypeInfo& Add(std::string name, std::type_index type,
                  std::function<std::unique_ptr<Component>()> create, const TypeInfo* base);

    std::vector<std::unique_ptr<TypeInfo>> types_;
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view name) const {
            return std::hash<std::string_view>{}(name);
        }
    };
    std::unordered_map<std::string, TypeInfo*, NameHash, std::equal_to<>> byName_;
    std::unordered_map<std::type_index, TypeInfo*> byType_;
    std::unordered_map<std::type_index, std::function<std::shared_ptr<void>(std::string_view)>>
        loaders_;
    std::unordered_map<std::type_index, std::function<std::shared_ptr<void>()>> missing_;
};

/// Registers the engine's own component types (Transform, RectTransform and every
/// engine part's components). Each engine part adds its one registration call here.
void RegisterEngineTypes(TypeRegistry& registry);

}  // namespace engine
