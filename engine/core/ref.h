#pragma once

#include <cstddef>
#include <memory>
#include <type_traits>

#include "engine/core/object.h"

namespace engine {

/// A handle to an engine-owned object that reads as null once the object is
/// destroyed. T may be an Object type or an interface a component implements.
/// Keep Refs, never raw pointers, across frames.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* ptr) { Reset(ptr); }

    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) {
        Reset(other.Get());
    }

    /// The object, or nullptr when empty or destroyed.
    T* Get() const { return handle_ && handle_->object ? ptr_ : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }

    /// Same object, or both null (a destroyed object's Ref equals null).
    template <class U>
    bool operator==(const Ref<U>& other) const {
        return Identity() == other.Identity();
    }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }
    bool operator==(const T* other) const { return Get() == other; }

    /// Dynamic cast to another type of the same object; empty when it is not one.
    template <class U>
    Ref<U> As() const {
        return Ref<U>(dynamic_cast<U*>(Get()));
    }

    /// The Object behind the handle, for identity comparisons across types.
    const Object* Identity() const { return handle_ ? handle_->object : nullptr; }

private:
    void Reset(T* ptr) {
        ptr_ = ptr;
        handle_.reset();
        if (!ptr)
            return;
        const Object* obj;
        if constexpr (std::is_base_of_v<Object, T>) {
            obj = ptr;
        } else {
            obj = dynamic_cast<const Object*>(ptr);
        }
        if (obj)
            handle_ = obj->Handle();
        else
            ptr_ = nullptr;
    }

    T* ptr_ = nullptr;
    std::shared_ptr<detail::ObjectHandle> handle_;
};

}  // namespace engine
