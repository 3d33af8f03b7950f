/*
 * Runs the settings panel: it loads the stored volume into the slider and the sound indicator,
 * applies slider moves at once and turns button clicks into level calls or UI events. created
 * wires the listeners, showed refreshes the widgets from user data, and a slider move passes
 * through onSoundValueChanged to the audio volumes and the user data. m_soundDirty links that path
 * to hided and destoryed, which trigger the save.
 */
#include "game/panels/set_up_panel_ctrl.h"

#include <algorithm>
#include <cmath>

#include "engine/core/rect_transform.h"
#include "engine/ui/slider.h"
#include "framework/execute_manager.h"
#include "framework/ui/ui_event.h"
#include "framework/widgets/vl_button_scale.h"
#include "framework/widgets/vl_button_toggle.h"
#include "game/core/level_to_int.h"
#include "game/core/level_vo.h"
#include "game/core/tg_audio_volumes.h"
#include "game/core/tg_execute_tag.h"
#include "game/core/tg_ui_config.h"
#include "game/core/user_data_manager.h"
#include "game/panels/panel_common.h"
#include "game/panels/panel_links.h"

namespace {
constexpr std::string_view kPanel = "SetUpPanel";
}

int SetUpPanelCtrl::VolumeOf(float v) {
    // Rounded, not truncated: a float slider gives 0.53 back as 0.5299999.
    const long volume = std::lround(static_cast<double>(v) * 100.0);
    return static_cast<int>(std::clamp(volume, 0L, 100L));
}

void SetUpPanelCtrl::created() {
    SetUpPanel& view = *m_view;
    panels::CheckFields(kPanel, {{"Box", view.Box != nullptr},
                                 {"SoundToggle", view.SoundToggle != nullptr},
                                 {"SoundSlider", view.SoundSlider != nullptr},
                                 {"ReplayBtn", view.ReplayBtn != nullptr},
                                 {"HomeBtn", view.HomeBtn != nullptr},
                                 {"HelpBtn", view.HelpBtn != nullptr},
                                 {"AnswerBtn", view.AnswerBtn != nullptr}});
    auto life = m_life.Of(this);
    if (engine::Slider* slider = view.SoundSlider.Get()) {
        // The weak token is tested before the controller is touched, so a slider that outlives it
        // can still fire and nothing happens.
        slider->OnValueChanged().AddListener([weak = std::weak_ptr<void>(life), this](float v) {
            if (!weak.expired())
                onSoundValueChanged(v);
        });
    }
    // An indicator of the volume: a tap must not flip it against the slider.
    if (Vela::VLButtonToggle* toggle = view.SoundToggle.Get())
        toggle->Interactable(false);
    panels::BindClick(view.ReplayBtn.Get(), life, [this] { onClickReplay(); });
    panels::BindClick(view.HomeBtn.Get(), life, [this] { onClickHome(); });
    panels::BindClick(view.HelpBtn.Get(), life, [this] { onClickHelp(); });
    panels::BindClick(view.AnswerBtn.Get(), life, [this] { onClickAnswer(); });
}

void SetUpPanelCtrl::showed() {
    m_soundDirty = false;
    SetUpPanel& view = *m_view;
    const TGUserDataManager& user = TGUserDataManager::SP();
    m_volume = std::clamp(user.SoundVolume(), 0, 100);
    // IsSound holds true when the volume is 0 (see onSoundValueChanged), so it goes to isDisable
    // without negation.
    if (Vela::VLButtonToggle* toggle = view.SoundToggle.Get())
        toggle->isDisable(user.IsSound());
    // Silently: opening the panel is not a change of volume.
    if (engine::Slider* slider = view.SoundSlider.Get())
        slider->SetValueWithoutNotify(static_cast<float>(m_volume) / 100.0f);
    panels::PopIn(view.Box.Get());
}

void SetUpPanelCtrl::hided() {
    saveIfDirty();
}

void SetUpPanelCtrl::destoryed() {
    saveIfDirty();
}

void SetUpPanelCtrl::saveIfDirty() {
    if (!m_soundDirty)
        return;
    // Cleared before the save runs, so a hide followed by a destroy does not save twice.
    m_soundDirty = false;
    Vela::VLExecuteMgr::SP().ExecuteHandler(TGExecuteTag::SaveUserData);
}

void SetUpPanelCtrl::onSoundValueChanged(float v) {
    m_soundDirty = true;
    m_volume = VolumeOf(v);
    // Music and effects together, so effects follow the slider at once.
    TGAudioVolumes::Apply(m_volume, m_volume);
    if (SetUpPanel* view = m_view.Get()) {
        if (Vela::VLButtonToggle* toggle = view->SoundToggle.Get())
            toggle->isDisable(m_volume <= 0);
    }
    TGUserDataManager& user = TGUserDataManager::SP();
    user.SoundVolume(m_volume);
    // True means silent: a slider value of 0.004 rounds to 0 and sets it, 0.006 rounds to 1 and
    // clears it.
    user.IsSound(m_volume <= 0);
}

void SetUpPanelCtrl::onClickReplay() {
    panels::links::ResetLevel();
}

// The page is stored before the scene change, while the level can still be read; without a level
// the stored page stays as it is.
void SetUpPanelCtrl::onClickHome() {
    if (std::optional<LevelVo> level = panels::CurrentLevel())
        panels::links::RememberStagePage(LevelToInt::onLevelToInt(level->ID));
    panels::links::BackLevelScene();
}

void SetUpPanelCtrl::onClickHelp() {
    panels::Raise(Vela::VLUIEvent::UIShow, {TGUIConfig::GuidePanel});
}

// The tip panel is asked for first, then this panel is hidden by its own UIID; onClickHelp sends
// no such hide.
void SetUpPanelCtrl::onClickAnswer() {
    panels::Raise(Vela::VLUIEvent::UIShow, {TGUIConfig::TipPanel});
    panels::Raise(Vela::VLUIEvent::UIHide, {m_uivo.UIID});
}
