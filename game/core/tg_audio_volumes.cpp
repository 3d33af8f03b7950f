#include "game/core/tg_audio_volumes.h"

#include <utility>

namespace {

TGAudioVolumes::Sink& CurrentSink() {
    static TGAudioVolumes::Sink sink;
    return sink;
}

}  // namespace

void TGAudioVolumes::Apply(int musicVolume, int soundVolume) {
    if (const auto& sink = CurrentSink()) {
        sink(musicVolume, soundVolume);
    }
}

void TGAudioVolumes::SetSink(Sink sink) {
    CurrentSink() = std::move(sink);
}
