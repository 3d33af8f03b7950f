/*
 * Passes the game's analytics calls through two steps. The static TGAnalysis functions forward to
 * the adapter installed by Init and do nothing while there is none; TGAnalysisAdpater, one such
 * adapter, forwards to the analytics object of the plug-in manager. Neither step queues anything,
 * so a report made too early is gone.
 */
#include "game/services/analysis.h"

#include "framework/plugin_sdk/vl_plugin_sdk_mgr.h"

using Vela::VLPluginSDK::VLPluginSDKMgr;

std::shared_ptr<IAnalysisAdapter> TGAnalysis::m_AnalysisAdapter;

// Replaces an earlier adapter; passing null makes the calls above drop again.
void TGAnalysis::Init(std::shared_ptr<IAnalysisAdapter> adapter) {
    m_AnalysisAdapter = std::move(adapter);
}

void TGAnalysis::CustomEvent(const std::string& eventID,
                             const Vela::VLPluginSDK::VLAnalysisParams& parameters) {
    if (m_AnalysisAdapter)
        m_AnalysisAdapter->CustomEvent(eventID, parameters);
}

void TGAnalysis::onBegin(const std::string& missionID) {
    if (m_AnalysisAdapter)
        m_AnalysisAdapter->onBegin(missionID);
}

void TGAnalysis::onCompleted(const std::string& missionID) {
    if (m_AnalysisAdapter)
        m_AnalysisAdapter->onCompleted(missionID);
}

void TGAnalysis::onFaild(const std::string& missionID, const std::string& cause) {
    if (m_AnalysisAdapter)
        m_AnalysisAdapter->onFaild(missionID, cause);
}

void TGAnalysisAdpater::CustomEvent(const std::string& eventID,
                                    const Vela::VLPluginSDK::VLAnalysisParams& parameters) {
    // The plug-in object is asked for on each call and not kept, so the adapter may be installed
    // before that object exists.
    if (auto plugin = VLPluginSDKMgr::VLAnalysisPlugin())
        plugin->CustomEvent(eventID, parameters);
}

void TGAnalysisAdpater::onBegin(const std::string& missionID) {
    if (auto plugin = VLPluginSDKMgr::VLAnalysisPlugin())
        plugin->onBegin(missionID);
}

void TGAnalysisAdpater::onCompleted(const std::string& missionID) {
    if (auto plugin = VLPluginSDKMgr::VLAnalysisPlugin())
        plugin->onCompleted(missionID);
}

void TGAnalysisAdpater::onFaild(const std::string& missionID, const std::string& cause) {
    if (auto plugin = VLPluginSDKMgr::VLAnalysisPlugin())
        plugin->onFaild(missionID, cause);
}
