#pragma once

#include "framework/ui/ui_ctrl_template.h"
#include "game/panels/guide_panel.h"

/// A plain panel: shown over the HUD, closed through its view.
class GuidePanelCtrl : public Vela::VLUICtrlTemplate<GuidePanel> {
public:
    explicit GuidePanelCtrl(Vela::VLUIVo vo) : VLUICtrlTemplate(std::move(vo)) {}
};
