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
    // A pointer rarely meets more than a few dozen things: an insertion sort
    // is stable, allocates nothing and is quick on so few.
    constexpr std::size_t kSmall = 64;
    if (results.size() > kSmall) {
        std::stable_sort(results.begin(), results.end(), RaycastResultAbove);
        return;
    }
    for (std::size_t i = 1; i < results.size(); ++i) {
        if (!RaycastResultAbove(results[i], results[i - 1]))
            continue;
        RaycastResult moving = std::move(results[i]);
        std::size_t j = i;
        do {
            results[j] = std::move(results[j - 1]);
            --j;
        } while (j > 0 && RaycastResultAbove(moving, results[j - 1]));
        results[j] = std::move(moving);
    }
}

}  // namespace engine
