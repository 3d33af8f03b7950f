/*
 * Plays a rewarded video for a caller and passes back whether it was watched to the end.
 * ShowRewardedVideo checks permission and readiness, keeps the handler, subscribes to the
 * video-over event and starts the video; onRewardedVideoOverADS then unsubscribes and calls the
 * handler. When no video starts, a dialog is asked for and the handler is not called.
 */
#include "game/services/ads_utils.h"

#include "engine/core/log.h"
#include "framework/plugin_sdk/vl_ads_code.h"
#include "framework/plugin_sdk/vl_dialog_manager.h"
#include "game/core/tg_help_utils.h"
#include "game/services/tg_ads_manager.h"

using Vela::VLEventArgs;
using Vela::VLEventManager;
using Vela::VLObjectRef;

// Only the exact code zh-cn gets Chinese; zh-hk falls to English.
AdsUtils::Texts AdsUtils::TextsFor(const std::string& languageCode) {
    if (languageCode == "zh-cn")
        return {"没有权限，无法获得广告!", "视频广告未填充!", "关闭"};
    return {"No Permission!", "No RewardedVideo!", "close"};
}

void AdsUtils::Init() {
    if (m_IsInit)
        return;
    // The texts are picked on the first request and kept, so a later language change has no effect
    // on them.
    m_IsInit = true;
    Texts texts = TextsFor(TGHelpUtils::SystemLanguage());
    m_NoPermission = texts.noPermission;
    m_NoReady = texts.noReady;
    m_CloseBtn = texts.closeBtn;
}

void AdsUtils::ShowRewardedVideo(Vela::VLEventHandler handler) {
    Init();
    const std::string& id = TGADSManager::RewardedvideoAdsID;
    if (!TGADSManager::AdsIsPermission(id)) {
        showDialog(m_NoPermission);
        return;
    }
    if (!TGADSManager::AdsIsReady(id)) {
        showDialog(m_NoReady);
        return;
    }
    // Handler and subscription are in place before the start, since an adapter may raise the event
    // within the call.
    m_Handler = std::move(handler);
    if (VLEventManager* events = VLEventManager::SP()) {
        events->AddEvent(TGADSManager::RewardedVideoOver_ADS,
                         Vela::VLEventHandler::BindUnowned(this, &AdsUtils::onRewardedVideoOverADS),
                         VLObjectRef::Unowned(this));
    }
    int answer = TGADSManager::ShowRewardedVideo();
    if (answer != static_cast<int>(Vela::VLAdsCode::OK)) {
        // Nothing is playing, so no answer will come: say so instead of waiting.
        engine::Log::Info("AdsUtils: the rewarded video did not start (code " +
                          std::to_string(answer) + ")");
        unsubscribe();
        m_Handler.Reset();
        showDialog(m_NoReady);
    }
}

void AdsUtils::onRewardedVideoOverADS(const std::string& tag, const VLEventArgs& args) {
    unsubscribe();
    if (m_Handler.Empty())
        return;
    // Moved out before it is called, so a handler that asks for another video can store its own
    // request without this one wiping it.
    Vela::VLEventHandler handler = std::move(m_Handler);
    m_Handler.Reset();
    if (!handler.Alive()) {
        engine::Log::Info("AdsUtils: the rewarded video's caller is gone; its answer is dropped");
        return;
    }
    // Anything but a flag counts as not watched.
    handler(tag, VLEventArgs{args.GetBool(0).value_or(false)});
}

void AdsUtils::unsubscribe() {
    if (VLEventManager* events = VLEventManager::SP())
        events->RemoveEvent(TGADSManager::RewardedVideoOver_ADS, VLObjectRef::Unowned(this));
}

void AdsUtils::showDialog(const std::string& message) {
    if (Vela::VLDialogManager* dialogs = Vela::VLDialogManager::SP())
        dialogs->ShowDialogClose("", message, m_CloseBtn);
    else
        engine::Log::Warning("AdsUtils: " + message);
}
