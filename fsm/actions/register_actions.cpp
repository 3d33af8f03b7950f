// The generic actions every puzzle can use without code.

#include "fsm/action_registry.h"
#include "fsm/actions/activate_game_object.h"
#include "fsm/actions/bool_actions.h"
#include "fsm/actions/call_method.h"
#include "fsm/actions/debug_log.h"
#include "fsm/actions/int_actions.h"
#include "fsm/actions/send_event.h"
#include "fsm/actions/set_sprite.h"
#include "fsm/actions/wait.h"

namespace fsm {

// Fills a registry with the generic actions, each under the type name that data must use for Build
// to create it. The string is independent of the class name: SendEventAction is registered as
// "SendEvent". After renaming a string, data with the old name gets an unknown action type issue
// and loses that action.
void RegisterFsmActions(ActionRegistry& registry) {
    registry.Add<Wait>("Wait");
    registry.Add<SendEventAction>("SendEvent");
    registry.Add<SetIntValue>("SetIntValue");
    registry.Add<IntAdd>("IntAdd");
    registry.Add<IntCompare>("IntCompare");
    registry.Add<SetBoolValue>("SetBoolValue");
    registry.Add<BoolTest>("BoolTest");
    registry.Add<DebugLog>("DebugLog");
    registry.Add<ActivateGameObject>("ActivateGameObject");
    registry.Add<CallMethod>("CallMethod");
    registry.Add<SetSprite>("SetSprite");
}

}  // namespace fsm
