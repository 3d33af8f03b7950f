#pragma once

#include <vector>

#include "engine/events/base_raycaster.h"

namespace engine {

class IRaycastGraphic;

/// The graphics of each canvas, for its raycaster. A UI graphic registers
/// itself with its canvas's object while it is enabled and unregisters when
/// disabled or destroyed (the registry keeps plain pointers).
struct GraphicRegistry {
    static void Register(const GameObject* canvas, IRaycastGraphic* graphic);
    static void Unregister(const GameObject* canvas, IRaycastGraphic* graphic);
    /// The canvas's graphics in the order they registered; empty when none.
    static const std::vector<IRaycastGraphic*>& GraphicsOf(const GameObject* canvas);
};

/// Hits the raycast-target graphics of the canvas on its object under the
/// pointer, topmost (deepest) first. The canvas ranks above the scene, and
/// canvases among themselves by the sorting order of their ISortingInfo.
class GraphicRaycaster : public BaseRaycaster {
public:
    void Raycast(const PointerEventData& eventData, std::vector<RaycastResult>& results) override;
    int SortOrderPriority() const override;

private:
    struct Hit {
        IRaycastGraphic* graphic;
        int depth;
    };
    std::vector<Hit> hits_;  // scratch, reused every call
};

}  // namespace engine
