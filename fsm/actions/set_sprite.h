#pragma once

// SetSprite: shows `sprite` on the sprite renderer of an object (its own by
// default) on enter; finishes. A none sprite clears it.

#include "fsm/fsm_action.h"

namespace fsm {

class SetSprite : public FsmStateAction {
public:
    FsmOwnerDefault gameObject;
    FsmObject sprite{"Sprite"};

    void Reset() override;
    void Params(FsmParamList& p) override { p("gameObject", gameObject)("sprite", sprite); }
    void OnEnter() override;
};

}  // namespace fsm
