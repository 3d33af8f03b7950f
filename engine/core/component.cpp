#include "engine/core/component.h"

#include "engine/core/game_object.h"

namespace engine {

Transform* Component::GetTransform() const {
    return gameObject_ ? gameObject_->GetTransform() : nullptr;
}

}  // namespace engine
