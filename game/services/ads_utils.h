#pragma once

#include <string>

#include "framework/core/singleton.h"
#include "framework/event_manager.h"

/// The rewarded-video flow behind tips, answers and calendar unlocks: checks that a
/// video may and can be shown, shows it, and calls the caller's handler once with
/// ("RewardedVideoOverADS", {watched to the end}). When no video can be shown, a
/// native dialog says why and the handler is never called. Main thread only.
///
/// Bind the handler to its component (or to a lifetime): an answer that arrives after
/// its owner is gone is dropped with a log line, never delivered.
class AdsUtils : public Vela::VLSingleton<AdsUtils> {
public:
    void ShowRewardedVideo(Vela::VLEventHandler handler);
    void onRewardedVideoOverADS(const std::string& tag, const Vela::VLEventArgs& args);

    /// The three dialog texts for a language code: no permission, not loaded, close.
    struct Texts {
        std::string noPermission, noReady, closeBtn;
    };
    static Texts TextsFor(const std::string& languageCode);

    /// Whether a video is under way (a handler waits for its answer).
    bool Waiting() const { return !m_Handler.Empty(); }

    // Dialog texts, set by the first show in the device's language.
    const std::string& NoPermissionText() const { return m_NoPermission; }
    const std::string& NoReadyText() const { return m_NoReady; }
    const std::string& CloseBtnText() const { return m_CloseBtn; }

private:
    friend class Vela::VLSingleton<AdsUtils>;
    AdsUtils() = default;

    void Init();
    void showDialog(const std::string& message);
    void unsubscribe();

    bool m_IsInit = false;
    std::string m_NoPermission;
    std::string m_NoReady;
    std::string m_CloseBtn;
    Vela::VLEventHandler m_Handler;
};
