#include "game/register_game_types.h"

#include "engine/scene/type_registry.h"
#include "game/drag/register_drag_types.h"
#include "game/fsm_actions/register_fsm_action_types.h"
#include "game/levels/register_level_types.h"

void RegisterGameTypes(engine::TypeRegistry& registry) {
    RegisterFsmActionTypes(registry);
    RegisterDragTypes(registry);
    RegisterLevelTypes(registry);
}
