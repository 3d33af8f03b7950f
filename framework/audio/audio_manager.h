#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"

namespace engine {
class AudioClip;
class AudioSource;
class GameObject;
}  // namespace engine

namespace Vela {

/// One played sound: its own audio source on the audio root, and its place in
/// the manager's list of sound effects. Framework only.
class VLBaseAudio {
public:
    VLBaseAudio* Next = nullptr;
    VLBaseAudio* Prev = nullptr;

    /// Music: looping, not playing on creation.
    static std::unique_ptr<VLBaseAudio> CreateBGMusic(const std::string& file);
    /// Re-initialises `sound` with another file on the same source, looping.
    static void ChangeBGMusic(VLBaseAudio& sound, const std::string& file);
    static std::unique_ptr<VLBaseAudio> CreateBGSound(const std::string& file, bool loop,
                                                      bool playOnAwake);
    static std::unique_ptr<VLBaseAudio> CreateBGSound(engine::AudioClip* clip,
                                                      const std::string& file, bool loop,
                                                      bool playOnAwake);

    void Init(const std::string& file, bool loop, bool playOnAwake);
    void Init(engine::AudioClip* clip, const std::string& file, bool loop, bool playOnAwake);
    /// Leaves the sound silent: no file and no clip.
    void Clear();
    /// Stops and removes its source; empties the links.
    void Destroy();
    void Play();
    void Stop();
    /// Whether the sound is to be released: a looping one once marked, any other
    /// once its source stopped playing (or is gone).
    bool IsDelete() const;
    void IsDelete(bool value) { m_isDelete = value; }
    float Volume() const;
    void Volume(float value);
    const std::string& File() const { return m_file; }
    const std::string& Name() const { return m_name; }
    engine::AudioSource* Source() const { return m_AudioSource.Get(); }
    engine::AudioClip* Clip() const;

private:
    void EnsureSource(bool loop, bool playOnAwake);

    engine::Ref<engine::AudioSource> m_AudioSource;
    engine::Ref<engine::AudioClip> m_asset;
    std::string m_file;
    std::string m_name;
    bool m_isDelete = false;
};

/// Background music (one looping track) and sound effects (one-shot, or
/// looping and kept by name so they can be stopped). Every sound gets its own
/// audio source on the audio root (the director's root object), so sounds
/// outlive scene loads. Volumes are 0 to 100, applied as value x 0.01. Finished
/// and stopped sounds are released by Update(), which the director runs once a
/// frame. Main thread only.
class VLAudioManager {
public:
    /// The shared instance, set by the director; null before it.
    static VLAudioManager* SP() { return s_instance; }
    static void SP(VLAudioManager* instance) { s_instance = instance; }

    explicit VLAudioManager(engine::GameObject* go);
    ~VLAudioManager();
    VLAudioManager(const VLAudioManager&) = delete;
    VLAudioManager& operator=(const VLAudioManager&) = delete;

    void PlayMusic(const std::string& file);
    /// Silences the music object (no file, no clip); a later PlayMusic plays again.
    void PlayMusic(std::nullptr_t);
    void StopMusic(const std::string& file);
    void PlaySound(const std::string& file, bool loop = false);
    void PlaySound(engine::AudioClip* clip, bool loop = false);
    void StopSound(const std::string& file);
    void StopSound(engine::AudioClip* clip);
    void StopAllSound();

    int MusicVolume() const { return m_musicVolume; }
    void MusicVolume(int value);
    int SoundVolume() const { return m_soundVolume; }
    void SoundVolume(int value);

    /// Releases finished and stopped sounds (the director's step).
    void Update();
    engine::GameObject* AudioRoot() const { return m_audioRoot.Get(); }

    // Read access for tests and tools.
    const VLBaseAudio* Music() const { return m_music.get(); }
    const VLBaseAudio* FirstSound() const { return m_lists; }
    const VLBaseAudio* LoopingSound(std::string_view name) const;
    std::size_t LoopingCount() const { return m_soundDic.size(); }

    /// The key a path is known by: the part after its last "/".
    static std::string SoundName(std::string_view file);

private:
    static inline VLAudioManager* s_instance = nullptr;

    void Start(std::unique_ptr<VLBaseAudio> sound, bool loop, const std::string& name);
    void Release(VLBaseAudio* sound);

    std::unique_ptr<VLBaseAudio> m_music;
    std::unordered_map<std::string, VLBaseAudio*> m_soundDic;  // entries also in m_lists
    engine::Ref<engine::GameObject> m_audioRoot;
    int m_musicVolume = 0;
    int m_soundVolume = 0;
    VLBaseAudio* m_lists = nullptr;  // owns its nodes
};

/// A component for scene objects and controls: plays its clip through the
/// audio manager; bound to buttons and animation events.
class VLAudioSource : public engine::Behaviour {
public:
    engine::Ref<engine::AudioClip> m_AudioClip;
    bool m_Loop = false;

    void Play();
    /// Stops the looping sound of its clip; a one-shot sound plays on.
    void Stop();
};

}  // namespace Vela
