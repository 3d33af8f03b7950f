#pragma once

#include <memory>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/events/raycast_result.h"

namespace engine {

class PointerEventData;
class IEventCamera;

/// A source of pointer hits (a UI canvas's graphics, the scene's 2D colliders).
/// Every enabled raycaster on an active object is asked by the event system
/// for each pointer, and all their results are sorted together.
class BaseRaycaster : public Behaviour {
public:
    ~BaseRaycaster() override;

    /// Appends the hits under the pointer to `results`, topmost first.
    virtual void Raycast(const PointerEventData& eventData,
                         std::vector<RaycastResult>& results) = 0;
    /// The camera the raycaster looks through: an IEventCamera on its object,
    /// else its object's Camera; null for none.
    virtual IEventCamera* EventCamera() const;
    /// Ranks whole raycasters: higher above lower (a UI canvas above the scene).
    virtual int SortOrderPriority() const { return 0; }
    /// Next rank between raycasters of equal sort priority.
    virtual int RenderOrderPriority() const { return 0; }

protected:
    /// Join and leave the raycaster list: an override must call these.
    void OnEnable() override;
    void OnDisable() override;

private:
    mutable std::unique_ptr<IEventCamera> cameraAdapter_;  // over a Camera, made on first use
};

/// The enabled raycasters, in the order they were enabled.
struct RaycasterManager {
    static const std::vector<BaseRaycaster*>& GetRaycasters();
    static void Add(BaseRaycaster* raycaster);
    static void Remove(BaseRaycaster* raycaster);
};

}  // namespace engine
