#pragma once

#include "framework/input/ivl_raycast_filter.h"
#include "framework/widgets/vl_handler_list.h"
#include "game/drag/drop_component.h"

namespace engine {
class TypeRegistry;
}

/// A scene object that takes bag items: it accepts an item that lists the
/// object's name among its use targets. Hittable only while a level state arms
/// it (RaycasetValid); the armed states' handlers hear each drop.
class TGItemDropComponent : public DropComponent, public Vela::IVLRaycastFilter {
public:
    using Handler = Vela::VLDelegate<void(const DragDataInfo& info)>;
    using Event = Vela::VLHandlerList<TGItemDropComponent, const DragDataInfo&>;

    bool RaycasetValid = true;
    Event OnDropHandle;

    bool IsRaycastValid() override { return RaycasetValid; }
    /// True for a bag item whose UseTarget names this object (exact match).
    bool DropJudge(const DragDataInfo& info) override;
    void OnDrop(const DragDataInfo& info) override { OnDropHandle.Invoke(info); }

    static void RegisterType(engine::TypeRegistry& registry);
};
