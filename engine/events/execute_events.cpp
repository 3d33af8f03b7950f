/*
 * Holds the delivery checks that do not depend on the handler type, for the templates in the
 * header: whether an object or component may receive, and where the parent is.
 */
#include "engine/events/execute_events.h"

#include "engine/core/behaviour.h"
#include "engine/core/transform.h"
#include "engine/events/event_handlers.h"

namespace engine::ExecuteEvents::detail {

bool IsLive(GameObject* object) {
    return object && !object->IsDestroying() && object->ActiveInHierarchy();
}

bool ShouldSendTo(Component* component) {
    if (!component || component->IsDestroying())
        return false;
    // A Behaviour answers for its own enabled state; for other components the object's active
    // state decides.
    if (auto* b = dynamic_cast<Behaviour*>(component))
        return b->IsActiveAndEnabled();
    GameObject* go = component->GetGameObject();
    return go && go->ActiveInHierarchy();
}

bool IsGated(Component* component) {
    auto* gate = dynamic_cast<IInteractionGate*>(component);
    return gate && !gate->IsInteractable();
}

GameObject* ParentOf(GameObject* object) {
    if (!object)
        return nullptr;
    // Null at a root object, which ends the upward walks.
    Transform* parent = object->GetTransform()->Parent();
    return parent ? parent->GetGameObject() : nullptr;
}

}  // namespace engine::ExecuteEvents::detail
