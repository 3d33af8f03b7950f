/*
 * Checks the plug-in manager at its edges and the listener's tag table. The manager tests cover
 * Init with a null system and calls made before Init, the latter in a child process because
 * manager state lasts for the whole process. The listener test registers handlers by tag, then
 * sends calls through onCallFunc and compares what the handlers recorded.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <stdexcept>

#include "engine/core/log.h"
#include "framework/plugin_sdk/vl_plugin_listener.h"
#include "framework/plugin_sdk/vl_plugin_sdk_mgr.h"
#include "framework/plugin_sdk/vl_system.h"

namespace {

using Vela::VLPluginSDK::VLPluginListener;
using Vela::VLPluginSDK::VLPluginSDKMgr;

TEST(VLPluginSDKMgr, InitWithoutASystemFailsWithSystemIsNull) {
    try {
        VLPluginSDKMgr::Init(nullptr);
        FAIL() << "no exception";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "System is Null");
    }
}

// The plug-in state is process-wide and other tests start it, so this runs in a fresh
// process of its own.
TEST(VLPluginSDKMgrDeathTest, BeforeInitCallsAreSkippedAndQueriesAnswerNone) {
    // The threadsafe style starts the test binary again for the child, so state left by earlier
    // tests in this process is not inherited as it would be by a plain fork.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            VLPluginSDKMgr::InitOtherSDK("cfg");
            VLPluginSDKMgr::InitAnalysis("cfg");
            VLPluginSDKMgr::InitADS("cfg", 1.0f);
            VLPluginSDKMgr::ExiteGame();
            VLPluginSDKMgr::AgreeUserAgreement();
            VLPluginSDKMgr::SetAppPauseOnBackground(true);
            const bool none =
                VLPluginSDKMgr::ChannelName().empty() && !VLPluginSDKMgr::VLADSPlugin() &&
                !VLPluginSDKMgr::VLAnalysisPlugin() && !VLPluginSDKMgr::VLOtherSDKPlugin() &&
                !VLPluginSDKMgr::VLPluginListener() && !VLPluginSDKMgr::System();
            std::exit(none ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}

TEST(VLPluginListener, OneHandlerPerTagAndUnknownTagsAreDropped) {
    engine::LogCapture log;
    engine::Log::SetQuiet(true);
    VLPluginListener listener;
    std::vector<std::string> seen;
    EXPECT_TRUE(listener.AddEvent("ChangeUserUUID",
                                  [&](const std::string& d) { seen.push_back("a" + d); }));
    // The first handler stays: a replacement would give "b1" below, and keeping both would give
    // "a1" and "b1".
    EXPECT_FALSE(listener.AddEvent("ChangeUserUUID",
                                   [&](const std::string& d) { seen.push_back("b" + d); }));
    engine::Log::SetQuiet(false);
    EXPECT_TRUE(log.Contains("ChangeUserUUID"));
    listener.onCallFunc("ChangeUserUUID", "1");
    listener.onCallFunc("Nobody", "2");
    EXPECT_EQ(seen, std::vector<std::string>{"a1"});
}

}  // namespace
