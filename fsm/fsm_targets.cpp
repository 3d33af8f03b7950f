#include "engine/core/log.h"
#include "fsm/fsm_params.h"
#include "fsm/state_machine.h"

namespace fsm {

void StateMachine::SendToObject(const FsmEventTarget&, std::string_view event) {
    engine::Log::Warning(Describe() + ": event '" + std::string(event) +
                         "' for another object cannot be delivered without scene objects");
}

}  // namespace fsm
