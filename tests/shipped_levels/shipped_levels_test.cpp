// The shipped levels played as a player would, from the solution scripts in
// tests/levels/. CMake makes one test per script (and one first-frame picture
// per level) from that folder, passing the level and the script on the command
// line: --level=L3 --script=tests/levels/L3.win.input. The tutorial and the
// whole run of every level take no arguments.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "app/level_run.h"
#include "app/live_counts.h"
#include "engine/app/backend/platform.h"
#include "engine/core/log.h"
#include "engine/input/input_script.h"
#include "engine/render/texture.h"
#include "fsm/fsm_debug.h"
#include "game/core/launch.h"
#include "shipped_game.h"
#include "support/run_program.h"

namespace {

namespace fs = std::filesystem;
using shipped::DataFolder;
using shipped::InProcessGame;
using shipped::ReadFile;
using shipped::SourceRoot;

// What the command line names for the one-level tests.
struct Args {
    std::string level;
    std::string script;
};
// Filled by main before any test runs. Both fields stay empty when the command line names nothing.
Args args;

// The log lines of a run that are warnings or errors.
std::vector<std::string> Complaints(const std::string& output) {
    std::vector<std::string> lines;
    std::istringstream in(output);
    for (std::string line; std::getline(in, line);) {
        // rfind with position 0 can match only at the start of the line, so a message that
        // mentions "[error]" further on is not counted.
        if (line.rfind("[warning]", 0) == 0 || line.rfind("[error]", 0) == 0)
            lines.push_back(line);
    }
    return lines;
}

// Comparing the joined text with "" makes a failing test print the offending lines themselves.
std::string Joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines)
        text += line + "\n";
    return text;
}

// 0 stands for a level the save does not hold; ReachedLevel below writes 1 for an open level and 2
// for a passed one.
int LevelType(const UserData& data, const std::string& id) {
    auto it = data.Levels.find(id);
    return it == data.Levels.end() ? 0 : it->second.Type;
}

nlohmann::json LevelTable() {
    // The last two arguments turn exceptions off and allow comments in the file. Text that does
    // not parse gives a discarded value instead of a throw.
    return nlohmann::json::parse(ReadFile(SourceRoot() / "assets/Configs/LevelCfg.json"), nullptr,
                                 false, true);
}

// The level table row of `id`, read from the shipped table.
nlohmann::json LevelRow(const std::string& id) {
    for (const auto& row : LevelTable()) {
        if (row.value("ID", "") == id)
            return row;
    }
    // A null value, not an empty object, so is_object() tells whether the row was found.
    return {};
}

// The save of a player who has come as far as `id`: every level before it in
// play order passed, this one open (a win on a locked level is not recorded).
UserData ReachedLevel(const std::string& id) {
    UserData user;
    user.IsFirst = false;
    const nlohmann::json table = LevelTable();
    const int order = LevelRow(id).value("Order", 0);
    for (const auto& row : table) {
        const int rowOrder = row.value("Order", 0);
        // For a level of order 3, rows 1 and 2 are written as 2, row 3 as 1, and row 4 is left out
        // of the save altogether.
        if (rowOrder > order)
            continue;
        UserLevelData& level = user.Levels[row.value("ID", "")];
        level.ID = row.value("ID", "");
        level.Type = rowOrder < order ? 2 : 1;
    }
    return user;
}

// A parse error is recorded as a test failure but does not stop the test, so the caller must check
// the result before using it.
std::optional<engine::InputScript> Script(const std::string& text) {
    std::string error;
    auto script = engine::InputScript::Parse(text, &error);
    EXPECT_TRUE(script) << error;
    return script;
}

// Skipping in SetUp keeps the test body from running, so the binary can be started without
// arguments. Both words are required even by the first-frame test, which reads just the level.
class ShippedLevel : public testing::Test {
protected:
    void SetUp() override {
        if (args.level.empty() || args.script.empty())
            GTEST_SKIP() << "run with --level=ID --script=FILE";
    }
};

TEST_F(ShippedLevel, IsWonFromItsScriptAndTheWinIsSaved) {
    DataFolder data;
    data.Save(ReachedLevel(args.level));
    // Runs the separate program, so the win is judged by its exit code, its output and the save it
    // leaves behind.
    const auto run = engine::testing::RunEscapeBinary({"--headless", "--level", args.level,
                                                       "--input", args.script, "--expect", "win",
                                                       "--data-dir", data.String()});
    EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
    // regex_match has to cover the entire output: "L3 won in 412 frames (6.9 s)" with its newline
    // passes, and one extra line fails.
    EXPECT_TRUE(
        std::regex_match(run.out, std::regex(args.level + R"( won in \d+ frames \(\d+\.\d s\)\n)")))
        << run.out;
    EXPECT_EQ(Joined(Complaints(run.err)), "") << "a solution plays without a complaint";

    const UserData saved = data.Saved();
    EXPECT_EQ(LevelType(saved, args.level), 2) << "passed";
    const nlohmann::json row = LevelRow(args.level);
    ASSERT_TRUE(row.is_object()) << args.level << " is in the level table";
    const std::string next = row.value("NextID", "");
    // A row without a NextID has no following level to open. Where there is one, ReachedLevel left
    // it out if its order is higher, so finding it open shows that this win opened it.
    if (!next.empty()) {
        EXPECT_GE(LevelType(saved, next), 1) << "the next level " << next << " is open";
    }
}

TEST_F(ShippedLevel, IsLostFromItsScriptAndAgainBringsTheLevelBack) {
    const std::string scene = LevelRow(args.level).value("Path", "");
    ASSERT_FALSE(scene.empty()) << args.level << " is in the level table";
    auto script = engine::InputScript::Load(args.script);
    ASSERT_TRUE(script);

    DataFolder data;
    InProcessGame game(data.String());
    ASSERT_TRUE(game.Ok());
    // Capturing starts once the game is up, so load lines from its start-up are not counted and
    // the first call below can expect 0 earlier loads.
    engine::LogCapture log;
    const std::string loaded = "loaded scene " + scene;
    // The view one frame after the level's scene has loaded, which is when
    // its machines have started.
    auto viewAfterLoad = [&](int loadsBefore) {
        for (int i = 0; i < 600 && log.Count(loaded) == loadsBefore; ++i)
            game.Platform().Run(1);
        EXPECT_EQ(log.Count(loaded), loadsBefore + 1) << "the level loads";
        game.Platform().Run(1);
        return fsm::FsmDebug::Snapshot();
    };

    std::string error;
    ASSERT_TRUE(Launch::OpenLevel(args.level, error)) << error;
    const std::string first = viewAfterLoad(0);
    // Two empty snapshots would compare equal further down and prove nothing, so the first must
    // hold something.
    ASSERT_FALSE(first.empty()) << "the level has state machines";

    // The script is moved into the run and must not be used again after this line.
    escape::LevelRun lose(game.App(), args.level, std::move(*script), escape::LevelEnd::Lost);
    ASSERT_EQ(escape::PlayOut(game.Platform(), lose), escape::LevelRun::State::Reached)
        << lose.Describe();

    // The lose panel's Again, tapped once it has come up.
    auto again = Script("wait 1\npress @ResetBtn\nwait 0.1\nrelease @ResetBtn\n");
    ASSERT_TRUE(again);
    // The taps advance with the app's frames, which viewAfterLoad(1) runs while it waits for the
    // reload. That is why the failures are read after it returns.
    engine::PlayedScript tap = engine::PlayInputScript(game.App(), std::move(*again));
    const std::string second = viewAfterLoad(1);
    EXPECT_EQ(tap.Failures(), 0) << "the lose panel shows its Again button";
    EXPECT_EQ(second, first) << "after Again the level is as it was loaded";
    tap.Stop();
    // Only errors fail this test; warnings are let through, unlike in the winning run.
    for (const auto& line : log.Lines())
        EXPECT_NE(line.level, engine::LogLevel::Error) << line.text;
}

// The share of a picture's pixels that differ from `clear` by more than a
// rounding step.
double ShareNotClear(const engine::Texture& picture, const unsigned char clear[3]) {
    // Adds up the differences of red, green and blue and ignores alpha. Against a clear colour of
    // (10, 20, 30), the pixel (12, 22, 32) has distance 6 and counts as clear, while (13, 22, 32)
    // has 7 and counts as drawn.
    auto differs = [clear](const unsigned char rgba[4]) {
        int distance = 0;
        for (int i = 0; i < 3; ++i)
            distance += std::abs(rgba[i] - clear[i]);
        return distance > 6;
    };
    long differing = 0;
    for (int y = 0; y < picture.Height(); ++y) {
        for (int x = 0; x < picture.Width(); ++x) {
            unsigned char rgba[4];
            // A pixel that cannot be read counts as not drawn but stays in the total, so it lowers
            // the share.
            if (picture.PixelAt(x, y, rgba) && differs(rgba))
                ++differing;
        }
    }
    // The cast comes before the division; whole-number division would give 0 for any picture not
    // entirely covered.
    return static_cast<double>(differing) / (picture.Width() * picture.Height());
}

// The main camera's background colour in a scene file, "#RRGGBB".
bool ClearColour(const std::string& scene, unsigned char rgb[3]) {
    const auto json = nlohmann::json::parse(
        ReadFile(SourceRoot() / "assets/Scenes" / (scene + ".json")), nullptr, false, true);
    // A std::function, because the lambda has to call itself by name. It goes depth first, an
    // object's own components before its children, and passes over a camera that has no
    // backgroundColor.
    std::function<std::string(const nlohmann::json&)> find = [&](const nlohmann::json& object) {
        for (const auto& c : object.value("components", nlohmann::json::array())) {
            if (c.value("type", "") == "Camera" && c.contains("backgroundColor"))
                return c["backgroundColor"].get<std::string>();
        }
        for (const auto& child : object.value("children", nlohmann::json::array())) {
            if (std::string found = find(child); !found.empty())
                return found;
        }
        return std::string();
    };
    std::string colour;
    for (const auto& object : json.value("objects", nlohmann::json::array())) {
        // Once a colour is found the remaining objects are not searched, so the first match in
        // file order wins.
        if (colour.empty())
            colour = find(object);
    }
    // Needs '#' and at least six digits; anything after those is ignored.
    if (colour.size() < 7 || colour[0] != '#')
        return false;
    // "#1E90FF" is cut at positions 1, 3 and 5 into 1E, 90 and FF, which gives 30, 144 and 255.
    // std::stoi throws when a pair does not begin with a hex digit.
    for (int i = 0; i < 3; ++i)
        rgb[i] = static_cast<unsigned char>(std::stoi(colour.substr(1 + 2 * i, 2), nullptr, 16));
    return true;
}

TEST_F(ShippedLevel, FirstFrameDrawsTheLevel) {
    const std::string scene = LevelRow(args.level).value("Path", "");
    ASSERT_FALSE(scene.empty()) << args.level << " is in the level table";
    // Filled by ClearColour only when it returns true, hence the ASSERT before the array is used.
    unsigned char clear[3];
    ASSERT_TRUE(ClearColour(scene, clear)) << scene << " has a camera with a background colour";

    DataFolder data;
    // Kept in the data folder, so the picture is removed along with it.
    const std::string file = (data.Path() / "first.png").string();
    const auto run =
        engine::testing::RunEscapeBinary({"--headless", "--level", args.level, "--frames", "1",
                                          "--screenshot", file, "--data-dir", data.String()});
    // Checked before the picture is loaded, so that a failed run is reported with its own error
    // text and not as a missing file.
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto picture = engine::Texture::LoadFile(file);
    ASSERT_TRUE(picture);
    // At least one pixel in twenty must differ: 500 of them in a picture of 100 by 100.
    EXPECT_GE(ShareNotClear(*picture, clear), 0.05) << "the room is drawn over the clear colour";
    EXPECT_EQ(Joined(Complaints(run.err)), "");
}

TEST(Tutorial, RunsOnTheFirstStartAndNotOnTheSecond) {
    // Both starts share this folder. What the first run saves is the one thing that can make the
    // second behave differently, as neither names a level.
    DataFolder data;
    const std::string tutorial = (SourceRoot() / "tests/levels/L0.win.input").string();
    const auto first = engine::testing::RunEscapeBinary(
        {"--headless", "--input", tutorial, "--expect", "win", "--data-dir", data.String()});
    EXPECT_EQ(first.exitCode, 0) << first.out << first.err;
    EXPECT_NE(first.err.find("loaded scene Level0"), std::string::npos) << first.err;
    EXPECT_EQ(Joined(Complaints(first.err)), "");

    // Thirty frames have to be enough for the Welcome scene to appear in the log; there is no
    // script and no expected win.
    const auto second = engine::testing::RunEscapeBinary(
        {"--headless", "--frames", "30", "--data-dir", data.String()});
    EXPECT_EQ(second.exitCode, 0) << second.err;
    EXPECT_EQ(second.err.find("loaded scene Level0"), std::string::npos) << second.err;
    EXPECT_NE(second.err.find("loaded scene Welcome"), std::string::npos) << second.err;
}

TEST(PlayAll, WinsEveryShippedLevelInOneProcess) {
    DataFolder data;
    const auto run = engine::testing::RunEscapeBinary({"--headless", "--play-all",
                                                       (SourceRoot() / "tests/levels").string(),
                                                       "--data-dir", data.String()});
    EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
    std::istringstream lines(run.out);
    int count = 0;
    std::string last;
    // `last = line` runs after each pass of the body, so when getline finally fails it still holds
    // the last line that was read.
    for (std::string line; std::getline(lines, line); last = line) {
        ++count;
        // The running count is part of the pattern, so the lines must be numbered 1, 2, 3 and so
        // on without a gap. With twelve levels, the third line begins "3/12 L".
        EXPECT_TRUE(std::regex_match(
            line, std::regex(std::to_string(count) + R"(/\d+ L\d+ won in \d+ frames .*)")))
            << line;
    }
    EXPECT_GE(count, 10);
    // The last line must show its number equal to the total, such as "12/12 ", which proves that
    // the run did not stop before the end.
    EXPECT_EQ(last.rfind(std::to_string(count) + "/" + std::to_string(count) + " ", 0), 0u) << last;
    EXPECT_EQ(Joined(Complaints(run.err)), "");
    const UserData saved = data.Saved();
    // Looks at the levels the save holds: one that was opened but never won would still be at 1
    // and fail.
    for (const auto& [id, level] : saved.Levels)
        EXPECT_EQ(level.Type, 2) << id << " passed";
}

// A short soak that the default suite runs: what the program holds alive
// (objects, routines, tweens, schedules, event registrations, sounds, ...)
// does not grow from one whole run to the next.
TEST(PlayAll, ARunAfterRunLeavesNothingBehind) {
    DataFolder data;
    InProcessGame game(data.String());
    ASSERT_TRUE(game.Ok());
    const std::string dir = (SourceRoot() / "tests/levels").string();
    std::vector<escape::LiveCounts> counts;
    // Run n is stored at index n - 1, so the comparison below is between the second and third
    // runs.
    for (int run = 1; run <= 3; ++run) {
        ASSERT_TRUE(escape::PlayAllLevels(game.App(), game.Platform(), dir)) << "run " << run;
        counts.push_back(escape::CountLive());
    }
    // The first run earns what later ones find earned: they go the same way.
    EXPECT_EQ(escape::Grown(counts[1], counts[2]), "") << escape::Describe(counts[2]);
    // Guards the comparison above: counts that were zero throughout would show no growth either.
    EXPECT_GT(counts[2].objects, 0u);
}

}  // namespace

int main(int argc, char** argv) {
    // Takes googletest's own flags out of argv first; otherwise the loop would refuse
    // --gtest_filter as unknown.
    testing::InitGoogleTest(&argc, argv);
    for (int i = 1; i < argc; ++i) {
        const std::string word = argv[i];
        // The prefix has 8 characters, so "--level=L3" leaves "L3"; "--script=" has 9.
        if (word.rfind("--level=", 0) == 0)
            args.level = word.substr(8);
        else if (word.rfind("--script=", 0) == 0)
            args.script = word.substr(9);
        else {
            std::fprintf(stderr, "unknown argument %s\n", argv[i]);
            // A mistyped argument ends the program here. Were it ignored, the level tests would be
            // skipped and the run would look like a pass.
            return 2;
        }
    }
    return RUN_ALL_TESTS();
}
