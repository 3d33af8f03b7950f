#pragma once

#include "engine/core/ref.h"
#include "framework/ui/ui_base_view.h"

namespace engine {
class GameObject;
class RectTransform;
class Text;
}  // namespace engine

namespace Vela {
class VLButtonScale;
}

/// The tip panel: the level's tip once bought, and the video buttons that buy
/// the tip and then the answer. Adopted by the HUD (or the lose panel).
class TipPanel : public Vela::VLUIBaseView {
public:
    engine::Ref<engine::RectTransform> box;
    engine::Ref<engine::GameObject> tipBox;
    engine::Ref<engine::Text> tipTxt;
    engine::Ref<Vela::VLButtonScale> getTipBtn;
    engine::Ref<Vela::VLButtonScale> getAnswerBtn;
    engine::Ref<Vela::VLButtonScale> showAnswerBtn;
    /// Rings what can be touched now, behind the same video as the tip.
    engine::Ref<Vela::VLButtonScale> hotspotBtn;

    /// Activates in place, or asks a host to adopt it.
    void Show() override;
    /// Raises "ShowRectADS" (the lose panel puts its ad back), then closes.
    void CloseView() override;
};
