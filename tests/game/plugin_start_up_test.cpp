// Plug-in start-up against the desktop plug-in's call record: which services
// come up from which encrypted configurations, the texts they receive, when the
// ads start and what the back key does.

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/application.h"
#include "framework/director/director.h"
#include "framework/plugin_sdk/vl_plugin_sdk_mgr.h"
#include "framework/save/encrypt.h"
#include "game/core/tg_config.h"
#include "game/services/analysis.h"
#include "game/services/tg_ads_manager.h"
#include "game/services/tg_plugin_sdk_util.h"
#include "level_fixture.h"
#include "plugin/desktop/desktop_system.h"

namespace {

using Vela::Desktop::DesktopCall;
using Calls = std::vector<DesktopCall>;

const std::string kKey = "fixture-key-7";
// Non-ASCII, and none a multiple of 4 bytes long.
const std::string kOtherText = "{\"store\":\"商店\",\"n\":1}";
const std::string kAnalyticsText = "{\"service\":\"統計\"}";
const std::string kAdsText =
    "{\"ads\":[\"banner\",\"rect\",\"interstitial\",\"rewardedvideo\"],\"名\":1}";

// Gives each test a new desktop plug-in whose call record shows what start-up did. The ads adapter
// and the back key method are static and would outlive a test, so they are cleared on the way in
// or out.
class PluginStartUpTest : public game_testing::LevelFixture {
protected:
    void SetUp() override {
        LevelFixture::SetUp();
        TGADSManager::Init(nullptr);
        // A 320 x 568 screen shows the 640 x 1136 design at half size: UI scale 2.
        StartGame(320, 568);
        Vela::Desktop::DesktopSettings settings;
        // Counts quit requests, so pressing the back key does not end the test process.
        settings.quit = [this] { ++quits; };
        desktop = std::make_shared<Vela::Desktop::DesktopSystem>(settings);
    }
    void TearDown() override {
        TGADSManager::Init(nullptr);
        // Handlers bound during start-up lead to the quit callback, which captures this fixture;
        // they must be gone before it is destroyed.
        Vela::VLDirector::EscapeButtonMethod().Clear();
        LevelFixture::TearDown();
    }

    // Encrypts with kKey whatever key the test later starts with, which is how a wrong key is set
    // up. Damaging cuts the last 3 bytes, so the encrypted text has to be at least that long or
    // the size would wrap around.
    void WriteConfig(const std::string& asset, const std::string& text, bool damaged = false) {
        Vela::VLEncrypt::Bytes bytes = Vela::VLEncrypt::Encrypt(text, kKey);
        if (damaged)
            bytes.resize(bytes.size() - 3);
        // Built from a range and not from a C string, so zero bytes inside the encrypted data do
        // not cut it short.
        WriteAsset(asset + ".bytes", std::string(bytes.begin(), bytes.end()));
    }
    // Copies the record before clearing it, so each check sees only the calls made since the one
    // before.
    Calls TakeCalls() {
        Calls calls = desktop->Calls();
        desktop->ClearCalls();
        return calls;
    }

    std::shared_ptr<Vela::Desktop::DesktopSystem> desktop;
    int quits = 0;
};

// Builds the expected ads start: one InitAds, then Create and LoadAds for each placement in turn,
// 1 + 4 * 2 = 9 calls. Their order counts, because whole vectors are compared. The 0.5 matches the
// half-size screen from SetUp, 320 / 640.
Calls AdsCalls(const std::string& text) {
    Calls calls{{"InitAds", {text, "0.5"}}};
    for (const char* id : {"banner", "rect", "interstitial", "rewardedvideo"}) {
        calls.push_back({"ads.Create", {id}});
        calls.push_back({"ads.LoadAds", {id}});
    }
    return calls;
}

TEST_F(PluginStartUpTest, EachConfigurationStartsItsOwnServiceWithItsTextByteForByte) {
    struct Case {
        const char* name;
        bool other, analytics, ads;
        std::string damaged;  // the configuration whose bytes are cut
        std::string key;
        // Calls expected from Init itself, before a frame has run.
        Calls now;
        // Calls expected once the ads delay has passed; empty where the ads configuration is
        // absent or cannot be deciphered.
        Calls later;
        bool analyticsOn;
        // It is 1 exactly in the cases where InitOtherSDK runs, so without the store services the
        // back key quits nothing.
        int backKeyQuits;
    };
    // The listener is registered even when no configuration can be used, so it is the whole
    // start-up record for four of the cases.
    const Calls listener{{"InitVLPluginListener", {}}};
    const Case cases[] = {
        {"all three",
         true,
         true,
         true,
         "",
         kKey,
         {{"InitVLPluginListener", {}},
          {"InitOtherSDK", {kOtherText}},
          {"InitAnalysis", {kAnalyticsText}}},
         AdsCalls(kAdsText),
         true,
         1},
        {"only the ads", false, false, true, "", kKey, listener, AdsCalls(kAdsText), false, 0},
        {"none", false, false, false, "", kKey, listener, {}, false, 0},
        {"store services damaged",
         true,
         true,
         true,
         "VLOtherSDKCfg",
         kKey,
         {{"InitVLPluginListener", {}}, {"InitAnalysis", {kAnalyticsText}}},
         AdsCalls(kAdsText),
         true,
         0},
        {"ads damaged",
         true,
         true,
         true,
         "VLADSCfg",
         kKey,
         {{"InitVLPluginListener", {}},
          {"InitOtherSDK", {kOtherText}},
          {"InitAnalysis", {kAnalyticsText}}},
         {},
         true,
         1},
        {"another key", true, true, true, "", "not-the-key", listener, {}, false, 0},
        {"no key", true, true, true, "", "", listener, {}, false, 0},
    };
    // On a simplified-Chinese device too the placements keep their plain ids.
    engine::Application::SystemLocale("zh-CN");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Files from the case before would otherwise remain: "none" follows "only the ads" and
        // would still find VLADSCfg.
        for (const char* asset : {"VLOtherSDKCfg", "VLAnalyticsCfg", "VLADSCfg"})
            RemoveAsset(std::string(asset) + ".bytes");
        if (c.other)
            WriteConfig("VLOtherSDKCfg", kOtherText, c.damaged == "VLOtherSDKCfg");
        if (c.analytics)
            WriteConfig("VLAnalyticsCfg", kAnalyticsText);
        if (c.ads)
            WriteConfig("VLADSCfg", kAdsText, c.damaged == "VLADSCfg");
        // The adapters are static, so without this reset the null checks below would report the
        // result of an earlier case.
        TGAnalysis::Init(nullptr);
        TGADSManager::Init(nullptr);
        Vela::VLDirector::EscapeButtonMethod().Clear();
        desktop->ClearCalls();
        quits = 0;

        // The files were encrypted with kKey, so a case with a different key finds them present
        // but unreadable and must start none of the services.
        TGPluginSDKUtil::Init(c.key, desktop);
        EXPECT_EQ(TakeCalls(), c.now);
        EXPECT_EQ(TGAnalysis::m_AnalysisAdapter != nullptr, c.analyticsOn);
        // Ads wait 0.1 s of game time; a request before then does nothing.
        Frames(3, 0.03f);
        // Three frames of 0.03 s make 0.09 s, just short of the delay.
        EXPECT_TRUE(TakeCalls().empty());
        // 0 is the answer of a facade without an adapter, so the request is neither shown nor
        // queued.
        EXPECT_EQ(TGADSManager::ShowInterstitial(), 0);
        // Two more frames bring the total to 0.15 s, past the delay, so the ads start falls
        // between the two checks.
        Frames(2, 0.03f);
        EXPECT_EQ(TakeCalls(), c.later);
        EXPECT_EQ(TGADSManager::m_ADSAdapter != nullptr, !c.later.empty());

        // Runs whatever is bound at this moment; a case that bound no quit handler leaves the
        // counter at 0.
        Vela::VLDirector::EscapeButtonMethod()();
        EXPECT_EQ(quits, c.backKeyQuits);
        // Each case starts the routine anew; the last one's must not fire twice.
        Frames(10, 0.03f);
        desktop->ClearCalls();
    }
    // The locale is shared by the whole process and must not stay Chinese for the tests that
    // follow.
    engine::Application::SystemLocale("");
}

TEST_F(PluginStartUpTest, ShippedConfigurationsDecipherToTheirSourcesAndBackToThemselves) {
    const char* root = std::getenv("ESCAPE_ASSETS");
    // Stops here when the variable is unset, because building a std::string from a null pointer is
    // undefined.
    ASSERT_NE(root, nullptr);
    const std::string assetsDir = root;
    const std::string sources = assetsDir + "/../tools/sdk-config/";
    std::string error;
    auto config = TGConfig::Parse(game_testing::ReadFile(assetsDir + "/TGConfig.json"), error);
    ASSERT_TRUE(config) << error;
    const std::string key = config->SDKConfigKey();
    ASSERT_EQ(key.size(), 14u);
    for (const char* name : {"VLOtherSDKCfg", "VLAnalyticsCfg", "VLADSCfg"}) {
        const std::string shipped = game_testing::ReadFile(assetsDir + "/" + name + ".bytes");
        const std::string source = game_testing::ReadFile(sources + name + ".json");
        // Empty contents are ruled out first, since comparing nothing with nothing could pass as a
        // match.
        ASSERT_FALSE(shipped.empty()) << name;
        ASSERT_FALSE(source.empty()) << name;
        // The span only views the bytes of shipped, which therefore has to stay alive and
        // unchanged through the call.
        auto plain = Vela::VLEncrypt::Decrypt(
            Vela::VLEncrypt::ByteSpan(reinterpret_cast<const std::uint8_t*>(shipped.data()),
                                      shipped.size()),
            key);
        ASSERT_TRUE(plain) << name;
        EXPECT_EQ(std::string(plain->begin(), plain->end()), source) << name;
        // Encrypting the source again must reproduce the shipped file byte for byte. This holds
        // only while encryption is deterministic; adding a random salt would break it even if
        // deciphering still worked.
        Vela::VLEncrypt::Bytes again = Vela::VLEncrypt::Encrypt(source, key);
        EXPECT_EQ(std::string(again.begin(), again.end()), shipped) << name;
    }
    for (const char* id : {"banner", "rect", "interstitial", "rewardedvideo"}) {
        // The quotes are part of the search, so an id counts only as a complete string and not as
        // a piece of a longer word.
        EXPECT_NE(
            game_testing::ReadFile(sources + "VLADSCfg.json").find('"' + std::string(id) + '"'),
            std::string::npos)
            << id;
    }
}

}  // namespace
