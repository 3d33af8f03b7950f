#pragma once

#include "engine/core/ref.h"
#include "framework/ui/ui_base_view.h"

namespace engine {
class RectTransform;
class Slider;
}  // namespace engine

namespace Vela {
class VLButtonScale;
class VLButtonToggle;
}  // namespace Vela

/// The settings panel: volume, again, stage screen, guide and tip. Adopted by the HUD.
class SetUpPanel : public Vela::VLUIBaseView {
public:
    engine::Ref<engine::RectTransform> Box;
    /// An indicator only: shown off while the volume is 0.
    engine::Ref<Vela::VLButtonToggle> SoundToggle;
    /// Volume, 0 to 1.
    engine::Ref<engine::Slider> SoundSlider;
    engine::Ref<Vela::VLButtonScale> ReplayBtn;
    engine::Ref<Vela::VLButtonScale> HomeBtn;
    engine::Ref<Vela::VLButtonScale> HelpBtn;
    engine::Ref<Vela::VLButtonScale> AnswerBtn;

    /// Activates in place, or asks a host to adopt it.
    void Show() override;
};
