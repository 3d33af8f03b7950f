#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>

#include "engine/core/object.h"
#include "engine/core/ref.h"

namespace Vela {

/// An "object reference" the event bus and the scheduler key their registrations
/// by: identity of one object, plus a way to tell that the object is gone.
///
/// - engine objects (Object*, Ref<T>): tracked through the object's handle;
/// - plain objects owned by a shared_ptr: tracked through a weak handle;
/// - Unowned(p): a bare address; the caller guarantees the object outlives every
///   registration made with it (shared instances living for the whole run).
///
/// Two references are equal when they name the same object. A reference to a
/// destroyed object still equals the references made while it lived, and never
/// equals one to a new object that happens to reuse its address.
class VLObjectRef {
public:
    VLObjectRef() = default;
    VLObjectRef(std::nullptr_t) {}
    VLObjectRef(const engine::Object* object);
    template <class T>
    VLObjectRef(const engine::Ref<T>& ref) : VLObjectRef(ref.Identity()) {}
    template <class T>
    VLObjectRef(const std::shared_ptr<T>& owner)
        : kind_(owner ? Kind::Shared : Kind::None),
          address_(owner.get()),
          weak_(std::shared_ptr<const void>(owner, owner.get())) {}

    /// A reference that cannot tell when its object dies: the caller keeps it alive.
    static VLObjectRef Unowned(const void* address);

    /// Whether the object still exists (an empty reference is not alive).
    bool Alive() const;
    bool Empty() const { return kind_ == Kind::None; }
    explicit operator bool() const { return Alive(); }

    /// The object's address while it lives, otherwise nullptr.
    const void* Address() const;

    bool operator==(const VLObjectRef& other) const;
    std::size_t Hash() const { return std::hash<const void*>()(Key()); }

private:
    enum class Kind : std::uint8_t { None, Engine, Shared, Unowned };
    const void* Key() const { return kind_ == Kind::Engine ? handle_.get() : address_; }

    Kind kind_ = Kind::None;
    const void* address_ = nullptr;
    std::shared_ptr<engine::detail::ObjectHandle> handle_;
    std::weak_ptr<const void> weak_;
};

/// Embed in a plain object that is not owned by a shared_ptr to let delegates and
/// registrations on it notice its destruction: bind with `m_life.Of(this)`.
/// A copy gets its own token, so a copied object does not share the original's life.
class VLLifetime {
public:
    VLLifetime() = default;
    VLLifetime(const VLLifetime&) {}
    VLLifetime& operator=(const VLLifetime&) { return *this; }

    /// A non-owning shared handle to `self` that expires with this token.
    template <class T>
    std::shared_ptr<T> Of(T* self) const {
        return std::shared_ptr<T>(token_, self);
    }

private:
    std::shared_ptr<char> token_ = std::make_shared<char>();
};

struct VLObjectRefHash {
    std::size_t operator()(const VLObjectRef& ref) const { return ref.Hash(); }
};

}  // namespace Vela
