#pragma once

#include <memory>

#include "engine/core/behaviour.h"
#include "engine/core/math.h"

namespace engine {
class Camera;
}

struct DragDataInfo;
class BagItemVo;

/// Base of drag images: the object that follows the finger during a drag.
/// Every operation is empty here.
class DragEntryComponent : public engine::Behaviour {
public:
    /// The drag starts; `data` is what the source drags (for bag items, its record).
    virtual void BeginDrag(std::shared_ptr<const BagItemVo> data) { (void)data; }
    /// Follows the pointer at `mousePosition` (screen pixels) seen by `camera`.
    virtual void MovePosition(engine::Camera* camera, engine::Vector3 mousePosition) {
        (void)camera;
        (void)mousePosition;
    }
    /// The drag ended by release; `isDrop` tells whether a target took it.
    virtual void OnDrop(bool isDrop, const DragDataInfo& dragDataInfo) {
        (void)isDrop;
        (void)dragDataInfo;
    }
    /// The drag is called off (the level ended): no drop, no event.
    virtual void ForceDestroy() {}
};
