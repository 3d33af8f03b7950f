// DebugLog: writes a line to the log.

#include "fsm/actions/debug_log.h"

#include "engine/core/log.h"
#include "fsm/state_machine.h"

namespace fsm {

void DebugLog::Reset() {
    text = std::string();
    warning = false;
}

void DebugLog::OnEnter() {
    const std::string line = Machine().Describe() + ": " + text.Value();
    if (warning.Value())
        engine::Log::Warning(line);
    else
        engine::Log::Info(line);
    Finish();
}

}  // namespace fsm
