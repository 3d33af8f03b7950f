/*
 * Finds or adds an object's pointer listener and registers the type for scenes.
 */
#include "game/drag/kx_trigger_listener.h"

#include "engine/core/game_object.h"
#include "engine/scene/type_registry.h"

KXTriggerListener* KXTriggerListener::Get(engine::GameObject* go) {
    if (!go)
        return nullptr;
    // An existing listener is reused, so handlers added through separate calls share its events.
    if (auto* listener = go->GetComponent<KXTriggerListener>())
        return listener;
    return go->AddComponent<KXTriggerListener>();
}

void KXTriggerListener::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<KXTriggerListener>("KXTriggerListener")
        .Field("RaycasetValid", &KXTriggerListener::RaycasetValid);
}
