// The plug-in calls back from threads of its own, many at once and late: ad
// callbacks and named events arrive while a level runs and after it has been
// left. The shipped game must take each on the main thread, in a frame, with
// nothing left queued and no crash (run under the tsan preset for races).

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "framework/event_manager.h"
#include "framework/plugin_sdk/ivl_ads_listener.h"
#include "framework/plugin_sdk/loom.h"
#include "framework/plugin_sdk/vl_ads_manager.h"
#include "framework/plugin_sdk/vl_plugin_listener.h"
#include "framework/plugin_sdk/vl_plugin_sdk_mgr.h"
#include "game/core/launch.h"
#include "shipped_game.h"

namespace {

namespace sdk = Vela::VLPluginSDK;

struct RewardHearer {
    std::thread::id mainThread = std::this_thread::get_id();
    int rewards = 0;
    bool offMain = false;
    void On(const std::string&, const Vela::VLEventArgs&) {
        ++rewards;
        offMain |= std::this_thread::get_id() != mainThread;
    }
};

TEST(PluginThreads, ABurstOfCallbacksDuringAndAfterALevelReachesTheMainThread) {
    shipped::DataFolder data;
    UserData player;
    player.IsFirst = false;
    player.IsGuide = true;
    player.Levels["L1"] = {"L1", 1, false, false};
    player.Levels["L2"] = {"L2", 1, false, false};
    data.Save(player);
    shipped::InProcessGame game(data.String());
    ASSERT_TRUE(game.Ok());
    std::string error;
    ASSERT_TRUE(Launch::OpenLevel("L1", error)) << error;
    game.Frames(30);  // the ads are set up a moment after start-up
    sdk::IVLADSListener* ads = sdk::VLPluginSDKMgr::ADSListener();
    auto events = sdk::VLPluginSDKMgr::VLPluginListener();
    ASSERT_NE(ads, nullptr) << "the game listens to the ad plug-in";
    ASSERT_NE(events, nullptr);

    // Rewards heard on the game's event bus, and on which thread.
    RewardHearer hearer;
    Vela::VLEventManager::SP()->AddEvent(
        Vela::VLAdsManager::RewardedVideoOver_ADS,
        Vela::VLEventHandler::BindUnowned(&hearer, &RewardHearer::On),
        Vela::VLObjectRef::Unowned(&hearer));

    constexpr int kThreads = 8;
    constexpr int kRounds = 200;
    std::atomic<int> started{0};
    std::atomic<bool> go{false};
    std::vector<std::thread> plugin;
    for (int t = 0; t < kThreads; ++t) {
        plugin.emplace_back([&, t] {
            ++started;
            while (!go.load())
                std::this_thread::yield();
            for (int i = 0; i < kRounds; ++i) {
                ads->onAdLoaded("rewardedvideo");
                ads->onAdRewarded("rewardedvideo", "tip", 1);
                ads->onAdClosed("rewardedvideo");
                ads->onAdFailedToLoad("interstitial", "no fill");
                events->onCallFunc("ChangeUserUUID", "user-" + std::to_string(t));
            }
        });
    }
    while (started.load() < kThreads)
        std::this_thread::yield();
    go = true;
    // The level goes while the callbacks pour in.
    game.Frames(5);
    ASSERT_TRUE(Launch::OpenLevel("L2", error)) << error;
    for (std::thread& thread : plugin) {
        while (thread.joinable()) {
            game.Frames(1);
            thread.join();
        }
    }
    game.Frames(120);

    EXPECT_EQ(Vela::Loom::PendingCount(), 0u) << "every callback was taken";
    EXPECT_FALSE(hearer.offMain) << "rewards reach the game on the main thread";
    EXPECT_EQ(hearer.rewards, kThreads * kRounds) << "each reward once";
    Vela::VLEventManager::SP()->RemoveAllEvent(Vela::VLObjectRef::Unowned(&hearer));
    // The game runs on: the new level plays a frame and can be left again.
    ASSERT_TRUE(Launch::OpenLevel("L1", error)) << error;
    game.Frames(10);
}

}  // namespace
