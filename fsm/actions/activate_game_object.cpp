// ActivateGameObject: shows or hides an object.

#include "fsm/actions/activate_game_object.h"

#include "engine/core/game_object.h"

namespace fsm {

// Switches an object's active flag once on enter and finishes at once. OnEnter records the object
// and its earlier flag in changed_ and wasActive_, and OnExit uses them to undo the switch when
// resetOnExit is set.
void ActivateGameObject::Reset() {
    gameObject = FsmOwnerDefault();
    activate = true;
    resetOnExit = false;
}

void ActivateGameObject::OnEnter() {
    // Drops the object of an earlier visit, so OnExit restores nothing when this visit resolves no
    // object.
    changed_ = nullptr;
    if (engine::GameObject* go = ResolveObject(gameObject)) {
        wasActive_ = go->ActiveSelf();
        changed_ = go;
        go->SetActive(activate.Value());
    } else {
        LogWarning("gameObject names no object; nothing activated");
    }
    Finish();
}

void ActivateGameObject::OnExit() {
    if (!resetOnExit.Value())
        return;
    if (auto* go = dynamic_cast<engine::GameObject*>(changed_.Get()))
        go->SetActive(wasActive_);
    changed_ = nullptr;
}

}  // namespace fsm
