#include "engine/audio/mixer.h"

#include <SDL.h>
#include <SDL_mixer.h>

#if defined(__linux__) && !defined(__ANDROID__)
#include <fcntl.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/log.h"

namespace engine {
namespace {

class SilentMixer final : public Mixer {
public:
    VoiceId Play(AudioClip& clip, bool loop, float) override {
        if (!clip.IsValid())
            return 0;
        VoiceId id = next_++;
        voices_[id] = Voice{clip.Length(), 0.0, loop};
        return id;
    }
    void Stop(VoiceId voice) override { voices_.erase(voice); }
    bool IsPlaying(VoiceId voice) const override {
        auto it = voices_.find(voice);
        return it != voices_.end() &&
               (it->second.loop || it->second.position < it->second.length - 1e-9);
    }
    void Volume(VoiceId, float) override {}
    void PauseAll() override { paused_ = true; }
    void ResumeAll() override { paused_ = false; }
    bool IsPaused() const override { return paused_; }
    void Advance(double seconds) override {
        if (paused_ || seconds <= 0)
            return;
        for (auto it = voices_.begin(); it != voices_.end();) {
            Voice& v = it->second;
            v.position += seconds;
            // A looping voice wraps instead of ending: at 1.75 of 2 seconds, a step of 0.5 gives
            // 2.25 and leaves 0.25. The length is above 0 because Play() refuses invalid clips.
            if (v.loop)
                v.position = std::fmod(v.position, v.length);
            // A hair of tolerance: frame times summed in floating point fall just short.
            if (!v.loop && v.position >= v.length - 1e-9) {
                it = voices_.erase(it);
            } else {
                ++it;
            }
        }
    }
    bool IsSilent() const override { return true; }

private:
    struct Voice {
        double length;
        double position;
        bool loop;
    };
    std::unordered_map<VoiceId, Voice> voices_;
    VoiceId next_ = 1;
    bool paused_ = false;
    bool leaveOpen_ = false;
};

constexpr int kChannels = 32;
// The rate of the game's sounds (22,050 Hz): a device opened at it plays them
// as they are. At 44,100 Hz every sound was resampled as it was first played,
// and the start-up music alone cost 400 million instructions before the first frame.
constexpr int kDeviceRate = 22050;

// SDL_mixer is opened only when a sound card is wanted: it drags in the codec
// libraries (and their own dependencies), which a headless run never needs and
// which would otherwise all load at start-up.
struct MixApi {
    void* library = nullptr;
    int (*OpenAudio)(int, Uint16, int, int) = nullptr;
    void (*CloseAudio)() = nullptr;
    int (*Init)(int) = nullptr;
    void (*Quit)() = nullptr;
    int (*AllocateChannels)(int) = nullptr;
    Mix_Chunk* (*LoadWAV_RW)(SDL_RWops*, int) = nullptr;
    void (*FreeChunk)(Mix_Chunk*) = nullptr;
    int (*PlayChannelTimed)(int, Mix_Chunk*, int, int) = nullptr;
    int (*HaltChannel)(int) = nullptr;
    int (*Playing)(int) = nullptr;
    int (*Volume)(int, int) = nullptr;
    void (*Pause)(int) = nullptr;
    void (*Resume)(int) = nullptr;

    bool Load() {
        for (const char* name : {"libSDL2_mixer-2.0.so.0", "libSDL2_mixer.so", "SDL2_mixer.dll",
                                 "libSDL2_mixer-2.0.0.dylib"}) {
            library = SDL_LoadObject(name);
            if (library)
                break;
        }
        if (!library)
            return false;
        bool ok = true;
        auto get = [&](auto& fn, const char* symbol) {
            fn = reinterpret_cast<std::remove_reference_t<decltype(fn)>>(
                SDL_LoadFunction(library, symbol));
            ok = ok && fn != nullptr;
        };
        get(OpenAudio, "Mix_OpenAudio");
        get(CloseAudio, "Mix_CloseAudio");
        get(Init, "Mix_Init");
        get(Quit, "Mix_Quit");
        get(AllocateChannels, "Mix_AllocateChannels");
        get(LoadWAV_RW, "Mix_LoadWAV_RW");
        get(FreeChunk, "Mix_FreeChunk");
        get(PlayChannelTimed, "Mix_PlayChannelTimed");
        get(HaltChannel, "Mix_HaltChannel");
        get(Playing, "Mix_Playing");
        get(Volume, "Mix_Volume");
        get(Pause, "Mix_Pause");
        get(Resume, "Mix_Resume");
        // One missing function is enough to give up the library; the table is cleared so that no
        // pointer is left half set.
        if (!ok)
            Unload();
        return ok;
    }
    void Unload() {
        // The library stays mapped: its codecs keep state in their globals, and
        // a later mixer opens it again at no cost.
        *this = MixApi{};
    }
};

class SdlMixer final : public Mixer {
public:
    explicit SdlMixer(MixApi api) : mix_(api), owner_(kChannels, 0) {
        mix_.AllocateChannels(kChannels);
    }
    ~SdlMixer() override {
        mix_.HaltChannel(-1);
        for (auto& [id, chunk] : chunks_) {
            if (chunk)
                mix_.FreeChunk(chunk);
        }
        if (leaveOpen_) {
            // The mixing thread runs on, playing nothing, until the process ends; the
            // library stays loaded for it.
            mix_.Unload();
            return;
        }
        mix_.CloseAudio();
        mix_.Quit();
        mix_.Unload();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    void LeaveDeviceOpen() override {
        mix_.HaltChannel(-1);
        leaveOpen_ = true;
    }

    VoiceId Play(AudioClip& clip, bool loop, float volume) override {
        Mix_Chunk* chunk = Decode(clip);
        if (!chunk)
            return 0;
        // The first -1 asks for a free channel. Loops of -1 repeat without end and 0 plays once;
        // the last -1 sets no time limit.
        int channel = mix_.PlayChannelTimed(-1, chunk, loop ? -1 : 0, -1);
        if (channel < 0 || channel >= kChannels) {
            Log::Warning("no free sound channel for " + clip.Name());
            return 0;
        }
        // A channel is reused once free; the owner tells whose sound it plays now.
        VoiceId id = next_++;
        owner_[channel] = id;
        // A channel keeps the volume of its previous sound, so it is set again for the new one.
        mix_.Volume(channel, ToMixVolume(volume));
        // PauseAll() reached the channels in use at that time, so a sound started during a pause
        // is paused by itself.
        if (paused_)
            mix_.Pause(channel);
        return id;
    }
    void Stop(VoiceId voice) override {
        int ch = ChannelOf(voice);
        if (ch >= 0) {
            mix_.HaltChannel(ch);
            owner_[ch] = 0;
        }
    }
    // Playing() also counts paused channels, so a pause does not look like the end of a sound.
    bool IsPlaying(VoiceId voice) const override {
        int ch = ChannelOf(voice);
        return ch >= 0 && mix_.Playing(ch);
    }
    void Volume(VoiceId voice, float volume) override {
        int ch = ChannelOf(voice);
        if (ch >= 0)
            mix_.Volume(ch, ToMixVolume(volume));
    }
    void PauseAll() override {
        paused_ = true;
        mix_.Pause(-1);
    }
    void ResumeAll() override {
        paused_ = false;
        mix_.Resume(-1);
    }
    bool IsPaused() const override { return paused_; }
    void Advance(double) override {}
    bool IsSilent() const override { return false; }

private:
    // Samples decoded once per clip and kept until the mixer closes, so a clip
    // dropped from the cache never frees samples a channel still plays.
    Mix_Chunk* Decode(AudioClip& clip) {
        if (!clip.IsValid())
            return nullptr;
        auto it = chunks_.find(clip.InstanceId());
        if (it != chunks_.end())
            return it->second;
        const auto& bytes = clip.Bytes();
        SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
        Mix_Chunk* chunk = rw ? mix_.LoadWAV_RW(rw, 1) : nullptr;
        if (!chunk)
            Log::Warning("cannot decode sound " + clip.Name() + ": " + SDL_GetError());
        chunks_[clip.InstanceId()] = chunk;  // a failure is remembered: logged once
        return chunk;
    }
    static int ToMixVolume(float v) {
        return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME));
    }
    int ChannelOf(VoiceId voice) const {
        if (voice == 0)
            return -1;
        for (int i = 0; i < kChannels; ++i) {
            if (owner_[i] == voice)
                return i;
        }
        return -1;
    }

    MixApi mix_;
    std::vector<VoiceId> owner_;
    std::unordered_map<std::uint64_t, Mix_Chunk*> chunks_;
    VoiceId next_ = 1;
    bool paused_ = false;
    bool leaveOpen_ = false;
};

// The sound libraries print their own complaints straight to stderr while they
// probe for a card; without one the game says so in its one line instead.
class QuietStderr {
public:
    // Works on the descriptor rather than the stdio stream, so direct writes by the libraries are
    // silenced too. It affects the whole process while the object lives. If dup() fails, saved_
    // stays -1 and stderr is left alone.
    QuietStderr() {
#if defined(__linux__) && !defined(__ANDROID__)
        std::fflush(stderr);
        saved_ = dup(STDERR_FILENO);
        int null = open("/dev/null", O_WRONLY);
        if (saved_ >= 0 && null >= 0)
            dup2(null, STDERR_FILENO);
        if (null >= 0)
            close(null);
#endif
    }
    ~QuietStderr() {
#if defined(__linux__) && !defined(__ANDROID__)
        if (saved_ >= 0) {
            // Flushed first so that text buffered meanwhile goes to /dev/null, not to the restored
            // stderr.
            std::fflush(stderr);
            dup2(saved_, STDERR_FILENO);
            close(saved_);
        }
#endif
    }
    // A copy would restore and close the same descriptor a second time.
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;

private:
    int saved_ = -1;
};

std::unique_ptr<Mixer>& Slot() {
    static std::unique_ptr<Mixer> mixer;
    return mixer;
}

}  // namespace

std::unique_ptr<Mixer> CreateSilentMixer() {
    return std::make_unique<SilentMixer>();
}

std::unique_ptr<Mixer> CreateDeviceMixer() {
    MixApi api;
    if (!api.Load()) {
        Log::Info(std::string("no sound library (") + SDL_GetError() + "): running silent");
        return CreateSilentMixer();
    }
    bool opened;
    {
        QuietStderr quiet;
        opened = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0 &&
                 api.OpenAudio(kDeviceRate, MIX_DEFAULT_FORMAT, 2, 512) == 0;
    }
    if (!opened) {
        Log::Info(std::string("no sound device (") + SDL_GetError() + "): running silent");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        api.Unload();
        return CreateSilentMixer();
    }
    api.Init(MIX_INIT_OGG);
    return std::make_unique<SdlMixer>(api);
}

// The reference holds until the next Install(), which destroys that mixer.
Mixer& Audio::Current() {
    auto& slot = Slot();
    if (!slot)
        slot = CreateSilentMixer();
    return *slot;
}

void Audio::Install(std::unique_ptr<Mixer> mixer) {
    auto& slot = Slot();
    // The old mixer is destroyed before the slot is refilled; a null argument installs a silent
    // one, so the slot is not left empty.
    slot.reset();
    slot = mixer ? std::move(mixer) : CreateSilentMixer();
}

}  // namespace engine
