#include <gtest/gtest.h>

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

TEST(VLPluginListener, OneHandlerPerTagAndUnknownTagsAreDropped) {
    engine::LogCapture log;
    engine::Log::SetQuiet(true);
    VLPluginListener listener;
    std::vector<std::string> seen;
    EXPECT_TRUE(listener.AddEvent("ChangeUserUUID",
                                  [&](const std::string& d) { seen.push_back("a" + d); }));
    EXPECT_FALSE(listener.AddEvent("ChangeUserUUID",
                                   [&](const std::string& d) { seen.push_back("b" + d); }));
    engine::Log::SetQuiet(false);
    EXPECT_TRUE(log.Contains("ChangeUserUUID"));
    listener.onCallFunc("ChangeUserUUID", "1");
    listener.onCallFunc("Nobody", "2");
    EXPECT_EQ(seen, std::vector<std::string>{"a1"});
}

}  // namespace
