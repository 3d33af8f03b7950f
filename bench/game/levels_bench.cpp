// The shipped levels: reading each level's scene, the CPU a level's frame
// costs headless (nothing is presented), idle and while an item is dragged,
// and the whole solution run of every level in one process.
//
// Frames are measured in a separate escape process by the CPU it used: a run
// of many frames minus a run of a few, divided by the frames between, so the
// start-up and the level's load drop out.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/scene/scene_reader.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

constexpr int kLevels = 10;
constexpr int kShortRun = 60;  // frames
constexpr int kLongRun = 660;  // frames: ten more seconds
constexpr int kFramesBetween = kLongRun - kShortRun;

fs::path Source() {
    return fs::path(ESCAPE_SOURCE_DIR);
}

fs::path Escape() {
    return fs::read_symlink("/proc/self/exe").parent_path() / "escape";
}

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

/// A fresh data folder for one run.
struct DataFolder {
    fs::path path;
    DataFolder() {
        path = fs::temp_directory_path() / ("escape-levels-bench-" + std::to_string(::getpid()));
        fs::remove_all(path);
        fs::create_directories(path);
    }
    ~DataFolder() { fs::remove_all(path); }
};

/// Runs escape headless with `args`; the CPU seconds it used, or none when it failed.
std::optional<double> RunCpu(std::vector<std::string> args) {
    DataFolder data;
    args.insert(args.begin(), {Escape().string(), "--headless", "--assets",
                               (Source() / "assets").string(), "--data-dir", data.path.string()});
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const bool started = posix_spawn(&pid, argv[0], &quiet, nullptr, argv.data(), environ) == 0;
    posix_spawn_file_actions_destroy(&quiet);
    if (!started)
        return std::nullopt;
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return std::nullopt;
    const auto seconds = [](const timeval& t) { return t.tv_sec + t.tv_usec * 1e-6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

std::vector<std::string> LevelArgs(int level) {
    if (level == 0)
        return {"--scene", "Level0"};
    return {"--level", "L" + std::to_string(level)};
}

/// Writes a script to a temporary file that lives as long as the object.
struct ScriptFile {
    fs::path path;
    explicit ScriptFile(const std::string& text) {
        path = fs::temp_directory_path() /
               ("escape-levels-bench-" + std::to_string(::getpid()) + ".input");
        std::ofstream(path) << text;
    }
    ~ScriptFile() { fs::remove(path); }
};

/// CPU per frame of a run: (long run - short run) / frames between.
void MeasureFrames(benchmark::State& state, std::vector<std::string> args, int shortFrames,
                   int longFrames) {
    if (!fs::exists(Escape())) {
        state.SkipWithError("no escape beside the benchmark program");
        return;
    }
    for (auto _ : state) {
        auto a = args, b = args;
        a.insert(a.end(), {"--frames", std::to_string(shortFrames)});
        b.insert(b.end(), {"--frames", std::to_string(longFrames)});
        const auto few = RunCpu(a);
        const auto many = RunCpu(b);
        if (!few || !many) {
            state.SkipWithError("escape did not run to its end");
            break;
        }
        state.SetIterationTime(std::max(0.0, *many - *few) / (longFrames - shortFrames));
    }
}

// Reading a level's scene file (most of a scene's load).
void BM_ReadLevelScene(benchmark::State& state) {
    const std::string name = "Level" + std::to_string(state.range(0));
    const std::string text = ReadFile(Source() / "assets" / "Scenes" / (name + ".json"));
    if (text.empty()) {
        state.SkipWithError("scene file not found");
        return;
    }
    for (auto _ : state) {
        auto result = engine::ReadSceneDef(text, name);
        benchmark::DoNotOptimize(result);
    }
    state.SetLabel(name);
}
BENCHMARK(BM_ReadLevelScene)->DenseRange(0, kLevels)->Unit(benchmark::kMillisecond);

// One frame of a level left alone (its clocks, scrolling and animations run).
void BM_LevelIdleFrame(benchmark::State& state) {
    MeasureFrames(state, LevelArgs(static_cast<int>(state.range(0))), kShortRun, kLongRun);
    state.SetLabel("Level" + std::to_string(state.range(0)));
}
BENCHMARK(BM_LevelIdleFrame)
    ->DenseRange(0, kLevels)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

// One frame while a bag item (the study's small key) is held over the room.
void BM_LevelBagDragFrame(benchmark::State& state) {
    // The solution up to the key in the bag, then the key lifted and held.
    ScriptFile script(
        "mode mouse\nwait 1.0\npress 590 940\nwait 0.1\nrelease 590 940\nwait 0.6\n"
        "press @Rug\nwait 0.1\nrelease @Rug\nwait 1.0\npress @SmallKey\nwait 0.1\n"
        "release @SmallKey\nwait 0.8\npress @OkBtn\nwait 0.1\nrelease @OkBtn\nwait 0.6\n"
        "press \"BagItem 2\"\nwait 0.2\nmove @Drawer\nwait 0.2\nmove @LiftHigh\nwait 0.2\n"
        "move @Drawer\nwait 30\n");
    // The hold starts about 5.1 s in.
    MeasureFrames(state, {"--level", "L1", "--input", script.path.string()}, 330,
                  330 + kFramesBetween);
}
BENCHMARK(BM_LevelBagDragFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

// One frame while a scene sprite (the lighthouse's plank) is dragged.
void BM_LevelSpriteDragFrame(benchmark::State& state) {
    ScriptFile script(
        "mode mouse\nwait 1.0\npress 590 940\nwait 0.1\nrelease 590 940\nwait 0.6\n"
        "press @Plank\nwait 0.2\nmove @Gap\nwait 30\n");
    MeasureFrames(state, {"--level", "L10", "--input", script.path.string()}, 150,
                  150 + kFramesBetween);
}
BENCHMARK(BM_LevelSpriteDragFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

// Every level played from its solution in one process, as --play-all does.
void BM_PlayAllLevels(benchmark::State& state) {
    if (!fs::exists(Escape())) {
        state.SkipWithError("no escape beside the benchmark program");
        return;
    }
    for (auto _ : state) {
        const auto cpu = RunCpu({"--play-all", (Source() / "tests" / "levels").string()});
        if (!cpu) {
            state.SkipWithError("a level was not won");
            break;
        }
        state.SetIterationTime(*cpu);
    }
}
BENCHMARK(BM_PlayAllLevels)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
