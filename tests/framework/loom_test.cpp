/*
 * Checks a queue through which other threads hand actions to the main thread. The LoomQueue tests
 * call RunQueued themselves with a clock kept by hand, which makes due times exact and needs no
 * running game. The LoomObject test runs real frames instead and checks the scene object that
 * drives the queue, and the last test checks that no such object appears without a game. The queue
 * is static and outlives each test, so leftovers have to be run off first.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "engine/core/game_object.h"
#include "engine/scene/scene_manager.h"
#include "framework/plugin_sdk/loom.h"
#include "support/app_fixture.h"

namespace {

using Vela::Loom;

class LoomQueue : public testing::Test {
protected:
    void SetUp() override { Loom::RunQueued(now_); }  // drop what earlier tests left
    void Frame(double dt) { Loom::RunQueued(now_ += dt); }
    // Game time in seconds as RunQueued sees it. Each test gets a new fixture and so starts at 500
    // again.
    double now_ = 500;
};

TEST_F(LoomQueue, ActionsFromManyThreadsRunOnTheMainThreadInEachThreadsOrder) {
    constexpr int kThreads = 4;
    constexpr int kEach = 2000;
    std::vector<std::vector<int>> seen(kThreads);  // touched on the main thread only
    std::vector<std::thread::id> runners;
    std::atomic<int> started{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        // `t` is captured by value because the loop changes it while the threads are already
        // running.
        threads.emplace_back([&, t] {
            ++started;
            // Holds each producer back until all four have started, so that their calls overlap.
            while (started < kThreads)
                std::this_thread::yield();
            for (int i = 0; i < kEach; ++i) {
                Loom::QueueOnMainThread(
                    [&, t](const Vela::VLArg& param) {
                        seen[t].push_back(*std::get_if<int>(&param.Get()));
                        runners.push_back(std::this_thread::get_id());
                    },
                    Vela::VLArg(i), 0);
            }
        });
    }
    // The main thread keeps running frames while the producers queue.
    bool done = false;
    // Reading the sizes here needs no lock: the lists grow only inside Frame, on this same thread.
    while (!done) {
        Frame(0.016);
        done = true;
        for (int t = 0; t < kThreads; ++t)
            done = done && seen[t].size() == kEach;
        if (!done)
            std::this_thread::yield();
    }
    for (auto& th : threads)
        th.join();
    // A frame after the joins runs whatever might still be queued, so an action delivered twice
    // would push a list past 2000 and fail the size check.
    Frame(0.016);
    for (int t = 0; t < kThreads; ++t) {
        ASSERT_EQ(seen[t].size(), size_t(kEach));
        for (int i = 0; i < kEach; ++i)
            ASSERT_EQ(seen[t][i], i) << "thread " << t;
    }
    for (auto id : runners)
        ASSERT_EQ(id, std::this_thread::get_id());
}

TEST_F(LoomQueue, DelayedActionsWaitForGameTimeAndKeepTheirOrder) {
    std::vector<std::string> ran;
    auto note = [&](const char* what) {
        return [&ran, what](const Vela::VLArg&) { ran.push_back(what); };
    };
    Loom::QueueOnMainThread(note("late"), {}, 1.0f);
    Loom::QueueOnMainThread(note("soon a"), {}, 0.5f);
    Loom::QueueOnMainThread(note("soon b"), {}, 0.5f);
    Loom::QueueOnMainThread([&] { ran.push_back("now"); });
    // From 500, the quarter steps are exact in binary: 500.25 runs the undelayed action, 500.5
    // both 0.5 s ones, 500.75 none and 501 the last. An action is thus due when the clock equals
    // its time, not only once it has passed.
    Frame(0.25);
    EXPECT_EQ(ran, std::vector<std::string>{"now"});
    Frame(0.25);
    EXPECT_EQ(ran, (std::vector<std::string>{"now", "soon a", "soon b"}));
    Frame(0.25);
    EXPECT_EQ(ran.size(), 3u);
    Frame(0.25);
    EXPECT_EQ(ran.back(), "late");
    Frame(5);
    EXPECT_EQ(ran.size(), 4u);  // each runs once
}

TEST_F(LoomQueue, AnActionQueuedWhileTheQueueRunsWaitsForTheNextFrame) {
    int runs = 0;
    Loom::QueueOnMainThread([&] {
        ++runs;
        Loom::QueueOnMainThread([&] { ++runs; });
    });
    Frame(0.016);
    EXPECT_EQ(runs, 1);
    Frame(0.016);
    EXPECT_EQ(runs, 2);
}

// ---- the queue's scene object

class LoomObject : public engine::testing::AppFixture {};

TEST_F(LoomObject, IsOneHiddenObjectThatSurvivesSceneLoadsAndRunsTheQueueEachFrame) {
    // Each scene name yields an empty scene, so a root object in the active scene could only be a
    // misplaced Loom object.
    engine::SceneManager::SetProvider(
        [](std::string_view) { return std::make_shared<const engine::SceneDef>(); });
    ASSERT_TRUE(engine::SceneManager::LoadScene("A"));
    Loom::Initialize();
    Loom::Initialize();
    engine::Ref<Loom> loom = Loom::_current();
    ASSERT_TRUE(loom);
    engine::GameObject* go = loom->GetGameObject();
    EXPECT_EQ(go->Name(), "Loom");
    EXPECT_TRUE(go->HideInHierarchy());
    EXPECT_EQ(go->GetScene(), engine::SceneManager::KeptScene());
    EXPECT_TRUE(engine::SceneManager::GetActiveScene().GetRootGameObjects().empty());

    ASSERT_TRUE(engine::SceneManager::LoadScene("B"));
    Frames(1);
    EXPECT_EQ(Loom::_current(), loom);

    int ran = 0;
    // Joining at once proves the action is queued while `ran` is still 0; it takes a main-thread
    // frame to run it.
    std::thread([&] { Loom::QueueOnMainThread([&] { ++ran; }); }).join();
    EXPECT_EQ(ran, 0);
    Frames(1);
    EXPECT_EQ(ran, 1);
    // Delays count in game time.
    Loom::QueueOnMainThread([&](const Vela::VLArg&) { ++ran; }, {}, 0.5f);
    // Twenty frames make 0.4 s, short of the 0.5 s delay; six more make 0.52 s, just past it.
    Frames(20, 0.02f);
    EXPECT_EQ(ran, 1);
    Frames(6, 0.02f);
    EXPECT_EQ(ran, 2);
}

TEST(LoomWithoutAGame, MakesNoObject) {
    Loom::Initialize();
    EXPECT_FALSE(Loom::initialized());
}

}  // namespace
