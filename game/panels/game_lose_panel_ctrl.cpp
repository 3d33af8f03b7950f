/*
 * Connects the lose panel's buttons and two events to the shared end-panel steps. Creation binds
 * and subscribes, showing fills the panel, and destruction hides the rectangle ad and
 * unsubscribes. Home and reset ask for the scene change and then queue the close, while the tip
 * button leaves the panel open. One lifetime token guards the clicks and identifies the
 * subscriptions for removal.
 */
#include "game/panels/game_lose_panel_ctrl.h"

#include "engine/core/rect_transform.h"
#include "engine/ui/image.h"
#include "engine/ui/selectable.h"
#include "framework/event_manager.h"
#include "framework/ui/ui_event.h"
#include "framework/widgets/vl_button_scale.h"
#include "game/core/tg_event.h"
#include "game/core/tg_ui_config.h"
#include "game/panels/end_panel_steps.h"
#include "game/panels/panel_common.h"
#include "game/panels/panel_links.h"

namespace {
constexpr std::string_view kPanel = "GameLosePanel";
}

// Repeats the removal done in destoryed, so handlers also go when the controller is deleted
// without that call. The token is a member and still exists in this body.
GameLosePanelCtrl::~GameLosePanelCtrl() {
    if (Vela::VLEventManager* events = Vela::VLEventManager::SP())
        events->RemoveAllEvent(Vela::VLObjectRef(m_life.Of(this)));
}

void GameLosePanelCtrl::created() {
    GameLosePanel& view = *m_view;
    panels::CheckFields(kPanel, {{"HomeBtn", view.HomeBtn != nullptr},
                                 {"ResetBtn", view.ResetBtn != nullptr},
                                 {"TipBtn", view.TipBtn != nullptr},
                                 {"AdsBox", view.AdsBox != nullptr},
                                 {"TagImg", view.TagImg != nullptr}});
    auto life = m_life.Of(this);
    panels::BindClick(view.HomeBtn.Get(), life, [this] { onClickHome(); });
    panels::BindClick(view.ResetBtn.Get(), life, [this] { onClickReset(); });
    // TipBtn is a plain engine Button, which BindClick does not take, so the same weak-token check
    // is written out here. It is tested before the captured this is used.
    if (engine::Button* tip = view.TipBtn.Get()) {
        tip->OnClick().AddListener([weak = std::weak_ptr<void>(life), this] {
            if (!weak.expired())
                onClickTip();
        });
    }
    if (Vela::VLEventManager* events = Vela::VLEventManager::SP()) {
        // Both handlers share this target, which lets a single RemoveAllEvent drop them together.
        Vela::VLObjectRef target(life);
        events->AddEvent(TGEvent::ShowRectADS,
                         Vela::VLEventHandler::Bind(life, &GameLosePanelCtrl::onShowRectADS),
                         target);
        events->AddEvent(TGEvent::TGUI_GameUI_AddChild,
                         Vela::VLEventHandler::Bind(life, &GameLosePanelCtrl::onAddChild), target);
    }
}

void GameLosePanelCtrl::showed() {
    GameLosePanel& view = *m_view;
    panels::ShowEndPanel(*this, view.TagImg.Get(), view.AdsBox.Get(), view.audioClip.Get());
}

void GameLosePanelCtrl::destoryed() {
    panels::links::HideRectAd();
    if (Vela::VLEventManager* events = Vela::VLEventManager::SP())
        events->RemoveAllEvent(Vela::VLObjectRef(m_life.Of(this)));
}

void GameLosePanelCtrl::onClickHome() {
    panels::links::BackLevelScene();
    panels::CloseAtEndOfFrame(m_uivo.UIID);
}

void GameLosePanelCtrl::onClickReset() {
    panels::links::ResetLevel();
    panels::CloseAtEndOfFrame(m_uivo.UIID);
}

void GameLosePanelCtrl::onClickTip() {
    // The ad is taken down before the tip panel is requested; a later ShowRectADS event puts it
    // back at AdsBox.
    panels::links::HideRectAd();
    panels::Raise(Vela::VLUIEvent::UIShow, {TGUIConfig::TipPanel});
}

void GameLosePanelCtrl::onShowRectADS(const std::string&, const Vela::VLEventArgs&) {
    if (GameLosePanel* view = m_view.Get())
        panels::ShowRectAdAt(view->AdsBox.Get());
}

void GameLosePanelCtrl::onAddChild(const std::string&, const Vela::VLEventArgs& args) {
    GameLosePanel* view = m_view.Get();
    // With no view the host is null: Adopt still checks the argument, then leaves the panel where
    // it is.
    panels::Adopt(view ? view->GetGameObject() : nullptr, args, kPanel);
}
