// SetSprite: changes the sprite an object shows.

#include "fsm/actions/set_sprite.h"

#include "engine/core/game_object.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"

namespace fsm {

// Puts a sprite on an object's SpriteRenderer once on enter. A missing object or renderer is
// logged and nothing is changed; the action finishes either way.
void SetSprite::Reset() {
    gameObject = FsmOwnerDefault();
    sprite = FsmObject("Sprite");
}

void SetSprite::OnEnter() {
    engine::GameObject* go = ResolveObject(gameObject);
    auto* renderer = go ? go->GetComponent<engine::SpriteRenderer>() : nullptr;
    if (!renderer) {
        LogWarning(go ? "'" + go->Name() + "' has no SpriteRenderer"
                      : "gameObject names no object");
    } else {
        auto value = sprite.As<engine::Sprite>();
        // Tells an object of another type from a none sprite. Both leave value null and so reach
        // SetSprite as null, but only the first is warned about.
        if (sprite.Value() && !value)
            LogWarning("the object given is not a sprite");
        renderer->SetSprite(value);
    }
    Finish();
}

}  // namespace fsm
