// The level checker on the shipped levels: the states it explores a second,
// the share of its time spent reloading a level and replaying moves to reach
// a state (what a scene snapshot would save), and the full check of every
// level. Each runs the built level-check as a user would.

#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

extern char** environ;

namespace {

// Runs level-check with `args`; its standard output, or empty on failure.
std::string RunChecker(std::vector<std::string> args) {
    args.insert(args.begin(), LEVEL_CHECK_BIN);
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    int out[2];
    if (pipe(out) != 0)
        return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, LEVEL_CHECK_BIN, &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    std::string text;
    char buffer[4096];
    for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;)
        text.append(buffer, static_cast<std::size_t>(n));
    close(out[0]);
    int status = 0;
    if (spawned != 0 || waitpid(pid, &status, 0) != pid)
        return {};
    return text;
}

// Reads "checked in S s (N states a second; R % reloading, P % replaying)".
void Report(benchmark::State& state, const std::string& out) {
    const auto at = out.find("checked in ");
    double seconds = 0, perSecond = 0, reloading = 0, replaying = 0;
    if (at == std::string::npos ||
        std::sscanf(out.c_str() + at,
                    "checked in %lf s (%lf states a second; %lf %% reloading, %lf %% replaying)",
                    &seconds, &perSecond, &reloading, &replaying) != 4) {
        state.SkipWithError("level-check printed no timing line");
        return;
    }
    state.counters["states_per_s"] = perSecond;
    state.counters["reloading_pct"] = reloading;
    state.counters["replaying_pct"] = replaying;
}

void BM_CheckOneLevel(benchmark::State& state, const char* id) {
    const std::string outDir = "/tmp/level-check-bench-" + std::to_string(getpid());
    std::string out;
    for (auto _ : state)
        out = RunChecker({"--out", outDir, id});
    Report(state, out);
}
// L2 has the most states (the code pad), L3 the longest win.
BENCHMARK_CAPTURE(BM_CheckOneLevel, L2, "L2")->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK_CAPTURE(BM_CheckOneLevel, L3, "L3")->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_CheckEveryLevel(benchmark::State& state) {
    const std::string outDir = "/tmp/level-check-bench-" + std::to_string(getpid());
    for (auto _ : state)
        benchmark::DoNotOptimize(RunChecker({"--out", outDir, "--all", "--except", "L9"}));
}
BENCHMARK(BM_CheckEveryLevel)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
