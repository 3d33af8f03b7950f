#include "engine/events/raycast_result.h"

#include <algorithm>

namespace engine {

bool RaycastResultAbove(const RaycastResult& a, const RaycastResult& b) {
    // Results of one raycaster share its priorities, so these only part raycasters.
    if (a.sortOrderPriority != b.sortOrderPriority) {
        return a.sortOrderPriority > b.sortOrderPriority;
    }
    if (a.renderOrderPriority != b.renderOrderPriority) {
        return a.renderOrderPriority > b.renderOrderPriority;
    }
    if (a.sortingLayer != b.sortingLayer)
        return a.sortingLayer > b.sortingLayer;
    if (a.sortingOrder != b.sortingOrder)
        return a.sortingOrder > b.sortingOrder;
    if (a.depth != b.depth)
        return a.depth > b.depth;
    if (a.distance != b.distance)
        return a.distance < b.distance;
    return a.index < b.index;
}

void SortRaycastResults(std::vector<RaycastResult>& results) {
    std::stable_sort(results.begin(), results.end(), RaycastResultAbove);
}

}  // namespace engine
