#pragma once

#include "framework/core/object_ref.h"
#include "framework/ui/ui_ctrl_template.h"
#include "game/panels/bag_item_panel.h"

/// Shows the item handed over as user data; OK puts it into the bag.
class BagItemPanelCtrl : public Vela::VLUICtrlTemplate<BagItemPanel> {
public:
    explicit BagItemPanelCtrl(Vela::VLUIVo vo) : VLUICtrlTemplate(std::move(vo)) {}

protected:
    void created() override;
    void showed() override;

private:
    void onClickOk();

    Vela::VLLifetime m_life;
};
