#include "game/register_game_types.h"

#include "engine/scene/type_registry.h"
#include "game/core/register_core_types.h"

void RegisterGameTypes(engine::TypeRegistry& registry) {
    RegisterCoreTypes(registry);
}
