// Plug-in callbacks from many threads at once, and after the objects they name
// are gone: each is handled once, on the main thread, or dropped; never a race
// or a crash. Run under the tsan preset as well.

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "framework/ads_fakes.h"
#include "framework/plugin_sdk/vl_ads_unit.h"
#include "framework/plugin_sdk/vl_plugin_listener.h"

namespace {

using Vela::VLAdsManager;

constexpr int kThreads = 8;
constexpr int kEach = 250;

// Starts kThreads threads at once, each running `fire(thread)`, and waits for them.
template <class F>
void FromManyThreads(F fire) {
    std::atomic<int> ready{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            ++ready;
            while (ready.load() < kThreads) {
            }
            fire(t);
        });
    }
    for (std::thread& thread : threads)
        thread.join();
}

std::vector<std::shared_ptr<Vela::VLAdsUnit>> Units() {
    return {std::make_shared<Vela::VLBannerUnit>("banner"),
            std::make_shared<Vela::VLRewardedvideoUnit>("rewardedvideo")};
}

// Stands for what listens for a reward: a level's tip panel.
struct RewardListener {
    void OnReward(const std::string&, const Vela::VLEventArgs&) {
        ++rewards;
        if (std::this_thread::get_id() != main)
            ++offMain;
    }
    std::thread::id main = std::this_thread::get_id();
    int rewards = 0;
    int offMain = 0;
    Vela::VLLifetime life;
};

void Listen(AdsHarness& h, RewardListener& listener) {
    auto self = listener.life.Of(&listener);
    h.events.AddEvent(VLAdsManager::RewardedVideoOver_ADS,
                      Vela::VLEventHandler::Bind(self, &RewardListener::OnReward),
                      Vela::VLObjectRef(self));
}

TEST(PluginCallbackThreads, ABurstFromManyThreadsIsHandledOnceEachOnTheMainThread) {
    AdsHarness h;
    auto units = Units();
    h.manager->Init(units, "cfg", 2.0f);
    RewardListener listener;
    Listen(h, listener);
    FromManyThreads([&](int t) {
        for (int i = 0; i < kEach; ++i) {
            h.manager->onAdRewarded("rewardedvideo", "complete", 1);
            if (i % 2 == t % 2)
                h.manager->onAdFailedToLoad("banner", "busy");
            else
                h.manager->onAdLoaded("banner");
        }
    });
    EXPECT_EQ(listener.rewards, 0) << "nothing before the main thread's turn";
    h.Frame(0.1f);
    EXPECT_EQ(listener.rewards, kThreads * kEach);
    EXPECT_EQ(listener.offMain, 0);
    h.Frame(0.1f);
    EXPECT_EQ(listener.rewards, kThreads * kEach) << "each once";
}

TEST(PluginCallbackThreads, CallbacksForObjectsThatAreGoneAreDropped) {
    AdsHarness h;
    auto units = Units();
    h.manager->Init(units, "cfg", 2.0f);
    // A reward that comes after its level was left: the listener is gone.
    auto listener = std::make_unique<RewardListener>();
    Listen(h, *listener);
    FromManyThreads([&](int) {
        for (int i = 0; i < kEach; ++i)
            h.manager->onAdRewarded("rewardedvideo", "complete", 1);
    });
    listener.reset();
    h.Frame(0.1f);

    // Callbacks queued for a manager that is gone by the next frame.
    FromManyThreads([&](int) {
        for (int i = 0; i < kEach; ++i) {
            h.manager->onAdRewarded("rewardedvideo", "complete", 1);
            h.manager->onAdClosed("rewardedvideo");
        }
    });
    h.manager.reset();
    h.Frame(0.1f);
    h.manager = std::make_unique<VLAdsManager>();
    SUCCEED() << "dropped without a crash";
}

TEST(PluginCallbackThreads, NamedEventsFromManyThreadsReachTheirHandlerOnceEach) {
    Vela::VLPluginSDK::VLPluginListener table;
    std::atomic<int> changes{0};
    std::atomic<int> others{0};
    ASSERT_TRUE(table.AddEvent("ChangeUserUUID", [&](const std::string&) { ++changes; }));
    FromManyThreads([&](int t) {
        for (int i = 0; i < kEach; ++i) {
            table.onCallFunc("ChangeUserUUID", std::to_string(t));
            table.onCallFunc("NoSuchEvent", "");
            if (i == kEach / 2 && t == 0)
                table.AddEvent("Other", [&](const std::string&) { ++others; });
        }
    });
    EXPECT_EQ(changes.load(), kThreads * kEach);
    table.onCallFunc("Other", "");
    EXPECT_GE(others.load(), 1);
}

}  // namespace
