/*
 * Passes a named event on to the one machine set in m_TargetFsm. RegisterType binds the field and
 * method to their names.
 */
#include "game/fsm_actions/tg_fsm_broadcast_event.h"

#include "engine/core/log.h"
#include "engine/scene/type_registry.h"
#include "fsm/fsm_component.h"

void TGFsmBroadcastEvent::SendEvent(std::string eventName) {
    // With an empty target the event is dropped after a warning, not kept for later.
    if (!m_TargetFsm) {
        engine::Log::Warning("TGFsmBroadcastEvent on '" + Name() + "': no target machine for '" +
                             eventName + "'");
        return;
    }
    m_TargetFsm->SendEvent(eventName);
}

void TGFsmBroadcastEvent::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<TGFsmBroadcastEvent>("TGFsmBroadcastEvent")
        .Field("m_TargetFsm", &TGFsmBroadcastEvent::m_TargetFsm)
        .Method("SendEvent", &TGFsmBroadcastEvent::SendEvent);
}
