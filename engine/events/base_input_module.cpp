/*
 * Turns raw pointer and axis input into what event handlers need: a first raycast hit, a four-way
 * move direction, reusable event data, and exit and enter calls as the pointer moves between
 * objects. Hover state lives in the caller's PointerEventData: pointerEnter is the innermost
 * object and hovered lists the objects that have been entered. Ancestors shared by the old and new
 * target get neither call.
 */
#include "engine/events/base_input_module.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/events/event_handlers.h"
#include "engine/events/event_system.h"
#include "engine/events/execute_events.h"

namespace engine {

EventSystem* BaseInputModule::GetEventSystem() const {
    return GetComponent<EventSystem>();
}

RaycastResult BaseInputModule::FindFirstRaycast(const std::vector<RaycastResult>& results) {
    for (const auto& r : results) {
        if (r.gameObject)
            return r;
    }
    return RaycastResult{};
}

MoveDirection BaseInputModule::DetermineMoveDirection(float x, float y, float deadZone) {
    // Compares squared lengths, so no square root is needed; a vector exactly as long as the dead
    // zone still counts as a move.
    if (x * x + y * y < deadZone * deadZone)
        return MoveDirection::None;
    // The longer axis wins and a tie goes vertical: (-0.8, 0.3) gives Left, (0.5, 0.5) gives Up.
    if (std::fabs(x) > std::fabs(y))
        return x > 0 ? MoveDirection::Right : MoveDirection::Left;
    return y > 0 ? MoveDirection::Up : MoveDirection::Down;
}

GameObject* BaseInputModule::FindCommonRoot(GameObject* a, GameObject* b) {
    for (GameObject* x = a; x; x = ExecuteEvents::detail::ParentOf(x)) {
        for (GameObject* y = b; y; y = ExecuteEvents::detail::ParentOf(y)) {
            if (x == y)
                return x;
        }
    }
    return nullptr;
}

void BaseInputModule::HandlePointerExitAndEnter(PointerEventData& data, GameObject* newEnter) {
    if (!newEnter || !data.pointerEnter) {
        // Copy: an exit handler may change the hover list.
        std::vector<Ref<GameObject>> hovered = data.hovered;
        for (auto& h : hovered) {
            ExecuteEvents::Execute(h.Get(), data, &IPointerExitHandler::OnPointerExit);
        }
        data.hovered.clear();
        if (!newEnter) {
            data.pointerEnter = nullptr;
            return;
        }
    }
    if (data.pointerEnter == newEnter)
        return;

    // Moving from A/B/C to A/D finds A: C then B exit, D enters, A stays hovered. With no old
    // target this is null, so the whole chain up to the root enters.
    GameObject* commonRoot = FindCommonRoot(data.pointerEnter.Get(), newEnter);
    if (GameObject* old = data.pointerEnter.Get()) {
        std::vector<Ref<GameObject>> leaving;
        for (GameObject* t = old; t && t != commonRoot; t = ExecuteEvents::detail::ParentOf(t)) {
            leaving.emplace_back(t);
        }
        for (auto& t : leaving) {
            ExecuteEvents::Execute(t.Get(), data, &IPointerExitHandler::OnPointerExit);
            auto& hv = data.hovered;
            hv.erase(std::remove(hv.begin(), hv.end(), t), hv.end());
        }
    }
    data.pointerEnter = newEnter;
    // Collected before any handler runs, because a handler may reparent or destroy objects on the
    // way up.
    std::vector<Ref<GameObject>> entering;
    for (GameObject* t = newEnter; t && t != commonRoot; t = ExecuteEvents::detail::ParentOf(t)) {
        entering.emplace_back(t);
    }
    for (auto& t : entering) {
        if (!t)
            continue;
        ExecuteEvents::Execute(t.Get(), data, &IPointerEnterHandler::OnPointerEnter);
        data.hovered.push_back(t);
    }
    // Forget objects destroyed meanwhile.
    auto& hv = data.hovered;
    hv.erase(std::remove_if(hv.begin(), hv.end(), [](const Ref<GameObject>& g) { return !g; }),
             hv.end());
}

AxisEventData& BaseInputModule::GetAxisEventData(float x, float y, float moveDeadZone) {
    // Created on first use, then shared by later calls, so a reference kept from an earlier call
    // sees the new values.
    if (!axisEventData_)
        axisEventData_ = std::make_unique<AxisEventData>(Ref<EventSystem>(GetEventSystem()));
    axisEventData_->Reset();
    axisEventData_->moveVector = {x, y};
    axisEventData_->moveDir = DetermineMoveDirection(x, y, moveDeadZone);
    return *axisEventData_;
}

BaseEventData& BaseInputModule::GetBaseEventData() {
    if (!baseEventData_)
        baseEventData_ = std::make_unique<BaseEventData>(Ref<EventSystem>(GetEventSystem()));
    baseEventData_->Reset();
    return *baseEventData_;
}

}  // namespace engine
