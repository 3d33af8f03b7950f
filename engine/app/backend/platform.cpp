/*
 * Drives an App's frame loop on top of a back-end. Platform::Start points the back-end's quit,
 * focus and pause hooks at the app and registers the frame systems; Run then steps the app, and
 * the registered systems pump events, advance animators and audio, and draw. The draw system
 * leaves presented_ behind for the loop, which picks its waiting time from it. frames_ goes up for
 * drawn, skipped and undrawn frames alike, so screenshot indices follow loop steps, not pictures
 * shown.
 */
#include "engine/app/backend/platform.h"

#include <chrono>
#include <thread>

#include "engine/animation/animator.h"
#include "engine/app/app.h"
#include "engine/app/application.h"
#include "engine/audio/mixer.h"
#include "engine/core/bench_stamp.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/render/presentation.h"
#include "engine/render/render_device.h"

namespace engine {
namespace {

// Shortest frame of a windowed run: about 240 frames a second at most.
constexpr std::chrono::microseconds kMinWindowFrame{4167};

}  // namespace

std::unique_ptr<Platform> Platform::Start(App& app, const BackendOptions& options) {
    std::unique_ptr<Platform> platform(new Platform());
    platform->backend_ = Backend::Create(options);
    if (!platform->backend_)
        return nullptr;
    platform->app_ = &app;
    // Nobody looks at a headless frame: only the one saved as a picture is drawn.
    platform->drawEveryFrame_ = !platform->backend_->IsHeadless();
    platform->skipUnchanged_ = !platform->backend_->IsHeadless();
    // The systems capture this raw pointer, since the unique_ptr itself is moved out to the caller
    // while the object keeps its address.
    Platform* p = platform.get();
    Backend& backend = *p->backend_;
    backend.onQuit = [&app] { app.Quit(); };
    backend.onFocus = [&app](bool focus) { app.NotifyFocus(focus); };
    // Audio switches before the app is notified, so pause handlers already run with the sound
    // paused or resumed.
    backend.onPause = [&app](bool paused) {
        if (paused)
            Audio::PauseAll();
        else
            Audio::ResumeAll();
        app.NotifyPause(paused);
    };
    // The result of PumpEvents is dropped here because a quit reaches the app through onQuit.
    p->systems_[0] = app.AddSystem(
        FrameStage::Input, "platform events", [p](float) { p->backend_->PumpEvents(); }, -100);
    p->systems_[1] = app.AddSystem(FrameStage::Animation, "animators",
                                   [](float dt) { Animator::UpdateAll(dt); });
    // The mixer takes the unscaled frame time instead of the dt handed to the system, so scaling
    // game time does not stretch the audio clock.
    p->systems_[2] = app.AddSystem(FrameStage::Render, "audio clock", [](float) {
        Audio::Current().Advance(Time::UnscaledDeltaTime());
    });
    p->systems_[3] = app.AddSystem(
        FrameStage::Render, "draw frame",
        [p](float) {
            RenderDevice& device = p->backend_->Device();
            // Compared before frames_ goes up, so index 0 is the first frame. A request for an
            // index already passed never matches.
            const bool shoot = p->frames_ == p->screenshotFrame_ && !p->screenshot_.empty();
            p->presented_ = false;
            if (shoot || p->drawEveryFrame_) {
                Presentation::PrepareFrame(device);
                // A still screen is not drawn again: the window keeps showing it.
                if (!shoot && p->skipUnchanged_ && !p->backend_->TakeRedrawRequest() &&
                    !Presentation::PreparedFrameChanged(device)) {
                    if (p->frames_ == 0)
                        BenchStamp::Now("first-present");
                    // A skipped frame still counts; otherwise a still screen would hold back the
                    // frame a screenshot waits for.
                    ++p->frames_;
                    return;
                }
                Presentation::DrawPrepared(device);
                p->presented_ = true;
                ++p->framesRasterised_;
                if (shoot) {
                    p->screenshotTried_ = true;
                    // Saved before Present, because a renderer such as SDL's does not promise the
                    // back buffer's content afterwards.
                    p->screenshotWritten_ = device.SaveFrame(p->screenshot_);
                    if (p->screenshotWritten_)
                        Log::Info("screenshot written: " + p->screenshot_);
                }
                device.Present();
            } else {
                Presentation::PrepareFrame(device);
            }
            // Headless, the first frame is "presented" once its draw list is built.
            if (p->frames_ == 0)
                BenchStamp::Now("first-present");
            ++p->frames_;
        },
        1000);
    return platform;
}

Platform::~Platform() {
    Uninstall();
}

// The app pointer is compared with App::Current() before it is followed. It is still null when
// Start gave up for want of a back-end, and then there is nothing to remove.
void Platform::Uninstall() {
    if (!app_ || App::Current() != app_)
        return;
    for (auto id : systems_) {
        if (id)
            app_->RemoveSystem(id);
    }
}

// A refused request leaves an earlier one in place; an accepted one replaces it and clears its
// results.
bool Platform::RequestScreenshot(std::string file, int frameIndex) {
    if (!ScreenshotFolderExists(file)) {
        Log::Error("cannot write screenshot " + file + ": its folder does not exist");
        return false;
    }
    screenshot_ = std::move(file);
    screenshotFrame_ = frameIndex;
    screenshotWritten_ = false;
    screenshotTried_ = false;
    return true;
}

void Platform::Run(int frames) {
    // With the default frame time, 180 frames of 1/60 s make 3 seconds of game time.
    if (frames < 0 && backend_->IsHeadless())
        frames = kDefaultHeadlessFrames;
    using Clock = std::chrono::steady_clock;
    // Quitting is checked between steps, so a step that asks for it still finishes.
    for (int i = 0;
         (frames < 0 || i < frames) && !app_->QuitRequested() && !Application::QuitRequested();
         ++i) {
        const auto start = Clock::now();
        app_->Step(static_cast<float>(backend_->NextFrameTime()));
        // Vsync paces a window. Without it (a software renderer) and after a frame
        // that presented nothing, the loop waits for the display's next refresh
        // itself rather than spin a core.
        if (!backend_->IsHeadless()) {
            // At 60 Hz without Vsync, a step that took 5 ms is followed by a sleep of about 11.7
            // ms. A presented, Vsynced frame has only the 4.167 ms floor, which 5 ms already
            // exceeds, so it does not sleep.
            const auto least =
                presented_ && backend_->Device().Vsynced()
                    ? Clock::duration(kMinWindowFrame)
                    : std::chrono::duration_cast<Clock::duration>(
                          std::chrono::duration<double>(backend_->DisplayFramePeriod()));
            const auto spent = Clock::now() - start;
            if (spent < least)
                std::this_thread::sleep_for(least - spent);
        }
    }
    BenchStamp::Now("quit");
}

}  // namespace engine
