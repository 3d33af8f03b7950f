/*
 * Follows a report from the static TGAnalysis calls through the adapter to the plug-in's analytics
 * object, here a recorder. Both links have to exist: the adapter handed to TGAnalysis::Init and
 * the object the plug-in offers after InitAnalysis. If either is missing, the report is dropped
 * without an error. Adapter and plug-in system are held globally, so the fixture sets the system
 * before a test and removes the adapter after it.
 */
#include <gtest/gtest.h>

#include "framework/plugin_sdk/vl_plugin_sdk_mgr.h"
#include "framework/plugin_sdk/vl_system.h"
#include "game/services/analysis.h"

namespace {

using Strings = std::vector<std::string>;

// Keeps one text line per call. For a custom event it notes the number of parameters and not their
// contents: "e" with {"k", 1.0} becomes "CustomEvent e 1".
struct RecordingAnalytics : Vela::VLPluginSDK::VLAnalysisPlugin {
    Strings calls;
    void CustomEvent(const std::string& id, const Vela::VLPluginSDK::VLAnalysisParams& p) override {
        calls.push_back("CustomEvent " + id + " " + std::to_string(p.size()));
    }
    void onBegin(const std::string& m) override { calls.push_back("onBegin " + m); }
    void onCompleted(const std::string& m) override { calls.push_back("onCompleted " + m); }
    void onFaild(const std::string& m, const std::string& c) override {
        calls.push_back("onFaild " + m + " " + c);
    }
};

// A plug-in whose analytics object exists only after InitAnalysis.
struct AnalyticsOnlySystem : Vela::VLPluginSDK::VLSystem {
    std::shared_ptr<RecordingAnalytics> analytics = std::make_shared<RecordingAnalytics>();
    bool up = false;
    void InitADS(const std::string&, float) override {}
    void InitAnalysis(const std::string&) override { up = true; }
    void InitOtherSDK(const std::string&) override {}
    void InitVLPluginListener() override {}
    std::string ChannelName() override { return "default"; }
    std::shared_ptr<Vela::VLPluginSDK::VLADSPlugin> VLADSPlugin() override { return nullptr; }
    std::shared_ptr<Vela::VLPluginSDK::VLAnalysisPlugin> VLAnalysisPlugin() override {
        return up ? analytics : nullptr;
    }
    std::shared_ptr<Vela::VLPluginSDK::VLOtherSDKPlugin> VLOtherSDKPlugin() override {
        return nullptr;
    }
};

class Analytics : public testing::Test {
protected:
    void SetUp() override { Vela::VLPluginSDK::VLPluginSDKMgr::Init(system); }
    // The first test expects reports to go nowhere until it installs an adapter, so none may
    // remain from a test before it.
    void TearDown() override { TGAnalysis::Init(nullptr); }
    void ReportALevel() {
        // The literal is split before the 5 because a hex escape takes in all hex digits that
        // follow: "\xA15" would be read as one oversized character.
        TGAnalysis::onBegin(
            "\xE5\x85\xB3\xE5\x8D\xA1"
            "5");
        TGAnalysis::onCompleted(
            "\xE5\x85\xB3\xE5\x8D\xA1"
            "5");
        TGAnalysis::onFaild(
            "\xE5\x85\xB3\xE5\x8D\xA1"
            "5",
            "\xE6\xB8\xB8\xE6\x88\x8F\xE5\xA4\xB1\xE8\xB4\xA5");
        TGAnalysis::CustomEvent("e", {{"k", 1.0}});
    }
    std::shared_ptr<AnalyticsOnlySystem> system = std::make_shared<AnalyticsOnlySystem>();
};

TEST_F(Analytics, ReportsReachThePluginOnceTheAdapterAndItsObjectExist) {
    Vela::VLPluginSDK::VLPluginSDKMgr::InitAnalysis("cfg");
    ReportALevel();  // no adapter yet
    EXPECT_EQ(system->analytics->calls, Strings{});

    TGAnalysis::Init(std::make_shared<TGAnalysisAdpater>());
    ReportALevel();
    const std::string mission =
        "\xE5\x85\xB3\xE5\x8D\xA1"
        "5";
    EXPECT_EQ(system->analytics->calls,
              (Strings{"onBegin " + mission, "onCompleted " + mission,
                       "onFaild " + mission + " \xE6\xB8\xB8\xE6\x88\x8F\xE5\xA4\xB1\xE8\xB4\xA5",
                       "CustomEvent e 1"}));
}

TEST_F(Analytics, WithoutThePluginsAnalyticsObjectReportsAreLost) {
    TGAnalysis::Init(std::make_shared<TGAnalysisAdpater>());
    ReportALevel();  // InitAnalysis never ran
    // Making the object available afterwards delivers nothing: reports sent too early are not
    // stored for later.
    system->up = true;
    EXPECT_EQ(system->analytics->calls, Strings{});
}

}  // namespace
