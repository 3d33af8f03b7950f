/*
 * Checks the in-level HUD through the events it hears and the taps it gets: stage buttons, the
 * reasons that hide their box, the touch lock, the bag strip, the level number and its place among
 * the other panels. The HUD comes up with a level's scene, so StartGame and EnterLevel have to run
 * before its view is used. Events are raised straight on the bus, and the results are read back
 * from active objects or from the view.
 */
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/rect_transform.h"
#include "engine/core/transform.h"
#include "engine/render/sprite.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "framework/ui/ui_event.h"
#include "framework/ui/ui_manager.h"
#include "framework/widgets/vl_button_scale.h"
#include "framework/widgets/vl_image_gray.h"
#include "game/core/tg_event.h"
#include "game/core/tg_help_utils.h"
#include "game/core/tg_ui_config.h"
#include "game/panels/game_ui_ctrl.h"
#include "panel_fixture.h"

namespace panels_test {
namespace {

using Vela::VLUIEvent;

class HudTest : public PanelFixture {
protected:
    // Looks the controller up on each call, so a test gets the one now registered; View() may be
    // used only while the HUD is loaded.
    GameUICtrl& Hud() {
        return *static_cast<GameUICtrl*>(Vela::VLUIMananger::SP().GetUICtrl(TGUIConfig::GameUI));
    }
    GameUI& View() { return *Hud().View(); }
};

TEST_F(HudTest, ComesWithTheLevelAndGoesWithIt) {
    StartGame();
    EnterLevel("L1");
    ASSERT_TRUE(Hud().IsUILoaded());
    EXPECT_TRUE(Shown("SV"));
    // The drag layer is the HUD's own rectangle, so it has to fall back to null when the HUD goes.
    EXPECT_EQ(TGHelpUtils::ItemDragLayer().Get(), View().GetGameObject()->GetRectTransform());
    // This scene holds only a camera and no LevelScene object, so nothing brings a HUD up again.
    EnterScene("StageScene");
    EXPECT_FALSE(Hud().IsUILoaded());
    EXPECT_EQ(TGHelpUtils::ItemDragLayer().Get(), nullptr);
}

TEST_F(HudTest, StageButtonsFollowTheCode) {
    StartGame();
    EnterLevel("L1");
    struct Case {
        int code;
        bool pre, next;
    };
    // The codes hit the same HUD one after another, so each must also undo the last: 2 leaves the
    // previous button on, and the unknown 7 has to turn it off again, just as -1 shows neither.
    for (Case c : {Case{-1, false, false}, Case{0, false, true}, Case{1, true, true},
                   Case{2, true, false}, Case{7, false, false}}) {
        Raise(TGEvent::TGUI_GameUI_UpdateStageBtn, {c.code});
        EXPECT_EQ(Shown("PreStageBtn"), c.pre) << c.code;
        EXPECT_EQ(Shown("NextStageBtn"), c.next) << c.code;
    }
}

TEST_F(HudTest, BoxStaysHiddenWhileAnyReasonHolds) {
    StartGame();
    EnterLevel("L1");
    Raise(TGEvent::TGUI_GameUI_UpdateStageBtn, {1});
    // Each reason is a bit of its own. Camera is set, then Switch is set and cleared again, which
    // leaves Camera and keeps the box hidden; clearing Camera brings the tag to 0 and the box
    // back.
    Raise(TGEvent::TGUI_GameUI_VisbleStageBtnBox, {false, TGHelpUtils::StageVisbleBox_Camera_Mask});
    EXPECT_FALSE(Shown("StageBtnBox"));
    Raise(TGEvent::TGUI_GameUI_VisbleStageBtnBox, {false, TGHelpUtils::StageVisbleBox_Switch_Mask});
    Raise(TGEvent::TGUI_GameUI_VisbleStageBtnBox, {true, TGHelpUtils::StageVisbleBox_Switch_Mask});
    EXPECT_FALSE(Shown("StageBtnBox"));
    Raise(TGEvent::TGUI_GameUI_VisbleStageBtnBox, {true, TGHelpUtils::StageVisbleBox_Camera_Mask});
    EXPECT_TRUE(Shown("StageBtnBox"));
    EXPECT_EQ(Hud().VisbleTag(), 0);
}

TEST_F(HudTest, NextStageHidesTheBoxAndAsksForTheStage) {
    StartGame();
    EnterLevel("L1");
    Raise(TGEvent::TGUI_GameUI_UpdateStageBtn, {1});
    // Listening starts after the set-up event, just before the tap whose request is to be
    // recorded.
    Listen({TGEvent::ChangeStage});
    // Starts as true, so the check below also fails if the callback never runs.
    bool boxWhileAsking = true;
    // Runs while the event is being executed, so it sees the screen at the moment of the request:
    // the box must be hidden before the stage is asked for, not after.
    onEvent = [&](const std::string&) { boxWhileAsking = Shown("StageBtnBox"); };
    Tap("NextStageBtn");
    ASSERT_EQ(events.Count(TGEvent::ChangeStage), 1);
    // The argument is a step and not a stage number: 1 goes forward, and the previous button sends
    // -1.
    EXPECT_EQ(events.args[0].GetInt(0), 1);
    EXPECT_FALSE(boxWhileAsking);
    // The level's transition reports the camera moved: the box is back, on the last stage.
    Frames(30);
    EXPECT_TRUE(Shown("StageBtnBox"));
    // The fixture level has two stages, so one step from the first reaches the last, where only
    // the way back is offered.
    EXPECT_TRUE(Shown("PreStageBtn"));
    EXPECT_FALSE(Shown("NextStageBtn"));
}

TEST_F(HudTest, TouchLockLeavesStageButtonsVisibleGrayAndDeaf) {
    StartGame();
    EnterLevel("L1");
    Raise(TGEvent::TGUI_GameUI_UpdateStageBtn, {1});
    // The flag tells whether touch is allowed, whatever the event's name suggests: false locks the
    // buttons and true frees them.
    Raise(TGEvent::GameTouchBan, {false});
    Listen({TGEvent::ChangeStage});
    Tap("NextStageBtn");
    Tap("PreStageBtn");
    EXPECT_EQ(events.Count(TGEvent::ChangeStage), 0);
    EXPECT_TRUE(Shown("NextStageBtn"));
    EXPECT_FALSE(View().NextStageBtn->interactable());
    EXPECT_TRUE(View().NextStageBtn->GetComponentInChildren<Vela::VLImageGray>()->IsGray());
    Raise(TGEvent::GameTouchBan, {true});
    Tap("PreStageBtn");
    ASSERT_EQ(events.Count(TGEvent::ChangeStage), 1);
    EXPECT_EQ(events.args[0].GetInt(0), -1);
}

TEST_F(HudTest, TipBoughtEarlierLightsTheButtonAtOnce) {
    StartGame();
    OwnTip("L1");
    EnterLevel("L1");
    // No event is raised after the level starts, so the lit sprite can come only from the stored
    // progress.
    EXPECT_EQ(View().TipBtn->image()->GetSprite().Get(), View().TipLight.Get());
}

TEST_F(HudTest, BagStripFollowsUpdateBagPanel) {
    StartGame();
    EnterLevel("L1");
    Raise("UpdateBagPanel", {false});
    EXPECT_FALSE(Shown("ItemBG"));
    EXPECT_FALSE(Shown("SV"));
    // Only the strip's background and its scroll area go; the bag panel itself stays active.
    EXPECT_TRUE(Shown("BagPanel"));
    Raise("UpdateBagPanel", {true});
    EXPECT_TRUE(Shown("ItemBG"));
    EXPECT_TRUE(Shown("SV"));
}

TEST_F(HudTest, BadArgumentsAreIgnored) {
    StartGame();
    EnterLevel("L1");
    // Sets a known state first, with both buttons on, so that a bad event acted upon would show in
    // the checks below.
    Raise(TGEvent::TGUI_GameUI_UpdateStageBtn, {1});
    // The bad events in turn: text for a number, a missing reason, no argument at all, a number
    // for a flag, and a number for an object.
    Raise(TGEvent::TGUI_GameUI_UpdateStageBtn, {"two"});
    Raise(TGEvent::TGUI_GameUI_VisbleStageBtnBox, {false});
    Raise(TGEvent::GameTouchBan, {});
    Raise("UpdateBagPanel", {3});
    Raise(TGEvent::TGUI_GameUI_AddChild, {5});
    EXPECT_TRUE(Shown("PreStageBtn"));
    EXPECT_TRUE(Shown("StageBtnBox"));
    EXPECT_TRUE(View().NextStageBtn->interactable());
    EXPECT_TRUE(Shown("SV"));
}

TEST_F(HudTest, GuideLiesOverTheHudAndItsCloseControlClosesIt) {
    StartGame();
    EnterLevel("L1");
    Raise(Vela::VLUIEvent::UIShow, {TGUIConfig::GuidePanel});
    engine::GameObject* guide = Find("GuidePanel");
    ASSERT_NE(guide, nullptr);
    // Same parent and a higher sibling index: later siblings are drawn over earlier ones, so the
    // guide covers the HUD without being its child.
    EXPECT_EQ(guide->GetTransform()->Parent(), View().GetGameObject()->GetTransform()->Parent());
    EXPECT_GT(guide->GetTransform()->GetSiblingIndex(),
              View().GetGameObject()->GetTransform()->GetSiblingIndex());
    Tap("Close");
    EXPECT_FALSE(Shown("GuidePanel"));
    EXPECT_TRUE(Shown("GameUI"));
}

TEST_F(HudTest, LevelNumberIsWrittenOnceTheLabelStarts) {
    StartGame();
    EnterLevel("L2");
    // EnterLevel lets two frames pass, which gives the label time to start and write its number.
    EXPECT_EQ(View().LevelTxt->GetText(), "2");
    // A scene entered by name (the tutorial) has no level record: no number of
    // another level, and no template default either.
    EnterScene("PanelLevel1");
    EXPECT_EQ(View().LevelTxt->GetText(), "0");
}

// Taps and drops must reach the level around the panels: no panel may catch
// the pointer with a graphic as large as the screen.
TEST_F(HudTest, NoPanelCatchesThePointerAllOverTheScreen) {
    StartGame();
    EnterLevel("L1");
    // Opens seven panels on top of the HUD, so that one pass over the canvas can check them
    // together.
    for (int id : {TGUIConfig::GuidePanel, TGUIConfig::TipPanel, TGUIConfig::SetUpPanel,
                   TGUIConfig::BagItemPanel, TGUIConfig::AnswerPanel, TGUIConfig::GameWinPanel,
                   TGUIConfig::GameLosePanel})
        Raise(Vela::VLUIEvent::UIShow, {id});
    // Gives the panels time to open and be laid out before their rectangles are read.
    Frames(30);
    const engine::Rect screen = View().GetGameObject()->GetRectTransform()->GetRect();
    int catching = 0;
    // Starts from the HUD's parent, so panels hanging beside the HUD are searched as well as its
    // own children.
    for (engine::Graphic* g : View()
                                  .GetGameObject()
                                  ->GetTransform()
                                  ->Parent()
                                  ->GetGameObject()
                                  ->GetComponentsInChildren<engine::Graphic>()) {
        if (!g->RaycastTargetFlag())
            continue;
        ++catching;
        const engine::Rect r = g->GetGameObject()->GetRectTransform()->GetRect();
        // One short side is enough to pass, so a full-width bar is allowed. With a screen of 640
        // by 1136, a graphic fails only at 608 or more wide and about 1079 or more high.
        EXPECT_TRUE(r.width < screen.width * 0.95f || r.height < screen.height * 0.95f)
            << g->GetGameObject()->Name() << " catches the pointer over the whole screen";
    }
    // Without this the test would also pass if the search found no graphics that catch the
    // pointer.
    EXPECT_GT(catching, 10);
}

}  // namespace
}  // namespace panels_test
