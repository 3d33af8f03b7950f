#pragma once

namespace engine {

/// Frame time facts, advanced by the frame loop (App::Step). Seconds throughout.
struct Time {
    /// Scaled duration of the current frame.
    static float DeltaTime();
    /// Duration of the current frame, ignoring the time scale.
    static float UnscaledDeltaTime();
    /// Scaled time since start-up: the clock of Seconds{} waits and delayed destroys.
    /// The clocks are doubles: a float's steps reach a quarter of a 60 Hz frame
    /// after nine hours, and timers and frame steps drift apart.
    static double GameTime();
    /// Unscaled time since start-up, advanced per frame.
    static double UnscaledTime();
    /// Wall-clock time since start-up (deterministic in headless runs).
    static double RealtimeSinceStartup();
    /// Frames begun since start-up; the first frame is 1.
    static int FrameCount();
    /// Multiplies the frame time; 0 pauses game time. Negative values read as 0.
    static float TimeScale();
    static void TimeScale(float scale);

    /// Advances the clocks by one frame; only the frame loop calls this.
    static void BeginFrame(float unscaledDelta, double realtimeNow);
    /// Back to start-up values (tests, a new App).
    static void Reset();
};

}  // namespace engine
