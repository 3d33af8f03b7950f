/*
 * Carries an action's requests to the machine behind machine_ and brings the answers back. Until
 * that pointer is set, requests do nothing, and questions about the machine get null, zero or an
 * empty name. Warnings are still written then, with only the type name in front.
 */
#include "fsm/fsm_action.h"

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "fsm/state_machine.h"

namespace fsm {

// Sets the flag before telling the machine, so a second call, even one made from inside
// NoteFinished, returns early.
void FsmStateAction::Finish() {
    if (finished_)
        return;
    finished_ = true;
    if (machine_)
        machine_->NoteFinished(*this);
}

engine::Object* FsmStateAction::Owner() const {
    return machine_ ? machine_->Owner() : nullptr;
}

engine::Object* FsmStateAction::Resolve(const FsmOwnerDefault& target) const {
    if (target.UsesOwner())
        return Owner();
    return target.Chosen().Get();
}

void FsmStateAction::SendEvent(std::string_view event) const {
    if (machine_)
        machine_->SendEvent(event);
}

void FsmStateAction::SendEvent(const FsmEventTarget& target, const FsmEvent& event) const {
    if (machine_ && !event.IsNone() && !event.Name().empty()) {
        machine_->SendEvent(target, event.Name());
    }
}

void FsmStateAction::LogWarning(std::string_view text) const {
    std::string line = type_;
    if (machine_)
        line += " in " + machine_->Describe() + ", state '" + StateName() + "'";
    line += ": ";
    line += text;
    engine::Log::Warning(line);
}

float FsmStateAction::DeltaTime() const {
    return machine_ ? machine_->DeltaTime() : 0.0f;
}

bool FsmStateAction::TimeReached(double elapsed, float due) {
    constexpr double kRounding = 1e-6;  // seconds
    return elapsed + kRounding >= due;
}

float FsmStateAction::StateDeltaTime() const {
    return machine_ ? machine_->StateDeltaTime() : 0.0f;
}

// Returns a reference, so the empty name has to be a static that outlives the call.
const std::string& FsmStateAction::StateName() const {
    static const std::string none;
    if (!machine_ || state_ < 0)
        return none;
    return machine_->states_[state_].name;
}

}  // namespace fsm
