#include "game/drag/sprite_drog_manager.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "framework/director/director.h"
#include "framework/input/vl_input_module.h"
#include "framework/schedule.h"

void SpriteDrogManager::Init() {
    Vela::VLSchedule* schedule = Vela::VLSchedule::SP();
    if (m_Inited || !schedule)
        return;
    m_Inited = true;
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
    go->GetTransform()->Position({world.x + 0.01f, world.y, 0});
}

void SpriteDrogManager::JudgeCollider(int /*fingerId*/) {
    ClearDragItem();
}

void SpriteDrogManager::Update(float /*dlt*/) {
    if (!dragItem)
        return;
    if (engine::Input::TouchCount() > 0) {
        const engine::Touch touch = engine::Input::GetTouch(0);
        if (touch.phase == engine::TouchPhase::Ended ||
            touch.phase == engine::TouchPhase::Canceled) {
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
