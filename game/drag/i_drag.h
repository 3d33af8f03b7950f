#pragma once

#include <memory>

struct DragDataInfo;

/// A drag source: the bag item. Its object also carries a DragComponent (or
/// ScrollRectDragComponent) that asks it for a drag once the finger lifts it.
class IDrag {
public:
    virtual ~IDrag() = default;
    /// A complete record with a live drag image, or null: then no drag starts.
    virtual std::shared_ptr<DragDataInfo> StartDrag() = 0;
};
