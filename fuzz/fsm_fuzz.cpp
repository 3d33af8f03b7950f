// State machines read from arbitrary scene text: reading, building and running
// them must never crash, whatever the text holds.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/core/log.h"
#include "engine/scene/scene_reader.h"
#include "fsm/action_registry.h"
#include "fsm/fsm_binding.h"
#include "fsm/fsm_def.h"
#include "fsm/state_machine.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Built on the first input and reused for later ones. Logging is silenced in the same step,
    // before any machine can warn.
    static const fsm::ActionRegistry registry = [] {
        engine::Log::SetQuiet(true);
        fsm::ActionRegistry r;
        fsm::RegisterFsmActions(r);
        return r;
    }();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    auto read = engine::ReadSceneDef(text, "fuzz.json");
    std::vector<engine::LoadIssue> issues;
    const fsm::FsmBindContext context;
    for (const auto& object : read.scene.objects) {
        for (const auto& component : object.components) {
            const fsm::FsmDef def = fsm::ReadFsmDef(component, read.scene.file, issues);
            fsm::StateMachine machine;
            machine.Build(def, registry, context, issues);
            machine.Start();
            // Sent from outside any hook, so each event is worked through before the next is sent.
            // Events that loop are cut off by the machine's step limit.
            for (const auto& event : def.events)
                machine.SendEvent(event);
            machine.Update(0.5f);
            // Enters states by name, which also reaches those no event leads to; a repeated name
            // enters the first state again.
            for (const auto& state : def.states)
                machine.SetState(state.name);
            machine.Update(0.5f);
            machine.Stop();
        }
    }
    return 0;
}
