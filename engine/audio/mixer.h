#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/ref.h"

namespace engine {

class AudioClip;

/// Identifies one playing sound; 0 is none.
using VoiceId = std::uint64_t;

/// Plays sounds. Two kinds: the SDL mixer (a sound card) and the silent mixer,
/// which plays nothing but follows each sound's position on the game clock so
/// that "is playing" answers as on a device. Main thread only.
class Mixer {
public:
    virtual ~Mixer() = default;

    /// Starts `clip` at `volume` (0..1); 0 when the clip is missing or invalid.
    virtual VoiceId Play(AudioClip& clip, bool loop, float volume) = 0;
    virtual void Stop(VoiceId voice) = 0;
    /// True from Play until the clip's end (never ends when looping) or Stop.
    /// A paused voice still counts as playing.
    virtual bool IsPlaying(VoiceId voice) const = 0;
    virtual void Volume(VoiceId voice, float volume) = 0;
    /// Pauses and resumes every sound at once (the application going to the background).
    virtual void PauseAll() = 0;
    virtual void ResumeAll() = 0;
    virtual bool IsPaused() const = 0;
    /// Moves the mixer's clock on by `seconds` of frame time (the silent mixer's clock).
    virtual void Advance(double seconds) = 0;
    virtual bool IsSilent() const = 0;
    /// The process is about to exit: every sound stops and the sound device is
    /// left open, so that closing the mixer does not wait for the device's
    /// thread to wake (tens of milliseconds); the system closes it with the process.
    virtual void LeaveDeviceOpen() {}
};

/// The silent mixer.
std::unique_ptr<Mixer> CreateSilentMixer();
/// The SDL mixer on the default sound device; when there is none, the silent
/// mixer and one log line.
std::unique_ptr<Mixer> CreateDeviceMixer();

/// The program's mixer, used by audio sources; a silent one until a back-end
/// installs another.
struct Audio {
    static Mixer& Current();
    /// Installs `mixer` (the old one is closed); null restores a silent mixer.
    static void Install(std::unique_ptr<Mixer> mixer);
    static void PauseAll() { Current().PauseAll(); }
    static void ResumeAll() { Current().ResumeAll(); }
    /// See Mixer::LeaveDeviceOpen: call once the program has quit and only exits.
    static void LeaveDeviceOpenAtExit() { Current().LeaveDeviceOpen(); }
};

}  // namespace engine
