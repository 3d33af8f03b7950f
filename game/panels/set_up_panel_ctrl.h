#pragma once

#include "framework/core/object_ref.h"
#include "framework/ui/ui_ctrl_template.h"
#include "game/panels/set_up_panel.h"

/// The settings panel's controller. A volume change is saved once, when the
/// panel is hidden or destroyed.
class SetUpPanelCtrl : public Vela::VLUICtrlTemplate<SetUpPanel> {
public:
    explicit SetUpPanelCtrl(Vela::VLUIVo vo) : VLUICtrlTemplate(std::move(vo)) {}

    /// v from 0 to 1 (the slider's value).
    void onSoundValueChanged(float v);
    /// The volume (0 to 100) for a slider value, rounded to nearest.
    static int VolumeOf(float v);

protected:
    void created() override;
    void showed() override;
    void hided() override;
    void destoryed() override;

private:
    void saveIfDirty();
    void onClickReplay();
    void onClickHome();
    void onClickHelp();
    void onClickAnswer();

    bool m_soundDirty = false;
    int m_volume = 0;
    Vela::VLLifetime m_life;
};
