#include "fsm/fsm_debug.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/app/app.h"
#include "engine/core/log.h"
#include "engine/scene/type_registry.h"
#include "fsm/fsm_component.h"
#include "fsm/state_machine.h"

namespace fsm {

std::string FsmDebug::Snapshot() {
    std::string text;
    for (const StateMachine* m : StateMachine::All()) {
        text += m->DebugText();
        text += "\n";
    }
    return text;
}

void FsmDebug::LogSnapshot() {
    const auto& all = StateMachine::All();
    engine::Log::Info("[fsm] " + std::to_string(all.size()) + " machines");
    for (const StateMachine* m : all)
        engine::Log::Info("[fsm]   " + m->DebugText());
}

void InstallFsm(engine::App& app, bool trace) {
    RegisterFsmTypes(engine::TypeRegistry::Main());
    StateMachine::TraceToLog(trace);
    if (!trace)
        return;
    // After the frame's events: log the whole view when machines came or went.
    auto last = std::make_shared<std::vector<const StateMachine*>>();
    app.AddSystem(
        engine::FrameStage::Render, "fsm-trace",
        [last](float) {
            const auto& all = StateMachine::All();
            if (all.size() == last->size() && std::equal(all.begin(), all.end(), last->begin())) {
                return;
            }
            last->assign(all.begin(), all.end());
            FsmDebug::LogSnapshot();
        },
        1000);
}

}  // namespace fsm
