/*
 * Shows one bag cell with its picture and count, and builds the object that follows a drag.
 * StartDrag leaves the cell's count alone: it raises BagDragItem with this cell, and the bag
 * controller takes the unit off. The dragged object carries its own copy of the record.
 */
#include "game/panels/bag_item.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/rect_transform.h"
#include "engine/render/sprite.h"
#include "engine/scene/scene_builder.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/tg_event.h"
#include "game/drag/drag_data_info.h"
#include "game/drag/tg_item_drag_data_object.h"
#include "game/drag/tg_item_drag_entry.h"
#include "game/drag/tg_item_drag_trigger.h"
#include "game/panels/panel_common.h"
#include "game/panels/panel_links.h"

void BagItem::Init(BagItemVo vo) {
    m_Vo = std::move(vo);
    if (engine::Image* image = m_Image.Get()) {
        engine::Sprite* sprite = panels::links::AtlasSprite(m_Vo.IconUrl);
        if (sprite == nullptr)
            engine::Log::Error("BagItem: item " + std::to_string(m_Vo.ID) + ": no sprite '" +
                               m_Vo.IconUrl + "' in the item atlas");
        image->SetSprite(sprite);
    }
    // A fresh cell stands for one unit, so its count label starts hidden.
    PileNum(1);
}

void BagItem::PileNum(int v) {
    m_PileNum = v < 0 ? 0 : v;
    if (engine::Text* label = m_NumTxt.Get()) {
        label->GetGameObject()->SetActive(m_PileNum > 1);
        if (m_PileNum > 1)
            label->SetText(std::to_string(m_PileNum));
    }
}

void BagItem::Destroy() {
    engine::Destroy(GetGameObject());
}

std::shared_ptr<DragDataInfo> BagItem::StartDrag() {
    const std::string& path = m_Vo.CustomPrefab.empty() ? DragItemPrefabPath : m_Vo.CustomPrefab;
    engine::RectTransform* layer = panels::links::DragLayer();
    if (layer == nullptr) {
        engine::Log::Error("BagItem: item " + std::to_string(m_Vo.ID) +
                           ": no drag layer (no HUD); nothing is lifted");
        return nullptr;
    }
    engine::GameObject* go = engine::Instantiate(std::string_view(path));
    TGItemDragEntry* entry = go ? go->GetComponent<TGItemDragEntry>() : nullptr;
    if (entry == nullptr) {
        engine::Log::Error("BagItem: item " + std::to_string(m_Vo.ID) + ": drag template '" + path +
                           "' has no TGItemDragEntry; nothing is lifted");
        // The object was already created, so it must be destroyed or it would stay in the scene.
        if (go != nullptr)
            engine::Destroy(go);
        return nullptr;
    }
    // One cloned record is shared by the entry, the trigger and the drag data, so they do not
    // depend on the cell, which may be deleted while the drag is still going on.
    auto vo = std::make_shared<const BagItemVo>(m_Vo.Clone());
    entry->BeginDrag(vo);
    go->GetTransform()->SetParent(layer, false);
    // The trigger is optional: a template without one can still be dragged.
    if (TGItemDragTriggerBase* trigger = go->GetComponent<TGItemDragTriggerBase>()) {
        trigger->m_BagItemVo = vo;
        trigger->StartAnimatorImg();
    }

    auto info = std::make_shared<DragDataInfo>();
    info->DragEntry = entry;
    info->Data = std::make_shared<TGItemDragDataObject>(vo);
    // Raised only after every failure exit, so a drag that could not start costs no unit.
    panels::Raise(TGEvent::BagDragItem, {this});
    return info;
}
