/*
 * Plays the end of a level in a running game and checks which panels are up, who hosts the tip and
 * the answer, and which calls reached the recording ads. Each test starts the game and enters L1
 * first, then ends the level by tapping a switch in the scene or by raising the panel's events
 * directly. What follows depends on frames: the level and its HUD go shortly after the end, while
 * the win or lose panel stays and takes over as host.
 */
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/render/sprite.h"
#include "engine/resources/resources.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/image.h"
#include "framework/ui/ui_event.h"
#include "game/core/level_manager.h"
#include "game/core/level_vo.h"
#include "game/core/tg_event.h"
#include "game/core/tg_ui_config.h"
#include "game/core/user_data_manager.h"
#include "game/panels/answer_panel_ctrl.h"
#include "game/panels/game_lose_panel_ctrl.h"
#include "game/panels/game_ui_ctrl.h"
#include "game/panels/game_win_panel_ctrl.h"
#include "game/panels/tip_panel_ctrl.h"
#include "panel_fixture.h"

namespace panels_test {
namespace {

class EndPanelsTest : public PanelFixture {
protected:
    // The cast behind these accessors is unchecked, so the id and the type have to name the same
    // panel.
    GameWinPanelCtrl& Win() { return Ctrl<GameWinPanelCtrl>(TGUIConfig::GameWinPanel); }
    GameLosePanelCtrl& Lose() { return Ctrl<GameLosePanelCtrl>(TGUIConfig::GameLosePanel); }
    GameUICtrl& Hud() { return Ctrl<GameUICtrl>(TGUIConfig::GameUI); }
    static std::string ActiveScene() { return engine::SceneManager::GetActiveScene().Name(); }
};

TEST_F(EndPanelsTest, WinWithoutPictureHidesTheImageAndPlacesTheAds) {
    StartGame();
    EnterLevel("L1");
    // Drops what was recorded while the level came up, so the exact list below holds only what the
    // win causes.
    ads->calls.clear();
    Tap("WinSwitch");
    ASSERT_TRUE(Win().IsUILoaded());
    EXPECT_TRUE(Shown("GameWinPanel"));
    EXPECT_FALSE(Win().View()->TagImg->Enabled());
    // Nobody raised UIUserData before this win, so the panel has no data and switches its image
    // off.
    EXPECT_TRUE(Win().UserData().IsNone());
    // The whole list is compared, so the order counts too: the interstitial first, then the banner
    // away, then the rectangle.
    std::vector<std::string> expected = {"interstitial", "hide:banner", "show:rect"};
    EXPECT_EQ(ads->calls, expected);
    // The level below is cleared one frame after the end; the panel stays.
    Frames(2);
    EXPECT_FALSE(Hud().IsUILoaded());
    EXPECT_TRUE(Shown("GameWinPanel"));
    // The switch belongs to the level's scene, so its absence shows that the level itself was
    // cleared and not just the HUD.
    EXPECT_FALSE(Shown("WinSwitch"));
}

TEST_F(EndPanelsTest, PictureHandedOverIsShownAndDataThatIsNoPictureShowsNothing) {
    StartGame();
    EnterLevel("L1");
    // Holds an owning pointer for the whole test, so the sprite that star refers to cannot go away
    // before the comparison.
    std::shared_ptr<engine::Sprite> kept =
        engine::Resources::Load<engine::Sprite>("Sprites/UI/icon_star");
    engine::Ref<engine::Sprite> star = kept.get();
    ASSERT_TRUE(star);
    // The data goes out before the show event, so the panel already has it when it opens.
    Raise(Vela::VLUIEvent::UIUserData, {TGUIConfig::GameWinPanel, star});
    Raise(Vela::VLUIEvent::UIShow, {TGUIConfig::GameWinPanel});
    EXPECT_TRUE(Win().View()->TagImg->Enabled());
    EXPECT_EQ(Win().View()->TagImg->GetSprite().Get(), star.Get());

    // A number is data but no sprite: the image is enabled and stays empty, unlike the case
    // without data, where it is disabled.
    Raise(Vela::VLUIEvent::UIUserData, {TGUIConfig::GameLosePanel, 12});
    Raise(Vela::VLUIEvent::UIShow, {TGUIConfig::GameLosePanel});
    EXPECT_TRUE(Lose().View()->TagImg->Enabled());
    EXPECT_EQ(Lose().View()->TagImg->GetSprite().Get(), nullptr);
}

TEST_F(EndPanelsTest, LoseThenTipTakesTheRectAdAwayUntilTheTipCloses) {
    StartGame();
    EnterLevel("L1");
    Tap("LoseSwitch");
    Frames(2);  // the HUD goes with the level
    ASSERT_FALSE(Hud().IsUILoaded());
    // Forgets the calls made by the loss, so the lists below begin with the tip's own hide.
    ads->calls.clear();
    Tap("TipBtn");
    auto& tip = Ctrl<TipPanelCtrl>(TGUIConfig::TipPanel);
    ASSERT_TRUE(tip.IsUILoaded());
    // Adopted by the lose panel, the only host left.
    EXPECT_EQ(tip.View()->GetGameObject()->GetTransform()->Parent(),
              Lose().View()->GetGameObject()->GetTransform());
    EXPECT_EQ(ads->RectCalls(), std::vector<std::string>{"hide:rect"});
    Tap("Close");
    EXPECT_FALSE(Shown("TipPanel"));
    // The log is not cleared in between, so the earlier hide is still at the front of the list.
    EXPECT_EQ(ads->RectCalls(), (std::vector<std::string>{"hide:rect", "show:rect"}));
}

TEST_F(EndPanelsTest, GoingOnToTheAnswerKeepsTheAdAwayUntilTheAnswerCloses) {
    StartGame();
    OwnTip("L1");
    EnterLevel("L1");
    Tap("LoseSwitch");
    Frames(2);
    ads->calls.clear();
    Tap("TipBtn");
    Tap("GetAnswerBtn");
    ASSERT_TRUE(Shown("AnswerPanel"));
    EXPECT_FALSE(Shown("TipPanel"));
    auto& answer = Ctrl<AnswerPanelCtrl>(TGUIConfig::AnswerPanel);
    EXPECT_EQ(answer.View()->GetGameObject()->GetTransform()->Parent(),
              Lose().View()->GetGameObject()->GetTransform());
    // One hide for two panels: the tip closes as the answer opens, and the rectangle must not come
    // back between them.
    EXPECT_EQ(ads->RectCalls(), std::vector<std::string>{"hide:rect"});
    Tap("Close");
    EXPECT_EQ(ads->RectCalls(), (std::vector<std::string>{"hide:rect", "show:rect"}));
    // The panels it hosts go with the lose panel.
    Tap("ResetBtn", 3);
    EXPECT_FALSE(answer.IsUILoaded());
    EXPECT_FALSE(Ctrl<TipPanelCtrl>(TGUIConfig::TipPanel).IsUILoaded());
}

TEST_F(EndPanelsTest, TheDyingHudAdoptsNothingAfterTheEnd) {
    StartGame();
    EnterLevel("L1");
    // No frames after the tap, because two would already take the HUD away.
    Tap("LoseSwitch", 0);
    // Still the frame of the loss: both hosts exist, only the lose panel takes it.
    ASSERT_TRUE(Hud().IsUILoaded());
    Raise(Vela::VLUIEvent::UIShow, {TGUIConfig::TipPanel});
    auto& tip = Ctrl<TipPanelCtrl>(TGUIConfig::TipPanel);
    EXPECT_EQ(tip.View()->GetGameObject()->GetTransform()->Parent(),
              Lose().View()->GetGameObject()->GetTransform());
    // By now the HUD is gone, and a tip hung under it would have gone with it.
    Frames(3);
    EXPECT_TRUE(tip.IsUILoaded());
}

TEST_F(EndPanelsTest, AgainReloadsTheLevelAndTheNewHudHearsItsEvents) {
    StartGame();
    EnterLevel("L1");
    Tap("WinSwitch");
    ads->calls.clear();
    Tap("ResetBtn", 0);
    Frames(3);
    EXPECT_EQ(ActiveScene(), "PanelLevel1");
    EXPECT_FALSE(Win().IsUILoaded());
    // Leaving the win panel hides the rectangle once, and the fresh level does not bring it back.
    EXPECT_EQ(ads->RectCalls(), std::vector<std::string>{"hide:rect"});
    ASSERT_TRUE(Hud().IsUILoaded());
    // Code 2 asks for the previous button only, so both checks fail if the new HUD does not hear
    // the event.
    Raise(TGEvent::TGUI_GameUI_UpdateStageBtn, {2});
    EXPECT_TRUE(Shown("PreStageBtn"));
    EXPECT_FALSE(Shown("NextStageBtn"));
    Raise(TGEvent::TGUI_GameUI_VisbleStageBtnBox, {false, 2});
    EXPECT_FALSE(Shown("StageBtnBox"));
}

// Follows NextID through the level table: L1 names L2, which loads PanelLevel2; L2 has an empty
// NextID, so the second tap ends in StageScene.
TEST_F(EndPanelsTest, NextGoesOnAndAfterTheLastLevelToTheStageScreen) {
    StartGame();
    EnterLevel("L1");
    Tap("WinSwitch");
    Tap("NextBtn", 3);
    EXPECT_EQ(ActiveScene(), "PanelLevel2");
    ASSERT_NE(LevelManager::SP().CurLevelVo(), nullptr);
    EXPECT_EQ(LevelManager::SP().CurLevelVo()->ID, "L2");
    EXPECT_FALSE(Win().IsUILoaded());

    Tap("WinSwitch");
    Tap("NextBtn", 3);
    EXPECT_EQ(ActiveScene(), "StageScene");
    EXPECT_FALSE(Win().IsUILoaded());
}

TEST_F(EndPanelsTest, HomeLeavesForTheStageScreen) {
    StartGame();
    EnterLevel("L1");
    Tap("LoseSwitch");
    Tap("HomeBtn", 3);
    EXPECT_EQ(ActiveScene(), "StageScene");
    EXPECT_FALSE(Lose().IsUILoaded());
    // The log still holds the calls from the loss, so only the last one is checked.
    EXPECT_EQ(ads->RectCalls().back(), "hide:rect");
}

}  // namespace
}  // namespace panels_test
