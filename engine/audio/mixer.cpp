#include "engine/audio/mixer.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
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
};

constexpr int kChannels = 32;

class SdlMixer final : public Mixer {
public:
    SdlMixer() : owner_(kChannels, 0) { Mix_AllocateChannels(kChannels); }
    ~SdlMixer() override {
        Mix_HaltChannel(-1);
        for (auto& clip : decoded_) {
            if (clip)
                clip->ReleaseChunk();
        }
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    VoiceId Play(AudioClip& clip, bool loop, float volume) override {
        Mix_Chunk* chunk = clip.Chunk();
        if (!chunk)
            return 0;
        Ref<AudioClip> ref(&clip);
        if (std::find(decoded_.begin(), decoded_.end(), ref) == decoded_.end()) {
            decoded_.push_back(ref);
        }
        int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
        if (channel < 0 || channel >= kChannels) {
            Log::Warning("no free sound channel for " + clip.Name());
            return 0;
        }
        // A channel is reused once free; the owner tells whose sound it plays now.
        VoiceId id = next_++;
        owner_[channel] = id;
        Mix_Volume(channel, ToMixVolume(volume));
        if (paused_)
            Mix_Pause(channel);
        return id;
    }
    void Stop(VoiceId voice) override {
        int ch = ChannelOf(voice);
        if (ch >= 0) {
            Mix_HaltChannel(ch);
            owner_[ch] = 0;
        }
    }
    bool IsPlaying(VoiceId voice) const override {
        int ch = ChannelOf(voice);
        return ch >= 0 && Mix_Playing(ch);
    }
    void Volume(VoiceId voice, float volume) override {
        int ch = ChannelOf(voice);
        if (ch >= 0)
            Mix_Volume(ch, ToMixVolume(volume));
    }
    void PauseAll() override {
        paused_ = true;
        Mix_Pause(-1);
    }
    void ResumeAll() override {
        paused_ = false;
        Mix_Resume(-1);
    }
    bool IsPaused() const override { return paused_; }
    void Advance(double) override {}
    bool IsSilent() const override { return false; }

private:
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

    std::vector<VoiceId> owner_;
    std::vector<Ref<AudioClip>> decoded_;  // to free their samples on close
    VoiceId next_ = 1;
    bool paused_ = false;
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
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 ||
        Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        Log::Info(std::string("no sound device (") + SDL_GetError() + "): running silent");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return CreateSilentMixer();
    }
    Mix_Init(MIX_INIT_OGG);
    return std::make_unique<SdlMixer>();
}

Mixer& Audio::Current() {
    auto& slot = Slot();
    if (!slot)
        slot = CreateSilentMixer();
    return *slot;
}

void Audio::Install(std::unique_ptr<Mixer> mixer) {
    auto& slot = Slot();
    slot.reset();
    slot = mixer ? std::move(mixer) : CreateSilentMixer();
}

}  // namespace engine
