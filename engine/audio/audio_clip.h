#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/ref.h"

namespace engine {

/// A sound asset (WAV or OGG). Its length is known from the file alone, so a
/// silent mixer can tell when it would have finished. Clips are owned by the
/// resource cache; code keeps Ref<AudioClip>.
class AudioClip : public Object {
public:
    AudioClip(std::string name, std::vector<std::uint8_t> bytes, double seconds, int frequency,
              int channels);
    ~AudioClip() override;

    /// Length in seconds (0 for a clip that could not be read).
    double Length() const { return seconds_; }
    int Frequency() const { return frequency_; }
    int Channels() const { return channels_; }
    /// Whether the file could be read; an unreadable clip plays as silence.
    bool IsValid() const { return seconds_ > 0; }
    const std::vector<std::uint8_t>& Bytes() const { return bytes_; }

    /// Reads a clip from memory; `name` is for messages. Unreadable data gives an
    /// invalid clip and a log line.
    static std::unique_ptr<AudioClip> FromBytes(std::string name, std::vector<std::uint8_t> bytes);
    /// The clip at resource path `path` (.wav, then .ogg) through Resources (kept
    /// while cached); none with a log line when there is no such file.
    static Ref<AudioClip> Load(std::string_view path);

private:
    std::vector<std::uint8_t> bytes_;
    double seconds_;
    int frequency_;
    int channels_;
};

}  // namespace engine
