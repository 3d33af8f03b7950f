/*
 * Sends the settings panel's show request through the shared adoption helper.
 */
#include "game/panels/set_up_panel.h"

#include "game/panels/panel_common.h"

void SetUpPanel::Show() {
    panels::ShowAdopted(*this);
}
