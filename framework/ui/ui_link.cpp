/*
 * Hands a scene object to the controller registered under its panel id, first in Awake() and,
 * failing that, in Start().
 */
#include "framework/ui/ui_link.h"

#include <string>

#include "engine/core/log.h"
#include "framework/ui/ui_base_ctrl.h"
#include "framework/ui/ui_manager.h"

namespace Vela {

bool VLUILink::TryLink() {
    VLUIBaseCtrl* ctrl = VLUIMananger::SP().GetUICtrl(UIID);
    if (ctrl == nullptr)
        return false;
    // Set even if Link() then rejects the object, so Start() does not try again.
    m_linked = true;
    ctrl->Link(GetGameObject());
    return true;
}

void VLUILink::Awake() {
    TryLink();
}

void VLUILink::Start() {
    if (!m_linked && !TryLink()) {
        engine::Log::Warning("VLUILink: no panel registered under id " + std::to_string(UIID) +
                             " for '" + GetGameObject()->Name() + "'");
    }
}

}  // namespace Vela
