#pragma once

namespace Vela {

/// Implemented by components that decide whether pointer rays may hit their
/// object: an object carrying filters is hit only while one of them answers
/// true (VL2DRaycaster). Level states arm and disarm scene objects this way.
class IVLRaycastFilter {
public:
    virtual ~IVLRaycastFilter() = default;
    virtual bool IsRaycastValid() = 0;
};

}  // namespace Vela
