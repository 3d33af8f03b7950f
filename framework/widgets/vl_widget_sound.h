#pragma once

#include <functional>

#include "engine/core/ref.h"

namespace engine {
class AudioClip;
}

namespace Vela {

/// Where the widgets' sound slots play: the audio manager installs its play
/// and stop calls at start-up. Until then (and in tests that install nothing)
/// widgets stay silent.
struct VLWidgetSound {
    using PlayFn = std::function<void(engine::AudioClip* clip, bool loop)>;
    using StopFn = std::function<void(engine::AudioClip* clip)>;

    static void Install(PlayFn play, StopFn stop);
    /// Plays `clip` (once or looping); a null clip does nothing.
    static void Play(const engine::Ref<engine::AudioClip>& clip, bool loop);
    /// Stops `clip` wherever it plays; a null clip does nothing.
    static void Stop(const engine::Ref<engine::AudioClip>& clip);
};

}  // namespace Vela
