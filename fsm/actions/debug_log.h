#pragma once

// DebugLog: writes `text` to the log, as info or (with warning) as a warning; finishes.

#include "fsm/fsm_action.h"

namespace fsm {

class DebugLog : public FsmStateAction {
public:
    FsmString text;
    FsmBool warning;

    void Reset() override;
    void Params(FsmParamList& p) override { p("text", text)("warning", warning); }
    void OnEnter() override;
};

}  // namespace fsm
