// The ad-gated features as a player meets them on the desktop: escape processes on a
// one-tap fixture level, with the plug-in's ads and dialogs drawn over the game.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/texture.h"
#include "game/core/user_data.h"
#include "run_escape.h"

namespace {

namespace fs = std::filesystem;

// Play and PlayScene turn seconds into a --frames count at this rate, cutting off any fraction:
// 3.5 s gives 210 frames.
constexpr int kFps = 60;

// Reads the file byte for byte. One that can't be opened gives an empty text and no error, so a
// check that something is absent also passes when there is no file.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// SetUp also takes the parent of this path to find the fixtures, so ESCAPE_ASSETS must not end in
// a slash: the parent of "x/assets/" is "x/assets" itself.
fs::path ShippedAssets() {
    const char* root = std::getenv("ESCAPE_ASSETS");
    return root ? fs::path(root) : fs::path("assets");
}

// Opening the level and putting the first-run guide away.
constexpr const char* kIntoTheLevel = R"(wait 1.5
press @OkBtn
release @OkBtn
wait 0.5
)";

// Goes after kIntoTheLevel, whose waits add up to 2 s. With the 1 s here, whatever a test appends
// starts about 3 s into the run.
constexpr const char* kAskForTheTip = R"(press @TipBtn
release @TipBtn
wait 1
press @GetTipBtn
release @GetTipBtn
)";

// Each test gets a folder of its own with an assets copy, a data folder, the script and the
// screenshot. It writes the settings, plays a script in the escape executable, then reads the
// result back from disk through Level, Analytics and Pixel. Settings has to come before the run it
// is for. The data folder is kept between runs of one test, so a second run starts from what the
// first one saved.
class AdsFlow : public testing::Test {
protected:
    void SetUp() override {
        static int counter = 0;
        root_ = fs::temp_directory_path() /
                ("escape-ads-" + std::to_string(getpid()) + "-" + std::to_string(++counter));
        fs::remove_all(root_);
        fs::create_directories(root_ / "data");
        // The shipped assets plus the fixture level, the only level of the table.
        assets_ = root_ / "assets";
        // A real copy, not links: the files written below would otherwise go through the links
        // into the shipped assets.
        fs::copy(ShippedAssets(), assets_, fs::copy_options::recursive);
        for (const char* scene : {"AdsLevel", "ChannelButtons"}) {
            fs::copy_file(ShippedAssets().parent_path() / "tests/app/fixtures" /
                              (std::string(scene) + ".json"),
                          assets_ / "Scenes" / (std::string(scene) + ".json"));
        }
        std::string build = ReadFile(assets_ / "BuildSettings.json");
        auto at = build.find("\"scenes\": [");
        // On failure this leaves SetUp and gtest skips the test body, while TearDown still clears
        // the folder.
        ASSERT_NE(at, std::string::npos);
        // The searched text is 11 characters long, so the names go in right behind the bracket.
        // Their closing comma needs at least one scene to follow in the shipped list.
        build.insert(at + 11, "\"AdsLevel\", \"ChannelButtons\", ");
        std::ofstream(assets_ / "BuildSettings.json") << build;
        std::ofstream(assets_ / "Configs/LevelCfg.json")
            << R"([{"ID": "A1", "Path": "AdsLevel", "Order": 0, "AnswerID": 1, "NextID": "",
                    "LockType": 0, "Img": "level1"}])";
        Settings("");
    }
    void TearDown() override { fs::remove_all(root_); }

    // The desktop plug-in's settings: quick loads, a two-second video, and `extra`.
    void Settings(const std::string& extra) {
        // Rewrites the whole file, so nothing of an earlier call stays. `extra` is a JSON member
        // without a leading comma: "channel": "oppo" gives {"loadDelay": 0, "countdown": 2,
        // "channel": "oppo"}.
        std::ofstream(assets_ / "Settings/DesktopPlugin.json")
            << R"({"loadDelay": 0, "countdown": 2)" << (extra.empty() ? "" : ", " + extra) << "}";
    }
    // Plays `script` for `seconds`, ending with a screenshot.
    RunResult Play(const std::string& script, double seconds) {
        std::ofstream(root_ / "script.input") << script;
        // The frame count ends the run, so `seconds` decides which moment the screenshot shows and
        // must outlast the script's waits.
        return RunEscape({"--headless", "--assets", assets_.string(), "--level", "A1", "--lang",
                          "en", "--data-dir", (root_ / "data").string(), "--input",
                          (root_ / "script.input").string(), "--frames",
                          std::to_string(static_cast<int>(seconds * kFps)), "--screenshot",
                          Shot().string()});
    }
    // Plays `script` on a scene of its own.
    RunResult PlayScene(const std::string& scene, const std::string& script, double seconds) {
        std::ofstream(root_ / "script.input") << script;
        return RunEscape({"--headless", "--assets", assets_.string(), "--scene", scene,
                          "--data-dir", (root_ / "data").string(), "--input",
                          (root_ / "script.input").string(), "--frames",
                          std::to_string(static_cast<int>(seconds * kFps))});
    }
    fs::path Shot() const { return root_ / "shot.png"; }
    std::string Analytics() const { return ReadFile(root_ / "data/Analytics.jsonl"); }
    UserLevelData Level() const {
        // A save without A1 gives a default-made record, not a failure.
        const UserData data = ReadSave(root_ / "data");
        auto it = data.Levels.find("A1");
        return it == data.Levels.end() ? UserLevelData{} : it->second;
    }
    // The screenshot's colour at (x, y) from the top-left, as 0xRRGGBB.
    unsigned Pixel(int x, int y) const {
        // Loaded once and kept: after a further Play in the same test, picture_ must be reset or
        // the old screenshot is read.
        if (!picture_)
            picture_ = engine::Texture::LoadFile(Shot().string());
        unsigned char p[4] = {};
        if (!picture_ || !picture_->PixelAt(x, y, p))
            return 0xFFFFFFFFu;
        return (unsigned(p[0]) << 16) | (unsigned(p[1]) << 8) | p[2];
    }
    // Compares red, green and blue one by one with a tolerance of 6: 0x3FA7A0 is near 0x45A7A0 but
    // not 0x46A7A0.
    static bool Near(unsigned a, unsigned b) {
        for (int shift : {0, 8, 16}) {
            int d = int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF);
            if (d > 6 || d < -6)
                return false;
        }
        return true;
    }

    fs::path root_;
    fs::path assets_;
    mutable std::shared_ptr<engine::Texture> picture_;
};

TEST_F(AdsFlow, WatchingAVideoToTheEndBuysTheTip) {
    // The tip's video to its end and closed, then the answer's video left counting down.
    std::string script = std::string(kIntoTheLevel) + kAskForTheTip + R"(wait 3
press "DesktopAds/Rewarded/Close"
release "DesktopAds/Rewarded/Close"
wait 1
press @GetAnswerBtn
release @GetAnswerBtn
)";
    // The waits put the request for the answer's video at about 7 s. Ending at 8.7 s leaves it
    // some 1.7 s, short of the two-second countdown, so changing a wait or the countdown means
    // changing this number too.
    RunResult run = Play(script, 8.7);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_TRUE(Level().IsTip);
    EXPECT_FALSE(Level().IsAnswer);
    std::string analytics = Analytics();
    EXPECT_NE(analytics.find(R"("event":"onCompleted","missionID":"观看视频")"), std::string::npos)
        << analytics;
    // The second video counts down: its skip button shows and its close button not yet.
    EXPECT_TRUE(Near(Pixel(320, 820), 0x3FA7A0)) << std::hex << Pixel(320, 820);
    EXPECT_TRUE(Near(Pixel(320, 400), 0xFFF4DE));
    EXPECT_FALSE(Near(Pixel(545, 70), 0xF28C38));
}

TEST_F(AdsFlow, ASkippedVideoBuysNothing) {
    // The 0.7 s wait ends well inside the two-second countdown, while the skip button is still
    // there.
    RunResult run = Play(std::string(kIntoTheLevel) + kAskForTheTip + R"(wait 0.7
press "DesktopAds/Rewarded/Skip"
release "DesktopAds/Rewarded/Skip"
wait 0.5
)",
                         6);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_FALSE(Level().IsTip);
    std::string analytics = Analytics();
    EXPECT_NE(
        analytics.find(R"("event":"onFaild","missionID":"观看视频","failedCause":"未看完视频")"),
        std::string::npos)
        << analytics;
    EXPECT_EQ(analytics.find("onCompleted"), std::string::npos);
}

TEST_F(AdsFlow, WithoutAVideoADialogSaysWhyUntilItsButton) {
    struct Case {
        const char* placement;
        const char* message;
    };
    for (Case c : {Case{"noPermission", "No Permission!"}, Case{"slow", "No RewardedVideo!"}}) {
        Settings(std::string(R"("placements": {"rewardedvideo": ")") + c.placement + R"("})");
        // Left open for a while, then closed with its button.
        RunResult run = Play(std::string(kIntoTheLevel) + kAskForTheTip + R"(wait 2
press "DesktopAds/Dialogs/Dialog1/Panel/Close"
release "DesktopAds/Dialogs/Dialog1/Panel/Close"
wait 0.5
)",
                             7);
        ASSERT_EQ(run.exitCode, 0) << run.err;
        EXPECT_NE(run.err.find(std::string("dialog 1 \"") + c.message + "\""), std::string::npos)
            << run.err;
        EXPECT_NE(run.err.find("dialog 1 cancelled"), std::string::npos) << c.placement;
        EXPECT_FALSE(Level().IsTip);
        // Completed and failed videos are both logged under this mission ID, so its absence rules
        // out either event.
        EXPECT_EQ(Analytics().find("观看视频"), std::string::npos) << c.placement;
    }
}

constexpr const char* kWin = R"(press @Gem
release @Gem
wait 1
)";

TEST_F(AdsFlow, AfterAWinTheInterstitialCoversThePanelThenTheRectangleShowsOverItsBox) {
    RunResult covered = Play(std::string(kIntoTheLevel) + kWin, 3.5);
    ASSERT_EQ(covered.exitCode, 0) << covered.err;
    EXPECT_TRUE(Near(Pixel(545, 70), 0xF28C38)) << std::hex << Pixel(545, 70);  // its close
    EXPECT_TRUE(Near(Pixel(320, 400), 0xFFF4DE));

    RunResult closed =
        Play(std::string(kIntoTheLevel) + kWin + R"(press "DesktopAds/Interstitial/Close"
release "DesktopAds/Interstitial/Close"
wait 1
)",
             4.8);
    ASSERT_EQ(closed.exitCode, 0) << closed.err;
    // Pixel still holds the first run's picture.
    picture_.reset();
    EXPECT_FALSE(Near(Pixel(545, 70), 0xF28C38));
    // The 600-wide rectangle reaches past the win panel's sides, level with its box.
    EXPECT_TRUE(Near(Pixel(10, 675), Pixel(10, 300)));
    EXPECT_FALSE(Near(Pixel(24, 675), Pixel(10, 675))) << std::hex << Pixel(24, 675);
    // Higher up the two columns match, so the difference at 675 comes from the rectangle and not
    // from the backdrop.
    EXPECT_TRUE(Near(Pixel(24, 300), Pixel(10, 300)));
}

TEST_F(AdsFlow, EscapeClosesTheOverlayAndTheGameGoesOn) {
    // Key 27 is Escape. The overlay has to use it up, so that it does not also reach the game as a
    // request to leave.
    RunResult run = Play(std::string(kIntoTheLevel) + kWin + R"(key 27
wait 1
)",
                         4.8);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err.find("leaving the game"), std::string::npos) << run.err;
    EXPECT_FALSE(Near(Pixel(545, 70), 0xF28C38));
    EXPECT_FALSE(Near(Pixel(24, 675), Pixel(10, 675)));  // the rectangle came up after it
}

TEST_F(AdsFlow, TheStoreRowRatesOnItsPageAndTheDefaultRowHidesTheButton) {
    const std::string script = R"(wait 1
press @Rate
release @Rate
wait 0.5
press @OppoLeisureSubject
release @OppoLeisureSubject
wait 0.5
)";
    Settings(R"("channel": "oppo")");
    RunResult store = PlayScene("ChannelButtons", script, 2.5);
    ASSERT_EQ(store.exitCode, 0) << store.err;
    // A headless run logs the address instead of opening it; only its start is checked.
    EXPECT_NE(store.err.find("headless: would open https://"), std::string::npos) << store.err;
    EXPECT_NE(store.err.find("OppoGameCenter.JumpLeisureSubject"), std::string::npos);

    Settings(R"("channel": "default")");
    RunResult other = PlayScene("ChannelButtons", script, 2.5);
    ASSERT_EQ(other.exitCode, 0) << other.err;
    EXPECT_EQ(other.err.find("would open"), std::string::npos) << other.err;
    EXPECT_EQ(other.err.find("OppoGameCenter"), std::string::npos);
}

}  // namespace
