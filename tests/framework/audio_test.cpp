/*
 * Runs the audio manager inside a started director, with half-second silent clips and a mixer
 * clock that the tests push forward. Sounds are checked in three places: the linked list from
 * FirstSound, the table of looping sounds by name, and the AudioSource components on the audio
 * root. Stopping changes the table at once, while the list and the components follow in later
 * frames, so tests run frames before counting them.
 */
#include "framework/audio/audio_manager.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "director_fixture.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/mixer.h"
#include "engine/core/game_object.h"
#include "framework/director/director.h"
#include "support/wav.h"

namespace {

using Vela::VLAudioManager;
using Vela::VLBaseAudio;

std::string Wav(double seconds) {
    auto bytes = engine::testing::SilentWav(seconds);
    // The range constructor keeps the zero bytes of the audio data, which a C string conversion
    // would cut off.
    return std::string(bytes.begin(), bytes.end());
}

class AudioTest : public Vela::testing::DirectorFixture {
protected:
    void SetUp() override {
        DirectorFixture::SetUp();
        WriteAsset("VLEngineConfig.json", Config());
        // Audio/a and Other/a end in the same name on purpose, to test that sounds are matched by
        // name and not by path. Configuration and clips are written before the director starts.
        for (const char* clip : {"Audio/a", "Other/a", "Audio/b", "Audio/m1", "Audio/m2"})
            WriteAsset(std::string(clip) + ".wav", Wav(0.5));
        StartDirector();
        audio = VLAudioManager::SP();
        ASSERT_NE(audio, nullptr);
    }
    // Moves the silent mixer's clock on, then runs the director's late step.
    void Play(double seconds) {
        // The clock moves before the frame, so that frame already sees which sources have
        // finished.
        engine::Audio::Current().Advance(seconds);
        Frames(1);
    }
    int SoundCount() const {
        int n = 0;
        for (const VLBaseAudio* s = audio->FirstSound(); s; s = s->Next)
            ++n;
        return n;
    }
    // Counts the music source too, so a leaked or doubled component shows up whatever played it.
    int SourcesOnRoot() const {
        return static_cast<int>(audio->AudioRoot()->GetComponents<engine::AudioSource>().size());
    }

    VLAudioManager* audio = nullptr;
};

TEST_F(AudioTest, SoundNamesAreThePartAfterTheLastSlash) {
    const std::pair<const char*, const char*> cases[] = {
        {"Audio/Sfx/click", "click"}, {"Other/click", "click"}, {"click", "click"}, {"a/", ""}};
    for (const auto& [path, name] : cases)
        EXPECT_EQ(VLAudioManager::SoundName(path), name) << path;
}

TEST_F(AudioTest, ALoopingSoundPlaysOncePerNameAndStopsByAnyPathOfThatName) {
    audio->PlaySound("Audio/a", true);
    // The name is already looping, so this call adds neither a sound nor a source.
    audio->PlaySound("Audio/a", true);
    EXPECT_EQ(audio->LoopingCount(), 1u);
    EXPECT_EQ(SoundCount(), 1);
    EXPECT_EQ(SourcesOnRoot(), 1);

    Play(2.0);  // looping: still there long after its length
    ASSERT_NE(audio->LoopingSound("a"), nullptr);
    EXPECT_TRUE(audio->LoopingSound("a")->Source()->IsPlaying());

    audio->StopSound("Other/a");
    EXPECT_EQ(audio->LoopingCount(), 0u);
    // The name is gone at once, but unlinking the sound and removing its component take frames.
    Frames(2);
    EXPECT_EQ(SoundCount(), 0);
    EXPECT_EQ(SourcesOnRoot(), 0);
}

TEST_F(AudioTest, OneShotSoundsAreReleasedOnceFinishedAndNotMadeAtVolumeZero) {
    audio->PlaySound("Audio/a");
    audio->PlaySound("Audio/b");
    EXPECT_EQ(SoundCount(), 2);
    Play(0.2);
    EXPECT_EQ(SoundCount(), 2);
    // 0.2 s and 0.4 s make 0.6 s, past the 0.5 s length, so both one-shots are released in this
    // step.
    Play(0.4);
    EXPECT_EQ(SoundCount(), 0);
    // The sounds have left the list already; their components need one more frame to go.
    Frames(1);
    EXPECT_EQ(SourcesOnRoot(), 0);

    audio->SoundVolume(0);
    // At volume zero a one-shot is not created at all, unlike a looping sound, which must exist to
    // be heard when the volume rises.
    audio->PlaySound("Audio/a");
    EXPECT_EQ(SoundCount(), 0);
    EXPECT_EQ(SourcesOnRoot(), 0);
}

TEST_F(AudioTest, ReleaseUnlinksFromTheHeadMiddleAndTail) {
    // Newest first: c(b) -> b(a looping) -> a ... each removal must keep the rest linked.
    for (int victim = 0; victim < 3; ++victim) {
        SCOPED_TRACE(victim);
        audio->PlaySound("Audio/a", true);
        audio->PlaySound("Audio/b", true);
        audio->PlaySound("Audio/m1", true);
        // New sounds go in at the head, so the list runs m1, b, a: index 0 removes the tail, 1 the
        // middle and 2 the head.
        const char* names[] = {"a", "b", "m1"};
        audio->StopSound(names[victim]);
        Frames(1);
        ASSERT_EQ(SoundCount(), 2);
        const VLBaseAudio* head = audio->FirstSound();
        EXPECT_EQ(head->Prev, nullptr);
        // Two sounds remain, and the links are checked both ways, since a broken Prev would not
        // show when counting along Next.
        EXPECT_EQ(head->Next->Prev, head);
        EXPECT_EQ(head->Next->Next, nullptr);
        audio->StopAllSound();
        Frames(1);
        EXPECT_EQ(SoundCount(), 0);
    }
}

TEST_F(AudioTest, VolumesApplyAsHundredthsAndSoundVolumeSparesPlayingOneShots) {
    audio->PlaySound("Audio/a", true);
    audio->SoundVolume(40);
    audio->PlaySound("Audio/b");
    EXPECT_FLOAT_EQ(audio->FirstSound()->Volume(), 0.4f);
    // The new volume reaches the looping sound at once, while the one-shot keeps the 0.4 it
    // started with.
    audio->SoundVolume(70);
    EXPECT_FLOAT_EQ(audio->LoopingSound("a")->Volume(), 0.7f);
    EXPECT_FLOAT_EQ(audio->FirstSound()->Volume(), 0.4f);  // the one-shot b

    audio->PlayMusic("Audio/m1");
    // Music has its own volume: it starts at full although sounds are at 70.
    EXPECT_FLOAT_EQ(audio->Music()->Volume(), 1.0f);
    audio->MusicVolume(25);
    EXPECT_FLOAT_EQ(audio->Music()->Volume(), 0.25f);
}

TEST_F(AudioTest, ALoopingSoundStartedAtVolumeZeroBecomesAudibleWhenRaised) {
    audio->SoundVolume(0);
    audio->PlaySound("Audio/a", true);
    ASSERT_NE(audio->LoopingSound("a"), nullptr);
    EXPECT_TRUE(audio->LoopingSound("a")->Source()->IsPlaying());
    EXPECT_FLOAT_EQ(audio->LoopingSound("a")->Volume(), 0.0f);
    audio->SoundVolume(80);
    EXPECT_FLOAT_EQ(audio->LoopingSound("a")->Volume(), 0.8f);
}

TEST_F(AudioTest, MusicSwitchesTracksOnOneSourceAndStopsOnlyByItsOwnPath) {
    audio->PlayMusic("Audio/m1");
    // Kept to prove later that changing the track reuses this very source.
    const engine::AudioSource* source = audio->Music()->Source();
    ASSERT_NE(source, nullptr);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_TRUE(source->Loop());
    audio->PlayMusic("Audio/m1");
    EXPECT_EQ(SourcesOnRoot(), 1);

    // The path is not the current track, so the call is ignored.
    audio->StopMusic("Audio/m2");
    EXPECT_TRUE(source->IsPlaying());
    audio->StopMusic("Audio/m1");
    EXPECT_FALSE(source->IsPlaying());
    audio->PlayMusic("Audio/m1");  // the same track again: stays stopped
    EXPECT_FALSE(source->IsPlaying());

    audio->PlayMusic("Audio/m2");
    EXPECT_EQ(audio->Music()->Source(), source);
    EXPECT_EQ(audio->Music()->Name(), "m2");
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_EQ(SourcesOnRoot(), 1);
    // Six times the clip length, so only a looping source can still be playing.
    Play(3.0);
    EXPECT_TRUE(source->IsPlaying());  // never released, loops on
}

TEST_F(AudioTest, PlayMusicOfNoTextSilencesTheTrackUntilAPathIsPlayed) {
    audio->PlayMusic(nullptr);  // no music object yet: nothing
    EXPECT_EQ(audio->Music(), nullptr);
    audio->PlayMusic("Audio/m1");
    audio->PlayMusic(nullptr);
    EXPECT_FALSE(audio->Music()->Source()->IsPlaying());
    // Clearing the file is what lets the same path start again below; after StopMusic the path is
    // kept, and playing it again does nothing.
    EXPECT_EQ(audio->Music()->File(), "");
    audio->PlayMusic("Audio/m1");
    EXPECT_TRUE(audio->Music()->Source()->IsPlaying());
}

TEST_F(AudioTest, ClipSoundsGoByTheClipNameAndTheSceneComponentStopsOnlyLoops) {
    auto clip = engine::AudioClip::Load("Audio/b");
    ASSERT_TRUE(clip);
    auto* speaker = engine::GameObject::Create("Speaker")->AddComponent<Vela::VLAudioSource>();
    speaker->m_AudioClip = clip;
    speaker->m_Loop = true;
    speaker->Play();
    // The clip's name is already looping, so the second call adds nothing.
    speaker->Play();
    EXPECT_EQ(audio->LoopingCount(), 1u);
    audio->StopSound("Elsewhere/b");
    EXPECT_EQ(audio->LoopingCount(), 0u);

    speaker->m_Loop = false;
    speaker->Play();
    speaker->Stop();  // a one-shot plays on
    EXPECT_TRUE(audio->FirstSound()->Source()->IsPlaying());
    // The cast selects the clip overload; a null clip and an empty path are both ignored.
    audio->PlaySound(static_cast<engine::AudioClip*>(nullptr));
    audio->PlaySound(std::string());
    // The stopped loop is still linked because no frame has run since, and the one-shot is the
    // second.
    EXPECT_EQ(SoundCount(), 2);
}

TEST_F(AudioTest, ALoopingSoundWhoseSourceWentAwayIsForgottenByName) {
    audio->PlaySound("Audio/a", true);
    engine::AudioSource* source = audio->LoopingSound("a")->Source();
    // Takes the source away behind the manager's back; the next frame has to notice and drop both
    // the sound and its name.
    audio->AudioRoot()->RemoveComponent(source);
    Frames(1);
    EXPECT_EQ(SoundCount(), 0);
    EXPECT_EQ(audio->LoopingSound("a"), nullptr);
    audio->PlaySound("Audio/a", true);  // plays again rather than being taken as running
    ASSERT_NE(audio->LoopingSound("a"), nullptr);
    EXPECT_TRUE(audio->LoopingSound("a")->Source()->IsPlaying());
}

}  // namespace
