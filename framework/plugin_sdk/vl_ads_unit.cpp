/*
 * Drives single ad placements through the plug-in: the base class forwards commands and keeps the
 * reload timer, and three kinds add their own show rules. Create() must come first, since until
 * then there is no plug-in object, commands are skipped, and readiness and permission answer
 * false. A failed load starts a timer that calls Load() again until one succeeds. Interstitials
 * raise opened and closed events on the event bus, and banners listen to them to get out of the
 * way.
 */
#include "framework/plugin_sdk/vl_ads_unit.h"

#include "framework/event_manager.h"
#include "framework/plugin_sdk/vl_ads_manager.h"
#include "framework/plugin_sdk/vl_plugin_sdk_mgr.h"
#include "framework/plugin_sdk/vl_plugins.h"
#include "framework/schedule.h"

namespace Vela {

VLAdsUnit::VLAdsUnit(std::string adsID, bool isRewardedvideo)
    : m_AdsID(std::move(adsID)), m_IsRewardedVideoAds(isRewardedvideo) {}

VLAdsCode VLAdsUnit::ShowAds() {
    m_IsShow = true;
    return VLAdsCode::None;
}

void VLAdsUnit::HideAds() {
    // Cleared so that a banner hidden during an interstitial does not come back when that closes.
    m_IsShow = false;
    if (m_VLADSPlugin)
        m_VLADSPlugin->HideAds(m_AdsID);
}

bool VLAdsUnit::IsShow() {
    return m_IsShow;
}

bool VLAdsUnit::AdsIsReady() {
    return m_VLADSPlugin && m_VLADSPlugin->AdsIsReady(m_AdsID);
}

void VLAdsUnit::ForceUpdatePosition(int x, int y) {
    if (m_VLADSPlugin)
        m_VLADSPlugin->ForceUpdatePosition(m_AdsID, x, y);
}

void VLAdsUnit::Destory() {
    if (m_VLADSPlugin)
        m_VLADSPlugin->Destory(m_AdsID);
}

bool VLAdsUnit::IsPermission() {
    return m_VLADSPlugin && m_VLADSPlugin->IsPermission(m_AdsID);
}

void VLAdsUnit::onAdLoaded() {
    m_IsFailed = false;
    if (VLSchedule* schedule = VLSchedule::SP()) {
        schedule->RemoveSchedule(VLLoopHandler::Bind(m_life.Of(this), &VLAdsUnit::_timerLoadAds),
                                 Target());
    }
}

void VLAdsUnit::onAdFailedToLoad() {
    // Also holds back the auto-show of an interstitial until a load succeeds.
    m_IsFailed = true;
    // Adding the same timer again resets it: every failure restarts the countdown.
    if (VLSchedule* schedule = VLSchedule::SP()) {
        schedule->AddScheduleTimer(VLLoopHandler::Bind(m_life.Of(this), &VLAdsUnit::_timerLoadAds),
                                   Target(), m_ReLoadTime, 0, -1, 1000, false);
    }
}

void VLAdsUnit::Create() {
    m_VLADSPlugin = VLPluginSDK::VLPluginSDKMgr::VLADSPlugin();
    if (m_VLADSPlugin)
        m_VLADSPlugin->Create(m_AdsID);
}

void VLAdsUnit::Load() {
    if (m_VLADSPlugin)
        m_VLADSPlugin->LoadAds(m_AdsID);
}

void VLAdsUnit::_timerLoadAds(float) {
    Load();
}

// ---- banners

VLBannerUnit::VLBannerUnit(std::string adsID) : VLAdsUnit(std::move(adsID), false) {
    if (VLEventManager* events = VLEventManager::SP()) {
        events->AddEvent(VLAdsManager::Interstitial_Opened,
                         VLEventHandler::Bind(m_life.Of(this), &VLBannerUnit::onInterstitialOpened),
                         Target());
        events->AddEvent(VLAdsManager::Interstitial_Closed,
                         VLEventHandler::Bind(m_life.Of(this), &VLBannerUnit::onInterstitialClosed),
                         Target());
    }
}

VLAdsCode VLBannerUnit::ShowAds() {
    m_IsShow = true;
    // During an interstitial only the wish is kept; onInterstitialClosed() sends the show later.
    if (!m_InterstitialIsShow && m_VLADSPlugin)
        m_VLADSPlugin->ShowAds(m_AdsID);
    return VLAdsCode::None;
}

void VLBannerUnit::onInterstitialOpened(const std::string&, const VLEventArgs&) {
    m_InterstitialIsShow = true;
    // m_IsShow stays true here, so onInterstitialClosed() can tell a covered banner from one the
    // game hid.
    if (m_IsShow && m_VLADSPlugin)
        m_VLADSPlugin->HideAds(m_AdsID);
}

void VLBannerUnit::onInterstitialClosed(const std::string&, const VLEventArgs&) {
    m_InterstitialIsShow = false;
    if (m_IsShow && m_VLADSPlugin)
        m_VLADSPlugin->ShowAds(m_AdsID);
}

// ---- interstitials

VLInterstitialUnit::VLInterstitialUnit(std::string adsID) : VLAdsUnit(std::move(adsID), false) {}

void VLInterstitialUnit::Init(bool autoShow, float time) {
    m_TimeFullAuto = autoShow;
    m_FullTime = time;
    if (time > 0) {
        m_Timing = true;
        if (VLSchedule* schedule = VLSchedule::SP()) {
            schedule->AddScheduleEntry(
                VLLoopHandler::Bind(m_life.Of(this), &VLInterstitialUnit::_interstitialTime),
                Target(), 500, false);
        }
    }
}

// With an m_FullTime of 30 and steps of 0.5, the 60th call reaches the limit. Without auto-show it
// sets m_TimeFull and stops the clock, so a wait of any length earns one show. With auto-show the
// count is cleared only after an OK, so a placement that is not ready stays due.
void VLInterstitialUnit::_interstitialTime(float dlt) {
    if (!m_Timing)
        return;
    m_CurTime += dlt;
    if (m_CurTime < m_FullTime)
        return;
    if (!m_TimeFullAuto) {
        m_TimeFull = true;
        m_Timing = false;
        m_CurTime = 0;
    } else if (!m_IsFailed && _showInterstitial() == VLAdsCode::OK) {
        m_CurTime = 0;
    }
    // Otherwise the auto-show is tried again next frame.
}

VLAdsCode VLInterstitialUnit::ShowAds() {
    if (m_TimeFullAuto)
        return VLAdsCode::None;
    // Without pacing, as with the default of -1, a request goes straight to the readiness check.
    if (m_FullTime <= 0)
        return _showInterstitial();
    if (!m_TimeFull)
        return VLAdsCode::None;
    VLAdsCode result = _showInterstitial();
    // Only OK uses up the earned show and restarts the clock; after NoReady m_TimeFull stays true,
    // so the next call may try again at once.
    if (result == VLAdsCode::OK) {
        m_TimeFull = false;
        m_Timing = true;
    }
    return result;
}

VLAdsCode VLInterstitialUnit::_showInterstitial() {
    if (!AdsIsReady())
        return VLAdsCode::NoReady;
    // AdsIsReady() is true only with a plug-in object, so the pointer needs no check of its own.
    m_VLADSPlugin->ShowAds(m_AdsID);
    return VLAdsCode::OK;
}

void VLInterstitialUnit::onAdLoaded() {
    VLAdsUnit::onAdLoaded();
}

void VLInterstitialUnit::onAdFailedToLoad() {
    VLAdsUnit::onAdFailedToLoad();
}

void VLInterstitialUnit::onAdOpened() {
    VLPluginSDK::VLPluginSDKMgr::SetAppPauseOnBackground(true);
    if (VLEventManager* events = VLEventManager::SP()) {
        events->ExecuteEvent(VLAdsManager::Interstitial_Opened);
    }
}

void VLInterstitialUnit::onAdClosed() {
    VLPluginSDK::VLPluginSDKMgr::SetAppPauseOnBackground(false);
    if (VLEventManager* events = VLEventManager::SP()) {
        events->ExecuteEvent(VLAdsManager::Interstitial_Closed);
    }
    Load();
}

// ---- rewarded videos

VLRewardedvideoUnit::VLRewardedvideoUnit(std::string adsID) : VLAdsUnit(std::move(adsID), true) {}

VLAdsCode VLRewardedvideoUnit::ShowAds() {
    // Permission comes first, so a placement with neither permission nor a loaded ad answers
    // NoPermission.
    if (!IsPermission())
        return VLAdsCode::NoPermission;
    if (!AdsIsReady())
        return VLAdsCode::NoReady;
    m_VLADSPlugin->ShowAds(m_AdsID);
    return VLAdsCode::OK;
}

void VLRewardedvideoUnit::onAdLoaded() {
    VLAdsUnit::onAdLoaded();
}

void VLRewardedvideoUnit::onAdFailedToLoad() {
    VLAdsUnit::onAdFailedToLoad();
}

void VLRewardedvideoUnit::onAdStarted() {
    VLPluginSDK::VLPluginSDKMgr::SetAppPauseOnBackground(true);
}

// Reverts the pause setting made in onAdStarted() and requests the next video; the outcome is
// reported by onAdRewarded(), not by the close.
void VLRewardedvideoUnit::onAdClosed() {
    VLPluginSDK::VLPluginSDKMgr::SetAppPauseOnBackground(false);
    Load();
}

void VLRewardedvideoUnit::onAdRewarded(const std::string& type) {
    // The match is exact and case-sensitive: "complete" passes true, while "Complete" passes
    // false.
    _rewardedVideoOver(type == "complete");
}

void VLRewardedvideoUnit::_rewardedVideoOver(bool isOK) {
    if (VLEventManager* events = VLEventManager::SP()) {
        events->ExecuteEvent(VLAdsManager::RewardedVideoOver_ADS, {isOK});
    }
}

}  // namespace Vela
