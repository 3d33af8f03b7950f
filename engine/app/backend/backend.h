#pragma once

// The platform back-ends live here (engine/app/backend): the window and the
// headless one, and Platform, which ties either to the frame loop.

#include <functional>
#include <memory>
#include <string>

#include "engine/core/signal.h"

union SDL_Event;

namespace engine {

class RenderDevice;

/// How to start the platform layer. Sizes 0 mean the defaults: a phone-shaped
/// 640 x 1136 design scaled to fit the desktop, or exactly that headless.
struct BackendOptions {
    bool headless = false;
    int width = 0;
    int height = 0;
    std::string title = "Escape";
    /// Frame time of a headless run, seconds (deterministic).
    double headlessFrameTime = 1.0 / 60.0;
};

/// The platform under the frame loop: `sdl` (a window, renderer, sound card and
/// the platform's events) or `headless` (a software renderer on a surface, the
/// silent mixer, a fixed frame time). Both install their mixer as Audio::Current()
/// and keep Screen's size up to date. Main thread only.
class Backend {
public:
    /// Starts the requested back-end. A windowed start without a display (or
    /// when no window opens) says so in one line and starts headless instead.
    /// None when even headless cannot start (logged).
    static std::unique_ptr<Backend> Create(const BackendOptions& options);
    ~Backend();
    Backend(const Backend&) = delete;
    Backend& operator=(const Backend&) = delete;

    bool IsHeadless() const { return headless_; }
    RenderDevice& Device() { return *device_; }

    /// Handles pending platform events: resizes update Screen, every event goes
    /// to PlatformEvents() (input), focus, minimise and quit to their hooks.
    /// False once the platform asked to quit.
    bool PumpEvents();
    /// Seconds since the last call: fixed headless, measured (capped) in a window.
    double NextFrameTime();

    /// Every platform event as it is pumped (the input layer listens here to
    /// feed its state). Screen points in SDL events run from the top-left.
    static Signal<const SDL_Event&>& PlatformEvents();
    /// Focus gained (true) or lost (false).
    std::function<void(bool)> onFocus;
    /// Minimised (true) or restored (false): the application's pause.
    std::function<void(bool)> onPause;
    std::function<void()> onQuit;

    /// Focus and minimise changes as the platform reports them; each reaches
    /// onFocus / onPause once per change. Minimising takes the focus first and
    /// restoring gives it back first, so a pause handler sees the matching focus.
    void Focus(bool focused);
    void Minimised(bool minimised);
    bool HasFocus() const { return focused_; }
    /// Whether the window asked to be drawn again since the last call (shown,
    /// uncovered, resized or restored: its old picture may be gone).
    bool TakeRedrawRequest() {
        const bool asked = redraw_;
        redraw_ = false;
        return asked;
    }
    /// Seconds between two refreshes of the window's display (1/60 when unknown).
    double DisplayFramePeriod() const { return displayPeriod_; }

    /// Whether a display is reachable for a window (X11 or Wayland on desktops).
    static bool HasDisplay();

private:
    Backend() = default;

    std::unique_ptr<RenderDevice> device_;
    bool headless_ = true;
    bool quit_ = false;
    bool focused_ = true;
    bool minimised_ = false;
    bool redraw_ = true;
    double displayPeriod_ = 1.0 / 60.0;
    double frameTime_ = 1.0 / 60.0;
    unsigned long long lastCounter_ = 0;
};

}  // namespace engine
