#include "game/register_game_types.h"

#include "engine/scene/type_registry.h"
#include "game/panels/register_panel_types.h"

void RegisterGameTypes(engine::TypeRegistry& registry) {
    RegisterPanelTypes(registry);
}
