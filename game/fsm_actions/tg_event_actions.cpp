/*
 * Raises one game event per action, or two for an achievement, with the parameter values read on
 * enter as arguments. Each OnEnter goes through Raise and then finishes in the same call.
 */
#include "game/fsm_actions/tg_event_actions.h"

#include <string>

#include "framework/event_manager.h"
#include "game/core/tg_event.h"
#include "game/core/tg_help_utils.h"

namespace {

// Without an event manager the event is dropped silently, and the calling action still finishes.
void Raise(const std::string& tag, const Vela::VLEventArgs& args) {
    if (Vela::VLEventManager* events = Vela::VLEventManager::SP())
        events->ExecuteEvent(tag, args);
}

// These two tags are spelled out here and not taken from TGEvent, so a listener has to use exactly
// the same text.
const std::string kUpdateBagPanel = "UpdateBagPanel";
const std::string kKivaAchievement = "KivaAchievement";

}  // namespace

void TGSetStage::OnEnter() {
    Raise(TGEvent::ChangeStage, {0, Stage.Value()});
    Finish();
}

void TGDeleteBagItem::Reset() {
    itemID = 0;
    deleteAll = false;
}

void TGDeleteBagItem::OnEnter() {
    Raise(TGEvent::DeleteItem, {itemID.Value(), deleteAll.Value()});
    Finish();
}

void QDAddItem::OnEnter() {
    Raise(TGEvent::QDAddItem, {ItemID.Value()});
    Finish();
}

void FsmBagPanelShow::OnEnter() {
    Raise(kUpdateBagPanel, {IsShow.Value()});
    Finish();
}

void TGAchievement::OnEnter() {
    Raise(TGEvent::Achievement, {AchievementID.Value()});
    Raise(kKivaAchievement, {AchievementID.Value()});
    Finish();
}

void TGCameraVisbleStageBox::OnEnter() {
    Raise(TGEvent::TGUI_GameUI_VisbleStageBtnBox,
          {Visble.Value(), TGHelpUtils::StageVisbleBox_Camera_Mask});
    Finish();
}
