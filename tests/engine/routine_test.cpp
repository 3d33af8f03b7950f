/*
 * Tests coroutine routines that a Behaviour starts and the World resumes frame by frame. Small
 * behaviours record progress in a log or in counters; the tests start a routine, advance frames by
 * a chosen step and compare the record with what the waits should allow. They cover the order
 * within a frame, stopping, nested routines, and waits in game time and real time. RoutineCount
 * dropping to 0 shows that a finished or stopped routine was also let go by the World.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "support/app_fixture.h"

namespace engine {
namespace {

using Routines = testing::AppFixture;
// Shared by the whole file and not reset by the fixture, so a test using it has to clear it first.
std::vector<std::string> g_log;

class Stepper : public Behaviour {
public:
    Routine Sequence() {
        g_log.push_back("r:started");
        co_await NextFrame{};
        g_log.push_back("r:next frame");
        co_await EndOfFrame{};
        g_log.push_back("r:end of frame");
        // The wait begins at the end of frame 2, at 0.2 s, and is due at 0.35 s. Frame 3 at 0.3 s
        // is too early, so frame 4 at 0.4 s ends it.
        co_await Seconds(0.15);
        g_log.push_back("r:after 0.15 s");
    }

protected:
    void Start() override {
        g_log.push_back("Start");
        // Runs the routine up to its first co_await before returning, which is why "r:started" is
        // logged ahead of the first Update.
        StartRoutine(Sequence());
    }
    void Update() override { g_log.push_back("Update"); }
    void LateUpdate() override { g_log.push_back("LateUpdate"); }
};

TEST_F(Routines, ResumeAfterUpdateAndAtTheEndOfTheFrame) {
    g_log.clear();
    GameObject::Create("a")->AddComponent<Stepper>();
    Frames(4, 0.1f);
    const std::vector<std::string> expected = {
        "Start",  "r:started",      "Update",     "LateUpdate",      // frame 1
        "Update", "r:next frame",   "LateUpdate", "r:end of frame",  // frame 2 (t 0.2)
        "Update", "LateUpdate",                                      // frame 3 (t 0.3)
        "Update", "r:after 0.15 s", "LateUpdate",                    // frame 4 (t 0.4)
    };
    EXPECT_EQ(g_log, expected);
    EXPECT_EQ(World::Get().RoutineCount(), 0u);
}

class Counter : public Behaviour {
public:
    int ticks = 0;
    int inner = 0;
    // Has no end of its own, so if it stops counting, something stopped it.
    Routine Tick() {
        for (;;) {
            ++ticks;
            co_await NextFrame{};
        }
    }
    Routine Inner() {
        ++inner;
        co_await NextFrame{};
        ++inner;
    }
    // Counts 1 at the start. The next frame takes it to 2 as Inner ends and, in that same frame,
    // to 3 as Outer goes on; the frame after that makes it 4.
    Routine Outer() {
        co_await Inner();
        ++inner;  // after Inner ended
        co_await NextFrame{};
        ++inner;
    }
    Routine Game(float seconds) {
        co_await Seconds(seconds);
        ++ticks;
    }
    Routine Real(float seconds) {
        co_await RealSeconds(seconds);
        ++inner;
    }
};

TEST_F(Routines, StopWithTheirOwnerAndOnRequest) {
    struct Case {
        const char* how;
        void (*stop)(Counter*, RoutineHandle);
    };
    const Case cases[] = {
        {"owner disabled", [](Counter* c, RoutineHandle) { c->Enabled(false); }},
        {"owner object deactivated",
         [](Counter* c, RoutineHandle) { c->GetGameObject()->SetActive(false); }},
        {"owner destroyed", [](Counter* c, RoutineHandle) { Destroy(c); }},
        {"owner removed at once",
         [](Counter* c, RoutineHandle) { c->GetGameObject()->RemoveComponent(c); }},
        {"StopRoutine", [](Counter* c, RoutineHandle h) { c->StopRoutine(h); }},
        {"StopAllRoutines", [](Counter* c, RoutineHandle) { c->StopAllRoutines(); }},
        {"StopRoutine by name", [](Counter* c, RoutineHandle) { c->StopRoutine("Tick"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        // Removes the objects of the case before, so that the final routine count speaks for this
        // case alone.
        World::Get().Clear();
        auto* counter = GameObject::Create("a")->AddComponent<Counter>();
        // Some cases destroy the counter, and the raw pointer would then dangle. The Ref turns
        // false instead and is tested before each later read.
        Ref<Counter> ref(counter);
        RoutineHandle h = counter->StartRoutine(counter->Tick(), "Tick");
        counter->StopRoutine("Other");  // another name stops nothing
        ASSERT_TRUE(h);
        Frames(2);
        // One tick when the routine started and one for each of the two frames.
        ASSERT_EQ(counter->ticks, 3);
        c.stop(counter, h);
        Frames(1);  // a destroy lands at the end of this frame
        // Taken after the extra frame, since a counter due to be destroyed may still tick in it. A
        // routine left running would add 3 in the frames that follow.
        const int after = ref ? ref->ticks : 0;
        Frames(3);
        if (ref) {
            EXPECT_EQ(ref->ticks, after);
        }
        EXPECT_EQ(World::Get().RoutineCount(), 0u);
    }
}

TEST_F(Routines, AwaitingARoutineRunsItToItsEndFirst) {
    auto* c = GameObject::Create("a")->AddComponent<Counter>();
    c->StartRoutine(c->Outer());
    EXPECT_EQ(c->inner, 1);
    Frames(1);
    EXPECT_EQ(c->inner, 3);
    Frames(1);
    EXPECT_EQ(c->inner, 4);
    EXPECT_EQ(World::Get().RoutineCount(), 0u);
}

TEST_F(Routines, StoppingDuringANestedWaitFreesBothLevels) {
    auto* c = GameObject::Create("a")->AddComponent<Counter>();
    c->StartRoutine(c->Outer());
    EXPECT_EQ(c->inner, 1);
    // Outer is waiting on Inner here. Had either level survived, the two frames below would raise
    // the count above 1.
    c->StopAllRoutines();
    Frames(2);
    EXPECT_EQ(c->inner, 1);
    EXPECT_EQ(World::Get().RoutineCount(), 0u);
    EXPECT_FALSE(c->StartRoutine(Routine{})) << "an empty routine is not started";
}

TEST_F(Routines, GameTimeWaitsFollowTheTimeScaleRealTimeWaitsDoNot) {
    auto* c = GameObject::Create("a")->AddComponent<Counter>();
    c->StartRoutine(c->Game(0.5f));
    c->StartRoutine(c->Real(0.5f));
    // Ten frames of 0.1 s make 1 s of real time but no game time, so just the real-time wait of
    // 0.5 s can end.
    Time::TimeScale(0);
    Frames(10, 0.1f);
    EXPECT_EQ(c->ticks, 0) << "paused game time";
    EXPECT_EQ(c->inner, 1);
    Time::TimeScale(1);
    Frames(6, 0.1f);
    EXPECT_EQ(c->ticks, 1);
}

// A wait ends on the step that reaches its time exactly, and never before it.
TEST_F(Routines, AGameTimeWaitEndsOnTheStepThatReachesItsTime) {
    struct Case {
        float seconds, step;
        int frames;
    };
    // Steps of 0.25 and 0.125 are exact in binary, so their sums hit the target with no rounding
    // error. The others overshoot: with 0.2 the time is 0.4 after two frames and 0.6 after three,
    // so 0.5 takes three.
    const Case cases[] = {
        {0.5f, 0.25f, 2}, {0.5f, 0.125f, 4}, {1.0f, 0.25f, 4}, {0.5f, 0.5f, 1},
        {0.5f, 0.3f, 2},  {0.5f, 0.2f, 3},   {0.5f, 0.6f, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.seconds) + " s in steps of " + std::to_string(c.step));
        auto* counter = GameObject::Create("waiter")->AddComponent<Counter>();
        counter->StartRoutine(counter->Game(c.seconds));
        int frames = 0;
        // The limit of 100 turns a wait that does not end into a failed check instead of a hang.
        while (counter->ticks == 0 && frames < 100) {
            Frames(1, c.step);
            ++frames;
        }
        EXPECT_EQ(frames, c.frames);
        Destroy(counter->GetGameObject());
        // A frame of zero length carries out the destroy without moving time on.
        Frames(1, 0);
    }
}

TEST_F(Routines, StartingOnAnInactiveObjectIsRefused) {
    LogCapture capture;
    Log::SetQuiet(true);
    GameObject* go = GameObject::Create("a");
    auto* c = go->AddComponent<Counter>();
    go->SetActive(false);
    EXPECT_FALSE(c->StartRoutine(c->Tick()));
    Log::SetQuiet(false);
    // Calling Tick() makes the routine but runs none of its body, so a refused start leaves the
    // counter at 0.
    EXPECT_EQ(c->ticks, 0);
    EXPECT_TRUE(capture.Contains("inactive"));
}

class SelfStopper : public Behaviour {
public:
    int after = 0;
    Routine Run() {
        co_await NextFrame{};
        // The stop must not free the coroutine while its own code is still running. It goes on to
        // the next co_await, so after reaches 1, and is not resumed from there.
        Enabled(false);  // stops this very routine while it runs
        ++after;
        co_await NextFrame{};
        ++after;
    }
};

TEST_F(Routines, ARoutineMayStopItself) {
    auto* s = GameObject::Create("a")->AddComponent<SelfStopper>();
    s->StartRoutine(s->Run());
    Frames(3);
    EXPECT_EQ(s->after, 1);
    EXPECT_EQ(World::Get().RoutineCount(), 0u);
}

}  // namespace
}  // namespace engine
