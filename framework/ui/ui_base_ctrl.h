#pragma once

#include "framework/core/event_args.h"

namespace engine {
class GameObject;
}

namespace Vela {

class VLUIBaseView;

/// A panel's controller as the UI manager sees it. The base does nothing.
class VLUIBaseCtrl {
public:
    virtual ~VLUIBaseCtrl() = default;

    virtual void CreateUI() {}
    virtual void DestoryUI() {}
    virtual bool Show() { return false; }
    virtual void Hide() {}
    virtual void Link(engine::GameObject* obj) { (void)obj; }
    virtual bool CompareView(const VLUIBaseView* view) const {
        (void)view;
        return false;
    }

    /// Shown, or asked to show while its view does not exist yet.
    bool IsShow() const { return m_isShow || m_isLogicShow; }
    bool IsLogicShow() const { return m_isLogicShow; }
    bool IsUIRelationShip() const { return m_isUIRelationShip; }
    /// Data handed over with VLUIUserData; emptied when the view is destroyed.
    const VLArg& UserData() const { return m_userData; }
    void UserData(VLArg data) { m_userData = std::move(data); }

protected:
    bool m_isShow = false;
    bool m_isLogicShow = false;
    bool m_isLoadingRes = false;
    bool m_isUIRelationShip = false;
    VLArg m_userData;
};

}  // namespace Vela
