// level-check: explores levels headless and reports whether each can be won,
// its shortest win (written as an input script) and every soft-lock.
//
//   level-check [--assets DIR] [--max-depth N] [--max-states N] [--seed N]
//               [--out DIR] (ID ... | --all [--except ID ...])
//
// Exit codes: 0 every level winnable and no soft-lock; 1 a soft-lock found;
// 2 a level not winnable within the bounds; 3 bad input (unknown level,
// unreadable scene, bad option, nondeterministic replay).

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "app/level_run.h"
#include "app/program.h"
#include "engine/app/app.h"
#include "engine/app/backend/platform.h"
#include "engine/app/launch.h"
#include "engine/app/options.h"
#include "engine/core/log.h"
#include "engine/resources/build_settings.h"
#include "game/core/level_vo.h"
#include "tools/level_check/level_checker.h"

// Turns the command line into a list of level ids, starts the game headless and prints a verdict
// for each level, which also becomes the exit code. With several ids the started game only serves
// to check them against the level table. It then quits, and the program runs itself once per id,
// passing a single id each time. With one id the check runs in this process and writes the win
// script to the output folder. Settings therefore reach a child only through the arguments rebuilt
// in CheckInChild, and results come back only as exit codes.
extern char** environ;

namespace {

namespace fs = std::filesystem;

// The values rise with severity, and Worse relies on that order to merge codes by taking the
// larger.
constexpr int kSoftLock = 1;
constexpr int kNotWinnable = 2;
constexpr int kBadInput = 3;

struct Args {
    std::string assets;
    level_check::Bounds bounds;
    std::string out = "level-check-out";
    bool all = false;
    std::vector<std::string> ids;
    std::vector<std::string> except;  // left out of --all
};

int BadInput(const std::string& line) {
    std::fprintf(stderr, "level-check: %s\n", line.c_str());
    return kBadInput;
}

// The whole text must be the number: "12x" stops before the end and is refused, as is a value too
// large for T. An unsigned T also refuses a minus sign.
template <class T>
bool ParseNumber(std::string_view text, T& out) {
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && ptr == text.data() + text.size() && !text.empty();
}

// Empty on success, else the one-line complaint.
std::string Parse(int argc, char** argv, Args& args) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // Takes the word after the option and moves `i` onto it, so the loop doesn't read that
        // word again as an option or an id. Returns false when the option is the last word.
        auto value = [&](std::string_view& v) {
            if (i + 1 >= argc)
                return false;
            v = argv[++i];
            return true;
        };
        std::string_view v;
        if (arg == "--all") {
            args.all = true;
        } else if (arg == "--except") {
            if (!value(v) || v.empty())
                return "--except needs a level id";
            args.except.emplace_back(v);
        } else if (arg == "--assets" || arg == "--out") {
            if (!value(v) || v.empty())
                return std::string(arg) + " needs a folder";
            (arg == "--assets" ? args.assets : args.out) = v;
        } else if (arg == "--max-depth" || arg == "--max-states") {
            int n = 0;
            if (!value(v) || !ParseNumber(v, n) || n <= 0)
                return std::string(arg) + " needs a whole number above 0";
            (arg == "--max-depth" ? args.bounds.maxDepth : args.bounds.maxStates) = n;
        } else if (arg == "--seed") {
            if (!value(v) || !ParseNumber(v, args.bounds.seed))
                return "--seed needs a whole number, 0 or more";
        } else if (arg.starts_with("-")) {
            return "unknown option '" + std::string(arg) + "'";
        } else {
            args.ids.emplace_back(arg);
        }
    }
    // True when both sides agree: --all together with ids, or neither of them. Past this point
    // exactly one way of choosing levels is in use.
    if (args.all == !args.ids.empty())
        return "name the levels to check, or --all "
               "(usage: level-check [--assets DIR] [--max-depth N] [--max-states N] "
               "[--seed N] [--out DIR] (ID ... | --all [--except ID ...]))";
    return {};
}

// Writes `text` to `file` whole or not at all.
bool WriteWhole(const fs::path& file, const std::string& text) {
    // The temporary file sits beside the target, so the rename stays within one file system and
    // replaces an old file in one step.
    const fs::path temp = file.string() + ".part";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out << text;
        // Closing flushes the buffer, so a full disk shows up in the stream state tested next.
        // Testing before the close could miss it.
        out.close();
        if (!out) {
            std::error_code ignored;
            fs::remove(temp, ignored);
            return false;
        }
    }
    std::error_code ec;
    fs::rename(temp, file, ec);
    return !ec;
}

// Checks one level in a process of its own, so nothing one level leaves
// behind (a lock, a panel, a half-played drag) reaches the next. Answers the
// child's exit code.
int CheckInChild(const Args& args, const std::string& id) {
    // --all and --except are not passed on, because the parent has already resolved them to this
    // id. With one id the child takes the in-process route in main and spawns nothing further.
    std::vector<std::string> words{"level-check",
                                   "--max-depth",
                                   std::to_string(args.bounds.maxDepth),
                                   "--max-states",
                                   std::to_string(args.bounds.maxStates),
                                   "--seed",
                                   std::to_string(args.bounds.seed),
                                   "--out",
                                   args.out};
    if (!args.assets.empty()) {
        words.push_back("--assets");
        words.push_back(args.assets);
    }
    words.push_back(id);
    // These pointers refer into the strings of `words`, so `words` must not change until the spawn
    // is done. The null entry marks the end of the list.
    std::vector<char*> argv;
    for (std::string& w : words)
        argv.push_back(w.data());
    argv.push_back(nullptr);
    // Pushes out what the parent has buffered, so its lines come before the child's when both
    // write to the same redirected output.
    std::fflush(stdout);
    pid_t pid = 0;
    // /proc/self/exe is the running binary itself, so the child is the same build whatever the
    // current folder or PATH. A failure comes back as the return value, hence the test against 0.
    if (posix_spawn(&pid, "/proc/self/exe", nullptr, nullptr, argv.data(), environ) != 0) {
        std::fprintf(stderr, "level-check: cannot start a checker for %s\n", id.c_str());
        return kBadInput;
    }
    int status = 0;
    // A child killed by a signal, such as a crash, has no exit code to read. It counts as bad
    // input, and the caller goes on to the next level.
    if (waitpid(pid, &status, 0) < 0 || !WIFEXITED(status)) {
        std::printf("%s: the checker stopped without an answer\n", id.c_str());
        return kBadInput;
    }
    return WEXITSTATUS(status);
}

// The most telling of two exit codes: bad input, then not winnable, then a soft-lock.
int Worse(int a, int b) {
    // For example, a soft-lock (1) in one level and an unwinnable level (2) give 2, in whichever
    // order they were checked.
    return std::max(a, b);
}

}  // namespace

int main(int argc, char** argv) {
    Args args;
    if (std::string error = Parse(argc, argv, args); !error.empty())
        return BadInput(error);

    // The output folder is checked before any level is explored.
    std::error_code ec;
    // The error is not looked at here: if the folder could not be made, the probe write that
    // follows fails and reports it.
    fs::create_directories(args.out, ec);
    if (!WriteWhole(fs::path(args.out) / ".level-check-probe", "")) {
        return BadInput("cannot write to the output folder " + args.out);
    }
    fs::remove(fs::path(args.out) / ".level-check-probe", ec);

    // A data folder of its own: exploring must never touch a player's progress.
    char dataTemplate[] = "/tmp/level-check-XXXXXX";
    // mkdtemp replaces the X's in place, so the template must be a writable array, and `data`
    // points into it.
    const char* data = mkdtemp(dataTemplate);
    if (!data)
        return BadInput("cannot make a temporary data folder");
    // Removes the folder on every return from main. It is declared before `app` and `platform`, so
    // it is destroyed after them and the folder outlives both.
    struct RemoveData {
        std::string path;
        ~RemoveData() {
            std::error_code ignored;
            fs::remove_all(path, ignored);
        }
    } removeData{data};

    // Set before the platform starts, since SDL reads its driver choice when it initialises. The
    // final 1 overrides a value inherited from the shell.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    engine::Log::SetQuiet(true);
    engine::Options options;
    options.headless = true;
    options.assetsDir = args.assets;
    options.dataDir = data;
    if (!engine::ConfigureEngine(options))
        return BadInput("no assets folder to read the game from");
    const std::string first = engine::BuildSettings::FirstScene();
    if (first.empty())
        return BadInput("the build settings list no scene");

    escape::QuickDesktopAds();
    engine::App app;
    escape::SetUpProgram(app);
    engine::BackendOptions backend;
    backend.headless = true;
    backend.headlessFrameTime = engine::kHeadlessFrameTime;
    auto platform = engine::Platform::Start(app, backend);
    if (!platform)
        return BadInput("cannot start the headless renderer");
    if (!app.Start(first))
        return BadInput("the first scene '" + first + "' cannot be opened");

    std::vector<std::string> ids = args.ids;
    if (args.all) {
        for (const auto& level : LevelVoCfgMgr::SP().LevelVoLists()) {
            if (std::find(args.except.begin(), args.except.end(), level->ID) == args.except.end())
                ids.push_back(level->ID);
        }
        if (ids.empty())
            return BadInput("the level table lists no level");
    }
    // All ids are looked up before the first check, so a mistyped last id ends the run at once
    // instead of after long explorations.
    for (const std::string& id : ids) {
        if (!LevelVoCfgMgr::SP().GetConfig(id))
            return BadInput("no level '" + id + "' in the level table");
    }

    int exitCode = 0;
    if (ids.size() > 1) {
        // The parent's game is finished with once the ids are known; each child starts its own.
        app.Quit();
        for (const std::string& id : ids)
            exitCode = Worse(exitCode, CheckInChild(args, id));
        return exitCode;
    }
    // Runs once: longer lists have already returned above, and an empty one was refused earlier.
    for (const std::string& id : ids) {
        level_check::LevelReport report = level_check::CheckLevel(app, *platform, id, args.bounds);
        std::printf("%s\n", report.Summary().c_str());
        // A failed check has no win or soft-locks to report, so the rest is skipped; the summary
        // line is already printed.
        if (report.failed) {
            exitCode = kBadInput;
            std::fflush(stdout);
            continue;
        }
        if (report.winnable) {
            std::printf("  shortest win: %s (%.1f s of game time)\n",
                        report.shortestWin.Text().c_str(), report.winSeconds);
            const fs::path file = fs::path(args.out) / (id + ".win.input");
            if (!WriteWhole(file, "# " + id + ": the shortest win level-check found\n" +
                                      report.winScript.Write()))
                return BadInput("cannot write " + file.string());
        } else {
            exitCode = Worse(exitCode, kNotWinnable);
        }
        // Guards the divisions below. As an example, 1200 states in 4 s with 1 s of reloading
        // prints 300 states a second and 25 % reloading.
        if (report.seconds > 0) {
            std::printf(
                "  checked in %.1f s (%.0f states a second; %.0f %% reloading, %.0f %% "
                "replaying)\n",
                report.seconds, report.states / report.seconds,
                100 * report.reloadSeconds / report.seconds,
                100 * report.replaySeconds / report.seconds);
        }
        for (const auto& lock : report.softLocks)
            std::printf("  soft-lock after: %s\n", lock.Text().c_str());
        // Soft-locks are listed even for an unwinnable level, but the code 2 set above is kept, as
        // it ranks higher.
        if (!report.softLocks.empty() && exitCode == 0)
            exitCode = kSoftLock;
        std::fflush(stdout);
    }
    app.Quit();
    return exitCode;
}
