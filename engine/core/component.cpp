/*
 * Passes name and Transform requests to the owning object; while unattached, a component uses its
 * own Object name and has a null Transform.
 */
#include "engine/core/component.h"

#include "engine/core/game_object.h"

namespace engine {

const std::string& Component::Name() const {
    return gameObject_ ? gameObject_->Name() : Object::Name();
}

void Component::Name(std::string name) {
    if (gameObject_)
        gameObject_->Name(std::move(name));
    else
        Object::Name(std::move(name));
}

Transform* Component::GetTransform() const {
    return gameObject_ ? gameObject_->GetTransform() : nullptr;
}

}  // namespace engine
