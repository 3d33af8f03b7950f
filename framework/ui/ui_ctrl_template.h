#pragma once

#include <string>
#include <type_traits>
#include <utility>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "framework/ui/ui_base_ctrl.h"
#include "framework/ui/ui_base_view.h"
#include "framework/ui/ui_event.h"

namespace Vela {

namespace detail {
/// A new object from the view template at `url` at the scene root; null (logged)
/// when the template is missing or empty.
engine::GameObject* InstantiateView(const std::string& url);
/// Executes a UI tag with the panel id, when the event manager exists.
void ExecuteUIEvent(const std::string& tag, int uiid);
void ExecuteUIEvent(const std::string& tag, VLUIBaseView* view);
/// Logs that a panel's object carries no view of the expected type.
void ReportMissingView(const VLUIVo& vo, const engine::GameObject& go);
/// Destroys a view's object at the end of the frame unless it is already going.
void DestroyViewObject(engine::GameObject* go);
}  // namespace detail

/// A panel controller whose view is a TUIView. Hooks, in order: first show:
/// created(), the view goes on the canvas, showed(); later shows: the view is
/// activated, showed(); hide: hided(), the view is deactivated; destroy: the
/// view leaves the canvas, destoryed() (the view still reachable), the view's
/// object is destroyed.
template <class TUIView>
class VLUICtrlTemplate : public VLUIBaseCtrl {
    static_assert(std::is_base_of_v<VLUIBaseView, TUIView>, "TUIView must be a VLUIBaseView");

public:
    ~VLUICtrlTemplate() override {
        if (TUIView* view = m_view.Get())
            view->CtrlDestroy();
    }

    void CreateUI() override {
        if (!m_isLoadingRes && !IsUILoaded())
            loadUI();
    }

    bool Show() override {
        m_isLogicShow = true;
        if (m_isLoadingRes || !IsUILoaded())
            return false;
        m_isShow = true;
        m_view->Show();
        showed();
        return true;
    }

    void Hide() override {
        m_isShow = false;
        m_isLogicShow = false;
        hided();
        if (TUIView* view = m_view.Get())
            view->Hide();
    }

    void DestoryUI() override {
        TUIView* view = m_view.Get();
        if (view == nullptr)
            return;
        detail::ExecuteUIEvent(VLUIEvent::UIRemoveCanvas, view);
        view->CtrlDestroy();
        destoryed();
        m_view = nullptr;
        m_isShow = false;
        m_isLogicShow = false;
        m_isLoadingRes = false;
        m_userData = VLArg();
        detail::DestroyViewObject(view->GetGameObject());
    }

    void Link(engine::GameObject* go) override {
        TUIView* view = go ? go->GetComponent<TUIView>() : nullptr;
        if (view == nullptr) {
            if (go)
                detail::ReportMissingView(m_uivo, *go);
            return;
        }
        if (IsUILoaded() && m_view.Get() != view)
            DestoryUI();
        m_isLoadingRes = false;
        m_isShow = true;
        m_isLogicShow = true;
        m_view = view;
        view->Init(this, m_uivo);
        created();
    }

    bool CompareView(const VLUIBaseView* view) const override {
        return view != nullptr && m_view.Get() == view;
    }

    bool IsUILoaded() const { return m_view.Get() != nullptr; }
    TUIView* View() const { return m_view.Get(); }
    const VLUIVo& UIVo() const { return m_uivo; }

protected:
    explicit VLUICtrlTemplate(VLUIVo vo) : m_uivo(std::move(vo)) { m_isUIRelationShip = true; }

    /// For close buttons: executes VLUIHide with the panel id.
    virtual void clickCloseUI() { detail::ExecuteUIEvent(VLUIEvent::UIHide, m_uivo.UIID); }
    virtual void created() {}
    virtual void destoryed() {}
    virtual void showed() {}
    virtual void hided() {}
    virtual void loadUI() {
        m_isLoadingRes = true;
        loadOver(detail::InstantiateView(m_uivo.Url));
    }

    VLUIVo m_uivo;
    engine::Ref<TUIView> m_view;

private:
    void loadOver(engine::GameObject* instance) {
        m_isLoadingRes = false;
        TUIView* view = instance ? instance->GetComponent<TUIView>() : nullptr;
        if (view == nullptr) {
            // No panel: a later show tries to load it again.
            if (instance) {
                detail::ReportMissingView(m_uivo, *instance);
                detail::DestroyViewObject(instance);
            }
            m_isLogicShow = false;
            return;
        }
        m_view = view;
        view->Init(this, m_uivo);
        created();
        if (m_isLogicShow)
            detail::ExecuteUIEvent(VLUIEvent::UIShow, m_uivo.UIID);
    }
};

}  // namespace Vela
