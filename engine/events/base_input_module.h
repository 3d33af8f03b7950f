#pragma once

#include <memory>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/events/event_data.h"
#include "engine/events/raycast_result.h"

namespace engine {

class EventSystem;
class GameObject;

/// Base of the components that turn input into events. Lives on the object
/// of an EventSystem, which calls the hooks below every frame.
class BaseInputModule : public Behaviour {
public:
    /// Every frame, on every module, before one is chosen.
    virtual void UpdateModule() {}
    /// Whether the module can work on this device.
    virtual bool IsModuleSupported() { return true; }
    /// Whether the module wants to take over this frame.
    virtual bool ShouldActivateModule() { return IsActiveAndEnabled(); }
    virtual void ActivateModule() {}
    virtual void DeactivateModule() {}
    /// Every frame, on the active module only: send the events.
    virtual void Process() = 0;
    /// Whether the pointer with this id is over an object a raycaster hit.
    virtual bool IsPointerOverGameObject(int pointerId) {
        (void)pointerId;
        return false;
    }

protected:
    /// The event system on this object; null when there is none.
    EventSystem* GetEventSystem() const;

    /// The first valid result (the list is sorted topmost first); empty when none.
    static RaycastResult FindFirstRaycast(const std::vector<RaycastResult>& results);
    /// Left/right/up/down for a move vector, None inside the dead zone.
    static MoveDirection DetermineMoveDirection(float x, float y, float deadZone = 0.6f);
    /// The nearest object that is `a` or a parent of it and also `b` or a parent of it.
    static GameObject* FindCommonRoot(GameObject* a, GameObject* b);

    /// Moves the pointer's hover to `newEnterTarget`: exit to the objects left
    /// (from the old one up to the common root), enter to the new ones (from
    /// the new one up to the common root). Null sends exit to all hovered.
    virtual void HandlePointerExitAndEnter(PointerEventData& data, GameObject* newEnterTarget);

    /// Shared records for navigation events, reset on every call.
    AxisEventData& GetAxisEventData(float x, float y, float moveDeadZone);
    BaseEventData& GetBaseEventData();

    std::vector<RaycastResult> m_RaycastResultCache;

private:
    std::unique_ptr<AxisEventData> axisEventData_;
    std::unique_ptr<BaseEventData> baseEventData_;
};

}  // namespace engine
