/*
 * Connects the framework to the engine in two parts: one function binds component type names, some
 * with fields or methods, in the type registry, and the other wires the widgets to the director at
 * once but leaves the director's creation to a named start-up hook.
 */
#include "framework/director/framework_setup.h"

#include "engine/app/app.h"
#include "engine/audio/audio_clip.h"
#include "engine/scene/type_registry.h"
#include "framework/audio/audio_manager.h"
#include "framework/director/director.h"
#include "framework/plugin_sdk/vl_dialog_manager.h"
#include "framework/ui/ui_base_view.h"
#include "framework/ui/ui_canvas.h"
#include "framework/ui/ui_link.h"
#include "framework/widgets/register_widgets.h"

namespace Vela {

void RegisterFrameworkTypes(engine::TypeRegistry& registry) {
    registry.Register<VLDirectorGo>("VLDirectorGo");
    registry.Register<VLUICanvas>("VLUICanvas");
    registry.Register<VLUIBaseView>("VLUIBaseView").Method("CloseView", &VLUIBaseView::CloseView);
    registry.Register<VLUILink>("VLUILink").Field("UIID", &VLUILink::UIID);
    // VLDialogManager registers itself, as the widgets do below, so its bindings are changed in
    // its own function.
    VLDialogManager::RegisterType(registry);
    registry.Register<VLAudioSource>("VLAudioSource")
        .Field("m_AudioClip", &VLAudioSource::m_AudioClip)
        .Field("m_Loop", &VLAudioSource::m_Loop)
        .Method("Play", &VLAudioSource::Play)
        .Method("Stop", &VLAudioSource::Stop);
    RegisterFrameworkWidgetTypes(registry);
}

void InstallDirector(engine::App& app) {
    ConnectWidgetsToDirector();
    // The lambda only runs with the app's start-up hooks, not during this call.
    app.AddStartupHook("VLDirector", [] { VLDirector::Initialize(); });
}

}  // namespace Vela
