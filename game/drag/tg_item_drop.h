#pragma once

// TGItemDrop: while its state is active, `gameObject` takes bag items that
// list it as a use target. A drop writes the item's ID into `variableName`
// of the machine `fsmName` on the target (none: nothing written), marks the
// item used up when `isDeleteItem`, and sends `Event` to the own machine.

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "framework/core/object_ref.h"
#include "fsm/fsm_action.h"
#include "game/drag/drop_fsm_target.h"

struct DragDataInfo;
class TGItemDropComponent;

class TGItemDrop : public fsm::FsmStateAction {
public:
    fsm::FsmOwnerDefault gameObject;
    fsm::FsmString fsmName;
    fsm::FsmString variableName;
    fsm::FsmBool isDeleteItem;
    fsm::FsmEvent Event;

    void Reset() override;
    void Params(fsm::FsmParamList& p) override {
        p("gameObject", gameObject)("fsmName", fsmName)("variableName", variableName)(
            "isDeleteItem", isDeleteItem)("Event", Event);
    }
    void OnEnter() override;
    void OnExit() override;

    engine::Ref<TGItemDropComponent> m_ItemDropComponent;
    engine::Ref<engine::GameObject> go;

private:
    void OnDrop(const DragDataInfo& info);
    DropFsmCache cache_;  // goLastFrame, fsmNameLastFrame, fsm
    Vela::VLLifetime m_life;
};
