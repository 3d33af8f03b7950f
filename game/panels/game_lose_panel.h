#pragma once

#include "engine/core/ref.h"
#include "framework/ui/ui_base_view.h"

namespace engine {
class AudioClip;
class Button;
class Image;
class RectTransform;
}  // namespace engine

namespace Vela {
class VLButtonScale;
}

/// The panel shown when a level is lost; it hosts the tip and answer panels
/// once the level's HUD is gone.
class GameLosePanel : public Vela::VLUIBaseView {
public:
    engine::Ref<Vela::VLButtonScale> HomeBtn;
    engine::Ref<Vela::VLButtonScale> ResetBtn;
    engine::Ref<engine::Button> TipBtn;
    engine::Ref<engine::RectTransform> AdsBox;
    engine::Ref<engine::Image> TagImg;
    engine::Ref<engine::AudioClip> audioClip;
};
