#pragma once

#include <memory>

#include "game/drag/ui_drag_entry.h"

namespace engine {
class TypeRegistry;
}

/// The drag image of bag items: an image on the same object shows the item's
/// icon. At the end of a released drag it tells the bag whether the lifted
/// unit was used up ("BagItemDrop"), then goes away.
class TGItemDragEntry : public UIDragEntry {
public:
    /// Shows the atlas sprite named by the record's IconUrl at its native size.
    void BeginDrag(std::shared_ptr<const BagItemVo> data) override;
    /// Raises "BagItemDrop" with the payload's IsDelete, then destroys the image.
    void OnDrop(bool isDrop, const DragDataInfo& dragDataInfo) override;
    /// Destroys the image; no event.
    void ForceDestroy() override;

    static void RegisterType(engine::TypeRegistry& registry);

private:
    void DestroyOnce();
    bool m_Gone = false;
};
