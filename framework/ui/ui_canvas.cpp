/*
 * Keeps the panel views on one canvas in drawing order. After init() has registered the handlers,
 * an add event parents the view to the canvas, sorts the list and copies the list order to the
 * sibling indices; a remove event only takes the view off the list.
 */
#include "framework/ui/ui_canvas.h"

#include <algorithm>
#include <climits>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "engine/render/sorting_layers.h"
#include "engine/ui/canvas.h"
#include "framework/director/vl_engine_config.h"
#include "framework/event_manager.h"
#include "framework/ui/ui_base_view.h"
#include "framework/ui/ui_event.h"

namespace Vela {

engine::Canvas* VLUICanvas::Canvas() {
    // Looked up on first use and again if the cached component has gone; the result may still be
    // null.
    if (!m_Canvas)
        m_Canvas = GetComponent<engine::Canvas>();
    return m_Canvas.Get();
}

void VLUICanvas::init() {
    if (engine::Canvas* canvas = Canvas())
        canvas->SetRenderMode(engine::RenderMode::ScreenSpaceCamera);
    if (VLEventManager* events = VLEventManager::SP()) {
        events->AddEvent(VLUIEvent::UIAddCanvas,
                         VLEventHandler::Bind(this, &VLUICanvas::onAddUICanvas), this);
        events->AddEvent(VLUIEvent::UIRemoveCanvas,
                         VLEventHandler::Bind(this, &VLUICanvas::onRemoveCanvas), this);
    }
}

engine::Camera* VLUICanvas::Camera() const {
    // Reads only the cached component, so it returns null until Canvas() has found one.
    return m_Canvas ? m_Canvas->WorldCamera() : nullptr;
}

void VLUICanvas::Camera(engine::Camera* camera) {
    engine::Canvas* canvas = Canvas();
    if (canvas == nullptr || canvas->WorldCamera() == camera)
        return;
    canvas->WorldCamera(camera);
    // Without a configured layer of nonzero value, the canvas goes on "Default" with the largest
    // order. This runs only when the camera really changes.
    const std::string& layer = VLEngineConfig::VLUICanavsSortingLayer;
    if (engine::SortingLayers::LayerValue(layer) != 0) {
        canvas->SortingLayerName(layer);
    } else {
        canvas->SortingLayerName("Default");
        canvas->SortingOrder(INT_MAX);
    }
}

void VLUICanvas::onAddUICanvas(const std::string&, const VLEventArgs& args) {
    engine::Ref<VLUIBaseView> view = args.GetObject<VLUIBaseView>(0);
    if (!view)
        return;
    view->GetTransform()->SetParent(GetTransform(), false);
    // Dead references must go before the sort, which dereferences each element. Dropping the
    // view's own old entry keeps it from being listed twice and makes a view added again the last
    // among equals.
    m_Views.erase(
        std::remove_if(m_Views.begin(), m_Views.end(),
                       [&](const engine::Ref<VLUIBaseView>& v) { return !v || v == view; }),
        m_Views.end());
    m_Views.push_back(view);
    // Equal orders keep the order they arrived in.
    std::stable_sort(m_Views.begin(), m_Views.end(),
                     [](const engine::Ref<VLUIBaseView>& a, const engine::Ref<VLUIBaseView>& b) {
                         return a->Oder() < b->Oder();
                     });
    // With orders 1, 5 and a new 3, the list becomes 1, 3, 5 and the new view gets index 1.
    for (std::size_t i = 0; i < m_Views.size(); ++i)
        m_Views[i]->GetTransform()->SetSiblingIndex(static_cast<int>(i));
}

void VLUICanvas::onRemoveCanvas(const std::string&, const VLEventArgs& args) {
    engine::Ref<VLUIBaseView> view = args.GetObject<VLUIBaseView>(0);
    if (!view)
        return;
    auto it = std::find(m_Views.begin(), m_Views.end(), view);
    if (it != m_Views.end())
        m_Views.erase(it);
}

}  // namespace Vela
