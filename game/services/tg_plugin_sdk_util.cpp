/*
 * Starts the plug-in's services in a fixed order: key, bridge, store services, analytics, then ads
 * from a delayed routine. Each service reads its own encrypted asset through ReadConfig and is
 * skipped when that yields nothing, so one bad asset does not stop the others. The analytics and
 * ads steps end by installing an adapter, which is what switches TGAnalysis and TGADSManager on.
 */
#include "game/services/tg_plugin_sdk_util.h"

#include "engine/core/log.h"
#include "engine/core/routine.h"
#include "engine/resources/resources.h"
#include "framework/director/director.h"
#include "framework/plugin_sdk/vl_plugin_sdk_mgr.h"
#include "framework/plugin_sdk/vl_system.h"
#include "framework/save/encrypt.h"
#include "game/services/analysis.h"
#include "game/services/tg_ads_manager.h"
#include "game/services/vl_ads_to_tg_ads_adpater.h"

using Vela::VLPluginSDK::VLPluginSDKMgr;

std::vector<std::uint8_t> TGPluginSDKUtil::m_Key;

void TGPluginSDKUtil::Init(const std::string& key) {
    Init(key, Vela::VLPluginSDK::CreatePlatformSystem());
}

void TGPluginSDKUtil::Init(const std::string& key,
                           std::shared_ptr<Vela::VLPluginSDK::VLSystem> system) {
    // Stored for good, not just for this call: the ads routine deciphers its asset after Init has
    // returned.
    m_Key.assign(key.begin(), key.end());
    VLPluginSDKMgr::Init(std::move(system));
    if (m_Key.empty()) {
        engine::Log::Error(
            "plug-in start-up: no SDK configuration key in TGConfig; store services, analytics "
            "and ads stay off");
        return;
    }
    _initOtherSDKCfg();
    _initAnalytics();
    if (Vela::VLDirector* director = Vela::VLDirector::SP()) {
        director->StartRoutine(delayInitADS(), "delayInitADS");
    } else {
        engine::Log::Error("plug-in start-up: no director to set the ads up on; ads stay off");
    }
}

std::optional<std::string> TGPluginSDKUtil::ReadConfig(std::string_view asset) {
    std::optional<std::vector<std::uint8_t>> bytes = engine::Resources::LoadBytes(asset);
    if (!bytes) {
        engine::Log::Info("plug-in start-up: no " + std::string(asset) + "; its service stays off");
        return std::nullopt;
    }
    std::optional<Vela::VLEncrypt::Bytes> plain = Vela::VLEncrypt::Decrypt(*bytes, m_Key);
    if (!plain) {
        engine::Log::Error("plug-in start-up: " + std::string(asset) +
                           " is damaged or was made with another key; its service stays off");
        return std::nullopt;
    }
    return std::string(plain->begin(), plain->end());
}

void TGPluginSDKUtil::_initOtherSDKCfg() {
    std::optional<std::string> text = ReadConfig(kOtherSDKCfg);
    if (!text)
        return;
    VLPluginSDKMgr::InitOtherSDK(*text);
    // Added only once the store services are set up, so without their configuration the back key
    // gets no exit handler from here.
    Vela::VLDirector::EscapeButtonMethod().Add(
        Vela::EscapeButtonHandle(&VLPluginSDKMgr::ExiteGame));
}

void TGPluginSDKUtil::_initAnalytics() {
    std::optional<std::string> text = ReadConfig(kAnalyticsCfg);
    if (!text)
        return;
    VLPluginSDKMgr::InitAnalysis(*text);
    // Installed after InitAnalysis, so reports begin to flow only when the plug-in has been given
    // its configuration.
    TGAnalysis::Init(std::make_shared<TGAnalysisAdpater>());
}

engine::Routine TGPluginSDKUtil::delayInitADS() {
    co_await engine::Seconds(kAdsDelay);
    std::optional<std::string> text = ReadConfig(kADSCfg);
    if (!text)
        co_return;
    Vela::VLDirector* director = Vela::VLDirector::SP();
    // A UI scale of 2 gives the adapter the factor 0.5; without a director the factor is 1.
    const float scale = director ? director->UIScale() : 1.0f;
    auto adapter = std::make_shared<VLAdsToTGAdsAdpater>();
    adapter->Init(*text, 1.0f / scale, false);
    // Published last: an adapter that is not initialised answers shows with an error.
    TGADSManager::Init(adapter);
}
