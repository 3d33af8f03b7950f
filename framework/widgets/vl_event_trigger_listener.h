#pragma once

#include "engine/core/behaviour.h"
#include "engine/events/event_handlers.h"
#include "framework/input/ivl_raycast_filter.h"
#include "framework/widgets/vl_handler_list.h"

namespace engine {
class GameObject;
class TypeRegistry;
}  // namespace engine

namespace Vela {

/// Lets code react to pointer events on an object without a component of its
/// own: add handlers to OnClick, OnDown, OnEnter, OnExit or OnUp. It is also a
/// raycast filter: while `RaycasetValid` is false the 2D raycaster does not hit
/// its object (level states arm and disarm scene objects through it).
class VLEventTriggerListener : public engine::Behaviour,
                               public engine::IPointerClickHandler,
                               public engine::IPointerDownHandler,
                               public engine::IPointerEnterHandler,
                               public engine::IPointerExitHandler,
                               public engine::IPointerUpHandler,
                               public IVLRaycastFilter {
public:
    /// A handler gets the listener's own object and the pointer's record.
    using VoidDelegate1 =
        VLDelegate<void(engine::GameObject* go, engine::PointerEventData& eventData)>;
    using Event =
        VLHandlerList<VLEventTriggerListener, engine::GameObject*, engine::PointerEventData&>;

    /// The listener on `go`, added when it has none; null for a null object.
    static VLEventTriggerListener* Get(engine::GameObject* go);

    Event OnClick;
    Event OnDown;
    Event OnEnter;
    Event OnExit;
    Event OnUp;
    bool RaycasetValid = true;

    bool IsRaycastValid() override { return RaycasetValid; }

    void OnPointerClick(engine::PointerEventData& eventData) override;
    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnPointerEnter(engine::PointerEventData& eventData) override;
    void OnPointerExit(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;

    static void RegisterType(engine::TypeRegistry& registry);
};

}  // namespace Vela
