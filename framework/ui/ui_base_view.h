#pragma once

#include "engine/core/behaviour.h"

namespace Vela {

class VLUIBaseCtrl;
struct VLUIVo;

/// The component on a panel's root object. Views belong to their controller;
/// the canvas orders them by Oder (larger draws on top).
class VLUIBaseView : public engine::Behaviour {
public:
    /// Shows the view: activates it in place, or, freshly made at the scene
    /// root, puts it on the UI canvas.
    virtual void Show();
    virtual void Hide();
    /// For close buttons: executes VLUIHide with the panel id.
    virtual void CloseView();

    void Init(VLUIBaseCtrl* ctrl, const VLUIVo& vo);
    /// Forgets the controller (it is going away or letting the view go).
    void CtrlDestroy() { m_ctrl = nullptr; }

    int Oder() const { return m_Oder; }
    int UIID() const { return m_uiID; }
    VLUIBaseCtrl* Ctrl() const { return m_ctrl; }

protected:
    /// A view destroyed under its controller (its scene unloaded) unloads the panel.
    void OnDestroy() override;

    int m_uiID = 0;
    VLUIBaseCtrl* m_ctrl = nullptr;
    int m_Oder = 0;
};

}  // namespace Vela
