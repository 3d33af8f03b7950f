/*
 * Maps placement ids to ad units, passes the game's show, hide and query calls to the matching
 * unit, and carries plug-in callbacks from foreign threads to that unit. Init() registers the
 * manager as ad listener and fills the map. From then on an outgoing call goes through findUnit(),
 * while a callback goes through toUnit(), which queues it in Loom and looks the unit up on the
 * main thread. The RemoveADS event sets m_removeAds, which a later Init() obeys, and leaves only
 * rewarded videos in the map.
 */
#include "framework/plugin_sdk/vl_ads_manager.h"

#include "framework/event_manager.h"
#include "framework/plugin_sdk/loom.h"
#include "framework/plugin_sdk/vl_ads_unit.h"
#include "framework/plugin_sdk/vl_plugin_sdk_mgr.h"
#include "framework/plugin_sdk/vl_plugin_sdk_utils.h"
#include "framework/schedule.h"

namespace Vela {

VLAdsManager::VLAdsManager() {
    m_ADSUnits.reserve(4);
    if (VLEventManager* events = VLEventManager::SP()) {
        events->AddEvent(Remove_ADS,
                         VLEventHandler::Bind(m_life.Of(this), &VLAdsManager::_onRemoveADS),
                         VLObjectRef(m_life.Of(this)));
    }
}

// Clears the listener only while it is still this object, so a manager that registered later keeps
// receiving callbacks.
VLAdsManager::~VLAdsManager() {
    if (VLPluginSDK::VLPluginSDKMgr::ADSListener() == this) {
        VLPluginSDK::VLPluginSDKMgr::ADSListener(nullptr);
    }
}

void VLAdsManager::Init(const std::vector<std::shared_ptr<VLAdsUnit>>& list,
                        const std::string& adsConfig, float scaleFactor) {
    VLPluginSDK::VLPluginSDKMgr::InitADS(adsConfig, scaleFactor);
    // Registered before the first Load() below, so the callbacks of those loads have a receiver.
    VLPluginSDK::VLPluginSDKMgr::ADSListener(this);
    Loom::Initialize();
    for (const auto& unit : list) {
        if (!unit || (!unit->IsRewardedVideoAds() && m_removeAds))
            continue;
        // Create() fetches the plug-in object that Load() needs; the other way round, a new unit's
        // Load() would do nothing.
        unit->Create();
        unit->Load();
        m_ADSUnits[unit->AdsID()] = unit;
    }
}

// Remembers the result in m_VLAdsUnit as a shared owner, which Unit() then returns; a miss clears
// it, so an earlier unit is not handed out for an unknown id.
VLAdsUnit* VLAdsManager::findUnit(const std::string& adsID) {
    auto it = m_ADSUnits.find(adsID);
    m_VLAdsUnit = it == m_ADSUnits.end() ? nullptr : it->second;
    return m_VLAdsUnit.get();
}

std::shared_ptr<VLAdsUnit> VLAdsManager::Unit(const std::string& adsID) {
    findUnit(adsID);
    return m_VLAdsUnit;
}

VLAdsCode VLAdsManager::ShowAds(const std::string& adsID) {
    VLAdsUnit* unit = findUnit(adsID);
    return unit ? unit->ShowAds() : VLAdsCode::Null;
}

VLAdsCode VLAdsManager::ShowAds(const std::string& adsID, engine::Vector2 pos,
                                const engine::Camera* camera) {
    VLAdsUnit* unit = findUnit(adsID);
    if (!unit)
        return VLAdsCode::Null;
    VLPluginSDK::VLVector2Int p =
        VLPluginSDK::VLPluginSDKUtils::GetCustomBannerPosition(pos, camera);
    // The answer does not decide the move: a banner reports None even when the plug-in was asked
    // to show it.
    VLAdsCode result = unit->ShowAds();
    unit->ForceUpdatePosition(p.x, p.y);
    return result;
}

void VLAdsManager::HideAds(const std::string& adsID) {
    if (VLAdsUnit* unit = findUnit(adsID))
        unit->HideAds();
}

bool VLAdsManager::IsShow(const std::string& adsID) {
    VLAdsUnit* unit = findUnit(adsID);
    return unit && unit->IsShow();
}

bool VLAdsManager::AdsIsReady(const std::string& adsID) {
    VLAdsUnit* unit = findUnit(adsID);
    return unit && unit->AdsIsReady();
}

bool VLAdsManager::AdsIsPermission(const std::string& adsID) {
    VLAdsUnit* unit = findUnit(adsID);
    return unit && unit->IsPermission();
}

void VLAdsManager::ForceUpdatePosition(const std::string& adsID, int x, int y) {
    if (VLAdsUnit* unit = findUnit(adsID))
        unit->ForceUpdatePosition(x, y);
}

// Called on the plug-in's thread: only the id and the call are captured; the lookup
// and the unit's handling run on the main thread. A manager gone by then is skipped.
template <class F>
void VLAdsManager::toUnit(const std::string& adsID, F call) {
    std::weak_ptr<VLAdsManager> self = m_life.Of(this);
    Loom::QueueOnMainThread([self, adsID, call = std::move(call)] {
        auto manager = self.lock();
        if (!manager)
            return;
        // Looked up at run time: if RemoveADS erased a banner after its callback was queued, the
        // lookup finds nothing and the callback is dropped.
        if (VLAdsUnit* unit = manager->findUnit(adsID))
            call(*unit);
    });
}

void VLAdsManager::onAdLoaded(const std::string& adsID) {
    toUnit(adsID, [](VLAdsUnit& u) { u.onAdLoaded(); });
}

void VLAdsManager::onAdFailedToLoad(const std::string& adsID, const std::string&) {
    toUnit(adsID, [](VLAdsUnit& u) { u.onAdFailedToLoad(); });
}

void VLAdsManager::onAdStarted(const std::string& adsID) {
    toUnit(adsID, [](VLAdsUnit& u) { u.onAdStarted(); });
}

void VLAdsManager::onAdOpened(const std::string& adsID) {
    toUnit(adsID, [](VLAdsUnit& u) { u.onAdOpened(); });
}

void VLAdsManager::onAdClosed(const std::string& adsID) {
    toUnit(adsID, [](VLAdsUnit& u) { u.onAdClosed(); });
}

void VLAdsManager::onAdLeftApplication(const std::string& adsID) {
    toUnit(adsID, [](VLAdsUnit& u) { u.onAdLeftApplication(); });
}

void VLAdsManager::onAdRewarded(const std::string& adsID, const std::string& type, float) {
    // The type is captured by value, as the closure runs after this call may have returned; the
    // amount is not passed on.
    toUnit(adsID, [type](VLAdsUnit& u) { u.onAdRewarded(type); });
}

void VLAdsManager::onAdCompleted(const std::string& adsID) {
    toUnit(adsID, [](VLAdsUnit& u) { u.onAdCompleted(); });
}

void VLAdsManager::onAdClicked(const std::string& adsID) {
    toUnit(adsID, [](VLAdsUnit& u) { u.onAdClicked(); });
}

void VLAdsManager::_onRemoveADS(const std::string&, const VLEventArgs&) {
    m_removeAds = true;
    for (auto it = m_ADSUnits.begin(); it != m_ADSUnits.end();) {
        if (dynamic_cast<VLRewardedvideoUnit*>(it->second.get())) {
            ++it;
            continue;
        }
        it->second->Destory();
        // A destroyed placement must not keep reloading or following interstitials.
        if (VLSchedule* schedule = VLSchedule::SP())
            schedule->RemoveAllSchedule(it->second->Target());
        if (VLEventManager* events = VLEventManager::SP())
            events->RemoveAllEvent(it->second->Target());
        it = m_ADSUnits.erase(it);
    }
    // Releases the last looked-up unit, which could otherwise keep an erased placement alive.
    m_VLAdsUnit.reset();
}

}  // namespace Vela
