/*
 * Destroys an object or measures a planar distance when the state is entered.
 */
#include "game/fsm_actions/tg_misc_actions.h"

#include <cmath>

#include "engine/core/game_object.h"

void TGDestroySelf::Reset() {
    gameObject = fsm::FsmOwnerDefault();
    delay = 0.0f;
}

void TGDestroySelf::OnEnter() {
    if (engine::GameObject* go = ResolveObject(gameObject)) {
        const float seconds = delay.Value();
        // A negative delay counts as none: -2 becomes 0.
        engine::Destroy(go, seconds > 0 ? seconds : 0.0f);
    }
    Finish();
}

void TGVector2Distance::Reset() {
    oneVariable = fsm::FsmVector3();
    towVariable = fsm::FsmVector3::None();
    storeDistance = fsm::FsmFloat();
    everyFrame = false;
}

void TGVector2Distance::OnEnter() {
    Store();
    // With everyFrame the action stays unfinished, and OnUpdate stores a fresh distance each time.
    if (!everyFrame.Value())
        Finish();
}

void TGVector2Distance::Store() {
    const fsm::Vector3 a = oneVariable.Value();
    const fsm::Vector3 b = towVariable.Value();
    // For (1, 2, 9) and (4, 6, 0) this is hypot(-3, -4) = 5.
    storeDistance.Value(std::hypot(a.x - b.x, a.y - b.y));
}
