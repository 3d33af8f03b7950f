/*
 * Turns a pointer position into event results for the 2D colliders beneath it. Raycast gets a ray
 * from the event camera, queries physics with the combined layer mask, then appends one filled
 * result per hit, nearest first. Results already in the caller's list stay, and without a ray
 * nothing is added.
 */
#include "engine/physics2d/physics2d_raycaster.h"

#include "engine/core/game_object.h"
#include "engine/events/event_camera.h"
#include "engine/events/event_data.h"
#include "engine/physics2d/collider2d.h"
#include "engine/render/sorting_layers.h"
#include "engine/render/sprite_renderer.h"

namespace engine {

// With a camera, a layer must be set in both masks: 0b0110 and 0b0011 leave 0b0010.
int Physics2DRaycaster::FinalEventMask() const {
    const IEventCamera* camera = EventCamera();
    return camera ? (camera->EventCullingMask() & eventMask_) : eventMask_;
}

bool Physics2DRaycaster::ComputeRayAndDistance(const PointerEventData& eventData, Vector3& origin,
                                               Vector3& direction, float& distance) const {
    const IEventCamera* camera = EventCamera();
    if (!camera || !camera->EventPointInView(eventData.position))
        return false;
    // The camera looks along +z; the ray starts at its near plane.
    Vector3 at = camera->EventScreenToWorld(eventData.position);
    // Hit distances count from the near plane: with at.z -10, near 0.3 and far 1000, the ray
    // starts at z -9.7 and runs 999.7.
    origin = {at.x, at.y, at.z + camera->EventNearClip()};
    direction = {0, 0, 1};
    distance = camera->EventFarClip() - camera->EventNearClip();
    return distance >= 0;
}

void Physics2DRaycaster::FillResult(const RaycastHit2D& hit, const PointerEventData& eventData,
                                    RaycastResult& r) {
    GameObject* go = hit.collider->GetGameObject();
    r.gameObject = go;
    r.module = this;
    r.distance = hit.distance;
    r.worldPosition = {hit.point.x, hit.point.y, hit.point.z};
    r.worldNormal = {0, 0, -1};
    r.screenPosition = eventData.position;
    // ISortingInfo wins; the sprite renderer is read only when the object has none.
    if (const ISortingInfo* sorting = go->GetComponent<ISortingInfo>()) {
        r.sortingLayer = sorting->SortingLayerValue();
        r.sortingOrder = sorting->SortingOrderValue();
    } else if (const SpriteRenderer* sprite = go->GetComponent<SpriteRenderer>()) {
        r.sortingLayer = SortingLayers::LayerValue(sprite->SortingLayerName());
        r.sortingOrder = sprite->SortingOrder();
    } else {
        r.sortingLayer = 0;
        r.sortingOrder = 0;
    }
}

void Physics2DRaycaster::Raycast(const PointerEventData& eventData,
                                 std::vector<RaycastResult>& results) {
    Vector3 origin, direction;
    float distance = 0;
    if (!ComputeRayAndDistance(eventData, origin, direction, distance))
        return;
    int count = Physics2D::GetRayIntersection(origin, direction, distance, m_Hits,
                                              maxRayIntersections_, FinalEventMask());
    for (int i = 0; i < count; ++i) {
        RaycastResult r;
        FillResult(m_Hits[static_cast<std::size_t>(i)], eventData, r);
        // Taken before the push, so numbering continues across earlier results: with three
        // present, the first hit gets 3.
        r.index = static_cast<float>(results.size());
        results.push_back(std::move(r));
    }
    // Drops the collider pointers between calls but keeps the vector's capacity for reuse.
    m_Hits.clear();
}

}  // namespace engine
