// The game's start-up as a player meets it: escape processes on a data folder
// of their own, from the very first run on.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "game/core/level_vo.h"
#include "game/core/user_data.h"
#include "run_escape.h"

namespace {

namespace fs = std::filesystem;

// Reads the whole file unchanged; one that cannot be opened gives an empty string.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

fs::path ShippedAssets() {
    const char* root = std::getenv("ESCAPE_ASSETS");
    return root ? fs::path(root) : fs::path("assets");
}

// Each test gets one data folder that lasts until its end, so successive Run calls in a test see
// the save the earlier ones left.
class StartUpFlow : public testing::Test {
protected:
    void SetUp() override {
        static int counter = 0;
        // The process id keeps parallel test processes apart and the counter separates tests
        // within one process. Removing the folder first clears what an earlier process with the
        // same id may have left, which would otherwise spoil a first run.
        data_ = fs::temp_directory_path() /
                ("escape-start-up-" + std::to_string(getpid()) + "-" + std::to_string(++counter));
        fs::remove_all(data_);
        fs::create_directories(data_);
    }
    void TearDown() override { fs::remove_all(data_); }

    // Runs escape headless on this test's folder with the extra arguments last, and waits for it
    // to end, so the save can be read as soon as this returns.
    RunResult Run(std::vector<std::string> extra) {
        std::vector<std::string> args{"--headless", "--data-dir", data_.string()};
        args.insert(args.end(), extra.begin(), extra.end());
        return RunEscape(args);
    }
    bool HasSave() const { return fs::exists(data_ / "UserData.vela"); }
    UserData Saved() const { return ReadSave(data_); }
    // Takes the id from the front of the shipped table rather than fixing it in the test, so
    // reordering the levels does not break the test. An empty table gives an empty id, which the
    // caller must check.
    static std::string FirstLevelId() {
        LevelVoCfgMgr table;
        EXPECT_TRUE(table.Init(ReadFile(ShippedAssets() / "Configs/LevelCfg.json")));
        return table.LevelVoLists().empty() ? "" : table.LevelVoLists().front()->ID;
    }
    static int Count(const std::string& text, const std::string& what) {
        int n = 0;
        // The search resumes one character after each match, so overlapping matches count too:
        // "aa" is found twice in "aaa".
        for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
            ++n;
        return n;
    }

    // An assets folder of the shipped configuration and the named shipped
    // scenes only, with a level table of the test's own.
    fs::path SmallAssets(const std::vector<std::string>& scenes, const std::string& levels) {
        // Placed inside the data folder so that TearDown removes it as well. Call this once per
        // test: copy_file fails on files that are already there.
        const fs::path assets = data_ / "assets";
        fs::create_directories(assets / "Scenes");
        fs::create_directories(assets / "Configs");
        for (const char* name :
             {"VLEngineConfig.json", "VLUICanvas.json", "TGConfig.json", "FsmGlobals.json"})
            fs::copy_file(ShippedAssets() / name, assets / name);
        std::string list;
        for (const std::string& scene : scenes) {
            fs::copy_file(ShippedAssets() / "Scenes" / (scene + ".json"),
                          assets / "Scenes" / (scene + ".json"));
            // Builds the inside of a JSON array, with a comma before every name but the first:
            // LaunchScene and Welcome become "LaunchScene","Welcome".
            list += (list.empty() ? "\"" : ",\"") + scene + "\"";
        }
        // The unnamed stream closes at the end of the statement, so the file is complete on disk
        // before any escape process opens it.
        std::ofstream(assets / "BuildSettings.json")
            << R"({"identifier": "com.vela.escape", "scenes": [)" << list << "]}";
        std::ofstream(assets / "Configs/LevelCfg.json") << levels;
        return assets;
    }

    fs::path data_;
};

TEST_F(StartUpFlow, TheFirstRunGoesToLevel0AndEveryLaterRunToTheWelcomeScreen) {
    const std::string first = FirstLevelId();
    ASSERT_FALSE(first.empty());

    // Start-up alone (another scene opened): the first-run data is on disk.
    RunResult setUp = Run({"--scene", "Empty", "--frames", "3"});
    ASSERT_EQ(setUp.exitCode, 0) << setUp.err;
    ASSERT_TRUE(HasSave());
    UserData data = Saved();
    EXPECT_TRUE(data.IsFirst);
    // Checked with an assertion because at() below throws when the level is missing.
    ASSERT_EQ(data.Levels.count(first), 1u);
    EXPECT_EQ(data.Levels.at(first).Type, 1);

    // Works on the save of the run above, whose IsFirst is still true; this run must open Level0
    // and clear the flag.
    RunResult firstRun = Run({"--frames", "60"});
    ASSERT_EQ(firstRun.exitCode, 0) << firstRun.err;
    EXPECT_EQ(Count(firstRun.err, "loaded scene Level0"), 1) << firstRun.err;
    data = Saved();
    EXPECT_FALSE(data.IsFirst);
    EXPECT_EQ(data.Levels.at(first).Type, 1);

    // The second pass shows that a run through the welcome screen does not bring the first-run
    // state back.
    for (int run = 0; run < 2; ++run) {
        RunResult later = Run({"--frames", "60"});
        ASSERT_EQ(later.exitCode, 0) << later.err;
        EXPECT_EQ(Count(later.err, "loaded scene Welcome"), 1) << later.err;
        EXPECT_EQ(Count(later.err, "loaded scene Level0"), 0) << later.err;
    }
}

TEST_F(StartUpFlow, TheBackKeyLeavesTheGameAndTheSaveStaysReadable) {
    const fs::path script = data_ / "back.txt";
    std::ofstream(script) << "wait 0.5\nkey 27\n";
    // No frame count is given, so the key has to end the program; if it did not, the runner's
    // deadline would kill it and the exit code would not be 0.
    RunResult run = Run({"--input", script.string()});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(Count(run.err, "desktop plug-in: leaving the game"), 1) << run.err;
    // The half second before the key is enough for the first run to be recorded, and leaving must
    // not lose that.
    EXPECT_FALSE(Saved().IsFirst);
}

TEST_F(StartUpFlow, LevelOpensALevelOfTheTableAndAnUnknownIdIsOneLineAndExitOne) {
    // The level id and the scene name differ on purpose: T1 is what --level looks up, and Level0
    // is the scene its Path leads to.
    const fs::path assets = SmallAssets({"LaunchScene", "Welcome", "Level0"},
                                        R"([{"ID": "T1", "Path": "Level0", "Order": 0}])");
    RunResult run = Run({"--assets", assets.string(), "--level", "T1", "--frames", "5"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(Count(run.err, "loaded scene Level0"), 1) << run.err;
    EXPECT_EQ(Count(run.err, "loaded scene Welcome"), 0) << "instead of the first scene's choice";

    RunResult unknown = Run({"--assets", assets.string(), "--level", "T9", "--frames", "5"});
    EXPECT_EQ(unknown.exitCode, 1);
    EXPECT_NE(unknown.err.find("escape: no level 'T9' in the level table"), std::string::npos)
        << unknown.err;
    // The search above would also pass with further complaints; this count holds the program to a
    // single one.
    EXPECT_EQ(Count(unknown.err, "escape:"), 1) << unknown.err;
}

// A build without "Level0": the first run goes to the welcome screen and stays
// a first run.
TEST_F(StartUpFlow, WithoutLevel0TheFirstRunShowsTheWelcomeScreenAndStaysFirst) {
    // The table still has a row for Level0 while the scene list leaves it out, which sets off both
    // messages checked below.
    const fs::path assets =
        SmallAssets({"LaunchScene", "Welcome"}, R"([{"ID": "T1", "Path": "Level0", "Order": 0}])");
    RunResult run = Run({"--assets", assets.string(), "--frames", "10"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(Count(run.err, "loaded scene Welcome"), 1) << run.err;
    EXPECT_EQ(Count(run.err, "no scene 'Level0'"), 1) << run.err;
    EXPECT_TRUE(Saved().IsFirst);
    // The table's row whose scene the build does not list is reported once, at start-up.
    EXPECT_EQ(Count(run.err, "the scene 'Level0' of level 'T1' is not in the build settings"), 1)
        << run.err;
}

}  // namespace
