#pragma once

#include <memory>
#include <string>

#include "framework/plugin_sdk/vl_plugins.h"

namespace Vela::VLPluginSDK {

class VLSystem;
class VLPluginListener;
class IVLADSListener;

/// The game's entry to the native plug-in: forwards to the platform system given to
/// `Init`. Before `Init` every call is skipped and every query answers false or none.
/// Calls go out from the main thread; `ADSListener()` and `VLPluginListener()` may be
/// read from the plug-in's callback threads.
struct VLPluginSDKMgr {
    /// Throws std::invalid_argument("System is Null") when `system` is none. Stores the
    /// system, creates a new event table and registers it with the plug-in.
    static void Init(std::shared_ptr<VLSystem> system);

    static void InitADS(const std::string& adsCfg, float scaleFactor);
    static void InitAnalysis(const std::string& cfg);
    static void InitOtherSDK(const std::string& cfg);
    static void ExiteGame();
    static void AgreeUserAgreement();
    static void SetAppPauseOnBackground(bool pause);

    /// The channel name, or empty before `Init`.
    static std::string ChannelName();

    /// The receiver of ad callbacks (the ad manager); it must outlive every callback.
    static IVLADSListener* ADSListener();
    static void ADSListener(IVLADSListener* listener);

    static std::shared_ptr<VLPluginSDK::VLADSPlugin> VLADSPlugin();
    static std::shared_ptr<VLPluginSDK::VLAnalysisPlugin> VLAnalysisPlugin();
    static std::shared_ptr<VLPluginSDK::VLOtherSDKPlugin> VLOtherSDKPlugin();
    /// The named-event table, none before `Init`.
    static std::shared_ptr<VLPluginSDK::VLPluginListener> VLPluginListener();

    /// The system given to `Init`, none before.
    static std::shared_ptr<VLSystem> System();
};

}  // namespace Vela::VLPluginSDK
