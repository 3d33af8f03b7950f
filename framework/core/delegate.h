#pragma once

#include <cstring>
#include <memory>
#include <type_traits>
#include <utility>

#include "framework/core/object_ref.h"

namespace Vela {

template <class Signature>
class VLDelegate;

/// A callback that compares equal to another when both call the same function on
/// the same object, so a registration can be found and removed by its handler.
///
/// It holds its target through a VLObjectRef: once the target is destroyed the
/// delegate reads as dead (Alive() is false) and calling it does nothing, so no
/// call ever reaches freed memory. Free functions and capture-less lambdas have no
/// target and are always alive; they compare by function.
template <class R, class... Args>
class VLDelegate<R(Args...)> {
public:
    VLDelegate() = default;

    /// A free function, static member function or capture-less lambda.
    template <class F, std::enable_if_t<std::is_convertible_v<F, R (*)(Args...)> &&
                                            !std::is_same_v<std::decay_t<F>, VLDelegate>,
                                        int> = 0>
    VLDelegate(F function) {
        R (*fn)(Args...) = function;
        if (fn == nullptr)
            return;
        std::memcpy(method_, &fn, sizeof(fn));
        call_ = &CallFree;
    }

    /// `method` on an engine object (a component, or any Object). The target may be
    /// given as a pointer or as a Ref, including a Ref to an interface it implements.
    template <class T, class M>
    static VLDelegate Bind(const engine::Ref<T>& target, M method) {
        return Make<T>(target.Get(), VLObjectRef(target), method);
    }
    template <class T, class M, std::enable_if_t<std::is_base_of_v<engine::Object, T>, int> = 0>
    static VLDelegate Bind(T* target, M method) {
        return Bind(engine::Ref<T>(target), method);
    }

    /// `method` on a plain object owned by a shared_ptr; the delegate holds it weakly.
    template <class T, class M>
    static VLDelegate Bind(const std::shared_ptr<T>& target, M method) {
        return Make<T>(target.get(), VLObjectRef(target), method);
    }

    /// `method` on a plain object the caller guarantees to outlive every use of the
    /// delegate (a shared instance that lives for the whole run).
    template <class T, class M>
    static VLDelegate BindUnowned(T* target, M method) {
        return Make<T>(target, VLObjectRef::Unowned(target), method);
    }

    /// Whether calling would reach a function: set, and its target still exists.
    bool Alive() const { return call_ != nullptr && (!target_.Empty() ? target_.Alive() : true); }
    explicit operator bool() const { return Alive(); }
    bool Empty() const { return call_ == nullptr; }
    void Reset() { *this = VLDelegate(); }

    /// The object the delegate calls into (empty for free functions).
    const VLObjectRef& Target() const { return target_; }

    /// Calls the function; a dead or empty delegate does nothing (and returns R{}).
    R operator()(Args... args) const {
        if (!Alive()) {
            if constexpr (std::is_void_v<R>) {
                return;
            } else {
                return R{};
            }
        }
        return call_(object_, method_, std::forward<Args>(args)...);
    }

    bool operator==(const VLDelegate& other) const {
        return call_ == other.call_ && target_ == other.target_ &&
               std::memcmp(method_, other.method_, sizeof(method_)) == 0;
    }

private:
    // Large enough for any member function pointer (two words on the Itanium ABI).
    static constexpr std::size_t kMethodBytes = 2 * sizeof(void*);
    using Call = R (*)(void*, const unsigned char*, Args...);

    template <class T, class M>
    static VLDelegate Make(T* object, VLObjectRef target, M method) {
        static_assert(std::is_member_function_pointer_v<M>, "Bind takes a member function");
        static_assert(sizeof(M) <= kMethodBytes);
        VLDelegate d;
        if (object == nullptr || method == nullptr)
            return d;
        d.object_ = const_cast<void*>(static_cast<const void*>(object));
        d.target_ = std::move(target);
        std::memcpy(d.method_, &method, sizeof(M));
        // One thunk per (class, method type): together with the bytes this names the function.
        d.call_ = &CallMember<T, M>;
        return d;
    }

    template <class T, class M>
    static R CallMember(void* object, const unsigned char* bytes, Args... args) {
        M method;
        std::memcpy(&method, bytes, sizeof(M));
        return (static_cast<T*>(object)->*method)(std::forward<Args>(args)...);
    }

    static R CallFree(void*, const unsigned char* bytes, Args... args) {
        R (*fn)(Args...);
        std::memcpy(&fn, bytes, sizeof(fn));
        return fn(std::forward<Args>(args)...);
    }

    Call call_ = nullptr;
    void* object_ = nullptr;
    alignas(void*) unsigned char method_[kMethodBytes] = {};
    VLObjectRef target_;
};

}  // namespace Vela
