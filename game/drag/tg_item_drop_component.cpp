/*
 * Decides whether a dragged payload may land on this object, by looking for the object's own name
 * in the item's use targets.
 */
#include "game/drag/tg_item_drop_component.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/scene/type_registry.h"
#include "game/drag/tg_item_drag_data_object.h"

bool TGItemDropComponent::DropJudge(const DragDataInfo& info) {
    // A payload of another type, an empty one, or one without a record is refused.
    const auto* item = dynamic_cast<const TGItemDragDataObject*>(info.Data.get());
    if (!item || !item->Vo)
        return false;
    const auto& targets = item->Vo->UseTarget;
    return std::find(targets.begin(), targets.end(), GetGameObject()->Name()) != targets.end();
}

void TGItemDropComponent::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<TGItemDropComponent>("TGItemDropComponent")
        .Field("RaycasetValid", &TGItemDropComponent::RaycasetValid);
}
