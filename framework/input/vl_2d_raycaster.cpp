/*
 * Filters the engine's 2D physics hits by the components on each hit object. The base class writes
 * its hits to a scratch list; those whose object has no filter, or at least one that agrees, are
 * appended to the caller's results in the same order. The scratch lists are members so that their
 * storage is reused between calls.
 */
#include "framework/input/vl_2d_raycaster.h"

#include "engine/core/game_object.h"
#include "engine/events/event_camera.h"
#include "framework/input/ivl_raycast_filter.h"

namespace Vela {
namespace {
constexpr std::size_t kScratchCapacity = 64;
}  // namespace

VL2DRaycaster::VL2DRaycaster() {
    m_RaycastResults.reserve(kScratchCapacity);
    m_VLRaycastFilters.reserve(kScratchCapacity);
}

void VL2DRaycaster::Raycast(const engine::PointerEventData& eventData,
                            std::vector<engine::RaycastResult>& results) {
    engine::Physics2DRaycaster::Raycast(eventData, m_RaycastResults);
    for (engine::RaycastResult& result : m_RaycastResults) {
        engine::GameObject* go = result.gameObject.Get();
        if (go) {
            // Only the hit object's own filters count, not its parents' or children's.
            for (std::size_t i = 0, n = go->ComponentCount(); i < n; ++i) {
                if (auto* filter = dynamic_cast<IVLRaycastFilter*>(go->ComponentAt(i)))
                    m_VLRaycastFilters.push_back(filter);
            }
        }
        m_Count = static_cast<int>(m_VLRaycastFilters.size());
        // No filters means the hit passes; this also covers a hit whose object is gone.
        bool valid = m_Count == 0;
        for (IVLRaycastFilter* filter : m_VLRaycastFilters) {
            if (filter->IsRaycastValid()) {
                valid = true;
                break;
            }
        }
        if (valid)
            results.push_back(result);
        // Emptied after each hit, so one object's filters never judge the next.
        m_VLRaycastFilters.clear();
    }
    m_RaycastResults.clear();
}

}  // namespace Vela
