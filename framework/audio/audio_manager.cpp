/*
 * Plays music through one reused sound object and effects through a linked list of objects, each
 * with its own AudioSource on the manager's root. PlaySound hands a new sound to Start, which
 * links it at the head of the owning list and, if it loops, also files it by name in m_soundDic.
 * Stopping a loop only silences, marks and unfiles it; Update later finds it and lets Release
 * unlink and delete it. Without regular Update calls, finished sounds and their sources would pile
 * up.
 */
#include "framework/audio/audio_manager.h"

#include <utility>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"

namespace Vela {

// ---- VLBaseAudio ----

std::unique_ptr<VLBaseAudio> VLBaseAudio::CreateBGMusic(const std::string& file) {
    auto sound = std::make_unique<VLBaseAudio>();
    sound->Init(file, true, false);
    return sound;
}

void VLBaseAudio::ChangeBGMusic(VLBaseAudio& sound, const std::string& file) {
    sound.Init(file, true, false);
}

std::unique_ptr<VLBaseAudio> VLBaseAudio::CreateBGSound(const std::string& file, bool loop,
                                                        bool playOnAwake) {
    auto sound = std::make_unique<VLBaseAudio>();
    sound->Init(file, loop, playOnAwake);
    return sound;
}

std::unique_ptr<VLBaseAudio> VLBaseAudio::CreateBGSound(engine::AudioClip* clip,
                                                        const std::string& file, bool loop,
                                                        bool playOnAwake) {
    auto sound = std::make_unique<VLBaseAudio>();
    sound->Init(clip, file, loop, playOnAwake);
    return sound;
}

// Creates the source on first use, or anew if the old one has gone, and otherwise reuses it. The
// root comes from the shared manager, so SP must be set before a sound is initialised; without it
// the source stays null and Play, Stop and the volume setter do nothing.
void VLBaseAudio::EnsureSource(bool loop, bool playOnAwake) {
    if (!m_AudioSource) {
        VLAudioManager* manager = VLAudioManager::SP();
        engine::GameObject* root = manager ? manager->AudioRoot() : nullptr;
        if (root) {
            auto* source = root->AddComponent<engine::AudioSource>();
            // Added to a running object it would otherwise start at once.
            source->PlayOnAwake(false);
            m_AudioSource = source;
        }
    }
    if (engine::AudioSource* source = m_AudioSource.Get()) {
        source->Loop(loop);
        source->PlayOnAwake(playOnAwake);
    }
}

void VLBaseAudio::Init(const std::string& file, bool loop, bool playOnAwake) {
    EnsureSource(loop, playOnAwake);
    m_file = file;
    m_asset = engine::AudioClip::Load(file);
    if (engine::AudioSource* source = m_AudioSource.Get())
        source->Clip(m_asset);
    // When loading yields no clip, the last part of the path still serves as the name.
    m_name = m_asset ? m_asset->Name() : VLAudioManager::SoundName(file);
}

void VLBaseAudio::Init(engine::AudioClip* clip, const std::string& file, bool loop,
                       bool playOnAwake) {
    EnsureSource(loop, playOnAwake);
    m_file = file;
    // Drops a clip kept from an earlier file; here only the source is given the clip.
    m_asset = nullptr;
    if (engine::AudioSource* source = m_AudioSource.Get())
        source->Clip(engine::Ref<engine::AudioClip>(clip));
    m_name = clip ? clip->Name() : std::string();
}

// Keeps the source for reuse. Emptying m_file matters to PlayMusic, which would otherwise take the
// same track as already set and return early.
void VLBaseAudio::Clear() {
    m_file.clear();
    m_name.clear();
    m_asset = nullptr;
    if (engine::AudioSource* source = m_AudioSource.Get())
        source->Clip(nullptr);
}

// Does not repair the neighbours' links, so the caller must unlink the sound, or read Next,
// beforehand.
void VLBaseAudio::Destroy() {
    if (engine::AudioSource* source = m_AudioSource.Get()) {
        source->Stop();
        // At the end of the frame: the release runs inside the root's own late step.
        engine::Destroy(source);
    }
    Next = nullptr;
    Prev = nullptr;
    m_AudioSource = nullptr;
    m_asset = nullptr;
}

void VLBaseAudio::Play() {
    if (engine::AudioSource* source = m_AudioSource.Get())
        source->Play();
}

void VLBaseAudio::Stop() {
    if (engine::AudioSource* source = m_AudioSource.Get())
        source->Stop();
}

// A marked loop is due at once. An unmarked loop falls through to the last test like a one-shot,
// so it too is released when its source is not playing.
bool VLBaseAudio::IsDelete() const {
    engine::AudioSource* source = m_AudioSource.Get();
    if (source == nullptr)
        return true;  // its source went with its object: nothing left to play
    if (source->Loop() && m_isDelete)
        return true;
    return !source->IsPlaying();
}

float VLBaseAudio::Volume() const {
    engine::AudioSource* source = m_AudioSource.Get();
    return source ? source->Volume() : 0.0f;
}

void VLBaseAudio::Volume(float value) {
    if (engine::AudioSource* source = m_AudioSource.Get())
        source->Volume(value);
}

engine::AudioClip* VLBaseAudio::Clip() const {
    engine::AudioSource* source = m_AudioSource.Get();
    return source ? source->Clip().Get() : nullptr;
}

// ---- VLAudioManager ----

VLAudioManager::VLAudioManager(engine::GameObject* go) : m_audioRoot(go) {
    m_soundDic.reserve(16);
    // Both volumes start at 0, so 100 passes the setters' check for an unchanged value; with no
    // sounds yet, only the numbers are stored.
    MusicVolume(100);
    SoundVolume(100);
}

VLAudioManager::~VLAudioManager() {
    // The dictionary only borrows the nodes that the loop below deletes, so it is emptied first.
    m_soundDic.clear();
    while (m_lists != nullptr) {
        // Read before Destroy, which sets Next to null.
        VLBaseAudio* next = m_lists->Next;
        m_lists->Destroy();
        delete m_lists;
        m_lists = next;
    }
    if (m_music)
        m_music->Destroy();
}

// "ui/click" gives "click", and a name without a slash is returned whole. Paths with the same last
// part share one key, so they count as the same looping sound.
std::string VLAudioManager::SoundName(std::string_view file) {
    const std::size_t slash = file.rfind('/');
    return std::string(slash == std::string_view::npos ? file : file.substr(slash + 1));
}

void VLAudioManager::PlayMusic(const std::string& file) {
    if (file.empty())
        return;
    if (m_music) {
        // The track already set is left as it is, so playing music carries on instead of starting
        // over.
        if (m_music->File() == file)
            return;
        VLBaseAudio::ChangeBGMusic(*m_music, file);
    } else {
        m_music = VLBaseAudio::CreateBGMusic(file);
    }
    // A volume of 50 becomes 0.5 on the source. It is applied here because the source may have
    // just been created.
    m_music->Volume(static_cast<float>(m_musicVolume) * 0.01f);
    m_music->Play();
}

void VLAudioManager::PlayMusic(std::nullptr_t) {
    if (m_music)
        m_music->Clear();
}

void VLAudioManager::StopMusic(const std::string& file) {
    if (file.empty() || !m_music)
        return;
    if (m_music->File() == file)
        m_music->Stop();
}

// Takes the sound out of its unique_ptr; from here the list owns it and Release or the destructor
// deletes it. The new head keeps a null Prev, which is how Release recognises the head.
void VLAudioManager::Start(std::unique_ptr<VLBaseAudio> sound, bool loop, const std::string& name) {
    VLBaseAudio* s = sound.release();
    if (loop)
        m_soundDic[name] = s;
    s->Play();
    s->Volume(static_cast<float>(m_soundVolume) * 0.01f);
    s->Next = m_lists;
    if (m_lists)
        m_lists->Prev = s;
    m_lists = s;
}

void VLAudioManager::PlaySound(const std::string& file, bool loop) {
    if (file.empty())
        return;
    const std::string name = SoundName(file);
    if (loop) {
        // A loop already filed under this name keeps playing and no second one is started. This
        // also keeps Start from overwriting a dictionary entry.
        if (m_soundDic.count(name))
            return;
        Start(VLBaseAudio::CreateBGSound(file, true, false), true, name);
    } else {
        // A one-shot is skipped when muted, while a loop is started even at 0 because SoundVolume
        // can make it audible later.
        if (m_soundVolume == 0)
            return;
        Start(VLBaseAudio::CreateBGSound(file, false, false), false, name);
    }
}

void VLAudioManager::PlaySound(engine::AudioClip* clip, bool loop) {
    if (clip == nullptr)
        return;
    // Loops started from a clip are filed under the clip's name, so stopping by path finds them
    // only if the path's last part equals that name.
    const std::string& name = clip->Name();
    if (loop) {
        if (m_soundDic.count(name))
            return;
        Start(VLBaseAudio::CreateBGSound(clip, std::string(), true, false), true, name);
    } else {
        if (m_soundVolume == 0)
            return;
        Start(VLBaseAudio::CreateBGSound(clip, std::string(), false, false), false, name);
    }
}

// Reaches looping sounds only; one-shots are not in the dictionary and play to their end.
void VLAudioManager::StopSound(const std::string& file) {
    auto it = m_soundDic.find(SoundName(file));
    if (it == m_soundDic.end())
        return;
    it->second->Stop();
    it->second->IsDelete(true);
    // The name is free at once, so the same loop can start again before Update has released the
    // old object.
    m_soundDic.erase(it);
}

void VLAudioManager::StopSound(engine::AudioClip* clip) {
    if (clip == nullptr)
        return;
    auto it = m_soundDic.find(clip->Name());
    if (it == m_soundDic.end())
        return;
    it->second->Stop();
    it->second->IsDelete(true);
    m_soundDic.erase(it);
}

void VLAudioManager::StopAllSound() {
    for (auto& [name, sound] : m_soundDic) {
        sound->Stop();
        sound->IsDelete(true);
    }
    m_soundDic.clear();
}

void VLAudioManager::MusicVolume(int value) {
    if (value == m_musicVolume)
        return;
    m_musicVolume = value;
    if (m_music)
        m_music->Volume(static_cast<float>(value) * 0.01f);
}

// Running loops follow the new value immediately, while one-shots keep the volume they started
// with.
void VLAudioManager::SoundVolume(int value) {
    if (value == m_soundVolume)
        return;
    m_soundVolume = value;
    for (auto& [name, sound] : m_soundDic)
        sound->Volume(static_cast<float>(value) * 0.01f);
}

const VLBaseAudio* VLAudioManager::LoopingSound(std::string_view name) const {
    auto it = m_soundDic.find(std::string(name));
    return it == m_soundDic.end() ? nullptr : it->second;
}

// Unlinks the sound before destroying it, since Destroy clears the links needed here.
void VLAudioManager::Release(VLBaseAudio* sound) {
    if (sound->Prev == nullptr) {
        m_lists = sound->Next;
        if (m_lists)
            m_lists->Prev = nullptr;
    } else {
        sound->Prev->Next = sound->Next;
        if (sound->Next)
            sound->Next->Prev = sound->Prev;
    }
    // A looping sound whose source vanished under it must not stay reachable by name.
    for (auto it = m_soundDic.begin(); it != m_soundDic.end(); ++it) {
        // Compared by pointer rather than name, because after a stop and restart the same name may
        // belong to a newer sound. A sound has at most one entry, so the search ends at the first
        // match.
        if (it->second == sound) {
            m_soundDic.erase(it);
            break;
        }
    }
    sound->Destroy();
    delete sound;
}

void VLAudioManager::Update() {
    VLBaseAudio* sound = m_lists;
    while (sound != nullptr) {
        // Saved first, because Release deletes the current node.
        VLBaseAudio* next = sound->Next;
        if (sound->IsDelete())
            Release(sound);
        sound = next;
    }
}

// ---- VLAudioSource ----

void VLAudioSource::Play() {
    if (VLAudioManager* manager = VLAudioManager::SP())
        manager->PlaySound(m_AudioClip.Get(), m_Loop);
}

void VLAudioSource::Stop() {
    // Without this check, a one-shot component could stop a loop of the same clip that something
    // else had started.
    if (!m_Loop)
        return;
    if (VLAudioManager* manager = VLAudioManager::SP())
        manager->StopSound(m_AudioClip.Get());
}

}  // namespace Vela
