#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/events/event_handlers.h"

namespace engine {
class ScrollRect;
class TypeRegistry;
}  // namespace engine

class IDrag;

/// Sits beside a drag source (IDrag) and hands its drag to the drag manager.
class DragComponent : public engine::Behaviour {
public:
    /// Asks the source for a drag and makes it the drag manager's; false when
    /// the source gave none.
    virtual bool startDrag();

    engine::Ref<IDrag> m_IDrag;

protected:
    void Start() override;
};

/// A drag source inside a scroll view (the bag strip): the strip scrolls with
/// the finger until it has moved `m_Threshold` pixels vertically, then the
/// item lifts and the scroll view hears no more of this press. Only the left
/// mouse button (or a finger) lifts an item.
class ScrollRectDragComponent : public DragComponent,
                                public engine::IBeginDragHandler,
                                public engine::IDragHandler,
                                public engine::IEndDragHandler {
public:
    engine::Ref<engine::ScrollRect> m_ScrollRect;
    /// Vertical travel, in screen pixels, that turns a scroll into an item drag.
    float m_Threshold = 55;
    /// The pointer's y at begin-drag.
    float m_OffsetNum = 0;

    void OnBeginDrag(engine::PointerEventData& eventData) override;
    void OnDrag(engine::PointerEventData& eventData) override;
    void OnEndDrag(engine::PointerEventData& eventData) override;

    static void RegisterType(engine::TypeRegistry& registry);

protected:
    void Start() override;
};
