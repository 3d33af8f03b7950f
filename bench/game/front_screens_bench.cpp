// The front screens at the size of a full 365-level game: from the load of the
// shipped calendar (365 days) and achievement screen (365 achievements) to
// their first frame, against the JSON parse of the scene file alone.

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include <unistd.h>

#include "engine/app/app.h"
#include "engine/app/application.h"
#include "engine/audio/mixer.h"
#include "engine/core/log.h"
#include "engine/events/interaction.h"
#include "engine/render/presentation.h"
#include "engine/render/screen.h"
#include "engine/resources/build_settings.h"
#include "engine/resources/resources.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_reader.h"
#include "engine/scene/type_registry.h"
#include "engine/ui/ui.h"
#include "framework/director/director.h"
#include "framework/director/framework_setup.h"
#include "framework/director/vl_launch_app.h"
#include "framework/execute_manager.h"
#include "full_game.h"
#include "game/core/achievement_vo.h"
#include "game/core/level_vo.h"
#include "game/core/tg_atlas_manager.h"
#include "game/core/tg_execute_tag.h"
#include "game/core/user_data_manager.h"
#include "game/register_game_types.h"
#include "tween/transform_tweens.h"

namespace {

namespace fs = std::filesystem;

// Takes the place of the game's launch class, so starting the director opens no game flow and the
// benchmarks choose the scene themselves.
struct NoLaunch : Vela::VLLaunchApp {
    void StartUp() override {}
};

// The ESCAPE_ASSETS variable wins over the source tree's own assets folder.
fs::path ShippedAssets() {
    const char* root = std::getenv("ESCAPE_ASSETS");
    return root ? fs::path(root) : fs::path(ESCAPE_SOURCE_DIR) / "assets";
}

// Read in binary, so the length equals the file's size, which the throughput figure relies on. A
// file that cannot be opened gives an empty string.
std::string SceneText(const std::string& name) {
    std::ifstream in(ShippedAssets() / "Scenes" / (name + ".json"), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// One director and the full game's tables for the whole program; the shipped
// assets with the engine configuration naming a launch that does nothing.
struct Game {
    Game() {
        engine::Log::SetQuiet(true);
        // The process id keeps benchmark programs running side by side out of each other's folder.
        // The remove_all below clears what an earlier process with the same id may have left.
        data = fs::temp_directory_path() / ("escape-front-bench-" + std::to_string(::getpid()));
        fs::remove_all(data);
        assets = data / "assets";
        fs::create_directories(assets);
        for (const auto& entry : fs::directory_iterator(ShippedAssets())) {
            // The configuration must not be linked: writing it below would go through the link and
            // overwrite the shipped file.
            if (entry.path().filename() != "VLEngineConfig.json")
                fs::create_symlink(entry.path(), assets / entry.path().filename());
        }
        // The temporary stream closes at the end of this statement, so the file is complete before
        // the resources are pointed at the folder.
        std::ofstream(assets / "VLEngineConfig.json")
            << R"({"m_AssemblyName": "Bench", "m_LaunchClassName": "NoLaunch"})";
        engine::Resources::SetRoot(assets.string());
        engine::BuildSettings::Load();
        // Saved data goes into the temporary folder, away from a real player's progress.
        engine::Application::PersistentDataPath((data / "save").string());
        fs::create_directories(data / "save");
        engine::Audio::Install(engine::CreateSilentMixer());
        engine::Screen::Size(640, 1136);
        engine::TypeRegistry& types = engine::TypeRegistry::Main();
        engine::RegisterEngineTypes(types);
        engine::RegisterPresentationTypes(types);
        engine::RegisterInteractionTypes(types);
        engine::RegisterUITypes(types);
        Vela::RegisterFrameworkTypes(types);
        RegisterGameTypes(types);
        // Both names must match the ones in the configuration written above, which is how the
        // director finds this class.
        Vela::VLLaunchRegistry::Register<NoLaunch>("Bench", "NoLaunch");
        app = std::make_unique<engine::App>();
        engine::InstallInteraction(*app);
        tween::InstallTweens(*app);
        engine::InstallUI(*app);
        Vela::InstallDirector(*app);
        app->RunStartup();
        // NoLaunch sets nothing up, so the tables, execute tags, user data and item atlas are
        // prepared by hand.
        const full_game::GameTables& t = full_game::Tables();
        LevelVoCfgMgr::SP().Init(t.levels);
        KivaAchievementVoCfgMgr::SP().Init(t.achievements);
        Vela::VLExecuteMgr::SP().Init(TGExecuteTag::TagMaxNum);
        TGUserDataManager::SP().Init();
        TGAtlasManager::SP().LoadAtlas("SpriteAtlas/ItemAtlas");
    }
    // The director is released while the app still exists, and the folder goes last. remove_all
    // deletes the links themselves and does not follow them into the shipped assets.
    ~Game() {
        Vela::VLDirector::Release();
        app.reset();
        fs::remove_all(data);
    }

    fs::path data, assets;
    std::unique_ptr<engine::App> app;
};

// Built on first use and shared from then on, so a run filtered to the parsing benchmarks never
// pays for it.
Game& TheGame() {
    static Game game;
    return game;
}

// Load (the scene file read and parsed anew) and the first frame: every cell
// filled, the page or month layout built.
void LoadToFirstFrame(benchmark::State& state, const char* scene) {
    // Fetched ahead of the loop, which keeps the one-time set-up out of the measured time.
    Game& game = TheGame();
    for (auto _ : state) {
        // Without this, later iterations could be served from the cache. Clearing it and loading
        // the atlas again are both part of the measured time.
        engine::Resources::ClearCache();
        TGAtlasManager::SP().LoadAtlas("SpriteAtlas/ItemAtlas");
        if (!engine::SceneManager::LoadScene(scene)) {
            // The library wants the loop left after SkipWithError, hence the break.
            state.SkipWithError("the scene did not load");
            break;
        }
        game.app->Step(1.0f / 60);
    }
}

void BM_CalendarLoadToFirstFrame(benchmark::State& state) {
    LoadToFirstFrame(state, "StageSceneCalendar");
}
BENCHMARK(BM_CalendarLoadToFirstFrame)->Unit(benchmark::kMillisecond);

void BM_AchievementsLoadToFirstFrame(benchmark::State& state) {
    LoadToFirstFrame(state, "AchievementScene");
}
BENCHMARK(BM_AchievementsLoadToFirstFrame)->Unit(benchmark::kMillisecond);

// The share of the JSON parse: the scene files' text parsed, and read into
// scene definitions, without building anything.
void JsonParse(benchmark::State& state, const char* scene) {
    // The file is read before the loop, so disk access is not measured.
    const std::string text = SceneText(scene);
    for (auto _ : state) {
        // The arguments after the text mean no callback, exceptions on bad input, and comments in
        // the JSON ignored.
        nlohmann::json json = nlohmann::json::parse(text, nullptr, true, true);
        benchmark::DoNotOptimize(json.size());
    }
    // 100 iterations over a text of 2,000,000 bytes count as 200,000,000 bytes, from which the
    // library works out a rate per second.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

// ReadSceneDef starts from the raw text, so its time includes parsing. What it takes beyond
// JsonParse on the same scene is roughly the cost of building the definitions.
void SceneRead(benchmark::State& state, const char* scene) {
    const std::string text = SceneText(scene);
    for (auto _ : state) {
        auto read = engine::ReadSceneDef(text, std::string(scene) + ".json");
        benchmark::DoNotOptimize(read.scene);
    }
}

void BM_CalendarJsonParseOnly(benchmark::State& state) {
    JsonParse(state, "StageSceneCalendar");
}
BENCHMARK(BM_CalendarJsonParseOnly)->Unit(benchmark::kMillisecond);

void BM_CalendarSceneReadOnly(benchmark::State& state) {
    SceneRead(state, "StageSceneCalendar");
}
BENCHMARK(BM_CalendarSceneReadOnly)->Unit(benchmark::kMillisecond);

// To be read against BM_AchievementsLoadToFirstFrame: 12 ms here beside 60 ms there would make
// parsing a fifth of the load.
void BM_AchievementsJsonParseOnly(benchmark::State& state) {
    JsonParse(state, "AchievementScene");
}
BENCHMARK(BM_AchievementsJsonParseOnly)->Unit(benchmark::kMillisecond);

}  // namespace
