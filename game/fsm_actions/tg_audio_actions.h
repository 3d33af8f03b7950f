#pragma once

// Audio actions: TGAudioPlay, TGAudioIDPlay (through the owner's
// TGAudioCtrl), TGAudioStop, TGAudioIDStop.

#include <memory>

#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "fsm/fsm_action.h"

class TGAudioCtrl;

/// Plays `audioClip`, once or looping, now or after `delayTime`. With isLoop
/// and stopOnExit, leaving the state stops the loop, or calls off its delayed
/// start.
class TGAudioPlay : public fsm::FsmStateAction {
public:
    fsm::FsmObject audioClip;
    fsm::FsmBool isLoop;
    fsm::FsmFloat delayTime;
    fsm::FsmBool stopOnExit;

    void Reset() override;
    void Params(fsm::FsmParamList& p) override {
        p("audioClip", audioClip)("isLoop", isLoop)("delayTime", delayTime)("stopOnExit",
                                                                            stopOnExit);
    }
    void OnEnter() override;
    void OnExit() override;

    engine::Ref<TGAudioCtrl> m_TGAudioCtrl;

private:
    engine::RoutineHandle pending_;
};

/// As TGAudioPlay, for the clip named `audioID` under the audio root.
class TGAudioIDPlay : public fsm::FsmStateAction {
public:
    fsm::FsmString audioID;
    fsm::FsmBool isLoop;
    fsm::FsmFloat delayTime;
    fsm::FsmBool stopOnExit;

    void Reset() override;
    void Params(fsm::FsmParamList& p) override {
        p("audioID", audioID)("isLoop", isLoop)("delayTime", delayTime)("stopOnExit", stopOnExit);
    }
    void OnEnter() override;
    void OnExit() override;

    engine::Ref<TGAudioCtrl> m_TGAudioCtrl;

private:
    engine::RoutineHandle pending_;
};

/// Stops `audioClip` wherever it plays.
class TGAudioStop : public fsm::FsmStateAction {
public:
    fsm::FsmObject audioClip;

    void Reset() override;
    void Params(fsm::FsmParamList& p) override { p("audioClip", audioClip); }
    void OnEnter() override;
};

/// Stops the clip named `audioID`; a name that loads nothing does nothing and
/// does not finish.
class TGAudioIDStop : public fsm::FsmStateAction {
public:
    fsm::FsmString audioID;

    void Reset() override { audioID = std::string(); }
    void Params(fsm::FsmParamList& p) override { p("audioID", audioID); }
    void OnEnter() override;
};

/// The owner's TGAudioCtrl, added when missing; null without an owner.
TGAudioCtrl* OwnerAudioCtrl(fsm::FsmStateAction& action, engine::Ref<TGAudioCtrl>& cache);
