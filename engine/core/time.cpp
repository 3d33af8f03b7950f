/*
 * Keeps one set of clocks for the whole program: BeginFrame advances them, the getters read them
 * and Reset restores the start values. A new scale takes effect at the next BeginFrame, because
 * the scaled delta is computed there and then held for the frame.
 */
#include "engine/core/time.h"

#include <cmath>

namespace engine {
namespace {
struct Clocks {
    float delta = 0, unscaledDelta = 0, scale = 1;
    double time = 0, unscaledTime = 0, realtime = 0;
    int frames = 0;
};
Clocks g_clocks;
}  // namespace

float Time::DeltaTime() {
    return g_clocks.delta;
}
float Time::UnscaledDeltaTime() {
    return g_clocks.unscaledDelta;
}
double Time::GameTime() {
    return g_clocks.time;
}
double Time::UnscaledTime() {
    return g_clocks.unscaledTime;
}
double Time::RealtimeSinceStartup() {
    return g_clocks.realtime;
}
int Time::FrameCount() {
    return g_clocks.frames;
}
float Time::TimeScale() {
    return g_clocks.scale;
}
void Time::TimeScale(float scale) {
    // NaN and infinity read as 0 too, so they pause game time instead of spoiling the running sum.
    g_clocks.scale = (std::isfinite(scale) && scale > 0) ? scale : 0;
}

void Time::BeginFrame(float unscaledDelta, double realtimeNow) {
    // A clock step backwards or a NaN would run timers backwards; read it as no time.
    if (!std::isfinite(unscaledDelta) || unscaledDelta < 0)
        unscaledDelta = 0;
    g_clocks.unscaledDelta = unscaledDelta;
    g_clocks.delta = unscaledDelta * g_clocks.scale;
    g_clocks.time += g_clocks.delta;
    g_clocks.unscaledTime += unscaledDelta;
    // With 5.0 stored, a reading of 4.9 is ignored.
    if (std::isfinite(realtimeNow) && realtimeNow > g_clocks.realtime)
        g_clocks.realtime = realtimeNow;
    ++g_clocks.frames;
}

void Time::Reset() {
    g_clocks = Clocks{};
}

}  // namespace engine
