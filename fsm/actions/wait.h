#pragma once

// Wait: finishes (and sends finishEvent, when given) after `time` game seconds.

#include "fsm/fsm_action.h"

namespace fsm {

class Wait : public FsmStateAction {
public:
    FsmFloat time;
    FsmEvent finishEvent;

    void Reset() override;
    void Params(FsmParamList& p) override { p("time", time)("finishEvent", finishEvent); }
    void OnEnter() override;
    void OnUpdate() override;
    bool WaitingOnTime() const override { return true; }

private:
    void Done();
    double elapsed_ = 0;
};

}  // namespace fsm
