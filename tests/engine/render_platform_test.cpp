/*
 * Runs the engine without a window and checks how its frame loop ties together animation, sound,
 * screenshots, redrawing and window events. An App is made first and a Platform is started on it;
 * the tests then run a given number of frames and compare counters. FramesDrawn goes up for frames
 * that pass through the loop, FramesRasterised only when a picture is really made. Time advances
 * by 1/60 s per frame, so the expected values follow from frame counts and not from the speed of
 * the machine. The last test uses a backend alone to check the order of its callbacks.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/animation_clip.h"
#include "engine/animation/animator.h"
#include "engine/app/app.h"
#include "engine/app/backend/platform.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/mixer.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/render/draw_list.h"
#include "engine/render/presentation.h"
#include "engine/render/render_device.h"
#include "engine/render/screen.h"
#include "engine/render/texture.h"
#include "engine/scene/type_registry.h"
#include "support/wav.h"

namespace {

using namespace engine;

std::vector<std::uint8_t> Wav(double seconds) {
    return engine::testing::SilentWav(seconds);
}

class HeadlessPlatform : public ::testing::Test {
protected:
    void SetUp() override {
        app = std::make_unique<App>();
        // The engine's types are registered before the platform starts.
        RegisterEngineTypes(TypeRegistry::Main());
        BackendOptions options;
        options.headless = true;
        options.width = 64;
        options.height = 32;
        platform = Platform::Start(*app, options);
        // A fatal failure in SetUp keeps gtest from running the test body, so the tests can use
        // `platform` without a check.
        ASSERT_NE(platform, nullptr);
    }
    void TearDown() override {
        // The platform was started on *app, so it is taken down while the app still exists.
        platform.reset();
        app.reset();
    }
    std::unique_ptr<App> app;
    std::unique_ptr<Platform> platform;
};

TEST_F(HeadlessPlatform, FrameLoopDrawsAnimatesAndRunsTheSilentClock) {
    EXPECT_TRUE(platform->IsHeadless());
    EXPECT_TRUE(Audio::Current().IsSilent());
    EXPECT_EQ(Screen::Width(), 64);
    EXPECT_EQ(Screen::Height(), 32);
    EXPECT_DOUBLE_EQ(platform->GetBackend().NextFrameTime(), 1.0 / 60.0);

    GameObject* go = GameObject::Create("Thing");
    auto* animator = go->AddComponent<Animator>();
    // The curve goes from 0 to 6 in one second, so after 14 frames x is 6 * 14 / 60 = 1.4.
    animator->AddClip(AnimationClip::Parse(
        R"({"curves": [{"property": "localPosition.x", "keys": [[0, 0], [1, 6]]}]})", "move"));
    // 0.25 s is exactly 15 frames: the sound still plays after 14 and has ended after one more.
    // The source is handed a raw pointer, so `clip` is held here for the whole test.
    auto clip = AudioClip::FromBytes("beep", Wav(0.25));
    auto* source = go->AddComponent<AudioSource>();
    source->Clip(clip.get());
    source->Play();

    platform->Run(14);  // 14 frames of 1/60 s: short of the sound's end
    EXPECT_EQ(platform->FramesDrawn(), 14);
    EXPECT_EQ(platform->FramesRasterised(), 0);  // headless: no picture asked for
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_NEAR(go->GetTransform()->LocalPosition().x, 6.0f * 14 / 60, 1e-4);
    platform->Run(1);
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(HeadlessPlatform, ScreenshotIsWrittenAtItsFrameOrRefusedForAMissingFolder) {
    const auto dir =
        std::filesystem::temp_directory_path() / ("escape_platform_" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    LogCapture log;
    // Refused at the time of the request, not when the frame comes, so the caller learns of the
    // bad path at once.
    EXPECT_FALSE(platform->RequestScreenshot((dir / "none" / "a.png").string(), 0));
    EXPECT_TRUE(log.Contains("does not exist"));
    // Two frames are not enough to reach frame 2, so the first Run leaves the picture unwritten
    // and the second one brings it.
    ASSERT_TRUE(platform->RequestScreenshot((dir / "a.png").string(), 2));
    platform->Run(2);
    EXPECT_FALSE(platform->ScreenshotWritten());
    platform->Run(2);
    EXPECT_TRUE(platform->ScreenshotWritten());
    EXPECT_EQ(platform->FramesRasterised(), 1);  // only the frame saved
    EXPECT_TRUE(std::filesystem::exists(dir / "a.png"));
    platform->DrawEveryFrame(true);
    platform->Run(2);
    // One picture for the screenshot and two more now that every frame is asked for.
    EXPECT_EQ(platform->FramesRasterised(), 3);
    std::filesystem::remove_all(dir);
}

TEST_F(HeadlessPlatform, AStillFrameIsNotDrawnAgainUntilSomethingChangesOrTheWindowAsks) {
    // A headless run makes no pictures unless asked, so this switch comes first; the next one then
    // leaves out frames that equal the one before.
    platform->DrawEveryFrame(true);
    platform->SkipUnchangedFrames(true);
    float x = 2;
    Color color = Color::White();
    std::shared_ptr<Texture> picture;
    // The callback reads these locals by reference, so a step below changes the scene just by
    // assigning to them. It has to be removed before they go out of scope.
    const int source = Presentation::AddDrawSource([&](DrawList& list, const Camera*) {
        list.AddRect(x, 4, 8, 8, picture.get(), color, 0, 0);
    });
    const unsigned char red[4] = {255, 0, 0, 255};
    const unsigned char blue[4] = {0, 0, 255, 255};
    auto uncovered = [] {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = SDL_WINDOWEVENT_EXPOSED;
        // SDL copies the event into its queue, so the local one may go away before the next frame
        // handles it.
        SDL_PushEvent(&e);
    };
    struct Step {
        const char* what;
        std::function<void()> change;
        int drawn;  // frames rasterised by three more frames
    };
    // The steps build on one another, so their order matters: each starts from the still picture
    // left by the one before. After a change the first of three frames is drawn and the other two
    // equal it, which gives 1.
    const Step steps[] = {
        {"first frames", [] {}, 1},
        {"nothing changed", [] {}, 0},
        {"moved", [&] { x = 3; }, 1},
        {"recoloured", [&] { color = Color(1, 0, 0, 1); }, 1},
        {"a picture", [&] { picture = Texture::FromPixels(1, 1, red, "red"); }, 1},
        // The old picture's address may come back: its serial tells them apart.
        {"another picture",
         [&] {
             // Released before the new texture is made. With a plain assignment both would exist
             // for a moment and could not have the same address.
             picture.reset();
             picture = Texture::FromPixels(1, 1, blue, "blue");
         },
         1},
        {"window uncovered", uncovered, 1},
        {"still again", [] {}, 0},
    };
    for (const Step& step : steps) {
        step.change();
        const int before = platform->FramesRasterised();
        platform->Run(3);
        EXPECT_EQ(platform->FramesRasterised() - before, step.drawn) << step.what;
    }
    // Skipped frames still count here: 8 steps of 3 frames are 24, although far fewer were
    // rasterised.
    EXPECT_EQ(platform->FramesDrawn(), 3 * static_cast<int>(std::size(steps)));
    Presentation::RemoveDrawSource(source);
}

TEST_F(HeadlessPlatform, MinimisingPausesAllSoundAndRestoringResumes) {
    Backend& backend = platform->GetBackend();
    // No focus call is made: minimising alone has to pause the sound and take the focus away, and
    // restoring has to undo both.
    backend.Minimised(true);
    EXPECT_TRUE(Audio::Current().IsPaused());
    EXPECT_FALSE(backend.HasFocus());
    backend.Minimised(false);
    EXPECT_FALSE(Audio::Current().IsPaused());
    EXPECT_TRUE(backend.HasFocus());
}

TEST(Backend, FocusChangesComeBeforeThePauseTheyGoWith) {
    BackendOptions options;
    options.headless = true;
    auto backend = Backend::Create(options);
    ASSERT_NE(backend, nullptr);
    std::vector<std::string> calls;
    backend->onFocus = [&](bool f) { calls.push_back(f ? "focus" : "blur"); };
    backend->onPause = [&](bool p) { calls.push_back(p ? "pause" : "resume"); };
    backend->Focus(false);  // focus leaves first on some platforms...
    backend->Minimised(true);
    backend->Minimised(false);  // ...and the restore comes before the focus on others
    backend->Focus(true);
    backend->Minimised(false);  // a restore from maximised: no change
    // The blur is reported at once, so minimising adds only "pause". The restore brings the focus
    // back itself, before "resume"; the Focus(true) after it changes nothing and is not reported
    // again.
    EXPECT_EQ(calls, (std::vector<std::string>{"blur", "pause", "focus", "resume"}));
}

}  // namespace
