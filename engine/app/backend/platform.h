#pragma once

#include <memory>
#include <string>

#include "engine/app/backend/backend.h"

namespace engine {

class App;

/// Frames a headless run makes when no frame count is given: a few seconds'
/// worth, so an unattended run never hangs.
inline constexpr int kDefaultHeadlessFrames = 180;

/// Ties a back-end to the frame loop: platform events in the input stage,
/// animators in the animation stage, the mixer clock and the frame itself in
/// the render stage, and the application's focus and pause notifications
/// (which also pause and resume all audio). Lives as long as the App runs.
class Platform {
public:
    /// Starts the back-end (see Backend::Create) and installs its frame systems
    /// on `app`. None when no back-end could start (logged).
    static std::unique_ptr<Platform> Start(App& app, const BackendOptions& options);
    ~Platform();
    Platform(const Platform&) = delete;
    Platform& operator=(const Platform&) = delete;

    Backend& GetBackend() { return *backend_; }
    bool IsHeadless() const { return backend_->IsHeadless(); }

    /// Saves the frame drawn at `frameIndex` (0-based, counted by this platform)
    /// as a PNG. False at once (logged) when the file's folder does not exist.
    bool RequestScreenshot(std::string file, int frameIndex);
    /// Whether the requested screenshot was written.
    bool ScreenshotWritten() const { return screenshotWritten_; }
    /// Whether writing it was tried (a failure is then logged already).
    bool ScreenshotTried() const { return screenshotTried_; }
    /// Frames made so far.
    int FramesDrawn() const { return frames_; }
    /// Frames rasterised so far: every frame of a window; in a headless run only
    /// the frame a screenshot is taken of, unless DrawEveryFrame(true).
    int FramesRasterised() const { return framesRasterised_; }
    void DrawEveryFrame(bool on) { drawEveryFrame_ = on; }
    /// Whether a drawn frame that looks as the last one is left out (not
    /// rasterised nor presented); on in a window. A screenshot is always drawn.
    void SkipUnchangedFrames(bool on) { skipUnchanged_ = on; }

    /// Runs the frame loop: `frames` frames, or until quit when frames < 0 (a
    /// headless run then makes kDefaultHeadlessFrames).
    void Run(int frames);

private:
    Platform() = default;
    void Uninstall();

    App* app_ = nullptr;
    std::unique_ptr<Backend> backend_;
    std::uint64_t systems_[4] = {0, 0, 0, 0};
    std::string screenshot_;
    int screenshotFrame_ = -1;
    bool screenshotWritten_ = false;
    bool screenshotTried_ = false;
    int frames_ = 0;
    int framesRasterised_ = 0;
    bool drawEveryFrame_ = true;
    bool skipUnchanged_ = false;
    bool presented_ = false;
};

}  // namespace engine
