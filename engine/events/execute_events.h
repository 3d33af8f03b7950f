#pragma once

#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"

namespace engine {

class Component;

/// Delivery of events to handler components.
///
/// A component receives an event when it implements the handler interface,
/// its object is active, it is enabled (for behaviours) and neither is being
/// destroyed. A component whose IInteractionGate answers false still counts as
/// the handler (the event stops there) but is not called.
///
/// Handlers may destroy objects, add or remove components and change the
/// hierarchy: every step re-checks what it is about to touch.
namespace ExecuteEvents {

namespace detail {
bool ShouldSendTo(Component* component);
bool IsGated(Component* component);
bool IsLive(GameObject* object);
GameObject* ParentOf(GameObject* object);
}  // namespace detail

/// Calls `fn` on every receiving H of `target`. True when `target` has one
/// (gated or not).
template <class H, class D>
bool Execute(GameObject* target, D& eventData, void (H::*fn)(D&)) {
    if (!detail::IsLive(target))
        return false;
    std::vector<H*> found = target->GetComponents<H>();
    if (found.empty())
        return false;
    std::vector<Ref<H>> handlers(found.begin(), found.end());
    bool handled = false;
    for (auto& ref : handlers) {
        H* h = ref.Get();
        if (!h)
            continue;  // removed by an earlier handler
        auto* component = dynamic_cast<Component*>(h);
        if (!detail::ShouldSendTo(component))
            continue;
        handled = true;
        if (detail::IsGated(component))
            continue;
        (h->*fn)(eventData);
    }
    return handled;
}

/// Whether `target` has a receiving H.
template <class H>
bool CanHandle(GameObject* target) {
    if (!detail::IsLive(target))
        return false;
    for (H* h : target->GetComponents<H>()) {
        if (detail::ShouldSendTo(dynamic_cast<Component*>(h)))
            return true;
    }
    return false;
}

/// The first object from `root` up its parents with a receiving H; null when none.
template <class H>
GameObject* GetEventHandler(GameObject* root) {
    for (GameObject* o = root; o; o = detail::ParentOf(o)) {
        if (CanHandle<H>(o))
            return o;
    }
    return nullptr;
}

/// Sends the event to `root`, then to its parents, until an object handles it;
/// answers that object, or null when none did.
template <class H, class D>
GameObject* ExecuteHierarchy(GameObject* root, D& eventData, void (H::*fn)(D&)) {
    Ref<GameObject> current(root);
    while (current) {
        Ref<GameObject> parent(detail::ParentOf(current.Get()));
        if (Execute(current.Get(), eventData, fn))
            return current.Get();
        // A handler may have moved the object: follow the parent it has now, if alive.
        current = current ? Ref<GameObject>(detail::ParentOf(current.Get())) : parent;
    }
    return nullptr;
}

}  // namespace ExecuteEvents
}  // namespace engine
