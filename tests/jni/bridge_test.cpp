/*
 * Drives the native plugin SDK layer through JNI against a test Java side that logs each call it
 * gets as a line of text and can be told to answer, throw, return null or fire callbacks. Outgoing
 * tests call the manager or a plugin object, then compare the drained log with the exact lines
 * expected, order included. Incoming tests fire a callback, wait for it, and look at what a
 * listener, a handler or the main-thread queue received. The SDK manager and the standin settings
 * are shared by all tests in the process, so fixtures drain the log around each test and tests put
 * back the settings they flip.
 */
#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <thread>

#include "engine/core/log.h"
#include "framework/event_manager.h"
#include "framework/plugin_sdk/android/java_bridge.h"
#include "framework/plugin_sdk/android/utils.h"
#include "framework/plugin_sdk/android/vl_plugin_sdk_android.h"
#include "framework/plugin_sdk/ivl_ads_listener.h"
#include "framework/plugin_sdk/loom.h"
#include "framework/plugin_sdk/vl_ads_manager.h"
#include "framework/plugin_sdk/vl_ads_unit.h"
#include "framework/plugin_sdk/vl_plugin_listener.h"
#include "framework/plugin_sdk/vl_plugin_sdk_mgr.h"
#include "framework/schedule.h"
#include "jni/standin.h"

namespace {

using Vela::VLPluginSDK::VLPluginSDKMgr;
using Vela::VLPluginSDK::Android::VLADSPluginAndroid;
using Vela::VLPluginSDK::Android::VLPluginSDKAndroid;
using Strings = std::vector<std::string>;

// Records ad callbacks with the thread they arrived on.
class RecordingAdsListener : public Vela::VLPluginSDK::IVLADSListener {
public:
    // The line joins the callback's name and arguments with spaces, so one string comparison
    // checks both which callback ran and what it carried.
    struct Call {
        std::string line;
        std::thread::id thread;
    };

    // Returns a copy made under the lock, so a test can index into it even if another thread is
    // still appending.
    std::vector<Call> Calls() {
        std::lock_guard lock(lock_);
        return calls_;
    }

    void onAdLoaded(const std::string& id) override { Add("onAdLoaded " + id); }
    void onAdFailedToLoad(const std::string& id, const std::string& reason) override {
        Add("onAdFailedToLoad " + id + " " + reason);
    }
    void onAdStarted(const std::string& id) override { Add("onAdStarted " + id); }
    void onAdOpened(const std::string& id) override { Add("onAdOpened " + id); }
    void onAdClosed(const std::string& id) override { Add("onAdClosed " + id); }
    void onAdLeftApplication(const std::string& id) override { Add("onAdLeftApplication " + id); }
    void onAdRewarded(const std::string& id, const std::string& type, float amount) override {
        // std::to_string prints a float with six decimals, so an amount of 2.5 is recorded as
        // "2.500000".
        Add("onAdRewarded " + id + " " + type + " " + std::to_string(amount));
    }
    void onAdCompleted(const std::string& id) override { Add("onAdCompleted " + id); }
    void onAdClicked(const std::string& id) override { Add("onAdClicked " + id); }

private:
    // Runs on whichever thread delivered the callback, which is why the thread id is read here and
    // not in the test body.
    void Add(std::string line) {
        std::lock_guard lock(lock_);
        calls_.push_back({std::move(line), std::this_thread::get_id()});
    }
    std::mutex lock_;
    std::vector<Call> calls_;
};

// A bridge brought up the way the game's start-up does, with an empty call log.
class Bridge : public testing::Test {
protected:
    // The log is drained last, so the lines written by these start-up calls do not show up in a
    // test's expected list.
    void SetUp() override {
        VLPluginSDKMgr::Init(std::make_shared<VLPluginSDKAndroid>());
        VLPluginSDKMgr::InitOtherSDK("other");
        VLPluginSDKMgr::InitAnalysis("analysis");
        VLPluginSDKMgr::InitADS("ads", 1.0f);
        standin::TakeCalls();
    }
    // Listeners here are locals of a test body and are already gone when this runs, so the pointer
    // is cleared before a later test can fire a callback. A test that fires from a Java thread
    // must itself wait before its listener leaves scope.
    void TearDown() override {
        standin::AwaitCallbacks();
        VLPluginSDKMgr::ADSListener(nullptr);
        standin::TakeCalls();
    }
};

// A plain TEST, because the Bridge fixture would already have made the start-up calls whose order
// is checked here.
TEST(PluginBridge, StartsInOrderAndAsksNothingOfJavaBeforeTheAdsExist) {
    VLPluginSDKMgr::Init(std::make_shared<VLPluginSDKAndroid>());
    standin::TakeCalls();

    // No ad object yet: the queries answer false and Java hears nothing.
    VLADSPluginAndroid noAds{Vela::Jni::JavaObject()};
    EXPECT_FALSE(noAds.AdsIsReady("banner"));
    EXPECT_FALSE(noAds.IsPermission("banner"));
    noAds.ShowAds("banner");
    EXPECT_EQ(standin::TakeCalls(), Strings{});

    // This second Init opens the recorded sequence: its listener registration is the first
    // expected line. The ad plugin is fetched only after InitADS, which is the call that brings
    // the Java ad object.
    VLPluginSDKMgr::Init(std::make_shared<VLPluginSDKAndroid>());
    VLPluginSDKMgr::InitOtherSDK("other cfg");
    VLPluginSDKMgr::InitAnalysis("analysis cfg");
    VLPluginSDKMgr::InitADS("ads cfg", 0.5f);
    auto ads = VLPluginSDKMgr::VLADSPlugin();
    ASSERT_TRUE(ads);
    for (const char* id : {"banner", "rect", "interstitial", "rewardedvideo"}) {
        ads->Create(id);
        ads->LoadAds(id);
    }
    // The whole log is compared, so an extra, missing or reordered call fails the test, not just a
    // wrong argument.
    EXPECT_EQ(standin::TakeCalls(), (Strings{
                                        "VLPluginSDK.InitVLPluginListener(listener)",
                                        "VLPluginSDK.InitOtherSDK(other cfg)",
                                        "VLPluginSDK.InitAnalysis(analysis cfg)",
                                        "VLPluginSDK.InitAds(ads cfg, 0.5, listener)",
                                        "ads.Create(banner)",
                                        "ads.LoadAds(banner)",
                                        "ads.Create(rect)",
                                        "ads.LoadAds(rect)",
                                        "ads.Create(interstitial)",
                                        "ads.LoadAds(interstitial)",
                                        "ads.Create(rewardedvideo)",
                                        "ads.LoadAds(rewardedvideo)",
                                    }));
}

TEST_F(Bridge, AdCallsPassTheUnitIdAndAnswersComeBack) {
    auto ads = VLPluginSDKMgr::VLADSPlugin();
    // Both settings go against the default: an id that was never set is not ready but is
    // permitted, as banner and rect show below.
    standin::SetReady("rewardedvideo", true);
    standin::SetPermission("banner", false);
    EXPECT_TRUE(ads->AdsIsReady("rewardedvideo"));
    EXPECT_FALSE(ads->AdsIsReady("banner"));
    EXPECT_FALSE(ads->IsPermission("banner"));
    EXPECT_TRUE(ads->IsPermission("rect"));
    ads->ShowAds("banner");
    ads->ForceUpdatePosition("rect", 120, -4);
    ads->HideAds("banner");
    ads->Destory("rect");
    // Queries are logged like commands, so the four questions above come first in the list.
    EXPECT_EQ(standin::TakeCalls(), (Strings{
                                        "ads.AdsIsReady(rewardedvideo)",
                                        "ads.AdsIsReady(banner)",
                                        "ads.IsPermission(banner)",
                                        "ads.IsPermission(rect)",
                                        "ads.ShowAds(banner)",
                                        "ads.ForceUpdatePosition(rect, 120, -4)",
                                        "ads.HideAds(banner)",
                                        "ads.Destory(rect)",
                                    }));
    // These settings outlive the test. The checks above are EXPECTs, which do not return on
    // failure, so the reset is still reached.
    standin::SetReady("rewardedvideo", false);
    standin::SetPermission("banner", true);
}

// The expected text carries the Java class of each value, so it proves the boxing as well as the
// content: 3.0 must arrive as a java.lang.Double. Empty params arrive as null and not as an empty
// map, while a monostate value keeps its key with a null value. Keys are expected in alphabetical
// order, so name, count comes back as count, name.
TEST_F(Bridge, CustomEventSendsNullOrAMapOfStringsAndDoubles) {
    using Params = Vela::VLPluginSDK::VLAnalysisParams;
    struct Case {
        Params params;
        std::string sent;
    };
    const Case cases[] = {
        {{}, "analytics.CustomEvent(evt, null)"},
        {{{"name", std::string("x")}, {"count", 3.0}},
         "analytics.CustomEvent(evt, {count=java.lang.Double:3.0, name=java.lang.String:x})"},
        {{{"ratio", 0.25}, {"none", std::monostate{}}},
         "analytics.CustomEvent(evt, {none=null, ratio=java.lang.Double:0.25})"},
    };
    auto analytics = VLPluginSDKMgr::VLAnalysisPlugin();
    ASSERT_TRUE(analytics);
    for (const Case& c : cases) {
        analytics->CustomEvent("evt", c.params);
        // Taking the calls also empties the log, so each case sees only its own line.
        EXPECT_EQ(standin::TakeCalls(), Strings{c.sent});
    }
}

// The emoji is four bytes in UTF-8 but a surrogate pair in a Java string, a form JNI's own
// modified UTF-8 functions do not share with standard UTF-8. The literal is split before the 7
// because a hex escape swallows every hex digit after it, so \xA17 would be read as a single
// escape.
TEST_F(Bridge, TextCrossesBothWaysAsUnicode) {
    // "关卡" and an emoji outside the 16-bit range need real UTF-16 conversion.
    const std::string mission =
        "\xE5\x85\xB3\xE5\x8D\xA1"
        "7 \xF0\x9F\x98\x80";
    auto analytics = VLPluginSDKMgr::VLAnalysisPlugin();
    analytics->onBegin(mission);
    analytics->onCompleted(mission);
    analytics->onFaild(mission, "\xE6\xB8\xB8\xE6\x88\x8F\xE5\xA4\xB1\xE8\xB4\xA5");
    EXPECT_EQ(
        standin::TakeCalls(),
        (Strings{"analytics.onBegin(" + mission + ")", "analytics.onCompleted(" + mission + ")",
                 "analytics.onFaild(" + mission +
                     ", \xE6\xB8\xB8\xE6\x88\x8F\xE5\xA4\xB1\xE8\xB4\xA5)"}));

    // The other direction: the Java setter is called directly, and the text must come back to
    // native code byte for byte. The call after the check replaces the mission text so that it
    // does not linger as the channel name.
    standin::Sdk().CallStaticVoid("SetChannelName", "(Ljava/lang/String;)V", {mission});
    EXPECT_EQ(VLPluginSDKMgr::ChannelName(), mission);
    standin::Sdk().CallStaticVoid("SetChannelName", "(Ljava/lang/String;)V", {"standin"});
}

TEST_F(Bridge, StoreServicesPassTheirDataOrNull) {
    auto other = VLPluginSDKMgr::VLOtherSDKPlugin();
    ASSERT_TRUE(other);
    // A non-empty argument list crosses as an array, while the empty one in the next call is
    // expected as null, not as an empty array.
    other->CustomMethod("Tap", "CheckRealNameInfoByUUID", {"uuid-1", "x"});
    other->CustomMethod("OppoGameCenter", "DoGetVerifiedInfo", {});
    VLPluginSDKMgr::ExiteGame();
    VLPluginSDKMgr::AgreeUserAgreement();
    VLPluginSDKMgr::SetAppPauseOnBackground(true);  // stays on our side
    EXPECT_EQ(standin::TakeCalls(),
              (Strings{
                  "store.CustomMethod(Tap, CheckRealNameInfoByUUID, [uuid-1, x])",
                  "store.CustomMethod(OppoGameCenter, DoGetVerifiedInfo, null)",
                  "VLPluginSDK.ExiteGame()",
                  "VLPluginSDK.AgreeUserAgreement()",
              }));
}

TEST_F(Bridge, MissingPluginObjectsMakeTheirCallsInert) {
    // Makes the three Init calls answer null. They have to be run again below because SetUp has
    // already obtained working plugin objects.
    for (const char* m : {"InitAds", "InitAnalysis", "InitOtherSDK"})
        standin::SetAnswersNull(m, true);
    VLPluginSDKMgr::InitOtherSDK("o");
    VLPluginSDKMgr::InitAnalysis("a");
    VLPluginSDKMgr::InitADS("s", 1.0f);
    for (const char* m : {"InitAds", "InitAnalysis", "InitOtherSDK"})
        standin::SetAnswersNull(m, false);
    standin::TakeCalls();

    // With the Java side ready to say true, a false answer below can only come from the missing
    // Java object.
    standin::SetReady("banner", true);
    // The manager's result is dereferenced unchecked here: it must still hand out a native plugin
    // object when the Java object behind it is null.
    EXPECT_FALSE(VLPluginSDKMgr::VLADSPlugin()->AdsIsReady("banner"));
    VLPluginSDKMgr::VLADSPlugin()->ShowAds("banner");
    VLPluginSDKMgr::VLAnalysisPlugin()->onBegin("m");
    VLPluginSDKMgr::VLAnalysisPlugin()->CustomEvent("e", {{"k", 1.0}});
    VLPluginSDKMgr::VLOtherSDKPlugin()->CustomMethod("Tap", "x", {});
    EXPECT_EQ(standin::TakeCalls(), Strings{});
    standin::SetReady("banner", false);
}

TEST_F(Bridge, JavaExceptionsBecomeLogLinesAndTheBridgeGoesOn) {
    engine::LogCapture log;
    engine::Log::SetQuiet(true);
    standin::SetThrows("AdsIsReady", true);
    // Ready is true, so the first false is due to the exception and not to the normal answer.
    standin::SetReady("banner", true);
    auto ads = VLPluginSDKMgr::VLADSPlugin();
    EXPECT_FALSE(ads->AdsIsReady("banner"));
    standin::SetThrows("AdsIsReady", false);
    EXPECT_TRUE(log.Contains("VLADSWrapper.AdsIsReady"));
    EXPECT_TRUE(log.Contains("java.lang.IllegalStateException: stand-in fails AdsIsReady"));
    // The same call now succeeds, which shows that the earlier exception was cleared. JNI allows
    // very few calls while one is pending.
    EXPECT_TRUE(ads->AdsIsReady("banner"));

    // A method the Java side lacks is reported, not called.
    Vela::VLPluginSDK::Android::VLPluginSDKAndroid::S().m_VLPluginSDKJavaClass.CallStaticVoid(
        "NoSuchMethod", "()V");
    EXPECT_TRUE(log.Contains("NoSuchMethod"));
    // The quiet flag is global, so it is switched back for the tests that follow.
    engine::Log::SetQuiet(false);
    standin::SetReady("banner", false);
}

TEST_F(Bridge, AdCallbacksFromAJavaThreadReachTheListenerUnchanged) {
    RecordingAdsListener listener;
    VLPluginSDKMgr::ADSListener(&listener);
    // The last argument picks the thread: true delivers from a Java thread, false on the calling
    // thread, as the thread checks below confirm.
    standin::FireAds("onAdLoaded", "banner", "", 0, true);
    standin::FireAds("onAdFailedToLoad", "rect", "no fill", 0, true);
    standin::FireAds("onAdRewarded", "rewardedvideo", "complete", 2.5f, true);
    // Waiting here fixes the order. The next callback runs on this thread and could otherwise be
    // recorded ahead of those still on their way.
    standin::AwaitCallbacks();
    standin::FireAds("onAdClosed", "rewardedvideo", "", 0, false);
    auto calls = listener.Calls();
    // An ASSERT, because the lines below index four entries.
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_EQ(calls[0].line, "onAdLoaded banner");
    EXPECT_EQ(calls[1].line, "onAdFailedToLoad rect no fill");
    EXPECT_EQ(calls[2].line, "onAdRewarded rewardedvideo complete 2.500000");
    EXPECT_EQ(calls[3].line, "onAdClosed rewardedvideo");
    EXPECT_NE(calls[0].thread, std::this_thread::get_id());
    // Callbacks fired from Java share one thread, which is what keeps them in firing order.
    EXPECT_EQ(calls[0].thread, calls[2].thread);
    EXPECT_EQ(calls[3].thread, std::this_thread::get_id());
}

TEST_F(Bridge, NamedEventsReachTheirHandlerAndUnknownTagsAreDropped) {
    std::mutex lock;
    std::vector<std::string> seen;
    // Nothing pumps a queue in this test, so the handler runs during delivery, on the firing
    // thread. Hence the lock around seen.
    VLPluginSDKMgr::VLPluginListener()->AddEvent("ChangeUserUUID", [&](const std::string& data) {
        std::lock_guard guard(lock);
        seen.push_back(data);
    });
    standin::FireEvent("ChangeUserUUID", "uuid-42", true);
    // No handler has this tag. It must neither reach the one above nor stop the event fired after
    // it.
    standin::FireEvent("Unknown", "x", true);
    standin::AwaitCallbacks();
    standin::FireEvent("ChangeUserUUID", "uuid-43", false);
    std::lock_guard guard(lock);
    EXPECT_EQ(seen, (Strings{"uuid-42", "uuid-43"}));
}

TEST(DialogPlugin, ShowsAndDismissesThroughTheStaticCalls) {
    using Vela::VLPluginSDK::Android::Utils;
    auto dialogs = Vela::Jni::JavaClass::Find(Utils::VLDialogManagerClassName);
    ASSERT_TRUE(dialogs);
    constexpr const char* kS = "Ljava/lang/String;";
    // Builds JNI signatures, here two strings in and an int out. The std::string comes first
    // because two plain char pointers cannot be added.
    std::string two = std::string("(") + kS + kS + ")I";
    std::string three = std::string("(") + kS + kS + kS + ")I";
    std::string four = std::string("(") + kS + kS + kS + kS + ")I";
    int a = dialogs.CallStaticInt("VLShowDialog", two.c_str(), {"t", "m"});
    int b =
        dialogs.CallStaticInt("VLShowDialogClose", three.c_str(), {"", "No Permission!", "close"});
    int c = dialogs.CallStaticInt("VLShowDialogOK", four.c_str(), {"t", "m", "OK", "Cancel"});
    dialogs.CallStaticVoid("VLDissmissDialog", "(I)V", {b});
    // Each show call returns the next id. Only the distance is checked, since the first id depends
    // on dialogs shown earlier: if a is 5, b must be 6 and c 7.
    EXPECT_EQ(b, a + 1);
    EXPECT_EQ(c, a + 2);
    // Dialog calls are read from the dialog class itself through its static Take, not from the log
    // that standin::TakeCalls drains.
    auto calls = dialogs.CallStaticObject("Take", "()[Ljava/lang/String;").ToStringList();
    EXPECT_EQ(calls, (Strings{"VLShowDialog(t, m)", "VLShowDialogClose(, No Permission!, close)",
                              "VLShowDialogOK(t, m, OK, Cancel)",
                              "VLDissmissDialog(" + std::to_string(b) + ")"}));
}

TEST(JniText, Utf8ToUtf16HandlesEveryWidthAndReplacesBadBytes) {
    struct Case {
        std::string utf8;
        std::u16string utf16;
        // Differs from utf8 only for malformed input, where replacement characters cannot be
        // turned back into the original bytes.
        std::string back;  // what comes back to UTF-8
    };
    // One U+FFFD stands for each byte that cannot be part of a character, or for a whole valid
    // prefix that is cut short. E5 85 is a good start, so it gives one. In ED A0 80 the A0 may not
    // follow ED, so each byte fails alone and gives three. The embedded zero needs explicit
    // lengths, or the strings would end after the a.
    const Case cases[] = {
        {"abc", u"abc", "abc"},
        {"\xC3\xA9", u"\u00E9", "\xC3\xA9"},
        {"\xE5\x85\xB3", u"\u5173", "\xE5\x85\xB3"},
        {"\xF0\x9F\x98\x80", u"\U0001F600", "\xF0\x9F\x98\x80"},
        {std::string("a\0b", 3), std::u16string(u"a\0b", 3), std::string("a\0b", 3)},
        {"\xFF"
         "a",
         u"\uFFFD"
         "a",
         "\xEF\xBF\xBD"
         "a"},                                                      // not a lead byte
        {"\xC0\xAF", u"\uFFFD\uFFFD", "\xEF\xBF\xBD\xEF\xBF\xBD"},  // overlong
        {"\xE5\x85", u"\uFFFD", "\xEF\xBF\xBD"},                    // cut short
        {"\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD",
         "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},  // surrogate
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Vela::Jni::Utf8ToUtf16(c.utf8), c.utf16) << c.back;
        EXPECT_EQ(Vela::Jni::Utf16ToUtf8(c.utf16), c.back);
    }
    // The x is not a hex digit, so the escape ends at D800. A high surrogate must be followed by a
    // low one; here it is replaced and the x survives.
    EXPECT_EQ(Vela::Jni::Utf16ToUtf8(u"\xD800x"), "\xEF\xBF\xBDx");  // lone surrogate
}

// ---- the ad manager over the bridge

class AdsOverJni : public testing::Test {
public:
    // Public because the test body, a derived class, takes this method's address through the base
    // class name, which protected access would forbid. A missing or non-bool first argument counts
    // as false. There is no lock, as the handler is expected on the main thread only.
    void OnReward(const std::string&, const Vela::VLEventArgs& args) {
        rewards.emplace_back(args.GetBool(0).value_or(false), std::this_thread::get_id());
    }

protected:
    // The event manager and schedule are installed before the ads manager is built. Running the
    // queue first flushes work left by earlier tests before there is a manager to receive it.
    void SetUp() override {
        Vela::VLEventManager::SP(&events);
        Vela::VLSchedule::SP(&schedule);
        VLPluginSDKMgr::Init(std::make_shared<VLPluginSDKAndroid>());
        Vela::Loom::RunQueued(now);
        manager = std::make_unique<Vela::VLAdsManager>();
        standin::TakeCalls();
    }
    // The order matters: wait until no callback can add work, destroy the manager, then run what
    // is queued while the event manager and schedule are still installed. Nothing is then left to
    // run in the next test.
    void TearDown() override {
        standin::AwaitCallbacks();
        manager.reset();
        Vela::Loom::RunQueued(now);
        Vela::VLEventManager::SP(nullptr);
        Vela::VLSchedule::SP(nullptr);
        standin::TakeCalls();
    }
    // One frame of 16 ms. Queued callbacks run first and events last, so an event raised by a
    // queued callback is handled in the same frame. The queue takes the absolute time (100, then
    // 100.016), the schedule only the step.
    void Frame() {
        Vela::Loom::RunQueued(now += 0.016);
        schedule.Update(0.016f);
        events.Update();
    }
    Vela::VLEventManager events;
    Vela::VLSchedule schedule;
    std::unique_ptr<Vela::VLAdsManager> manager;
    std::vector<std::pair<bool, std::thread::id>> rewards;
    Vela::VLLifetime life;
    double now = 100;
};

TEST_F(AdsOverJni, TheManagerCreatesAndLoadsEachUnitAfterInitAds) {
    std::vector<std::shared_ptr<Vela::VLAdsUnit>> units{
        std::make_shared<Vela::VLBannerUnit>("banner"),
        std::make_shared<Vela::VLBannerUnit>("rect"),
        std::make_shared<Vela::VLInterstitialUnit>("interstitial"),
        std::make_shared<Vela::VLRewardedvideoUnit>("rewardedvideo")};
    // The log is checked with no frame in between, so Init itself must create and load each unit,
    // in the order of the vector.
    manager->Init(units, "ads cfg", 1.0f);
    EXPECT_EQ(standin::TakeCalls(),
              (Strings{"VLPluginSDK.InitAds(ads cfg, 1.0, listener)", "ads.Create(banner)",
                       "ads.LoadAds(banner)", "ads.Create(rect)", "ads.LoadAds(rect)",
                       "ads.Create(interstitial)", "ads.LoadAds(interstitial)",
                       "ads.Create(rewardedvideo)", "ads.LoadAds(rewardedvideo)"}));
}

TEST_F(AdsOverJni, CallbacksFromAJavaThreadReachTheGameOnTheMainThread) {
    auto self = life.Of(this);
    events.AddEvent(Vela::VLAdsManager::RewardedVideoOver_ADS,
                    Vela::VLEventHandler::Bind(self, &AdsOverJni::OnReward),
                    Vela::VLObjectRef(self));
    std::vector<std::shared_ptr<Vela::VLAdsUnit>> units{
        std::make_shared<Vela::VLRewardedvideoUnit>("rewardedvideo")};
    manager->Init(units, "ads cfg", 1.0f);
    // Drops the lines from Init, so the LoadAds found at the end can only be the reload.
    standin::TakeCalls();

    standin::FireAds("onAdFailedToLoad", "rewardedvideo", "no fill", 0, true);
    standin::FireAds("onAdRewarded", "rewardedvideo", "complete", 1, true);
    standin::FireAds("onAdClosed", "rewardedvideo", "", 0, true);
    standin::AwaitCallbacks();
    EXPECT_FALSE(units[0]->IsFailed());  // nothing touched off the main thread
    EXPECT_TRUE(rewards.empty());

    Frame();
    // The failure flag is still set although the close has already asked for a new load: asking
    // alone does not clear it.
    EXPECT_TRUE(units[0]->IsFailed());
    ASSERT_EQ(rewards.size(), 1u);
    EXPECT_TRUE(rewards[0].first);
    EXPECT_EQ(rewards[0].second, std::this_thread::get_id());
    // Exactly one load is expected from the three callbacks, so the failure must not trigger a
    // second one within this frame.
    EXPECT_EQ(standin::TakeCalls(), Strings{"ads.LoadAds(rewardedvideo)"});  // reload on close
}

}  // namespace
