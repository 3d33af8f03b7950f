#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/services/i_ads_adapter.h"

namespace Vela {
class VLAdsUnit;
}

/// Drives the framework's ad manager with the game's four placements. Before Init the
/// void calls do nothing, queries answer false and the two shows answer 5 (Error).
class VLAdsToTGAdsAdpater : public IADSAdapter {
public:
    /// Builds the four units and starts the ad manager; a second call does nothing.
    /// With `isZhAds` on a "zh-cn" device every placement id gets the "-zh" ending.
    void Init(const std::string& adsConfig, float scaleFactor, bool isZhAds);

    void ShowBanner(const std::string& adsID) override;
    void ShowBanner(const std::string& adsID, engine::Vector2 pos,
                    const engine::Camera* camera) override;
    void HideBanner(const std::string& adsID) override;
    void ForceUpdatePosition(const std::string& adsID, int x, int y) override;
    /// Nothing to do: the units reload themselves.
    void PreLoadInterstitial() override {}
    void PreLoadRewardedVideo() override {}
    int ShowInterstitial() override;
    int ShowRewardedVideo() override;
    bool AdsIsPermission(const std::string& adsID) override;
    bool AdsIsReady(const std::string& adsID) override;

    /// The units in order: banner, rectangle, interstitial (no pacing), rewarded video,
    /// each reloading 45 s after a failed load.
    static std::vector<std::shared_ptr<Vela::VLAdsUnit>> createVLAdsUnit(bool isZhAds);

private:
    bool m_Init = false;
};
