// Templates that lack fields: one log line per missing piece, and what is
// left of the panel still works.

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/resources/resources.h"
#include "framework/ui/ui_event.h"
#include "game/core/tg_event.h"
#include "game/core/tg_ui_config.h"
#include "game/core/user_data_manager.h"
#include "game/panels/game_ui_ctrl.h"
#include "game/panels/tip_panel_ctrl.h"
#include "panel_fixture.h"

namespace panels_test {
namespace {

// SetUp does not start the game, so a test can replace a template first and then call StartGame
// itself.
class BrokenTemplatesTest : public PanelFixture {
protected:
    // Puts this test's own text in place of a shipped template.
    void Replace(const std::string& file, const std::string& text) {
        // Clearing the cache after the write makes the next load read the new text instead of a
        // copy loaded earlier.
        std::filesystem::remove(assets / file);
        assets.Write(file, text);
        engine::Resources::ClearCache();
    }
};

TEST_F(BrokenTemplatesTest, HudWithoutStageBoxAndTipLightStillRuns) {
    Replace("GameUI.json", R"({"objects": [
      { "id": 1, "name": "GameUI", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0],
        "components": [ { "type": "GameUI", "MenuBtn": { "ref": 2 } } ],
        "children": [
          { "id": 2, "name": "MenuBtn", "sizeDelta": [110, 110],
            "components": [ { "type": "Image" }, { "type": "VLButtonScale" } ] } ] } ]})");
    // Capturing has to begin before the game starts, or messages logged while the panels load
    // would be missed.
    engine::LogCapture log;
    StartGame();
    OwnTip("L1");
    EnterLevel("L1");
    // The template sets just MenuBtn, and each of the seven other fields gets one line, not one
    // per use.
    EXPECT_EQ(log.Count("GameUI: template has no"), 7);
    EXPECT_TRUE(log.Contains("GameUI: template has no StageBtnBox"));
    // These requests reach for pieces the template lacks. They must pass without effect, and the
    // one button that is left must still open its panel.
    Raise(TGEvent::TGUI_GameUI_UpdateStageBtn, {1});
    Raise(TGEvent::TGUI_GameUI_VisbleStageBtnBox, {false, 1});
    Raise(TGEvent::GameTouchBan, {false});
    Raise("UpdateBagPanel", {false});
    Raise(TGEvent::TGUI_GameUI_UpdateTipBtn);
    Tap("MenuBtn");
    EXPECT_TRUE(Shown("SetUpPanel"));
}

TEST_F(BrokenTemplatesTest, TipPanelWithoutItsTextAndAnswerButtons) {
    Replace("TipPanel.json", R"({"objects": [
      { "id": 1, "name": "TipPanel", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0],
        "components": [ { "type": "TipPanel", "getTipBtn": { "ref": 2 } } ],
        "children": [
          { "id": 2, "name": "GetTipBtn", "sizeDelta": [300, 110],
            "components": [ { "type": "Image" }, { "type": "VLButtonScale" } ] } ] } ]})");
    engine::LogCapture log;
    StartGame();
    EnterLevel("L1");
    Tap("TipBtn");
    EXPECT_TRUE(log.Contains("TipPanel: template has no tipTxt"));
    EXPECT_TRUE(log.Contains("TipPanel: template has no getAnswerBtn"));
    // The remaining button must do its full job without the text field: the tip is stored in the
    // level's saved data.
    Tap("GetTipBtn");
    std::optional<UserLevelData> data = TGUserDataManager::SP().GetLevelData("L1");
    ASSERT_TRUE(data);
    EXPECT_TRUE(data->IsTip);
    Raise(Vela::VLUIEvent::UIHide, {TGUIConfig::TipPanel});
    EXPECT_FALSE(Shown("TipPanel"));
}

TEST_F(BrokenTemplatesTest, ATemplateWithoutItsViewLeavesThePanelClosed) {
    // The object exists but carries no component, so the panel has no view to work with. The menu
    // tap must leave it closed instead of half open.
    Replace("SetUpPanel.json", R"({"objects": [ { "name": "SetUpPanel" } ]})");
    StartGame();
    EnterLevel("L1");
    Tap("MenuBtn");
    EXPECT_FALSE(Ctrl<TipPanelCtrl>(TGUIConfig::TipPanel).IsUILoaded());
    EXPECT_FALSE(Shown("SetUpPanel"));
    // The HUD goes on.
    Tap("TipBtn");
    // The failed panel must not block the next one from opening.
    EXPECT_TRUE(Shown("TipPanel"));
}

}  // namespace
}  // namespace panels_test
