#include "game/drag/tg_item_drag_entry.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/render/sprite.h"
#include "engine/scene/type_registry.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "framework/event_manager.h"
#include "game/core/bag_item_vo.h"
#include "game/core/tg_atlas_manager.h"
#include "game/core/tg_event.h"
#include "game/drag/drag_data_info.h"
#include "game/drag/tg_item_drag_data_object.h"
#include "game/drag/tg_item_drag_trigger.h"

namespace {

// "Ignore Raycast": the image must never be what the release finds under the finger.
constexpr int kIgnoreRaycastLayer = 2;

void TakeNoRays(engine::GameObject& go) {
    go.Layer(kIgnoreRaycastLayer);
    for (engine::Graphic* graphic : go.GetComponents<engine::Graphic>())
        graphic->RaycastTargetFlag(false);
    engine::Transform* t = go.GetTransform();
    for (int i = 0; i < t->ChildCount(); ++i)
        TakeNoRays(*t->GetChild(i)->GetGameObject());
}

}  // namespace

void TGItemDragEntry::BeginDrag(std::shared_ptr<const BagItemVo> data) {
    TakeNoRays(*GetGameObject());
    if (!data) {
        engine::Log::Warning("TGItemDragEntry on '" + Name() + "': no item record to show");
        return;
    }
    auto* image = GetComponent<engine::Image>();
    if (!image) {
        engine::Log::Warning("TGItemDragEntry on '" + Name() + "': no Image to show item " +
                             std::to_string(data->ID));
        return;
    }
    image->SetSprite(TGAtlasManager::SP().GetSprite(data->IconUrl));
    image->SetNativeSize();
    // Hover feedback needs the record; whoever built the image may not have handed it on.
    if (auto* trigger = GetComponent<TGItemDragTriggerBase>(); trigger && !trigger->m_BagItemVo) {
        trigger->m_BagItemVo = data;
        trigger->StartAnimatorImg();
    }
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
