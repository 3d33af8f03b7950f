#pragma once

// SendEvent: sends an event to an event target, at once or after `delay` game
// seconds; finishes once sent. A delayed send is dropped when the state is
// left before it is due.

#include "fsm/fsm_action.h"

namespace fsm {

class SendEventAction : public FsmStateAction {
public:
    FsmEventTarget eventTarget;
    FsmEvent sendEvent;
    FsmFloat delay;
    FsmBool everyFrame;

    void Reset() override;
    void Params(FsmParamList& p) override {
        p("eventTarget", eventTarget)("sendEvent", sendEvent)("delay", delay)("everyFrame",
                                                                              everyFrame);
    }
    void OnEnter() override;
    void OnUpdate() override;
    /// A delayed send not yet due; an every-frame send never settles.
    bool WaitingOnTime() const override { return !everyFrame.Value(); }

private:
    void Send();
    double elapsed_ = 0;
};

}  // namespace fsm
