#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "framework/core/delegate.h"
#include "framework/core/event_args.h"
#include "framework/core/singleton.h"
#include "framework/director/vl_multicast.h"

class LevelVo;
class LevelVoCfgMgr;

/// How levels are started: the default loads the level's scene at once.
class LevelBaseCommand {
public:
    virtual ~LevelBaseCommand() = default;

    /// Starts the current level.
    virtual void CreateLevel();
    /// Enters the current level from a transition scene; nothing here.
    virtual void LoadLevel();
    /// Loads the current level's scene anew, which restarts it from scratch.
    virtual void ResetLevel();
    /// The scene shown between two levels, empty when there is none.
    virtual const std::string& TransitionSceneName() const;

protected:
    /// Loads the scene of the current level and reports the level's start. Without
    /// a current level, or when its scene is missing, logs and does nothing.
    void createLevel();
};

/// Shows a scene of its own before each level; that scene calls
/// LevelManager::SP().LoadLevel() when it is done.
class LevelTransitionSceneCommand : public LevelBaseCommand {
public:
    explicit LevelTransitionSceneCommand(std::string sceneName)
        : m_SceneName(std::move(sceneName)) {}

    void CreateLevel() override;
    void LoadLevel() override;
    const std::string& TransitionSceneName() const override { return m_SceneName; }

private:
    std::string m_SceneName;
};

/// Called when the player moves on from a level that has no next level.
using LevelOverHandle = Vela::VLDelegate<void()>;

/// Holds the level being played and starts levels through its command. The
/// record is a copy of the table's; it is dropped when a scene other than the
/// level's own (or the transition scene) becomes active, so a scene entered by
/// name ("Level0", the stage screens) runs without one. Main thread only.
class LevelManager : public Vela::VLSingleton<LevelManager> {
public:
    /// The game uses SP(); tests may build their own.
    LevelManager() = default;

    /// Keeps `command` (the default command when none) and subscribes to
    /// "LevelWin" on the current event manager. Starts afresh: no current level
    /// and no LevelOverAction handlers (add them after Init).
    void Init(std::shared_ptr<LevelBaseCommand> command = nullptr);

    /// The level being played, or none (no level started yet, or a scene other
    /// than the level's is active). Read it when needed; do not keep it.
    std::shared_ptr<const LevelVo> CurLevelVo() const;

    /// Makes the level `levelID` current and starts it. An id not in the level
    /// table, or a level whose scene does not exist, is logged and changes nothing.
    void CreateLevel(const std::string& levelID);
    /// Enters the current level from a transition scene.
    void LoadLevel();
    /// Starts the level after the current one; after the last one (or without a
    /// current level) calls LevelOverAction's handlers.
    void NextLevel();
    /// Restarts the current level; without one, reloads the active scene.
    void ResetLevel();
    /// Loads "StageScene".
    void BackLevelScene();

    /// Handlers called by NextLevel after the last level.
    Vela::VLMulticast<void()>& LevelOverAction() { return m_LevelOverAction; }

    /// The level table levels are looked up in; the shared LevelVoCfgMgr unless
    /// a test gives its own (which must outlive its use here).
    void LevelTable(const LevelVoCfgMgr* table) { m_levelTable = table; }

    /// Whether `path` names a scene a level can load; logs why not.
    static bool IsLevelScene(std::string_view levelID, std::string_view path);
    /// Loads a scene through the director (at once, outside a frame).
    static void LoadScene(const std::string& name);

private:
    friend class LevelBaseCommand;

    void onLevelWin(const std::string& tag, const Vela::VLEventArgs& args);
    void onSceneReady();
    // Forgets the record when the active scene is not its level's or the transition scene.
    void dropStaleRecord() const;

    Vela::VLMulticast<void()> m_LevelOverAction;
    std::shared_ptr<LevelBaseCommand> m_Command = std::make_shared<LevelBaseCommand>();
    mutable std::shared_ptr<const LevelVo> m_CurLevelVo;
    const LevelVoCfgMgr* m_levelTable = nullptr;
};
