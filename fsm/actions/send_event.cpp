// SendEvent: sends an event to an event target, optionally after a delay.

#include "fsm/actions/send_event.h"

namespace fsm {
namespace {
// Delays shorter than this are sent on enter.
constexpr float kImmediate = 0.0001f;
}  // namespace

void SendEventAction::Reset() {
    eventTarget = FsmEventTarget();
    sendEvent = FsmEvent();
    delay = 0.0f;
    everyFrame = false;
}

void SendEventAction::OnEnter() {
    elapsed_ = 0;
    if (delay.Value() < kImmediate) {
        Send();
        if (!everyFrame.Value())
            Finish();
    }
}

void SendEventAction::OnUpdate() {
    if (delay.Value() < kImmediate) {
        Send();  // only reached with everyFrame
        return;
    }
    elapsed_ += StateDeltaTime();
    if (TimeReached(elapsed_, delay.Value())) {
        Send();
        if (everyFrame.Value())
            elapsed_ = 0;
        else
            Finish();
    }
}

void SendEventAction::Send() {
    SendEvent(eventTarget, sendEvent);
}

}  // namespace fsm
