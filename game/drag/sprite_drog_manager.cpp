/*
 * Carries a scene sprite drag from lift to release in a scheduler callback added by Init.
 * FsmSpriteDrog stores the record with SetDragItem; Update then moves the copy while the button is
 * held and passes the release to JudgeCollider. That step takes the record out, looks for a
 * SpriteDropCom under the pointer and tells the source action whether the drop succeeded.
 */
#include "game/drag/sprite_drog_manager.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/events/event_data.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "framework/director/director.h"
#include "framework/input/vl_input_module.h"
#include "framework/schedule.h"
#include "game/drag/fsm_sprite_drog.h"
#include "game/drag/sprite_drop_com.h"

void SpriteDrogManager::Init() {
    Vela::VLSchedule* schedule = Vela::VLSchedule::SP();
    // The scheduler keys entries by (target, handler): a second call changes nothing.
    if (!schedule)
        return;
    schedule->AddScheduleEntry(Vela::VLLoopHandler::BindUnowned(this, &SpriteDrogManager::Update),
                               Vela::VLObjectRef::Unowned(this));
}

void SpriteDrogManager::MovePosition(engine::GameObject* go) {
    const Vela::VLDirector* director = Vela::VLDirector::SP();
    engine::Camera* camera = director ? director->MainCamera() : nullptr;
    if (!go || !camera)
        return;
    const engine::Vector2 mouse = engine::Input::MousePosition();
    const engine::Vector3 world = camera->ScreenToWorldPoint({mouse.x, mouse.y, 0});
    // The 0.01 shift is in world units: a pointer at world x 2 puts the copy at 2.01.
    go->GetTransform()->Position({world.x + 0.01f, world.y, 0});
}

void SpriteDrogManager::JudgeCollider(int fingerId) {
    // The record leaves the manager before any handler runs, so DragItem() already reads null
    // during the drop.
    std::shared_ptr<KIVADragItem> item = std::move(dragItem);
    dragItem.reset();
    if (!item)
        return;
    std::shared_ptr<FsmSpriteDrog> source = item->spDrog.lock();
    if (!source) {
        // The level went away mid-drag: nothing to drop, nothing to show again.
        if (item->drogGo)
            engine::Destroy(item->drogGo.Get());
        return;
    }

    bool isSuccess = false;
    const Vela::VLDirector* director = Vela::VLDirector::SP();
    Vela::VLInputModule* input = director ? director->VLInputModule() : nullptr;
    const engine::PointerEventData* data = input ? input->GetCurPointerData(fingerId) : nullptr;
    if (data && data->pointerCurrentRaycast.IsValid()) {
        engine::GameObject* hit = data->pointerCurrentRaycast.gameObject.Get();
        engine::Ref<SpriteDropCom> drop = hit->GetComponent<SpriteDropCom>();
        // Only the hit object itself is checked, not its parents, and a target whose name the item
        // doesn't list counts as a miss.
        if (drop && source->IsCanUse(hit)) {
            drop->OnDrop(*item);
            isSuccess = true;
        }
    }
    // The drop handler may have ended the level and taken the source with it.
    if ((source = item->spDrog.lock()))
        source->EndCallBack(isSuccess);
    else if (item->drogGo)
        engine::Destroy(item->drogGo.Get());
}

void SpriteDrogManager::Update(float /*dlt*/) {
    if (!dragItem)
        return;
    // If only one end is gone the drag runs on until release: JudgeCollider handles a lost source,
    // and MovePosition ignores a null copy.
    if (dragItem->spDrog.expired() && !dragItem->drogGo) {
        dragItem.reset();  // both ends went with their scene
        return;
    }
    if (engine::Input::TouchCount() > 0) {
        const engine::Touch touch = engine::Input::GetTouch(0);
        if (touch.phase == engine::TouchPhase::Ended ||
            touch.phase == engine::TouchPhase::Canceled) {
            // A cancelled touch is judged like a lifted one, so it can still drop the item. The
            // return must follow, because JudgeCollider empties dragItem and the move step below
            // dereferences it.
            JudgeCollider(touch.fingerId);
            return;
        }
    } else if (!engine::Input::TouchSupported() && engine::Input::GetMouseButtonUp(0)) {
        // Desktop: the left button's release ends the drag as a finger's would.
        JudgeCollider(Vela::VLInputModule::kMouseLeftPointerId);
        return;
    }
    if (engine::Input::GetMouseButton(0))
        MovePosition(dragItem->drogGo.Get());
}
