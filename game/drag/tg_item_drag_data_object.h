#pragma once

#include <memory>

#include "game/core/bag_item_vo.h"
#include "game/drag/drag_data_info.h"

/// What a bag item carries while dragged.
class TGItemDragDataObject : public DragData {
public:
    TGItemDragDataObject() = default;
    explicit TGItemDragDataObject(std::shared_ptr<const BagItemVo> vo) : Vo(std::move(vo)) {}

    /// The item's configuration record (shared, never changed).
    std::shared_ptr<const BagItemVo> Vo;
    /// Whether the lifted unit is used up when the drag ends; a level's drop
    /// handler sets it.
    bool IsDelete = false;
};
