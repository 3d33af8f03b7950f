// The shipped levels: the CPU time of a frame of each level, idle and while a
// bag item is dragged across the room (headless, so nothing is rasterised or
// presented), opening each level's scene with its file read again or cached,
// and escape's --play-all run of every level from its solution script.
//
// The whole program is set up once in this process, as escape sets it up, on
// the shipped assets with a save that has every level open and the guide seen.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/program.h"
#include "engine/app/app.h"
#include "engine/app/backend/platform.h"
#include "engine/app/launch.h"
#include "engine/app/options.h"
#include "engine/core/log.h"
#include "engine/events/interaction.h"
#include "engine/input/input_script.h"
#include "engine/input/platform_input.h"
#include "engine/resources/build_settings.h"
#include "engine/resources/resources.h"
#include "framework/event_manager.h"
#include "framework/save/encrypt.h"
#include "framework/ui/ui_event.h"
#include "game/core/launch.h"
#include "game/core/tg_event.h"
#include "game/core/tg_ui_config.h"
#include "game/core/user_data.h"
#include "game/drag/drag_manager.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

fs::path SourceDir() {
    if (const char* assets = std::getenv("ESCAPE_ASSETS"))
        return fs::path(assets).parent_path();
    return ESCAPE_SOURCE_DIR;
}

std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct Level {
    std::string id, scene;
};

// The shipped level table, read before the game starts so that every level
// gets benchmarks of its own.
std::vector<Level> ShippedLevels() {
    std::vector<Level> levels;
    const auto table = nlohmann::json::parse(ReadText(SourceDir() / "assets/Configs/LevelCfg.json"),
                                             nullptr, false, true);
    if (!table.is_array())
        return levels;
    for (const auto& row : table)
        levels.push_back({row.value("ID", ""), row.value("Path", "")});
    return levels;
}

class Game {
public:
    // Never destroyed: the engine's own statics (the physics world among
    // them) may be gone by the time a static game would be.
    static Game& Get() {
        static Game* game = new Game;
        return *game;
    }

    bool Ok() const { return ok_; }
    engine::App& App() { return app_; }
    void Frames(int n) { platform_->Run(n); }

    /// Opens `id` and lets it settle (entrance animations, the HUD's tweens).
    bool Open(const std::string& id) {
        std::string error;
        if (!Launch::OpenLevel(id, error))
            return false;
        Frames(60);
        // The guide some levels show on entry, closed as a player would.
        if (Vela::VLEventManager* events = Vela::VLEventManager::SP())
            events->ExecuteEvent(Vela::VLUIEvent::UIHide, {TGUIConfig::GuidePanel});
        Frames(30);
        return true;
    }

private:
    Game() {
        engine::Log::SetQuiet(true);
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        data_ = fs::temp_directory_path() / ("escape-levels-bench-" + std::to_string(getpid()));
        fs::remove_all(data_);
        fs::create_directories(data_);
        UserData player;
        player.IsFirst = false;
        player.IsGuide = true;
        for (const Level& level : ShippedLevels()) {
            player.Levels[level.id].ID = level.id;
            player.Levels[level.id].Type = 1;
        }
        const Vela::VLEncrypt::Bytes save =
            Vela::VLEncrypt::Encrypt(player.ToJson(), "com.vela.escape");
        std::ofstream(data_ / "UserData.vela", std::ios::binary)
            .write(reinterpret_cast<const char*>(save.data()),
                   static_cast<std::streamsize>(save.size()));

        std::vector<std::string> words{"escape",     "--headless",
                                       "--data-dir", data_.string(),
                                       "--assets",   (SourceDir() / "assets").string()};
        std::vector<char*> argv;
        for (std::string& word : words)
            argv.push_back(word.data());
        const engine::OptionsResult parsed =
            engine::ParseOptions(static_cast<int>(argv.size()), argv.data());
        if (!parsed.options || !engine::ConfigureEngine(*parsed.options))
            return;
        escape::SetUpProgram(app_);
        engine::BackendOptions backend;
        backend.headless = true;
        backend.headlessFrameTime = engine::kHeadlessFrameTime;
        platform_ = engine::Platform::Start(app_, backend);
        if (!platform_)
            return;
        engine::ConnectPlatformInput();
        ok_ = app_.Start(engine::BuildSettings::FirstScene());
        if (ok_)
            Frames(2);
        static fs::path folder = data_;
        std::atexit([] {
            std::error_code ec;
            fs::remove_all(folder, ec);
        });
    }

    bool ok_ = false;
    fs::path data_;
    engine::App app_;
    std::unique_ptr<engine::Platform> platform_;
};

// Frames of the level standing still: no input, its machines and tweens
// running. A fixed number of frames (10 s of game time), so a level with a
// clock is measured before it runs out.
void BM_LevelFrameIdle(benchmark::State& state, const Level& level) {
    Game& game = Game::Get();
    if (!game.Ok() || !game.Open(level.id)) {
        state.SkipWithError("the level does not open");
        return;
    }
    for (auto _ : state)
        game.Frames(1);
}

// Frames while the key (item 1) is dragged out of the bag and round the room,
// held down: the drag layer follows the pointer and the drop targets are
// looked for under it every frame.
void BM_LevelFrameDragging(benchmark::State& state, const Level& level) {
    Game& game = Game::Get();
    if (!game.Ok() || !game.Open(level.id)) {
        state.SkipWithError("the level does not open");
        return;
    }
    if (Vela::VLEventManager* events = Vela::VLEventManager::SP())
        events->ExecuteEvent(TGEvent::QDAddItem, {1});
    game.Frames(30);
    std::string text = "mode mouse\npress \"BagItem 1\"\nwait 0.1\nmove 320 500\nwait 0.1\n";
    const int frames = static_cast<int>(state.max_iterations) + 60;
    for (int i = 0; i < frames; ++i) {
        const double angle = i * 0.05;
        text += "move " + std::to_string(320 + static_cast<int>(200 * std::cos(angle))) + " " +
                std::to_string(620 + static_cast<int>(250 * std::sin(angle))) + "\nwait 0.016\n";
    }
    auto script = engine::InputScript::Parse(text);
    if (!script) {
        state.SkipWithError("the drag script does not parse");
        return;
    }
    engine::PlayedScript drag = engine::PlayInputScript(game.App(), std::move(*script));
    game.Frames(20);  // the press and the first moves: the drag has started
    if (drag.Failures() > 0 || !DragManager::SP().IsDragging()) {
        state.SkipWithError("the key is not being dragged");
        return;
    }
    for (auto _ : state)
        game.Frames(1);
    drag.Stop();
    // Let go, so the next benchmark's press is a press.
    if (auto release = engine::InputScript::Parse("mode mouse\nrelease 320 620\n")) {
        engine::PlayedScript up = engine::PlayInputScript(game.App(), std::move(*release));
        game.Frames(2);
    }
}

// Launch::OpenLevel and the frame that carries it out: the previous scene
// goes, the level's scene is read (`cold`: its file parsed again and every
// cached definition and picture forgotten, so the pictures are decoded again)
// and built, its HUD shown.
void BM_LevelOpen(benchmark::State& state, const Level& level, bool cold) {
    Game& game = Game::Get();
    if (!game.Ok() || !game.Open(level.id)) {
        state.SkipWithError("the level does not open");
        return;
    }
    engine::LogCapture log;
    std::string error;
    for (auto _ : state) {
        if (cold) {
            state.PauseTiming();
            engine::Resources::ClearCache();
            state.ResumeTiming();
        }
        // The load itself happens at the end of the frame that asked for it.
        if (!Launch::OpenLevel(level.id, error)) {
            state.SkipWithError(error.c_str());
            break;
        }
        game.Frames(1);
    }
    if (log.Count("loaded scene " + level.scene) != static_cast<int>(state.iterations()))
        state.SkipWithError("the level's scene was not loaded once an iteration");
}

// Reading a level's scene file into its definition, the file read again each time.
void BM_LevelSceneRead(benchmark::State& state, const Level& level) {
    Game& game = Game::Get();
    if (!game.Ok()) {
        state.SkipWithError("the game does not start");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        engine::Resources::ClearCache();
        state.ResumeTiming();
        benchmark::DoNotOptimize(engine::Resources::LoadScene(level.scene));
    }
}

// escape --headless --play-all tests/levels in a fresh data folder: start-up
// and every level won from its script, in one process.
void BM_PlayAllProcess(benchmark::State& state) {
    const std::string bin = (fs::read_symlink("/proc/self/exe").parent_path() / "escape").string();
    if (!fs::exists(bin)) {
        state.SkipWithError("no escape beside the benchmark program");
        return;
    }
    const fs::path data =
        fs::temp_directory_path() / ("escape-play-all-bench-" + std::to_string(getpid()));
    std::vector<std::string> args{bin,          "--headless",
                                  "--play-all", (SourceDir() / "tests/levels").string(),
                                  "--assets",   (SourceDir() / "assets").string(),
                                  "--data-dir", data.string()};
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
    for (auto _ : state) {
        state.PauseTiming();
        fs::remove_all(data);
        fs::create_directories(data);
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        pid_t pid = 0;
        int status = 0;
        if (posix_spawn(&pid, bin.c_str(), &quiet, nullptr, argv.data(), environ) != 0 ||
            waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("escape --play-all did not win every level");
            break;
        }
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(took.count());
    }
    posix_spawn_file_actions_destroy(&quiet);
    fs::remove_all(data);
}
BENCHMARK(BM_PlayAllProcess)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

// One set of benchmarks per level of the shipped table. The frames run first:
// a cold open forgets every cached asset, which the game does not expect.
const bool registered = [] {
    static const std::vector<Level> levels = ShippedLevels();
    for (const Level& level : levels) {
        benchmark::RegisterBenchmark(("BM_LevelFrameIdle/" + level.id).c_str(), BM_LevelFrameIdle,
                                     level)
            ->Unit(benchmark::kMicrosecond)
            ->Iterations(600);
        benchmark::RegisterBenchmark(("BM_LevelFrameDragging/" + level.id).c_str(),
                                     BM_LevelFrameDragging, level)
            ->Unit(benchmark::kMicrosecond)
            ->Iterations(600);
    }
    for (const Level& level : levels) {
        benchmark::RegisterBenchmark(("BM_LevelOpen/" + level.id + "/cached").c_str(), BM_LevelOpen,
                                     level, false)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(20);
        benchmark::RegisterBenchmark(("BM_LevelSceneRead/" + level.id).c_str(), BM_LevelSceneRead,
                                     level)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(20);
        benchmark::RegisterBenchmark(("BM_LevelOpen/" + level.id + "/cold").c_str(), BM_LevelOpen,
                                     level, true)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(10);
    }
    return true;
}();

}  // namespace
