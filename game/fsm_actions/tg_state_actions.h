#pragma once

// Actions about machines' states: TGInitState, TGFsmChangeState,
// TGAnimatorEventToState.

#include "fsm/fsm_action.h"

/// Keeps its machine in its state across deactivation: clears the machine's
/// restart-on-enable flag when it is initialised. Finishes on enter.
class TGInitState : public fsm::FsmStateAction {
public:
    void Init() override;
    void OnEnter() override { Finish(); }
};

/// Switches another machine to `StateName` (or makes it start there when it
/// has not started yet).
class TGFsmChangeState : public fsm::FsmStateAction {
public:
    fsm::FsmComponentRef FsmComponent;
    fsm::FsmString StateName;

    void Reset() override;
    void Params(fsm::FsmParamList& p) override {
        p("FsmComponent", FsmComponent)("StateName", StateName);
    }
    void OnEnter() override;
};

/// Listens while its state is active: when the machine receives the event
/// named `listenerEvent` (an animation event sends it), switches
/// `FsmComponent` to `StateName`, consuming the event when `eatEvents`.
/// Never finishes.
class TGAnimatorEventToState : public fsm::FsmStateAction {
public:
    fsm::FsmComponentRef FsmComponent;
    fsm::FsmString StateName;
    fsm::FsmString listenerEvent;
    fsm::FsmBool eatEvents;

    void Reset() override;
    void Params(fsm::FsmParamList& p) override {
        p("FsmComponent", FsmComponent)("StateName", StateName)("listenerEvent", listenerEvent)(
            "eatEvents", eatEvents);
    }
    bool OnEvent(std::string_view event) override;
};
