/*
 * Opens and closes an end-of-level panel for the controller that calls in. Opening takes the
 * picture from the controller's user data, replaces the banner with the rectangle ad, plays the
 * sound and then empties that data. Closing starts a coroutine on the director that raises the
 * destroy event one wait later.
 */
#include "game/panels/end_panel_steps.h"

#include <memory>

#include "engine/core/log.h"
#include "engine/core/rect_transform.h"
#include "engine/core/routine.h"
#include "engine/render/sprite.h"
#include "engine/ui/image.h"
#include "framework/audio/audio_manager.h"
#include "framework/director/director.h"
#include "framework/ui/ui_base_ctrl.h"
#include "framework/ui/ui_event.h"
#include "game/panels/panel_common.h"
#include "game/panels/panel_links.h"

namespace panels {

namespace {

// Carries the id by value and no pointer to the panel or its controller, so either may go away
// during the wait.
engine::Routine closeRoutine(int uiid) {
    co_await engine::EndOfFrame{};
    Raise(Vela::VLUIEvent::UIDestory, {uiid});
}

}  // namespace

void ShowEndPanel(Vela::VLUIBaseCtrl& ctrl, engine::Image* tagImg, engine::RectTransform* adsBox,
                  engine::AudioClip* clip) {
    const Vela::VLArg& data = ctrl.UserData();
    if (tagImg != nullptr) {
        tagImg->Enabled(!data.IsNone());
        if (const auto* ref = std::get_if<engine::Ref<engine::Object>>(&data.Get())) {
            engine::Ref<engine::Sprite> sprite = ref->As<engine::Sprite>();
            tagImg->SetSprite(sprite);
        } else if (!data.IsNone()) {
            // Not a picture: the image stays on and shows nothing.
            tagImg->SetSprite(nullptr);
        }
    }
    links::HideBannerAd();
    ShowRectAdAt(adsBox);
    if (clip != nullptr) {
        if (Vela::VLAudioManager* audio = Vela::VLAudioManager::SP())
            audio->PlaySound(clip, false);
    }
    // Clearing comes last because data above is a reference and may still point at the
    // controller's own value.
    ctrl.UserData(Vela::VLArg());
}

void ShowRectAdAt(engine::RectTransform* adsBox) {
    if (adsBox != nullptr)
        links::ShowRectAd(adsBox->Position());
}

void CloseAtEndOfFrame(int uiid) {
    Vela::VLDirector* director = Vela::VLDirector::SP();
    // Without a director nothing can run the wait, so the destroy event is raised within this
    // call.
    if (director == nullptr) {
        Raise(Vela::VLUIEvent::UIDestory, {uiid});
        return;
    }
    director->StartRoutine(closeRoutine(uiid), "CloseEndPanel");
}

}  // namespace panels
