/*
 * Makes one scene sprite draggable as a bag item and another object ready to take it, as two state
 * machine actions. Entering FsmSpriteDrog hooks the owner's begin-drag event; its handler builds
 * the copy, hands a KIVADragItem to SpriteDrogManager and hides the owner. The manager moves the
 * copy, asks IsCanUse at release and reports back through EndCallBack. On the other end,
 * FsmSpriteDrop hooks the target's drop event, then writes the item ID and sends its own event.
 */
#include "game/drag/fsm_sprite_drog.h"

#include <algorithm>
#include <string>

#include "engine/core/transform.h"
#include "engine/events/event_data.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/scene_builder.h"
#include "game/core/bag_item_vo.h"
#include "game/core/tg_atlas_manager.h"
#include "game/drag/kiva_drag_item.h"
#include "game/drag/kx_trigger_listener.h"
#include "game/drag/sprite_drog_manager.h"
#include "game/drag/sprite_drop_com.h"

namespace {

// "Ignore Raycast": the copy must never be what the release finds under the finger.
constexpr int kIgnoreRaycastLayer = 2;

}  // namespace

void FsmSpriteDrog::Reset() {
    ItemID = 0;
    IsHide = true;
}

void FsmSpriteDrog::OnEnter() {
    go = OwnerObject();
    mListener = KXTriggerListener::Get(go.Get());
    if (mListener) {
        mListener->RaycasetValid = true;
        mListener->onBeginDrag.Add(
            KXTriggerListener::Handler::Bind(m_life.Of(this), &FsmSpriteDrog::OnBeginDrag));
    }
    Finish();
}

void FsmSpriteDrog::OnExit() {
    if (mListener) {
        // Remove gets a newly built handler, so it must name the same lifetime and method that
        // OnEnter added.
        mListener->onBeginDrag.Remove(
            KXTriggerListener::Handler::Bind(m_life.Of(this), &FsmSpriteDrog::OnBeginDrag));
    }
}

// Names are compared exactly, so renaming a target object in the scene makes it refuse the item
// until UseTarget lists the new name.
bool FsmSpriteDrog::IsCanUse(const engine::GameObject* target) const {
    if (!target)
        return false;
    std::shared_ptr<const BagItemVo> vo = BagItemVoCfgMgr::SP().GetConfig(ItemID.Value());
    if (!vo)
        return false;
    return std::find(vo->UseTarget.begin(), vo->UseTarget.end(), target->Name()) !=
           vo->UseTarget.end();
}

void FsmSpriteDrog::OnBeginDrag(engine::PointerEventData& eventData) {
    if (eventData.button != engine::InputButton::Left)
        return;  // only the left button (or a finger) lifts
    // The release belongs to the drag, not to a tap on the source.
    eventData.eligibleForClick = false;
    SpriteDrogManager& manager = SpriteDrogManager::Instance();
    // A begin-drag during a running drag is ignored; otherwise SetDragItem would replace the
    // record and nothing would end the first copy.
    if (manager.DragItem() || !go)
        return;
    std::shared_ptr<const BagItemVo> vo = BagItemVoCfgMgr::SP().GetConfig(ItemID.Value());
    if (!vo) {
        LogWarning("no bag item " + std::to_string(ItemID.Value()) + " for '" + go->Name() + "'");
        return;
    }
    if (vo->UseTarget.empty()) {
        LogWarning("bag item " + std::to_string(vo->ID) + " has no UseTarget: '" + go->Name() +
                   "' cannot go anywhere");
        return;
    }
    engine::GameObject* copy = engine::Instantiate(kCopyTemplate);
    if (!copy) {
        LogWarning(std::string("cannot make the copy from ") + kCopyTemplate);
        return;
    }
    auto* renderer = copy->GetComponent<engine::SpriteRenderer>();
    if (!renderer) {
        LogWarning(std::string(kCopyTemplate) + " has no SpriteRenderer");
        engine::Destroy(copy);
        return;
    }
    moveGo = copy;
    copy->Layer(kIgnoreRaycastLayer);
    renderer->SetSprite(TGAtlasManager::SP().GetSprite(vo->IconUrl));
    // Placed at once, because the manager's next Update would otherwise be the first to move the
    // copy away from the template's position.
    SpriteDrogManager::MovePosition(copy);
    // The raise is added to the template's own order: 5 becomes 105.
    renderer->SortingOrder(renderer->SortingOrder() + kCopyOrderRaise);

    auto item = std::make_shared<KIVADragItem>();
    item->drogGo = copy;
    item->spDrog = m_life.Of(this);
    item->itemID = ItemID.Value();
    manager.SetDragItem(std::move(item));
    // Hiding comes last, so every early return above leaves the owner visible.
    go->SetActive(false);
}

// With IsHide true, a successful drop leaves the owner hidden and a miss shows it again; with
// IsHide false it shows again either way.
void FsmSpriteDrog::EndCallBack(bool isSuccess) {
    if (go && (!IsHide.Value() || !isSuccess))
        go->SetActive(true);
    if (moveGo)
        engine::Destroy(moveGo.Get());
    moveGo = nullptr;
}

void FsmSpriteDrop::Reset() {
    gameObject = fsm::FsmOwnerDefault();
    fsmName = fsm::FsmString::None();  // left out: no ID is written
    variableName = std::string();
    isDeleteItem = true;
    Event = fsm::FsmEvent();
}

void FsmSpriteDrop::OnEnter() {
    go = ResolveObject(gameObject);
    if (!go) {
        LogWarning("gameObject names no object");
        Finish();
        return;
    }
    m_ItemDropComponent = go->GetComponent<SpriteDropCom>();
    if (!m_ItemDropComponent)
        m_ItemDropComponent = go->AddComponent<SpriteDropCom>();
    m_ItemDropComponent->RaycasetValid = true;
    m_ItemDropComponent->OnDropHandle.Add(
        SpriteDropCom::Handler::Bind(m_life.Of(this), &FsmSpriteDrop::OnDrop));
    Finish();
}

void FsmSpriteDrop::OnExit() {
    if (!m_ItemDropComponent)
        return;
    m_ItemDropComponent->RaycasetValid = false;
    m_ItemDropComponent->OnDropHandle.Remove(
        SpriteDropCom::Handler::Bind(m_life.Of(this), &FsmSpriteDrop::OnDrop));
    m_ItemDropComponent = nullptr;
}

// With fsmName None the write is skipped and the event still goes out. A machine that can't be
// found stops the event, while a missing variable doesn't, since WriteDropId then returns true.
void FsmSpriteDrop::OnDrop(const KIVADragItem& item) {
    if (!fsmName.IsNone() &&
        !WriteDropId(*this, go.Get(), fsmName.Value(), variableName.Value(), item.itemID, cache_))
        return;
    if (!Event.IsNone())
        SendEvent(Event.Name());
}
