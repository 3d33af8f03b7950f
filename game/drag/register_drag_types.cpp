#include "game/drag/register_drag_types.h"

#include "engine/scene/type_registry.h"
#include "game/drag/kx_trigger_listener.h"
#include "game/drag/tg_item_drag_entry.h"

void RegisterDragTypes(engine::TypeRegistry& registry) {
    KXTriggerListener::RegisterType(registry);
    TGItemDragEntry::RegisterType(registry);
}
