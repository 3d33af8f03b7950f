/*
 * Checks the easing curves as plain functions, then the tween engine, stepped by hand through
 * Tweens::Update with no app or frame loop. The engine tests animate plain floats through getter
 * and setter lambdas. Since the tween list is static, the fixture empties it before and after each
 * test, which also drops lambdas that refer to the fixture or to a finished test's locals.
 */
#include "tween/tween.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/object.h"
#include "tween/easing.h"

using tween::Ease;
using tween::Tweens;

namespace {

constexpr float kTol = 1e-4f;

// The expected values can be worked by hand: OutQuart at 0.25 is 1 - 0.75^4 = 0.68359375, and
// InOutQuad at 0.75 is 1 - 0.5^2 / 2 = 0.875.
TEST(Easing, ValuesAtChosenTimes) {
    struct Case {
        Ease ease;
        float t;
        float expected;
    };
    const Case cases[] = {
        {Ease::Linear, 0.25f, 0.25f},
        {Ease::Linear, 0.5f, 0.5f},
        {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InOutQuad, 0.75f, 0.875f},
        {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InQuart, 0.5f, 0.0625f},
        {Ease::OutQuart, 0.5f, 0.9375f},
        {Ease::OutQuart, 0.25f, 0.68359375f},
        // back-out: 1 + 2.70158 (t-1)^3 + 1.70158 (t-1)^2
        {Ease::OutBack, 0.5f, 1.0876975f},
        {Ease::OutBack, 0.8f, 1.0464816f},
        {Ease::InBack, 0.5f, -0.0876975f},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(tween::Evaluate(c.ease, c.t), c.expected, kTol)
            << tween::EaseName(c.ease) << " at " << c.t;
    }
}

TEST(Easing, EveryCurveRunsFromZeroToOneAndClamps) {
    // Relies on InOutBack being the last enumerator; one added after it would go untested.
    for (int e = 0; e <= static_cast<int>(Ease::InOutBack); ++e) {
        const Ease ease = static_cast<Ease>(e);
        // Exact equality holds because Evaluate returns constants at and beyond both ends.
        EXPECT_EQ(tween::Evaluate(ease, 0), 0) << tween::EaseName(ease);
        EXPECT_EQ(tween::Evaluate(ease, 1), 1) << tween::EaseName(ease);
        EXPECT_EQ(tween::Evaluate(ease, -2), 0) << tween::EaseName(ease);
        EXPECT_EQ(tween::Evaluate(ease, 3), 1) << tween::EaseName(ease);
        EXPECT_EQ(tween::EaseFromName(tween::EaseName(ease)), ease);
    }
    EXPECT_FALSE(tween::EaseFromName("Wobbly"));
}

// The peak lies near t = 0.58 at about 1.10, so steps of a hundredth come close enough for these
// bounds.
TEST(Easing, BackOutOvershootsThenSettles) {
    float peak = 0;
    for (int i = 1; i < 100; ++i)
        peak = std::max(peak, tween::Evaluate(Ease::OutBack, i / 100.0f));
    EXPECT_GT(peak, 1.09f);
    EXPECT_LT(peak, 1.11f);
}

class TweenTest : public ::testing::Test {
protected:
    void SetUp() override { Tweens::KillAll(); }
    void TearDown() override { Tweens::KillAll(); }
    // Advances in steps of dt until `seconds` have passed. The small margin keeps rounding in t
    // from adding a step: Step(1.0f) makes 20 updates of 0.05.
    void Step(float seconds, float dt = 0.05f) {
        for (float t = 0; t < seconds - 1e-6f; t += dt)
            Tweens::Update(dt);
    }
    float value = 0;
    // The lambdas capture `this`, so these tweens must not outlive the fixture; TearDown kills
    // them. The default target is empty and ties the tween to no object.
    tween::Tween FloatTo(float end, float duration, engine::Ref<engine::Object> target = {}) {
        return Tweens::To([this] { return value; }, [this](float v) { value = v; }, end, duration,
                          target);
    }
};

TEST_F(TweenTest, FloatFollowsTheEasingAtChosenTimes) {
    struct Case {
        Ease ease;
        float at;
    };
    const Case cases[] = {{Ease::Linear, 0.25f},
                          {Ease::OutQuad, 0.5f},
                          {Ease::OutQuart, 0.25f},
                          {Ease::OutBack, 0.5f},
                          {Ease::OutBack, 0.75f}};
    for (const Case& c : cases) {
        // Leaves one tween per case, always starting from 10: OutQuad at 0.5 gives 10 + 20 * 0.75
        // = 25.
        Tweens::KillAll();
        value = 10;
        FloatTo(30, 1.0f).Easing(c.ease);
        Tweens::Update(c.at);
        EXPECT_NEAR(value, 10 + 20 * tween::Evaluate(c.ease, c.at), 1e-3f)
            << tween::EaseName(c.ease) << " at " << c.at;
    }
    // Only the last case's tween is still alive, and this step carries it past its end.
    Tweens::Update(1.0f);
    EXPECT_EQ(value, 30);  // exactly the end value
}

// The overshoot must reach the setter unclamped, yet the final write must be the end value itself.
TEST_F(TweenTest, BackOutPassesTheEndThenLandsOnIt) {
    value = 0;
    FloatTo(1, 0.3f).Easing(Ease::OutBack);
    float peak = 0;
    for (int i = 0; i < 30; ++i) {
        Tweens::Update(0.01f);
        peak = std::max(peak, value);
    }
    EXPECT_GT(peak, 1.05f);
    EXPECT_EQ(value, 1);
}

// After 0.75 s, 0.25 s of the run is over: 50 + 0.25 * 50 = 62.5. Had the start been read at
// creation, the result would be 25.
TEST_F(TweenTest, DelayHoldsTheValueAndTheStartIsReadWhenItStarts) {
    value = 0;
    bool done = false;
    FloatTo(100, 1.0f).Delay(0.5f).Easing(Ease::Linear).OnComplete([&] { done = true; });
    Tweens::Update(0.25f);
    EXPECT_EQ(value, 0);
    value = 50;            // changed during the delay: the tween starts from here
    Tweens::Update(0.5f);  // 0.25 s into the run
    EXPECT_NEAR(value, 62.5f, 1e-3f);
    EXPECT_FALSE(done);
    // Reaches 1.5 s in all, delay plus duration, so the tween completes and leaves the list.
    Tweens::Update(0.75f);
    EXPECT_EQ(value, 100);
    EXPECT_TRUE(done);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenTest, TwoTweensOfOneValueWithDelaysChain) {
    // Slide out after 0.05 s, slide back after 2 s: the second starts where the first ended.
    value = 0;
    FloatTo(-165, 0.5f).Delay(0.05f).Easing(Ease::OutQuart);
    // Created while value is still 0, so it must not read its start before its delay ends;
    // otherwise it would run from 0 to 0.
    FloatTo(0, 0.5f).Delay(2.0f).Easing(Ease::OutQuart);
    Step(1.0f);
    EXPECT_EQ(value, -165);
    Step(1.25f);  // 2.25 s: 0.25 s into the way back
    // 0.25 s of 0.5 s is half the way, where OutQuart gives 0.9375, so the value is about -10.3.
    EXPECT_NEAR(value, -165 + 165 * tween::Evaluate(Ease::OutQuart, 0.5f), 0.05f);
    Step(0.5f);
    EXPECT_EQ(value, 0);
}

// A plain Kill leaves the value where it stood, here 5 at half time, and skips the callback.
// Kill(true) jumps to the end value and completes once.
TEST_F(TweenTest, KillStopsWithoutCompletingUnlessAsked) {
    value = 0;
    int completions = 0;
    auto t = FloatTo(10, 1.0f).Easing(Ease::Linear).OnComplete([&] { ++completions; });
    Tweens::Update(0.5f);
    t.Kill();
    EXPECT_FALSE(t.IsActive());
    Tweens::Update(1.0f);
    EXPECT_NEAR(value, 5, 1e-4f);
    EXPECT_EQ(completions, 0);

    auto u = FloatTo(20, 1.0f).OnComplete([&] { ++completions; });
    u.Kill(true);
    EXPECT_EQ(value, 20);
    EXPECT_EQ(completions, 1);
    u.Kill(true);  // a second kill does nothing
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, DestroyedTargetStopsTheTweenSilently) {
    auto target = std::make_unique<engine::Object>();
    value = 0;
    int sets = 0;
    bool done = false;
    Tweens::To([] { return 0.0f; },
               [&](float v) {
                   value = v;
                   ++sets;
               },
               1, 1.0f, target.get())
        .OnComplete([&] { done = true; });
    Tweens::Update(0.25f);
    EXPECT_EQ(sets, 1);
    // The target dies 0.25 s into a one-second tween. The later steps would pass the end, so an
    // unchanged `sets` shows that the setter is not called again.
    target.reset();
    Tweens::Update(0.25f);
    Tweens::Update(1.0f);
    EXPECT_EQ(sets, 1);
    EXPECT_FALSE(done);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenTest, KillByTargetStopsOnlyThatTargetsTweens) {
    engine::Object a, b;
    float va = 0, vb = 0;
    Tweens::To([&] { return va; }, [&](float v) { va = v; }, 1, 1.0f, &a);
    Tweens::To([&] { return vb; }, [&](float v) { vb = v; }, 1, 1.0f, &b);
    // Completing sets va to 1 at once, without an Update. The tween of b carries on and must be
    // strictly between its ends at half time.
    Tweens::Kill(&a, true);
    EXPECT_EQ(va, 1);
    Tweens::Update(0.5f);
    EXPECT_EQ(va, 1);
    EXPECT_GT(vb, 0);
    EXPECT_LT(vb, 1);
}

TEST_F(TweenTest, TweenStartedByACallbackAdvancesFromTheNextStep) {
    value = 0;
    float second = 0;
    FloatTo(1, 0.1f).OnComplete([&] {
        Tweens::To([&] { return second; }, [&](float v) { second = v; }, 1, 1.0f)
            .Easing(Ease::Linear);
    });
    // This step runs 0.1 s past the first tween's end. That surplus must not go to the tween
    // started by the callback, so `second` is still 0 and then gets exactly the next 0.5 s.
    Tweens::Update(0.2f);
    EXPECT_EQ(value, 1);
    EXPECT_EQ(second, 0);
    Tweens::Update(0.5f);
    EXPECT_NEAR(second, 0.5f, 1e-4f);
}

TEST_F(TweenTest, CallbackThatStopsEveryTweenEndsTheStepSafely) {
    value = 0;
    float other = 0;
    // Empties the list while Update is still stepping through it, before the second tween has had
    // its turn.
    FloatTo(1, 0.1f).OnComplete([] { Tweens::KillAll(); });
    // Nothing but the facility holds the second tween.
    Tweens::To([&] { return other; }, [&](float v) { other = v; }, 1, 1.0f);
    Tweens::Update(0.2f);
    EXPECT_EQ(value, 1);
    EXPECT_EQ(other, 0);  // stopped before its turn in the step
    EXPECT_EQ(Tweens::ActiveCount(), 0);
    Tweens::Update(0.2f);
    EXPECT_EQ(other, 0);
}

// A zero duration still waits for an Update: creating the tween must not touch the value.
TEST_F(TweenTest, ZeroDurationJumpsAtTheNextStep) {
    value = 3;
    FloatTo(8, 0);
    EXPECT_EQ(value, 3);
    Tweens::Update(0.016f);
    EXPECT_EQ(value, 8);
}

}  // namespace
