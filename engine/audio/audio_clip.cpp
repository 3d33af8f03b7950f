/*
 * Turns the bytes of a sound file into a clip that knows its length, sample rate and channel
 * count. FromBytes picks a reader by the first four bytes and the reader fills an Info, whose
 * values go into the clip beside the still encoded bytes. When reading fails the clip is still
 * made, with length 0, which is what marks it invalid.
 */
#include "engine/audio/audio_clip.h"

#include <SDL.h>

#include <cstring>
#include <memory>
#include <unordered_map>

#include "engine/core/log.h"
#include "engine/render/sprite.h"
#include "engine/resources/resources.h"

namespace engine {
namespace {

struct Info {
    double seconds = 0;
    int frequency = 0;
    int channels = 0;
};

// WAV: SDL reads the header and samples; length = bytes / (rate * frame size).
bool ReadWav(const std::vector<std::uint8_t>& bytes, Info& info) {
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    SDL_AudioSpec wav;
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    // The 1 hands rw to SDL, which closes it on failure too.
    if (!rw || !SDL_LoadWAV_RW(rw, 1, &wav, &buffer, &length))
        return false;
    int frame = SDL_AUDIO_BITSIZE(wav.format) / 8 * wav.channels;
    SDL_FreeWAV(buffer);
    if (frame <= 0 || wav.freq <= 0)
        return false;
    info.frequency = wav.freq;
    info.channels = wav.channels;
    // At 22050 Hz, 16-bit stereo has 4-byte frames, so 88200 bytes last 1 second.
    info.seconds = static_cast<double>(length) / frame / wav.freq;
    return true;
}

// Reads n bytes, lowest first, starting from the highest: hex 22 56 00 00 gives 22050. n may be at
// most 8.
std::uint64_t ReadLe(const std::uint8_t* p, int n) {
    std::uint64_t v = 0;
    for (int i = n - 1; i >= 0; --i)
        v = (v << 8) | p[i];
    return v;
}

// Ogg Vorbis: the sample rate is in the identification header of the first
// page, the length is the granule position (samples) of the last page.
bool ReadOgg(const std::vector<std::uint8_t>& b, Info& info) {
    const size_t n = b.size();
    if (n < 58 || std::memcmp(b.data(), "OggS", 4) != 0)
        return false;
    size_t segments = b[26];
    // The segment table, one byte per segment, follows the 27-byte page header; with one segment
    // the packet starts at 28.
    size_t packet = 27 + segments;
    if (packet + 16 > n || b[packet] != 1 || std::memcmp(&b[packet + 1], "vorbis", 6) != 0) {
        return false;
    }
    info.channels = b[packet + 11];
    info.frequency = static_cast<int>(ReadLe(&b[packet + 12], 4));
    if (info.channels <= 0 || info.frequency <= 0)
        return false;
    std::uint64_t granule = 0;
    // Searches backwards for the last page; starting below n - 14 keeps the 8-byte read at i + 6
    // inside the data. An all-ones granule means no packet ends on that page, so the search goes
    // on to an earlier one.
    for (size_t i = n - 14; i-- > 0;) {
        if (b[i] == 'O' && std::memcmp(&b[i], "OggS", 4) == 0) {
            granule = ReadLe(&b[i + 6], 8);
            if (granule != ~0ull)
                break;
        }
    }
    if (granule == 0 || granule == ~0ull)
        return false;
    info.seconds = static_cast<double>(granule) / info.frequency;
    return true;
}

}  // namespace

AudioClip::AudioClip(std::string name, std::vector<std::uint8_t> bytes, double seconds,
                     int frequency, int channels)
    : bytes_(std::move(bytes)), seconds_(seconds), frequency_(frequency), channels_(channels) {
    Name(std::move(name));
}

AudioClip::~AudioClip() = default;

std::unique_ptr<AudioClip> AudioClip::FromBytes(std::string name, std::vector<std::uint8_t> bytes) {
    Info info;
    bool ok = bytes.size() >= 4 && std::memcmp(bytes.data(), "OggS", 4) == 0 ? ReadOgg(bytes, info)
                                                                             : ReadWav(bytes, info);
    if (!ok) {
        Log::Warning("cannot decode sound " + name + ": not a readable WAV or Ogg Vorbis file");
        // ReadOgg may have set channels and frequency before it failed.
        info = Info{};
    }
    auto slash = name.find_last_of('/');
    std::string shortName = slash == std::string::npos ? name : name.substr(slash + 1);
    return std::make_unique<AudioClip>(std::move(shortName), std::move(bytes), info.seconds,
                                       info.frequency, info.channels);
}

Ref<AudioClip> AudioClip::Load(std::string_view path) {
    SpriteStore::RegisterLoaders();
    return Ref<AudioClip>(Resources::Load<AudioClip>(path).get());
}

}  // namespace engine
