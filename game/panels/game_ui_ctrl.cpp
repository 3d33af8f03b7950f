/*
 * Runs the level HUD by turning events into button and box states, and clicks into events.
 * Creation resets the state, subscribes, publishes the drag layer and binds the buttons;
 * destruction withdraws the layer and the subscriptions. Visibility of the stage-button box goes
 * through one bit mask, which both the event handler and the stage clicks change. A game-over flag
 * ends the adoption of small panels until the next creation. Handlers that need an argument check
 * its type first and log a mismatch without changing anything.
 */
#include "game/panels/game_ui_ctrl.h"

#include "engine/core/game_object.h"
#include "engine/core/rect_transform.h"
#include "engine/render/sprite.h"
#include "engine/ui/image.h"
#include "framework/event_manager.h"
#include "framework/ui/ui_event.h"
#include "framework/widgets/vl_button_scale.h"
#include "game/core/level_vo.h"
#include "game/core/tg_event.h"
#include "game/core/tg_help_utils.h"
#include "game/core/tg_ui_config.h"
#include "game/core/user_data_manager.h"
#include "game/panels/panel_common.h"
#include "game/panels/panel_links.h"

namespace {
constexpr std::string_view kPanel = "GameUI";
}

GameUICtrl::GameUICtrl(Vela::VLUIVo vo) : VLUICtrlTemplate(std::move(vo)) {}

// Covers a controller deleted without destoryed having run; removing handlers for a target that
// has none left is the usual case here.
GameUICtrl::~GameUICtrl() {
    if (Vela::VLEventManager* events = Vela::VLEventManager::SP())
        events->RemoveAllEvent(Vela::VLObjectRef(m_life.Of(this)));
}

void GameUICtrl::created() {
    // The controller outlives its view, so hide reasons or a game-over mark left by an earlier HUD
    // would otherwise carry over to this one.
    m_VisbleTag = 0;
    m_isOver = false;
    GameUI& ui = *m_view;
    panels::CheckFields(kPanel, {{"TipBtn", ui.TipBtn != nullptr},
                                 {"MenuBtn", ui.MenuBtn != nullptr},
                                 {"StageBtnBox", ui.StageBtnBox != nullptr},
                                 {"PreStageBtn", ui.PreStageBtn != nullptr},
                                 {"NextStageBtn", ui.NextStageBtn != nullptr},
                                 {"TipLight", ui.TipLight != nullptr},
                                 {"ItemBG", ui.ItemBG != nullptr},
                                 {"SV", ui.SV != nullptr}});

    if (Vela::VLEventManager* events = Vela::VLEventManager::SP()) {
        auto self = m_life.Of(this);
        // Every subscription below uses this one target, and destoryed rebuilds it from the same
        // token to remove them all at once. A handler added with another target would stay behind.
        Vela::VLObjectRef target(self);
        using H = Vela::VLEventHandler;
        events->AddEvent(TGEvent::TGUI_GameUI_UpdateStageBtn,
                         H::Bind(self, &GameUICtrl::onUpdateStageBtn), target);
        events->AddEvent(TGEvent::TGUI_GameUI_UpdateTipBtn,
                         H::Bind(self, &GameUICtrl::onUpdateTipBtn), target);
        events->AddEvent(TGEvent::TGUI_GameUI_VisbleStageBtnBox,
                         H::Bind(self, &GameUICtrl::onVisbleStageBtnBox), target);
        events->AddEvent(TGEvent::TGUI_GameUI_AddChild, H::Bind(self, &GameUICtrl::onAddChild),
                         target);
        events->AddEvent(TGEvent::GameTouchBan, H::Bind(self, &GameUICtrl::onGameTouchBan), target);
        events->AddEvent("UpdateBagPanel", H::Bind(self, &GameUICtrl::onUpdateBagPanel), target);
        // From the end of the game on the lose panel is the only host.
        events->AddEvent(TGEvent::GameOver, H::Bind(self, &GameUICtrl::onGameOver), target);
    }

    // Published before any click is bound, and set back to null in destoryed so that the link does
    // not keep pointing at the transform of a HUD that is gone.
    panels::links::SetDragLayer(ui.GetGameObject()->GetRectTransform());

    auto life = m_life.Of(this);
    panels::BindClick(ui.PreStageBtn.Get(), life, [this] { onClickPreStage(); });
    panels::BindClick(ui.NextStageBtn.Get(), life, [this] { onClickNextStage(); });
    panels::BindClick(ui.TipBtn.Get(), life, [this] { onClickTip(); });
    panels::BindClick(ui.MenuBtn.Get(), life, [this] { onClickMenu(); });

    // Sets the first picture without waiting for an event, so a level whose tip or answer is
    // already bought starts with the lit button.
    updateTipBtn();
}

void GameUICtrl::destoryed() {
    panels::links::SetDragLayer(nullptr);
    if (Vela::VLEventManager* events = Vela::VLEventManager::SP())
        events->RemoveAllEvent(Vela::VLObjectRef(m_life.Of(this)));
}

// The code picks which stage buttons show: -1 neither, 0 next only, 1 both, 2 previous only. Code
// 2, for example, sets pre to true and leaves next false, so only the previous button is active.
// An unknown code hides both, the same as -1.
void GameUICtrl::onUpdateStageBtn(const std::string& tag, const Vela::VLEventArgs& args) {
    std::optional<int> code = args.GetInt(0);
    if (!code) {
        panels::BadArgs(kPanel, tag, "an int stage-button code");
        return;
    }
    bool pre = false;
    bool next = false;
    switch (*code) {
        case -1:
            break;
        case 0:
            next = true;
            break;
        case 1:
            pre = next = true;
            break;
        case 2:
            pre = true;
            break;
        default:
            break;
    }
    GameUI* ui = m_view.Get();
    if (ui == nullptr)
        return;
    if (ui->PreStageBtn)
        ui->PreStageBtn->GetGameObject()->SetActive(pre);
    if (ui->NextStageBtn)
        ui->NextStageBtn->GetGameObject()->SetActive(next);
}

void GameUICtrl::onUpdateTipBtn(const std::string&, const Vela::VLEventArgs&) {
    updateTipBtn();
}

// Only switches to the lit sprite and never back. If the view, a field, the level or its saved
// data is absent, the button keeps the picture it has.
void GameUICtrl::updateTipBtn() {
    GameUI* ui = m_view.Get();
    if (ui == nullptr || !ui->TipBtn || !ui->TipLight)
        return;
    std::optional<LevelVo> level = panels::CurrentLevel();
    if (!level)
        return;
    std::optional<UserLevelData> data = TGUserDataManager::SP().GetLevelData(level->ID);
    // Either purchase is enough to light the button.
    if (!data || !(data->IsTip || data->IsAnswer))
        return;
    // The button takes its image only when it starts: ask the object.
    if (engine::Image* image = ui->TipBtn->GetComponent<engine::Image>())
        image->SetSprite(ui->TipLight);
}

// Expects the bool first and the mask bit second. Both must be present before the mask is touched,
// so a malformed event cannot leave a hide reason behind.
void GameUICtrl::onVisbleStageBtnBox(const std::string& tag, const Vela::VLEventArgs& args) {
    std::optional<bool> visible = args.GetBool(0);
    std::optional<int> bit = args.GetInt(1);
    if (!visible || !bit) {
        panels::BadArgs(kPanel, tag, "a bool and an int mask bit");
        return;
    }
    visbleStageBtnBox(*visible, *bit);
}

// Each bit is a separate reason to hide the box, which shows only when none is left. Hiding with 1
// and then 2 gives 3; showing with 1 leaves 2, so the box stays hidden; showing with 2 gives 0 and
// it appears. Bits are not counted, so two hides with the same bit are undone by one show.
void GameUICtrl::visbleStageBtnBox(bool visible, int maskBit) {
    if (visible)
        m_VisbleTag &= ~maskBit;
    else
        m_VisbleTag |= maskBit;
    // The mask has already changed by now, so a reason is remembered even when there is no view to
    // apply it to.
    if (GameUI* ui = m_view.Get())
        panels::SetActive(ui->StageBtnBox.Get(), m_VisbleTag == 0);
}

void GameUICtrl::onAddChild(const std::string&, const Vela::VLEventArgs& args) {
    // The lose panel listens to the same request. Without this return both would reparent the
    // view, and whichever handler ran last would keep it.
    if (m_isOver)
        return;
    GameUI* ui = m_view.Get();
    panels::Adopt(ui ? ui->GetGameObject() : nullptr, args, kPanel);
}

// Despite the event's name, true means the buttons may be pressed and false locks them. The tip
// and menu buttons are not affected.
void GameUICtrl::onGameTouchBan(const std::string& tag, const Vela::VLEventArgs& args) {
    std::optional<bool> allowed = args.GetBool(0);
    if (!allowed) {
        panels::BadArgs(kPanel, tag, "a bool");
        return;
    }
    GameUI* ui = m_view.Get();
    if (ui == nullptr)
        return;
    // Disabled buttons ignore presses; they also draw gray so the lock is seen.
    for (Vela::VLButtonScale* button : {ui->PreStageBtn.Get(), ui->NextStageBtn.Get()}) {
        if (button == nullptr)
            continue;
        button->Enabled(*allowed);
        panels::SetUsable(button, *allowed);
    }
}

// The strip's background and its SV object follow the same flag, so they appear and disappear
// together.
void GameUICtrl::onUpdateBagPanel(const std::string& tag, const Vela::VLEventArgs& args) {
    std::optional<bool> show = args.GetBool(0);
    if (!show) {
        panels::BadArgs(kPanel, tag, "a bool");
        return;
    }
    if (GameUI* ui = m_view.Get()) {
        panels::SetActive(ui->ItemBG.Get(), *show);
        panels::SetActive(ui->SV.Get(), *show);
    }
}

void GameUICtrl::onGameOver(const std::string&, const Vela::VLEventArgs&) {
    // Stays set until created runs for the next HUD.
    m_isOver = true;
}

void GameUICtrl::onClickPreStage() {
    // The switch reason is cleared before the stage change is raised. In the other order, a
    // handler that hides the box with this bit during the change would have its hide undone here.
    visbleStageBtnBox(false, TGHelpUtils::StageVisbleBox_Switch_Mask);
    panels::Raise(TGEvent::ChangeStage, {-1});
}

void GameUICtrl::onClickNextStage() {
    visbleStageBtnBox(false, TGHelpUtils::StageVisbleBox_Switch_Mask);
    // The argument is a step relative to the current stage: 1 goes forward, and the previous
    // button sends -1.
    panels::Raise(TGEvent::ChangeStage, {1});
}

void GameUICtrl::onClickTip() {
    panels::Raise(Vela::VLUIEvent::UIShow, {TGUIConfig::TipPanel});
}

void GameUICtrl::onClickMenu() {
    panels::Raise(Vela::VLUIEvent::UIShow, {TGUIConfig::SetUpPanel});
}
