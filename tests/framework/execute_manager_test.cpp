#include "framework/execute_manager.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "framework/schedule.h"

namespace {

using Vela::VLExecuteMgr;
using Vela::VLSchedule;

// A manager of our own per test (the shared one lives for the whole run), driven
// by a scheduler installed as the shared one.
class ExecuteMgrTest : public ::testing::Test {
protected:
    struct Job {
        ExecuteMgrTest* test;
        int tag;
        void Run() {
            test->ran.push_back(tag);
            if (auto it = test->during.find(tag); it != test->during.end())
                it->second();
        }
    };

    void SetUp() override {
        VLSchedule::SP(&scheduler);
        mgr = std::make_unique<VLExecuteMgr>();
        mgr->Init(kTags);
        for (int tag = 0; tag < kTags; ++tag) {
            jobs.push_back(std::make_shared<Job>(Job{this, tag}));
            mgr->RegisterHandler(tag, VLExecuteMgr::SExecuteHandler::Bind(jobs.back(), &Job::Run));
        }
    }
    void TearDown() override { VLSchedule::SP(nullptr); }

    std::vector<int> Tick() {
        ran.clear();
        scheduler.Update(0.016f);
        return ran;
    }

    static constexpr int kTags = 6;
    VLSchedule scheduler;
    std::unique_ptr<VLExecuteMgr> mgr;
    std::vector<std::shared_ptr<Job>> jobs;
    std::vector<int> ran;
    std::map<int, std::function<void()>> during;
};

using Tags = std::vector<int>;

TEST_F(ExecuteMgrTest, RequestsRunOncePerTickInAscendingTagOrder) {
    mgr->ExecuteHandler(4);
    mgr->ExecuteHandler(0);
    mgr->ExecuteHandler(0);
    mgr->ExecuteHandler(0);
    mgr->ExecuteHandler(2);
    EXPECT_EQ(Tick(), (Tags{0, 2, 4}));
    EXPECT_EQ(Tick(), Tags{});
}

TEST_F(ExecuteMgrTest, RunsInTheSchedulerStepBetweenEarlierAndLaterEntries) {
    // The pass sits at priority 500: a request from an entry that runs before it is
    // served in the same step, one from an entry after it waits for the next step.
    struct Probe {
        std::vector<int>* ran;
        VLExecuteMgr* mgr;
        int mark;
        int tag;
        void Step(float) {
            ran->push_back(mark);
            mgr->ExecuteHandler(tag);
        }
    };
    auto early = std::make_shared<Probe>(Probe{&ran, mgr.get(), 400, 2});
    auto late = std::make_shared<Probe>(Probe{&ran, mgr.get(), 600, 3});
    scheduler.AddScheduleEntry(Vela::VLLoopHandler::Bind(late, &Probe::Step), late, 600);
    scheduler.AddScheduleEntry(Vela::VLLoopHandler::Bind(early, &Probe::Step), early, 400);
    EXPECT_EQ(Tick(), (Tags{400, 2, 600}));
    EXPECT_EQ(Tick(), (Tags{400, 2, 3, 600}));
}

TEST_F(ExecuteMgrTest, CancelImmediateAndMissingHandler) {
    mgr->ExecuteHandler(1);
    mgr->CancelHandler(1);
    EXPECT_EQ(Tick(), Tags{});

    mgr->RemoveHandler(3);
    mgr->ExecuteHandler(3);
    EXPECT_FALSE(mgr->IsRequested(3));
    EXPECT_EQ(mgr->PendingCount(), 0);

    mgr->ExecuteHandler(0);
    ran.clear();
    mgr->ExecuteImmediateHandler(0);
    EXPECT_EQ(ran, Tags{0});
    EXPECT_EQ(Tick(), Tags{}) << "not again at the next tick";
}

TEST_F(ExecuteMgrTest, RequestsMadeDuringAPass) {
    // Higher tag: same pass. Lower tag: next pass. Own tag: ignored.
    during[2] = [this] {
        mgr->ExecuteHandler(4);
        mgr->ExecuteHandler(1);
        mgr->ExecuteHandler(2);
    };
    mgr->ExecuteHandler(2);
    EXPECT_EQ(Tick(), (Tags{2, 4}));
    during.clear();
    EXPECT_EQ(Tick(), (Tags{1}));
    EXPECT_EQ(Tick(), Tags{});
}

TEST_F(ExecuteMgrTest, RequestAfterACancelDuringAPassRunsAtTheNextTick) {
    // Regression: cancelling, inside a pass, a tag requested before it drove the
    // pending count below zero and the next request waited for another one.
    struct Case {
        const char* name;
        std::function<void(VLExecuteMgr&)> inPass;
        Tags next;
    };
    const Case cases[] = {
        {"cancel only", [](VLExecuteMgr& m) { m.CancelHandler(3); }, Tags{5}},
        {"lower request then cancel",
         [](VLExecuteMgr& m) {
             m.ExecuteHandler(0);
             m.CancelHandler(3);
         },
         Tags{0, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        during.clear();
        during[1] = [&] { c.inPass(*mgr); };
        mgr->ExecuteHandler(1);
        mgr->ExecuteHandler(3);
        EXPECT_EQ(Tick(), (Tags{1}));
        during.clear();
        mgr->ExecuteHandler(5);
        EXPECT_EQ(Tick(), c.next);
    }
}

TEST_F(ExecuteMgrTest, SecondInitDropsHandlersAndKeepsOneSchedulerEntry) {
    mgr->ExecuteHandler(1);
    mgr->Init(kTags);
    EXPECT_EQ(scheduler.Lists().size(), 1u);
    EXPECT_EQ(Tick(), Tags{});
    mgr->ExecuteHandler(1);  // no handler any more
    EXPECT_EQ(Tick(), Tags{});
}

TEST_F(ExecuteMgrTest, DestroyedManagerLeavesTheSchedulerSafely) {
    mgr->ExecuteHandler(1);
    mgr.reset();
    EXPECT_EQ(Tick(), Tags{});
    EXPECT_TRUE(scheduler.Lists().empty());
}

}  // namespace
