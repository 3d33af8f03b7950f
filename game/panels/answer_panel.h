#pragma once

#include "engine/core/ref.h"
#include "framework/ui/ui_base_view.h"

namespace engine {
class Image;
class RectTransform;
class Text;
}  // namespace engine

namespace Vela {
class VLButtonScale;
}

/// Pages through the level's answer, a picture and a text per page. Adopted
/// by the HUD (or the lose panel).
class AnswerPanel : public Vela::VLUIBaseView {
public:
    engine::Ref<engine::RectTransform> Box;
    engine::Ref<engine::Image> TipImg;
    engine::Ref<engine::Text> TipText;
    engine::Ref<Vela::VLButtonScale> NextBtn;
    engine::Ref<Vela::VLButtonScale> PreBtn;

    /// Activates in place, or asks a host to adopt it.
    void Show() override;
    /// Raises "ShowRectADS" (the lose panel puts its ad back), then closes.
    void CloseView() override;
};
