#pragma once

#include <cstddef>

#include "engine/audio/mixer.h"
#include "engine/core/behaviour.h"
#include "engine/core/ref.h"

namespace engine {

class AudioClip;
class TypeRegistry;

/// Plays a clip through the program's mixer (Audio::Current()). With
/// playOnAwake it starts when enabled; it stops when disabled or destroyed.
class AudioSource : public Behaviour {
public:
    AudioSource();
    ~AudioSource() override;
    /// Audio sources alive now (a leak check).
    static std::size_t LiveCount();

    Ref<AudioClip> Clip() const { return clip_; }
    /// Changing the clip stops what plays.
    void Clip(Ref<AudioClip> clip);
    bool Loop() const { return loop_; }
    void Loop(bool loop) { loop_ = loop; }
    bool PlayOnAwake() const { return playOnAwake_; }
    void PlayOnAwake(bool play) { playOnAwake_ = play; }
    /// 0..1 (clamped); applies at once to a sound that plays.
    float Volume() const { return volume_; }
    void Volume(float volume);

    /// Starts the clip from its beginning (restarting it if it plays); nothing
    /// without a clip.
    void Play();
    void Stop();
    /// From Play until the clip ends (never, looping) or Stop; still true while
    /// all audio is paused.
    bool IsPlaying() const;

    /// Scene fields: clip, loop, playOnAwake, volume.
    static void RegisterType(TypeRegistry& registry);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    Ref<AudioClip> clip_;
    bool loop_ = false;
    bool playOnAwake_ = true;
    float volume_ = 1.0f;
    VoiceId voice_ = 0;
};

}  // namespace engine
