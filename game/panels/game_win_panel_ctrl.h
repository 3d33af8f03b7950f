#pragma once

#include "framework/core/object_ref.h"
#include "framework/ui/ui_ctrl_template.h"
#include "game/panels/game_win_panel.h"

/// The win panel: the level's picture, the rectangle ad and the ways on (next
/// level, again, stage screen). Each button also closes the panel at the end
/// of the frame.
class GameWinPanelCtrl : public Vela::VLUICtrlTemplate<GameWinPanel> {
public:
    explicit GameWinPanelCtrl(Vela::VLUIVo vo) : VLUICtrlTemplate(std::move(vo)) {}

protected:
    void created() override;
    void showed() override;
    void destoryed() override;

private:
    void onClickHome();
    void onClickNext();
    void onClickReset();

    Vela::VLLifetime m_life;
};
