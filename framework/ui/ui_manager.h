#pragma once

#include <map>
#include <memory>
#include <string>

#include "framework/core/event_args.h"
#include "framework/core/singleton.h"

namespace Vela {

class VLEventManager;
class VLUIBaseCtrl;

/// Routes the UI event tags (VLUIEvent) to the panel controllers registered
/// under their ids. Events for an id with no controller do nothing. Its
/// handlers are registered with the event manager when it is first read, so
/// read SP() (register the controllers) before any UI tag is executed.
/// Main thread only.
class VLUIMananger : public VLSingleton<VLUIMananger> {
public:
    /// Adds the controller under `uiName`; an id already taken keeps its first one.
    void RegisterUICtrl(int uiName, std::shared_ptr<VLUIBaseCtrl> ctrl);
    /// Destroys the panel's view and forgets its controller.
    void RemoveUICtrl(int uiName);
    /// The controller, or null.
    VLUIBaseCtrl* GetUICtrl(int uiName) const;

    /// Forgets every controller and registers the handlers again with the
    /// current event manager (a new director in the same process: tests).
    void Reset();

private:
    friend class VLSingleton<VLUIMananger>;
    VLUIMananger();

    void AddHandlers();
    void onCreate(const std::string& tag, const VLEventArgs& args);
    void onShow(const std::string& tag, const VLEventArgs& args);
    void onHide(const std::string& tag, const VLEventArgs& args);
    void onDestory(const std::string& tag, const VLEventArgs& args);
    void onDestoryAll(const std::string& tag, const VLEventArgs& args);
    void onUserData(const std::string& tag, const VLEventArgs& args);
    VLUIBaseCtrl* CtrlOf(const VLEventArgs& args) const;

    std::map<int, std::shared_ptr<VLUIBaseCtrl>> m_UIDics;
    VLEventManager* m_boundTo = nullptr;
};

}  // namespace Vela
