#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "framework/core/event_args.h"
#include "framework/core/object_ref.h"
#include "framework/core/singleton.h"
#include "framework/plugin_sdk/ivl_ads_listener.h"
#include "framework/plugin_sdk/vl_ads_code.h"

namespace engine {
class Camera;
struct Vector2;
}  // namespace engine

namespace Vela {

namespace VLPluginSDK {
class VLADSPlugin;
}
class VLAdsUnit;

/// Keeps one ad unit per placement and receives the plug-in's ad callbacks. The
/// callbacks may arrive on any thread: every one is handed to the main thread through
/// Loom before it touches a unit, the scheduler or the event bus. Everything else is
/// main-thread only.
class VLAdsManager : public VLSingleton<VLAdsManager>, public VLPluginSDK::IVLADSListener {
public:
    static constexpr const char* Remove_ADS = "RemoveADS";
    static constexpr const char* RewardedVideoOver_ADS = "RewardedVideoOverADS";
    static constexpr const char* Interstitial_Opened = "InterstitialOpened";
    static constexpr const char* Interstitial_Closed = "InterstitialClosed";

    /// Subscribes to "RemoveADS" (on the event bus that exists at that moment).
    VLAdsManager();
    ~VLAdsManager() override;

    /// Starts the plug-in's ads, becomes their listener, then creates and loads each unit
    /// in order (only rewarded videos once ads were removed).
    void Init(const std::vector<std::shared_ptr<VLAdsUnit>>& list, const std::string& adsConfig,
              float scaleFactor);

    /// The unit's answer, or Null without a unit of that id.
    VLAdsCode ShowAds(const std::string& adsID);
    /// Shows the unit, then moves it to `pos` (a world point seen by `camera`, or a
    /// screen point without one). Null without a unit of that id.
    VLAdsCode ShowAds(const std::string& adsID, engine::Vector2 pos, const engine::Camera* camera);
    void HideAds(const std::string& adsID);
    bool IsShow(const std::string& adsID);
    bool AdsIsReady(const std::string& adsID);
    bool AdsIsPermission(const std::string& adsID);
    void ForceUpdatePosition(const std::string& adsID, int x, int y);
    /// Does nothing; calling it makes sure the shared instance exists.
    void Empty() {}

    /// The unit of that id, or none.
    std::shared_ptr<VLAdsUnit> Unit(const std::string& adsID);

    void onAdLoaded(const std::string& adsID) override;
    void onAdFailedToLoad(const std::string& adsID, const std::string& errorReason) override;
    void onAdStarted(const std::string& adsID) override;
    void onAdOpened(const std::string& adsID) override;
    void onAdClosed(const std::string& adsID) override;
    void onAdLeftApplication(const std::string& adsID) override;
    void onAdRewarded(const std::string& adsID, const std::string& type, float amount) override;
    void onAdCompleted(const std::string& adsID) override;
    void onAdClicked(const std::string& adsID) override;

    /// "RemoveADS": destroys every unit but the rewarded videos, for good.
    void _onRemoveADS(const std::string& tag, const VLEventArgs& args);

private:
    VLAdsUnit* findUnit(const std::string& adsID);
    /// Queues `call` for the unit of `adsID` onto the main thread.
    template <class F>
    void toUnit(const std::string& adsID, F call);

    std::shared_ptr<VLPluginSDK::VLADSPlugin> m_VLADSPlugin;  // declared, not used
    std::unordered_map<std::string, std::shared_ptr<VLAdsUnit>> m_ADSUnits;
    bool m_removeAds = false;
    std::shared_ptr<VLAdsUnit> m_VLAdsUnit;

    VLLifetime m_life;
};

}  // namespace Vela
