// When Wait and a delayed SendEvent fire: never before their time has passed,
// counted from the frame their state was entered in, however it was entered.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/time.h"
#include "fsm/state_machine.h"
#include "fsm_test_util.h"

namespace {

enum class Entry {
    BeforeUpdate,  // a click: the event system runs before the machines
    AfterUpdate,   // another machine's event, sent after this one has updated
    OnStart,       // the start state, entered when the machine starts in the frame
};

std::string TimerMachine(const char* timer, float seconds, bool startTiming) {
    const std::string t = std::to_string(seconds);
    const std::string action =
        std::string(timer) == "Wait"
            ? R"({"type": "Wait", "time": )" + t + "}"
            : R"({"type": "SendEvent", "sendEvent": "FINISHED", "delay": )" + t + "}";
    const std::string idle = R"({"name": "Idle", "transitions": {"GO": "Timing"}})";
    const std::string timing = R"({"name": "Timing", "actions": [)" + action +
                               R"(], "transitions": {"FINISHED": "Done"}})";
    return R"({"type": "Fsm", "events": ["GO"], "states": [)" +
           (startTiming ? timing + ", " + idle : idle + ", " + timing) + R"(, {"name": "Done"}]})";
}

TEST(FsmTimers, FireOnTheFirstFrameTheirTimeHasPassedHoweverTheStateWasEntered) {
    struct Case {
        const char* timer;
        float seconds;
        float dt;
        int frames;  // frames after the one the state was entered in
    };
    const Case cases[] = {
        {"Wait", 0.5f, 1.0f / 60, 30},
        {"SendEvent", 0.5f, 1.0f / 60, 30},
        {"Wait", 0.5f, 0.25f, 2},
        {"SendEvent", 0.5f, 0.25f, 2},  // exact boundary
        {"Wait", 0.5f, 0.1f, 5},
        {"SendEvent", 0.5f, 0.1f, 5},
        {"Wait", 0.5f, 0.3f, 2},
        {"SendEvent", 0.5f, 0.3f, 2},
        {"Wait", 1.0f, 1.0f / 30, 30},
        {"Wait", 0.25f, 1.0f / 120, 30},
        {"SendEvent", 2.0f, 1.0f / 60, 120},
    };
    for (const Case& c : cases) {
        for (Entry entry : {Entry::BeforeUpdate, Entry::AfterUpdate, Entry::OnStart}) {
            const std::string label = std::string(c.timer) + " " + std::to_string(c.seconds) +
                                      " s in steps of " + std::to_string(c.dt) + ", entry " +
                                      std::to_string(static_cast<int>(entry));
            engine::Time::Reset();
            auto m =
                fsm_test::BuildMachine(TimerMachine(c.timer, c.seconds, entry == Entry::OnStart));
            engine::Time::BeginFrame(c.dt, c.dt);
            if (entry != Entry::AfterUpdate)
                m->Start();
            if (entry == Entry::BeforeUpdate)
                m->SendEvent("GO");
            m->Update(c.dt);
            if (entry == Entry::AfterUpdate) {
                m->Start();
                m->SendEvent("GO");
            }
            ASSERT_EQ(m->ActiveStateName(), "Timing") << label;
            const float enteredAt = engine::Time::GameTime();
            int frames = 0;
            while (m->ActiveStateName() == "Timing" && frames < 1000) {
                fsm_test::NextFrame(*m, c.dt);
                ++frames;
            }
            EXPECT_EQ(frames, c.frames) << label;
            EXPECT_GE(engine::Time::GameTime() - enteredAt, c.seconds - 1e-5f) << label;
        }
    }
    engine::Time::Reset();
}

}  // namespace
