// Frame cost, template instantiation and scene building of the engine core.

#include <benchmark/benchmark.h>

#include <string>

#include "engine/app/app.h"
#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/scene/scene_builder.h"
#include "engine/scene/scene_def.h"
#include "engine/scene/scene_reader.h"
#include "engine/scene/type_registry.h"

namespace {

using namespace engine;

// A behaviour that costs as little as possible: the empty Update leaves only the engine's own work
// per call, and order gives the template benchmarks one field to fill in.
class Idle : public Behaviour {
public:
    int order = 0;

protected:
    void Update() override {}
};

// Makes the types known by name before a definition is built. The name "Idle" and the field
// "order" have to match the strings used in ThousandObjects and in the JSON text below.
void Register() {
    TypeRegistry& r = TypeRegistry::Main();
    RegisterEngineTypes(r);
    r.Register<Idle>("Idle").Field("order", &Idle::order);
}

// One frame of 1,000 objects, each with one behaviour whose Update does nothing.
void BM_FrameOf1000IdleBehaviours(benchmark::State& state) {
    App app;
    for (int i = 0; i < 1000; ++i)
        GameObject::Create("o" + std::to_string(i))->AddComponent<Idle>();
    // Kept outside the timed loop so that first-frame work does not count towards the cost of an
    // idle frame.
    app.Step(1.0f / 60);  // Start runs once
    for (auto _ : state)
        app.Step(1.0f / 60);
    // The rate flag divides the number of updates by the elapsed time and the invert flag turns
    // that into time per update. One frame of 50 microseconds gives 1,000 / 0.00005 = 20 million
    // per second, inverted 0.00000005 s, which is 50 ns.
    state.counters["ns_per_behaviour"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * 1000,
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert, benchmark::Counter::kIs1000);
}
BENCHMARK(BM_FrameOf1000IdleBehaviours)->Unit(benchmark::kMicrosecond);

// A template of 1,000 objects: a root with 10 groups of 99 children, each with a component and a
// field.
SceneDef ThousandObjects(int roots) {
    // Only the value 1 is told apart: it gives one tree three levels deep. Any other value gives
    // ten roots of 99 children each, whatever the number passed.
    SceneDef def;
    def.file = "bench";
    auto leaf = [](int i) {
        ObjectDef o;
        o.name = "leaf" + std::to_string(i);
        // Names count from 0 and ids from 1, so "leaf0" has id 1.
        o.id = i + 1;
        o.transform = {
            {"position",
             FieldValue{FieldValue::List{FieldValue{1.0, ""}, FieldValue{2.0, ""}}, ""}}};
        o.components.push_back(
            ComponentDef{"Idle", {{"order", FieldValue{std::int64_t{i}, ""}}}, ""});
        return o;
    };
    // Shared by reference with the group lambda, so numbers stay unique over the whole definition.
    // They run depth first: the root is leaf0, the first group leaf1, its children leaf2 to
    // leaf100, and the second group leaf101.
    int id = 0;
    auto group = [&](ObjectDef& parent, int n) {
        for (int g = 0; g < 10; ++g) {
            ObjectDef grp = leaf(id++);
            for (int c = 0; c < n; ++c)
                grp.children.push_back(leaf(id++));
            parent.children.push_back(std::move(grp));
        }
    };
    if (roots == 1) {
        ObjectDef root = leaf(id++);
        group(root, 99);  // 1 + 10 * (1 + 99) = 1,001
        def.objects.push_back(std::move(root));
    } else {
        // 10 * (1 + 99) = 1,000 objects, two levels deep.
        for (int r = 0; r < 10; ++r) {
            ObjectDef root = leaf(id++);
            for (int c = 0; c < 99; ++c)
                root.children.push_back(leaf(id++));
            def.objects.push_back(std::move(root));
        }
    }
    return def;
}

void BM_Instantiate1000ObjectTemplate(benchmark::State& state) {
    App app;
    Register();
    const SceneDef tpl = ThousandObjects(1);
    for (auto _ : state) {
        GameObject* go = Instantiate(tpl);
        benchmark::DoNotOptimize(go);
        state.PauseTiming();
        // The world is emptied after each pass with the clock stopped. Otherwise objects would
        // pile up and later passes would run in a fuller world than earlier ones.
        World::Get().Clear();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Instantiate1000ObjectTemplate)->Unit(benchmark::kMillisecond);

void BM_Copy1000ObjectSubtree(benchmark::State& state) {
    App app;
    Register();
    // Made once, before the loop, as the source of every copy; the time to build it is not
    // measured.
    GameObject* original = Instantiate(ThousandObjects(1));
    for (auto _ : state) {
        GameObject* go = Instantiate(*original);
        benchmark::DoNotOptimize(go);
        state.PauseTiming();
        // Only the copy is removed. Clearing the whole world, as the other benchmarks do, would
        // take the original with it and leave the next pass nothing to copy.
        DestroyImmediate(go);
        World::Get().FlushDestroys();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Copy1000ObjectSubtree)->Unit(benchmark::kMillisecond);

void BM_Build1000ObjectScene(benchmark::State& state) {
    App app;
    Register();
    const SceneDef scene = ThousandObjects(10);
    for (auto _ : state) {
        BuildResult r = SceneBuilder::Build(scene);
        benchmark::DoNotOptimize(r.roots.data());
        state.PauseTiming();
        World::Get().Clear();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Build1000ObjectScene)->Unit(benchmark::kMillisecond);

// From JSON text to a running scene: reading and building 1,000 objects.
void BM_ReadAndBuild1000ObjectSceneFromJson(benchmark::State& state) {
    App app;
    Register();
    // Only the ten groups carry ids, 1 to 10; their children have none. Groups give a position of
    // two numbers and leaves one of three, so the reader meets both forms.
    std::string text = "{\"objects\": [";
    for (int r = 0; r < 10; ++r) {
        // The comma goes before each element except the first, which keeps the list free of a
        // trailing one.
        text += r ? "," : "";
        text +=
            "{\"id\": " + std::to_string(r + 1) + ", \"name\": \"group\", \"position\": [1, 2],";
        text += " \"components\": [{\"type\": \"Idle\", \"order\": 1}], \"children\": [";
        for (int c = 0; c < 99; ++c) {
            text += c ? "," : "";
            text += "{\"name\": \"leaf" + std::to_string(c) +
                    "\", \"position\": [0.5, 1, 0], \"components\": [{\"type\": \"Idle\", "
                    "\"order\": 2}]}";
        }
        text += "]}";
    }
    text += "]}";
    // The text is made once; reading it and building from the result are both timed, and only the
    // clearing is not.
    for (auto _ : state) {
        SceneReadResult read = ReadSceneDef(text, "bench");
        BuildResult r = SceneBuilder::Build(read.scene);
        benchmark::DoNotOptimize(r.roots.data());
        state.PauseTiming();
        World::Get().Clear();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ReadAndBuild1000ObjectSceneFromJson)->Unit(benchmark::kMillisecond);

}  // namespace
