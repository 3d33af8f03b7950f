/*
 * Does the parts of VLUICtrlTemplate that do not depend on the view type: making and destroying
 * view objects, sending UI events and logging failures. Events are silently dropped while there is
 * no event manager.
 */
#include "framework/ui/ui_ctrl_template.h"

#include "engine/core/log.h"
#include "engine/scene/scene_builder.h"
#include "framework/event_manager.h"

namespace Vela::detail {

engine::GameObject* InstantiateView(const std::string& url) {
    engine::GameObject* go = engine::Instantiate(std::string_view(url));
    if (go == nullptr)
        engine::Log::Error("UI: no panel view template at '" + url + "'");
    return go;
}

void ExecuteUIEvent(const std::string& tag, int uiid) {
    if (VLEventManager* events = VLEventManager::SP())
        events->ExecuteEvent(tag, {uiid});
}

void ExecuteUIEvent(const std::string& tag, VLUIBaseView* view) {
    if (VLEventManager* events = VLEventManager::SP())
        events->ExecuteEvent(tag, {view});
}

void ReportMissingView(const VLUIVo& vo, const engine::GameObject& go) {
    engine::Log::Error("UI: panel " + std::to_string(vo.UIID) + ": object '" + go.Name() +
                       "' has no view of the panel's type");
}

void DestroyViewObject(engine::GameObject* go) {
    // A view destroyed with its scene reaches this through OnDestroy() and DestoryUI(), when its
    // object is already going.
    if (go != nullptr && !go->IsDestroying())
        engine::Destroy(go);
}

}  // namespace Vela::detail
