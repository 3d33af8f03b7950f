#pragma once

#include <climits>
#include <vector>

#include "engine/events/base_raycaster.h"
#include "engine/physics2d/physics2d.h"

namespace engine {

/// Hits the 2D colliders under a pointer, seen through the camera on its
/// object: a ray from the camera through the screen point, every collider
/// met within the clip range and event mask, nearest first, at most
/// MaxRayIntersections of them. Each result carries the hit object, its
/// distance, the world point and the sorting layer and order of the
/// object's sprite renderer (its ISortingInfo). It ranks below every canvas.
class Physics2DRaycaster : public BaseRaycaster {
public:
    /// Most colliders reported per pointer; 0 means no limit.
    int MaxRayIntersections() const { return maxRayIntersections_; }
    void MaxRayIntersections(int count) { maxRayIntersections_ = count < 0 ? 0 : count; }
    /// Layers the raycaster sees (bit per layer), together with the camera's
    /// culling mask; by default every layer but "Ignore Raycast" (2).
    int EventMask() const { return eventMask_; }
    void EventMask(int mask) { eventMask_ = mask; }
    int FinalEventMask() const;

    void Raycast(const PointerEventData& eventData, std::vector<RaycastResult>& results) override;
    int SortOrderPriority() const override { return INT_MIN; }

protected:
    /// The pointer's ray: false when the camera is missing or the point is off its view.
    virtual bool ComputeRayAndDistance(const PointerEventData& eventData, Vector3& origin,
                                       Vector3& direction, float& distance) const;
    /// One result from one hit.
    virtual void FillResult(const RaycastHit2D& hit, const PointerEventData& eventData,
                            RaycastResult& result);

    /// The physics query's hits, reused on every call.
    std::vector<RaycastHit2D> m_Hits;

private:
    int maxRayIntersections_ = 0;
    int eventMask_ = Physics2D::kDefaultRaycastLayers;
};

}  // namespace engine
