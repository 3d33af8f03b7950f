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

/// The pop-up that presents an item before it enters the bag. Adopted by the HUD.
class BagItemPanel : public Vela::VLUIBaseView {
public:
    engine::Ref<engine::RectTransform> box;
    engine::Ref<engine::Image> itemImg;
    engine::Ref<Vela::VLButtonScale> okBtn;
    engine::Ref<engine::AudioClip> audioClip;

    /// Activates in place, or asks a host to adopt it.
    void Show() override;
};
