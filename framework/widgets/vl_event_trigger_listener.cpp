/*
 * Passes the engine's pointer callbacks on to handler lists, adding the listener's own object so
 * that one handler can serve several objects and tell them apart. Get is the way in for code: it
 * reuses the component already on the object, so handlers from different callers gather in the
 * same lists.
 */
#include "framework/widgets/vl_event_trigger_listener.h"

#include "engine/core/game_object.h"
#include "engine/scene/type_registry.h"

namespace Vela {

VLEventTriggerListener* VLEventTriggerListener::Get(engine::GameObject* go) {
    if (!go)
        return nullptr;
    if (auto* listener = go->GetComponent<VLEventTriggerListener>())
        return listener;
    return go->AddComponent<VLEventTriggerListener>();
}

void VLEventTriggerListener::OnPointerClick(engine::PointerEventData& eventData) {
    OnClick.Invoke(GetGameObject(), eventData);
}

void VLEventTriggerListener::OnPointerDown(engine::PointerEventData& eventData) {
    OnDown.Invoke(GetGameObject(), eventData);
}

void VLEventTriggerListener::OnPointerEnter(engine::PointerEventData& eventData) {
    OnEnter.Invoke(GetGameObject(), eventData);
}

void VLEventTriggerListener::OnPointerExit(engine::PointerEventData& eventData) {
    OnExit.Invoke(GetGameObject(), eventData);
}

void VLEventTriggerListener::OnPointerUp(engine::PointerEventData& eventData) {
    OnUp.Invoke(GetGameObject(), eventData);
}

void VLEventTriggerListener::RegisterType(engine::TypeRegistry& registry) {
    // Only the raycast switch is registered; handlers are added by code at run time.
    registry.Register<VLEventTriggerListener>("VLEventTriggerListener")
        .Field("RaycasetValid", &VLEventTriggerListener::RaycasetValid);
}

}  // namespace Vela
