#pragma once

// Bool actions: SetBoolValue, BoolTest. Each runs on enter and, with
// everyFrame, every frame after (never finishing then).

#include "fsm/fsm_action.h"

namespace fsm {

/// SetBoolValue: boolVariable = boolValue.
class SetBoolValue : public FsmStateAction {
public:
    FsmBool boolVariable;
    FsmBool boolValue;
    FsmBool everyFrame;

    void Reset() override;
    void Params(FsmParamList& p) override {
        p("boolVariable", boolVariable)("boolValue", boolValue)("everyFrame", everyFrame);
    }
    void OnEnter() override;
    void OnUpdate() override { boolVariable.Value(boolValue.Value()); }
};

/// BoolTest: sends isTrue or isFalse to the own machine, by boolVariable.
class BoolTest : public FsmStateAction {
public:
    FsmBool boolVariable;
    FsmEvent isTrue;
    FsmEvent isFalse;
    FsmBool everyFrame;

    void Reset() override;
    void Params(FsmParamList& p) override {
        p("boolVariable", boolVariable)("isTrue", isTrue)("isFalse", isFalse)("everyFrame",
                                                                              everyFrame);
    }
    void OnEnter() override;
    void OnUpdate() override { Test(); }

private:
    void Test();
};

}  // namespace fsm
