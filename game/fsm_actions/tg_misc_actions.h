#pragma once

// TGDestroySelf and TGVector2Distance.

#include "fsm/fsm_action.h"

/// Destroys `gameObject` now (delay <= 0) or after `delay` game seconds.
class TGDestroySelf : public fsm::FsmStateAction {
public:
    fsm::FsmOwnerDefault gameObject;
    fsm::FsmFloat delay;

    void Reset() override;
    void Params(fsm::FsmParamList& p) override { p("gameObject", gameObject)("delay", delay); }
    void OnEnter() override;
};

/// Stores the distance between the (x, y) parts of two vectors; z is ignored.
class TGVector2Distance : public fsm::FsmStateAction {
public:
    fsm::FsmVector3 oneVariable;
    fsm::FsmVector3 towVariable;
    fsm::FsmFloat storeDistance;
    fsm::FsmBool everyFrame;

    void Reset() override;
    void Params(fsm::FsmParamList& p) override {
        p("oneVariable", oneVariable)("towVariable", towVariable)("storeDistance", storeDistance)(
            "everyFrame", everyFrame);
    }
    void OnEnter() override;
    void OnUpdate() override { Store(); }

private:
    void Store();
};
