#pragma once

#include <string>

#include "framework/core/event_args.h"
#include "framework/core/object_ref.h"
#include "framework/ui/ui_ctrl_template.h"
#include "game/panels/game_lose_panel.h"

/// The lose panel: the level's picture, the rectangle ad, again, stage screen
/// and the tip panel (which it hosts while it exists).
class GameLosePanelCtrl : public Vela::VLUICtrlTemplate<GameLosePanel> {
public:
    explicit GameLosePanelCtrl(Vela::VLUIVo vo) : VLUICtrlTemplate(std::move(vo)) {}
    ~GameLosePanelCtrl() override;

protected:
    void created() override;
    void showed() override;
    void destoryed() override;

private:
    void onClickHome();
    void onClickReset();
    void onClickTip();
    void onShowRectADS(const std::string& tag, const Vela::VLEventArgs& args);
    void onAddChild(const std::string& tag, const Vela::VLEventArgs& args);

    Vela::VLLifetime m_life;
};
