/*
 * Turns taps on the owner object into machine events or a bag pickup. Arm binds HandleClick to the
 * owner's listener, HandleClick drops the pointer arguments and calls the subclass's OnClick, and
 * OnExit calls Disarm. Both actions finish on enter, but finishing does not unbind the handler;
 * Disarm does.
 */
#include "game/fsm_actions/tg_click_actions.h"

#include "engine/core/game_object.h"
#include "engine/events/event_data.h"
#include "framework/event_manager.h"
#include "framework/widgets/vl_event_trigger_listener.h"
#include "game/core/tg_event.h"

using Vela::VLEventTriggerListener;

void TGClickArming::Arm() {
    // The listener is looked up on the first enter and kept, so later enters search again only
    // when the reference is empty.
    if (!m_EventListener) {
        m_EventListener = VLEventTriggerListener::Get(OwnerObject());
        if (!m_EventListener) {
            LogWarning("no object to arm for taps");
            return;
        }
    }
    armed_ = true;
    m_EventListener->RaycasetValid = true;
    m_EventListener->OnClick.Add(
        VLEventTriggerListener::VoidDelegate1::Bind(m_life.Of(this), &TGClickArming::HandleClick));
}

void TGClickArming::Disarm() {
    // armed_ is still false when Arm found no listener or TGPickUpItem raised its event at once;
    // the exit then leaves the listener's RaycasetValid as it was.
    if (!armed_)
        return;
    armed_ = false;
    if (!m_EventListener)
        return;
    m_EventListener->RaycasetValid = false;
    m_EventListener->OnClick.Remove(
        VLEventTriggerListener::VoidDelegate1::Bind(m_life.Of(this), &TGClickArming::HandleClick));
}

void TGClickArming::HandleClick(engine::GameObject*, engine::PointerEventData&) {
    OnClick();
}

void TGClickEvent::Reset() {
    EventTarget = fsm::FsmEventTarget();
    Event = fsm::FsmEvent();
}

void TGClickEvent::OnEnter() {
    Arm();
    Finish();
}

void TGClickEvent::OnClick() {
    SendEvent(EventTarget, Event);
}

void TGPickUpItem::Reset() {
    ItemID = 0;
    IsExecute = false;
    PickUpEvent = fsm::FsmEvent();
}

void TGPickUpItem::OnEnter() {
    if (IsExecute.Value()) {
        if (Vela::VLEventManager* events = Vela::VLEventManager::SP())
            events->ExecuteEvent(TGEvent::PickUpItem, {ItemID.Value()});
    } else {
        Arm();
    }
    Finish();
}

void TGPickUpItem::OnClick() {
    if (Vela::VLEventManager* events = Vela::VLEventManager::SP())
        events->ExecuteEvent(TGEvent::PickUpItem, {ItemID.Value()});
    // PickUpEvent is optional, and goes out after the item event.
    if (!PickUpEvent.IsNone())
        SendEvent(PickUpEvent.Name());
}
