#pragma once

#include "engine/core/behaviour.h"

struct DragDataInfo;

/// Base of drop targets: the drag manager asks the one on the object under
/// the released finger (parents are not searched).
class DropComponent : public engine::Behaviour {
public:
    /// Whether the target takes this drag; the base takes every drag.
    virtual bool DropJudge(const DragDataInfo& info) {
        (void)info;
        return true;
    }
    /// The drag was dropped here; the base does nothing.
    virtual void OnDrop(const DragDataInfo& info) { (void)info; }
};
