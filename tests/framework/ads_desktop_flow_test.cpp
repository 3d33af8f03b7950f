/*
 * Runs the ad manager against the desktop plug-in inside a stepping game and follows the reward,
 * reload, banner and retry paths. A test asks the manager for something, then Settle moves the
 * plug-in's clock, waits for its worker and runs frames so that the answers arrive; rewards come
 * back over the event bus to OnReward. There are two clocks: desktop->Advance drives the length of
 * an ad, while Frames drives the scheduler through LateStep and with it the retry delay.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "framework/event_manager.h"
#include "framework/plugin_sdk/vl_ads_manager.h"
#include "framework/plugin_sdk/vl_ads_unit.h"
#include "framework/plugin_sdk/vl_plugin_sdk_mgr.h"
#include "framework/schedule.h"
#include "plugin/desktop/desktop_system.h"
#include "support/app_fixture.h"

namespace {

using Vela::VLAdsCode;
using Vela::VLAdsManager;
using Vela::Desktop::DesktopCall;

// Stands in for the director's late step: the event bus and the scheduler each frame.
class LateStep : public engine::Behaviour {
public:
    // Both pointers are borrowed from the fixture and used unchecked, so they must be set before
    // the first frame runs.
    Vela::VLEventManager* events = nullptr;
    Vela::VLSchedule* schedule = nullptr;

protected:
    void LateUpdate() override {
        events->Update();
        schedule->Update(engine::Time::DeltaTime());
    }
};

// The ad manager on the desktop plug-in in a running game: callbacks come from the
// plug-in's worker thread and reach the units through the Loom object's frame step.
class AdsOnDesktop : public engine::testing::AppFixture {
public:
    // The bus, the scheduler and the plug-in are in place before the manager is created and
    // initialised, and the reward handler is added before any ad can be shown.
    void SetUp() override {
        AppFixture::SetUp();
        Vela::VLEventManager::SP(&events);
        Vela::VLSchedule::SP(&schedule);
        auto* step = engine::GameObject::Create("Director")->AddComponent<LateStep>();
        step->events = &events;
        step->schedule = &schedule;
        Vela::Desktop::DesktopSettings settings;
        // With no load delay an ad is ready after Settle() without moving the clock; a shown one
        // closes after Settle(1.0f).
        settings.loadDelay = 0;
        settings.showDuration = 1;
        desktop = std::make_shared<Vela::Desktop::DesktopSystem>(settings);
        Vela::VLPluginSDK::VLPluginSDKMgr::Init(desktop);
        manager = std::make_unique<VLAdsManager>();
        auto self = life.Of(this);
        events.AddEvent(VLAdsManager::RewardedVideoOver_ADS,
                        Vela::VLEventHandler::Bind(self, &AdsOnDesktop::OnReward),
                        Vela::VLObjectRef(self));
        units = {std::make_shared<Vela::VLBannerUnit>("banner"),
                 std::make_shared<Vela::VLInterstitialUnit>("interstitial"),
                 std::make_shared<Vela::VLRewardedvideoUnit>("rewardedvideo")};
        manager->Init(units, "desktop ads", 1.0f);
    }
    void TearDown() override {
        // The worker must be idle before the manager goes, so that no callback is under way
        // meanwhile. The bus and scheduler are withdrawn only after the manager is gone.
        desktop->WaitIdle();
        manager.reset();
        Vela::VLEventManager::SP(nullptr);
        Vela::VLSchedule::SP(nullptr);
        AppFixture::TearDown();
    }
    void OnReward(const std::string&, const Vela::VLEventArgs& args) {
        // An event without a flag counts as no reward.
        rewards.push_back(args.GetBool(0).value_or(false));
    }
    // Lets the plug-in's clock run on, then one frame delivers what it sent.
    void Settle(float seconds = 0) {
        desktop->Advance(seconds);
        desktop->WaitIdle();
        Frames(1);
        desktop->WaitIdle();  // what the frame asked for (a reload) lands too
        Frames(1);
    }
    int CountOf(const std::string& method, const std::string& arg) {
        // Calls() is taken once into a local, so begin and end belong to the same list.
        auto calls = desktop->Calls();
        return static_cast<int>(std::count(calls.begin(), calls.end(), DesktopCall{method, {arg}}));
    }

    Vela::VLEventManager events;
    Vela::VLSchedule schedule;
    std::shared_ptr<Vela::Desktop::DesktopSystem> desktop;
    std::unique_ptr<VLAdsManager> manager;
    std::vector<std::shared_ptr<Vela::VLAdsUnit>> units;
    std::vector<bool> rewards;
    // Declared last and so destroyed first, while the bus that was given the handler still exists.
    Vela::VLLifetime life;
};

TEST_F(AdsOnDesktop, ARewardedVideoIsWatchedRewardedAndReloaded) {
    Settle();
    ASSERT_TRUE(manager->AdsIsReady("rewardedvideo"));
    EXPECT_EQ(manager->ShowAds("rewardedvideo"), VLAdsCode::OK);
    Settle();
    // The clock has not moved, so the ad is still open and no reward may have come yet.
    EXPECT_EQ(desktop->OpenAd(), "rewardedvideo");
    EXPECT_TRUE(rewards.empty());

    Settle(1.0f);
    EXPECT_EQ(rewards, std::vector<bool>{true});
    EXPECT_EQ(CountOf("SetAppPauseOnBackground", "true"), 1);
    EXPECT_EQ(CountOf("SetAppPauseOnBackground", "false"), 1);
    // One load from Init and one after the ad closed.
    EXPECT_EQ(CountOf("ads.LoadAds", "rewardedvideo"), 2);  // reloaded on close
    EXPECT_TRUE(manager->AdsIsReady("rewardedvideo"));
}

TEST_F(AdsOnDesktop, TheBannerStepsAsideForAnInterstitial) {
    Settle();
    manager->ShowAds("banner");
    EXPECT_TRUE(desktop->BannerVisible("banner"));
    EXPECT_EQ(manager->ShowAds("interstitial"), VLAdsCode::OK);
    Settle();
    EXPECT_FALSE(desktop->BannerVisible("banner"));
    Settle(1.0f);
    EXPECT_TRUE(desktop->BannerVisible("banner"));
}

TEST_F(AdsOnDesktop, AFailingPlacementRetriesEvery45Seconds) {
    desktop->SetBehaviour("interstitial", Vela::Desktop::AdBehaviour::Fail);
    // Init already asked for a load under the normal behaviour; this one meets the failure.
    manager->Unit("interstitial")->Load();
    Settle();
    EXPECT_TRUE(manager->Unit("interstitial")->IsFailed());
    int loads = CountOf("ads.LoadAds", "interstitial");
    // 176 frames of 0.25 s make 44 s, just short of the retry; the four frames after the check
    // complete the 45.
    Frames(44 * 4, 0.25f);
    EXPECT_EQ(CountOf("ads.LoadAds", "interstitial"), loads);
    Frames(4, 0.25f);
    EXPECT_EQ(CountOf("ads.LoadAds", "interstitial"), loads + 1);

    // The retry's failure reaches the unit a frame or so later and restarts the count.
    desktop->SetBehaviour("interstitial", Vela::Desktop::AdBehaviour::Normal);
    Settle();
    // 46 s, not 45, covers the late start of the count.
    Frames(46 * 4, 0.25f);
    Settle();
    EXPECT_FALSE(manager->Unit("interstitial")->IsFailed());
}

}  // namespace
