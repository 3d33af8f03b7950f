/*
 * Drives a scheduler one `Update` at a time and checks which handlers ran, in what order and with
 * what argument. `Ticker` objects are the usual targets: each writes its label to a log shared
 * with the fixture, and can add or remove another entry from inside its own call. A removal only
 * marks the entry, which leaves the list at the end of the next step, so some tests look at the
 * list on both sides of a `Step`. Entries are told apart by handler and target together, and
 * adding a known pair changes the existing entry instead of making a second one.
 */
#include "framework/schedule.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/object.h"

namespace {

using Vela::VLLoopHandler;
using Vela::VLObjectRef;
using Vela::VLSchedule;

// Records into a shared log; its handlers change the scheduler when asked to.
struct Ticker : engine::Object {
    Ticker(std::string n, std::vector<std::string>* log) : label(std::move(n)), calls(log) {}
    // The label is logged before anything else happens, so the log shows the caller even when it
    // removes or adds others. `victim` and `spawn` are acted on at every tick for as long as they
    // are set.
    void Tick(float dlt) {
        calls->push_back(label);
        lastDlt = dlt;
        if (victim)
            scheduler->RemoveSchedule(victim->Handler(), victim);
        if (spawn)
            scheduler->AddScheduleEntry(spawn->Handler(), spawn, 0, false);
    }
    // Builds a new handler on each call. Lookups still find the entry, because handlers bound to
    // the same object and method count as equal.
    VLLoopHandler Handler() { return VLLoopHandler::Bind(this, &Ticker::Tick); }

    std::string label;
    std::vector<std::string>* calls;
    // Starts at a value that no step passes, so a timer called with 0 can be told from one that
    // was not called.
    float lastDlt = -1;
    // Has to be set before `victim` or `spawn` is used; `Make` does this, while a ticker built by
    // hand leaves it null.
    VLSchedule* scheduler = nullptr;
    Ticker* victim = nullptr;
    Ticker* spawn = nullptr;
};

using Calls = std::vector<std::string>;

class ScheduleTest : public ::testing::Test {
protected:
    // The test keeps ownership and the scheduler is handed only the raw pointer, so a test can
    // destroy a target simply by resetting its pointer.
    std::unique_ptr<Ticker> Make(const std::string& label) {
        auto t = std::make_unique<Ticker>(label, &calls);
        t->scheduler = &scheduler;
        return t;
    }
    // Clears the log first, so the returned labels belong to this step alone.
    Calls Step(float dlt = 0.016f) {
        calls.clear();
        scheduler.Update(dlt);
        return calls;
    }

    VLSchedule scheduler;
    std::vector<std::string> calls;
};

// Entries are added from the highest priority to the lowest, the reverse of the expected order, so
// insertion order cannot make this pass. Without an explicit priority a plain entry gets 500, a
// timer 1000 and a render entry 5000.
TEST_F(ScheduleTest, RunsByPriorityLowestFirstWithRenderLast) {
    auto render = Make("render"), timer = Make("1000"), plain = Make("500"), first = Make("0");
    auto later = Make("6000");
    // Render entries are last only by their priority: a larger one still runs after them.
    scheduler.AddScheduleEntry(later->Handler(), later.get(), 6000);
    scheduler.AddScheduleRender(render->Handler(), render.get());
    scheduler.AddScheduleTimer(timer->Handler(), timer.get(), 0.0f);
    scheduler.AddScheduleEntry(plain->Handler(), plain.get());
    scheduler.AddScheduleEntry(first->Handler(), first.get(), 0);
    EXPECT_EQ(Step(), (Calls{"0", "500", "1000", "render", "6000"}));
    EXPECT_FLOAT_EQ(plain->lastDlt, 0.016f);
    EXPECT_EQ(timer->lastDlt, 0.0f) << "timers are called with 0";
    // A render entry keeps 5000 whatever the list held before.
    EXPECT_EQ(scheduler.Find(render->Handler(), render.get())->priority(), 5000);
}

// Both entries are in the list when the step begins. The one at 0 runs first and marks the one at
// 100, which must then be passed over although it is still in the list.
TEST_F(ScheduleTest, RemovalByAnEarlierHandlerSkipsTheScheduleThatSameFrame) {
    auto early = Make("early"), late = Make("late");
    scheduler.AddScheduleEntry(early->Handler(), early.get(), 0);
    scheduler.AddScheduleEntry(late->Handler(), late.get(), 100);
    early->victim = late.get();
    EXPECT_EQ(Step(), (Calls{"early"}));
    EXPECT_EQ(scheduler.Lists().size(), 1u) << "gone at the end of the same step";
    EXPECT_EQ(scheduler.Alls().count(VLObjectRef(late.get())), 0u);
}

// The child has priority 0 and would come before its spawner at 500, yet it is absent from the
// step that adds it and leads the one after.
TEST_F(ScheduleTest, AdditionDuringARunFirstRunsInTheNextStep) {
    auto spawner = Make("spawner"), child = Make("child");
    scheduler.AddScheduleEntry(spawner->Handler(), spawner.get(), 500);
    spawner->spawn = child.get();
    EXPECT_EQ(Step(), (Calls{"spawner"}));
    spawner->spawn = nullptr;
    EXPECT_EQ(Step(), (Calls{"child", "spawner"})) << "sorted in after the addition";
}

TEST_F(ScheduleTest, SecondAddOfAPlainEntryOnlySetsItsPausedFlag) {
    auto a = Make("A");
    scheduler.AddScheduleEntry(a->Handler(), a.get(), 10);
    // Of the new arguments only the paused flag is taken; the 99 is ignored and the priority stays
    // 10.
    scheduler.AddScheduleEntry(a->Handler(), a.get(), 99, true);
    ASSERT_EQ(scheduler.Lists().size(), 1u);
    EXPECT_EQ(scheduler.Lists()[0]->priority(), 10);
    EXPECT_EQ(Step(), Calls{});
    scheduler.ResumeShcedule(a->Handler(), a.get());
    EXPECT_EQ(Step(), (Calls{"A"}));
    scheduler.PauseShcedule(a->Handler(), a.get());
    EXPECT_EQ(Step(), Calls{});
}

TEST_F(ScheduleTest, PriorityChangesTakeEffectAtTheSortAfterTheNextAddition) {
    auto a = Make("A"), b = Make("B"), c = Make("C");
    scheduler.AddScheduleEntry(a->Handler(), a.get(), 0);
    scheduler.AddScheduleEntry(b->Handler(), b.get(), 10);
    EXPECT_EQ(Step(), (Calls{"A", "B"}));
    // This only writes the number. A now has 20 against B's 10, but the list keeps its old order
    // until adding C at 15 causes a sort, which gives 10, 15, 20.
    scheduler.Find(a->Handler(), a.get())->priority(20);
    EXPECT_EQ(Step(), (Calls{"A", "B"})) << "no sort without an addition";
    scheduler.AddScheduleEntry(c->Handler(), c.get(), 15);
    EXPECT_EQ(Step(), (Calls{"B", "C", "A"}));
}

TEST_F(ScheduleTest, TimerRequestOnAPlainEntryOnlySetsItsPausedFlag) {
    auto a = Make("A");
    scheduler.AddScheduleEntry(a->Handler(), a.get(), 10);
    // Interval 5, one repeat and priority 99 are all discarded, since the pair is already known as
    // a plain entry; only the last argument gets through.
    scheduler.AddScheduleTimer(a->Handler(), a.get(), 5.0f, 0.0f, 1, 99, true);
    ASSERT_EQ(scheduler.Lists().size(), 1u);
    EXPECT_EQ(scheduler.Lists()[0]->type(), Vela::VLScheduleType::SCHEDULE);
    EXPECT_EQ(scheduler.Lists()[0]->priority(), 10);
    EXPECT_TRUE(scheduler.Lists()[0]->pasued());
}

// Adding the pair again before the step cancels the removal in place, so the pending count returns
// to 0 and the list still holds one entry.
TEST_F(ScheduleTest, ReAddingAPendingRemovalRevivesIt) {
    auto a = Make("A");
    scheduler.AddScheduleEntry(a->Handler(), a.get());
    scheduler.RemoveSchedule(a->Handler(), a.get());
    scheduler.PauseShcedule(a->Handler(), a.get());  // pending: no effect
    EXPECT_FALSE(scheduler.Lists()[0]->pasued());
    scheduler.AddScheduleEntry(a->Handler(), a.get());
    EXPECT_EQ(scheduler.PendingRemovals(), 0);
    EXPECT_EQ(Step(), (Calls{"A"}));
    EXPECT_EQ(scheduler.Lists().size(), 1u);
}

TEST_F(ScheduleTest, RemovedScheduleIsEmptiedAndStaysDirty) {
    auto a = Make("A"), b = Make("B");
    scheduler.AddScheduleEntry(a->Handler(), a.get());
    scheduler.AddScheduleEntry(b->Handler(), b.get());
    // Holding the shared pointer keeps the entry alive after the scheduler drops it, so its
    // emptied state can be read.
    auto kept = scheduler.Find(a->Handler(), a.get());
    scheduler.RemoveAllSchedule(a.get());
    // An entry already marked is not counted again, so the pending count stays at 1.
    scheduler.RemoveAllSchedule(a.get());
    EXPECT_EQ(scheduler.PendingRemovals(), 1);
    EXPECT_EQ(Step(), (Calls{"B"}));
    EXPECT_TRUE(kept->isDirty);
    EXPECT_TRUE(kept->loopHandler().Empty());
    EXPECT_TRUE(kept->target().Empty());
    scheduler.RemoveSchedule(a->Handler(), a.get());  // nothing left: nothing happens
    scheduler.RemoveAllSchedule(a.get());
    EXPECT_EQ(scheduler.PendingRemovals(), 0);
}

// Frames (1-based) in which a timer fired, and the frame it was gone after.
struct TimerCase {
    const char* name;
    float interval, delay;
    // The total number of firings, including the one that ends the delay; 0 and -1 both mean
    // without end.
    int repeat;
    float step;
    int steps;
    std::vector<int> firings;
    int removedAfter;  // 0: never
};

// In "delay then interval" the delay of 1.0 is passed at 1.2 in frame 3, and the surplus 0.2 is
// carried over, so frame 4 reaches 0.6 and fires. After an interval the count restarts from zero:
// frame 5 has 0.4 and frame 6 fires at 0.8. In "forever drops surplus" each firing comes at 1.4;
// carrying the 0.4 over would fire already in frame 3.
TEST_F(ScheduleTest, TimersFireOnTheExpectedFrames) {
    const TimerCase cases[] = {
        {"delay only", 0.0f, 2.0f, 1, 0.5f, 8, {4}, 4},
        {"delay then interval", 0.5f, 1.0f, 3, 0.4f, 10, {3, 4, 6}, 6},
        {"forever drops surplus", 1.0f, 0.0f, 0, 0.7f, 8, {2, 4, 6, 8}, 0},
        {"forever with -1", 1.0f, 0.0f, -1, 0.7f, 4, {2, 4}, 0},
        {"zero interval fires each frame", 0.0f, 0.0f, 3, 0.1f, 5, {1, 2, 3}, 3},
        // Steps that add up to the time exactly fire on that step, not the next.
        {"forever, exact steps", 0.5f, 0.0f, 0, 0.25f, 8, {2, 4, 6, 8}, 0},
        {"forever, four exact steps", 1.0f, 0.0f, -1, 0.25f, 8, {4, 8}, 0},
        {"repeat, exact steps", 0.5f, 0.0f, 2, 0.25f, 6, {2, 4}, 4},
        {"delay, exact steps", 0.0f, 1.0f, 1, 0.25f, 6, {4}, 4},
    };
    for (const TimerCase& c : cases) {
        SCOPED_TRACE(c.name);
        VLSchedule local;
        std::vector<std::string> log;
        Ticker t("t", &log);
        local.AddScheduleTimer(t.Handler(), &t, c.interval, c.delay, c.repeat, 1000, false);
        std::vector<int> fired;
        int removedAfter = 0;
        // The finite cases run on for some frames past their last firing, so a timer that fires
        // once too often is caught.
        for (int frame = 1; frame <= c.steps; ++frame) {
            log.clear();
            local.Update(c.step);
            if (!log.empty())
                fired.push_back(frame);
            // Keeps only the first frame that ends with an empty list. A finished timer has to be
            // gone after the same step as its last firing.
            if (removedAfter == 0 && local.Lists().empty())
                removedAfter = frame;
        }
        EXPECT_EQ(fired, c.firings);
        EXPECT_EQ(removedAfter, c.removedAfter);
    }
}

TEST_F(ScheduleTest, ReAddingARunningTimerRestartsIt) {
    auto t = Make("t");
    scheduler.AddScheduleTimer(t->Handler(), t.get(), 1.0f, 0.0f, 2, 1000, false);
    Step(0.6f);
    Step(0.6f);  // first firing
    // The same pointer is read again after the second add, which shows that the entry is restarted
    // in place and not replaced.
    auto timer = std::dynamic_pointer_cast<Vela::VLScheduleTimer>(scheduler.Lists()[0]);
    ASSERT_TRUE(timer);
    EXPECT_EQ(timer->timerExecuted(), 1);
    scheduler.AddScheduleTimer(t->Handler(), t.get(), 1.0f, 0.0f, 2, 10, false);
    EXPECT_EQ(timer->timerExecuted(), 0);
    EXPECT_EQ(timer->elapsed(), 0.0f);
    EXPECT_EQ(timer->priority(), 10);
    EXPECT_EQ(Step(0.6f), Calls{}) << "elapsed restarted from zero";
    EXPECT_EQ(Step(0.6f), (Calls{"t"}));
    // This is the second firing since the restart and uses up the repeat count. Had the earlier
    // firing still counted, the timer would have been gone one step sooner.
    EXPECT_EQ(Step(1.0f), (Calls{"t"}));
    EXPECT_TRUE(scheduler.Lists().empty()) << "two firings after the restart";
}

TEST_F(ScheduleTest, DestroyedTargetIsNeverCalledAndIsDropped) {
    auto a = Make("A"), b = Make("B");
    scheduler.AddScheduleEntry(a->Handler(), a.get());
    scheduler.AddScheduleTimer(b->Handler(), b.get(), 0.0f);
    // With an interval of zero the timer would be due in the very next step, so only the check
    // that its target is alive keeps the handler from running.
    b.reset();
    EXPECT_EQ(Step(), (Calls{"A"}));
    EXPECT_EQ(scheduler.Lists().size(), 1u);
    EXPECT_EQ(scheduler.Alls().size(), 1u);
}

TEST_F(ScheduleTest, PlainTargetsByWeakHandleAndFreeHandlers) {
    // Static so that the lambda can use it without a capture. The assignment below is needed
    // because the value outlives one run of the test in the same process.
    static int freeCalls = 0;
    freeCalls = 0;
    struct Plain {
        int ticks = 0;
        void Tick(float) { ++ticks; }
    };
    auto plain = std::make_shared<Plain>();
    scheduler.AddScheduleEntry(VLLoopHandler::Bind(plain, &Plain::Tick), plain);
    VLLoopHandler freeHandler = [](float) { ++freeCalls; };
    int owner = 0;
    scheduler.AddScheduleEntry(freeHandler, VLObjectRef::Unowned(&owner));
    // The same handler with the same owner is one entry, so one step raises the count by 1 and not
    // by 2. The owner serves only as an identity; its value is not used.
    scheduler.AddScheduleEntry(freeHandler, VLObjectRef::Unowned(&owner));
    Step();
    EXPECT_EQ(plain->ticks, 1);
    EXPECT_EQ(freeCalls, 1);
    // The scheduler does not keep the object alive. Its entry is dropped in the next step, while
    // the free handler goes on to its second call.
    plain.reset();
    Step();
    EXPECT_EQ(freeCalls, 2);
    EXPECT_EQ(scheduler.Lists().size(), 1u);
    scheduler.RemoveSchedule(freeHandler, VLObjectRef::Unowned(&owner));
    Step();
    EXPECT_TRUE(scheduler.Lists().empty());
}

}  // namespace
