/*
 * Forwards widget sounds to two callbacks shared by the whole program, and drops a request when
 * its clip or callback is missing.
 */
#include "framework/widgets/vl_widget_sound.h"

#include <utility>

#include "engine/audio/audio_clip.h"

namespace Vela {
namespace {
VLWidgetSound::PlayFn& PlayHook() {
    static VLWidgetSound::PlayFn fn;
    return fn;
}
VLWidgetSound::StopFn& StopHook() {
    static VLWidgetSound::StopFn fn;
    return fn;
}
}  // namespace

// Replaces both callbacks together; passing an empty function silences that half.
void VLWidgetSound::Install(PlayFn play, StopFn stop) {
    PlayHook() = std::move(play);
    StopHook() = std::move(stop);
}

void VLWidgetSound::Play(const engine::Ref<engine::AudioClip>& clip, bool loop) {
    if (clip && PlayHook())
        PlayHook()(clip.Get(), loop);
}

void VLWidgetSound::Stop(const engine::Ref<engine::AudioClip>& clip) {
    if (clip && StopHook())
        StopHook()(clip.Get());
}

}  // namespace Vela
