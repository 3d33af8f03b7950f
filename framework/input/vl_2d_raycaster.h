#pragma once

#include <vector>

#include "engine/physics2d/physics2d_raycaster.h"

namespace Vela {

class IVLRaycastFilter;

/// The scene's 2D physics raycaster with raycast filters: a hit object that
/// carries IVLRaycastFilter components is reported only while one of them
/// answers true, so a disarmed object lets the ray through to what lies
/// behind it. The director puts one on the main camera (32 intersections).
class VL2DRaycaster : public engine::Physics2DRaycaster {
public:
    VL2DRaycaster();

    void Raycast(const engine::PointerEventData& eventData,
                 std::vector<engine::RaycastResult>& results) override;

private:
    // Scratch lists, allocated once and reused by every call.
    std::vector<engine::RaycastResult> m_RaycastResults;
    std::vector<IVLRaycastFilter*> m_VLRaycastFilters;
    int m_Count = 0;
};

}  // namespace Vela
