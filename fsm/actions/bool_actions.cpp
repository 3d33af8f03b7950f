// Bool actions: SetBoolValue, BoolTest.

#include "fsm/actions/bool_actions.h"

namespace fsm {

// Writes or tests one bool on enter, then finishes, or repeats on later updates when everyFrame is
// set. BoolTest sends nothing when the event for the current value has no name.
void SetBoolValue::Reset() {
    boolVariable = FsmBool::None();
    boolValue = false;
    everyFrame = false;
}

void SetBoolValue::OnEnter() {
    if (boolVariable.IsNone() || !boolVariable.IsBound()) {
        LogWarning("boolVariable is bound to no variable; nothing set");
    }
    // The warning above does not return, so the action still finishes and cannot hold up its
    // state.
    OnUpdate();
    if (!everyFrame.Value())
        Finish();
}

void BoolTest::Reset() {
    boolVariable = false;
    isTrue = FsmEvent();
    isFalse = FsmEvent();
    everyFrame = false;
}

void BoolTest::OnEnter() {
    Test();
    if (!everyFrame.Value())
        Finish();
}

void BoolTest::Test() {
    const FsmEvent& e = boolVariable.Value() ? isTrue : isFalse;
    if (!e.Name().empty())
        SendEvent(e.Name());
}

}  // namespace fsm
