#pragma once

#include <memory>

#include "engine/core/ref.h"

class DragEntryComponent;

/// The payload of a drag. Sources derive their own record from it
/// (TGItemDragDataObject for bag items) and targets tell them apart by type.
class DragData {
public:
    virtual ~DragData() = default;
};

/// One drag in progress: the image that follows the finger and what it carries.
/// The drag manager owns it while the drag runs.
struct DragDataInfo {
    /// The drag image; reads as null once it is destroyed.
    engine::Ref<DragEntryComponent> DragEntry;
    /// The payload; for bag items a TGItemDragDataObject.
    std::shared_ptr<DragData> Data;
};
