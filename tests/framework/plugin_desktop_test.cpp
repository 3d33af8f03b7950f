/*
 * Drives the desktop plug-in through the static VLPluginSDKMgr calls and checks its simulated ads,
 * analytics, store calls and quitting. Start installs a DesktopSystem built from the test's
 * settings and attaches a recording ad listener. Ad callbacks arrive from a worker thread, and
 * load and show delays run on a clock that moves when a test calls Advance. Tests therefore wait
 * for the system to be idle before they read the listener's lines. The manager's state is shared
 * between tests, so TearDown detaches the listener.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/app/application.h"
#include "framework/plugin_recording_listener.h"
#include "framework/plugin_sdk/vl_plugin_listener.h"
#include "framework/plugin_sdk/vl_plugin_sdk_mgr.h"
#include "framework/plugin_sdk/vl_system.h"
#include "plugin/desktop/desktop_system.h"

namespace {

using Vela::Desktop::AdBehaviour;
using Vela::Desktop::DesktopCall;
using Vela::Desktop::DesktopSettings;
using Vela::Desktop::DesktopSystem;
using Vela::VLPluginSDK::VLPluginSDKMgr;
using Strings = std::vector<std::string>;

// A desktop system installed as the plug-in, with a recording ad listener.
class DesktopPlugin : public testing::Test {
protected:
    // The system goes in first because the three init calls after it are passed on to it and show
    // up in its call log. A test may call Start again to replace the system with one that has
    // other settings.
    void Start(DesktopSettings settings) {
        system_ = std::make_shared<DesktopSystem>(std::move(settings));
        VLPluginSDKMgr::Init(system_);
        VLPluginSDKMgr::InitOtherSDK("other");
        VLPluginSDKMgr::InitAnalysis("analysis");
        VLPluginSDKMgr::InitADS("ads", 1.0f);
        VLPluginSDKMgr::ADSListener(&listener_);
    }
    // Waiting comes before detaching, so that no worker callback is still using listener_ when the
    // fixture is destroyed. The pointer is null if a test never called Start.
    void TearDown() override {
        if (system_)
            system_->WaitIdle();
        VLPluginSDKMgr::ADSListener(nullptr);
    }
    // Moves the simulated clock, then waits for the callbacks that became due, so their results
    // can be read on return. Start must have run first.
    void Step(float seconds) {
        system_->Advance(seconds);
        system_->WaitIdle();
    }

    RecordingAdsListener listener_;
    std::shared_ptr<DesktopSystem> system_;
};

TEST_F(DesktopPlugin, EachPlacementLoadsFailsOrLacksPermissionAsItIsTold) {
    DesktopSettings s;
    s.loadDelay = 1;
    s.slowLoadDelay = 10;
    // The banner is not listed and so loads normally after loadDelay; the slow placement uses
    // slowLoadDelay instead.
    s.placements = {{"rect", AdBehaviour::Fail},
                    {"interstitial", AdBehaviour::Slow},
                    {"rewardedvideo", AdBehaviour::NoPermission}};
    Start(s);
    auto ads = VLPluginSDKMgr::VLADSPlugin();
    for (const char* id : {"banner", "rect", "interstitial", "rewardedvideo"}) {
        ads->Create(id);
        ads->LoadAds(id);
    }
    // The clock has not moved yet, so waiting here lets the worker take the requests without any
    // load coming due.
    system_->WaitIdle();
    EXPECT_EQ(listener_.Lines(), Strings{});  // nothing before the load delay

    Step(1.0f);
    EXPECT_EQ(listener_.Lines(),
              (Strings{"onAdLoaded banner", "onAdFailedToLoad rect", "onAdLoaded rewardedvideo"}));
    struct Case {
        const char* id;
        bool ready;
        bool permission;
    };
    // Readiness and permission are independent: a placement without permission still loads and
    // reports ready, while a failed or pending one keeps its permission.
    for (Case c : {Case{"banner", true, true}, Case{"rect", false, true},
                   Case{"interstitial", false, true}, Case{"rewardedvideo", true, false}}) {
        EXPECT_EQ(ads->AdsIsReady(c.id), c.ready) << c.id;
        EXPECT_EQ(ads->IsPermission(c.id), c.permission) << c.id;
    }

    // Together with the first second this makes 10, the slow load delay.
    Step(9.0f);
    EXPECT_EQ(listener_.Lines().back(), "onAdLoaded interstitial");
    EXPECT_TRUE(ads->AdsIsReady("interstitial"));
    for (auto t : listener_.Threads())
        EXPECT_NE(t, std::this_thread::get_id());
}

TEST_F(DesktopPlugin, FullScreenAdsOpenAndCloseWithTheirCallbacks) {
    DesktopSettings s;
    s.loadDelay = 0;
    s.showDuration = 2;
    Start(s);
    auto ads = VLPluginSDKMgr::VLADSPlugin();
    // Such a request is dropped, not held until the load finishes: the expected lines have a
    // single start, after both loads.
    ads->ShowAds("rewardedvideo");  // not loaded: nothing opens
    for (const char* id : {"interstitial", "rewardedvideo"}) {
        ads->Create(id);
        ads->LoadAds(id);
    }
    system_->WaitIdle();
    ads->ShowAds("rewardedvideo");
    system_->WaitIdle();
    EXPECT_EQ(system_->OpenAd(), "rewardedvideo");
    // Showing an ad uses up its load, so it stops being ready as soon as it opens.
    EXPECT_FALSE(ads->AdsIsReady("rewardedvideo"));
    // Ignored rather than queued: the interstitial is loaded, yet it has no opening line even
    // after the video closes.
    ads->ShowAds("interstitial");  // one full-screen ad at a time
    // Equals showDuration, so the video runs to its end and reports completion and the reward
    // before it closes.
    Step(2.0f);
    EXPECT_EQ(system_->OpenAd(), "");
    EXPECT_EQ(
        listener_.Lines(),
        (Strings{"onAdLoaded interstitial", "onAdLoaded rewardedvideo", "onAdStarted rewardedvideo",
                 "onAdOpened rewardedvideo", "onAdCompleted rewardedvideo",
                 "onAdRewarded rewardedvideo complete", "onAdClosed rewardedvideo"}));
}

TEST_F(DesktopPlugin, AnAdLeftOpenClosesWhenToldAndASkippedVideoIsNotComplete) {
    DesktopSettings s;
    s.loadDelay = 0;
    s.showDuration = 0;  // stays open until closed
    Start(s);
    auto ads = VLPluginSDKMgr::VLADSPlugin();
    ads->Create("rewardedvideo");
    ads->LoadAds("rewardedvideo");
    system_->WaitIdle();
    ads->ShowAds("rewardedvideo");
    // Far beyond any usual show time, to prove that a duration of 0 means no automatic close.
    Step(100.0f);
    EXPECT_EQ(system_->OpenAd(), "rewardedvideo");
    // The false marks the video as not watched to the end: onAdCompleted is left out and the
    // reward callback says skipped instead of complete.
    system_->CloseAd("rewardedvideo", false);
    system_->WaitIdle();
    EXPECT_EQ(listener_.Lines(),
              (Strings{"onAdLoaded rewardedvideo", "onAdStarted rewardedvideo",
                       "onAdOpened rewardedvideo", "onAdRewarded rewardedvideo skipped",
                       "onAdClosed rewardedvideo"}));
}

TEST_F(DesktopPlugin, BannersShowHideAndMoveWithoutCallbacks) {
    DesktopSettings s;
    s.loadDelay = 0;
    Start(s);
    auto ads = VLPluginSDKMgr::VLADSPlugin();
    ads->Create("banner");
    // A banner becomes visible without a LoadAds call and without waiting for the worker, unlike
    // the full-screen ads.
    ads->ShowAds("banner");
    EXPECT_TRUE(system_->BannerVisible("banner"));
    ads->ForceUpdatePosition("banner", 10, 20);
    ads->HideAds("banner");
    EXPECT_FALSE(system_->BannerVisible("banner"));
    ads->Destory("banner");
    auto calls = system_->Calls();
    // Start has already logged its own init calls, so just the last five are compared; this check
    // keeps the iterator arithmetic below in range.
    ASSERT_GE(calls.size(), 5u);
    EXPECT_EQ(std::vector<DesktopCall>(calls.end() - 5, calls.end()),
              (std::vector<DesktopCall>{{"ads.Create", {"banner"}},
                                        {"ads.ShowAds", {"banner"}},
                                        {"ads.ForceUpdatePosition", {"banner", "10", "20"}},
                                        {"ads.HideAds", {"banner"}},
                                        {"ads.Destory", {"banner"}}}));
}

// A game left running for days makes calls without end: the log keeps the latest.
TEST_F(DesktopPlugin, TheCallLogKeepsTheLatestCallsOnly) {
    Start(DesktopSettings{});
    // Removes the calls logged by Start, so that the sizes below count analytics calls alone.
    system_->ClearCalls();
    auto analytics = VLPluginSDKMgr::VLAnalysisPlugin();
    for (int i = 0; i < 10000; ++i)
        analytics->onBegin("L" + std::to_string(i));
    const auto calls = system_->Calls();
    // The log may hold from 2048 to 4096 entries, so the test does not depend on how many old
    // calls are dropped at a time, as long as the newest one stays.
    EXPECT_LE(calls.size(), 4096u);
    EXPECT_GE(calls.size(), 2048u);
    EXPECT_EQ(calls.back(), (DesktopCall{"analytics.onBegin", {"L9999"}}));
}

TEST_F(DesktopPlugin, RecordsStartUpStoreAndAgreementCalls) {
    Start({});
    EXPECT_EQ(VLPluginSDKMgr::ChannelName(), "default");
    VLPluginSDKMgr::VLOtherSDKPlugin()->CustomMethod("Tap", "CheckRealNameInfoByUUID", {"u-1"});
    VLPluginSDKMgr::VLOtherSDKPlugin()->CustomMethod("OppoGameCenter", "DoGetVerifiedInfo", {});
    VLPluginSDKMgr::AgreeUserAgreement();
    // Arguments are logged as one flat list of strings: the store name and method come first, an
    // empty argument list adds nothing, and the 1.0f given to InitADS appears as 1.
    EXPECT_EQ(system_->Calls(),
              (std::vector<DesktopCall>{
                  {"InitVLPluginListener", {}},
                  {"InitOtherSDK", {"other"}},
                  {"InitAnalysis", {"analysis"}},
                  {"InitAds", {"ads", "1"}},
                  {"store.CustomMethod", {"Tap", "CheckRealNameInfoByUUID", "u-1"}},
                  {"store.CustomMethod", {"OppoGameCenter", "DoGetVerifiedInfo"}},
                  {"AgreeUserAgreement", {}},
              }));

    DesktopSettings named;
    named.channelName = "oppo";
    // The second Start replaces the installed system, and the channel name then comes from the new
    // one.
    Start(named);
    EXPECT_EQ(VLPluginSDKMgr::ChannelName(), "oppo");
}

TEST_F(DesktopPlugin, AnalyticsAreJsonLinesInThePersistentDataFolder) {
    auto dir =
        std::filesystem::temp_directory_path() / ("escape-analytics-" + std::to_string(::getpid()));
    // Leftovers from an earlier run with the same process id would add to the three lines counted
    // below.
    std::filesystem::remove_all(dir);
    std::string before = engine::Application::PersistentDataPath();
    // The path is set before anything is logged, so the analytics file is created in the temporary
    // folder.
    engine::Application::PersistentDataPath(dir.string());
    Start({});
    auto analytics = VLPluginSDKMgr::VLAnalysisPlugin();
    // The literal is split because a hex escape takes in every hex digit that follows: joined, the
    // last byte and the 3 would be read as one escape, \xA13.
    analytics->onBegin(
        "\xE5\x85\xB3\xE5\x8D\xA1"
        "3");
    analytics->onFaild(
        "\xE5\x85\xB3\xE5\x8D\xA1"
        "3",
        "\xE6\xB8\xB8\xE6\x88\x8F\xE5\xA4\xB1\xE8\xB4\xA5");
    analytics->CustomEvent("shop", {{"item", std::string("key")}, {"price", 2.5}});
    // Restored before the assertions, since a failing ASSERT leaves the test at once and later
    // tests would inherit the temporary path.
    engine::Application::PersistentDataPath(before);

    std::ifstream file(dir / "Analytics.jsonl");
    std::vector<nlohmann::json> lines;
    for (std::string line; std::getline(file, line);)
        lines.push_back(nlohmann::json::parse(line));
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0]["event"], "onBegin");
    EXPECT_EQ(lines[0]["missionID"],
              "\xE5\x85\xB3\xE5\x8D\xA1"
              "3");
    EXPECT_EQ(lines[1]["failedCause"], "\xE6\xB8\xB8\xE6\x88\x8F\xE5\xA4\xB1\xE8\xB4\xA5");
    // Comparing parsed values makes the order of keys and the spacing in the file irrelevant.
    EXPECT_EQ(lines[2]["parameters"], nlohmann::json::parse(R"({"item":"key","price":2.5})"));
    EXPECT_TRUE(lines[2]["time"].is_number());
    std::filesystem::remove_all(dir);
}

TEST_F(DesktopPlugin, LeavingWaitsForAnOpenFullScreenAd) {
    int quits = 0;
    DesktopSettings s;
    // Replaces the engine's quit request with a counter, so the test sees when and how often
    // quitting happens.
    s.quit = [&] { ++quits; };
    Start(s);
    // This flag is what marks a full-screen ad as open here; no ad is actually shown.
    VLPluginSDKMgr::SetAppPauseOnBackground(true);
    VLPluginSDKMgr::ExiteGame();
    EXPECT_EQ(quits, 0);
    EXPECT_FALSE(system_->QuitRequested());
    // Clearing the flag carries out the quit that was held back, once. With the flag down, the
    // next ExiteGame takes effect immediately.
    VLPluginSDKMgr::SetAppPauseOnBackground(false);
    EXPECT_EQ(quits, 1);
    EXPECT_TRUE(system_->QuitRequested());
    VLPluginSDKMgr::ExiteGame();
    EXPECT_EQ(quits, 2);
}

TEST_F(DesktopPlugin, LeavingAsksTheEngineToQuitByDefault) {
    // The request is a flag shared by the whole process, so it is cleared before the test to avoid
    // a false pass and afterwards to leave nothing for other tests.
    engine::Application::ClearQuitRequest();
    Start({});
    VLPluginSDKMgr::ExiteGame();
    EXPECT_TRUE(engine::Application::QuitRequested());
    engine::Application::ClearQuitRequest();
}

TEST_F(DesktopPlugin, NamedEventsComeFromTheWorkerThread) {
    Start({});
    std::mutex lock;
    std::vector<std::pair<std::string, std::thread::id>> seen;
    VLPluginSDKMgr::VLPluginListener()->AddEvent("ChangeUserUUID", [&](const std::string& d) {
        // The handler runs on the worker thread while seen belongs to the test, so both sides take
        // the lock.
        std::lock_guard guard(lock);
        seen.emplace_back(d, std::this_thread::get_id());
    });
    system_->FireEvent("ChangeUserUUID", "uuid-7");
    // No handler has this name, so the event is dropped and seen keeps a single entry.
    system_->FireEvent("Other", "x");
    system_->FireAds([](auto& l) { l.onAdClicked("banner"); });
    // Wait before taking the lock: the handler needs it too, so waiting while holding it would
    // never end.
    system_->WaitIdle();
    std::lock_guard guard(lock);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].first, "uuid-7");
    EXPECT_NE(seen[0].second, std::this_thread::get_id());
    EXPECT_EQ(listener_.Lines(), Strings{"onAdClicked banner"});
}

}  // namespace
