#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <thread>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/mixer.h"
#include "engine/core/log.h"

namespace {

using engine::AudioClip;

// Appends the low `bytes` bytes of v, least significant first, as both containers store their
// numbers: 8000 (0x1F40) in 4 bytes becomes 40 1F 00 00.
void PutLe(std::vector<std::uint8_t>& out, std::uint64_t v, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

// A mono 16-bit PCM WAV of `seconds` of silence.
std::vector<std::uint8_t> Wav(double seconds, int rate = 8000) {
    // Whole samples are counted before doubling, so the byte count is even: 0.5 s at 8000 Hz is
    // 4000 samples, or 8000 bytes.
    const std::uint32_t data = static_cast<std::uint32_t>(seconds * rate) * 2;
    std::vector<std::uint8_t> w;
    auto tag = [&](const char* t) {
        for (int i = 0; i < 4; ++i)
            w.push_back(static_cast<std::uint8_t>(t[i]));
    };
    tag("RIFF");
    // The RIFF size leaves out the 8 bytes up to and including itself: 4 for WAVE, 24 for the fmt
    // chunk and 8 for the data header make 36, plus the samples.
    PutLe(w, 36 + data, 4);
    tag("WAVE");
    tag("fmt ");
    PutLe(w, 16, 4);
    PutLe(w, 1, 2);  // PCM
    PutLe(w, 1, 2);  // mono
    PutLe(w, rate, 4);
    PutLe(w, rate * 2, 4);
    PutLe(w, 2, 2);
    PutLe(w, 16, 2);
    tag("data");
    PutLe(w, data, 4);
    w.resize(w.size() + data, 0);
    return w;
}

// The pages of an Ogg Vorbis stream that carry its rate and its length: the
// identification header first, a last page with the final sample position.
std::vector<std::uint8_t> OggHeaders(int rate, std::uint64_t samples) {
    std::vector<std::uint8_t> o;
    // Writes one page holding one packet. A single length byte can describe a whole packet only
    // below 255 bytes, which the 30 and 8 used here are.
    auto page = [&](std::uint64_t granule, const std::vector<std::uint8_t>& packet) {
        o.insert(o.end(), {'O', 'g', 'g', 'S', 0, 0});
        PutLe(o, granule, 8);
        PutLe(o, 1, 4);  // serial
        PutLe(o, 0, 4);  // sequence
        PutLe(o, 0, 4);  // crc (not checked when measuring)
        o.push_back(1);
        o.push_back(static_cast<std::uint8_t>(packet.size()));
        o.insert(o.end(), packet.begin(), packet.end());
    };
    // Packet type, name, a four-byte version and then the channel count, 2, which the length test
    // reads back through Channels().
    std::vector<std::uint8_t> id = {1, 'v', 'o', 'r', 'b', 'i', 's', 0, 0, 0, 0, 2};
    PutLe(id, rate, 4);
    id.resize(30, 0);
    page(0, id);
    page(samples, std::vector<std::uint8_t>(8, 0));
    return o;
}

TEST(AudioClip, LengthComesFromTheFile) {
    auto wav = AudioClip::FromBytes("Audio/Sfx/click", Wav(0.5));
    EXPECT_EQ(wav->Name(), "click");
    EXPECT_NEAR(wav->Length(), 0.5, 1e-6);
    EXPECT_EQ(wav->Channels(), 1);
    // The last page ends at sample 132300, which at 44100 Hz is 3 s.
    auto ogg = AudioClip::FromBytes("Audio/theme", OggHeaders(44100, 44100 * 3));
    EXPECT_NEAR(ogg->Length(), 3.0, 1e-6);
    EXPECT_EQ(ogg->Channels(), 2);
}

TEST(AudioClip, UndecodableDataIsASilentClipWithOneLine) {
    engine::LogCapture log;
    const char junk[] = "RIFF nonsense";
    auto clip = AudioClip::FromBytes("bad", std::vector<std::uint8_t>(junk, junk + sizeof junk));
    EXPECT_FALSE(clip->IsValid());
    EXPECT_EQ(log.Count("cannot decode sound bad"), 1);
    auto mixer = engine::CreateSilentMixer();
    // Play answers 0 when it starts no voice, and IsPlaying accepts that 0 and says false.
    EXPECT_EQ(mixer->Play(*clip, false, 1.0f), 0u);
    EXPECT_FALSE(mixer->IsPlaying(0));
}

TEST(SilentMixer, ASoundPlaysUntilItsLengthHasPassed) {
    auto clip = AudioClip::FromBytes("one", Wav(0.25));
    auto mixer = engine::CreateSilentMixer();
    auto voice = mixer->Play(*clip, false, 1.0f);
    auto looped = mixer->Play(*clip, true, 1.0f);
    ASSERT_NE(voice, 0u);
    for (int frame = 0; frame < 14; ++frame) {  // 14 x 1/60 s < 0.25 s
        EXPECT_TRUE(mixer->IsPlaying(voice)) << frame;
        mixer->Advance(1.0 / 60.0);
    }
    mixer->Advance(1.0 / 60.0);  // 15 frames = 0.25 s
    EXPECT_FALSE(mixer->IsPlaying(voice));
    EXPECT_TRUE(mixer->IsPlaying(looped));
    mixer->Stop(looped);
    EXPECT_FALSE(mixer->IsPlaying(looped));
}

TEST(SilentMixer, PausedSoundsDoNotAdvance) {
    auto clip = AudioClip::FromBytes("one", Wav(0.1));
    auto mixer = engine::CreateSilentMixer();
    auto voice = mixer->Play(*clip, false, 1.0f);
    mixer->PauseAll();
    EXPECT_TRUE(mixer->IsPaused());
    // Ten times the clip's length goes by while paused, yet the voice still counts as playing;
    // after the resume, 0.1 s is enough to end it.
    mixer->Advance(1.0);
    EXPECT_TRUE(mixer->IsPlaying(voice));
    mixer->ResumeAll();
    mixer->Advance(0.1);
    EXPECT_FALSE(mixer->IsPlaying(voice));
}

}  // namespace

namespace {

// The SDL mixer on SDL's dummy sound driver: real decoding and channels, no card.
TEST(DeviceMixer, PlaysDecodedSoundsUntilTheyEndOrStop) {
    // SDL chooses its audio driver when audio is opened, so the variable has to be set before the
    // mixer is created.
    ASSERT_EQ(setenv("SDL_AUDIODRIVER", "dummy", 1), 0);
    auto mixer = engine::CreateDeviceMixer();
    ASSERT_FALSE(mixer->IsSilent());
    auto shortClip = AudioClip::FromBytes("short", Wav(0.05));
    auto longClip = AudioClip::FromBytes("long", Wav(5.0));
    auto a = mixer->Play(*shortClip, false, 1.0f);
    auto b = mixer->Play(*longClip, true, 0.5f);
    ASSERT_NE(a, 0u);
    ASSERT_NE(b, 0u);
    EXPECT_TRUE(mixer->IsPlaying(b));
    // The short one ends on the device's clock; wait for it, with a generous cap.
    for (int i = 0; i < 200 && mixer->IsPlaying(a); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_FALSE(mixer->IsPlaying(a));
    EXPECT_TRUE(mixer->IsPlaying(b));
    mixer->PauseAll();
    EXPECT_TRUE(mixer->IsPaused());
    mixer->ResumeAll();
    mixer->Stop(b);
    EXPECT_FALSE(mixer->IsPlaying(b));

    engine::LogCapture log;
    auto bad = AudioClip::FromBytes("bad", {1, 2, 3});
    EXPECT_EQ(mixer->Play(*bad, false, 1.0f), 0u);
}

// At exit the device is left to the system; every sound has stopped by then and
// the mixer still frees what it decoded.
TEST(DeviceMixer, LeavingTheDeviceOpenAtExitStopsEverySound) {
    ASSERT_EQ(setenv("SDL_AUDIODRIVER", "dummy", 1), 0);
    auto mixer = engine::CreateDeviceMixer();
    ASSERT_FALSE(mixer->IsSilent());
    auto loop = AudioClip::FromBytes("loop", Wav(1.0));
    auto voice = mixer->Play(*loop, true, 1.0f);
    ASSERT_NE(voice, 0u);
    mixer->LeaveDeviceOpen();
    EXPECT_FALSE(mixer->IsPlaying(voice));
    mixer.reset();
}

}  // namespace
