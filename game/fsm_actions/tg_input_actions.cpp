/*
 * Locks and unlocks touch input, either globally through the input module or for scene objects
 * through the main camera's raycaster. A global lock keeps one scene-change connection in
 * s_sceneWatch, which lifts it again; the scene form sets up no such release here. TGTouchBan
 * finishes on enter, so leaving its state does not undo a lock.
 */
#include "game/fsm_actions/tg_input_actions.h"

#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/scene/scene_manager.h"
#include "framework/director/director.h"
#include "framework/event_manager.h"
#include "framework/input/vl_2d_raycaster.h"
#include "framework/input/vl_input_module.h"
#include "game/core/tg_event.h"

namespace {

// Lifts the lock at the next scene change; connected while a lock is on.
engine::Signal<engine::Scene, engine::Scene>::Id s_sceneWatch = 0;

// Id 0 stands for no connection, so calling this twice does no harm.
void StopWatchingScenes() {
    if (s_sceneWatch != 0)
        engine::SceneManager::ActiveSceneChanged().Disconnect(s_sceneWatch);
    s_sceneWatch = 0;
}

}  // namespace

void ClearGlobalTouchBan() {
    // The scene-change handler ends up here too, which makes the watch work for one change only.
    StopWatchingScenes();
    if (const Vela::VLDirector* director = Vela::VLDirector::SP()) {
        if (Vela::VLInputModule* input = director->VLInputModule())
            input->Ban(false);
    }
}

void TGTouchBan::Reset() {
    IsGlobal = false;
    Ban = false;
}

void TGTouchBan::OnEnter() {
    const Vela::VLDirector* director = Vela::VLDirector::SP();
    if (IsGlobal.Value()) {
        Vela::VLInputModule* input = director ? director->VLInputModule() : nullptr;
        if (!input) {
            LogWarning("no input module to lock");
        } else {
            input->Ban(Ban.Value());
            // Dropping the old watch first keeps a single connection when Ban is set twice in a
            // row.
            StopWatchingScenes();
            if (Ban.Value()) {
                s_sceneWatch = engine::SceneManager::ActiveSceneChanged().Connect(
                    [](engine::Scene, engine::Scene) { ClearGlobalTouchBan(); });
            }
        }
    } else {
        engine::Camera* camera = director ? director->MainCamera() : nullptr;
        if (camera) {
            if (auto* raycaster = camera->GetGameObject()->GetComponent<Vela::VL2DRaycaster>())
                raycaster->Enabled(!Ban.Value());
        }
        if (Vela::VLEventManager* events = Vela::VLEventManager::SP())
            events->ExecuteEvent(TGEvent::GameTouchBan, {!Ban.Value()});
    }
    Finish();
}
