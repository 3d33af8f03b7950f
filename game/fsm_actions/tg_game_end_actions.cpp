#include "game/fsm_actions/tg_game_end_actions.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "engine/render/sprite.h"
#include "engine/scene/scene_manager.h"
#include "framework/director/director.h"
#include "framework/event_manager.h"
#include "framework/input/vl_2d_raycaster.h"
#include "framework/ui/ui_event.h"
#include "game/core/level_manager.h"
#include "game/core/level_vo.h"
#include "game/core/tg_event.h"
#include "game/core/tg_ui_config.h"
#include "game/drag/drag_manager.h"
#include "game/fsm_actions/tg_input_actions.h"
#include "game/services/analysis.h"
#include "game/services/tg_ads_manager.h"

namespace {

// The object whose machine ended the level, and its scene: a second end in
// that scene while the object still lives is the same level ending again.
engine::Ref<engine::GameObject> s_endedBy;
int s_endedScene = 0;

void Raise(const std::string& tag, const Vela::VLEventArgs& args = {}) {
    if (Vela::VLEventManager* events = Vela::VLEventManager::SP())
        events->ExecuteEvent(tag, args);
}

/// The id of the level being played in the active scene, or empty when none is.
std::string CurrentLevelId() {
    std::shared_ptr<const LevelVo> level = LevelManager::SP().CurLevelVo();
    if (!level || level->Path != engine::SceneManager::GetActiveScene().Name())
        return {};
    return level->ID;
}

/// False (with a log line) when this level scene has already ended.
bool FirstEnd(fsm::FsmStateAction& action) {
    engine::GameObject* owner = action.OwnerObject();
    const int scene =
        owner ? owner->SceneHandle() : engine::SceneManager::GetActiveScene().Handle();
    if (s_endedBy && s_endedScene == scene) {
        engine::Log::Info(action.TypeName() + " on '" + (owner ? owner->Name() : "") +
                          "': the level has already ended; ignored");
        return false;
    }
    s_endedBy = owner;
    s_endedScene = scene;
    return true;
}

void EndLevel(fsm::FsmStateAction& action, const fsm::FsmObject& sprite, bool win) {
    if (!FirstEnd(action))
        return;
    DragManager::SP().ForceDestroy();
    if (const Vela::VLDirector* director = Vela::VLDirector::SP()) {
        if (engine::Camera* camera = director->MainCamera()) {
            if (auto* raycaster = camera->GetGameObject()->GetComponent<Vela::VL2DRaycaster>())
                raycaster->Enabled(false);
        }
    }
    // A global lock left on would keep the end panel deaf.
    ClearGlobalTouchBan();
    Raise(TGEvent::GameTouchBan, {false});

    const std::string level = CurrentLevelId();
    const std::string mission = "关卡" + level;
    if (win && !level.empty())
        Raise(TGEvent::LevelWin);
    if (!level.empty()) {
        if (win)
            TGAnalysis::onCompleted(mission);
        else
            TGAnalysis::onFaild(mission, "游戏失败");
    }

    const int panel = win ? TGUIConfig::GameWinPanel : TGUIConfig::GameLosePanel;
    if (engine::Ref<engine::Sprite> picture = sprite.As<engine::Sprite>())
        Raise(Vela::VLUIEvent::UIUserData, {panel, picture});
    TGADSManager::ShowInterstitial();
    Raise(Vela::VLUIEvent::UIShow, {panel});
    Raise(TGEvent::GameOver);
}

}  // namespace

void TGGameWin::Reset() {
    sprite = fsm::FsmObject("Sprite");
}

void TGGameWin::OnEnter() {
    EndLevel(*this, sprite, true);
    Finish();
}

void TGGameLose::Reset() {
    sprite = fsm::FsmObject("Sprite");
}

void TGGameLose::OnEnter() {
    EndLevel(*this, sprite, false);
    Finish();
}

void ResetLevelEndRecord() {
    s_endedBy = nullptr;
    s_endedScene = 0;
}
