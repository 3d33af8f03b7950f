/*
 * Makes the level actions and their helper components known by name. The two components go into
 * the registry the caller passes in, while the actions go into one global registry, whichever type
 * registry was given. A new action needs its header included above and its own Add line below.
 */
#include "game/fsm_actions/register_fsm_action_types.h"

#include "engine/scene/type_registry.h"
#include "fsm/action_registry.h"
#include "game/fsm_actions/tg_animator_actions.h"
#include "game/fsm_actions/tg_audio_actions.h"
#include "game/fsm_actions/tg_audio_ctrl.h"
#include "game/fsm_actions/tg_click_actions.h"
#include "game/fsm_actions/tg_event_actions.h"
#include "game/fsm_actions/tg_fsm_broadcast_event.h"
#include "game/fsm_actions/tg_game_end_actions.h"
#include "game/fsm_actions/tg_input_actions.h"
#include "game/fsm_actions/tg_misc_actions.h"
#include "game/fsm_actions/tg_state_actions.h"

void RegisterFsmActionTypes(engine::TypeRegistry& registry) {
    // These are components attached to game objects, as OwnerAudioCtrl does with TGAudioCtrl, so
    // they belong with the scene types and not with the actions.
    TGAudioCtrl::RegisterType(registry);
    TGFsmBroadcastEvent::RegisterType(registry);

    fsm::ActionRegistry& actions = fsm::ActionRegistry::Global();
    // Each line pairs a class with its own name as text. The compiler does not compare the two, so
    // renaming a class means checking its string as well.
    actions.Add<TGGameWin>("TGGameWin");
    actions.Add<TGGameLose>("TGGameLose");
    actions.Add<TGSetStage>("TGSetStage");
    actions.Add<TGClickEvent>("TGClickEvent");
    actions.Add<TGPickUpItem>("TGPickUpItem");
    actions.Add<TGDeleteBagItem>("TGDeleteBagItem");
    actions.Add<QDAddItem>("QDAddItem");
    actions.Add<FsmBagPanelShow>("FsmBagPanelShow");
    actions.Add<TGAchievement>("TGAchievement");
    actions.Add<TGCameraVisbleStageBox>("TGCameraVisbleStageBox");
    actions.Add<TGTouchBan>("TGTouchBan");
    actions.Add<TGInitState>("TGInitState");
    actions.Add<TGFsmChangeState>("TGFsmChangeState");
    actions.Add<TGAnimatorEventToState>("TGAnimatorEventToState");
    actions.Add<TGAnimatorPlay>("TGAnimatorPlay");
    actions.Add<TGAnimatorStop>("TGAnimatorStop");
    actions.Add<TGAnimatorStopStart>("TGAnimatorStopStart");
    actions.Add<ResetAnimator>("ResetAnimator");
    actions.Add<TGAudioPlay>("TGAudioPlay");
    actions.Add<TGAudioIDPlay>("TGAudioIDPlay");
    actions.Add<TGAudioStop>("TGAudioStop");
    actions.Add<TGAudioIDStop>("TGAudioIDStop");
    actions.Add<TGDestroySelf>("TGDestroySelf");
    actions.Add<TGVector2Distance>("TGVector2Distance");
}
