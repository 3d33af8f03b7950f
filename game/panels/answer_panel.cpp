#include "game/panels/answer_panel.h"

#include "game/core/tg_event.h"
#include "game/panels/panel_common.h"

void AnswerPanel::Show() {
    panels::ShowAdopted(*this);
}

void AnswerPanel::CloseView() {
    // After a loss the answer panel closes onto the lose panel: its ad comes back.
    panels::Raise(TGEvent::ShowRectADS);
    VLUIBaseView::CloseView();
}
