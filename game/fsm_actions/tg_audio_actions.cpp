/*
 * Lets states start and stop sounds. The play actions go through a TGAudioCtrl on the owner, which
 * tracks loops and delayed starts, and finish at once while the sound goes on. Their OnExit acts
 * only when both isLoop and stopOnExit are set. The stop actions need no controller on the owner:
 * they stop the clip at the audio manager and clear its loop entry in every live controller.
 */
#include "game/fsm_actions/tg_audio_actions.h"

#include "engine/audio/audio_clip.h"
#include "engine/core/game_object.h"
#include "framework/audio/audio_manager.h"
#include "game/fsm_actions/tg_audio_ctrl.h"

TGAudioCtrl* OwnerAudioCtrl(fsm::FsmStateAction& action, engine::Ref<TGAudioCtrl>& cache) {
    // The cache is tested first, so the component search runs only until a controller is found or
    // added.
    if (cache)
        return cache.Get();
    engine::GameObject* owner = action.OwnerObject();
    if (!owner)
        return nullptr;
    TGAudioCtrl* ctrl = owner->GetComponent<TGAudioCtrl>();
    if (!ctrl)
        ctrl = owner->AddComponent<TGAudioCtrl>();
    cache = ctrl;
    return ctrl;
}

namespace {

/// The clip a parameter holds; warns when it holds something else.
engine::AudioClip* ClipOf(fsm::FsmStateAction& action, const fsm::FsmObject& param) {
    engine::Ref<engine::AudioClip> clip = param.As<engine::AudioClip>();
    // A missing clip means either an empty slot or an object of another type; the message tells
    // the two apart.
    if (!clip)
        action.LogWarning(param.Value() ? "audioClip holds no audio clip" : "audioClip is empty");
    return clip.Get();
}

}  // namespace

void TGAudioPlay::Reset() {
    audioClip = fsm::FsmObject("AudioClip");
    isLoop = false;
    delayTime = 0.0f;
    stopOnExit = false;
}

void TGAudioPlay::OnEnter() {
    // Drops the handle of an earlier visit, so OnExit can only cancel a start requested by this
    // one.
    pending_ = {};
    engine::AudioClip* clip = ClipOf(*this, audioClip);
    TGAudioCtrl* ctrl = OwnerAudioCtrl(*this, m_TGAudioCtrl);
    if (ctrl && clip)
        pending_ = ctrl->PlaySoundFSMAction(clip, delayTime.Value(), isLoop.Value());
    Finish();
}

void TGAudioPlay::OnExit() {
    if (!isLoop.Value() || !stopOnExit.Value() || !m_TGAudioCtrl)
        return;
    // A loop whose start is still waiting must not begin after its state is gone.
    m_TGAudioCtrl->CancelPending(pending_);
    pending_ = {};
    // This stops the controller's loop of this clip even if another action started it, since a
    // second start of a running loop is ignored.
    m_TGAudioCtrl->StopLoopSound(audioClip.As<engine::AudioClip>().Get());
}

void TGAudioIDPlay::Reset() {
    audioID = std::string();
    isLoop = false;
    delayTime = 0.0f;
    stopOnExit = false;
}

void TGAudioIDPlay::OnEnter() {
    pending_ = {};
    if (TGAudioCtrl* ctrl = OwnerAudioCtrl(*this, m_TGAudioCtrl)) {
        // The load is tried here only to warn about an ID that finds nothing; PlaySFXFSMAction
        // loads the clip itself.
        if (!TGAudioCtrl::LoadByID(audioID.Value()))
            LogWarning("no sound '" + audioID.Value() + "'");
        else
            pending_ = ctrl->PlaySFXFSMAction(audioID.Value(), delayTime.Value(), isLoop.Value());
    }
    Finish();
}

void TGAudioIDPlay::OnExit() {
    if (!isLoop.Value() || !stopOnExit.Value() || !m_TGAudioCtrl)
        return;
    m_TGAudioCtrl->CancelPending(pending_);
    pending_ = {};
    // The loop is found by the last part of the ID, without loading the clip again.
    m_TGAudioCtrl->StopLoopSFX(audioID.Value());
}

namespace {

void StopEverywhere(engine::AudioClip* clip) {
    if (Vela::VLAudioManager* audio = Vela::VLAudioManager::SP())
        audio->StopSound(clip);
    // Left registered, the clip could never loop there again.
    TGAudioCtrl::ForgetEverywhere(clip->Name());
}

}  // namespace

void TGAudioStop::Reset() {
    audioClip = fsm::FsmObject("AudioClip");
}

void TGAudioStop::OnEnter() {
    if (engine::AudioClip* clip = ClipOf(*this, audioClip))
        StopEverywhere(clip);
    Finish();
}

void TGAudioIDStop::OnEnter() {
    std::shared_ptr<engine::AudioClip> clip = TGAudioCtrl::LoadByID(audioID.Value());
    if (!clip) {
        LogWarning("no sound '" + audioID.Value() + "'");
        return;  // does not finish
    }
    StopEverywhere(clip.get());
    Finish();
}
