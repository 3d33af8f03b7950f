#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"

namespace engine {
class GameObject;
class PointerEventData;
class Text;
class TypeRegistry;
}  // namespace engine

namespace Vela {

class VLButtonScale;
class VLButtonToggle;
class VLEventTriggerListener;
class VLPageView;

/// The widget scene of the framework demo: a scaling button that counts its
/// long-press ticks and clicks, a toggle that arms and disarms a scene object
/// through its listener's raycast flag (the back key flips it too), a gray
/// image, and a page view with its indicator. The labels show what happened.
class VLWidgetDemo : public engine::Behaviour {
public:
    engine::Ref<VLButtonScale> m_HoldButton;
    engine::Ref<VLButtonToggle> m_ArmToggle;
    engine::Ref<engine::GameObject> m_Target;
    engine::Ref<engine::GameObject> m_Backdrop;
    engine::Ref<VLPageView> m_PageView;
    engine::Ref<engine::Text> m_HoldLabel;
    engine::Ref<engine::Text> m_ArmLabel;
    engine::Ref<engine::Text> m_HitLabel;
    engine::Ref<engine::Text> m_PageLabel;

    int m_LongPressTicks = 0;
    int m_Clicks = 0;
    int m_TargetHits = 0;
    int m_BackdropHits = 0;

    /// Whether the target can be hit now.
    bool TargetArmed() const;

    static void RegisterType(engine::TypeRegistry& registry);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void OnBackKey();
    void OnTargetClick(engine::GameObject* go, engine::PointerEventData& eventData);
    void OnBackdropClick(engine::GameObject* go, engine::PointerEventData& eventData);
    void ApplyArm(bool disarmed);
    void Refresh();

    bool m_backKeyHooked = false;
};

}  // namespace Vela
