// Frame cost of many running machines, and the cost of loading them.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/app/app.h"
#include "engine/core/game_object.h"
#include "engine/scene/scene_builder.h"
#include "engine/scene/scene_reader.h"
#include "engine/scene/type_registry.h"
#include "fsm/action_registry.h"
#include "fsm/fsm_binding.h"
#include "fsm/fsm_component.h"
#include "fsm/fsm_def.h"
#include "fsm/state_machine.h"

namespace {

// Filled once, by whichever benchmark asks first, and shared read-only afterwards, so registering
// the actions is not paid for on each load.
const fsm::ActionRegistry& Registry() {
    static const fsm::ActionRegistry registry = [] {
        fsm::ActionRegistry r;
        fsm::RegisterFsmActions(r);
        return r;
    }();
    return registry;
}

// One machine of `states` states; each state holds three actions that run every
// frame (a count, a comparison, a long wait) and a transition to the next state.
std::string MachineJson(int index, int states) {
    std::string json =
        R"({"type": "Fsm", "fsmName": "M)" + std::to_string(index) +
        R"(", "events": ["NEXT", "HIT"], "variables": {"int": {"N": 0}}, "states": [)";
    for (int s = 0; s < states; ++s) {
        if (s)
            json += ",";
        // The modulo closes the ring: with 3 states, S2 leads back to S0. No action here names
        // NEXT, and HIT has no transition, so the text itself gives a running machine no reason to
        // move on. N grows by one a frame and would need a billion frames to equal the compared
        // value.
        json += R"({"name": "S)" + std::to_string(s) + R"(", "actions": [
            {"type": "IntAdd", "intVariable": {"var": "N"}, "add": 1, "everyFrame": true},
            {"type": "IntCompare", "integer1": {"var": "N"}, "integer2": 1000000000, "equal": "HIT", "everyFrame": true},
            {"type": "Wait", "time": 1000}],
            "transitions": {"NEXT": "S)" +
                std::to_string((s + 1) % states) + R"("}})";
    }
    return json + "]}";
}

// Wraps each machine in an object of its own with exactly one component. The benchmarks that read
// `components[0]` depend on that shape.
std::string SceneJson(int machines, int states) {
    std::string json = R"({"objects": [)";
    for (int i = 0; i < machines; ++i) {
        if (i)
            json += ",";
        json += R"({"name": "Obj)" + std::to_string(i) + R"(", "components": [)" +
                MachineJson(i, states) + "]}";
    }
    return json + "]}";
}

// Runs the full path from text to built machines: scene text to scene, component to definition,
// definition to machine. Every component is taken to be an FSM, which holds for the output of
// SceneJson but not for a general scene. The machines are returned built but not started.
std::vector<std::unique_ptr<fsm::StateMachine>> Load(const std::string& text) {
    auto read = engine::ReadSceneDef(text, "Scenes/Bench.json");
    std::vector<engine::LoadIssue> issues;
    fsm::FsmBindContext context;
    std::vector<std::unique_ptr<fsm::StateMachine>> machines;
    for (const auto& object : read.scene.objects) {
        for (const auto& component : object.components) {
            auto def = fsm::ReadFsmDef(component, read.scene.file, issues);
            // Held by pointer, so a machine keeps its address when the vector grows.
            auto m = std::make_unique<fsm::StateMachine>();
            m->Build(def, Registry(), context, issues);
            machines.push_back(std::move(m));
        }
    }
    return machines;
}

// Loading and starting happen once, before timing. An iteration is then one 0.016 s update of all
// 200 machines, about 600 action updates with one active state of three actions per machine.
void BM_FrameOf200Machines(benchmark::State& state) {
    auto machines = Load(SceneJson(200, 3));
    for (auto& m : machines)
        m->Start();
    for (auto _ : state) {
        for (auto& m : machines)
            m->Update(0.016f);
    }
}
BENCHMARK(BM_FrameOf200Machines)->Unit(benchmark::kMicrosecond);

void BM_LoadSceneOf200MachinesOf10States(benchmark::State& state) {
    // The text is made outside the loop, so string building is not measured. The machines die at
    // the end of each pass, so their destruction is part of the measured time.
    const std::string text = SceneJson(200, 10);
    for (auto _ : state) {
        auto machines = Load(text);
        benchmark::DoNotOptimize(machines.data());
    }
}
BENCHMARK(BM_LoadSceneOf200MachinesOf10States)->Unit(benchmark::kMillisecond);

// Building alone, from definitions already read.
void BM_Build200MachinesOf10States(benchmark::State& state) {
    auto read = engine::ReadSceneDef(SceneJson(200, 10), "Scenes/Bench.json");
    std::vector<engine::LoadIssue> issues;
    std::vector<fsm::FsmDef> defs;
    for (const auto& object : read.scene.objects) {
        defs.push_back(fsm::ReadFsmDef(object.components[0], read.scene.file, issues));
    }
    fsm::FsmBindContext context;
    for (auto _ : state) {
        // A fresh vector per pass makes each Build start from a new machine. The definitions are
        // reused unchanged, which keeps reading out of the figure.
        std::vector<std::unique_ptr<fsm::StateMachine>> machines;
        for (const auto& def : defs) {
            machines.push_back(std::make_unique<fsm::StateMachine>());
            machines.back()->Build(def, Registry(), context, issues);
        }
        benchmark::DoNotOptimize(machines.data());
    }
}
BENCHMARK(BM_Build200MachinesOf10States)->Unit(benchmark::kMillisecond);

}  // namespace

namespace {

// The scene file reader's share of loading.
void BM_ReadSceneTextOf200MachinesOf10States(benchmark::State& state) {
    const std::string text = SceneJson(200, 10);
    // Reports the input size next to the time, so the reader's speed can be worked out as bytes
    // per load.
    state.counters["bytes"] = static_cast<double>(text.size());
    for (auto _ : state) {
        auto read = engine::ReadSceneDef(text, "Scenes/Bench.json");
        benchmark::DoNotOptimize(read.scene.objects.data());
    }
}
BENCHMARK(BM_ReadSceneTextOf200MachinesOf10States)->Unit(benchmark::kMillisecond);

// Reading the definitions from the scene's values.
void BM_ReadFsmDefsOf200MachinesOf10States(benchmark::State& state) {
    auto read = engine::ReadSceneDef(SceneJson(200, 10), "Scenes/Bench.json");
    for (auto _ : state) {
        // Both vectors are local to the pass, so neither issues nor definitions pile up over the
        // iterations; freeing them is timed too.
        std::vector<engine::LoadIssue> issues;
        std::vector<fsm::FsmDef> defs;
        for (const auto& object : read.scene.objects) {
            defs.push_back(fsm::ReadFsmDef(object.components[0], read.scene.file, issues));
        }
        benchmark::DoNotOptimize(defs.data());
    }
}
BENCHMARK(BM_ReadFsmDefsOf200MachinesOf10States)->Unit(benchmark::kMillisecond);

}  // namespace

namespace {

// The whole road of a scene file: text read, objects built, every machine built on wake.
void BM_BuildSceneWith200FsmComponentsOf10States(benchmark::State& state) {
    engine::App app;
    // The builder needs the component types registered before it runs. Each scene benchmark
    // registers them itself, because a command-line filter may run any one of them alone.
    engine::RegisterEngineTypes(engine::TypeRegistry::Main());
    fsm::RegisterFsmTypes(engine::TypeRegistry::Main());
    const std::string text = SceneJson(200, 10);
    for (auto _ : state) {
        auto read = engine::ReadSceneDef(text, "Scenes/Bench.json");
        auto built = engine::SceneBuilder::Build(read.scene);
        // Teardown is kept off the clock, but it has to happen in every pass, or each build would
        // add another 200 objects to those already alive. DestroyImmediate is used because no
        // frame is stepped in this loop.
        state.PauseTiming();
        for (engine::GameObject* root : built.roots)
            engine::DestroyImmediate(root);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_BuildSceneWith200FsmComponentsOf10States)->Unit(benchmark::kMillisecond);

// The same without reading the text: objects, components and machines.
void BM_BuildSceneDefWith200FsmComponentsOf10States(benchmark::State& state) {
    engine::App app;
    engine::RegisterEngineTypes(engine::TypeRegistry::Main());
    fsm::RegisterFsmTypes(engine::TypeRegistry::Main());
    // Read once and kept const, so each pass builds from the same definition. The gap between this
    // time and that of the benchmark above is roughly the cost of reading the text.
    const auto read = engine::ReadSceneDef(SceneJson(200, 10), "Scenes/Bench.json");
    for (auto _ : state) {
        auto built = engine::SceneBuilder::Build(read.scene);
        state.PauseTiming();
        for (engine::GameObject* root : built.roots)
            engine::DestroyImmediate(root);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_BuildSceneDefWith200FsmComponentsOf10States)->Unit(benchmark::kMillisecond);

// One frame of the loop with 200 running FSM components of three actions each.
void BM_AppFrameWith200FsmComponents(benchmark::State& state) {
    engine::App app;
    engine::RegisterEngineTypes(engine::TypeRegistry::Main());
    fsm::RegisterFsmTypes(engine::TypeRegistry::Main());
    auto read = engine::ReadSceneDef(SceneJson(200, 3), "Scenes/Bench.json");
    engine::SceneBuilder::Build(read.scene);
    // One frame is stepped untimed, so work done just on the first frame after building stays out
    // of the measured ones.
    app.Step(0.016f);
    for (auto _ : state)
        app.Step(0.016f);
}
BENCHMARK(BM_AppFrameWith200FsmComponents)->Unit(benchmark::kMicrosecond);

}  // namespace
