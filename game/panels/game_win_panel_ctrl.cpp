/*
 * Connects the win panel's three buttons to level navigation and the shared end-panel steps.
 * Creation binds the clicks, showing hands the view's fields to ShowEndPanel, and destruction
 * removes the rectangle ad. A click first asks for the scene change and then queues the close by
 * panel id.
 */
#include "game/panels/game_win_panel_ctrl.h"

#include "engine/core/rect_transform.h"
#include "engine/ui/image.h"
#include "framework/widgets/vl_button_scale.h"
#include "game/panels/end_panel_steps.h"
#include "game/panels/panel_common.h"
#include "game/panels/panel_links.h"

namespace {
constexpr std::string_view kPanel = "GameWinPanel";
}

void GameWinPanelCtrl::created() {
    // Dereferenced without a check, so the view must be set before this runs.
    GameWinPanel& view = *m_view;
    panels::CheckFields(kPanel, {{"HomeBtn", view.HomeBtn != nullptr},
                                 {"NextBtn", view.NextBtn != nullptr},
                                 {"ResetBtn", view.ResetBtn != nullptr},
                                 {"AdsBox", view.AdsBox != nullptr},
                                 {"TagImg", view.TagImg != nullptr}});
    // The buttons hold this token only weakly, so a press after the controller is gone does
    // nothing.
    auto life = m_life.Of(this);
    panels::BindClick(view.HomeBtn.Get(), life, [this] { onClickHome(); });
    panels::BindClick(view.NextBtn.Get(), life, [this] { onClickNext(); });
    panels::BindClick(view.ResetBtn.Get(), life, [this] { onClickReset(); });
}

void GameWinPanelCtrl::showed() {
    GameWinPanel& view = *m_view;
    panels::ShowEndPanel(*this, view.TagImg.Get(), view.AdsBox.Get(), view.audioClip.Get());
}

void GameWinPanelCtrl::destoryed() {
    // Only the ad needs undoing, as this controller adds no event handlers.
    panels::links::HideRectAd();
}

void GameWinPanelCtrl::onClickHome() {
    panels::links::BackLevelScene();
    panels::CloseAtEndOfFrame(m_uivo.UIID);
}

void GameWinPanelCtrl::onClickNext() {
    panels::links::NextLevel();
    panels::CloseAtEndOfFrame(m_uivo.UIID);
}

void GameWinPanelCtrl::onClickReset() {
    panels::links::ResetLevel();
    panels::CloseAtEndOfFrame(m_uivo.UIID);
}
