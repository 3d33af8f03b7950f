/*
 * Configures the engine from Options that point at a temporary assets folder, then checks the
 * folders, language, scene lookup, saved preferences and application signals that result. The
 * fixture writes the build settings and scene files first, because ConfigureEngine needs them in
 * place. Much of what is configured is static state that outlives a test, so TearDown resets it,
 * and tests that ask to quit also clear that request before they end.
 */
#include "engine/app/launch.h"

#include <gtest/gtest.h>

#include <filesystem>
#include "engine/app/app.h"
#include "engine/app/application.h"
#include "engine/app/options.h"
#include "engine/app/player_prefs.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/signal.h"
#include "engine/resources/build_settings.h"
#include "engine/resources/resources.h"
#include "engine/scene/scene_def.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_reader.h"
#include "temp_folder.h"

namespace engine {
namespace {

class LaunchTest : public testing::Test {
protected:
    void SetUp() override {
        Log::SetQuiet(true);
        assets_.Write("BuildSettings.json", R"({"scenes": ["Welcome", "QDStageScene"],
            "aliases": {"StageScene": "QDStageScene"}})");
        assets_.Write("Scenes/Welcome.json", R"({"objects": [{"name": "Title"}]})");
        assets_.Write("Scenes/QDStageScene.json", R"({"objects": [{"name": "Calendar"}]})");
        // Secret has a scene file but is absent from the scenes list above, which lets a test tell
        // "exists" from "may be loaded".
        assets_.Write("Scenes/Secret.json", R"({"objects": []})");
        Options options;
        options.assetsDir = assets_.Path();
        options.dataDir = assets_ / "data";
        options.lang = "ko";
        // A failed assertion here also skips the test body, so no test runs on a half-configured
        // engine.
        ASSERT_TRUE(ConfigureEngine(options));
    }
    void TearDown() override {
        Log::SetQuiet(false);
        // These settings are static and still point into the temporary folder, which belongs to
        // the fixture and goes away with it.
        Application::PersistentDataPath("");
        Application::SystemLocale("");
        Resources::Init();
        BuildSettings::Load();
    }

    testing_io::TempFolder assets_;
};

TEST_F(LaunchTest, TheCommandLineSetsFoldersAndLanguage) {
    EXPECT_EQ(Resources::Root(), assets_.Path());
    EXPECT_EQ(Application::PersistentDataPath(), assets_ / "data");
    EXPECT_EQ(Application::SystemLanguage(), Language::Korean);
    EXPECT_EQ(BuildSettings::FirstScene(), "Welcome");
}

TEST_F(LaunchTest, ScenesOpenThroughTheBuildSettingsAndTheirAliases) {
    App app;
    ASSERT_TRUE(SceneManager::LoadScene("Welcome"));
    ASSERT_EQ(SceneManager::GetActiveScene().GetRootGameObjects().size(), 1u);
    EXPECT_EQ(SceneManager::GetActiveScene().GetRootGameObjects()[0]->Name(), "Title");
    ASSERT_TRUE(SceneManager::LoadScene("StageScene"));  // an alias
    // Welcome's root is Title, so finding Calendar shows that StageScene was resolved to
    // QDStageScene and replaced the active scene.
    EXPECT_EQ(SceneManager::GetActiveScene().GetRootGameObjects()[0]->Name(), "Calendar");

    LogCapture log;
    EXPECT_FALSE(SceneManager::LoadScene("Secret"));  // a file, but not listed
    EXPECT_TRUE(log.Contains("'Secret' not found"));
    // Welcome itself is listed, yet a name with a path in it is turned down with a different
    // message from that of an unlisted scene.
    EXPECT_FALSE(SceneManager::LoadScene("../Welcome"));
    EXPECT_TRUE(log.Contains("refused scene name"));
}

TEST_F(LaunchTest, AMissingAssetsFolderFailsWithOneLine) {
    Options options;
    options.assetsDir = assets_ / "nowhere";
    LogCapture log;
    EXPECT_FALSE(ConfigureEngine(options));
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_NE(log.Lines()[0].text.find("--assets not found"), std::string::npos);
}

TEST_F(LaunchTest, PreferencesAreSavedWhenTheGamePausesOrQuits) {
    App app;
    // Starts without values loaded by earlier code, so the file checks below concern just what
    // this test sets.
    PlayerPrefs::Unload();
    std::string file =
        Application::PersistentDataPath() + "/" + std::string(PlayerPrefs::kFileName);
    PlayerPrefs::SetInt("AcceptUserAgreement", 1);
    // Resuming must not write the file; only the switch to paused does.
    app.NotifyPause(false);
    EXPECT_FALSE(std::filesystem::exists(file));
    app.NotifyPause(true);
    EXPECT_TRUE(std::filesystem::exists(file));
    PlayerPrefs::SetString("UserUUID", "x");
    app.Quit();
    // Dropping the values in memory forces the next read to come from the file, which proves that
    // Quit saved UserUUID after the pause had already saved once.
    PlayerPrefs::Unload();
    EXPECT_EQ(PlayerPrefs::GetString("UserUUID"), "x");
    PlayerPrefs::Unload();
    Application::ClearQuitRequest();
}

TEST(ApplicationNotifications, TheFrameLoopRaisesFocusPauseAndQuitOnce) {
    App app;
    std::vector<std::string> heard;
    auto focus =
        Application::FocusChanged().Connect([&](bool f) { heard.push_back(f ? "focus" : "blur"); });
    auto pause = Application::PauseChanged().Connect(
        [&](bool p) { heard.push_back(p ? "pause" : "resume"); });
    auto quit = Application::Quitting().Connect([&] { heard.push_back("quit"); });

    app.NotifyFocus(false);
    app.NotifyPause(true);
    app.NotifyPause(false);
    EXPECT_FALSE(Application::QuitRequested());
    // Quitting is asked for twice, here and through app.Quit() below, but listeners must hear a
    // single "quit".
    Application::Quit();
    EXPECT_TRUE(app.QuitRequested());
    EXPECT_TRUE(Application::QuitRequested());
    app.Quit();
    EXPECT_EQ(heard, (std::vector<std::string>{"blur", "pause", "resume", "quit"}));

    // The handlers hold a reference to the local heard list, so they must be disconnected before
    // it goes out of scope.
    Application::FocusChanged().Disconnect(focus);
    Application::PauseChanged().Disconnect(pause);
    Application::Quitting().Disconnect(quit);
    Application::ClearQuitRequest();
}

}  // namespace
}  // namespace engine
