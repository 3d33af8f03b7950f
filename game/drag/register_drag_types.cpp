#include "game/drag/register_drag_types.h"

#include "engine/scene/type_registry.h"
#include "game/drag/tg_item_drag_entry.h"

void RegisterDragTypes(engine::TypeRegistry& registry) {
    TGItemDragEntry::RegisterType(registry);
}
