#pragma once

#include "engine/core/behaviour.h"
#include "framework/input/ivl_raycast_filter.h"
#include "framework/widgets/vl_handler_list.h"

namespace engine {
class TypeRegistry;
}

struct KIVADragItem;

/// A scene object that takes dragged scene sprites. Hittable only while a
/// level state arms it (RaycasetValid); the armed states' handlers hear each drop.
class SpriteDropCom : public engine::Behaviour, public Vela::IVLRaycastFilter {
public:
    using Handler = Vela::VLDelegate<void(const KIVADragItem& item)>;
    using Event = Vela::VLHandlerList<SpriteDropCom, const KIVADragItem&>;

    bool RaycasetValid = true;
    Event OnDropHandle;

    bool IsRaycastValid() override { return RaycasetValid; }
    void OnDrop(const KIVADragItem& item) { OnDropHandle.Invoke(item); }

    static void RegisterType(engine::TypeRegistry& registry);
};
