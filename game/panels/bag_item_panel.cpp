/*
 * Shows the item pop-up through the panels' shared adoption helper.
 */
#include "game/panels/bag_item_panel.h"

#include "game/panels/panel_common.h"

void BagItemPanel::Show() {
    panels::ShowAdopted(*this);
}
