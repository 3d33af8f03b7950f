/*
 * Registers the drag feature's types: components in the registry passed in, state machine actions
 * in the global one.
 */
#include "game/drag/register_drag_types.h"

#include "engine/scene/type_registry.h"
#include "fsm/action_registry.h"
#include "game/drag/drag_component.h"
#include "game/drag/fsm_sprite_drog.h"
#include "game/drag/item_click.h"
#include "game/drag/kx_trigger_listener.h"
#include "game/drag/sprite_drop_com.h"
#include "game/drag/tg_item_drag_entry.h"
#include "game/drag/tg_item_drag_trigger.h"
#include "game/drag/tg_item_drop.h"
#include "game/drag/tg_item_drop_component.h"

void RegisterDragTypes(engine::TypeRegistry& registry) {
    KXTriggerListener::RegisterType(registry);
    ScrollRectDragComponent::RegisterType(registry);
    TGItemDragEntry::RegisterType(registry);
    TGItemDropComponent::RegisterType(registry);
    TGItemDragTriggerBase::RegisterType(registry);
    TGItemDragTriggerAnimate::RegisterType(registry);
    ItemClick::RegisterType(registry);
    SpriteDropCom::RegisterType(registry);

    // This registry doesn't depend on the argument, so a second call adds the same action names
    // again.
    fsm::ActionRegistry& actions = fsm::ActionRegistry::Global();
    actions.Add<TGItemDrop>("TGItemDrop");
    // The next two names differ by one letter: FsmSpriteDrog is the source end, FsmSpriteDrop the
    // target end.
    actions.Add<FsmSpriteDrog>("FsmSpriteDrog");
    actions.Add<FsmSpriteDrop>("FsmSpriteDrop");
}
