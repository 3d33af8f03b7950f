#pragma once

#include <string>

#include "engine/core/math.h"

namespace engine {
class Camera;
}

/// The ad back end behind TGADSManager. The int answers are VLAdsCode values.
class IADSAdapter {
public:
    virtual ~IADSAdapter() = default;
    virtual void ShowBanner(const std::string& adsID) = 0;
    /// `pos` is a world point seen by `camera` (a screen point without one).
    virtual void ShowBanner(const std::string& adsID, engine::Vector2 pos,
                            const engine::Camera* camera) = 0;
    virtual void HideBanner(const std::string& adsID) = 0;
    /// x, y: pixels from the top-left of the screen.
    virtual void ForceUpdatePosition(const std::string& adsID, int x, int y) = 0;
    virtual void PreLoadInterstitial() = 0;
    virtual void PreLoadRewardedVideo() = 0;
    virtual int ShowInterstitial() = 0;
    virtual int ShowRewardedVideo() = 0;
    virtual bool AdsIsPermission(const std::string& adsID) = 0;
    virtual bool AdsIsReady(const std::string& adsID) = 0;
};
