#pragma once

#include "game/services/i_ads_adapter.h"

/// Pretends every ad succeeds: for development without a plug-in. Nothing installs it.
class AdsDebug : public IADSAdapter {
public:
    void ShowBanner(const std::string&) override {}
    void ShowBanner(const std::string&, engine::Vector2, const engine::Camera*) override {}
    void HideBanner(const std::string&) override {}
    void ForceUpdatePosition(const std::string&, int, int) override {}
    void PreLoadInterstitial() override {}
    void PreLoadRewardedVideo() override {}
    /// Answers 4 (OK).
    int ShowInterstitial() override;
    /// Raises "RewardedVideoOverADS" with true at once and answers 4 (OK).
    int ShowRewardedVideo() override;
    bool AdsIsPermission(const std::string&) override { return true; }
    bool AdsIsReady(const std::string&) override { return true; }
};
