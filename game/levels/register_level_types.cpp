#include "game/levels/register_level_types.h"

#include "engine/scene/type_registry.h"

void RegisterLevelTypes(engine::TypeRegistry& registry) {
    (void)registry;
}
