#include "game/register_game_types.h"

#include "engine/scene/type_registry.h"
#include "game/stages/register_stage_types.h"

void RegisterGameTypes(engine::TypeRegistry& registry) {
    RegisterStageTypes(registry);
}
