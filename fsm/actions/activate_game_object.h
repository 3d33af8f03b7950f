#pragma once

// ActivateGameObject: activates or deactivates an object on enter; with
// resetOnExit, the object gets its previous state back when the state is left.

#include "fsm/fsm_action.h"

namespace fsm {

class ActivateGameObject : public FsmStateAction {
public:
    FsmOwnerDefault gameObject;
    FsmBool activate;
    FsmBool resetOnExit;

    void Reset() override;
    void Params(FsmParamList& p) override {
        p("gameObject", gameObject)("activate", activate)("resetOnExit", resetOnExit);
    }
    void OnEnter() override;
    void OnExit() override;

private:
    engine::Ref<engine::Object> changed_;
    bool wasActive_ = false;
};

}  // namespace fsm
