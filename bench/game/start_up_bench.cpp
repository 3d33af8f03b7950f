// The game's start-up at the size of a full 365-level game with a full save:
// Launch.StartUp() alone, and a headless escape process from its start to the
// first frame of the welcome screen.
//
// Start-up fills shared instances that cannot be emptied again, so every
// iteration runs in a fresh child process and reports its own time.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/app/app.h"
#include "engine/app/application.h"
#include "engine/audio/mixer.h"
#include "engine/core/log.h"
#include "engine/render/screen.h"
#include "engine/resources/build_settings.h"
#include "engine/resources/resources.h"
#include "engine/scene/type_registry.h"
#include "framework/director/director.h"
#include "framework/director/framework_setup.h"
#include "framework/director/vl_launch_app.h"
#include "framework/save/encrypt.h"
#include "full_game.h"
#include "game/core/launch.h"
#include "game/core/level_vo.h"
#include "game/core/user_data_manager.h"
#include "game/register_game_types.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

struct NoLaunch : Vela::VLLaunchApp {
    void StartUp() override {}
};

fs::path ShippedAssets() {
    const char* root = std::getenv("ESCAPE_ASSETS");
    if (root)
        return root;
    // bench/.. from the build's bin folder: the source tree's assets.
    return fs::path(ESCAPE_SOURCE_DIR) / "assets";
}

fs::path BinDir() {
    return fs::read_symlink("/proc/self/exe").parent_path();
}

void WriteText(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// The shipped assets with the full game's tables, and a data folder holding a
// full save that has left the first run behind.
struct FullGameFolders {
    fs::path root, assets, data;

    FullGameFolders(bool launchItself, bool itemAtlas = true) {
        root = fs::temp_directory_path() / ("escape-start-up-bench-" + std::to_string(::getpid()) +
                                            (launchItself ? "-game" : "-bare"));
        fs::remove_all(root);
        fs::create_directories(root);
        assets = root / "assets";
        data = root / "data";
        fs::copy(ShippedAssets(), assets, fs::copy_options::recursive);
        fs::create_directories(data);
        const full_game::GameTables& t = full_game::Tables();
        WriteText(assets / "Configs/LevelCfg.json", t.levels);
        WriteText(assets / "Configs/TipCfg.json", t.tips);
        WriteText(assets / "Configs/AnswerCfg.json", t.answers);
        WriteText(assets / "Configs/BagItemCfg.json", t.items);
        WriteText(assets / "Configs/BagItemCombineCfg.json", t.combines);
        WriteText(assets / "Configs/AchievementCfg.json", t.achievements);
        if (!itemAtlas)
            fs::remove(assets / "SpriteAtlas/ItemAtlas.json");
        if (!launchItself) {
            WriteText(assets / "VLEngineConfig.json",
                      R"({"m_ReferenceResolution": [640, 1136], "m_AssemblyName": "Bench",
                          "m_LaunchClassName": "NoLaunch"})");
        }
        UserData player = full_game::FullPlayer();
        player.IsFirst = false;
        player.IsGuide = true;
        Vela::VLEncrypt::Bytes save = Vela::VLEncrypt::Encrypt(player.ToJson(), "com.vela.escape");
        WriteText(data / "UserData.vela", std::string(save.begin(), save.end()));
    }
    ~FullGameFolders() {
        std::error_code ec;
        fs::remove_all(root, ec);
    }
};

// Runs `child` in a fork; it answers seconds, or a negative number on failure.
template <class F>
double InChild(F child) {
    int fds[2];
    if (pipe(fds) != 0)
        return -1;
    pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        double seconds = child();
        ssize_t written = write(fds[1], &seconds, sizeof seconds);
        _exit(written == sizeof seconds ? 0 : 1);
    }
    close(fds[1]);
    double seconds = -1;
    if (read(fds[0], &seconds, sizeof seconds) != sizeof seconds)
        seconds = -1;
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    return seconds;
}

// Argument 1: with the shipped item atlas; 0: without it, which shows what the
// atlas's images cost of the whole.
void BM_LaunchStartUpFullGame(benchmark::State& state) {
    FullGameFolders folders(false, state.range(0) != 0);
    for (auto _ : state) {
        double seconds = InChild([&] {
            engine::Log::SetQuiet(true);
            setenv("SDL_AUDIODRIVER", "dummy", 1);
            engine::Resources::SetRoot(folders.assets.string());
            engine::BuildSettings::Load();
            engine::Application::PersistentDataPath(folders.data.string());
            engine::Audio::Install(engine::CreateSilentMixer());
            engine::Screen::Size(640, 1136);
            engine::App app;
            engine::TypeRegistry& types = engine::TypeRegistry::Main();
            engine::RegisterEngineTypes(types);
            Vela::RegisterFrameworkTypes(types);
            RegisterGameTypes(types);
            Vela::VLLaunchRegistry::Register<NoLaunch>("Bench", "NoLaunch");
            Vela::InstallDirector(app);
            app.RunStartup();
            const auto start = std::chrono::steady_clock::now();
            Launch launch;
            launch.StartUp();
            const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
            // A start-up that lost its tables or the save would be fast for nothing.
            const bool loaded = LevelVoCfgMgr::SP().LevelVoLists().size() == full_game::kDays &&
                                TGUserDataManager::SP().Data().Levels.size() == full_game::kDays;
            return loaded ? took.count() : -1.0;
        });
        if (seconds < 0) {
            state.SkipWithError("the start-up child failed");
            break;
        }
        state.SetIterationTime(seconds);
    }
}
BENCHMARK(BM_LaunchStartUpFullGame)
    ->ArgName("itemAtlas")
    ->Arg(1)
    ->Arg(0)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20);

// From spawning escape to the end of its second frame: the first scene's frame,
// in which it chooses the welcome screen, then the welcome screen's first frame.
void BM_ProcessStartToWelcomeFirstFrame(benchmark::State& state) {
    FullGameFolders folders(true);
    const std::string bin = (BinDir() / "escape").string();
    if (!fs::exists(bin)) {
        state.SkipWithError("no escape beside the benchmark program");
        return;
    }
    std::vector<std::string> args{bin,          "--headless",         "--frames",
                                  "2",          "--assets",           folders.assets.string(),
                                  "--data-dir", folders.data.string()};
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        pid_t pid = 0;
        int status = 0;
        if (posix_spawn(&pid, bin.c_str(), &quiet, nullptr, argv.data(), environ) != 0 ||
            waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("escape did not run to its end");
            break;
        }
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(took.count());
    }
    posix_spawn_file_actions_destroy(&quiet);
}
BENCHMARK(BM_ProcessStartToWelcomeFirstFrame)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20);

}  // namespace
