/*
 * Hands a pair of volumes to one receiver, chosen anew on each call: the sink if one is set,
 * otherwise the audio manager if it exists.
 */
#include "game/core/tg_audio_volumes.h"

#include <utility>

#include "framework/audio/audio_manager.h"

namespace {

TGAudioVolumes::Sink& CurrentSink() {
    static TGAudioVolumes::Sink sink;
    return sink;
}

}  // namespace

void TGAudioVolumes::Apply(int musicVolume, int soundVolume) {
    if (const auto& sink = CurrentSink()) {
        sink(musicVolume, soundVolume);
    } else if (Vela::VLAudioManager* audio = Vela::VLAudioManager::SP()) {
        audio->MusicVolume(musicVolume);
        audio->SoundVolume(soundVolume);
    }
}

// Passing an empty function removes the sink, so later volumes go to the audio manager again.
void TGAudioVolumes::SetSink(Sink sink) {
    CurrentSink() = std::move(sink);
}
