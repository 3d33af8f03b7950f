// Wait: finishes after a number of game seconds.

#include "fsm/actions/wait.h"

namespace fsm {

void Wait::Reset() {
    time = 1.0f;
    finishEvent = FsmEvent();
}

void Wait::OnEnter() {
    elapsed_ = 0;
    if (time.Value() <= 0)
        Done();
}

void Wait::OnUpdate() {
    elapsed_ += StateDeltaTime();
    if (TimeReached(elapsed_, time.Value()))
        Done();
}

void Wait::Done() {
    if (!finishEvent.Name().empty())
        SendEvent(finishEvent.Name());
    Finish();
}

}  // namespace fsm
