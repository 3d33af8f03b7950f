#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"

namespace engine {
class AudioClip;
class TypeRegistry;
}  // namespace engine

/// Plays sounds for the machines of its object and keeps the looping ones by
/// clip name, so a loop never starts twice and stops by name. Every loop it
/// started stops when it is disabled (also when its object goes or the scene
/// unloads).
class TGAudioCtrl : public engine::Behaviour {
public:
    /// The looping sounds started here, by clip name.
    std::map<std::string, engine::Ref<engine::AudioClip>> m_sounds;

    /// The entry of the audio play actions: plays now when `delayTime` is at
    /// most 0.00001 s, else after `delayTime` game seconds. A delayed start
    /// answers its routine, which CancelPending stops; empty otherwise.
    engine::RoutineHandle PlaySoundFSMAction(engine::AudioClip* clip, float delayTime, bool loop);
    /// The same for a clip loaded from the audio root + `audioID`.
    engine::RoutineHandle PlaySFXFSMAction(const std::string& audioID, float delayTime, bool loop);
    /// Stops a delayed start that has not played yet.
    void CancelPending(engine::RoutineHandle pending);

    // Callable from animation events and scene bindings (by name).
    void PlaySFX(std::string audioID);
    void PlayLoopSFX(std::string audioID);
    void PlaySound(engine::AudioClip* clip);
    void PlayLoopSound(engine::AudioClip* clip);
    /// Stops the loop whose key is the part of `audioID` after its last "/".
    void StopLoopSFX(std::string audioID);
    void StopLoopSound(engine::AudioClip* clip);

    /// The clip forms as data calls them: by the clip's resource path.
    void PlaySoundPath(std::string path);
    void PlayLoopSoundPath(std::string path);
    void StopLoopSoundPath(std::string path);

    /// A sound stopped from outside (TGAudioStop) leaves every registry, so it
    /// can loop again later.
    static void ForgetEverywhere(std::string_view clipName);

    /// The clip at the audio root + `audioID`, or null.
    static std::shared_ptr<engine::AudioClip> LoadByID(std::string_view audioID);

    static void RegisterType(engine::TypeRegistry& registry);

protected:
    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Play(engine::AudioClip* clip, bool loop);
    engine::Routine DelayedPlay(engine::Ref<engine::AudioClip> clip,
                                std::shared_ptr<engine::AudioClip> keep, float delay, bool loop);
    void Forget(std::string_view clipName);
    // Clips loaded by path stay loaded while they may still play here.
    std::map<std::string, std::shared_ptr<engine::AudioClip>, std::less<>> m_loaded;
};
