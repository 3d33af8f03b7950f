#pragma once

// The scene sprite drag's two ends. FsmSpriteDrog makes its owner draggable
// as bag item `ItemID`: a copy of the item's icon follows the finger while
// the owner is hidden. FsmSpriteDrop arms `gameObject` to take such drags.

#include <memory>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "framework/core/object_ref.h"
#include "fsm/fsm_action.h"
#include "game/drag/drop_fsm_target.h"

namespace engine {
class PointerEventData;
}

class KXTriggerListener;
class SpriteDropCom;
struct KIVADragItem;

class FsmSpriteDrog : public fsm::FsmStateAction {
public:
    /// The copy template: a sprite renderer, no collider.
    static constexpr const char* kCopyTemplate = "Prefabs/sprite_drop";
    /// How far above the template's own order the copy is drawn.
    static constexpr int kCopyOrderRaise = 100;

    fsm::FsmInt ItemID;
    fsm::FsmBool IsHide;

    engine::Ref<engine::GameObject> go;
    engine::Ref<KXTriggerListener> mListener;
    engine::Ref<engine::GameObject> moveGo;

    void Reset() override;
    void Params(fsm::FsmParamList& p) override { p("ItemID", ItemID)("IsHide", IsHide); }
    void OnEnter() override;
    void OnExit() override;

    /// Whether `target`'s name is a use target of the item.
    bool IsCanUse(const engine::GameObject* target) const;
    /// Ends the drag on the source side: the owner shows again unless the drop
    /// succeeded and IsHide; the copy goes.
    void EndCallBack(bool isSuccess);

private:
    void OnBeginDrag(engine::PointerEventData& eventData);
    Vela::VLLifetime m_life;
};

class FsmSpriteDrop : public fsm::FsmStateAction {
public:
    fsm::FsmOwnerDefault gameObject;
    fsm::FsmString fsmName;
    fsm::FsmString variableName;
    /// Kept for the scenes; a scene sprite is never used up here.
    fsm::FsmBool isDeleteItem;
    fsm::FsmEvent Event;

    void Reset() override;
    void Params(fsm::FsmParamList& p) override {
        p("gameObject", gameObject)("fsmName", fsmName)("variableName", variableName)(
            "isDeleteItem", isDeleteItem)("Event", Event);
    }
    void OnEnter() override;
    void OnExit() override;

    engine::Ref<SpriteDropCom> m_ItemDropComponent;
    engine::Ref<engine::GameObject> go;

private:
    void OnDrop(const KIVADragItem& item);
    DropFsmCache cache_;  // goLastFrame, fsmNameLastFrame, fsm
    Vela::VLLifetime m_life;
};
