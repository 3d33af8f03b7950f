// The game's start-up on the shipped assets: what it leaves in the save file,
// the music's volume and the deferred save after it.

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "app/program.h"
#include "engine/app/application.h"
#include "engine/audio/mixer.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/render/screen.h"
#include "engine/resources/build_settings.h"
#include "engine/temp_folder.h"
#include "framework/audio/audio_manager.h"
#include "framework/director/director.h"
#include "framework/save/encrypt.h"
#include "game/core/level_vo.h"
#include "game/core/user_data.h"
#include "game/core/user_data_manager.h"
#include "game/services/tg_ads_manager.h"
#include "plugin/desktop/desktop_system.h"
#include "support/app_fixture.h"

namespace {

// Starts the whole program on a temporary save folder and checks what start-up leaves in the save
// file or in the audio manager. SetUp points the persistent path at that folder before it sets up
// the program, but Start is left to the tests, so a test can first plant a save with Save. Saved
// reads the file straight from disk, past the running game, which is what tells a change held in
// memory from one already written.
class GameStartUpTest : public engine::testing::AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        engine::Log::SetQuiet(true);
        engine::Application::PersistentDataPath(data.Path());
        engine::Audio::Install(engine::CreateSilentMixer());
        engine::Input::State().Clear();
        engine::Screen::Size(640, 1136);
        engine::BuildSettings::Load();
        Vela::Desktop::DesktopSettings desktop;
        desktop.quit = [] {};
        Vela::Desktop::SetDesktopSettings(desktop);
        escape::SetUpProgram(*app);
    }
    // The director goes before the app it ran in. The rest resets process-wide settings, so the
    // next test in the same binary does not inherit them.
    void TearDown() override {
        Vela::VLDirector::Release();
        AppFixture::TearDown();
        TGADSManager::Init(nullptr);
        engine::Audio::Install(nullptr);
        Vela::VLDirector::EscapeButtonMethod().Clear();
        Vela::VLDirector::SceneIsReadyMethod().Clear();
        Vela::Desktop::SetDesktopSettings({});
        engine::Application::PersistentDataPath("");
        engine::Log::SetQuiet(false);
    }

    std::string SavePath() const { return data / "UserData.vela"; }
    UserData Saved() const {
        std::ifstream in(SavePath(), std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::string error;
        // The key is Application::Identifier(), as in Save. Data that does not parse fails the
        // test with the parser's message, and a default UserData is returned so that the caller
        // never reads an empty optional.
        auto data = UserData::FromJson(
            Vela::VLEncrypt::DecryptToString(
                Vela::VLEncrypt::ByteSpan(reinterpret_cast<const std::uint8_t*>(bytes.data()),
                                          bytes.size()),
                engine::Application::Identifier()),
            error);
        EXPECT_TRUE(data) << error;
        return data.value_or(UserData());
    }
    void Save(const UserData& user) const {
        Vela::VLEncrypt::Bytes bytes =
            Vela::VLEncrypt::Encrypt(user.ToJson(), engine::Application::Identifier());
        // The stream is a temporary that closes at the end of this statement, so the file is
        // complete before Save returns and Start reads it.
        std::ofstream(SavePath(), std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
    }

    engine::testing_io::TempFolder data;
};

TEST_F(GameStartUpTest, AFirstStartUpWritesTheFirstRunDataAtOnce) {
    ASSERT_TRUE(app->Start("Empty"));
    UserData saved = Saved();
    EXPECT_TRUE(saved.IsFirst);
    const auto& levels = LevelVoCfgMgr::SP().LevelVoLists();
    ASSERT_FALSE(levels.empty()) << "the shipped level table loaded";
    ASSERT_EQ(saved.Levels.count(levels.front()->ID), 1u);
    EXPECT_EQ(saved.Levels.at(levels.front()->ID).Type, 1);
}

TEST_F(GameStartUpTest, ASavedChangeRightAfterStartUpIsWrittenAtTheNextTick) {
    ASSERT_TRUE(app->Start("Empty"));
    TGUserDataManager::SP().IsGuide(true);
    // No frame has run since the change, so the file still holds false; the one frame that follows
    // writes it.
    EXPECT_FALSE(Saved().IsGuide) << "deferred";
    Frames(1);
    EXPECT_TRUE(Saved().IsGuide);
}

TEST_F(GameStartUpTest, MusicStartsAtTheSavedVolumeOrSilentWhenSoundIsOff) {
    for (bool soundOff : {true, false}) {
        UserData user;
        user.IsFirst = false;
        // IsSound set to true means silence: that pass expects volume 0, and the pass with false
        // expects the saved 40.
        user.IsSound = soundOff;
        user.SoundVolume = 40;
        Save(user);
        ASSERT_TRUE(app->Start("Empty"));
        EXPECT_EQ(Vela::VLAudioManager::SP()->MusicVolume(), soundOff ? 0 : 40) << soundOff;
        // A fresh app lets the second pass start up from its own save. After the last pass,
        // TearDown gets a program that is set up but not started.
        Vela::VLDirector::Release();
        app = std::make_unique<engine::App>();
        escape::SetUpProgram(*app);
    }
}

}  // namespace
