/*
 * Drives an ads manager through a harness whose fake plug-in logs its calls as text, then checks
 * those logs, the returned codes and the raised events. Most tests register four placements
 * through the fixture's Init, call the manager's plug-in callbacks directly, and advance frames or
 * seconds. A callback only waits until the next frame handles it, so a check before the frame and
 * one after it see different states. Time moves only as the tests run the harness, which makes
 * reload and pacing periods exact to half a second.
 */
#include <gtest/gtest.h>

#include <thread>

#include "framework/ads_fakes.h"
#include "framework/plugin_sdk/vl_ads_unit.h"

namespace {

using Vela::VLAdsCode;
using Vela::VLAdsManager;
using Vela::VLBannerUnit;
using Vela::VLInterstitialUnit;
using Vela::VLRewardedvideoUnit;
using Strings = std::vector<std::string>;

// The four placements the game registers.
std::vector<std::shared_ptr<Vela::VLAdsUnit>> FourUnits() {
    // Two units share the banner type so that a test can hide one while the other stays wanted.
    // The order matters: the Init test expects plug-in calls in this sequence.
    return {std::make_shared<VLBannerUnit>("banner"), std::make_shared<VLBannerUnit>("rect"),
            std::make_shared<VLInterstitialUnit>("interstitial"),
            std::make_shared<VLRewardedvideoUnit>("rewardedvideo")};
}

class AdsManager : public testing::Test {
protected:
    // Clears the placement log after start-up, so a later expectation lists only calls the test
    // caused. The system log is kept, which is why the reward test still finds the InitADS entry
    // first.
    void Init(std::vector<std::shared_ptr<Vela::VLAdsUnit>> units = FourUnits()) {
        units_ = std::move(units);
        h.manager->Init(units_, "cfg", 2.0f);
        h.ads.calls.clear();
    }
    // Collects "RewardedVideoOverADS" results.
    void ListenForRewards() {
        // The handler and its owner reference use the same lifetime handle, so the registration
        // goes dead with life_ instead of pointing at a destroyed fixture.
        auto self = life_.Of(this);
        h.events.AddEvent(VLAdsManager::RewardedVideoOver_ADS,
                          Vela::VLEventHandler::Bind(self, &AdsManager::OnReward),
                          Vela::VLObjectRef(self));
    }
    void OnReward(const std::string&, const Vela::VLEventArgs& args) {
        // A missing argument is recorded as "false", so a "true" entry proves that the event
        // carried a true first argument.
        rewards.push_back(args.GetBool(0).value_or(false) ? "true" : "false");
    }

    AdsHarness h;
    std::vector<std::shared_ptr<Vela::VLAdsUnit>> units_;
    Strings rewards;
    // Declared last and so destroyed first: the reward handler is already dead when the harness
    // and its events are torn down.
    Vela::VLLifetime life_;
};

TEST_F(AdsManager, InitStartsThePluginThenCreatesAndLoadsEachUnitInOrder) {
    // The fixture's Init is bypassed here because it would clear the Create and LoadAds entries
    // under test.
    units_ = FourUnits();
    h.manager->Init(units_, "cfg", 2.0f);
    EXPECT_EQ(h.system->calls, Strings{"InitADS cfg 2.000000"});
    EXPECT_EQ(Vela::VLPluginSDK::VLPluginSDKMgr::ADSListener(), h.manager.get());
    EXPECT_EQ(h.ads.calls, (Strings{"Create banner", "LoadAds banner", "Create rect",
                                    "LoadAds rect", "Create interstitial", "LoadAds interstitial",
                                    "Create rewardedvideo", "LoadAds rewardedvideo"}));
}

TEST_F(AdsManager, ShowAnswersSayWhyNothingWasShown) {
    struct Case {
        const char* what;
        const char* id;
        bool ready;
        bool permission;
        bool removeAds;
        VLAdsCode expected;
        const char* shown;  // the plug-in call made, if any
    };
    // None does not mean that nothing was shown: the banner row expects None together with a
    // ShowAds call, even though the plug-in reports it as not ready. OK is expected only for a
    // loaded video or interstitial.
    const Case cases[] = {
        {"never registered", "nothing", true, true, false, VLAdsCode::Null, nullptr},
        {"video without permission", "rewardedvideo", true, false, false, VLAdsCode::NoPermission,
         nullptr},
        {"video not loaded", "rewardedvideo", false, true, false, VLAdsCode::NoReady, nullptr},
        {"video loaded", "rewardedvideo", true, true, false, VLAdsCode::OK,
         "ShowAds rewardedvideo"},
        {"interstitial not loaded", "interstitial", false, true, false, VLAdsCode::NoReady,
         nullptr},
        {"interstitial unpaced", "interstitial", true, true, false, VLAdsCode::OK,
         "ShowAds interstitial"},
        {"banner", "banner", false, true, false, VLAdsCode::None, "ShowAds banner"},
        {"banner after RemoveADS", "banner", true, true, true, VLAdsCode::Null, nullptr},
        {"interstitial after RemoveADS", "interstitial", true, true, true, VLAdsCode::Null,
         nullptr},
        {"video after RemoveADS", "rewardedvideo", true, true, true, VLAdsCode::OK,
         "ShowAds rewardedvideo"},
    };
    for (const Case& c : cases) {
        // Each row needs its own harness, because removing ads is permanent for a manager and
        // would spoil the rows after it.
        AdsHarness fresh;
        auto units = FourUnits();
        fresh.manager->Init(units, "cfg", 1.0f);
        if (c.removeAds)
            fresh.events.ExecuteEvent(VLAdsManager::Remove_ADS);
        // Drops the start-up entries and those caused by the removal, leaving only what ShowAds
        // does.
        fresh.ads.calls.clear();
        fresh.ads.ready[c.id] = c.ready;
        fresh.ads.permission[c.id] = c.permission;
        EXPECT_EQ(fresh.manager->ShowAds(c.id), c.expected) << c.what;
        EXPECT_EQ(fresh.ads.calls, c.shown ? Strings{c.shown} : Strings{}) << c.what;
    }
}

TEST_F(AdsManager, QueriesOfAnUnknownIdAnswerFalseAndTouchNothing) {
    Init();
    // The plug-in would answer ready for this id, so a false answer must come from the manager not
    // knowing the unit.
    h.ads.ready["x"] = true;
    EXPECT_FALSE(h.manager->AdsIsReady("x"));
    EXPECT_FALSE(h.manager->AdsIsPermission("x"));
    EXPECT_FALSE(h.manager->IsShow("x"));
    h.manager->HideAds("x");
    h.manager->ForceUpdatePosition("x", 1, 2);
    h.manager->onAdLoaded("x");
    // Gives the waiting onAdLoaded callback its turn; without a frame, the empty log would say
    // nothing about it.
    h.Frame(0.1f);
    EXPECT_EQ(h.ads.calls, Strings{});
}

TEST_F(AdsManager, ABannerWaitsUnderAnOpenInterstitial) {
    Init();
    h.manager->onAdOpened("interstitial");
    h.Frame(0.1f);
    EXPECT_EQ(h.system->calls.back(), "Pause true");
    // While the interstitial is open the request is only remembered: IsShow turns true but no
    // ShowAds reaches the plug-in.
    EXPECT_EQ(h.manager->ShowAds("banner"), VLAdsCode::None);
    EXPECT_EQ(h.manager->ShowAds("rect"), VLAdsCode::None);
    EXPECT_TRUE(h.manager->IsShow("banner"));
    h.manager->HideAds("rect");  // hidden meanwhile: stays hidden
    EXPECT_EQ(h.ads.calls, Strings{"HideAds rect"});

    h.ads.calls.clear();
    h.manager->onAdClosed("interstitial");
    h.Frame(0.1f);
    EXPECT_EQ(h.system->calls.back(), "Pause false");
    // The remembered banner comes back before the interstitial is reloaded. The rect is absent
    // because HideAds cancelled its request.
    EXPECT_EQ(h.ads.calls, (Strings{"ShowAds banner", "LoadAds interstitial"}));
}

TEST_F(AdsManager, AShownBannerHidesWhileAnInterstitialIsOpen) {
    Init();
    h.manager->ShowAds("banner");
    h.manager->onAdOpened("interstitial");
    h.Frame(0.1f);
    // The second entry comes from the manager itself as it handles the opened callback; the test
    // never calls HideAds.
    EXPECT_EQ(h.ads.calls, (Strings{"ShowAds banner", "HideAds banner"}));
    EXPECT_TRUE(h.manager->IsShow("banner"));  // the wish stays
}

TEST_F(AdsManager, EveryFailureRestartsTheReloadCountdown) {
    Init();
    h.manager->onAdFailedToLoad("rewardedvideo", "no fill");
    h.Run(30);
    EXPECT_TRUE(h.manager->Unit("rewardedvideo")->IsFailed());
    h.manager->onAdFailedToLoad("rewardedvideo", "no fill");
    // Now 74.5 s after the first failure but only 44.5 s after the second. A countdown still
    // running from the first would have reloaded at 45 s, so zero loads proves the restart.
    h.Run(44.5f);
    EXPECT_EQ(h.ads.Count("LoadAds rewardedvideo"), 0);
    h.Run(0.5f);  // 45 s after the second failure
    EXPECT_EQ(h.ads.Count("LoadAds rewardedvideo"), 1);
    // No callback answered the first reload, and another 45 s is enough to trigger the next one.
    h.Run(45);
    EXPECT_EQ(h.ads.Count("LoadAds rewardedvideo"), 2);  // keeps trying

    h.manager->onAdLoaded("rewardedvideo");
    h.Frame(0.5f);
    EXPECT_FALSE(h.manager->Unit("rewardedvideo")->IsFailed());
    // Longer than two 45 s periods, so a countdown that survived the successful load would show up
    // in the count.
    h.Run(100);
    EXPECT_EQ(h.ads.Count("LoadAds rewardedvideo"), 2);
}

TEST_F(AdsManager, PacedInterstitialShowsOnceEveryPeriod) {
    auto interstitial = std::make_shared<VLInterstitialUnit>("interstitial");
    // False leaves showing to ShowAds, and 60 is the least number of seconds between two shows.
    interstitial->Init(false, 60);
    Init({interstitial});
    h.ads.ready["interstitial"] = true;
    // The period also runs before the first show: at 59.5 s the answer is None although the ad is
    // ready, and at 60 s it is OK.
    h.Run(59.5f);
    EXPECT_EQ(h.manager->ShowAds("interstitial"), VLAdsCode::None);
    h.Run(0.5f);
    EXPECT_EQ(h.manager->ShowAds("interstitial"), VLAdsCode::OK);
    // The show just made restarted the period, so an immediate second request is refused.
    EXPECT_EQ(h.manager->ShowAds("interstitial"), VLAdsCode::None);
    h.Run(59.5f);
    EXPECT_EQ(h.manager->ShowAds("interstitial"), VLAdsCode::None);
    h.Run(0.5f);
    EXPECT_EQ(h.manager->ShowAds("interstitial"), VLAdsCode::OK);
    EXPECT_EQ(h.ads.Count("ShowAds interstitial"), 2);
}

TEST_F(AdsManager, AutoShownInterstitialWaitsForASuccessfulReload) {
    auto interstitial = std::make_shared<VLInterstitialUnit>("interstitial");
    // True makes the manager show the ad by itself every 10 s, and ShowAds then answers None.
    interstitial->Init(true, 10);
    Init({interstitial});
    h.ads.ready["interstitial"] = true;
    h.manager->onAdFailedToLoad("interstitial", "");
    // Twice the period passes with the plug-in reporting ready, so only the failed load can be
    // holding the show back.
    h.Run(20);
    EXPECT_EQ(h.ads.Count("ShowAds interstitial"), 0);
    EXPECT_EQ(h.manager->ShowAds("interstitial"), VLAdsCode::None);  // not the game's to show

    h.manager->onAdLoaded("interstitial");
    EXPECT_EQ(h.ads.Count("ShowAds interstitial"), 0);
    h.Frame(0.5f);  // the load reaches the unit on the main thread; the pacing shows it
    EXPECT_EQ(h.ads.Count("ShowAds interstitial"), 1);
    // The next period counts from the show, not from the start: 9.5 s is too early and 10 s is
    // due.
    h.Run(9.5f);
    EXPECT_EQ(h.ads.Count("ShowAds interstitial"), 1);
    h.Run(0.5f);
    EXPECT_EQ(h.ads.Count("ShowAds interstitial"), 2);
}

TEST_F(AdsManager, OnlyACompleteRewardCountsAndAClosedVideoRaisesNothing) {
    Init();
    ListenForRewards();
    h.manager->onAdStarted("rewardedvideo");
    h.manager->onAdRewarded("rewardedvideo", "complete", 1);
    // The result text is compared with case, so "Complete" gives false just as "skip" does.
    h.manager->onAdRewarded("rewardedvideo", "Complete", 1);
    h.manager->onAdRewarded("rewardedvideo", "skip", 0);
    h.manager->onAdClosed("rewardedvideo");
    EXPECT_EQ(rewards, Strings{});  // nothing before the main thread's turn
    h.Frame(0.1f);
    EXPECT_EQ(rewards, (Strings{"true", "false", "false"}));
    // Starting the video pauses the game and closing it resumes. The close adds no fourth reward
    // entry and, in the placement log, only a reload.
    EXPECT_EQ(h.system->calls, (Strings{"InitADS cfg 2.000000", "Pause true", "Pause false"}));
    EXPECT_EQ(h.ads.calls, Strings{"LoadAds rewardedvideo"});
}

TEST_F(AdsManager, RemoveAdsDestroysAllButTheVideoForGood) {
    Init();
    // Leaves a reload countdown running on the banner, which the removal below has to end.
    h.manager->onAdFailedToLoad("banner", "");
    h.Frame(0.5f);
    h.events.ExecuteEvent(VLAdsManager::Remove_ADS);
    // One call for each removed placement, so the video was left untouched.
    EXPECT_EQ(h.ads.calls.size(), 3u);
    for (const char* id : {"banner", "rect", "interstitial"}) {
        // The spelling must match the text the fake plug-in logs, or the count would be zero.
        EXPECT_EQ(h.ads.Count(std::string("Destory ") + id), 1) << id;
        EXPECT_EQ(h.manager->ShowAds(id), VLAdsCode::Null) << id;
    }
    h.Run(100);
    EXPECT_EQ(h.ads.Count("LoadAds banner"), 0);  // a destroyed placement stops reloading

    h.ads.calls.clear();
    units_ = FourUnits();
    // The removal outlives a second Init on the same manager: of four new units only the video is
    // created and loaded.
    h.manager->Init(units_, "cfg", 1.0f);
    EXPECT_EQ(h.ads.calls, (Strings{"Create rewardedvideo", "LoadAds rewardedvideo"}));
    h.ads.ready["rewardedvideo"] = true;
    EXPECT_EQ(h.manager->ShowAds("rewardedvideo"), VLAdsCode::OK);
}

TEST_F(AdsManager, CallbacksFromAnotherThreadAreHandledOnTheMainThread) {
    Init();
    ListenForRewards();
    std::thread plugin([&] {
        h.manager->onAdFailedToLoad("banner", "x");
        h.manager->onAdOpened("interstitial");
        h.manager->onAdRewarded("rewardedvideo", "complete", 1);
    });
    // Joining first means the callbacks have all been made, so the unchanged state below shows
    // that they wait for a frame rather than for the thread.
    plugin.join();
    EXPECT_FALSE(h.manager->Unit("banner")->IsFailed());
    EXPECT_EQ(rewards, Strings{});
    h.Frame(0.1f);
    EXPECT_TRUE(h.manager->Unit("banner")->IsFailed());
    EXPECT_EQ(rewards, Strings{"true"});
    EXPECT_EQ(h.system->calls.back(), "Pause true");
}

}  // namespace
