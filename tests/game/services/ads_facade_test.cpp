/*
 * Tests the ad facade from its placement ids and texts up to a whole rewarded video. In the full
 * tests a request goes from AdsUtils through TGADSManager and its adapter to the desktop plug-in,
 * and the outcome returns as a RewardedVideoOverADS event whose first argument tells whether the
 * video was watched. What the plug-in sends reaches the game only when frames run, because a
 * helper component drives the event bus and the scheduler, so the tests settle between steps.
 * Static ids, adapters and singletons are put back after use.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/app/application.h"
#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/scene/type_registry.h"
#include "framework/event_manager.h"
#include "framework/plugin_sdk/vl_ads_code.h"
#include "framework/plugin_sdk/vl_ads_manager.h"
#include "framework/plugin_sdk/vl_ads_unit.h"
#include "framework/plugin_sdk/vl_dialog_manager.h"
#include "framework/plugin_sdk/vl_dialog_plugin.h"
#include "framework/plugin_sdk/vl_plugin_sdk_mgr.h"
#include "framework/schedule.h"
#include "game/services/ads_debug.h"
#include "game/services/ads_utils.h"
#include "game/services/tg_ads_manager.h"
#include "game/services/vl_ads_to_tg_ads_adpater.h"
#include "plugin/desktop/desktop_system.h"
#include "support/app_fixture.h"

namespace {

using Vela::VLAdsCode;
using Vela::VLEventArgs;
using Vela::Desktop::AdBehaviour;

// The director's late step: the event bus and the scheduler, every frame.
class LateStep : public engine::Behaviour {
public:
    // Borrowed, not owned: both pointers lead to members of the fixture and are set before the
    // first frame, because LateUpdate uses them without a check.
    Vela::VLEventManager* events = nullptr;
    Vela::VLSchedule* schedule = nullptr;

protected:
    void LateUpdate() override {
        events->Update();
        schedule->Update(engine::Time::DeltaTime());
    }
};

// Dialogs the game asked for, answered by nobody.
struct DialogLog : Vela::VLPluginSDK::VLDialogPlugin {
    // One entry per dialog, its parts joined with a bar. An empty title, "No Permission!" and
    // "close" give "|No Permission!|close", so an entry starting with a bar had no title.
    std::vector<std::string> shown;
    // Counts up from 1, so each dialog gets an id of its own and none gets 0.
    int next = 1;
    int VLShowDialog(const std::string& t, const std::string& m) override {
        shown.push_back(t + "|" + m);
        return next++;
    }
    int VLShowDialogClose(const std::string& t, const std::string& m,
                          const std::string& c) override {
        shown.push_back(t + "|" + m + "|" + c);
        return next++;
    }
    int VLShowDialogOK(const std::string& t, const std::string& m, const std::string& o,
                       const std::string& c) override {
        shown.push_back(t + "|" + m + "|" + o + "|" + c);
        return next++;
    }
    void VLDissmissDialog(int) override {}
};

// The caller of a rewarded video: a component, as the panels and cells are.
class VideoCaller : public engine::Behaviour {
public:
    // One entry for each event heard, so the length shows how often the caller was answered and
    // the values show with what.
    std::vector<bool> answers;
    void OnVideo(const std::string& tag, const VLEventArgs& args) {
        EXPECT_EQ(tag, "RewardedVideoOverADS");
        // An argument that is missing or not a bool is recorded as false, that is, as not watched.
        answers.push_back(args.GetBool(0).value_or(false));
    }
    // The handler is bound to this component, which lets an answer be dropped once the component
    // has been destroyed.
    Vela::VLEventHandler Handler() {
        return Vela::VLEventHandler::Bind(this, &VideoCaller::OnVideo);
    }
};

// Creating the units can rewrite these static ids, so a test that does so calls this to give later
// ones the plain names again.
void ResetIds() {
    TGADSManager::BannerAdsID = "banner";
    TGADSManager::RectAdsID = "rect";
    TGADSManager::InterstitialAdsID = "interstitial";
    TGADSManager::RewardedvideoAdsID = "rewardedvideo";
}

TEST(AdsFacadeIds, StayPlainUnlessZhAdsOnAChineseDevice) {
    struct Case {
        const char* locale;
        bool isZhAds;
        const char* banner;
    };
    // The suffix needs both the flag and a zh-CN device: zh-CN without the flag stays plain, and
    // so does zh-TW with it.
    for (Case c : {Case{"zh-CN", true, "banner-zh"}, Case{"zh-CN", false, "banner"},
                   Case{"en-US", true, "banner"}, Case{"zh-TW", true, "banner"}}) {
        engine::Application::SystemLocale(c.locale);
        auto units = VLAdsToTGAdsAdpater::createVLAdsUnit(c.isZhAds);
        // Derived from the expected banner id, so one column of the table covers the four
        // placements: "banner-zh" leads to "rect-zh" and so on.
        std::string suffix = std::string(c.banner) == "banner" ? "" : "-zh";
        // Has to be an ASSERT, because the lines below index four entries.
        ASSERT_EQ(units.size(), 4u);
        EXPECT_EQ(units[0]->AdsID(), c.banner) << c.locale;
        EXPECT_EQ(units[1]->AdsID(), "rect" + suffix);
        EXPECT_EQ(units[2]->AdsID(), "interstitial" + suffix);
        EXPECT_EQ(units[3]->AdsID(), "rewardedvideo" + suffix);
        EXPECT_EQ(TGADSManager::BannerAdsID, c.banner);
        // The units come back through a common base pointer, so the casts check the kind behind
        // each one; the rect placement is served by a banner unit.
        EXPECT_NE(std::dynamic_pointer_cast<Vela::VLBannerUnit>(units[1]), nullptr);
        EXPECT_NE(std::dynamic_pointer_cast<Vela::VLInterstitialUnit>(units[2]), nullptr);
        EXPECT_TRUE(units[3]->IsRewardedVideoAds());
        // Done within the loop, since otherwise "banner-zh" from one case would still be set when
        // the next begins.
        ResetIds();
    }
    engine::Application::SystemLocale("");
}

TEST(AdsFacadeInert, AnswersNothingWithoutAnAdapterAndErrorBeforeItsInit) {
    TGADSManager::Init(nullptr);
    EXPECT_EQ(TGADSManager::ShowInterstitial(), 0);
    EXPECT_EQ(TGADSManager::ShowRewardedVideo(), 0);
    EXPECT_FALSE(TGADSManager::AdsIsPermission("rewardedvideo"));
    TGADSManager::HideBanner("banner");  // does nothing, does not crash

    TGADSManager::Init(std::make_shared<VLAdsToTGAdsAdpater>());
    // The adapter is in place but its own Init has not run. That answers 5, distinct from the 0
    // given when there is no adapter.
    EXPECT_EQ(TGADSManager::ShowInterstitial(), 5);
    EXPECT_EQ(TGADSManager::ShowRewardedVideo(), 5);
    EXPECT_FALSE(TGADSManager::AdsIsReady("rewardedvideo"));
    TGADSManager::ShowBanner("banner");
    TGADSManager::Init(nullptr);
}

TEST(AdsUtilsTexts, FollowTheLanguage) {
    auto zh = AdsUtils::TextsFor("zh-cn");
    EXPECT_EQ(zh.noPermission, "没有权限，无法获得广告!");
    EXPECT_EQ(zh.noReady, "视频广告未填充!");
    EXPECT_EQ(zh.closeBtn, "关闭");
    // Only "zh-cn" selects the Chinese texts; another Chinese region such as "zh-hk" gets English,
    // as does a code with no texts of its own.
    for (const char* code : {"en", "zh-hk", "jp"}) {
        auto en = AdsUtils::TextsFor(code);
        EXPECT_EQ(en.noPermission, "No Permission!") << code;
        EXPECT_EQ(en.noReady, "No RewardedVideo!");
        EXPECT_EQ(en.closeBtn, "close");
    }
}

// The game's ad facade over the real ad manager and the desktop plug-in.
class AdsFacade : public engine::testing::AppFixture {
public:
    void SetUp() override {
        AppFixture::SetUp();
        // The singletons borrow these fixture members, so TearDown takes them back before the
        // members are destroyed.
        Vela::VLEventManager::SP(&events);
        Vela::VLSchedule::SP(&schedule);
        auto* step = engine::GameObject::Create("Director")->AddComponent<LateStep>();
        step->events = &events;
        step->schedule = &schedule;
        Vela::Desktop::DesktopSettings settings;
        settings.loadDelay = 0;
        settings.showDuration = 1;
        settings.overlay = false;
        desktop = std::make_shared<Vela::Desktop::DesktopSystem>(settings);
        Vela::VLPluginSDK::VLPluginSDKMgr::Init(desktop);
        Vela::VLDialogManager::Plugin(dialogs);
        caller = engine::GameObject::Create("Caller")->AddComponent<VideoCaller>();
        adapter = std::make_shared<VLAdsToTGAdsAdpater>();
        TGADSManager::Init(adapter);
        // Comes after the plug-in has been registered, and is needed before a request can succeed:
        // until then the adapter answers with its error code.
        adapter->Init("desktop ads", 1.0f, false);
    }
    void TearDown() override {
        // Lets unfinished plug-in work end and be delivered while the bus and the scheduler still
        // exist; after the lines below it would have nowhere to go.
        desktop->WaitIdle();
        Frames(1);
        TGADSManager::Init(nullptr);
        Vela::VLDialogManager::Plugin(nullptr);
        Vela::VLEventManager::SP(nullptr);
        Vela::VLSchedule::SP(nullptr);
        AppFixture::TearDown();
    }
    // Lets the plug-in's clock run on, then frames deliver what it sent.
    void Settle(float seconds = 0) {
        desktop->Advance(seconds);
        desktop->WaitIdle();
        Frames(1);
        // A second round, because handling the first batch can make the game ask the plug-in for
        // more, and that reply needs another frame to arrive.
        desktop->WaitIdle();
        Frames(1);
    }
    // Expects a rewarded video to be open, closes it and delivers the outcome. The flag says
    // whether it ran to the end, and so whether a reward is due.
    void Watch(bool toTheEnd) {
        ASSERT_EQ(desktop->OpenAd(), "rewardedvideo");
        desktop->CloseAd("rewardedvideo", toTheEnd);
        Settle();
    }

    // Declared before the pointers below and therefore destroyed after them, so the bus and the
    // scheduler outlast the fixture's hold on the plug-in and the adapter.
    Vela::VLEventManager events;
    Vela::VLSchedule schedule;
    std::shared_ptr<Vela::Desktop::DesktopSystem> desktop;
    std::shared_ptr<DialogLog> dialogs = std::make_shared<DialogLog>();
    std::shared_ptr<VLAdsToTGAdsAdpater> adapter;
    VideoCaller* caller = nullptr;
};

TEST_F(AdsFacade, AVideoWatchedToTheEndAnswersTrueOnce) {
    // The first settling gives the placements time to load; a request made earlier could find no
    // video ready.
    Settle();
    AdsUtils::SP().ShowRewardedVideo(caller->Handler());
    Settle();
    EXPECT_TRUE(AdsUtils::SP().Waiting());
    Watch(true);
    EXPECT_EQ(caller->answers, std::vector<bool>{true});
    EXPECT_FALSE(AdsUtils::SP().Waiting());

    // A second reward event reaches nobody.
    events.ExecuteEvent("RewardedVideoOverADS", {true});
    Frames(1);
    // Still a single entry: the handler was released with its first answer, so a repeated reward
    // cannot be granted twice.
    EXPECT_EQ(caller->answers, std::vector<bool>{true});
    EXPECT_TRUE(dialogs->shown.empty());
}

TEST_F(AdsFacade, ASkippedVideoAnswersFalse) {
    Settle();
    AdsUtils::SP().ShowRewardedVideo(caller->Handler());
    Settle();
    Watch(false);
    // Skipping is an answer too. The caller hears false, unlike a request that never opened a
    // video, where it hears nothing.
    EXPECT_EQ(caller->answers, std::vector<bool>{false});
}

TEST_F(AdsFacade, WithoutPermissionOrAVideoADialogSaysWhyAndTheCallerHearsNothing) {
    desktop->SetBehaviour("rewardedvideo", AdBehaviour::NoPermission);
    Settle();
    AdsUtils::SP().ShowRewardedVideo(caller->Handler());
    // Nothing is loaded yet for a slow placement.
    desktop->SetBehaviour("rewardedvideo", AdBehaviour::Slow);
    // The video has to be loaded anew for the slow behaviour to matter; the request right after it
    // then comes too early.
    Vela::VLAdsManager::SP().Unit("rewardedvideo")->Load();
    AdsUtils::SP().ShowRewardedVideo(caller->Handler());
    Settle();
    // The number is asserted before indexing. The first entry belongs to the missing permission
    // and the second to the missing video.
    ASSERT_EQ(dialogs->shown.size(), 2u);
    EXPECT_EQ(dialogs->shown[0],
              "|" + AdsUtils::SP().NoPermissionText() + "|" + AdsUtils::SP().CloseBtnText());
    EXPECT_EQ(dialogs->shown[1],
              "|" + AdsUtils::SP().NoReadyText() + "|" + AdsUtils::SP().CloseBtnText());
    EXPECT_TRUE(caller->answers.empty());
    EXPECT_EQ(desktop->OpenAd(), "");
}

TEST_F(AdsFacade, ANewRequestWhileWaitingReplacesTheHandler) {
    Settle();
    AdsUtils::SP().ShowRewardedVideo(caller->Handler());
    Settle();
    // The first video closes without a reward: the request stays waiting.
    desktop->FireAds([](Vela::VLPluginSDK::IVLADSListener& l) { l.onAdClosed("rewardedvideo"); });
    Settle();
    EXPECT_TRUE(AdsUtils::SP().Waiting());
    auto* second = engine::GameObject::Create("Second")->AddComponent<VideoCaller>();
    // The earlier request is still waiting, so this one must take its place. The single reward
    // then goes to the second caller alone and the first records nothing.
    AdsUtils::SP().ShowRewardedVideo(second->Handler());
    Settle();
    Watch(true);
    EXPECT_TRUE(caller->answers.empty());
    EXPECT_EQ(second->answers, std::vector<bool>{true});
}

TEST_F(AdsFacade, AnAnswerForACallerThatIsGoneIsDropped) {
    Settle();
    AdsUtils::SP().ShowRewardedVideo(caller->Handler());
    Settle();
    engine::Destroy(caller->GetGameObject());
    Frames(1);
    // Starts after the caller was destroyed, so the message found below comes from the dropped
    // answer and not from the destruction.
    engine::LogCapture log;
    Watch(true);
    EXPECT_TRUE(log.Contains("gone"));
    // Dropping the answer still ends the wait; otherwise the state would stay stuck on a caller
    // that no longer exists.
    EXPECT_FALSE(AdsUtils::SP().Waiting());
}

TEST_F(AdsFacade, ANotBoolRewardArgumentCountsAsNotWatched) {
    Settle();
    AdsUtils::SP().ShowRewardedVideo(caller->Handler());
    // The event runs its handlers within this call, so the answer can be checked without a frame
    // in between.
    events.ExecuteEvent("RewardedVideoOverADS", {std::string("yes")});
    EXPECT_EQ(caller->answers, std::vector<bool>{false});
}

// Permitted and loaded, yet the show is refused.
struct RefusingAdapter : AdsDebug {
    // Only the show is changed; the other answers come from AdsDebug, so the request passes the
    // checks made before it and fails at the last step.
    int ShowRewardedVideo() override { return static_cast<int>(VLAdsCode::NoReady); }
};

TEST_F(AdsFacade, ARefusedShowSaysSoInsteadOfWaiting) {
    TGADSManager::Init(std::make_shared<RefusingAdapter>());
    AdsUtils::SP().ShowRewardedVideo(caller->Handler());
    // No event will follow a refused show, so the wait has to be called off at once; a handler
    // left behind would take the stray event below as its own answer.
    EXPECT_FALSE(AdsUtils::SP().Waiting());
    ASSERT_EQ(dialogs->shown.size(), 1u);
    EXPECT_NE(dialogs->shown[0].find(AdsUtils::SP().NoReadyText()), std::string::npos);
    // A stray reward event afterwards reaches nobody.
    events.ExecuteEvent("RewardedVideoOverADS", {true});
    EXPECT_TRUE(caller->answers.empty());
}

TEST_F(AdsFacade, TheDebugAdapterRewardsAtOnce) {
    TGADSManager::Init(std::make_shared<AdsDebug>());
    EXPECT_EQ(TGADSManager::ShowInterstitial(), 4);
    AdsUtils::SP().ShowRewardedVideo(caller->Handler());
    // No frame runs between the request and this check: the reward arrives inside the show call.
    // The handler therefore has to be registered before the adapter is asked to show, or this
    // answer would be lost.
    EXPECT_EQ(caller->answers, std::vector<bool>{true});
}

}  // namespace
