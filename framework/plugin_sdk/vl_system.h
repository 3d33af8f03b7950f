#pragma once

#include <memory>
#include <string>

#include "framework/plugin_sdk/vl_plugins.h"

namespace Vela::VLPluginSDK {

/// One platform's way of reaching the native plug-in (the phone's over JNI, the
/// desktop's simulation). Called from the main thread only.
class VLDialogPlugin;

class VLSystem {
public:
    virtual ~VLSystem() = default;

    virtual void InitADS(const std::string& adsCfg, float scaleFactor) = 0;
    virtual void InitAnalysis(const std::string& analysisCfg) = 0;
    virtual void InitOtherSDK(const std::string& otherSDKCfg) = 0;
    virtual void InitVLPluginListener() = 0;
    /// Called with true while a full-screen ad is open and with false once it closed.
    virtual void SetAppPauseOnBackground(bool pause) { (void)pause; }
    virtual void ExiteGame() {}
    virtual void AgreeUserAgreement() {}

    virtual std::string ChannelName() = 0;
    /// The plug-in objects; none before their Init call (or when the plug-in gave none).
    virtual std::shared_ptr<VLPluginSDK::VLADSPlugin> VLADSPlugin() = 0;
    virtual std::shared_ptr<VLPluginSDK::VLAnalysisPlugin> VLAnalysisPlugin() = 0;
    virtual std::shared_ptr<VLPluginSDK::VLOtherSDKPlugin> VLOtherSDKPlugin() = 0;
    /// The native dialog service; none where the platform has none.
    virtual std::shared_ptr<VLPluginSDK::VLDialogPlugin> DialogPlugin() { return nullptr; }
};

/// The system this build talks to: the desktop simulation off the phone, the JNI
/// bridge on Android. Defined by the platform library the program links.
std::shared_ptr<VLSystem> CreatePlatformSystem();

}  // namespace Vela::VLPluginSDK
