#pragma once

// Animator actions: TGAnimatorPlay, TGAnimatorStop, TGAnimatorStopStart,
// ResetAnimator. Each works on the animator of `gameObject`; without an
// object they only finish, without an animator they warn and finish.

#include "engine/core/ref.h"
#include "fsm/fsm_action.h"

namespace engine {
class Animator;
}

/// Plays `stateName` on `layer` (-1 when none) from `normalizedTime` (the
/// current time when none); with everyFrame again every frame, never finishing.
class TGAnimatorPlay : public fsm::FsmStateAction {
public:
    fsm::FsmOwnerDefault gameObject;
    fsm::FsmString stateName;
    fsm::FsmInt layer;
    fsm::FsmFloat normalizedTime;
    fsm::FsmBool everyFrame;

    void Reset() override;
    void Params(fsm::FsmParamList& p) override {
        p("gameObject", gameObject)("stateName", stateName)("layer", layer)(
            "normalizedTime", normalizedTime)("everyFrame", everyFrame);
    }
    void OnEnter() override;
    void OnUpdate() override;

    engine::Ref<engine::Animator> _animator;

private:
    void Play();
};

/// Poses `stateName` at `normalizedTime` (0 when none) and freezes the animator.
class TGAnimatorStop : public fsm::FsmStateAction {
public:
    fsm::FsmOwnerDefault gameObject;
    fsm::FsmString stateName;
    fsm::FsmInt layer;
    fsm::FsmFloat normalizedTime;

    void Reset() override;
    void Params(fsm::FsmParamList& p) override {
        p("gameObject", gameObject)("stateName", stateName)("layer", layer)("normalizedTime",
                                                                            normalizedTime);
    }
    void OnEnter() override;

    engine::Ref<engine::Animator> _animator;
};

/// Poses `stateName` at its start and freezes the animator.
class TGAnimatorStopStart : public fsm::FsmStateAction {
public:
    fsm::FsmOwnerDefault gameObject;
    fsm::FsmString stateName;
    fsm::FsmInt layer;

    void Reset() override;
    void Params(fsm::FsmParamList& p) override {
        p("gameObject", gameObject)("stateName", stateName)("layer", layer);
    }
    void OnEnter() override;

    engine::Ref<engine::Animator> _animator;
};

/// Rewinds the current state to its start and freezes the animator.
class ResetAnimator : public fsm::FsmStateAction {
public:
    fsm::FsmOwnerDefault gameObject;

    void Reset() override { gameObject = fsm::FsmOwnerDefault(); }
    void Params(fsm::FsmParamList& p) override { p("gameObject", gameObject); }
    void OnEnter() override;

    engine::Ref<engine::Animator> mAnimator;
};
