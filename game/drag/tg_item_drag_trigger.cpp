/*
 * Drives the hover look of a dragged bag item. Two sources feed one counter: Update polls what the
 * pointer is over, and the 2D trigger callbacks report colliders touching the image. The first
 * source to arrive plays the enter state, the last to leave plays the exit state. Both sources
 * compare object names with lists in the item record, so without m_BagItemVo nothing counts as a
 * hover.
 */
#include "game/drag/tg_item_drag_trigger.h"

#include <algorithm>
#include <optional>

#include "engine/animation/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/events/event_data.h"
#include "engine/input/input.h"
#include "engine/physics2d/collider2d.h"
#include "engine/scene/type_registry.h"
#include "framework/director/director.h"
#include "framework/input/vl_input_module.h"
#include "game/core/bag_item_vo.h"
#include "game/drag/item_click.h"

namespace {

bool Lists(const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

/// The pointer that drives a drag now: touch 0, or (without touch support)
/// the held left mouse button.
std::optional<int> DraggingPointer() {
    // Touch wins; the mouse is consulted only without touch support, so a held mouse button on a
    // touch-capable device yields no pointer.
    if (engine::Input::TouchCount() > 0)
        return engine::Input::GetTouch(0).fingerId;
    if (!engine::Input::TouchSupported() && engine::Input::GetMouseButton(0))
        return Vela::VLInputModule::kMouseLeftPointerId;
    return std::nullopt;
}

}  // namespace

void TGItemDragTriggerBase::StartAnimatorImg() {
    engine::Log::Info("TGItemDragTriggerBase on '" + Name() + "': no hover feedback");
}

void TGItemDragTriggerBase::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<TGItemDragTriggerBase>("TGItemDragTriggerBase");
}

void TGItemDragTriggerAnimate::StartAnimatorImg() {
    if (!m_BagItemVo) {
        engine::Log::Warning("TGItemDragTriggerAnimate on '" + Name() + "': no item record");
        return;
    }
    // Only a warning: the icon below is still set up, but with both lists empty no name can match.
    if (m_BagItemVo->UseTarget.empty() && m_BagItemVo->Triggers.empty())
        engine::Log::Warning("TGItemDragTriggerAnimate on '" + Name() + "': item " +
                             std::to_string(m_BagItemVo->ID) +
                             " has no UseTarget and no Triggers: no hover feedback");
    engine::Transform* first =
        GetTransform()->ChildCount() > 0 ? GetTransform()->GetChild(0) : nullptr;
    ItemClick* click = first ? first->GetGameObject()->GetComponent<ItemClick>() : nullptr;
    if (click && m_BagItemVo)
        click->CreateImgShader(*m_BagItemVo);
}

// The match is exact and case-sensitive; an unnamed object never matches.
bool TGItemDragTriggerAnimate::IsUseTarget(const std::string& name) const {
    return m_BagItemVo && !name.empty() && Lists(m_BagItemVo->UseTarget, name);
}

bool TGItemDragTriggerAnimate::IsTrigger(const std::string& name) const {
    return m_BagItemVo && !name.empty() && Lists(m_BagItemVo->Triggers, name);
}

// IsExistent keeps the last result, so a finger resting on a target counts once and not once per
// frame. With no pointer down, the early return leaves the flag and the count as they are.
void TGItemDragTriggerAnimate::Update() {
    const std::optional<int> pointer = DraggingPointer();
    if (!pointer)
        return;
    const Vela::VLDirector* director = Vela::VLDirector::SP();
    Vela::VLInputModule* input = director ? director->VLInputModule() : nullptr;
    const engine::PointerEventData* data = input ? input->GetCurPointerData(*pointer) : nullptr;
    const bool valid = data && data->pointerCurrentRaycast.IsValid();
    const bool over = valid && IsUseTarget(data->pointerCurrentRaycast.gameObject->Name());
    if (IsExistent && !over)
        RayExit();
    else if (!IsExistent && over)
        RayEnter();
}

void TGItemDragTriggerAnimate::RayEnter() {
    IsExistent = true;
    Enter();
}

void TGItemDragTriggerAnimate::RayExit() {
    IsExistent = false;
    Exit();
}

// Finger arrives: 0 to 1, enter state plays. A trigger collider touches too: 2, nothing plays.
// Finger leaves: 1, still nothing. Collider leaves: 0, and Exit plays the exit state.
void TGItemDragTriggerAnimate::Enter() {
    if (m_Count == 0) {
        PlayState(EnterAnimateName);
        m_Count = 1;
    } else {
        ++m_Count;
    }
}

void TGItemDragTriggerAnimate::Exit() {
    // An exit without a counted enter is dropped; a negative count would keep the next Enter from
    // seeing 0 and playing.
    if (m_Count <= 0)
        return;
    if (--m_Count == 0)
        PlayState(ExitAnimateName);
}

void TGItemDragTriggerAnimate::OnTriggerEnter2D(engine::Collider2D* other) {
    if (other && IsTrigger(other->GetGameObject()->Name()))
        Enter();
}

void TGItemDragTriggerAnimate::OnTriggerExit2D(engine::Collider2D* other) {
    if (!other)
        return;
    engine::Log::Info("TGItemDragTriggerAnimate: trigger exit '" + other->GetGameObject()->Name() +
                      "'");
    if (IsTrigger(other->GetGameObject()->Name()))
        Exit();
}

void TGItemDragTriggerAnimate::PlayState(const std::string& state) {
    // Looked up on first need, so an animator assigned beforehand is kept.
    if (!m_Animator)
        m_Animator = GetComponent<engine::Animator>();
    if (!m_Animator) {
        engine::Log::Warning("TGItemDragTriggerAnimate on '" + Name() + "': no Animator");
        return;
    }
    m_Animator->Play(state, -1, 0);
}

void TGItemDragTriggerAnimate::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<TGItemDragTriggerAnimate, TGItemDragTriggerBase>("TGItemDragTriggerAnimate")
        .Field("EnterAnimateName", &TGItemDragTriggerAnimate::EnterAnimateName)
        .Field("ExitAnimateName", &TGItemDragTriggerAnimate::ExitAnimateName);
}
