/*
 * Shows through the adoption helper and raises the rectangle-ad event before closing.
 */
#include "game/panels/tip_panel.h"

#include "game/core/tg_event.h"
#include "game/panels/panel_common.h"

void TipPanel::Show() {
    panels::ShowAdopted(*this);
}

void TipPanel::CloseView() {
    panels::Raise(TGEvent::ShowRectADS);
    VLUIBaseView::CloseView();
}
