/*
 * Ties each source to at most one voice of the current mixer, held in voice_, where 0 means none.
 * Play, a change of clip, disabling and destruction all go through Stop, so a source never leaves
 * an earlier sound running.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>

#include "engine/audio/audio_clip.h"
#include "engine/render/sprite.h"
#include "engine/scene/type_registry.h"

namespace engine {

namespace {
std::size_t g_liveSources = 0;  // main thread only, like the sources
}  // namespace

AudioSource::AudioSource() {
    ++g_liveSources;
}

AudioSource::~AudioSource() {
    Stop();
    --g_liveSources;
}

std::size_t AudioSource::LiveCount() {
    return g_liveSources;
}

void AudioSource::Clip(Ref<AudioClip> clip) {
    // Setting the same clip again lets its sound play on.
    if (clip == clip_)
        return;
    Stop();
    clip_ = clip;
}

void AudioSource::Volume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    if (voice_)
        Audio::Current().Volume(voice_, volume_);
}

void AudioSource::Play() {
    // loop_ is read only here, so changing it affects the next Play.
    Stop();
    if (AudioClip* clip = clip_.Get())
        voice_ = Audio::Current().Play(*clip, loop_, volume_);
}

void AudioSource::Stop() {
    if (voice_)
        Audio::Current().Stop(voice_);
    voice_ = 0;
}

bool AudioSource::IsPlaying() const {
    // voice_ stays set after a clip ends by itself, so the mixer has to be asked.
    return voice_ && Audio::Current().IsPlaying(voice_);
}

void AudioSource::OnEnable() {
    // Applies at every enabling, not just the first.
    if (playOnAwake_ && clip_)
        Play();
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::OnDestroy() {
    Stop();
}

void AudioSource::RegisterType(TypeRegistry& registry) {
    SpriteStore::RegisterLoaders();  // clips load through the same registration
    // Volume is a property so that loaded values pass through the clamp; the casts pick the getter
    // and setter overloads.
    registry.Register<AudioSource>("AudioSource")
        .Field("clip", &AudioSource::clip_)
        .Field("loop", &AudioSource::loop_)
        .Field("playOnAwake", &AudioSource::playOnAwake_)
        .Property("volume", static_cast<float (AudioSource::*)() const>(&AudioSource::Volume),
                  static_cast<void (AudioSource::*)(float)>(&AudioSource::Volume))
        .Method("Play", &AudioSource::Play)
        .Method("Stop", &AudioSource::Stop);
}

}  // namespace engine
