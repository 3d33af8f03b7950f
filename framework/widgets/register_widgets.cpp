/*
 * Joins the widget layer to the rest of the framework in two independent steps. One enters the
 * component types into the engine's type registry; the other hands the widgets callbacks for
 * screen adaptation and sound. The callbacks capture nothing and fetch the director or audio
 * manager when they run, so they can be installed before either exists and keep no pointer to a
 * replaced one.
 */
#include "framework/widgets/register_widgets.h"

#include "engine/scene/type_registry.h"
#include "framework/audio/audio_manager.h"
#include "framework/director/director.h"
#include "framework/input/vl_2d_raycaster.h"
#include "framework/input/vl_input_module.h"
#include "framework/widgets/vl_animator_ctrl.h"
#include "framework/widgets/vl_button_scale.h"
#include "framework/widgets/vl_button_toggle.h"
#include "framework/widgets/vl_event_trigger_listener.h"
#include "framework/widgets/vl_image_gray.h"
#include "framework/widgets/vl_page_indicator.h"
#include "framework/widgets/vl_page_view.h"
#include "framework/widgets/vl_screen_fit.h"
#include "framework/widgets/vl_ui_flippable.h"
#include "framework/widgets/vl_widget_sound.h"

namespace Vela {

void RegisterFrameworkWidgetTypes(engine::TypeRegistry& registry) {
    VLInputModule::RegisterType(registry);
    // Registered in place, unlike its neighbours, which each supply their own RegisterType.
    registry.Register<VL2DRaycaster, engine::Physics2DRaycaster>("VL2DRaycaster")
        .Requires("Camera");
    VLEventTriggerListener::RegisterType(registry);
    VLButtonScale::RegisterType(registry);
    NuoButtonScale::RegisterType(registry);
    VLButtonToggle::RegisterType(registry);
    VLImageGray::RegisterType(registry);
    VLPageIndicator::RegisterType(registry);
    VLPageView::RegisterType(registry);
    VLCanvasMatch::RegisterType(registry);
    VLLayoutSafeArea::RegisterType(registry);
    VLAnimatorCtrl::RegisterType(registry);
    VLUIFlippable::RegisterType(registry);
}

void ConnectWidgetsToDirector() {
    VLScreenFitValues::Source([] {
        // With no director yet, the default-constructed values are returned unchanged.
        VLScreenFitValues adaptation;
        if (const VLDirector* director = VLDirector::SP()) {
            adaptation.ReferenceResolution = director->EngineConfig().ReferenceResolution();
            adaptation.MatchWidthOrHeight = director->MatchWidthOrHeight();
            adaptation.UIScale = director->UIScale();
        }
        return adaptation;
    });
    VLWidgetSound::Install(
        [](engine::AudioClip* clip, bool loop) {
            // Without an audio manager the request is dropped, not queued, so the clip does not
            // start later.
            if (VLAudioManager* audio = VLAudioManager::SP())
                audio->PlaySound(clip, loop);
        },
        [](engine::AudioClip* clip) {
            // Stopping goes by clip alone; no handle from the play callback is kept.
            if (VLAudioManager* audio = VLAudioManager::SP())
                audio->StopSound(clip);
        });
}

}  // namespace Vela
