// Judged level runs (--expect) and playing every level (--play-all), on the
// shipped assets with the fixture levels in place of the table's.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "game/core/user_data.h"
#include "run_escape.h"

namespace {

namespace fs = std::filesystem;

// Runs escape on a private asset folder and checks what a run leaves behind: the exit code, the
// exact output and the save. Each test gets its own temporary folder, with `assets` built from the
// fixture and `data` for the save. Run points the program at both, the input scripts come from the
// fixture's solutions folder, and Saved reads the progress back afterwards.
const std::filesystem::path kFixture = LevelFixture();

class LevelPlay : public testing::Test {
protected:
    // The process id keeps test programs running side by side apart, the counter tests within one
    // program. An earlier process with the same id may have left a folder, so it is removed first.
    void SetUp() override {
        static int counter = 0;
        base_ = fs::temp_directory_path() /
                ("escape-level-play-" + std::to_string(getpid()) + "-" + std::to_string(++counter));
        fs::remove_all(base_);
        fs::create_directories(base_ / "data");
        BuildFixtureAssets(base_ / "assets");
    }
    void TearDown() override { fs::remove_all(base_); }

    RunResult Run(std::vector<std::string> extra) {
        std::vector<std::string> args{"--assets", (base_ / "assets").string(), "--data-dir",
                                      (base_ / "data").string()};
        args.insert(args.end(), extra.begin(), extra.end());
        return RunEscape(args);
    }
    std::string Solution(const std::string& name) const {
        return (kFixture / "solutions" / name).string();
    }
    UserData Saved() const { return ReadSave(base_ / "data"); }
    // Gives 0 for a level without an entry, so a level that was never saved fails a check for 1 or
    // 2.
    int Type(const UserData& data, const std::string& id) const {
        auto it = data.Levels.find(id);
        return it == data.Levels.end() ? 0 : it->second.Type;
    }

    fs::path base_;
};

struct JudgedCase {
    const char* level;
    const char* script;
    const char* expect;
    int exitCode;
    const char* line;
};

TEST_F(LevelPlay, AJudgedRunExitsZeroOnlyWhenItsPanelShows) {
    // Times are frames at 60 a second, to one decimal: 37 / 60 gives 0.6, 636 / 60 gives 10.6.
    const JudgedCase cases[] = {
        {"L1", "L1.win.input", "win", 0, "L1 won in 37 frames (0.6 s)\n"},
        {"L3", "L3.lose.input", "lose", 0, "L3 lost in 37 frames (0.6 s)\n"},
        {"L3", "L3.lose.input", "win", 1,
         "L3 not won after 37 frames (0.6 s): the lose panel came up instead\n"},
        // One tap on a door that needs two: the script ends, 10 s pass, no panel.
        {"L2", "L1.win.input", "win", 1,
         "L2 not won after 636 frames (10.6 s): the script ended without it\n"},
        {"L1", "missing_object.input", "win", 1,
         "L1 not won after 1 frames (0.0 s): 2 script action(s) found no object\n"},
    };
    for (const JudgedCase& c : cases) {
        SCOPED_TRACE(std::string(c.level) + " " + c.script + " " + c.expect);
        // Wins are saved, so without this the L1 win of the first row would still be there when
        // the last row runs L1 again.
        fs::remove_all(base_ / "data");
        fs::create_directories(base_ / "data");
        RunResult run = Run({"--headless", "--level", c.level, "--input", Solution(c.script),
                             "--expect", c.expect});
        EXPECT_EQ(run.exitCode, c.exitCode) << run.err;
        EXPECT_EQ(run.out, c.line);
    }
}

TEST_F(LevelPlay, AWinIsSavedBeforeTheRunEnds) {
    RunResult run = Run(
        {"--headless", "--level", "L1", "--input", Solution("L1.win.input"), "--expect", "win"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    UserData saved = Saved();
    // A won level is stored as 2, and the win moves the next level to 1.
    EXPECT_EQ(Type(saved, "L1"), 2);
    EXPECT_EQ(Type(saved, "L2"), 1);
}

TEST_F(LevelPlay, PlayAllCarriesProgressOnAndFailsOnALevelWithoutASolution) {
    // A missing script fails only its own level: 4/5 and 5/5 are still reported after 3/5.
    RunResult run = Run({"--play-all", (kFixture / "solutions").string()});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.out,
              "1/5 L1 won in 37 frames (0.6 s)\n"
              "2/5 L2 won in 61 frames (1.0 s)\n"
              "3/5 L3 not won: no solution script " +
                  Solution("L3.win.input") +
                  "\n"
                  "4/5 L4 not won: no solution script " +
                  Solution("L4.win.input") +
                  "\n"
                  "5/5 L5 not won: no solution script " +
                  Solution("L5.win.input") + "\n");
    EXPECT_NE(run.err.find("escape: 3 of 5 levels not won"), std::string::npos) << run.err;
    UserData saved = Saved();
    EXPECT_EQ(Type(saved, "L1"), 2);
    EXPECT_EQ(Type(saved, "L2"), 2);
    // L3 was not played, yet it stands at 1 because L2 was won.
    EXPECT_EQ(Type(saved, "L3"), 1);
}

}  // namespace
