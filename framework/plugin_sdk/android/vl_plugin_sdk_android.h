#pragma once

#include <memory>
#include <string>
#include <vector>

#include "framework/plugin_sdk/android/java_bridge.h"
#include "framework/plugin_sdk/vl_system.h"

namespace Vela::VLPluginSDK::Android {

/// The plug-in reached over JNI: static methods of the Java class VLPluginSDK, and the
/// ad, analytics and store-services objects it hands back. Main thread only.
class VLPluginSDKAndroid final : public VLSystem {
public:
    /// Finds the Java class VLPluginSDK (an error line, and inert calls, when it is missing).
    VLPluginSDKAndroid();

    void InitADS(const std::string& adsCfg, float scaleFactor) override;
    void InitAnalysis(const std::string& analysisCfg) override;
    void InitOtherSDK(const std::string& otherSDKCfg) override;
    void InitVLPluginListener() override;
    void ExiteGame() override;
    void AgreeUserAgreement() override;
    // SetAppPauseOnBackground stays the base's: nothing of it reaches the phone's side.

    std::string ChannelName() override;
    std::shared_ptr<VLPluginSDK::VLADSPlugin> VLADSPlugin() override;
    std::shared_ptr<VLPluginSDK::VLAnalysisPlugin> VLAnalysisPlugin() override;
    std::shared_ptr<VLPluginSDK::VLOtherSDKPlugin> VLOtherSDKPlugin() override;
    /// The dialog plug-in's static Java methods (made on first use).
    std::shared_ptr<VLPluginSDK::VLDialogPlugin> DialogPlugin() override;

    /// Process-wide state, shared by every instance and never torn down.
    struct Statics {
        std::shared_ptr<VLPluginSDK::VLADSPlugin> m_VLADSPlugin;
        std::shared_ptr<VLPluginSDK::VLAnalysisPlugin> m_VLAnalysisPlugin;
        std::shared_ptr<VLPluginSDK::VLOtherSDKPlugin> m_VLOtherSDKPlugin;
        std::shared_ptr<VLPluginSDK::VLDialogPlugin> m_VLDialogPlugin;
        Jni::JavaClass m_VLPluginSDKJavaClass;
        Jni::JavaObject m_VLADSListener;
        Jni::JavaObject m_VLPluginListenerAndroid;
    };
    static Statics& S();
};

/// Calls of the Java ad object returned by "InitAds". Without it every call does
/// nothing and the queries answer false.
class VLADSPluginAndroid final : public VLPluginSDK::VLADSPlugin {
public:
    /// Keeps `wrapper` as the ad object of every instance (the last one created wins).
    explicit VLADSPluginAndroid(Jni::JavaObject wrapper);

    void Create(const std::string& name) override;
    void LoadAds(const std::string& name) override;
    void ShowAds(const std::string& name) override;
    void HideAds(const std::string& name) override;
    bool AdsIsReady(const std::string& name) override;
    void ForceUpdatePosition(const std::string& name, int x, int y) override;
    void Destory(const std::string& name) override;
    bool IsPermission(const std::string& name) override;

    static Jni::JavaObject& m_VLADSWarpper();
};

/// Calls of the Java analytics object returned by "InitAnalysis".
class VLAnalysisPluginAndroid final : public VLPluginSDK::VLAnalysisPlugin {
public:
    explicit VLAnalysisPluginAndroid(Jni::JavaObject wrapper);

    /// Sends null for no parameters, else a java.util.HashMap of String keys with String
    /// or java.lang.Double values (a null value stays null).
    void CustomEvent(const std::string& eventID, const VLAnalysisParams& parameters) override;
    void onBegin(const std::string& missionID) override;
    void onCompleted(const std::string& missionID) override;
    void onFaild(const std::string& missionID, const std::string& failedCause) override;

    static Jni::JavaObject& m_VLAnalysisWrapper();
};

/// Calls of the Java store-services object returned by "InitOtherSDK".
class VLOtherSDKPluginAndroid final : public VLPluginSDK::VLOtherSDKPlugin {
public:
    explicit VLOtherSDKPluginAndroid(Jni::JavaObject wrapper);

    void CustomMethod(const std::string& sdkName, const std::string& methodName,
                      const std::vector<std::string>& methodData) override;

    static Jni::JavaObject& m_VLOtherSDKWrapper();
};

/// New Java objects implementing VLADSListener and VLPluginListener whose methods
/// forward to VLPluginSDKMgr's listeners, on the caller's thread. Empty when the proxy
/// classes are missing.
Jni::JavaObject CreateADSListenerProxy();
Jni::JavaObject CreatePluginListenerProxy();

}  // namespace Vela::VLPluginSDK::Android
