/*
 * Holds the process-wide link between the game and the platform system, in one State object made
 * on first use. Init() stores the system and a fresh event table; later calls and plug-in queries
 * go to the system, and are skipped or answer empty while there is none. The ad listener is a
 * separate pointer that callback threads may read.
 */
#include "framework/plugin_sdk/vl_plugin_sdk_mgr.h"

#include <atomic>
#include <mutex>
#include <stdexcept>

#include "framework/plugin_sdk/ivl_ads_listener.h"
#include "framework/plugin_sdk/vl_plugin_listener.h"
#include "framework/plugin_sdk/vl_system.h"

namespace Vela::VLPluginSDK {
namespace {

// Process-wide; the two pieces callbacks read are guarded, the rest is main-thread state.
struct State {
    std::shared_ptr<VLSystem> m_System;
    // Atomic because the main thread sets it while callback threads may read it; it does not own
    // the listener.
    std::atomic<IVLADSListener*> m_ADSListener{nullptr};
    // Guards the pointer below, not the table's contents, which have their own lock.
    std::mutex listenerLock;
    std::shared_ptr<VLPluginSDK::VLPluginListener> m_VLPluginListener;
};

State& S() {
    static State* state = new State;  // never torn down: plug-in threads may outlive main
    return *state;
}

}  // namespace

void VLPluginSDKMgr::Init(std::shared_ptr<VLSystem> system) {
    if (!system)
        throw std::invalid_argument("System is Null");
    S().m_System = std::move(system);
    {
        std::lock_guard lock(S().listenerLock);
        // A second Init() starts with an empty table; handlers added to the earlier one are not
        // carried over.
        S().m_VLPluginListener = std::make_shared<VLPluginSDK::VLPluginListener>();
    }
    // The table is in place before this call, so the system can fetch it through
    // VLPluginListener() while registering.
    S().m_System->InitVLPluginListener();
}

void VLPluginSDKMgr::InitADS(const std::string& adsCfg, float scaleFactor) {
    if (S().m_System)
        S().m_System->InitADS(adsCfg, scaleFactor);
}

void VLPluginSDKMgr::InitAnalysis(const std::string& cfg) {
    if (S().m_System)
        S().m_System->InitAnalysis(cfg);
}

void VLPluginSDKMgr::InitOtherSDK(const std::string& cfg) {
    if (S().m_System)
        S().m_System->InitOtherSDK(cfg);
}

void VLPluginSDKMgr::ExiteGame() {
    if (S().m_System)
        S().m_System->ExiteGame();
}

void VLPluginSDKMgr::AgreeUserAgreement() {
    if (S().m_System)
        S().m_System->AgreeUserAgreement();
}

void VLPluginSDKMgr::SetAppPauseOnBackground(bool pause) {
    if (S().m_System)
        S().m_System->SetAppPauseOnBackground(pause);
}

std::string VLPluginSDKMgr::ChannelName() {
    return S().m_System ? S().m_System->ChannelName() : std::string();
}

IVLADSListener* VLPluginSDKMgr::ADSListener() {
    return S().m_ADSListener.load();
}

void VLPluginSDKMgr::ADSListener(IVLADSListener* listener) {
    S().m_ADSListener.store(listener);
}

std::shared_ptr<VLADSPlugin> VLPluginSDKMgr::VLADSPlugin() {
    return S().m_System ? S().m_System->VLADSPlugin() : nullptr;
}

std::shared_ptr<VLAnalysisPlugin> VLPluginSDKMgr::VLAnalysisPlugin() {
    return S().m_System ? S().m_System->VLAnalysisPlugin() : nullptr;
}

std::shared_ptr<VLOtherSDKPlugin> VLPluginSDKMgr::VLOtherSDKPlugin() {
    return S().m_System ? S().m_System->VLOtherSDKPlugin() : nullptr;
}

std::shared_ptr<VLPluginListener> VLPluginSDKMgr::VLPluginListener() {
    std::lock_guard lock(S().listenerLock);
    // The returned copy shares ownership, so a caller's table stays alive even if Init() replaces
    // it meanwhile.
    return S().m_VLPluginListener;
}

std::shared_ptr<VLSystem> VLPluginSDKMgr::System() {
    return S().m_System;
}

}  // namespace Vela::VLPluginSDK
