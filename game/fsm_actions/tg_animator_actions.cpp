/*
 * Plays, poses or freezes the animator of a chosen object on behalf of a state machine. Every
 * action resolves its animator through FindAnimator, which keeps it in the action's own cache. The
 * freezing actions share PoseAndFreeze, which leaves the animator disabled; TGAnimatorPlay
 * switches it on again before playing.
 */
#include "game/fsm_actions/tg_animator_actions.h"

#include "engine/animation/animator.h"
#include "engine/core/game_object.h"

namespace {

/// The animator of the resolved object; warns when the object has none.
/// Null (silently) when the parameter resolves to no object.
engine::Animator* FindAnimator(fsm::FsmStateAction& action, const fsm::FsmOwnerDefault& target,
                               engine::Ref<engine::Animator>& cache) {
    engine::GameObject* go = action.ResolveObject(target);
    if (!go)
        return nullptr;
    // The parameter may resolve to another object than last time, so a cached animator is used
    // only while it still sits on this one.
    if (!cache || cache->GetGameObject() != go)
        cache = go->GetComponent<engine::Animator>();
    if (!cache)
        action.LogWarning("'" + go->Name() + "' has no Animator");
    return cache.Get();
}

int LayerOf(const fsm::FsmInt& layer) {
    return layer.IsNone() ? -1 : layer.Value();
}

/// Poses `state` at `time` and leaves the animator frozen there.
void PoseAndFreeze(engine::Animator& animator, const std::string& state, int layer, float time) {
    animator.Play(state, layer, time);
    // A zero step applies the requested pose without advancing time; it has to come before
    // disabling, or the pose might never be shown.
    animator.Update(0);
    animator.Enabled(false);
}

}  // namespace

void TGAnimatorPlay::Reset() {
    gameObject = fsm::FsmOwnerDefault();
    stateName = std::string();
    layer = fsm::FsmInt::None();
    normalizedTime = fsm::FsmFloat::None();
    everyFrame = false;
}

void TGAnimatorPlay::OnEnter() {
    Play();
    // With everyFrame the action stays unfinished so that OnUpdate can repeat the call.
    if (!everyFrame.Value())
        Finish();
}

void TGAnimatorPlay::OnUpdate() {
    Play();
}

void TGAnimatorPlay::Play() {
    engine::Animator* animator = FindAnimator(*this, gameObject, _animator);
    if (!animator) {
        Finish();
        return;
    }
    if (!animator->Enabled())
        animator->Enabled(true);
    // An unset time keeps the current one, whereas TGAnimatorStop falls back to 0. With everyFrame
    // and a set time of 0.5, each frame asks for 0.5 again.
    const float time =
        normalizedTime.IsNone() ? engine::Animator::kKeepTime : normalizedTime.Value();
    animator->Play(stateName.Value(), LayerOf(layer), time);
}

void TGAnimatorStop::Reset() {
    gameObject = fsm::FsmOwnerDefault();
    stateName = std::string();
    layer = fsm::FsmInt::None();
    normalizedTime = fsm::FsmFloat::None();
}

void TGAnimatorStop::OnEnter() {
    if (engine::Animator* animator = FindAnimator(*this, gameObject, _animator)) {
        const float time = normalizedTime.IsNone() ? 0.0f : normalizedTime.Value();
        PoseAndFreeze(*animator, stateName.Value(), LayerOf(layer), time);
    }
    Finish();
}

void TGAnimatorStopStart::Reset() {
    gameObject = fsm::FsmOwnerDefault();
    stateName = std::string();
    layer = fsm::FsmInt::None();
}

void TGAnimatorStopStart::OnEnter() {
    if (engine::Animator* animator = FindAnimator(*this, gameObject, _animator))
        PoseAndFreeze(*animator, stateName.Value(), LayerOf(layer), 0.0f);
    Finish();
}

void ResetAnimator::OnEnter() {
    if (engine::Animator* animator = FindAnimator(*this, gameObject, mAnimator)) {
        // An earlier stop action may have left the animator disabled, so it is enabled before
        // posing.
        animator->Enabled(true);
        PoseAndFreeze(*animator, "", -1, 0.0f);
    }
    Finish();
}
