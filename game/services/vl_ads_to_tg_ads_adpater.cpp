/*
 * Implements the game's ad interface on the plug-in's ads manager. Init builds four ad units from
 * the ids in TGADSManager and hands them over with the configuration; until then shows answer
 * Error, queries answer false and banner calls do nothing. The ids link the two sides: units are
 * created under them and later calls name a unit by the same text, so an id must not change after
 * Init.
 */
#include "game/services/vl_ads_to_tg_ads_adpater.h"

#include "framework/plugin_sdk/vl_ads_manager.h"
#include "framework/plugin_sdk/vl_ads_unit.h"
#include "game/core/tg_help_utils.h"
#include "game/services/tg_ads_manager.h"

using Vela::VLAdsCode;
using Vela::VLAdsManager;

namespace {
constexpr float kReloadSeconds = 45;
}

void VLAdsToTGAdsAdpater::Init(const std::string& adsConfig, float scaleFactor, bool isZhAds) {
    // A second call is ignored, even with another configuration or scale.
    if (m_Init)
        return;
    VLAdsManager::SP().Init(createVLAdsUnit(isZhAds), adsConfig, scaleFactor);
    m_Init = true;
}

std::vector<std::shared_ptr<Vela::VLAdsUnit>> VLAdsToTGAdsAdpater::createVLAdsUnit(bool isZhAds) {
    if (isZhAds && TGHelpUtils::SystemLanguage() == "zh-cn") {
        // Once only: the ids keep the ending for the rest of the run.
        static const std::string kZh = "-zh";
        // "banner" ends in "ner", so it becomes "banner-zh"; a second pass finds the ending and
        // leaves it. The size test keeps size() - 3 from wrapping below zero on a shorter id.
        auto suffix = [](std::string& id) {
            if (id.size() < kZh.size() || id.compare(id.size() - kZh.size(), kZh.size(), kZh))
                id += kZh;
        };
        // Must precede the units below, which are built from these ids.
        suffix(TGADSManager::BannerAdsID);
        suffix(TGADSManager::RectAdsID);
        suffix(TGADSManager::InterstitialAdsID);
        suffix(TGADSManager::RewardedvideoAdsID);
    }
    auto interstitial = std::make_shared<Vela::VLInterstitialUnit>(TGADSManager::InterstitialAdsID);
    interstitial->Init(false, -1);
    std::vector<std::shared_ptr<Vela::VLAdsUnit>> list;
    list.reserve(4);
    list.push_back(std::make_shared<Vela::VLBannerUnit>(TGADSManager::BannerAdsID));
    // The rect placement is a banner unit too, so ShowBanner and HideBanner serve both ids.
    list.push_back(std::make_shared<Vela::VLBannerUnit>(TGADSManager::RectAdsID));
    list.push_back(std::move(interstitial));
    list.push_back(std::make_shared<Vela::VLRewardedvideoUnit>(TGADSManager::RewardedvideoAdsID));
    for (auto& unit : list)
        unit->SetReLoadTime(kReloadSeconds);
    return list;
}

void VLAdsToTGAdsAdpater::ShowBanner(const std::string& adsID) {
    if (m_Init)
        VLAdsManager::SP().ShowAds(adsID);
}

void VLAdsToTGAdsAdpater::ShowBanner(const std::string& adsID, engine::Vector2 pos,
                                     const engine::Camera* camera) {
    if (m_Init)
        VLAdsManager::SP().ShowAds(adsID, pos, camera);
}

void VLAdsToTGAdsAdpater::HideBanner(const std::string& adsID) {
    if (m_Init)
        VLAdsManager::SP().HideAds(adsID);
}

void VLAdsToTGAdsAdpater::ForceUpdatePosition(const std::string& adsID, int x, int y) {
    if (m_Init)
        VLAdsManager::SP().ForceUpdatePosition(adsID, x, y);
}

int VLAdsToTGAdsAdpater::ShowInterstitial() {
    if (!m_Init)
        return static_cast<int>(VLAdsCode::Error);
    // Read at call time, so it matches the unit even when the id gained its ending.
    return static_cast<int>(VLAdsManager::SP().ShowAds(TGADSManager::InterstitialAdsID));
}

int VLAdsToTGAdsAdpater::ShowRewardedVideo() {
    if (!m_Init)
        return static_cast<int>(VLAdsCode::Error);
    return static_cast<int>(VLAdsManager::SP().ShowAds(TGADSManager::RewardedvideoAdsID));
}

bool VLAdsToTGAdsAdpater::AdsIsPermission(const std::string& adsID) {
    return m_Init && VLAdsManager::SP().AdsIsPermission(adsID);
}

bool VLAdsToTGAdsAdpater::AdsIsReady(const std::string& adsID) {
    return m_Init && VLAdsManager::SP().AdsIsReady(adsID);
}
