/*
 * Checks when an AudioSource counts as playing, without any sound device. SetUp installs a silent
 * mixer and gives the source a clip of 0.5 s. Time passes only when a test calls Seconds, which
 * advances the mixer, so the results do not depend on the real clock.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/mixer.h"
#include "engine/core/game_object.h"
#include "support/app_fixture.h"
#include "support/wav.h"

namespace {

using namespace engine;

std::vector<std::uint8_t> Wav(double seconds) {
    return engine::testing::SilentWav(seconds);
}

class AudioSourceTest : public engine::testing::AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        Audio::Install(CreateSilentMixer());
        clip = AudioClip::FromBytes("Audio/pop", Wav(0.5));
        source = GameObject::Create("Speaker")->AddComponent<AudioSource>();
        source->Clip(clip.get());
    }
    void TearDown() override {
        // The mixer stays installed until the base fixture is done, so anything that still touches
        // audio during that call finds it.
        AppFixture::TearDown();
        Audio::Install(nullptr);
    }
    // Frames of the headless clock: the mixer advances with each.
    void Seconds(int frames, float dt = 0.1f) {
        for (int i = 0; i < frames; ++i)
            Audio::Current().Advance(dt);
    }
    std::unique_ptr<AudioClip> clip;
    AudioSource* source = nullptr;
};

TEST_F(AudioSourceTest, HeadlessSoundPlaysUntilItsLengthHasPassed) {
    EXPECT_FALSE(source->IsPlaying());
    source->Play();
    Seconds(4);
    EXPECT_TRUE(source->IsPlaying());
    // The fifth step reaches 0.5 s, the clip's length, and the sound ends by itself.
    Seconds(1);
    EXPECT_FALSE(source->IsPlaying());
    source->Loop(true);
    source->Play();
    // 5 s is ten times the clip's length, so only looping can keep it playing.
    Seconds(50);
    EXPECT_TRUE(source->IsPlaying());
    source->Stop();
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSourceTest, PauseAllHoldsEverySoundUntilResumed) {
    source->Play();
    Audio::PauseAll();
    Seconds(20);
    // 2 s pass while paused, yet a held sound still counts as playing. After ResumeAll it needs
    // its full 0.5 s to end.
    EXPECT_TRUE(source->IsPlaying());
    Audio::ResumeAll();
    Seconds(5);
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSourceTest, PlayOnAwakeStartsWhenEnabledAndDisablingStops) {
    GameObject* go = GameObject::Create("Auto");
    // The object is inactive while the source is set up, so clip and loop are in place before
    // enabling starts the sound without a call to Play.
    go->SetActive(false);
    auto* s = go->AddComponent<AudioSource>();
    s->Clip(clip.get());
    s->Loop(true);
    EXPECT_FALSE(s->IsPlaying());
    go->SetActive(true);
    EXPECT_TRUE(s->IsPlaying());
    s->Enabled(false);
    EXPECT_FALSE(s->IsPlaying());
    // Volume is kept within 0 to 1: 3 becomes 1 and -1 becomes 0.
    s->Volume(3.0f);
    EXPECT_FLOAT_EQ(s->Volume(), 1.0f);
    s->Volume(-1.0f);
    EXPECT_FLOAT_EQ(s->Volume(), 0.0f);
}

}  // namespace
