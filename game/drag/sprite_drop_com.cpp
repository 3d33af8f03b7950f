/*
 * Registers SpriteDropCom for scenes, with its raycast flag as a named field.
 */
#include "game/drag/sprite_drop_com.h"

#include "engine/scene/type_registry.h"

void SpriteDropCom::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<SpriteDropCom>("SpriteDropCom")
        .Field("RaycasetValid", &SpriteDropCom::RaycasetValid);
}
