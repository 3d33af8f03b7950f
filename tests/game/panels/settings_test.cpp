/*
 * Drives the settings panel with taps, slider writes and raised UI events, then checks where a
 * volume change shows up: in the panel's slider and toggle, in the user data and in the audio
 * manager. Each test starts the game, enters a level or scene and shows the panel before it
 * touches the panel's controls. Saving is observed as a pending request on the execute manager,
 * except in the last test, which reads the stored data back. The home button tests check how the
 * stage page follows from the level just played.
 */
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/slider.h"
#include "framework/audio/audio_manager.h"
#include "framework/execute_manager.h"
#include "framework/ui/ui_event.h"
#include "framework/widgets/vl_button_toggle.h"
#include "game/core/tg_execute_tag.h"
#include "game/core/tg_ui_config.h"
#include "game/core/user_data_manager.h"
#include "game/panels/set_up_panel_ctrl.h"
#include "game/stages/qd_instance.h"
#include "panel_fixture.h"

namespace panels_test {
namespace {

class SettingsTest : public PanelFixture {
protected:
    SetUpPanelCtrl& Settings() { return Ctrl<SetUpPanelCtrl>(TGUIConfig::SetUpPanel); }
    // Dereferences the controller's view with no check, so use it only while the panel is loaded;
    // leaving the level unloads it.
    SetUpPanel& View() { return *Settings().View(); }
    void Open() {
        Tap("MenuBtn");
        ASSERT_TRUE(Shown("SetUpPanel"));
    }
    void Close() {
        Tap("Close");
        ASSERT_FALSE(Shown("SetUpPanel"));
    }
    // Looks at the request flag only: true means a save was asked for, not that anything has been
    // written yet.
    static bool SaveAsked() {
        return Vela::VLExecuteMgr::SP().IsRequested(TGExecuteTag::SaveUserData);
    }
    static TGUserDataManager& User() { return TGUserDataManager::SP(); }
};

TEST_F(SettingsTest, SliderToZeroMutesEverythingAndSavesOnceOnClose) {
    StartGame();
    EnterLevel("L1");
    Open();
    Frames(1);
    // The flag must be clear at this point, or the final check could pass on a request left over
    // from entering the level.
    ASSERT_FALSE(SaveAsked());
    View().SoundSlider->Value(0.0f);
    EXPECT_TRUE(View().SoundToggle->isDisable());
    EXPECT_EQ(User().SoundVolume(), 0);
    // Muting goes through the volume alone; the IsSound flag keeps its value when the slider
    // reaches 0.
    EXPECT_TRUE(User().IsSound());
    EXPECT_EQ(Vela::VLAudioManager::SP()->MusicVolume(), 0);
    EXPECT_EQ(Vela::VLAudioManager::SP()->SoundVolume(), 0);
    EXPECT_FALSE(SaveAsked());
    Raise(Vela::VLUIEvent::UIHide, {TGUIConfig::SetUpPanel});
    EXPECT_TRUE(SaveAsked());
}

TEST_F(SettingsTest, RaisingTheVolumeBringsTheEffectsBackAtOnce) {
    StartGame();
    User().SoundVolume(0);
    EnterLevel("L1");
    Open();
    EXPECT_TRUE(View().SoundToggle->isDisable());
    View().SoundSlider->Value(0.4f);
    EXPECT_FALSE(View().SoundToggle->isDisable());
    // IsSound is false here at volume 40 and true in the test above at volume 0, so it cannot be
    // read as "volume above zero".
    EXPECT_FALSE(User().IsSound());
    EXPECT_EQ(Vela::VLAudioManager::SP()->SoundVolume(), 40);
    EXPECT_EQ(Vela::VLAudioManager::SP()->MusicVolume(), 40);
}

TEST_F(SettingsTest, OpeningAndClosingUntouchedSavesNothing) {
    StartGame();
    EnterLevel("L1");
    Frames(1);
    // The second round opens a panel that has already been used once, so state kept from the first
    // closing would show up as a save request.
    for (int round = 0; round < 2; ++round) {
        Open();
        Close();
        EXPECT_FALSE(SaveAsked()) << round;
    }
}

TEST_F(SettingsTest, EveryVolumeSurvivesOpeningAndClosing) {
    StartGame();
    EnterLevel("L1");
    Open();
    // Tries each whole percent because the slider holds a float. 0.29f lies slightly below 0.29,
    // so multiplying it by 100 as a double and truncating would store 28, and each reopening could
    // lose another step.
    for (int v = 0; v <= 100; ++v) {
        View().SoundSlider->Value(static_cast<float>(v) / 100.0f);
        // Closed and opened again, twice: the slider set on opening must not move it.
        for (int round = 0; round < 2; ++round) {
            Raise(Vela::VLUIEvent::UIHide, {TGUIConfig::SetUpPanel});
            Raise(Vela::VLUIEvent::UIShow, {TGUIConfig::SetUpPanel});
        }
        ASSERT_EQ(User().SoundVolume(), v);
        ASSERT_NEAR(View().SoundSlider->Value(), v / 100.0f, 1e-6f);
    }
}

TEST_F(SettingsTest, TheIndicatorCannotBeFlippedByATap) {
    StartGame();
    EnterLevel("L1");
    Open();
    const bool before = View().SoundToggle->isDisable();
    Tap("SoundToggle");
    EXPECT_EQ(View().SoundToggle->isDisable(), before);
}

struct PageCase {
    // Passed to EnterLevel as it stands, and also used as the test's name suffix.
    const char* level;
    int page;
};

class HomePageTest : public SettingsTest, public ::testing::WithParamInterface<PageCase> {};

TEST_P(HomePageTest, RemembersThePageOfTheLevel) {
    StartGame();
    QDInstance::SP().XGCurPage = 30;
    // 7 is not the expected page in any case, so a home button that leaves the page untouched
    // fails.
    QDInstance::SP().m_count = 7;
    EnterLevel(GetParam().level);
    Open();
    Tap("HomeBtn", 3);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().Name(), "StageScene");
    EXPECT_EQ(QDInstance::SP().m_count, GetParam().page);
}

// With XGCurPage at 30, the expected pages fit (number - 1) / 30 in integer division: L30 gives 29
// / 30 = 0, L31 gives 30 / 30 = 1, and L0 gives -1 / 30, which C++ truncates to 0.
INSTANTIATE_TEST_SUITE_P(ThirtyAPage, HomePageTest,
                         ::testing::Values(PageCase{"L1", 0}, PageCase{"L30", 0},
                                           PageCase{"L31", 1}, PageCase{"L0", 0}),
                         [](const auto& info) { return std::string(info.param.level); });

TEST_F(SettingsTest, HomeWithNoCurrentLevelKeepsThePage) {
    StartGame();
    QDInstance::SP().m_count = 4;
    // Entering by scene name instead of through EnterLevel leaves no current level to derive a
    // page from, so the 4 set above has to survive.
    EnterScene("Level0");
    Raise(Vela::VLUIEvent::UIShow, {TGUIConfig::SetUpPanel});
    Tap("HomeBtn", 3);
    EXPECT_EQ(QDInstance::SP().m_count, 4);
}

TEST_F(SettingsTest, ButtonsLeadToTheOtherPanels) {
    StartGame();
    EnterLevel("L1");
    Open();
    Tap("AnswerBtn");
    EXPECT_FALSE(Shown("SetUpPanel"));
    EXPECT_TRUE(Shown("TipPanel"));
    Tap("Close");
    Open();
    Tap("HelpBtn");
    EXPECT_TRUE(Shown("GuidePanel"));
    Tap("OkBtn");
    EXPECT_FALSE(Shown("GuidePanel"));
    Tap("Close");
    Open();
    View().SoundSlider->Value(0.25f);
    Tap("ReplayBtn", 4);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().Name(), "PanelLevel1");
    // The panel went with the level, and its change was written.
    EXPECT_FALSE(Settings().IsUILoaded());
    // A second manager filled by Init sees only what was stored, so 25 (slider at 0.25) proves the
    // write and not just the value held in memory.
    TGUserDataManager reread;
    reread.Init();
    EXPECT_EQ(reread.SoundVolume(), 25);
}

}  // namespace
}  // namespace panels_test
