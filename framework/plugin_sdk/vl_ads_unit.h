#pragma once

#include <memory>
#include <string>

#include "framework/core/event_args.h"
#include "framework/core/object_ref.h"
#include "framework/plugin_sdk/vl_ads_code.h"

namespace Vela {

namespace VLPluginSDK {
class VLADSPlugin;
}

/// One ad placement: asks the plug-in to create, load and show it, and retries a failed
/// load every m_ReLoadTime seconds until one succeeds. Main thread only (the ad manager
/// moves the plug-in's callbacks here). Owned by shared_ptr; its timers and event
/// subscriptions end with it.
class VLAdsUnit {
public:
    VLAdsUnit(std::string adsID, bool isRewardedvideo);
    virtual ~VLAdsUnit() = default;
    VLAdsUnit(const VLAdsUnit&) = delete;
    VLAdsUnit& operator=(const VLAdsUnit&) = delete;

    /// Wishes the unit shown; the base reports None.
    virtual VLAdsCode ShowAds();
    /// Drops the wish and hides it.
    virtual void HideAds();
    virtual bool IsShow();
    virtual bool AdsIsReady();
    /// x, y: pixels from the top-left of the screen.
    virtual void ForceUpdatePosition(int x, int y);
    virtual void Destory();
    virtual bool IsPermission();
    /// A load succeeded: stops the reload timer.
    virtual void onAdLoaded();
    /// A load failed: (re)starts the reload timer, so the next try is m_ReLoadTime away.
    virtual void onAdFailedToLoad();
    virtual void onAdOpened() {}
    virtual void onAdClosed() {}
    virtual void onAdLeftApplication() {}
    virtual void onAdStarted() {}
    virtual void onAdRewarded(const std::string& type) { (void)type; }
    virtual void onAdCompleted() {}
    virtual void onAdClicked() {}

    /// Takes the plug-in's ad object and creates the placement there.
    void Create();
    /// Asks the plug-in to load the placement.
    void Load();
    void SetReLoadTime(float time) { m_ReLoadTime = time; }
    bool IsRewardedVideoAds() const { return m_IsRewardedVideoAds; }
    const std::string& AdsID() const { return m_AdsID; }
    bool IsFailed() const { return m_IsFailed; }
    /// The reload timer's callback.
    void _timerLoadAds(float dlt);

    /// The identity this unit registers its timers and events under.
    VLObjectRef Target() const { return VLObjectRef(m_life.Of(this)); }

protected:
    std::string m_AdsID;
    bool m_IsRewardedVideoAds;
    std::shared_ptr<VLPluginSDK::VLADSPlugin> m_VLADSPlugin;
    float m_ReLoadTime = 45;
    bool m_IsFailed = false;
    bool m_IsShow = false;

    VLLifetime m_life;
};

/// Banner and rectangle placements: hidden while an interstitial covers the screen,
/// shown again afterwards when still wished.
class VLBannerUnit : public VLAdsUnit {
public:
    explicit VLBannerUnit(std::string adsID);

    VLAdsCode ShowAds() override;
    void onInterstitialOpened(const std::string& tag, const VLEventArgs& args);
    void onInterstitialClosed(const std::string& tag, const VLEventArgs& args);

protected:
    bool m_InterstitialIsShow = false;
};

/// The full-screen placement, optionally paced: a show is allowed once every
/// m_FullTime seconds, or made by itself when auto-show is on.
class VLInterstitialUnit : public VLAdsUnit {
public:
    explicit VLInterstitialUnit(std::string adsID);

    /// `time` > 0 turns pacing on (seconds between interstitials).
    void Init(bool autoShow, float time);
    VLAdsCode ShowAds() override;
    void onAdLoaded() override;
    void onAdFailedToLoad() override;
    void onAdClosed() override;
    void onAdOpened() override;
    void _interstitialTime(float dlt);
    VLAdsCode _showInterstitial();

protected:
    bool m_TimeFullAuto = false;
    float m_FullTime = -1;
    bool m_Timing = false;
    float m_CurTime = 0;
    bool m_TimeFull = false;
};

/// The rewarded video: a reward of type "complete" raises "RewardedVideoOverADS" with
/// true, any other type with false.
class VLRewardedvideoUnit : public VLAdsUnit {
public:
    explicit VLRewardedvideoUnit(std::string adsID);

    VLAdsCode ShowAds() override;
    void onAdLoaded() override;
    void onAdFailedToLoad() override;
    void onAdClosed() override;
    void onAdStarted() override;
    void onAdRewarded(const std::string& type) override;
    void _rewardedVideoOver(bool isOK);
};

}  // namespace Vela
