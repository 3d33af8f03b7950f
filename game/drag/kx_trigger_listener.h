#pragma once

#include "engine/core/behaviour.h"
#include "engine/events/event_handlers.h"
#include "framework/input/ivl_raycast_filter.h"
#include "framework/widgets/vl_handler_list.h"

namespace engine {
class TypeRegistry;
}

/// The game's drag listener: handlers for begin drag, drag, end drag, click
/// and up, each given the pointer's record. A press on its object makes it the
/// drag receiver, so the drag threshold decides when onBeginDrag fires. Like
/// VLEventTriggerListener it is a raycast filter through `RaycasetValid`.
class KXTriggerListener : public engine::Behaviour,
                          public engine::IBeginDragHandler,
                          public engine::IDragHandler,
                          public engine::IEndDragHandler,
                          public engine::IPointerClickHandler,
                          public engine::IPointerUpHandler,
                          public Vela::IVLRaycastFilter {
public:
    using Handler = Vela::VLDelegate<void(engine::PointerEventData& eventData)>;
    using Event = Vela::VLHandlerList<KXTriggerListener, engine::PointerEventData&>;

    /// The listener on `go`, added when it has none; null for a null object.
    static KXTriggerListener* Get(engine::GameObject* go);

    Event onBeginDrag;
    Event onDrag;
    Event onEndDrag;
    Event onClick;
    Event onUp;
    bool RaycasetValid = true;

    bool IsRaycastValid() override { return RaycasetValid; }

    void OnBeginDrag(engine::PointerEventData& eventData) override {
        onBeginDrag.Invoke(eventData);
    }
    void OnDrag(engine::PointerEventData& eventData) override { onDrag.Invoke(eventData); }
    void OnEndDrag(engine::PointerEventData& eventData) override { onEndDrag.Invoke(eventData); }
    void OnPointerClick(engine::PointerEventData& eventData) override { onClick.Invoke(eventData); }
    void OnPointerUp(engine::PointerEventData& eventData) override { onUp.Invoke(eventData); }

    static void RegisterType(engine::TypeRegistry& registry);
};
