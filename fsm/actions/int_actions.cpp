// Int actions: SetIntValue, IntAdd, IntCompare.

#include "fsm/actions/int_actions.h"

namespace fsm {

// Sets, adds to or compares ints on enter, then finishes, or repeats on later updates with
// everyFrame. The two writing actions warn about an unbound variable but carry on, so they still
// finish.
void SetIntValue::Reset() {
    intVariable = FsmInt::None();
    intValue = 0;
    everyFrame = false;
}

void SetIntValue::OnEnter() {
    if (intVariable.IsNone() || !intVariable.IsBound()) {
        LogWarning("intVariable is bound to no variable; nothing set");
    }
    OnUpdate();
    if (!everyFrame.Value())
        Finish();
}

void IntAdd::Reset() {
    intVariable = FsmInt::None();
    add = 0;
    everyFrame = false;
}

void IntAdd::OnEnter() {
    if (intVariable.IsNone() || !intVariable.IsBound()) {
        LogWarning("intVariable is bound to no variable; nothing added");
    }
    // The first add happens on enter: with add = 2, a variable at 5 becomes 7 here, and each later
    // OnUpdate adds 2 more.
    OnUpdate();
    if (!everyFrame.Value())
        Finish();
}

void IntCompare::Reset() {
    integer1 = 0;
    integer2 = 0;
    equal = FsmEvent();
    lessThan = FsmEvent();
    greaterThan = FsmEvent();
    everyFrame = false;
}

void IntCompare::OnEnter() {
    Compare();
    if (!everyFrame.Value())
        Finish();
}

void IntCompare::Compare() {
    const int a = integer1.Value();
    const int b = integer2.Value();
    // Exactly one event is picked: 3 against 5 gives lessThan. An unnamed one sends nothing.
    const FsmEvent& e = a == b ? equal : (a < b ? lessThan : greaterThan);
    if (!e.Name().empty())
        SendEvent(e.Name());
}

}  // namespace fsm
