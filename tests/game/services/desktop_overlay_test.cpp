/*
 * Runs the game's ads and dialogs through the desktop plug-in with its overlay drawn, and checks
 * both what is on screen and which answers return to the caller. Requests go through the ad and
 * dialog managers to the plug-in's worker; LateStep hands out the resulting events on the main
 * thread, once a frame. A test therefore has to Settle after a request before it looks at the
 * result. The event manager, schedule and ad adapter are installed globally by SetUp and taken out
 * by TearDown. SilentOverlay repeats the setup with a plug-in that sends no reward.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/rect_transform.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/render/presentation.h"
#include "engine/render/render_device.h"
#include "engine/render/screen.h"
#include "engine/scene/type_registry.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "framework/event_manager.h"
#include "framework/plugin_sdk/vl_ads_manager.h"
#include "framework/plugin_sdk/vl_ads_unit.h"
#include "framework/plugin_sdk/vl_dialog_manager.h"
#include "framework/plugin_sdk/vl_plugin_sdk_mgr.h"
#include "framework/schedule.h"
#include "game/services/ads_utils.h"
#include "game/services/tg_ads_manager.h"
#include "game/services/vl_ads_to_tg_ads_adpater.h"
#include "plugin/desktop/desktop_system.h"
#include "support/app_fixture.h"

namespace {

using Vela::VLEventArgs;
using Vela::Desktop::DesktopCall;
using Vela::Desktop::DesktopDialog;

// Drives the event manager and the schedule, which nothing else in this fixture updates. Without
// it, no answer would reach a test.
class LateStep : public engine::Behaviour {
public:
    // Neither pointer is owned or checked for null: both must be set before the first frame runs.
    Vela::VLEventManager* events = nullptr;
    Vela::VLSchedule* schedule = nullptr;

protected:
    void LateUpdate() override {
        events->Update();
        schedule->Update(engine::Time::DeltaTime());
    }
};

// Keeps every answer in order, so a test can check its value and also that it came only once.
class Answers : public engine::Behaviour {
public:
    std::vector<bool> video;
    std::vector<bool> dialog;
    void OnVideo(const std::string&, const VLEventArgs& args) {
        // An event without a boolean first argument is recorded as false.
        video.push_back(args.GetBool(0).value_or(false));
    }
    void OnDialog(bool b) { dialog.push_back(b); }
    Vela::VLEventHandler Video() { return Vela::VLEventHandler::Bind(this, &Answers::OnVideo); }
    Vela::VLDialogHandle Dialog() { return Vela::VLDialogHandle::Bind(this, &Answers::OnDialog); }
};

// The game's ads on the desktop plug-in with its overlay drawn, as a player sees them.
class DesktopOverlay : public engine::testing::AppFixture {
public:
    void SetUp() override {
        AppFixture::SetUp();
        Vela::VLDialogManager::RegisterType(engine::TypeRegistry::Main());
        // The pixel and position checks below are worked out for this size.
        engine::Screen::Size(640, 1136);
        // These globals point at members of the fixture, so TearDown must clear them before the
        // members are destroyed.
        Vela::VLEventManager::SP(&events);
        Vela::VLSchedule::SP(&schedule);
        auto* step = engine::GameObject::Create("Director")->AddComponent<LateStep>();
        step->events = &events;
        step->schedule = &schedule;
        Vela::Desktop::DesktopSettings settings;
        // With no load delay, the Settle at the end of SetUp is enough for the ads to load.
        settings.loadDelay = 0;
        settings.countdown = 3;
        settings.overlay = true;
        desktop = std::make_shared<Vela::Desktop::DesktopSystem>(settings);
        Vela::VLPluginSDK::VLPluginSDKMgr::Init(desktop);
        answers = engine::GameObject::Create("Answers")->AddComponent<Answers>();
        adapter = std::make_shared<VLAdsToTGAdsAdpater>();
        TGADSManager::Init(adapter);
        // Comes after the plug-in is current and the manager has its adapter, since both take part
        // in what this starts.
        adapter->Init("desktop ads", 1.0f, false);
        Settle();
    }
    void TearDown() override {
        // Lets the worker finish while the event manager and the schedule are still installed.
        desktop->WaitIdle();
        TGADSManager::Init(nullptr);
        Vela::VLEventManager::SP(nullptr);
        Vela::VLSchedule::SP(nullptr);
        // A test that stops while a video is open would otherwise leave game time at 0 for the
        // tests after it.
        engine::Time::TimeScale(1);
        AppFixture::TearDown();
    }
    // Frames until the plug-in's worker and the main thread are both done.
    void Settle(int frames = 2) {
        // Waiting once is not enough, because a frame can give the worker new work and the worker
        // can post new events. The default of 2 makes three rounds of wait and frame, so each
        // Settle also moves time on by three frames.
        for (int i = 0; i < frames; ++i) {
            desktop->WaitIdle();
            Frames(1);
        }
        desktop->WaitIdle();
        Frames(1);
    }
    // Calls the button directly, without a pointer event, so a pass does not show that the button
    // could be reached on screen.
    void Press(const std::string& path) {
        engine::GameObject* go = engine::GameObject::Find(path);
        ASSERT_NE(go, nullptr) << path;
        ASSERT_TRUE(go->ActiveInHierarchy()) << path;
        go->GetComponent<engine::Button>()->Press();
        Settle();
    }
    // False for a hidden object and also for a path that does not exist, so a misspelt path would
    // pass an EXPECT_FALSE.
    bool Shown(const std::string& path) {
        engine::GameObject* go = engine::GameObject::Find(path);
        return go != nullptr && go->ActiveInHierarchy();
    }
    // The frame as drawn now; saved when ESCAPE_SHOTS names a folder.
    std::unique_ptr<engine::RenderDevice> Draw(const char* name) {
        // The same size as the Screen set in SetUp, so pixel checks can use screen coordinates.
        auto device = engine::RenderDevice::CreateHeadless(640, 1136);
        engine::Presentation::DrawFrame(*device);
        if (const char* dir = std::getenv("ESCAPE_SHOTS"))
            device->SaveFrame(std::string(dir) + "/" + name + ".png");
        return device;
    }
    // Whether the pixel (from the top-left) has the colour 0xRRGGBB, give or take a step.
    static bool Is(engine::RenderDevice& d, int x, int y, unsigned rgb) {
        std::uint8_t p[4] = {};
        d.ReadPixel(x, y, p);
        // 0x3FA7A0 splits into 63, 167 and 160. Each may be off by up to 2, so a red of 61 to 65
        // passes; alpha is ignored.
        int want[3] = {int(rgb >> 16) & 0xFF, int(rgb >> 8) & 0xFF, int(rgb) & 0xFF};
        for (int i = 0; i < 3; ++i) {
            if (std::abs(p[i] - want[i]) > 2)
                return false;
        }
        return true;
    }

    // Declared before the plug-in and the adapter, so destroyed after the fixture's references to
    // them are released.
    Vela::VLEventManager events;
    Vela::VLSchedule schedule;
    std::shared_ptr<Vela::Desktop::DesktopSystem> desktop;
    std::shared_ptr<VLAdsToTGAdsAdpater> adapter;
    Answers* answers = nullptr;
};

TEST_F(DesktopOverlay, ARewardedVideoCountsDownInRealTimeWhileGameTimeStandsStill) {
    AdsUtils::SP().ShowRewardedVideo(answers->Video());
    Settle();
    ASSERT_TRUE(Shown("DesktopAds/Rewarded"));
    EXPECT_TRUE(Shown("DesktopAds/Rewarded/Skip"));
    EXPECT_FALSE(Shown("DesktopAds/Rewarded/Close"));
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
    auto* countdown =
        engine::GameObject::Find("DesktopAds/Rewarded/Countdown")->GetComponent<engine::Text>();
    // At most the three frames of Settle, 0.05 s, have passed, so the text still shows the full 3.
    EXPECT_EQ(countdown->GetText(), "Reward in 3 s");
    Draw("rewarded_countdown");

    Frames(60);  // one second of frames, while the game's clock is stopped
    EXPECT_EQ(countdown->GetText(), "Reward in 2 s");
    EXPECT_TRUE(answers->video.empty());
    // 60 and 150 frames make 3.5 s, past the countdown of 3 s.
    Frames(150);
    Settle();
    // Rewarded at zero; the video stays until it is closed.
    EXPECT_EQ(answers->video, std::vector<bool>{true});
    EXPECT_EQ(desktop->OpenAd(), "rewardedvideo");
    EXPECT_FALSE(Shown("DesktopAds/Rewarded/Skip"));
    Draw("rewarded_done");
    Press("DesktopAds/Rewarded/Close");
    EXPECT_EQ(desktop->OpenAd(), "");
    EXPECT_FALSE(Shown("DesktopAds/Rewarded"));
    // Game time resumes on closing, not when the reward is given.
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
    // Closing after the reward must not add a second answer.
    EXPECT_EQ(answers->video, std::vector<bool>{true});
}

TEST_F(DesktopOverlay, ASkippedVideoAnswersFalse) {
    AdsUtils::SP().ShowRewardedVideo(answers->Video());
    Settle();
    // Half a second, well inside the countdown, so no reward has been given and Skip is still
    // shown.
    Frames(30);
    Press("DesktopAds/Rewarded/Skip");
    EXPECT_EQ(answers->video, std::vector<bool>{false});
    EXPECT_EQ(desktop->OpenAd(), "");
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
}

TEST_F(DesktopOverlay, BannerAtTheBottomAndRectangleAtItsPoint) {
    TGADSManager::ShowBanner("banner");
    Settle();
    ASSERT_TRUE(Shown("DesktopAds/Banner"));
    auto shot = Draw("banner");
    // Pixels are counted from the top-left: the strip is the last 100 rows.
    EXPECT_TRUE(Is(*shot, 5, 1136 - 5, 0x3FA7A0));
    // The strip covers rows 1036 to 1135. The two points at rows 1131 and 1041, near opposite
    // edges, show that it spans the full width; row 1031 lies just above it.
    EXPECT_TRUE(Is(*shot, 635, 1136 - 95, 0x3FA7A0));
    EXPECT_FALSE(Is(*shot, 320, 1136 - 105, 0x3FA7A0));

    TGADSManager::HideBanner("banner");
    TGADSManager::ForceUpdatePosition("rect", 320, 400);
    TGADSManager::ShowBanner("rect");
    Settle();
    EXPECT_FALSE(Shown("DesktopAds/Banner"));
    ASSERT_TRUE(Shown("DesktopAds/Rect"));
    auto* rt = engine::GameObject::Find("DesktopAds/Rect")->GetRectTransform();
    // The point given is counted from the top-left, the anchored position from the centre with y
    // upwards: x is 320 - 320 = 0 and y is 568 - 400 = 168.
    EXPECT_EQ(rt->AnchoredPosition(), (engine::Vector2{0, 1136.0f / 2 - 400}));
    Draw("rect");
}

TEST_F(DesktopOverlay, AnInterstitialCoversTheBannerUntilItsCloseButton) {
    TGADSManager::ShowBanner("banner");
    EXPECT_EQ(TGADSManager::ShowInterstitial(), 4);
    Settle();
    EXPECT_TRUE(Shown("DesktopAds/Interstitial"));
    EXPECT_FALSE(Shown("DesktopAds/Banner"));
    Frames(600);  // it never closes by itself
    EXPECT_EQ(desktop->OpenAd(), "interstitial");
    Draw("interstitial");
    Press("DesktopAds/Interstitial/Close");
    Settle();
    EXPECT_FALSE(Shown("DesktopAds/Interstitial"));
    // The banner returns without being asked for again: the interstitial only covered it.
    EXPECT_TRUE(Shown("DesktopAds/Banner"));
}

TEST_F(DesktopOverlay, EscapeActsOnTheTopmostOnlyAndNeverLeaves) {
    auto* dialogs = Vela::VLDialogManager::SP();
    EXPECT_EQ(TGADSManager::ShowInterstitial(), 4);
    Settle();
    dialogs->ShowDialogClose("", "On top of the ad", "close", answers->Dialog());
    Settle();
    ASSERT_EQ(desktop->OpenDialogs().size(), 1u);

    // Escape: first the dialog goes, then the interstitial; the game stays.
    engine::InputState& input = engine::Input::State();
    input.BeginFrame();
    input.KeyDown(engine::KeyCode::Escape);
    Frames(1);
    // The overlay has already seen the key during the frame, and this call reports the same press
    // again. Together they may close only one layer, so the interstitial must still be open below.
    Vela::VLPluginSDK::VLPluginSDKMgr::ExiteGame();  // the director's back-key step, same frame
    // Releases the key and starts a new input frame, so that the frames in Settle do not take the
    // press for a new one.
    input.BeginFrame();
    input.KeyUp(engine::KeyCode::Escape);
    input.BeginFrame();
    Settle();
    EXPECT_TRUE(desktop->OpenDialogs().empty());
    // A dialog dismissed with Escape answers false, as its close button does.
    EXPECT_EQ(answers->dialog, std::vector<bool>{false});
    EXPECT_EQ(desktop->OpenAd(), "interstitial");

    // No key this time: the call alone closes the interstitial, and as there was something to
    // close, no quit is requested.
    Vela::VLPluginSDK::VLPluginSDKMgr::ExiteGame();
    Settle();
    EXPECT_EQ(desktop->OpenAd(), "");
    EXPECT_FALSE(desktop->QuitRequested());
}

TEST_F(DesktopOverlay, DialogsArePanelsWhoseButtonsAnswerOnce) {
    auto* dialogs = Vela::VLDialogManager::SP();
    auto ok = dialogs->ShowDialogOK("Rate us", "Do you like this game?", "OK", "Cancel",
                                    answers->Dialog());
    // 60 copies of 45 characters make 2700, enough to test the limit on the panel's height.
    std::string longText;
    for (int i = 0; i < 60; ++i)
        longText += "A long message that wraps across many lines. ";
    auto close = dialogs->ShowDialogClose("", longText, "close", answers->Dialog());
    Settle();
    // The overlay names each dialog's object by its id, which is how the tests find its buttons.
    std::string first = "DesktopAds/Dialogs/Dialog" + std::to_string(ok->ID);
    std::string second = "DesktopAds/Dialogs/Dialog" + std::to_string(close->ID);
    ASSERT_TRUE(Shown(first + "/Panel/OK"));
    EXPECT_TRUE(Shown(first + "/Panel/Title"));
    EXPECT_FALSE(Shown(second + "/Panel/Title"));  // no title when it is empty
    EXPECT_FALSE(Shown(second + "/Panel/OK"));
    // Newest on top; a long text stays inside the screen.
    EXPECT_GT(engine::GameObject::Find(second)->GetTransform()->GetSiblingIndex(),
              engine::GameObject::Find(first)->GetTransform()->GetSiblingIndex());
    EXPECT_LT(engine::GameObject::Find(second + "/Panel")->GetRectTransform()->SizeDelta().y,
              1136.0f);
    Draw("dialogs");

    Press(second + "/Panel/Close");
    Press(first + "/Panel/OK");
    // Both dialogs share one handler, so the list follows the order of the presses: Close gives
    // false, then OK gives true.
    EXPECT_EQ(answers->dialog, (std::vector<bool>{false, true}));
    EXPECT_TRUE(desktop->OpenDialogs().empty());
    EXPECT_FALSE(Shown(first));
}

TEST_F(DesktopOverlay, ADialogWithoutButtonsClosesByATapOutside) {
    auto* dialogs = Vela::VLDialogManager::SP();
    auto d = dialogs->ShowDialog("Note", "Tap anywhere", answers->Dialog());
    Settle();
    // The backdrop is itself a button, and pressing it counts as a refusal.
    Press("DesktopAds/Dialogs/Dialog" + std::to_string(d->ID) + "/Backdrop");
    EXPECT_EQ(answers->dialog, std::vector<bool>{false});
}

TEST_F(DesktopOverlay, NoPermissionShowsTheDialogUntilItsButton) {
    desktop->SetBehaviour("rewardedvideo", Vela::Desktop::AdBehaviour::NoPermission);
    AdsUtils::SP().ShowRewardedVideo(answers->Video());
    Settle();
    // A copy, so the id is still at hand for the press below.
    auto open = desktop->OpenDialogs();
    ASSERT_EQ(open.size(), 1u);
    EXPECT_EQ(open[0].message, AdsUtils::SP().NoPermissionText());
    EXPECT_EQ(open[0].form, DesktopDialog::Form::Close);
    // Two seconds, to show that the dialog does not go away by itself.
    Frames(120);
    EXPECT_EQ(desktop->OpenDialogs().size(), 1u);
    Draw("no_permission");
    Press("DesktopAds/Dialogs/Dialog" + std::to_string(open[0].id) + "/Panel/Close");
    EXPECT_TRUE(desktop->OpenDialogs().empty());
    // The caller gets no answer at all here, not even false.
    EXPECT_TRUE(answers->video.empty());
}

}  // namespace

namespace {

// Lets the base SetUp run, then puts a silent plug-in and a new adapter in place of the first
// pair. The event manager, schedule and answers of the base are kept.
class SilentOverlay : public DesktopOverlay {
public:
    void SetUp() override {
        DesktopOverlay::SetUp();
        desktop.reset();
        Vela::Desktop::DesktopSettings settings;
        settings.loadDelay = 0;
        settings.countdown = 1;
        settings.overlay = true;
        settings.silent = true;
        desktop = std::make_shared<Vela::Desktop::DesktopSystem>(settings);
        Vela::VLPluginSDK::VLPluginSDKMgr::Init(desktop);
        adapter = std::make_shared<VLAdsToTGAdsAdpater>();
        TGADSManager::Init(adapter);
        adapter->Init("desktop ads", 1.0f, false);
        Vela::VLAdsManager::SP().Unit("rewardedvideo")->Load();
        Settle();
    }
};

TEST_F(SilentOverlay, ASilentNetworkSendsNoRewardAndTheCallerKeepsWaiting) {
    AdsUtils::SP().ShowRewardedVideo(answers->Video());
    Settle();
    // 90 frames are 1.5 s, past this fixture's countdown of 1 s, so Close is there to be pressed.
    Frames(90);
    Settle();
    Press("DesktopAds/Rewarded/Close");
    EXPECT_EQ(desktop->OpenAd(), "");
    EXPECT_TRUE(answers->video.empty());
    // Closing the video does not end the wait, since no result event came.
    EXPECT_TRUE(AdsUtils::SP().Waiting());
    // Held in a local so that begin and end belong to the same list.
    auto calls = desktop->Calls();
    EXPECT_EQ(
        std::count(calls.begin(), calls.end(), DesktopCall{"SetAppPauseOnBackground", {"false"}}),
        1);
}

}  // namespace

namespace {

TEST_F(DesktopOverlay, ALongChineseMessageWrapsInsideItsPanel) {
    std::string text;
    // 40 copies of 12 characters make 480 without a single space, so the lines have to break
    // between characters and not between words.
    for (int i = 0; i < 40; ++i)
        text += "没有权限，无法获得广告!";
    auto d =
        Vela::VLDialogManager::SP()->ShowDialogOK("提示", text, "确定", "关闭", answers->Dialog());
    Settle();
    std::string panel = "DesktopAds/Dialogs/Dialog" + std::to_string(d->ID) + "/Panel";
    auto* message = engine::GameObject::Find(panel + "/Message")->GetComponent<engine::Text>();
    // More than five lines shows that the text did wrap; the next check shows that the panel still
    // fits the height of the screen.
    EXPECT_GT(message->LineCount(), 5);
    EXPECT_LE(engine::GameObject::Find(panel)->GetRectTransform()->SizeDelta().y, 1136.0f);
    Draw("dialog_zh");
}

}  // namespace
