/*
 * Ties a level's HUD, stages and end to the event bus. Awake shows the HUD and subscribes to the
 * game-over event, then Start settles the stage count, finds or adds the transition and reads the
 * current stage back from it. From then on stage events go through the transition, which has the
 * last word on the current stage. Game over starts a routine that empties the scene a frame later.
 */
#include "game/core/level_scene.h"

#include <optional>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/scene/scene_manager.h"
#include "framework/event_manager.h"
#include "framework/ui/ui_event.h"
#include "game/core/tg_event.h"
#include "game/core/tg_stage_transition.h"
#include "game/core/tg_ui_config.h"
#include "game/core/user_data_manager.h"
#include "game/services/tg_ads_manager.h"

namespace {

void Raise(const std::string& tag, const Vela::VLEventArgs& args) {
    if (Vela::VLEventManager* events = Vela::VLEventManager::SP())
        events->ExecuteEvent(tag, args);
}

}  // namespace

void LevelScene::Awake() {
    Raise(Vela::VLUIEvent::UIShow, {TGUIConfig::GameUI});
    if (Vela::VLEventManager* events = Vela::VLEventManager::SP()) {
        events->AddEvent(TGEvent::GameOver,
                         Vela::VLEventHandler::Bind(this, &LevelScene::onGameOver), this);
    }
}

void LevelScene::Start() {
    if (m_TotalStage < 1) {
        engine::Log::Warning("LevelScene: " + std::to_string(m_TotalStage) + " stages in '" +
                             GetGameObject()->GetScene().Name() + "' taken as 1");
        m_TotalStage = 1;
    }
    // A level with one stage never subscribes, so stage events leave it untouched.
    if (m_TotalStage > 1) {
        if (Vela::VLEventManager* events = Vela::VLEventManager::SP()) {
            events->AddEvent(TGEvent::ChangeStage,
                             Vela::VLEventHandler::Bind(this, &LevelScene::onChangeStage), this);
        }
    }
    m_Transition = GetGameObject()->GetComponent<TGStageTransitionBase>();
    if (!m_Transition)
        m_Transition = GetGameObject()->AddComponent<TGStageTransitionDefault>();
    m_Transition->Init(m_CurStage, m_TotalStage);
    m_CurStage = m_Transition->CurStage();

    TGUserDataManager& user = TGUserDataManager::SP();
    if (!user.IsGuide()) {
        Raise(Vela::VLUIEvent::UIShow, {TGUIConfig::GuidePanel});
        user.IsGuide(true);
    }
    TGADSManager::ShowBanner(TGADSManager::BannerAdsID);
}

void LevelScene::OnDestroy() {
    Raise(Vela::VLUIEvent::UIDestory, {TGUIConfig::GameUI});
    // The handlers are bound to this object, so they must leave the bus before it is gone; passing
    // the same owner pointer at registration lets one call drop them all.
    if (Vela::VLEventManager* events = Vela::VLEventManager::SP())
        events->RemoveAllEvent(this);
}

void LevelScene::onChangeStage(const std::string&, const Vela::VLEventArgs& args) {
    std::optional<int> target;
    // One argument is relative and two are absolute: on stage 2, [1] gives 3 and [-1] gives 1,
    // while [0, 4] gives 4. No range check happens here.
    if (args.Count() == 1) {
        if (std::optional<int> step = args.GetInt(0))
            target = m_CurStage + *step;
    } else if (args.Count() == 2 && args.GetInt(0)) {
        target = args.GetInt(1);
    }
    if (!target) {
        engine::Log::Warning(
            "LevelScene: \"ChangeStage\" takes a step, or 0 and a stage; ignored " +
            std::to_string(args.Count()) + " argument(s)");
        return;
    }
    if (!m_Transition)
        return;
    // The requested stage is already in the field while Transform runs; its return value then
    // replaces it.
    m_CurStage = *target;
    m_CurStage = m_Transition->Transform(*target);
}

void LevelScene::onGameOver(const std::string&, const Vela::VLEventArgs&) {
    StartRoutine(clearScene(), "clearScene");
}

engine::Routine LevelScene::clearScene() {
    // Waiting a frame keeps the destruction out of the event dispatch that started this routine.
    // The roots are listed only afterwards, so objects added meanwhile are included.
    co_await engine::NextFrame{};
    std::vector<engine::GameObject*> roots =
        engine::SceneManager::GetActiveScene().GetRootGameObjects();
    for (auto it = roots.rbegin(); it != roots.rend(); ++it) {
        if (!(*it)->CompareTag("MainCamera"))
            engine::Destroy(*it);
    }
}
