/*
 * Plays sounds through the audio manager and remembers which loops this controller started. Every
 * play call ends in Play, either at once or after DelayedPlay has waited. Play enters loops in
 * m_sounds under the last part of the clip's name and refuses a second loop while that entry is
 * live, so whatever stops a loop must also remove its entry. Clips loaded here by ID or path are
 * held in m_loaded before they play.
 */
#include "game/fsm_actions/tg_audio_ctrl.h"

#include <algorithm>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/resources/resources.h"
#include "engine/scene/type_registry.h"
#include "framework/audio/audio_manager.h"
#include "game/core/tg_config.h"

namespace {

// Delays up to this many seconds count as none.
constexpr float kNoDelay = 0.00001f;

// Every live controller, so a stop from any machine reaches each registry.
std::vector<engine::Ref<TGAudioCtrl>>& Live() {
    static std::vector<engine::Ref<TGAudioCtrl>> live;
    return live;
}

/// The key of a sound: the part after the last "/".
std::string_view KeyOf(std::string_view name) {
    // "sfx/door/open" and "open" both give "open". Sounds from different folders with the same
    // last part therefore share one loop entry.
    const auto slash = name.find_last_of('/');
    return slash == std::string_view::npos ? name : name.substr(slash + 1);
}

std::shared_ptr<engine::AudioClip> LoadPath(std::string_view path) {
    if (path.empty())
        return nullptr;
    return engine::Resources::Load<engine::AudioClip>(path);
}

}  // namespace

std::shared_ptr<engine::AudioClip> TGAudioCtrl::LoadByID(std::string_view audioID) {
    // Checked before the root path is added, because the joined path would no longer look empty to
    // LoadPath.
    if (audioID.empty())
        return nullptr;
    return LoadPath(TGConfig::AudioRootPath() + std::string(audioID));
}

void TGAudioCtrl::Awake() {
    Live().push_back(this);
}

void TGAudioCtrl::OnDestroy() {
    auto& live = Live();
    // Removes this controller and, in the same pass, references that have already gone null.
    live.erase(
        std::remove_if(live.begin(), live.end(),
                       [this](const engine::Ref<TGAudioCtrl>& c) { return !c || c.Get() == this; }),
        live.end());
}

engine::RoutineHandle TGAudioCtrl::PlaySoundFSMAction(engine::AudioClip* clip, float delayTime,
                                                      bool loop) {
    if (!clip)
        return {};
    // A delay of 0 plays now and returns an empty handle, which CancelPending ignores; 0.5 returns
    // a handle that can call the start off.
    if (delayTime <= kNoDelay) {
        Play(clip, loop);
        return {};
    }
    return StartRoutine(DelayedPlay(clip, nullptr, delayTime, loop));
}

engine::RoutineHandle TGAudioCtrl::PlaySFXFSMAction(const std::string& audioID, float delayTime,
                                                    bool loop) {
    std::shared_ptr<engine::AudioClip> clip = LoadByID(audioID);
    if (!clip)
        return {};
    if (delayTime <= kNoDelay) {
        m_loaded[clip->Name()] = clip;
        Play(clip.get(), loop);
        return {};
    }
    return StartRoutine(DelayedPlay(clip.get(), clip, delayTime, loop));
}

void TGAudioCtrl::CancelPending(engine::RoutineHandle pending) {
    if (pending)
        StopRoutine(pending);
}

engine::Routine TGAudioCtrl::DelayedPlay(engine::Ref<engine::AudioClip> clip,
                                         std::shared_ptr<engine::AudioClip> keep, float delay,
                                         bool loop) {
    co_await engine::Seconds(delay);
    // During the wait the coroutine owns a loaded clip through `keep`; storing it in m_loaded lets
    // it outlive the coroutine. A clip passed in directly has no `keep`, so its reference is
    // tested again before playing.
    if (keep)
        m_loaded[keep->Name()] = keep;
    if (clip)
        Play(clip.Get(), loop);
}

void TGAudioCtrl::Play(engine::AudioClip* clip, bool loop) {
    Vela::VLAudioManager* audio = Vela::VLAudioManager::SP();
    if (!clip || !audio)
        return;
    const std::string key(KeyOf(clip->Name()));
    if (loop) {
        auto it = m_sounds.find(key);
        // An entry whose clip has gone null does not block; the new loop overwrites it. One-shot
        // sounds skip this check and may overlap.
        if (it != m_sounds.end() && it->second)
            return;  // a loop never starts twice
    }
    audio->PlaySound(clip, loop);
    if (loop)
        m_sounds[key] = clip;
}

void TGAudioCtrl::PlaySFX(std::string audioID) {
    PlaySFXFSMAction(audioID, 0, false);
}

void TGAudioCtrl::PlayLoopSFX(std::string audioID) {
    PlaySFXFSMAction(audioID, 0, true);
}

void TGAudioCtrl::PlaySound(engine::AudioClip* clip) {
    Play(clip, false);
}

void TGAudioCtrl::PlayLoopSound(engine::AudioClip* clip) {
    Play(clip, true);
}

void TGAudioCtrl::StopLoopSFX(std::string audioID) {
    // Play made the key from the clip's name, so the ID finds the loop only if both end in the
    // same part.
    auto it = m_sounds.find(std::string(KeyOf(audioID)));
    if (it == m_sounds.end())
        return;
    // Copied first, because erasing the entry invalidates the iterator.
    engine::Ref<engine::AudioClip> clip = it->second;
    m_sounds.erase(it);
    if (Vela::VLAudioManager* audio = Vela::VLAudioManager::SP(); audio && clip)
        audio->StopSound(clip.Get());
}

void TGAudioCtrl::StopLoopSound(engine::AudioClip* clip) {
    if (!clip)
        return;
    auto it = m_sounds.find(std::string(KeyOf(clip->Name())));
    // Another clip may hold the same key, so the object itself must match before anything is
    // stopped.
    if (it == m_sounds.end() || it->second.Get() != clip)
        return;
    m_sounds.erase(it);
    if (Vela::VLAudioManager* audio = Vela::VLAudioManager::SP())
        audio->StopSound(clip);
}

void TGAudioCtrl::PlaySoundPath(std::string path) {
    if (std::shared_ptr<engine::AudioClip> clip = LoadPath(path)) {
        m_loaded[clip->Name()] = clip;
        Play(clip.get(), false);
    }
}

void TGAudioCtrl::PlayLoopSoundPath(std::string path) {
    if (std::shared_ptr<engine::AudioClip> clip = LoadPath(path)) {
        m_loaded[clip->Name()] = clip;
        Play(clip.get(), true);
    }
}

void TGAudioCtrl::StopLoopSoundPath(std::string path) {
    // Works only if the load returns the very clip object that is looping, since StopLoopSound
    // compares pointers.
    if (std::shared_ptr<engine::AudioClip> clip = LoadPath(path))
        StopLoopSound(clip.get());
}

// Clears the entry without stopping the sound; StopEverywhere has already asked the audio manager
// to do that.
void TGAudioCtrl::Forget(std::string_view clipName) {
    auto it = m_sounds.find(std::string(KeyOf(clipName)));
    if (it != m_sounds.end())
        m_sounds.erase(it);
}

void TGAudioCtrl::ForgetEverywhere(std::string_view clipName) {
    for (const engine::Ref<TGAudioCtrl>& ctrl : Live()) {
        if (ctrl)
            ctrl->Forget(clipName);
    }
}

void TGAudioCtrl::OnDisable() {
    Vela::VLAudioManager* audio = Vela::VLAudioManager::SP();
    for (const auto& [name, clip] : m_sounds) {
        if (audio && clip)
            audio->StopSound(clip.Get());
    }
    // Without clearing, the stopped loops would still count as running and could not start again
    // once the controller is enabled.
    m_sounds.clear();
}

void TGAudioCtrl::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<TGAudioCtrl>("TGAudioCtrl")
        .Method("PlaySFX", &TGAudioCtrl::PlaySFX)
        .Method("PlayLoopSFX", &TGAudioCtrl::PlayLoopSFX)
        .Method("StopLoopSFX", &TGAudioCtrl::StopLoopSFX)
        .Method("PlaySound", &TGAudioCtrl::PlaySoundPath)
        .Method("PlayLoopSound", &TGAudioCtrl::PlayLoopSoundPath)
        .Method("StopLoopSound", &TGAudioCtrl::StopLoopSoundPath);
}
