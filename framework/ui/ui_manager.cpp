/*
 * Maps panel ids to controllers and turns UI events into calls on them. Each handler finds the
 * controller by the id in the event's first argument and ignores the event if there is none. A
 * manager made before the event manager hears nothing until AddHandlers() runs again with one
 * present.
 */
#include "framework/ui/ui_manager.h"

#include <vector>

#include "engine/core/log.h"
#include "framework/event_manager.h"
#include "framework/ui/ui_base_ctrl.h"
#include "framework/ui/ui_event.h"

namespace Vela {

VLUIMananger::VLUIMananger() {
    AddHandlers();
}

void VLUIMananger::AddHandlers() {
    VLEventManager* events = VLEventManager::SP();
    m_boundTo = events;
    if (events == nullptr) {
        engine::Log::Warning("VLUIMananger: made before the event manager; UI events unheard");
        return;
    }
    const VLObjectRef self = VLObjectRef::Unowned(this);
    events->AddEvent(VLUIEvent::UICreate,
                     VLEventHandler::BindUnowned(this, &VLUIMananger::onCreate), self);
    events->AddEvent(VLUIEvent::UIShow, VLEventHandler::BindUnowned(this, &VLUIMananger::onShow),
                     self);
    events->AddEvent(VLUIEvent::UIHide, VLEventHandler::BindUnowned(this, &VLUIMananger::onHide),
                     self);
    events->AddEvent(VLUIEvent::UIDestory,
                     VLEventHandler::BindUnowned(this, &VLUIMananger::onDestory), self);
    events->AddEvent(VLUIEvent::UIDestoryAll,
                     VLEventHandler::BindUnowned(this, &VLUIMananger::onDestoryAll), self);
    events->AddEvent(VLUIEvent::UIUserData,
                     VLEventHandler::BindUnowned(this, &VLUIMananger::onUserData), self);
}

void VLUIMananger::Reset() {
    // Drops the controllers without calling DestoryUI(), so their destroy hooks do not run; the
    // handlers are then added to the current event manager.
    m_UIDics.clear();
    AddHandlers();
}

void VLUIMananger::RegisterUICtrl(int uiName, std::shared_ptr<VLUIBaseCtrl> ctrl) {
    if (!ctrl)
        return;
    // The first registration wins; the second controller is not stored.
    if (m_UIDics.count(uiName)) {
        engine::Log::Warning("VLUIMananger: panel " + std::to_string(uiName) +
                             " is registered already");
        return;
    }
    m_UIDics.emplace(uiName, std::move(ctrl));
}

void VLUIMananger::RemoveUICtrl(int uiName) {
    auto it = m_UIDics.find(uiName);
    if (it == m_UIDics.end())
        return;
    // The extra reference keeps the controller alive if a hook in DestoryUI() removes it from the
    // map. That could also invalidate `it`, so the erase goes by id.
    std::shared_ptr<VLUIBaseCtrl> ctrl = it->second;
    ctrl->DestoryUI();
    m_UIDics.erase(uiName);
}

VLUIBaseCtrl* VLUIMananger::GetUICtrl(int uiName) const {
    auto it = m_UIDics.find(uiName);
    return it == m_UIDics.end() ? nullptr : it->second.get();
}

VLUIBaseCtrl* VLUIMananger::CtrlOf(const VLEventArgs& args) const {
    // A missing or non-integer first argument gives null, the same as an unknown id.
    auto id = args.GetInt(0);
    return id ? GetUICtrl(*id) : nullptr;
}

void VLUIMananger::onCreate(const std::string&, const VLEventArgs& args) {
    if (VLUIBaseCtrl* ctrl = CtrlOf(args))
        ctrl->CreateUI();
}

void VLUIMananger::onShow(const std::string&, const VLEventArgs& args) {
    if (VLUIBaseCtrl* ctrl = CtrlOf(args)) {
        // For a VLUICtrlTemplate without a view, Show() notes the wish and returns false, and
        // CreateUI() loads the view. Loading then executes UIShow again, and this second pass
        // shows it. A failed load clears the wish, so the event is not repeated.
        if (!ctrl->Show())
            ctrl->CreateUI();
    }
}

void VLUIMananger::onHide(const std::string&, const VLEventArgs& args) {
    if (VLUIBaseCtrl* ctrl = CtrlOf(args)) {
        // IsShow() also covers a show still waiting for its view, so hiding cancels that too; a
        // panel already hidden does not get its hide hook again.
        if (ctrl->IsShow())
            ctrl->Hide();
    }
}

void VLUIMananger::onDestory(const std::string&, const VLEventArgs& args) {
    // The controller stays registered, so a later show can build the view anew.
    if (VLUIBaseCtrl* ctrl = CtrlOf(args))
        ctrl->DestoryUI();
}

void VLUIMananger::onDestoryAll(const std::string&, const VLEventArgs&) {
    // A controller's hooks may register or remove others: walk a copy.
    std::vector<std::shared_ptr<VLUIBaseCtrl>> ctrls;
    ctrls.reserve(m_UIDics.size());
    for (const auto& [id, ctrl] : m_UIDics)
        ctrls.push_back(ctrl);
    for (const auto& ctrl : ctrls)
        ctrl->DestoryUI();
}

void VLUIMananger::onUserData(const std::string&, const VLEventArgs& args) {
    VLUIBaseCtrl* ctrl = CtrlOf(args);
    if (ctrl == nullptr)
        return;
    // An event without a second argument empties the controller's data.
    const VLArg* data = args.At(1);
    ctrl->UserData(data ? *data : VLArg());
}

}  // namespace Vela
