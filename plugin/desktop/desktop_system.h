#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/plugin_sdk/vl_system.h"

namespace Vela::VLPluginSDK {
class IVLADSListener;
class VLDialogPlugin;
}  // namespace Vela::VLPluginSDK

namespace Vela::Desktop {

/// How one ad placement behaves in the simulation.
enum class AdBehaviour {
    Normal,        ///< loads after `loadDelay`
    Fail,          ///< every load fails after `loadDelay`
    NoPermission,  ///< loads, but IsPermission answers false
    Slow,          ///< loads after `slowLoadDelay`
};

struct DesktopSettings {
    std::string channelName = "default";
    float loadDelay = 0.5f;      ///< seconds from LoadAds to its callback
    float slowLoadDelay = 8.0f;  ///< seconds, for Slow placements
    /// Without the overlay: seconds a full-screen ad stays open before it closes by
    /// itself (watched to the end); at 0 or below it stays open until CloseAd.
    float showDuration = 1.5f;
    /// With the overlay: seconds a rewarded video plays before its reward (real time).
    float countdown = 5.0f;
    /// Rewarded videos end without any reward callback, as some networks do.
    bool silent = false;
    /// Behaviour per ad id; ids not listed are Normal.
    std::map<std::string, AdBehaviour> placements;
    /// Draw ads and dialogs over the game (needs a running game). With it on, full-screen
    /// ads stay open until the player closes or skips them.
    bool overlay = false;
    /// Analytics JSON lines, a file name inside the persistent data folder.
    std::string analyticsFile = "Analytics.jsonl";
    /// What leaving the game does; empty asks the engine's frame loop to end
    /// (engine::Application::Quit). Runs on the main thread.
    std::function<void()> quit;
};

/// A dialog the simulated plug-in shows.
struct DesktopDialog {
    enum class Form { NoButton, Close, OK };
    int id = 0;
    Form form = Form::NoButton;
    std::string title;
    std::string message;
    std::string ok;
    std::string close;
    bool operator==(const DesktopDialog&) const = default;
};

/// One call the simulated plug-in received.
struct DesktopCall {
    std::string method;  ///< "InitAds", "ads.ShowAds", "store.CustomMethod", ...
    std::vector<std::string> args;
    bool operator==(const DesktopCall&) const = default;
};

/// The plug-in simulated on a desktop. Calls come from the main thread; callbacks
/// are delivered from a worker thread of its own, as the phone's plug-in does.
/// Every call is recorded except the two ad queries (asked every frame by pacing).
class DesktopSystem final : public VLPluginSDK::VLSystem {
public:
    explicit DesktopSystem(DesktopSettings settings = {});
    ~DesktopSystem() override;

    void InitADS(const std::string& adsCfg, float scaleFactor) override;
    void InitAnalysis(const std::string& analysisCfg) override;
    void InitOtherSDK(const std::string& otherSDKCfg) override;
    void InitVLPluginListener() override;
    /// True while a full-screen ad holds the app: game time stands still (time scale 0)
    /// and sounds pause; false restores both. Without the overlay, leaving waits for it.
    void SetAppPauseOnBackground(bool pause) override;
    /// Leaves the game; while the overlay shows a dialog or a full-screen ad, the back
    /// key acts on the topmost of them instead.
    void ExiteGame() override;
    void AgreeUserAgreement() override;
    std::string ChannelName() override;
    std::shared_ptr<VLPluginSDK::VLADSPlugin> VLADSPlugin() override;
    std::shared_ptr<VLPluginSDK::VLAnalysisPlugin> VLAnalysisPlugin() override;
    std::shared_ptr<VLPluginSDK::VLOtherSDKPlugin> VLOtherSDKPlugin() override;
    /// Dialogs, numbered from 1; with the overlay they are drawn as panels.
    std::shared_ptr<VLPluginSDK::VLDialogPlugin> DialogPlugin() override;

    /// Changes how a placement behaves from its next load on.
    void SetBehaviour(const std::string& adsID, AdBehaviour behaviour);

    // ---- for tests and the game's ad overlays
    /// The calls made, oldest first: the most recent few thousand.
    std::vector<DesktopCall> Calls() const;
    void ClearCalls();
    /// Runs `callback` with the current ad listener on the worker thread.
    void FireAds(std::function<void(VLPluginSDK::IVLADSListener&)> callback);
    /// Sends a named event ("ChangeUserUUID") from the worker thread.
    void FireEvent(const std::string& tag, const std::string& data);
    /// Closes an open full-screen ad; a rewarded video watched to the end is rewarded.
    void CloseAd(const std::string& adsID, bool watchedToTheEnd);
    /// The player's answer to an open dialog, sent from the worker thread as the
    /// dialog service does; false when no such dialog is open.
    bool Submit(int id);
    bool Cancel(int id);
    /// The open dialogs, oldest first.
    std::vector<DesktopDialog> OpenDialogs() const;
    /// Seconds left on the open rewarded video's countdown (0 when none).
    float RewardCountdown() const;
    /// Whether the overlay draws ads and dialogs now.
    bool OverlayUp() const;
    /// Moves the simulation's clock on, firing the callbacks that come due.
    void Advance(float seconds);
    /// Waits until the worker has delivered every callback due by now.
    void WaitIdle();
    /// Whether a banner is shown, and the ad currently open full-screen (empty if none).
    bool BannerVisible(const std::string& adsID) const;
    std::string OpenAd() const;
    bool QuitRequested() const;

    struct State;  // shared with the plug-in objects and the worker's tasks

private:
    void Quit();
    float m_SavedTimeScale = 1;
    bool m_Holding = false;  // a full-screen ad holds the app

    std::shared_ptr<State> m_State;
    std::shared_ptr<VLPluginSDK::VLADSPlugin> m_Ads;
    std::shared_ptr<VLPluginSDK::VLAnalysisPlugin> m_Analysis;
    std::shared_ptr<VLPluginSDK::VLOtherSDKPlugin> m_Store;
    std::shared_ptr<VLPluginSDK::VLDialogPlugin> m_Dialogs;
};

/// The settings CreatePlatformSystem() gives the desktop system instead of the
/// settings asset (tests; set before start-up).
void SetDesktopSettings(DesktopSettings settings);
/// Forgets settings given by SetDesktopSettings: the asset is read again.
void ClearDesktopSettings();

/// Settings from the JSON text of the asset "Settings/DesktopPlugin" over `base`:
/// "channel", "loadDelay", "slowLoadDelay", "showDuration", "countdown", "silent",
/// "overlay" and "placements" ({id: "normal" | "fail" | "noPermission" | "slow"}). A
/// member that is missing keeps the base value; a bad one keeps it too, with a log line.
DesktopSettings ReadDesktopSettings(std::string_view text, DesktopSettings base = {});
/// The settings a game runs with: the asset when there is one, the overlay on.
DesktopSettings DesktopSettingsFromAsset();

}  // namespace Vela::Desktop
