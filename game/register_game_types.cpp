/*
 * Hands one registry to eight registration calls, one for each area of the game, so start-up code
 * needs a single entry point. It holds no state; an area's types are added when its call runs.
 */
#include "game/register_game_types.h"

#include "engine/scene/type_registry.h"
#include "game/core/register_core_types.h"
#include "game/drag/register_drag_types.h"
#include "game/fsm_actions/register_fsm_action_types.h"
#include "game/hints/register_hint_types.h"
#include "game/levels/register_level_types.h"
#include "game/panels/register_panel_types.h"
#include "game/services/register_service_types.h"
#include "game/stages/register_stage_types.h"

void RegisterGameTypes(engine::TypeRegistry& registry) {
    RegisterCoreTypes(registry);
    RegisterFsmActionTypes(registry);
    RegisterDragTypes(registry);
    RegisterLevelTypes(registry);
    RegisterPanelTypes(registry);
    RegisterServiceTypes(registry);
    RegisterStageTypes(registry);
    RegisterHintTypes(registry);
}
