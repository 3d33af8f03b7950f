#pragma once

#include <vector>

#include "engine/core/ref.h"
#include "engine/input/input_types.h"

namespace engine {

class GameObject;
class BaseRaycaster;

/// A 3D point in world units.
struct RaycastPoint {
    float x = 0;
    float y = 0;
    float z = 0;
};

/// One object hit by a pointer ray, as a raycaster reports it.
struct RaycastResult {
    /// The object hit; empty for "nothing under the pointer".
    Ref<GameObject> gameObject;
    /// The raycaster that produced the hit.
    Ref<BaseRaycaster> module;
    /// From the camera along the ray, in world units (0 for UI graphics).
    float distance = 0;
    /// Position in the raycaster's own result list.
    float index = 0;
    /// UI drawing depth: a graphic drawn later (on top) has a larger depth.
    int depth = 0;
    /// The sorting layer's order value and the order in it (larger is drawn on top).
    int sortingLayer = 0;
    int sortingOrder = 0;
    RaycastPoint worldPosition;
    RaycastPoint worldNormal;
    Vector2 screenPosition;
    int displayIndex = 0;
    /// The raycaster's priorities, copied in by the event system before sorting:
    /// a UI canvas's raycaster ranks above the scene's physics raycaster.
    int sortOrderPriority = 0;
    int renderOrderPriority = 0;

    bool IsValid() const { return static_cast<bool>(gameObject) && static_cast<bool>(module); }
    void Clear() { *this = RaycastResult{}; }
};

/// Whether `a` lies above `b` for the pointer: results of a raycaster with a
/// higher sort priority first (a UI canvas above the scene's sprites), then the
/// higher render priority, sorting layer, sorting order and depth, then the
/// nearer hit, then the raycaster's own order.
bool RaycastResultAbove(const RaycastResult& a, const RaycastResult& b);

/// Sorts results topmost first (stable: equal results keep their order).
void SortRaycastResults(std::vector<RaycastResult>& results);

}  // namespace engine
