/*
 * Arms a drop target for as long as a state is active. OnEnter finds or adds the target's drop
 * component, makes it hittable and subscribes OnDrop; OnExit undoes both. Finish is called right
 * after arming, yet drops are still heard until OnExit.
 */
#include "game/drag/tg_item_drop.h"

#include "game/drag/drag_data_info.h"
#include "game/drag/tg_item_drag_data_object.h"
#include "game/drag/tg_item_drop_component.h"

void TGItemDrop::Reset() {
    gameObject = fsm::FsmOwnerDefault();
    fsmName = fsm::FsmString::None();  // left out: no ID is written
    variableName = std::string();
    isDeleteItem = true;
    Event = fsm::FsmEvent();
}

void TGItemDrop::OnEnter() {
    go = ResolveObject(gameObject);
    if (!go) {
        LogWarning("gameObject names no object");
        Finish();
        return;
    }
    m_ItemDropComponent = go->GetComponent<TGItemDropComponent>();
    if (!m_ItemDropComponent)
        m_ItemDropComponent = go->AddComponent<TGItemDropComponent>();
    m_ItemDropComponent->RaycasetValid = true;
    m_ItemDropComponent->OnDropHandle.Add(
        TGItemDropComponent::Handler::Bind(m_life.Of(this), &TGItemDrop::OnDrop));
    Finish();
}

// A null component means OnEnter armed nothing. The handler is bound again with the same lifetime
// and method so that Remove can find it.
void TGItemDrop::OnExit() {
    if (!m_ItemDropComponent)
        return;
    m_ItemDropComponent->RaycasetValid = false;
    m_ItemDropComponent->OnDropHandle.Remove(
        TGItemDropComponent::Handler::Bind(m_life.Of(this), &TGItemDrop::OnDrop));
    m_ItemDropComponent = nullptr;
}

void TGItemDrop::OnDrop(const DragDataInfo& info) {
    auto* item = dynamic_cast<TGItemDragDataObject*>(info.Data.get());
    if (!item || !item->Vo)
        return;
    // A failed ID write ends the drop here: the item is not marked used up and no event is sent.
    if (!fsmName.IsNone() &&
        !WriteDropId(*this, go.Get(), fsmName.Value(), variableName.Value(), item->Vo->ID, cache_))
        return;
    item->IsDelete = isDeleteItem.Value();
    if (!Event.IsNone())
        SendEvent(Event.Name());
}
