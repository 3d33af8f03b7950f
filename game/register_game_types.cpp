#include "game/register_game_types.h"

#include "engine/scene/type_registry.h"
#include "game/core/register_core_types.h"
#include "game/drag/register_drag_types.h"
#include "game/panels/register_panel_types.h"
#include "game/services/register_service_types.h"

void RegisterGameTypes(engine::TypeRegistry& registry) {
    RegisterCoreTypes(registry);
    RegisterDragTypes(registry);
    RegisterPanelTypes(registry);
    RegisterServiceTypes(registry);
}
