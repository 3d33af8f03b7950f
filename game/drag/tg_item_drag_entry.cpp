#include "game/drag/tg_item_drag_entry.h"

#include "engine/core/game_object.h"
#include "engine/scene/type_registry.h"
#include "framework/event_manager.h"
#include "game/core/tg_event.h"
#include "game/drag/drag_data_info.h"
#include "game/drag/tg_item_drag_data_object.h"

void TGItemDragEntry::BeginDrag(std::shared_ptr<const BagItemVo> data) {
    (void)data;  // the icon comes from the item atlas (wired once the atlas manager is in)
}

void TGItemDragEntry::OnDrop(bool /*isDrop*/, const DragDataInfo& dragDataInfo) {
    // The bag only learns whether the unit is used up: a miss and a kept item look alike.
    bool isDelete = false;
    if (auto* item = dynamic_cast<const TGItemDragDataObject*>(dragDataInfo.Data.get()))
        isDelete = item->IsDelete;
    if (Vela::VLEventManager* events = Vela::VLEventManager::SP())
        events->ExecuteEvent(TGEvent::BagItemDrop, {isDelete});
    DestroyOnce();
}

void TGItemDragEntry::ForceDestroy() {
    DestroyOnce();
}

void TGItemDragEntry::DestroyOnce() {
    if (m_Gone)
        return;
    m_Gone = true;
    engine::Destroy(GetGameObject());
}

void TGItemDragEntry::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<TGItemDragEntry>("TGItemDragEntry");
}
