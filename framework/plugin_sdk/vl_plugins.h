#pragma once

#include <map>
#include <string>
#include <variant>
#include <vector>

namespace Vela::VLPluginSDK {

/// The ad service of the native plug-in. `name` is an ad unit id ("banner", "rect",
/// "interstitial", "rewardedvideo"). Main thread only.
class VLADSPlugin {
public:
    virtual ~VLADSPlugin() = default;
    virtual void Create(const std::string& name) = 0;
    virtual void LoadAds(const std::string& name) = 0;
    virtual void ShowAds(const std::string& name) = 0;
    virtual void HideAds(const std::string& name) = 0;
    virtual bool AdsIsReady(const std::string& name) = 0;
    /// Moves a banner; x and y are pixels measured from the top-left of the screen.
    virtual void ForceUpdatePosition(const std::string& name, int x, int y) = 0;
    virtual void Destory(const std::string& name) = 0;
    virtual bool IsPermission(const std::string& name) = 0;
};

/// One value of an analytics parameter map: text, a number, or null.
using VLAnalysisValue = std::variant<std::monostate, std::string, double>;
/// Analytics parameters, sent in key order.
using VLAnalysisParams = std::map<std::string, VLAnalysisValue>;

/// The analytics service of the native plug-in. Main thread only.
class VLAnalysisPlugin {
public:
    virtual ~VLAnalysisPlugin() = default;
    virtual void CustomEvent(const std::string& eventID, const VLAnalysisParams& parameters) = 0;
    virtual void onBegin(const std::string& missionID) = 0;
    virtual void onCompleted(const std::string& missionID) = 0;
    virtual void onFaild(const std::string& missionID, const std::string& failedCause) = 0;
};

/// Store-specific services of the native plug-in. Main thread only.
class VLOtherSDKPlugin {
public:
    virtual ~VLOtherSDKPlugin() = default;
    /// An empty `methodData` crosses to the plug-in as null.
    virtual void CustomMethod(const std::string& sdkName, const std::string& methodName,
                              const std::vector<std::string>& methodData) {
        (void)sdkName;
        (void)methodName;
        (void)methodData;
    }
};

}  // namespace Vela::VLPluginSDK
