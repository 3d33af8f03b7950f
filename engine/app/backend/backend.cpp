/*
 * Connects the engine to SDL. Create settles on a windowed or a headless run, falling back to
 * headless when the display or window fails, and sets up the matching render device and mixer.
 * PumpEvents then drains SDL's queue, turning window and application events into screen size,
 * redraw, focus, pause and quit changes, and passes each raw event on to the PlatformEvents
 * listeners. NextFrameTime supplies the step: fixed when headless, measured and capped otherwise.
 */
#include "engine/app/backend/backend.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>

#include "engine/audio/mixer.h"
#include "engine/core/log.h"
#include "engine/render/render_device.h"
#include "engine/render/screen.h"

namespace engine {
namespace {

constexpr int kDesignWidth = 640;
constexpr int kDesignHeight = 1136;
// Longest frame a windowed run reports, seconds: a stall (dragging the window,
// a breakpoint) must not jump the game ahead.
constexpr double kMaxFrameTime = 0.1;

// The design size scaled down to fit the usable desktop area.
void DefaultWindowSize(int& w, int& h) {
    // Set first, so a failed or empty bounds query leaves the full design size.
    w = kDesignWidth;
    h = kDesignHeight;
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.w <= 0 || usable.h <= 0)
        return;
    // Leave room for the title bar and window frame.
    double scale = std::min({1.0, usable.w * 0.95 / kDesignWidth, usable.h * 0.9 / kDesignHeight});
    // One scale for both sides keeps the design's shape, and it is never above 1. A usable area of
    // 1280 by 800 gives min(1, 1.9, 0.634), so a window 405 wide and about 720 high.
    w = std::max(1, static_cast<int>(kDesignWidth * scale));
    h = std::max(1, static_cast<int>(kDesignHeight * scale));
}

}  // namespace

Signal<const SDL_Event&>& Backend::PlatformEvents() {
    static Signal<const SDL_Event&> events;
    return events;
}

bool Backend::HasDisplay() {
#if defined(__linux__) && !defined(__ANDROID__)
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    // The dummy driver counts as no display even when a display variable is set.
    if (driver && std::string(driver) == "dummy")
        return false;
    // A variable that is set but empty counts as absent.
    return (x11 && *x11) || (wayland && *wayland);
#else
    return true;
#endif
}

std::unique_ptr<Backend> Backend::Create(const BackendOptions& options) {
    std::unique_ptr<Backend> backend(new Backend());
    bool headless = options.headless;
    if (!headless && !HasDisplay()) {
        Log::Info("no display found: running headless");
        headless = true;
    }
    // Without a display SDL would pick an offscreen GL driver; headless needs none,
    // whatever driver the environment names.
    if (headless) {
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "dummy", SDL_HINT_OVERRIDE);
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    } else {
        // Hints outlast a Backend, whose destructor quits only subsystems. A windowed run after a
        // headless one in the same process must therefore undo the dummy override.
        SDL_ResetHint(SDL_HINT_VIDEODRIVER);
        SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        if (!headless) {
            Log::Info(std::string("cannot reach the display (") + SDL_GetError() +
                      "): running headless");
            headless = true;
            SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "dummy", SDL_HINT_OVERRIDE);
            SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
        }
        // After a failed windowed attempt this tries the dummy drivers; a run that was headless
        // from the start repeats the same attempt. A second failure ends Create.
        if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
            Log::Error(std::string("cannot start SDL: ") + SDL_GetError());
            return nullptr;
        }
    }

    int w = options.width, h = options.height;
    if (!headless) {
        // One missing dimension replaces both, so a lone width or height is not kept.
        if (w <= 0 || h <= 0)
            DefaultWindowSize(w, h);
        backend->device_ = RenderDevice::CreateWindowed(w, h, options.title);
        if (!backend->device_) {
            Log::Info("no window could be opened: running headless");
            headless = true;
            // Back to the requested size, because w and h may have been fitted to the desktop.
            // With no size requested, the headless device gets the full 640 by 1136.
            w = options.width;
            h = options.height;
        }
    }
    // Not an else: the windowed branch above may just have switched to headless.
    if (headless) {
        if (w <= 0 || h <= 0) {
            w = kDesignWidth;
            h = kDesignHeight;
        }
        backend->device_ = RenderDevice::CreateHeadless(w, h);
        if (!backend->device_)
            return nullptr;
    }
    backend->headless_ = headless;
    if (!headless) {
        SDL_DisplayMode mode;
        const int display = SDL_GetWindowDisplayIndex(backend->device_->Window());
        // SDL reports a rate of 0 when it is unknown; that, or any rate outside 20 to 480, leaves
        // displayPeriod_ as it was. A 60 Hz display gives 1/60 s.
        if (SDL_GetCurrentDisplayMode(display < 0 ? 0 : display, &mode) == 0 &&
            mode.refresh_rate >= 20 && mode.refresh_rate <= 480)
            backend->displayPeriod_ = 1.0 / mode.refresh_rate;
    }
    backend->frameTime_ = options.headlessFrameTime > 0 ? options.headlessFrameTime : 1.0 / 60.0;
    Screen::Size(backend->device_->Width(), backend->device_->Height());
    Audio::Install(headless ? CreateSilentMixer() : CreateDeviceMixer());
    // Read last, so the set-up time above is not counted in the first frame.
    backend->lastCounter_ = SDL_GetPerformanceCounter();
    return backend;
}

Backend::~Backend() {
    // The mixer and device go while SDL's video is still up. Left to member destruction, device_
    // would outlive the subsystem its window belongs to.
    Audio::Install(nullptr);
    device_.reset();
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

bool Backend::PumpEvents() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                // Stays set, so every later call returns false too. The rest of the queue is still
                // handled in this call.
                quit_ = true;
                if (onQuit)
                    onQuit();
                break;
            case SDL_WINDOWEVENT:
                switch (e.window.event) {
                    case SDL_WINDOWEVENT_SIZE_CHANGED:
                        Screen::Size(device_->Width(), device_->Height());
                        redraw_ = true;
                        break;
                    case SDL_WINDOWEVENT_SHOWN:
                    case SDL_WINDOWEVENT_EXPOSED:
                        redraw_ = true;
                        break;
                    case SDL_WINDOWEVENT_FOCUS_GAINED:
                        Focus(true);
                        break;
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                        Focus(false);
                        break;
                    case SDL_WINDOWEVENT_MINIMIZED:
                        Minimised(true);
                        break;
                    case SDL_WINDOWEVENT_RESTORED:
                        Minimised(false);
                        redraw_ = true;
                        break;
                    default:
                        break;
                }
                break;
            case SDL_APP_WILLENTERBACKGROUND:
                Minimised(true);
                break;
            case SDL_APP_DIDENTERFOREGROUND:
                Minimised(false);
                redraw_ = true;
                break;
            default:
                break;
        }
        // Sent after the handling above, so a listener to a resize already sees the new Screen
        // size.
        PlatformEvents().Emit(e);
    }
    return !quit_;
}

void Backend::Focus(bool focused) {
    if (focused == focused_)
        return;
    focused_ = focused;
    if (onFocus)
        onFocus(focused);
}

void Backend::Minimised(bool minimised) {
    if (minimised == minimised_)
        return;
    minimised_ = minimised;
    // A window going away has lost focus before it pauses, and has it back
    // before it resumes, whatever order the platform reports them in.
    if (minimised) {
        // Focus drops repeats, so the platform's own report may come before or after. If
        // minimising is reported first, onFocus(false) and onPause(true) run, and the later focus
        // loss does nothing.
        Focus(false);
    } else {
        Focus(true);
    }
    if (onPause)
        onPause(minimised);
}

double Backend::NextFrameTime() {
    if (headless_)
        return frameTime_;
    Uint64 now = SDL_GetPerformanceCounter();
    double dt = static_cast<double>(now - lastCounter_) / SDL_GetPerformanceFrequency();
    // Moved on by the full interval, so time cut by the cap is dropped, not carried over: a 3 s
    // stall yields one 0.1 s frame and the other 2.9 s are lost.
    lastCounter_ = now;
    return std::clamp(dt, 0.0, kMaxFrameTime);
}

}  // namespace engine
