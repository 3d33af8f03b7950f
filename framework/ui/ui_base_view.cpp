/*
 * Connects a panel's view object with its controller and the UI canvas. Init() stores the
 * controller and the panel's id and order; showing and closing then go through events.
 */
#include "framework/ui/ui_base_view.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "framework/event_manager.h"
#include "framework/ui/ui_base_ctrl.h"
#include "framework/ui/ui_event.h"

namespace Vela {

void VLUIBaseView::Init(VLUIBaseCtrl* ctrl, const VLUIVo& vo) {
    m_ctrl = ctrl;
    m_uiID = vo.UIID;
    m_Oder = vo.Order;
}

void VLUIBaseView::Show() {
    engine::GameObject* go = GetGameObject();
    if (go->GetTransform()->Parent() != nullptr) {
        go->SetActive(true);
    } else if (VLEventManager* events = VLEventManager::SP()) {
        events->ExecuteEvent(VLUIEvent::UIAddCanvas, {this});
    }
}

void VLUIBaseView::Hide() {
    GetGameObject()->SetActive(false);
}

void VLUIBaseView::CloseView() {
    if (VLEventManager* events = VLEventManager::SP())
        events->ExecuteEvent(VLUIEvent::UIHide, {m_uiID});
}

void VLUIBaseView::OnDestroy() {
    // DestoryUI() clears m_ctrl through CtrlDestroy(), hence the local copy. When the controller
    // started the destruction, m_ctrl is already null and nothing runs twice.
    VLUIBaseCtrl* ctrl = m_ctrl;
    if (ctrl != nullptr && ctrl->CompareView(this))
        ctrl->DestoryUI();
    m_ctrl = nullptr;
}

}  // namespace Vela
