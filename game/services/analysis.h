#pragma once

#include <memory>
#include <string>

#include "framework/plugin_sdk/vl_plugins.h"

/// The analytics back end the game's reports go to.
class IAnalysisAdapter {
public:
    virtual ~IAnalysisAdapter() = default;
    virtual void CustomEvent(const std::string& eventID,
                             const Vela::VLPluginSDK::VLAnalysisParams& parameters) = 0;
    virtual void onBegin(const std::string& missionID) = 0;
    virtual void onCompleted(const std::string& missionID) = 0;
    virtual void onFaild(const std::string& missionID, const std::string& cause) = 0;
};

/// Sends to the plug-in's analytics object; calls are lost while it has none.
class TGAnalysisAdpater : public IAnalysisAdapter {
public:
    void CustomEvent(const std::string& eventID,
                     const Vela::VLPluginSDK::VLAnalysisParams& parameters) override;
    void onBegin(const std::string& missionID) override;
    void onCompleted(const std::string& missionID) override;
    void onFaild(const std::string& missionID, const std::string& cause) override;
};

/// The game's analytics: missions begun, completed and failed ("关卡" + level id,
/// "观看视频"). Every call is dropped until start-up installs an adapter. Main thread only.
struct TGAnalysis {
    static void Init(std::shared_ptr<IAnalysisAdapter> adapter);
    static void CustomEvent(const std::string& eventID,
                            const Vela::VLPluginSDK::VLAnalysisParams& parameters);
    static void onBegin(const std::string& missionID);
    static void onCompleted(const std::string& missionID);
    static void onFaild(const std::string& missionID, const std::string& cause);

    /// The installed adapter, or none.
    static std::shared_ptr<IAnalysisAdapter> m_AnalysisAdapter;
};
