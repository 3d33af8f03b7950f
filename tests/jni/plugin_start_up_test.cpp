// The game's plug-in start-up against the Java stand-in: the calls reach Java
// in start-up order, the ads a moment later on the director.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/app/app.h"
#include "engine/core/log.h"
#include "engine/render/screen.h"
#include "engine/resources/resources.h"
#include "engine/scene/type_registry.h"
#include "engine/temp_folder.h"
#include "framework/director/director.h"
#include "framework/director/framework_setup.h"
#include "framework/director/vl_launch_app.h"
#include "framework/plugin_sdk/android/vl_plugin_sdk_android.h"
#include "framework/plugin_sdk/vl_plugin_sdk_mgr.h"
#include "framework/save/encrypt.h"
#include "game/services/tg_ads_manager.h"
#include "game/services/tg_plugin_sdk_util.h"
#include "jni/standin.h"

namespace {

using Strings = std::vector<std::string>;

// Does nothing at launch, so the plug-in calls seen later come from the explicit Init below and
// not from a launch class.
struct NoLaunch : Vela::VLLaunchApp {
    void StartUp() override {}
};

TEST(GamePluginStartUp, ReachesJavaInStartUpOrderWithTheAdsOneMomentLater) {
    // The same key encrypts the config files and is handed to Init, which has to decrypt them; the
    // two must stay equal.
    const std::string key = "fixture-key-7";
    engine::testing_io::TempFolder assets;
    // The assembly and class names here must match the pair given to VLLaunchRegistry::Register
    // below.
    assets.Write("VLEngineConfig.json",
                 R"({"m_ReferenceResolution": [640, 1136], "m_AssemblyName": "JniTests",
                     "m_LaunchClassName": "NoLaunch"})");
    auto write = [&](const char* name, const std::string& text) {
        // Built from iterators rather than a C string, since encrypted data may contain zero
        // bytes.
        Vela::VLEncrypt::Bytes bytes = Vela::VLEncrypt::Encrypt(text, key);
        assets.Write(std::string(name) + ".bytes", std::string(bytes.begin(), bytes.end()));
    };
    write("VLOtherSDKCfg", "商店 store");
    write("VLAnalyticsCfg", "統計");
    write("VLADSCfg", "広告 ads");
    // The resource root is shared by the whole process, so it is kept here and put back at the
    // end.
    const std::string savedRoot = engine::Resources::Root();
    engine::Resources::SetRoot(assets.Path());
    // Without this, an asset cached under the earlier root could be served in place of the files
    // just written.
    engine::Resources::ClearCache();
    engine::Log::SetQuiet(true);

    auto app = std::make_unique<engine::App>();
    engine::RegisterEngineTypes(engine::TypeRegistry::Main());
    Vela::RegisterFrameworkTypes(engine::TypeRegistry::Main());
    Vela::VLLaunchRegistry::Register<NoLaunch>("JniTests", "NoLaunch");
    engine::Screen::Size(640, 1136);
    Vela::InstallDirector(*app);
    app->RunStartup();
    // Discards calls made during start-up, leaving the next list to Init alone.
    standin::TakeCalls();

    TGPluginSDKUtil::Init(key, std::make_shared<Vela::VLPluginSDK::Android::VLPluginSDKAndroid>());
    // The checks from here on are EXPECTs, so a mismatch still reaches the teardown below.
    EXPECT_EQ(standin::TakeCalls(), (Strings{
                                        "VLPluginSDK.InitVLPluginListener(listener)",
                                        "VLPluginSDK.InitOtherSDK(商店 store)",
                                        "VLPluginSDK.InitAnalysis(統計)",
                                    }));
    // One step of 0.05 s is too early for the ads; after three more, 0.2 s in total, they must
    // have been set up.
    app->Step(0.05f);
    EXPECT_EQ(standin::TakeCalls(), Strings{});
    for (int i = 0; i < 3; ++i)
        app->Step(0.05f);
    // InitAds comes first, then each ad kind is created before it is loaded.
    EXPECT_EQ(standin::TakeCalls(), (Strings{
                                        "VLPluginSDK.InitAds(広告 ads, 1.0, listener)",
                                        "ads.Create(banner)",
                                        "ads.LoadAds(banner)",
                                        "ads.Create(rect)",
                                        "ads.LoadAds(rect)",
                                        "ads.Create(interstitial)",
                                        "ads.LoadAds(interstitial)",
                                        "ads.Create(rewardedvideo)",
                                        "ads.LoadAds(rewardedvideo)",
                                    }));

    // Outstanding Java callbacks finish while their listener is still in place; after that it is
    // detached, before the director and the app go.
    standin::AwaitCallbacks();
    Vela::VLPluginSDK::VLPluginSDKMgr::ADSListener(nullptr);
    standin::TakeCalls();
    TGADSManager::Init(nullptr);
    Vela::VLDirector::Release();
    app.reset();
    Vela::VLDirector::EscapeButtonMethod().Clear();
    engine::Resources::SetRoot(savedRoot);
    engine::Resources::ClearCache();
    engine::Log::SetQuiet(false);
}

}  // namespace
