#include "game/register_game_types.h"

#include "engine/scene/type_registry.h"

void RegisterGameTypes(engine::TypeRegistry& registry) {
    (void)registry;
}
