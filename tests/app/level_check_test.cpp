// level-check on the fixture levels: a win found and replayed, a soft-lock,
// levels that cannot be won within the bounds, and bad input.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "run_escape.h"

namespace {

namespace fs = std::filesystem;

// Each test gets fixture assets of its own and an out folder beside them, where level-check puts
// the winning scripts. The process id and the counter keep apart the folders of parallel processes
// and of tests in one process.
class LevelCheck : public testing::Test {
protected:
    void SetUp() override {
        static int counter = 0;
        base_ = fs::temp_directory_path() /
                ("level-check-test-" + std::to_string(getpid()) + "-" + std::to_string(++counter));
        fs::remove_all(base_);
        fs::create_directories(base_);
        BuildFixtureAssets(base_ / "assets");
    }
    void TearDown() override { fs::remove_all(base_); }

    // The fixed options go first and `extra` last, so an empty `extra` names no level at all.
    RunResult Check(std::vector<std::string> extra) {
        std::vector<std::string> args{"--assets", (base_ / "assets").string(), "--out",
                                      (base_ / "out").string()};
        args.insert(args.end(), extra.begin(), extra.end());
        return RunBinary("LEVEL_CHECK_BIN", args);
    }

    fs::path base_;
};

// `says` is looked for in stdout by the exit code test and in stderr by the bad input test.
struct CheckCase {
    std::vector<std::string> args;
    int exitCode;
    const char* says;  // a line, or part of one, of what it prints
};

TEST_F(LevelCheck, ExitCodesSayWhatWasFound) {
    // Exit 0 is a win without a soft-lock, 1 a win with one, 2 no win within the bounds. L4 takes
    // 3 moves and has 4 states, so a limit of 2 on either stops the search short. In the last row
    // L5 alone would give 1, but L3 makes it 2.
    const CheckCase cases[] = {
        {{"L4"}, 0, "L4 winnable in 3 moves; 4 states, 6 moves; no soft-lock\n"},
        {{"L5"}, 1, "  soft-lock after: click Key, click OkBtn, drop item 901 on BadLock\n"},
        // A door only to lose by; its ways out under the HUD's button and behind a
        // disarmed target are offered as no move.
        {{"L3"}, 2, "L3 not winnable within the bounds; 2 states, 1 moves; no soft-lock\n"},
        {{"--max-depth", "2", "L4"}, 2, "L4 not winnable within the bounds"},
        {{"--max-states", "2", "L4"}, 2, "L4 not winnable within the bounds"},
        // Several levels: the worst answer counts.
        {{"L1", "L5", "L3"}, 2, "L5 winnable in 4 moves"},
    };
    for (const CheckCase& c : cases) {
        SCOPED_TRACE(c.args.back());
        RunResult run = Check(c.args);
        EXPECT_EQ(run.exitCode, c.exitCode) << run.out << run.err;
        EXPECT_NE(run.out.find(c.says), std::string::npos) << run.out;
    }
}

TEST_F(LevelCheck, TheShortestWinIsAScriptThatWins) {
    RunResult run = Check({"L5"});
    // Not 0, because L5 can also be soft-locked; the winning script is written all the same.
    ASSERT_EQ(run.exitCode, 1) << run.err;
    EXPECT_NE(run.out.find("shortest win: click Key, click OkBtn, drop item 901 on GoodLock, "
                           "click Door"),
              std::string::npos)
        << run.out;
    const fs::path script = base_ / "out" / "L5.win.input";
    ASSERT_TRUE(fs::exists(script));
    fs::create_directories(base_ / "data");
    // With --expect win the exit code tells whether the script really won.
    RunResult replay = RunEscape({"--headless", "--assets", (base_ / "assets").string(),
                                  "--data-dir", (base_ / "data").string(), "--level", "L5",
                                  "--input", script.string(), "--expect", "win"});
    EXPECT_EQ(replay.exitCode, 0) << replay.out << replay.err;
}

TEST_F(LevelCheck, BadInputIsOneLineAndExitThreeWithNothingWritten) {
    const CheckCase cases[] = {
        {{"NoSuchLevel"}, 3, "no level 'NoSuchLevel' in the level table"},
        {{"--max-depth", "0", "L1"}, 3, "--max-depth needs a whole number above 0"},
        {{"--max-states", "-5", "L1"}, 3, "--max-states needs a whole number above 0"},
        {{"--bogus", "L1"}, 3, "unknown option '--bogus'"},
        {{}, 3, "name the levels to check, or --all"},
        {{"--all", "L1"}, 3, "name the levels to check, or --all"},
    };
    for (const CheckCase& c : cases) {
        // The trace shows `says` and not args.back(), because one case has no arguments and back()
        // needs a non-empty vector.
        SCOPED_TRACE(c.says);
        RunResult run = Check(c.args);
        EXPECT_EQ(run.exitCode, c.exitCode) << run.out << run.err;
        EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
        // L1 is named in several rows, so a bad option has to stop the program before it writes
        // anything for that level.
        EXPECT_FALSE(fs::exists(base_ / "out" / "L1.win.input"));
    }
    // Bypasses Check, which would pass an --out of its own. No folder can be made under /proc,
    // even by root.
    RunResult unwritable = RunBinary(
        "LEVEL_CHECK_BIN", {"--assets", (base_ / "assets").string(), "--out", "/proc/no", "L1"});
    EXPECT_EQ(unwritable.exitCode, 3);
    EXPECT_NE(unwritable.err.find("cannot write to the output folder /proc/no"), std::string::npos)
        << unwritable.err;
}

}  // namespace
