/*
 * Changes how machines hold or switch their states. TGFsmChangeState acts on enter,
 * TGAnimatorEventToState on a matching event, and both resolve the target machine at that moment
 * and hand the switch to TGHelpUtils.
 */
#include "game/fsm_actions/tg_state_actions.h"

#include "fsm/fsm_component.h"
#include "fsm/state_machine.h"
#include "game/core/tg_help_utils.h"

void TGInitState::Init() {
    Machine().RestartOnEnable(false);
}

void TGFsmChangeState::Reset() {
    FsmComponent.SetNone();
    StateName = std::string();
}

void TGFsmChangeState::OnEnter() {
    if (!FsmComponent.IsSet())
        LogWarning("FsmComponent is not set");
    else if (fsm::Fsm* target = ResolveFsm(FsmComponent))
        TGHelpUtils::ChangeFSMState(target, StateName.Value());
    else
        LogWarning("FsmComponent names no machine");
    Finish();
}

void TGAnimatorEventToState::Reset() {
    FsmComponent.SetNone();
    StateName = std::string();
    listenerEvent = std::string();
    eatEvents = false;
}

bool TGAnimatorEventToState::OnEvent(std::string_view event) {
    const std::string listened = listenerEvent.Value();
    // An empty listenerEvent matches nothing, so an action left at its Reset values does not
    // react.
    if (listened.empty() || listened != event)
        return false;
    if (fsm::Fsm* target = FsmComponent.IsSet() ? ResolveFsm(FsmComponent) : nullptr)
        TGHelpUtils::ChangeFSMState(target, StateName.Value());
    else
        LogWarning("FsmComponent names no machine");
    // The answer does not depend on the switch: with eatEvents set, a matching event is consumed
    // even when no machine was found.
    return eatEvents.Value();
}
