#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"

namespace Vela {

/// A component reachable as T::Instance(): the component of T created last
/// (its Awake stores it). Empty until one has been created, and again once
/// that one is destroyed. Derive as `class Foo : public ComponentSingleton<Foo>`.
template <class T>
class ComponentSingleton : public engine::Behaviour {
public:
    static T* Instance() { return _instance.Get(); }

protected:
    ComponentSingleton() = default;
    void Awake() override { _instance = static_cast<T*>(this); }

private:
    static inline engine::Ref<T> _instance;
};

}  // namespace Vela
