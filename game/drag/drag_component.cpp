/*
 * Starts item drags from UI entries and, inside a scroll rect, decides whether a press scrolls the
 * strip or lifts the item. Pointer events are passed on to the parent scroll rect until the
 * vertical distance from the start reaches m_Threshold; then the scroll is ended and startDrag()
 * hands the item's data to the DragManager.
 */
#include "game/drag/drag_component.h"

#include <cmath>
#include <memory>

#include "engine/core/game_object.h"
#include "engine/events/event_data.h"
#include "engine/scene/type_registry.h"
#include "engine/ui/scroll_rect.h"
#include "game/drag/drag_data_info.h"
#include "game/drag/drag_manager.h"
#include "game/drag/i_drag.h"

void DragComponent::Start() {
    m_IDrag = GetComponent<IDrag>();
}

bool DragComponent::startDrag() {
    // Looks again when Start() has not run yet or found no IDrag at that time.
    if (!m_IDrag)
        m_IDrag = GetComponent<IDrag>();
    if (!m_IDrag)
        return false;
    std::shared_ptr<DragDataInfo> info = m_IDrag->StartDrag();
    // The IDrag can decline by returning no info or info without a DragEntry; the DragManager is
    // then not called.
    if (!info || !info->DragEntry)
        return false;
    DragManager::SP().StartDrag(std::move(info));
    return true;
}

void ScrollRectDragComponent::Start() {
    DragComponent::Start();
    m_ScrollRect = GetComponentInParent<engine::ScrollRect>();
}

void ScrollRectDragComponent::OnBeginDrag(engine::PointerEventData& eventData) {
    m_OffsetNum = eventData.position.y;
    if (m_ScrollRect)
        m_ScrollRect->OnBeginDrag(eventData);
}

void ScrollRectDragComponent::OnDrag(engine::PointerEventData& eventData) {
    // Only vertical distance counts, in either direction: with a threshold of 50 and a start at y
    // 200, the item lifts at 250 or at 150, while sideways movement keeps scrolling.
    const bool lifts = eventData.button == engine::InputButton::Left &&
                       std::fabs(m_OffsetNum - eventData.position.y) >= m_Threshold;
    if (!lifts) {
        if (m_ScrollRect)
            m_ScrollRect->OnDrag(eventData);
        return;
    }
    // The strip settles where it is; the press now belongs to the drag.
    if (m_ScrollRect)
        m_ScrollRect->OnEndDrag(eventData);
    startDrag();
    eventData.pointerDrag = nullptr;
    eventData.dragging = false;
    eventData.eligibleForClick = false;
}

void ScrollRectDragComponent::OnEndDrag(engine::PointerEventData& eventData) {
    if (m_ScrollRect)
        m_ScrollRect->OnEndDrag(eventData);
}

void ScrollRectDragComponent::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<ScrollRectDragComponent>("ScrollRectDragComponent")
        .Field("m_Threshold", &ScrollRectDragComponent::m_Threshold);
}
