#include "game/drag/drag_manager.h"

#include "engine/core/game_object.h"
#include "engine/events/event_data.h"
#include "engine/input/input.h"
#include "framework/director/director.h"
#include "framework/input/vl_input_module.h"
#include "framework/schedule.h"
#include "game/drag/drag_entry_component.h"
#include "game/drag/drop_component.h"

void DragManager::Init() {
    Vela::VLSchedule* schedule = Vela::VLSchedule::SP();
    // The scheduler keys entries by (target, handler): a second call changes nothing.
    if (!schedule)
        return;
    schedule->AddScheduleEntry(Vela::VLLoopHandler::BindUnowned(this, &DragManager::Update),
                               Vela::VLObjectRef::Unowned(this));
}

void DragManager::StartDrag(std::shared_ptr<DragDataInfo> info) {
    if (!info || !info->DragEntry)
        return;
    m_DragDataInfo = std::move(info);
}

void DragManager::ForceDestroy() {
    std::shared_ptr<DragDataInfo> drag = std::move(m_DragDataInfo);
    m_DragDataInfo.reset();
    if (drag && drag->DragEntry)
        drag->DragEntry->ForceDestroy();
}

void DragManager::FindDropGo(int fingerId) {
    // Out of the manager before anything is judged: a drop handler may end the
    // level, and its ForceDestroy must then find nothing to cancel.
    std::shared_ptr<DragDataInfo> drag = std::move(m_DragDataInfo);
    m_DragDataInfo.reset();
    if (!drag)
        return;

    bool isDrop = false;
    const Vela::VLDirector* director = Vela::VLDirector::SP();
    Vela::VLInputModule* input = director ? director->VLInputModule() : nullptr;
    const engine::PointerEventData* data = input ? input->GetCurPointerData(fingerId) : nullptr;
    if (data && data->pointerCurrentRaycast.IsValid()) {
        engine::GameObject* hit = data->pointerCurrentRaycast.gameObject.Get();
        engine::Ref<DropComponent> drop = hit->GetComponent<DropComponent>();
        if (drop && drop->DropJudge(*drag)) {
            drop->OnDrop(*drag);
            isDrop = true;
        }
    }
    if (DragEntryComponent* entry = drag->DragEntry.Get())
        entry->OnDrop(isDrop, *drag);
}

void DragManager::Update(float /*dlt*/) {
    if (!m_DragDataInfo)
        return;
    DragEntryComponent* entry = m_DragDataInfo->DragEntry.Get();
    if (!entry) {
        // The image went with its scene: nothing is left to drop.
        m_DragDataInfo.reset();
        return;
    }

    if (engine::Input::TouchCount() > 0) {
        const engine::Touch touch = engine::Input::GetTouch(0);
        if (touch.phase == engine::TouchPhase::Ended ||
            touch.phase == engine::TouchPhase::Canceled) {
            FindDropGo(touch.fingerId);
            return;
        }
    } else if (!engine::Input::TouchSupported() && engine::Input::GetMouseButtonUp(0)) {
        // Desktop: the left button's release ends the drag as a finger's would.
        FindDropGo(Vela::VLInputModule::kMouseLeftPointerId);
        return;
    }

    if (engine::Input::GetMouseButton(0)) {
        const Vela::VLDirector* director = Vela::VLDirector::SP();
        const engine::Vector2 mouse = engine::Input::MousePosition();
        entry->MovePosition(director ? director->MainCamera() : nullptr,
                            engine::Vector3{mouse.x, mouse.y, 0});
    }
}
