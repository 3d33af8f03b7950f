/*
 * Makes the core components known by name, so that data can create them, set their fields and call
 * their methods. The launch class goes to a registry of its own, and the rest go to the registry
 * passed in. The strings are the lookup keys, so changing one breaks the data that uses it.
 */
#include "game/core/register_core_types.h"

#include "engine/scene/type_registry.h"
#include "framework/director/vl_launch_app.h"
#include "fsm/fsm_component.h"
#include "game/core/launch.h"
#include "game/core/launch_scene.h"
#include "game/core/level_scene.h"
#include "game/core/tg_fsm_controller.h"
#include "game/core/tg_stage_transition.h"

void RegisterCoreTypes(engine::TypeRegistry& registry) {
    Vela::VLLaunchRegistry::Register<Launch>(Launch::kAssemblyName, Launch::kClassName);
    registry.Register<LaunchScene>("LaunchScene");
    registry.Register<LevelScene>("LevelScene")
        .Field("m_TotalStage", &LevelScene::m_TotalStage)
        .Field("m_CurStage", &LevelScene::m_CurStage);
    registry.Register<TGStageTransitionDefault>("TGStageTransitionDefault");
    registry.Register<TGStageTransitionOld>("TGStageTransitionOld");
    registry.Register<TGStageTransitionFsm>("TGStageTransitionFsm")
        .Method("TransformMiddle", &TGStageTransitionFsm::TransformMiddle)
        .Method("TransformEnd", &TGStageTransitionFsm::TransformEnd);
    // The data names map to the From variants, which accept a plain engine object.
    registry.Register<TGFsmController>("TGFsmController")
        .Method("AddFsm", &TGFsmController::AddFsmFrom)
        .Method("RemoveFsm", &TGFsmController::RemoveFsmFrom);
}
