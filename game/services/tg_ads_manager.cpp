/*
 * Forwards each ad call to one shared adapter, tested on every call because start-up installs it
 * late or not at all. Callers therefore need no check of their own before start-up has finished.
 */
#include "game/services/tg_ads_manager.h"

void TGADSManager::Init(std::shared_ptr<IADSAdapter> adapter) {
    // Replaces the previous adapter; passing null turns every call back into a no-op.
    m_ADSAdapter = std::move(adapter);
}

void TGADSManager::ShowBanner(const std::string& adsID) {
    if (m_ADSAdapter)
        m_ADSAdapter->ShowBanner(adsID);
}

void TGADSManager::ShowBanner(const std::string& adsID, engine::Vector2 pos,
                              const engine::Camera* camera) {
    if (m_ADSAdapter)
        m_ADSAdapter->ShowBanner(adsID, pos, camera);
}

void TGADSManager::HideBanner(const std::string& adsID) {
    if (m_ADSAdapter)
        m_ADSAdapter->HideBanner(adsID);
}

void TGADSManager::ForceUpdatePosition(const std::string& adsID, int x, int y) {
    if (m_ADSAdapter)
        m_ADSAdapter->ForceUpdatePosition(adsID, x, y);
}

bool TGADSManager::AdsIsPermission(const std::string& adsID) {
    // False covers both a missing adapter and a refusal by the adapter.
    return m_ADSAdapter && m_ADSAdapter->AdsIsPermission(adsID);
}

bool TGADSManager::AdsIsReady(const std::string& adsID) {
    return m_ADSAdapter && m_ADSAdapter->AdsIsReady(adsID);
}

void TGADSManager::PreLoadInterstitial() {
    if (m_ADSAdapter)
        m_ADSAdapter->PreLoadInterstitial();
}

void TGADSManager::PreLoadRewardedVideo() {
    if (m_ADSAdapter)
        m_ADSAdapter->PreLoadRewardedVideo();
}

int TGADSManager::ShowInterstitial() {
    // The 0 is given here without an adapter; otherwise the number is the adapter's VLAdsCode.
    return m_ADSAdapter ? m_ADSAdapter->ShowInterstitial() : 0;
}

int TGADSManager::ShowRewardedVideo() {
    return m_ADSAdapter ? m_ADSAdapter->ShowRewardedVideo() : 0;
}
