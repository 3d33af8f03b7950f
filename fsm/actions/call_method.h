#pragma once

// CallMethod: calls a method registered for data (see the type registry) on
// the components of an object, with no argument or one int, float, bool,
// string or object argument; finishes. `component` limits the call to the
// first component of that registered type; empty calls every component that
// has the method. `argType` is "none", "int", "float", "bool", "string" or
// "object", and picks which of the argument parameters is passed.

#include "fsm/fsm_action.h"

namespace fsm {

class CallMethod : public FsmStateAction {
public:
    FsmOwnerDefault gameObject;
    FsmString component;
    FsmString method;
    FsmString argType;
    FsmInt intArg;
    FsmFloat floatArg;
    FsmBool boolArg;
    FsmString stringArg;
    FsmOwnerDefault objectArg;
    FsmBool everyFrame;

    void Reset() override;
    void Params(FsmParamList& p) override {
        p("gameObject", gameObject)("component", component)("method", method)("argType", argType)(
            "intArg", intArg)("floatArg", floatArg)("boolArg", boolArg)("stringArg", stringArg)(
            "objectArg", objectArg)("everyFrame", everyFrame);
    }
    void OnEnter() override;
    void OnUpdate() override { Call(); }

private:
    void Call();
};

}  // namespace fsm
