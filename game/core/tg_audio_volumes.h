#pragma once

#include <functional>

/// Where the user data sends the saved volumes when it loads a save file:
/// the audio manager (VLAudioManager::SP()) once the director made it, unless
/// another sink is set; with neither the volumes go nowhere (tests and tools
/// run silent). Volumes are 0 to 100.
struct TGAudioVolumes {
    using Sink = std::function<void(int musicVolume, int soundVolume)>;

    static void Apply(int musicVolume, int soundVolume);
    static void SetSink(Sink sink);
};
