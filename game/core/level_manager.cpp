/*
 * Starts levels and keeps track of which one is being played. CreateLevel looks up the id, checks
 * its scene and stores a copy of the record, then the command loads the scene, either directly or
 * after a transition scene. The record is not cleared when a load is requested; it is compared
 * with the active scene whenever it is read and when the director reports a scene ready. Wins
 * arrive as events and are credited to the record that survives this comparison.
 */
#include "game/core/level_manager.h"

#include "engine/core/log.h"
#include "engine/resources/build_settings.h"
#include "engine/resources/resources.h"
#include "engine/scene/scene_manager.h"
#include "framework/director/director.h"
#include "framework/event_manager.h"
#include "game/core/level_vo.h"
#include "game/core/tg_event.h"
#include "game/core/user_data_manager.h"
#include "game/services/analysis.h"

namespace {

const std::string kStageScene = "StageScene";
// Lives for the whole program because TransitionSceneName returns it by reference.
const std::string kNoTransition;

// The scene name a load of `name` ends in (an alias opens its target).
bool IsSceneNamed(const std::string& active, const std::string& name) {
    // The default command's transition name is empty; without this test it would match an active
    // scene that has no name and keep a stale record.
    if (name.empty())
        return false;
    if (active == name)
        return true;
    auto resolved = engine::BuildSettings::ResolveScene(name);
    return resolved && *resolved == active;
}

}  // namespace

// ---------------------------------------------------------------- commands

void LevelBaseCommand::CreateLevel() {
    createLevel();
}

// CreateLevel has already loaded the level's own scene, so nothing is left to enter.
void LevelBaseCommand::LoadLevel() {}

void LevelBaseCommand::ResetLevel() {
    // LevelTransitionSceneCommand does not override this, so a restart goes straight to the
    // level's scene without the transition.
    createLevel();
}

const std::string& LevelBaseCommand::TransitionSceneName() const {
    return kNoTransition;
}

// Reads the member directly because CurLevelVo() would first run dropStaleRecord: with no load
// pending and the old scene still active, the new record would be dropped before its scene is
// requested.
void LevelBaseCommand::createLevel() {
    // The record as set: its scene may not be the active one yet.
    std::shared_ptr<const LevelVo> vo = LevelManager::SP().m_CurLevelVo;
    if (!vo) {
        engine::Log::Warning("LevelManager: no current level to load");
        return;
    }
    // Repeated here because LoadLevel and ResetLevel reach this point without passing through
    // LevelManager::CreateLevel.
    if (!LevelManager::IsLevelScene(vo->ID, vo->Path))
        return;
    LevelManager::LoadScene(vo->Path);
    TGAnalysis::onBegin("关卡" + vo->ID);
}

void LevelTransitionSceneCommand::CreateLevel() {
    if (!engine::BuildSettings::HasScene(m_SceneName)) {
        engine::Log::Warning("LevelManager: no transition scene '" + m_SceneName +
                             "'; loading the level directly");
        createLevel();
        return;
    }
    // The level itself starts only when this scene calls LoadLevel; until then the record survives
    // because dropStaleRecord also accepts the transition scene.
    LevelManager::LoadScene(m_SceneName);
}

void LevelTransitionSceneCommand::LoadLevel() {
    createLevel();
}

// ---------------------------------------------------------------- manager

void LevelManager::Init(std::shared_ptr<LevelBaseCommand> command) {
    // The other methods call m_Command without a null check, so it must never be null.
    m_Command = command ? std::move(command) : std::make_shared<LevelBaseCommand>();
    m_CurLevelVo.reset();
    m_LevelOverAction.Clear();
    if (Vela::VLEventManager* events = Vela::VLEventManager::SP()) {
        events->AddEvent(TGEvent::LevelWin,
                         Vela::VLEventHandler::BindUnowned(this, &LevelManager::onLevelWin),
                         Vela::VLObjectRef::Unowned(this));
    } else {
        engine::Log::Error("LevelManager: no event manager; wins are not recorded");
    }
    auto ready = LevelOverHandle::BindUnowned(this, &LevelManager::onSceneReady);
    // Removing the handler before adding it keeps a repeated Init from subscribing it twice.
    Vela::VLDirector::SceneIsReadyMethod().Remove(ready);
    Vela::VLDirector::SceneIsReadyMethod().Add(ready);
}

std::shared_ptr<const LevelVo> LevelManager::CurLevelVo() const {
    dropStaleRecord();
    return m_CurLevelVo;
}

void LevelManager::CreateLevel(const std::string& levelID) {
    const LevelVoCfgMgr& table = m_levelTable ? *m_levelTable : LevelVoCfgMgr::SP();
    std::shared_ptr<const LevelVo> record = table.GetConfig(levelID);
    if (!record) {
        engine::Log::Error("LevelManager: no level '" + levelID + "' in the level table");
        return;
    }
    if (!IsLevelScene(levelID, record->Path))
        return;
    // Set only after both checks, so a refused level leaves the previous one current, and before
    // the command runs, since createLevel reads it.
    m_CurLevelVo = std::make_shared<const LevelVo>(record->Clone());
    m_Command->CreateLevel();
}

void LevelManager::LoadLevel() {
    m_Command->LoadLevel();
}

void LevelManager::NextLevel() {
    // The local pointer keeps the old record alive, and with it the NextID passed by reference,
    // while CreateLevel replaces the current one.
    std::shared_ptr<const LevelVo> vo = CurLevelVo();
    if (vo && !vo->NextID.empty()) {
        CreateLevel(vo->NextID);
        return;
    }
    m_LevelOverAction();
}

void LevelManager::ResetLevel() {
    // This read drops a stale record first, so a scene entered by name is reloaded itself instead
    // of the level played before it.
    if (CurLevelVo()) {
        m_Command->ResetLevel();
        return;
    }
    const std::string active = engine::SceneManager::GetActiveScene().Name();
    if (active.empty()) {
        engine::Log::Warning("LevelManager: no active scene to reload");
        return;
    }
    LoadScene(active);
}

void LevelManager::BackLevelScene() {
    LoadScene(kStageScene);
}

// The first failing test supplies the reason, so an empty path is logged as naming no scene rather
// than as missing from the build settings.
bool LevelManager::IsLevelScene(std::string_view levelID, std::string_view path) {
    std::string why;
    if (path.empty())
        why = "names no scene";
    else if (!engine::Resources::IsSafePath(path))
        why = "is not a scene name";
    else if (!engine::BuildSettings::HasScene(path))
        why = "is not in the build settings";
    if (why.empty())
        return true;
    engine::Log::Error("LevelManager: the scene '" + std::string(path) + "' of level '" +
                       std::string(levelID) + "' " + why);
    return false;
}

void LevelManager::LoadScene(const std::string& name) {
    if (Vela::VLDirector* director = Vela::VLDirector::SP())
        director->LoadScene(name);
    else
        engine::SceneManager::LoadScene(name);
}

void LevelManager::onLevelWin(const std::string&, const Vela::VLEventArgs&) {
    std::shared_ptr<const LevelVo> vo = CurLevelVo();
    if (!vo) {
        engine::Log::Info("LevelManager: a win outside a started level is not recorded");
        return;
    }
    TGUserDataManager::SP().ChangeLevelDataType(vo->ID);
}

void LevelManager::onSceneReady() {
    // Needed even if nobody reads the record: going from a level to the stage screen and back into
    // that level's scene by name would otherwise make the old record match again.
    dropStaleRecord();
}

void LevelManager::dropStaleRecord() const {
    // A load asked for but not done yet: the record belongs to the scene to come.
    if (!m_CurLevelVo || engine::SceneManager::HasPendingLoad())
        return;
    const std::string active = engine::SceneManager::GetActiveScene().Name();
    if (IsSceneNamed(active, m_CurLevelVo->Path) ||
        IsSceneNamed(active, m_Command->TransitionSceneName()))
        return;
    m_CurLevelVo.reset();
}
