#pragma once

#include <string>

namespace Vela::VLPluginSDK {

/// Receives the plug-in's ad callbacks. They arrive on whatever thread the plug-in
/// uses: an implementation must move to the main thread before touching game state.
class IVLADSListener {
public:
    virtual ~IVLADSListener() = default;
    virtual void onAdLoaded(const std::string& adsID) = 0;
    virtual void onAdFailedToLoad(const std::string& adsID, const std::string& errorReason) = 0;
    virtual void onAdStarted(const std::string& adsID) = 0;
    virtual void onAdOpened(const std::string& adsID) = 0;
    virtual void onAdClosed(const std::string& adsID) = 0;
    virtual void onAdLeftApplication(const std::string& adsID) = 0;
    virtual void onAdRewarded(const std::string& adsID, const std::string& type, float amount) = 0;
    virtual void onAdCompleted(const std::string& adsID) = 0;
    virtual void onAdClicked(const std::string& adsID) = 0;
};

}  // namespace Vela::VLPluginSDK
