#pragma once

// Int actions: SetIntValue, IntAdd, IntCompare. Each runs on enter and, with
// everyFrame, every frame after (never finishing then).

#include "fsm/fsm_action.h"

namespace fsm {

/// SetIntValue: intVariable = intValue.
class SetIntValue : public FsmStateAction {
public:
    FsmInt intVariable;
    FsmInt intValue;
    FsmBool everyFrame;

    void Reset() override;
    void Params(FsmParamList& p) override {
        p("intVariable", intVariable)("intValue", intValue)("everyFrame", everyFrame);
    }
    void OnEnter() override;
    void OnUpdate() override { intVariable.Value(intValue.Value()); }
};

/// IntAdd: intVariable += add.
class IntAdd : public FsmStateAction {
public:
    FsmInt intVariable;
    FsmInt add;
    FsmBool everyFrame;

    void Reset() override;
    void Params(FsmParamList& p) override {
        p("intVariable", intVariable)("add", add)("everyFrame", everyFrame);
    }
    void OnEnter() override;
    void OnUpdate() override { intVariable.Value(intVariable.Value() + add.Value()); }
};

/// IntCompare: sends equal, lessThan or greaterThan (integer1 against integer2) to the own machine.
class IntCompare : public FsmStateAction {
public:
    FsmInt integer1;
    FsmInt integer2;
    FsmEvent equal;
    FsmEvent lessThan;
    FsmEvent greaterThan;
    FsmBool everyFrame;

    void Reset() override;
    void Params(FsmParamList& p) override {
        p("integer1", integer1)("integer2", integer2)("equal", equal)("lessThan", lessThan)(
            "greaterThan", greaterThan)("everyFrame", everyFrame);
    }
    void OnEnter() override;
    void OnUpdate() override { Compare(); }

private:
    void Compare();
};

}  // namespace fsm
