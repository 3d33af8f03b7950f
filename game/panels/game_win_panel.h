#pragma once

#include "engine/core/ref.h"
#include "framework/ui/ui_base_view.h"

namespace engine {
class AudioClip;
class Image;
class RectTransform;
}  // namespace engine

namespace Vela {
class VLButtonScale;
}

/// The panel shown when a level is won.
class GameWinPanel : public Vela::VLUIBaseView {
public:
    engine::Ref<Vela::VLButtonScale> HomeBtn;
    engine::Ref<Vela::VLButtonScale> NextBtn;
    engine::Ref<Vela::VLButtonScale> ResetBtn;
    /// Where the rectangle ad is placed.
    engine::Ref<engine::RectTransform> AdsBox;
    /// The picture the level hands over; disabled without one.
    engine::Ref<engine::Image> TagImg;
    engine::Ref<engine::AudioClip> audioClip;
};
