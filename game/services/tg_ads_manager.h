#pragma once

#include <memory>
#include <string>

#include "game/services/i_ads_adapter.h"

/// The game's only way to ads: four placements and a pluggable adapter. Without an
/// adapter every call does nothing, queries answer false and shows answer 0.
/// Main thread only.
struct TGADSManager {
    static constexpr const char* RewardedVideoOver_ADS = "RewardedVideoOverADS";

    // Mutable: the adapter may give every id the "-zh" ending once, and every later
    // use sees the changed ids.
    static inline std::string BannerAdsID = "banner";
    static inline std::string RectAdsID = "rect";
    static inline std::string InterstitialAdsID = "interstitial";
    static inline std::string RewardedvideoAdsID = "rewardedvideo";

    /// The installed adapter, none until start-up installs one.
    static inline std::shared_ptr<IADSAdapter> m_ADSAdapter;

    static void Init(std::shared_ptr<IADSAdapter> adapter);

    static void ShowBanner(const std::string& adsID);
    static void ShowBanner(const std::string& adsID, engine::Vector2 pos,
                           const engine::Camera* camera);
    static void HideBanner(const std::string& adsID);
    static void ForceUpdatePosition(const std::string& adsID, int x, int y);
    static bool AdsIsPermission(const std::string& adsID);
    static bool AdsIsReady(const std::string& adsID);
    static void PreLoadInterstitial();
    static void PreLoadRewardedVideo();
    static int ShowInterstitial();
    static int ShowRewardedVideo();
};
