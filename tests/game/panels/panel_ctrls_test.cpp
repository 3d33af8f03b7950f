/*
 * Checks parts of the panel code that need no running game: controllers built from their records
 * alone, the bag's event registration, the rounding of the volume, and the language choice of a
 * label. The controller tests put an event manager of their own in place before building anything
 * and take it out at the end; only the label test needs an engine application.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/game_object.h"
#include "engine/ui/text.h"
#include "framework/event_manager.h"
#include "game/core/tg_event.h"
#include "game/core/tg_ui_config.h"
#include "game/panels/answer_panel_ctrl.h"
#include "game/panels/bag_item_panel_ctrl.h"
#include "game/panels/bag_panel_ctrl.h"
#include "game/panels/game_lose_panel_ctrl.h"
#include "game/panels/game_ui_ctrl.h"
#include "game/panels/game_win_panel_ctrl.h"
#include "game/panels/guide_panel_ctrl.h"
#include "game/panels/set_up_panel_ctrl.h"
#include "game/panels/tg_lang_label.h"
#include "game/panels/tip_panel_ctrl.h"
#include "support/app_fixture.h"

namespace {

using Vela::VLUIVo;

template <class Ctrl>
void ExpectUnloaded(int id, const char* url) {
    // Built on the stack from a bare record, so the id and the url can only come from the record
    // and no view is loaded.
    Ctrl ctrl(VLUIVo::Create(id, url, 0, false));
    EXPECT_TRUE(ctrl.IsUIRelationShip());
    EXPECT_FALSE(ctrl.IsUILoaded());
    EXPECT_EQ(ctrl.UIVo().UIID, id);
    EXPECT_EQ(ctrl.UIVo().Url, url);
}

TEST(PanelCtrls, EachIsBuiltFromItsRecordWithoutAView) {
    Vela::VLEventManager events;
    // The manager lives on this test's stack, so it is made current before the first controller
    // and replaced by null before it goes out of scope.
    Vela::VLEventManager::SP(&events);
    ExpectUnloaded<GameUICtrl>(TGUIConfig::GameUI, "GameUI");
    ExpectUnloaded<BagPanelCtrl>(TGUIConfig::BagPanel, "BagPanel");
    ExpectUnloaded<GameWinPanelCtrl>(TGUIConfig::GameWinPanel, "GameWinPanel");
    ExpectUnloaded<GameLosePanelCtrl>(TGUIConfig::GameLosePanel, "GameLosePanel");
    ExpectUnloaded<BagItemPanelCtrl>(TGUIConfig::BagItemPanel, "BagItemPanel");
    ExpectUnloaded<AnswerPanelCtrl>(TGUIConfig::AnswerPanel, "AnswerPanel");
    ExpectUnloaded<SetUpPanelCtrl>(TGUIConfig::SetUpPanel, "SetUpPanel");
    ExpectUnloaded<TipPanelCtrl>(TGUIConfig::TipPanel, "TipPanel");
    ExpectUnloaded<GuidePanelCtrl>(TGUIConfig::GuidePanel, "GuidePanel");
    Vela::VLEventManager::SP(nullptr);
}

TEST(PanelCtrls, BagHearsItsEventsForItsLifeOnly) {
    Vela::VLEventManager events;
    Vela::VLEventManager::SP(&events);
    {
        auto bag = std::make_shared<BagPanelCtrl>(VLUIVo::Create(2, "BagPanel", 0, true));
        // Building the controller is enough to register it, once; at() throws if the tag is
        // unknown.
        EXPECT_EQ(events.TagMaps().at(TGEvent::PickUpItem).size(), 1u);
        // Without a bag on screen a pick-up is dropped, not queued.
        events.ExecuteEvent(TGEvent::PickUpItem, {1});
        EXPECT_EQ(bag->QueueCount(), 0u);
        EXPECT_FALSE(bag->IsShowing());
    }
    // The bag has just been destroyed. After an update its handler must be gone, whether the
    // manager drops the tag or keeps an empty list.
    events.Update();
    EXPECT_TRUE(events.TagMaps().count(TGEvent::PickUpItem) == 0 ||
                events.TagMaps().at(TGEvent::PickUpItem).empty());
    Vela::VLEventManager::SP(nullptr);
}

TEST(PanelCtrls, VolumeRoundsToNearest) {
    // A float slider gives 0.53 back as 0.52999997: truncation would lose a point.
    for (int v = 0; v <= 100; ++v)
        EXPECT_EQ(SetUpPanelCtrl::VolumeOf(static_cast<float>(v) / 100.0f), v) << v;
    // Values outside 0 to 1 are clamped, where plain rounding would give -20 and 150.
    EXPECT_EQ(SetUpPanelCtrl::VolumeOf(-0.2f), 0);
    EXPECT_EQ(SetUpPanelCtrl::VolumeOf(1.5f), 100);
}

class LangLabelTest : public engine::testing::AppFixture {};

TEST_F(LangLabelTest, PicksTheLanguageWithItsFallbacks) {
    engine::GameObject* go = engine::GameObject::Create("Label", nullptr, true);
    auto* text = go->AddComponent<engine::Text>();
    text->SetText("template");
    auto* label = go->AddComponent<TGLangLabel>();
    label->texts = {{"en", "Tip"}, {"zh-cn", "提示"}};
    struct Case {
        const char* lang;
        const char* shown;
    };
    // Another Chinese tag falls back to zh-cn, and languages without a text fall back to en. One
    // label takes the cases in turn, so each call has to replace the previous text.
    for (Case c : {Case{"en", "Tip"}, Case{"zh-cn", "提示"}, Case{"zh-hk", "提示"},
                   Case{"jp", "Tip"}, Case{"ko", "Tip"}}) {
        label->Apply(c.lang);
        EXPECT_EQ(text->GetText(), c.shown) << c.lang;
    }
    label->texts = {{"zh-hk", "提示"}};
    // The loop left "Tip" in the label; resetting it shows that Apply writes nothing here, as the
    // zh-hk text is no fallback for en.
    text->SetText("template");
    label->Apply("en");
    EXPECT_EQ(text->GetText(), "template");  // no word for it: the template's stays
}

}  // namespace
