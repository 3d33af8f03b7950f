#include "engine/core/time.h"

#include <gtest/gtest.h>

namespace {

using engine::Time;

// A game left running for ten hours: each frame still moves the clocks by one
// frame, and they agree with the frames counted (a float clock steps by a
// quarter frame too few or too many by then).
TEST(Time, TenHoursOfFramesStillStepByOneFrame) {
    Time::Reset();
    constexpr float kFrame = 1.0f / 60;
    constexpr int kFrames = 10 * 3600 * 60;
    for (int i = 1; i <= kFrames; ++i)
        Time::BeginFrame(kFrame, i * static_cast<double>(kFrame));
    const double game = Time::GameTime();
    const double unscaled = Time::UnscaledTime();
    Time::BeginFrame(kFrame, (kFrames + 1) * static_cast<double>(kFrame));
    EXPECT_NEAR(Time::GameTime() - game, kFrame, 1e-6);
    EXPECT_NEAR(Time::UnscaledTime() - unscaled, kFrame, 1e-6);
    EXPECT_NEAR(Time::GameTime(), (kFrames + 1) * static_cast<double>(kFrame), 1e-3);
    EXPECT_NEAR(Time::RealtimeSinceStartup(), (kFrames + 1) * static_cast<double>(kFrame), 1e-6);
    Time::Reset();
}

}  // namespace
