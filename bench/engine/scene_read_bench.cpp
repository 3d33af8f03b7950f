// Reading scene files into definitions: the reader's share of loading a scene.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/resources/build_settings.h"
#include "engine/resources/resources.h"
#include "engine/scene/scene_reader.h"

namespace {

// 1,000 objects as a level would have them: 100 roots of 9 children each,
// every object with a transform and two components with a few fields.
std::string ThousandObjectScene() {
    // The text holds a line comment after the opening brace, so the reader has to accept more than
    // strict JSON.
    std::string text = "{\n  // generated\n  \"objects\": [\n";
    int id = 1;
    // Writes one object with the current id and then advances it. The id also goes into the name,
    // the position, the sprite path and the sorting order: object 7 is "Object7" at x 7.5. For the
    // last object of a list, last drops the comma.
    auto object = [&](int depth, bool last, const std::string& children) {
        std::string n = std::to_string(id);
        std::string o = std::string(depth * 2, ' ') + "{ \"id\": " + n + ", \"name\": \"Object" +
                        n + "\", \"tag\": \"Untagged\", \"position\": [" + n + ".5, -0.25, 0]," +
                        " \"scale\": [1, 1, 1],\n" + std::string(depth * 2, ' ') +
                        "  \"components\": [ { \"type\": \"SpriteRenderer\", \"sprite\": " +
                        "\"Sprites/Room1/item" + n + "\", \"sortingOrder\": " + n +
                        ", \"color\": [1, 1, 1, 1] },\n" + std::string(depth * 2, ' ') +
                        "    { \"type\": \"BoxCollider2D\", \"size\": [1.4, 0.8], " +
                        "\"isTrigger\": true } ]" + children + " }" + (last ? "\n" : ",\n");
        ++id;
        return o;
    };
    for (int root = 0; root < 100; ++root) {
        // A root's text contains its children's, so the children are written first although the
        // root has the lower id. For the first root, id 1 is set aside, the children take 2 to 10,
        // id goes back to 1 for the root and then on to 11 for the next. The last id is 1,000.
        int rootId = id++;
        std::string children = ",\n      \"children\": [\n";
        for (int c = 0; c < 9; ++c)
            children += object(4, c == 8, "");
        children += "      ]";
        int saved = id;
        id = rootId;
        text += object(2, root == 99, children);
        id = saved;
    }
    return text + "  ]\n}\n";
}

void BM_ReadThousandObjectScene(benchmark::State& state) {
    const std::string text = ThousandObjectScene();
    size_t objects = 0;
    for (auto _ : state) {
        engine::SceneReadResult read = engine::ReadSceneDef(text, "Scenes/Bench.json");
        // Counts the top level only, so the counter reads 100 and not 1,000.
        objects = read.scene.objects.size();
        benchmark::DoNotOptimize(read);
        // A reported issue marks the run as failed with the issue's own text, so a time for a
        // scene that was not read properly does not pass as a result.
        if (!read.issues.empty())
            state.SkipWithError(read.issues[0].Text().c_str());
    }
    state.counters["roots"] = static_cast<double>(objects);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ReadThousandObjectScene)->Unit(benchmark::kMillisecond);

// Reads the same text as a general value instead of a scene definition, so that the two times can
// be set side by side.
void BM_ReadThousandObjectConfigValue(benchmark::State& state) {
    const std::string text = ThousandObjectScene();
    for (auto _ : state) {
        engine::ValueReadResult read = engine::ReadFieldValue(text, "Bench.json");
        benchmark::DoNotOptimize(read);
    }
}
BENCHMARK(BM_ReadThousandObjectConfigValue)->Unit(benchmark::kMillisecond);

// A scene opened by name: found through the build settings, read from its
// file through the resources (not cached).
void BM_OpenThousandObjectSceneFromFile(benchmark::State& state) {
    // A fixed name under the system's temporary folder. create_directories accepts a folder that
    // is already there, and the files are then written afresh.
    std::filesystem::path root = std::filesystem::temp_directory_path() / "escape-bench-assets";
    std::filesystem::create_directories(root / "Scenes");
    // Each stream is a temporary that closes at the end of its statement, so both files are
    // complete before the build settings are loaded.
    std::ofstream(root / "Scenes" / "Bench.json") << ThousandObjectScene();
    std::ofstream(root / "BuildSettings.json") << R"({"scenes": ["Bench"]})";
    // The root comes first because the build settings file lies under it.
    engine::Resources::SetRoot(root.string());
    engine::BuildSettings::Load();
    for (auto _ : state) {
        // Without this, passes after the first could be answered from the cache instead of the
        // file. The call is part of the measured time.
        engine::Resources::ClearCache();
        // The resolved name is used without a test, which relies on "Bench" being listed in the
        // settings file written above.
        std::shared_ptr<const engine::SceneDef> def =
            engine::Resources::LoadScene(*engine::BuildSettings::ResolveScene("Bench"));
        if (!def)
            state.SkipWithError("the scene did not load");
        benchmark::DoNotOptimize(def);
    }
    std::filesystem::remove_all(root);
}
BENCHMARK(BM_OpenThousandObjectSceneFromFile)->Unit(benchmark::kMillisecond);

}  // namespace
