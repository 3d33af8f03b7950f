/*
 * Finds the UI graphics under a pointer. Graphics are registered by canvas object in a shared map;
 * Raycast reads the list of its own object, keeps the active targets that contain the point and
 * appends them with the greatest depth first. Sorting values come from an ISortingInfo on the same
 * object, or are 0 without one.
 */
#include "engine/events/graphic_raycaster.h"

#include <algorithm>
#include <unordered_map>

#include "engine/core/game_object.h"
#include "engine/events/event_camera.h"
#include "engine/events/event_data.h"
#include "engine/events/graphic_target.h"

namespace engine {
namespace {
std::unordered_map<const GameObject*, std::vector<IRaycastGraphic*>>& Registry() {
    static std::unordered_map<const GameObject*, std::vector<IRaycastGraphic*>> map;
    return map;
}
}  // namespace

void GraphicRegistry::Register(const GameObject* canvas, IRaycastGraphic* graphic) {
    if (!canvas || !graphic)
        return;
    auto& list = Registry()[canvas];
    if (std::find(list.begin(), list.end(), graphic) == list.end())
        list.push_back(graphic);
}

void GraphicRegistry::Unregister(const GameObject* canvas, IRaycastGraphic* graphic) {
    auto it = Registry().find(canvas);
    if (it == Registry().end())
        return;
    auto& list = it->second;
    list.erase(std::remove(list.begin(), list.end(), graphic), list.end());
    // Drops the canvas's entry with its last graphic, so no keys pile up for canvases that have
    // none left.
    if (list.empty())
        Registry().erase(it);
}

// The reference is to the live list, which Register and Unregister change in place. An unknown
// canvas gets a shared empty list and no new key.
const std::vector<IRaycastGraphic*>& GraphicRegistry::GraphicsOf(const GameObject* canvas) {
    static const std::vector<IRaycastGraphic*> none;
    auto it = Registry().find(canvas);
    return it == Registry().end() ? none : it->second;
}

int GraphicRaycaster::SortOrderPriority() const {
    const ISortingInfo* canvas = GetComponent<ISortingInfo>();
    return canvas ? canvas->SortingOrderValue() : 0;
}

void GraphicRaycaster::Raycast(const PointerEventData& eventData,
                               std::vector<RaycastResult>& results) {
    const Vector2 point = eventData.position;
    // Without a camera the view check is skipped and the graphics are still tested.
    if (const IEventCamera* camera = EventCamera(); camera && !camera->EventPointInView(point)) {
        return;
    }
    hits_.clear();
    for (IRaycastGraphic* g : GraphicRegistry::GraphicsOf(GetGameObject())) {
        if (!g->RaycastTarget() || !g->RaycastActive())
            continue;
        if (!g->RaycastHit(point))
            continue;
        hits_.push_back({g, g->RaycastDepth()});
    }
    // Stable, so graphics of equal depth stay in registration order: depths 2, 5, 2 become 5, 2, 2
    // with the earlier 2 first.
    std::stable_sort(hits_.begin(), hits_.end(),
                     [](const Hit& a, const Hit& b) { return a.depth > b.depth; });

    const ISortingInfo* canvas = GetComponent<ISortingInfo>();
    for (const Hit& h : hits_) {
        RaycastResult r;
        r.gameObject = h.graphic->RaycastObject();
        if (!r.gameObject)
            continue;
        r.module = this;
        r.distance = 0;
        // Counts on from hits already in the list: with 3 present, the first one added here gets
        // index 3.
        r.index = static_cast<float>(results.size());
        r.depth = h.depth;
        r.sortingLayer = canvas ? canvas->SortingLayerValue() : 0;
        r.sortingOrder = canvas ? canvas->SortingOrderValue() : 0;
        r.screenPosition = point;
        results.push_back(std::move(r));
    }
}

}  // namespace engine
