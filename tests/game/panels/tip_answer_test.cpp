/*
 * Follows the tip button from the HUD to the tip panel or the answer panel; which one opens
 * depends on what the user data records as owned for the level. A purchase runs from a tap to the
 * recording ads object, whose reward sets the ownership flag, and the result is then checked in
 * the panel, the HUD and the analysis calls. Ownership that a test prepares has to be set before
 * the panel opens, since the controls are checked right after opening. Further tests cover the
 * paging of answers, missing texts, the language fallback and the opening animation.
 */
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/rect_transform.h"
#include "engine/render/sprite.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "framework/ui/ui_event.h"
#include "framework/widgets/vl_button_scale.h"
#include "framework/widgets/vl_image_gray.h"
#include "game/core/tg_event.h"
#include "game/core/tg_ui_config.h"
#include "game/core/user_data_manager.h"
#include "game/panels/answer_panel_ctrl.h"
#include "game/panels/game_ui_ctrl.h"
#include "game/panels/tip_panel_ctrl.h"
#include "panel_fixture.h"

namespace panels_test {
namespace {

using Vela::VLButtonScale;

class TipAnswerTest : public PanelFixture {
protected:
    TipPanelCtrl& Tip() { return Ctrl<TipPanelCtrl>(TGUIConfig::TipPanel); }
    AnswerPanelCtrl& Answer() { return Ctrl<AnswerPanelCtrl>(TGUIConfig::AnswerPanel); }
    GameUICtrl& Hud() { return Ctrl<GameUICtrl>(TGUIConfig::GameUI); }
    void OpenTip() { Tap("TipBtn"); }

    // One coloured image under the button is enough for false. A button with no VLImageGray below
    // it counts as gray, because the loop then finds nothing to object to.
    static bool Gray(VLButtonScale* button) {
        for (auto* gray :
             button->GetGameObject()->GetComponentsInChildren<Vela::VLImageGray>(true)) {
            if (!gray->IsGray())
                return false;
        }
        return true;
    }
    static bool Active(VLButtonScale* button) {
        return button->GetGameObject()->ActiveInHierarchy();
    }
    // The member pointer lets one helper read either IsTip or IsAnswer. A level without a record
    // yields false, and the short circuit keeps the empty optional from being dereferenced.
    bool Owned(const std::string& id, bool UserLevelData::*flag) {
        std::optional<UserLevelData> data = TGUserDataManager::SP().GetLevelData(id);
        return data && (*data).*flag;
    }
};

struct Owning {
    const char* name;
    // The only input of a case: whether the tip is owned before the level is entered. The fields
    // after it are expectations.
    bool tip;
    // getAnswer is about visibility and getAnswerUsable about being clickable. In the Fresh case
    // they differ: the answer button is on screen but refuses taps until the tip is owned.
    bool tipBox, getTip, getAnswer, getAnswerUsable, showAnswer;
};

class TipControlsTest : public TipAnswerTest, public ::testing::WithParamInterface<Owning> {};

TEST_P(TipControlsTest, FollowWhatIsOwned) {
    const Owning& c = GetParam();
    StartGame();
    if (c.tip)
        OwnTip("L1");
    EnterLevel("L1");
    OpenTip();
    TipPanel& view = *Tip().View();
    EXPECT_EQ(view.tipBox->ActiveInHierarchy(), c.tipBox);
    EXPECT_EQ(Active(view.getTipBtn.Get()), c.getTip);
    EXPECT_EQ(Active(view.getAnswerBtn.Get()), c.getAnswer);
    EXPECT_EQ(view.getAnswerBtn->interactable(), c.getAnswerUsable);
    // The gray look has to be the exact opposite of being clickable, so a button that works but
    // looks disabled fails too.
    EXPECT_EQ(Gray(view.getAnswerBtn.Get()), !c.getAnswerUsable);
    EXPECT_EQ(Active(view.showAnswerBtn.Get()), c.showAnswer);
    // Without the tip its box is hidden, so the text is compared only in the case that shows it.
    if (c.tip) {
        EXPECT_EQ(view.tipTxt->GetText(), "Look under the rug.");
    }
}

// The third state, answer owned, opens the answer panel instead (below).
INSTANTIATE_TEST_SUITE_P(Owning, TipControlsTest,
                         ::testing::Values(Owning{"Fresh", false, false, true, true, false, false},
                                           Owning{"TipOwned", true, true, false, true, true,
                                                  false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TipAnswerTest, AnswerOwnedGoesStraightToTheAnswer) {
    StartGame();
    OwnAnswer("L1");
    EnterLevel("L1");
    OpenTip();
    EXPECT_FALSE(Shown("TipPanel"));
    ASSERT_TRUE(Shown("AnswerPanel"));
    EXPECT_EQ(Answer().PageCount(), 3);
}

TEST_F(TipAnswerTest, BuyingTheTipThenTheAnswer) {
    StartGame();
    EnterLevel("L1");
    OpenTip();
    // autoReward is left at the fixture's setting here, which grants the reward within the tap, so
    // the results can be checked straight away.
    Tap("GetTipBtn");
    EXPECT_TRUE(Owned("L1", &UserLevelData::IsTip));
    EXPECT_TRUE(Tip().View()->tipBox->ActiveInHierarchy());
    EXPECT_TRUE(Tip().View()->getAnswerBtn->interactable());
    // Compares sprite pointers, so the HUD button must use the very TipLight sprite and not one
    // that looks like it.
    EXPECT_EQ(Hud().View()->TipBtn->GetComponent<engine::Image>()->GetSprite().Get(),
              Hud().View()->TipLight.Get());
    // This tap works only because owning the tip has just made the answer button clickable; from a
    // fresh state the same tap buys nothing.
    Tap("GetAnswerBtn");
    EXPECT_TRUE(Owned("L1", &UserLevelData::IsAnswer));
    EXPECT_FALSE(Shown("TipPanel"));
    EXPECT_TRUE(Shown("AnswerPanel"));
    // The whole list is compared, so a purchase that reports twice or not at all fails; two
    // purchases give two equal entries.
    EXPECT_EQ(analysis->calls,
              (std::vector<std::string>{"completed:观看视频", "completed:观看视频"}));
    EXPECT_EQ(ads->calls.back(), "video");
}

TEST_F(TipAnswerTest, VideoClosedEarlyChangesNothingButTheReport) {
    StartGame();
    EnterLevel("L1");
    OpenTip();
    // A value of false makes the video end without a reward, as when the player closes it early.
    ads->autoReward = false;
    Tap("GetTipBtn");
    EXPECT_FALSE(Owned("L1", &UserLevelData::IsTip));
    EXPECT_FALSE(Tip().View()->tipBox->ActiveInHierarchy());
    // The offer stays on screen after the failure, so the player can try again.
    EXPECT_TRUE(Shown("GetTipBtn"));
    EXPECT_EQ(analysis->calls, std::vector<std::string>{"failed:观看视频:未看完视频"});
}

TEST_F(TipAnswerTest, TheAnswerCannotBeBoughtBeforeTheTip) {
    StartGame();
    EnterLevel("L1");
    OpenTip();
    Tap("GetAnswerBtn");
    EXPECT_FALSE(Owned("L1", &UserLevelData::IsAnswer));
    // The empty check comes first because back() on an empty vector is undefined. Other ad calls
    // are allowed; only a video as the last one would mean the tap got through.
    EXPECT_TRUE(ads->calls.empty() || ads->calls.back() != "video");
}

// The video ends after the level was lost (the panel gone with the HUD), or
// after the player left for the stage screen (no current level at all).
class LateRewardTest : public TipAnswerTest, public ::testing::WithParamInterface<bool> {};

TEST_P(LateRewardTest, IsBookedToTheLevelItWasAskedFor) {
    StartGame();
    EnterLevel("L1");
    OpenTip();
    // With no value set, the video gets neither a reward nor a refusal, and its end stays open
    // until the test calls Reward.
    ads->autoReward.reset();
    Tap("GetTipBtn");
    if (GetParam()) {
        EnterScene("StageScene");
    } else {
        // The tip panel is closed before the level is lost, and two frames then pass before the
        // panel is expected to be gone.
        Tap("Close");
        Tap("LoseSwitch");
        Frames(2);
    }
    // With the panel unloaded, the reward cannot rely on the view or on the current level; the
    // level id has to be remembered from the moment the video was asked for.
    EXPECT_FALSE(Tip().IsUILoaded());
    RecordingAds::Reward(true);
    EXPECT_TRUE(Owned("L1", &UserLevelData::IsTip));
    EXPECT_EQ(analysis->calls.back(), "completed:观看视频");
}

INSTANTIATE_TEST_SUITE_P(After, LateRewardTest, ::testing::Values(false, true),
                         [](const auto& info) {
                             return std::string(info.param ? "LeavingTheLevel" : "ALoss");
                         });

TEST_F(TipAnswerTest, PagesOfAnAnswer) {
    StartGame();
    OwnAnswer("L1");
    EnterLevel("L1");
    OpenTip();
    // This reference serves until the level is entered again; after that the test goes through
    // Answer() anew.
    AnswerPanel& view = *Answer().View();
    // Both lambdas read the state at the time of the call, so the same check can be repeated after
    // each tap.
    auto pre = [&] { return view.PreBtn->GetGameObject()->ActiveInHierarchy(); };
    auto next = [&] { return view.NextBtn->GetGameObject()->ActiveInHierarchy(); };
    // Pages count from 0. With three of them, page 0 has no previous arrow, page 1 has both, and
    // page 2 has no next arrow.
    EXPECT_FALSE(pre());
    EXPECT_TRUE(next());
    EXPECT_EQ(view.TipText->GetText(), "Page one: take the key.");
    Tap("NextBtn");
    EXPECT_TRUE(pre());
    EXPECT_TRUE(next());
    Tap("NextBtn");
    EXPECT_EQ(Answer().Page(), 2);
    EXPECT_TRUE(pre());
    EXPECT_FALSE(next());
    EXPECT_EQ(view.TipText->GetText(), "Page three: light the lamp.");
    EXPECT_NE(view.TipImg->GetSprite().Get(), nullptr);
    // Reopened within the level: the page last seen.
    Tap("Close");
    EXPECT_FALSE(Shown("AnswerPanel"));
    OpenTip();
    EXPECT_EQ(Answer().Page(), 2);
    EXPECT_EQ(view.TipText->GetText(), "Page three: light the lamp.");
    // A new level starts at the first page.
    EnterLevel("L1");
    OpenTip();
    EXPECT_EQ(Answer().Page(), 0);
}

TEST_F(TipAnswerTest, OnePageHidesBothArrows) {
    StartGame();
    // The tests that own something on L2 or L3 unlock the level's data first; L1 is used without
    // this step.
    TGUserDataManager::SP().UnlockLevelDataType("L2");
    OwnAnswer("L2");
    EnterLevel("L2");
    OpenTip();
    AnswerPanel& view = *Answer().View();
    // Page 0 is the first and the last page at once, so both conditions for hiding an arrow hold.
    EXPECT_FALSE(view.PreBtn->GetGameObject()->ActiveInHierarchy());
    EXPECT_FALSE(view.NextBtn->GetGameObject()->ActiveInHierarchy());
    EXPECT_EQ(view.TipText->GetText(), "The only page.");
}

TEST_F(TipAnswerTest, LevelWithoutTipOrPagesShowsEmptyAndStaysUsable) {
    StartGame();
    EnterLevel("L3");
    // Nothing is owned on L3, so the tip button would lead to the tip panel; raising the event
    // reaches the answer panel directly.
    Raise(Vela::VLUIEvent::UIShow, {TGUIConfig::AnswerPanel});
    AnswerPanel& view = *Answer().View();
    EXPECT_EQ(Answer().PageCount(), 0);
    EXPECT_EQ(view.TipText->GetText(), "");
    EXPECT_FALSE(view.TipImg->Enabled());
    // With no pages the last index would be -1, so a rule that hides the arrow only when the page
    // equals the last index would leave it visible here.
    EXPECT_FALSE(view.NextBtn->GetGameObject()->ActiveInHierarchy());
    Tap("Close");
    EXPECT_FALSE(Shown("AnswerPanel"));
    // A tip bought for it shows an empty text; the panel still works.
    TGUserDataManager::SP().UnlockLevelDataType("L3");
    OwnTip("L3");
    // The level is not entered again, so the tip bought in the meantime has to be picked up when
    // the panel opens.
    OpenTip();
    EXPECT_TRUE(Tip().View()->tipBox->ActiveInHierarchy());
    EXPECT_EQ(Tip().View()->tipTxt->GetText(), "");
    Tap("Close");
    EXPECT_FALSE(Shown("TipPanel"));
}

TEST_F(TipAnswerTest, NoCurrentLevelGraysTheVideosAndBuysNothing) {
    StartGame();
    EnterLevel("L1");
    // L1 is visited first so that there is an earlier level to which a purchase could wrongly be
    // booked; the last check rules that out.
    EnterScene("Level0");
    Raise(Vela::VLUIEvent::UIShow, {TGUIConfig::TipPanel});
    TipPanel& view = *Tip().View();
    EXPECT_FALSE(view.getTipBtn->interactable());
    EXPECT_FALSE(view.getAnswerBtn->interactable());
    // Drops calls recorded while entering, so the empty check below speaks about the tap alone.
    ads->calls.clear();
    Tap("GetTipBtn");
    EXPECT_TRUE(ads->calls.empty());
    EXPECT_FALSE(Owned("L1", &UserLevelData::IsTip));
}

TEST_F(TipAnswerTest, TipInTheDeviceLanguageFallingBackToEnglish) {
    StartGame("zh-CN");
    OwnTip("L1");
    EnterLevel("L1");
    OpenTip();
    EXPECT_EQ(Tip().View()->tipTxt->GetText(), "看看地毯下面。");
    Tap("Close");
    TGUserDataManager::SP().UnlockLevelDataType("L2");
    OwnTip("L2");
    EnterLevel("L2");
    OpenTip();
    // L2 shows its English text on the same zh-CN device where L1 showed Chinese, so the fallback
    // is decided per text and not for the whole game.
    EXPECT_EQ(Tip().View()->tipTxt->GetText(), "The lamp needs a box.");
}

TEST_F(TipAnswerTest, PopUpsGrowInWithAnOvershoot) {
    StartGame();
    EnterLevel("L1");
    Raise(Vela::VLUIEvent::UIShow, {TGUIConfig::TipPanel});
    engine::Transform* box = Tip().View()->box.Get();
    // Read before a frame has run: the box has to start from nothing, or it would flash at full
    // size.
    EXPECT_FLOAT_EQ(box->LocalScale().x, 0.0f);
    float peak = 0;
    for (int i = 0; i < 30; ++i) {
        Frames(1);
        // The overshoot lasts only a few frames, so the largest scale is kept. Growth that just
        // ran up to 1 would leave the peak at 1.0 and fail the strict comparison below.
        peak = std::max(peak, box->LocalScale().x);
    }
    EXPECT_GT(peak, 1.0f);
    EXPECT_FLOAT_EQ(box->LocalScale().x, 1.0f);
}

}  // namespace
}  // namespace panels_test
