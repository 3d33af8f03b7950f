// The front screens as a player meets them: the built game runs headless on
// the shipped assets with input scripts, on a data folder of its own; the
// log, the save file and the preferences tell what happened.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/render/texture.h"
#include "framework/save/encrypt.h"
#include "game/core/user_data.h"
#include "support/run_program.h"

namespace stages_test {
namespace {

namespace fs = std::filesystem;
using engine::testing::ProgramRun;
using engine::testing::RunEscapeBinary;

// A file that can't be opened gives an empty string, since the stream iterators then start at
// their end. Binary mode matters for the encrypted save file, whose bytes must arrive unchanged.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

fs::path SourceFile(const std::string& name) {
    return fs::path(__FILE__).parent_path() / name;
}

// Declared ahead because the calendar test uses it before the definition further down.
int Ink(const engine::Texture& shot, int x0, int y0, int x1, int y1, int r, int g, int b);

// Each test gets an empty data folder of its own, and each Run starts a separate process on it.
// State passes from one run to the next only through the files in that folder, so the order of the
// runs inside a test matters.
class FrontFlows : public testing::Test {
protected:
    void SetUp() override {
        static int counter = 0;
        // The process id keeps test programs running side by side apart, and the counter separates
        // the tests within one program, giving names such as escape-front-4711-2.
        data_ = fs::temp_directory_path() /
                ("escape-front-" + std::to_string(getpid()) + "-" + std::to_string(++counter));
        // A folder left by an earlier process that had the same id is cleared first, so no old
        // save or preferences leak into the test.
        fs::remove_all(data_);
        fs::create_directories(data_);
    }
    void TearDown() override { fs::remove_all(data_); }

    // Runs the game to its end and returns its output. A non-empty script is written to a file and
    // passed with --input; tests that bring their own input file leave the script empty and put
    // the option in `extra`. A bad exit code is recorded without stopping the test, so the caller
    // still gets the log to examine.
    ProgramRun Run(std::vector<std::string> extra, const std::string& script = {}) {
        std::vector<std::string> args{"--headless", "--data-dir", data_.string()};
        if (!script.empty()) {
            // The number goes up with every script, so a second run in the same test doesn't
            // overwrite the script of the first.
            const fs::path file = data_ / ("script" + std::to_string(++scripts_) + ".input");
            // The temporary stream closes at the end of this statement, so the whole script is on
            // disk before the program starts.
            std::ofstream(file) << script;
            args.insert(args.end(), {"--input", file.string()});
        }
        args.insert(args.end(), extra.begin(), extra.end());
        ProgramRun run = RunEscapeBinary(args);
        EXPECT_EQ(run.exitCode, 0) << run.err;
        return run;
    }
    /// The first run: start-up opens the prologue, the next runs the welcome screen.
    void PastTheFirstRun() { Run({"--frames", "10"}); }
    // Replaces the whole preferences file, including what an earlier run stored there. It stands
    // for a player who accepted before, so the welcome screen can be used without a tap on Accept.
    void Accept() const {
        std::ofstream(data_ / "PlayerPrefs.json")
            << R"({"int": {"AcceptUserAgreement": 1}, "float": {}, "string": {}})";
    }
    nlohmann::json Prefs() const {
        return nlohmann::json::parse(ReadFile(data_ / "PlayerPrefs.json"));
    }
    // Decrypts and parses the save file as the last run left it. If either step fails, the failure
    // is recorded and a default UserData is returned, so callers can go on reading fields without
    // checking first.
    UserData Saved() const {
        const std::string bytes = ReadFile(data_ / "UserData.vela");
        auto plain = Vela::VLEncrypt::Decrypt(
            Vela::VLEncrypt::ByteSpan(reinterpret_cast<const std::uint8_t*>(bytes.data()),
                                      bytes.size()),
            "com.vela.escape");
        EXPECT_TRUE(plain);
        std::string error;
        auto data =
            UserData::FromJson(plain ? std::string(plain->begin(), plain->end()) : "", error);
        EXPECT_TRUE(data) << error;
        return data.value_or(UserData());
    }
    /// The shipped assets, linked file by file into a folder of this test, with
    /// `replace` (a path under the assets and its text) written in their place.
    fs::path LinkedAssets(const std::map<std::string, std::string>& replace) const {
        const fs::path shipped = std::getenv("ESCAPE_ASSETS");
        const fs::path assets = data_ / "assets";
        fs::create_directories(assets);
        for (const auto& entry : fs::recursive_directory_iterator(shipped)) {
            const fs::path rel = fs::relative(entry.path(), shipped);
            // Folders are created for real and only files are linked. That lets a replacement be
            // written inside the test's own tree without touching the shipped one.
            if (entry.is_directory()) {
                fs::create_directories(assets / rel);
            } else if (replace.count(rel.generic_string()) == 0) {
                // Replaced files are left out of the linking, because writing through a link would
                // overwrite the shipped asset itself.
                fs::create_symlink(entry.path(), assets / rel);
            }
        }
        for (const auto& [rel, text] : replace) {
            std::ofstream(assets / rel) << text;
        }
        return assets;
    }
    // The search resumes one character after each hit, so overlapping matches count separately:
    // "aa" occurs twice in "aaa".
    static int Count(const std::string& text, const std::string& what) {
        int n = 0;
        for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) {
            ++n;
        }
        return n;
    }
    /// A tap on a named object: `Name`, or a quoted path.
    static std::string Tap(const std::string& name, float after = 0.3f) {
        // A plain name gets the @ prefix and a quoted path is passed on as it is. Tap("Play")
        // becomes "press @Play", "release @Play" and "wait 0.300000", each on its own line.
        const std::string target = name[0] == '"' ? name : "@" + name;
        return "press " + target + "\nrelease " + target + "\nwait " + std::to_string(after) + "\n";
    }

    fs::path data_;
    int scripts_ = 0;
};

TEST_F(FrontFlows, FromTheWelcomeScreenToTheFirstLevel) {
    PastTheFirstRun();
    const ProgramRun run =
        Run({"--input", SourceFile("welcome_to_level.input").string(), "--frames", "240"});
    // The positions of the log lines are compared below to prove the order of the screens. These
    // are substring searches, so "loaded scene StageScene" would also match a line that loads
    // StageSceneCalendar.
    const auto welcome = run.err.find("loaded scene Welcome");
    const auto stages = run.err.find("loaded scene StageScene");
    const auto level = run.err.find("loaded scene Level1");
    ASSERT_NE(welcome, std::string::npos) << run.err;
    ASSERT_NE(stages, std::string::npos) << run.err;
    ASSERT_NE(level, std::string::npos) << run.err;
    EXPECT_LT(welcome, stages);
    EXPECT_LT(stages, level);
    // This log line would mean that the script reached for the level's cell before the stage
    // screen had one.
    EXPECT_EQ(run.err.find("no scene object named 'Cell1'"), std::string::npos);
    const nlohmann::json prefs = Prefs();
    ASSERT_TRUE(prefs["string"].contains("UserUUID"));
    // 36 characters is the length of a UUID in text form: 32 hexadecimal digits and four hyphens.
    EXPECT_EQ(prefs["string"]["UserUUID"].get<std::string>().size(), 36u);
    EXPECT_EQ(prefs["int"]["AcceptUserAgreement"], 1);
}

TEST_F(FrontFlows, AnAcceptedAgreementIsToldToThePluginOncePerProcess) {
    PastTheFirstRun();
    // Here the agreement is accepted by a tap. The second process below finds it in the stored
    // preferences and needs no such tap.
    ProgramRun first = Run({"--scene", "Welcome", "--frames", "60"}, "wait 0.5\n" + Tap("Accept"));
    EXPECT_EQ(Count(first.err, "told the user agreement was accepted"), 1) << first.err;
    // A second process: told again, once, even across two welcome screens.
    ProgramRun second =
        Run({"--scene", "Welcome", "--frames", "120"},
            "wait 0.5\n" + Tap("Play", 0.5f) + Tap("Home", 0.5f) + Tap("Play", 0.5f));
    // Proves that Home really led back to a second welcome screen; without it, the single notice
    // checked next would show nothing.
    EXPECT_EQ(Count(second.err, "loaded scene Welcome"), 2) << second.err;
    EXPECT_EQ(Count(second.err, "told the user agreement was accepted"), 1) << second.err;
    EXPECT_EQ(Count(second.err, "CheckRealNameInfoByUUID"), 1) << "the first welcome screen only";
}

// The same tap is made in two processes, so the second starts from what the first saved. IsSound
// runs opposite to the volume: it is true when the volume is 0 and false when the volume is back
// at 60.
TEST_F(FrontFlows, TheSoundSwitchIsSavedOffAndOn) {
    PastTheFirstRun();
    Accept();
    Run({"--scene", "Welcome", "--frames", "40"}, "wait 0.3\n" + Tap("Switch"));
    UserData off = Saved();
    EXPECT_TRUE(off.IsSound);
    EXPECT_EQ(off.SoundVolume, 0);
    Run({"--scene", "Welcome", "--frames", "40"}, "wait 0.3\n" + Tap("Switch"));
    UserData on = Saved();
    EXPECT_FALSE(on.IsSound);
    EXPECT_EQ(on.SoundVolume, 60);
}

TEST_F(FrontFlows, AWatchedSundayOpensItsDayASkippedOneDoesNot) {
    PastTheFirstRun();
    Accept();
    // Videos that load at once and play two seconds.
    const fs::path assets =
        LinkedAssets({{"Settings/DesktopPlugin.json", R"({"loadDelay": 0, "countdown": 2})"}});
    // Day 3 is the first locked Sunday: its video button is the first one shown.
    const std::string toTheVideo = "wait 1\n" + Tap("ad", 0.7f);
    // Both runs use the same data folder. The skipped one comes first and must leave no L3 entry,
    // so an entry found later can only come from the watched video.
    ProgramRun skipped =
        Run({"--assets", assets.string(), "--scene", "StageSceneCalendar", "--frames", "240"},
            toTheVideo + Tap("\"DesktopAds/Rewarded/Skip\"", 1.0f));
    // A tap on a missing object would also leave the level locked, so this check makes sure that
    // the video was really opened and skipped.
    EXPECT_EQ(skipped.err.find("no scene object named"), std::string::npos) << skipped.err;
    EXPECT_EQ(Saved().Levels.count("L3"), 0u) << skipped.err;
    // The 0.7 seconds after the tap and the further 2 outlast the countdown of 2, so Close is
    // tapped after the video has ended. The waits add up to 5.7 seconds against 2.7 in the skipped
    // run, hence the larger number of frames.
    ProgramRun watched =
        Run({"--assets", assets.string(), "--scene", "StageSceneCalendar", "--frames", "400"},
            toTheVideo + "wait 2\n" + Tap("\"DesktopAds/Rewarded/Close\"", 1.0f) + Tap("Day3", 1));
    EXPECT_EQ(watched.err.find("no scene object named"), std::string::npos) << watched.err;
    const UserData saved = Saved();
    // Stops the test here if the entry is missing, because at() below would throw.
    ASSERT_EQ(saved.Levels.count("L3"), 1u) << watched.err;
    EXPECT_EQ(saved.Levels.at("L3").Type, 1);
    EXPECT_NE(watched.err.find("loaded scene Level3"), std::string::npos)
        << "opened in place: one tap plays it\n"
        << watched.err;
}

// Starts on an empty data folder with no earlier run, so the calendar has to cope without a save
// or preferences.
TEST_F(FrontFlows, TheCalendarOpensDirectlyOnJanuaryWithoutErrors) {
    const fs::path shot = data_ / "c.png";
    ProgramRun run =
        Run({"--frames", "120", "--scene", "StageSceneCalendar", "--screenshot", shot.string()});
    EXPECT_EQ(run.err.find("[error]"), std::string::npos) << run.err;
    ASSERT_TRUE(fs::exists(shot));
    auto image = engine::Texture::LoadFile(shot.string());
    ASSERT_NE(image, nullptr);
    // The month title: cream letters on the orange ribbon.
    EXPECT_GT(Ink(*image, 80, 50, 560, 122, 0xFF, 0xF4, 0xDE), 500);
}

TEST_F(FrontFlows, WithTheAliasTheStageScreenIsTheCalendar) {
    PastTheFirstRun();
    Accept();
    // The shipped settings are edited as text rather than written anew, so everything apart from
    // the aliases stays as shipped.
    std::string settings = ReadFile(fs::path(std::getenv("ESCAPE_ASSETS")) / "BuildSettings.json");
    // The search needs this exact spelling, spaces included. If the shipped file is formatted
    // differently or already has an alias, the assertion below ends the test before anything is
    // replaced.
    const auto at = settings.find("\"aliases\": {}");
    ASSERT_NE(at, std::string::npos);
    settings.replace(at, 14, R"("aliases": {"StageScene": "StageSceneCalendar"})");
    const fs::path assets = LinkedAssets({{"BuildSettings.json", settings}});
    ProgramRun run = Run({"--assets", assets.string(), "--scene", "Welcome", "--frames", "60"},
                         "wait 0.3\n" + Tap("Play", 0.5f));
    EXPECT_NE(run.err.find("loaded scene StageSceneCalendar"), std::string::npos) << run.err;
}

/// Pixels of the screenshot near `rgb` inside the rectangle (pixels from the top left).
int Ink(const engine::Texture& shot, int x0, int y0, int x1, int y1, int r, int g, int b) {
    // The right and bottom edges are exclusive, so a rectangle from 80 to 560 covers 480 columns.
    int n = 0;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            unsigned char p[4];
            // Each colour channel may differ by at most 23, which lets in the softened edges of
            // letters: for a red of 0xFF, values from 232 to 255 count. Alpha is read but not
            // compared.
            if (shot.PixelAt(x, y, p) && std::abs(p[0] - r) < 24 && std::abs(p[1] - g) < 24 &&
                std::abs(p[2] - b) < 24) {
                ++n;
            }
        }
    }
    return n;
}

TEST_F(FrontFlows, TheTitlesAreWrittenInEnglishAndChinese) {
    Accept();
    struct Case {
        const char* scene;
        // In pixels of the screenshot. If the title moves in the scene, this rectangle has to move
        // with it.
        int x0, y0, x1, y1;  // the title's label
    };
    for (const Case c :
         {Case{"Welcome", 50, 180, 590, 290}, Case{"StageScene", 80, 50, 560, 122}}) {
        for (const char* lang : {"en", "zh-CN"}) {
            SCOPED_TRACE(std::string(c.scene) + " " + lang);
            // Scene and language are both part of the name, so a run that writes no screenshot
            // can't pass on the picture of an earlier one.
            const fs::path shot = data_ / (std::string(c.scene) + "_" + lang + ".png");
            Run({"--scene", c.scene, "--lang", lang, "--frames", "30", "--screenshot",
                 shot.string()});
            auto image = engine::Texture::LoadFile(shot.string());
            ASSERT_NE(image, nullptr);
            // Cream letters on the orange ribbon.
            EXPECT_GT(Ink(*image, c.x0, c.y0, c.x1, c.y1, 0xFF, 0xF4, 0xDE), 800);
        }
    }
}

}  // namespace
}  // namespace stages_test
