#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/core/object_ref.h"
#include "framework/core/singleton.h"
#include "game/core/user_data.h"

class LevelVoCfgMgr;

namespace Vela {
class VLEventArgs;
}

/// Owns everything the game remembers about the player between runs, and the
/// rules by which winning opens further levels.
///
/// Changes ask for a deferred save: the execute manager writes the file once at
/// its next tick, however many changes came before. The first-run set-up and
/// MemoryAchievementIndex write at once. The level map only grows; no operation
/// removes an entry or lowers a level's Type. Main thread only.
class TGUserDataManager : public Vela::VLSingleton<TGUserDataManager> {
public:
    /// The game uses SP(); tests may build their own instance.
    TGUserDataManager() = default;

    /// Start-up: registers the save handler, then loads the save file
    /// (`dataName` + ".vela", "UserData.vela" when empty) from the persistent data
    /// folder, or sets up and writes the first-run data. Call after the execute
    /// manager's Init and after the level table has loaded. A file that cannot
    /// be read is moved aside under a new name and the game starts afresh.
    void Init(std::string_view dataName = {});

    int SoundVolume() const { return m_UserData.SoundVolume; }
    /// Sets the volume (0 to 100) and mutes at 0 or below; requests no save.
    void SoundVolume(int value);
    bool IsSound() const { return m_UserData.IsSound; }
    void IsSound(bool value) { m_UserData.IsSound = value; }
    bool IsFrist() const { return m_UserData.IsFirst; }
    /// Changes the flag, with a deferred save, only while it is still true.
    void IsFrist(bool value);
    bool IsGuide() const { return m_UserData.IsGuide; }
    /// Changes the flag, with a deferred save, only while it is still false.
    void IsGuide(bool value);

    /// Ids of the levels unlocked since start-up, for the unlock animation.
    const std::vector<std::string>& LevelLockAnimates() const { return m_LevelLockAnimates; }
    /// Id of the level most recently passed, for the win animation.
    const std::string& CurLevelWinAnimate() const { return m_CurLevelWinAnimate; }
    void ClearCurLevelWinAnimate() { m_CurLevelWinAnimate.clear(); }

    /// A copy of the level's progress, or none while the level is locked.
    std::optional<UserLevelData> GetLevelData(const std::string& levelID) const;
    bool IsAchievement(int ID) const;
    /// Appends the id (the caller checks IsAchievement first); deferred save.
    void SetAchievement(int ID);
    /// Marks the level's tip bought and tells the HUD; nothing for a locked level.
    void ChangeLevelDataTip(const std::string& levelID);
    /// Marks the level's answer bought and tells the HUD; nothing for a locked level.
    void ChangeLevelDataAnswer(const std::string& levelID);
    /// The level was won: an unlocked level becomes passed and further levels
    /// open by the configured rule. A level won again changes nothing.
    void ChangeLevelDataType(const std::string& levelID);
    /// Opens a locked level of the level table (a rewarded unlock).
    void UnlockLevelDataType(const std::string& levelID);
    /// Opens a locked level whose LockType is not 0.
    void ForceUnlockLevelData(const std::string& levelID);
    int GetStageIndex() const { return m_UserData.StageIndex; }
    void SetStageIndex(int index);
    int GetAchievementIndex() const { return m_UserData.AchievementIndex; }
    /// Stores the achievement page and writes the file at once.
    void MemoryAchievementIndex(int stageIndex);

    /// The live data, for reading.
    const UserData& Data() const { return m_UserData; }
    /// The save file's name in the persistent data folder.
    const std::string& DataName() const { return m_DataName; }

    /// The level table the rules read; the shared LevelVoCfgMgr unless a test
    /// gives its own (which must outlive this manager's use of it).
    void LevelTable(const LevelVoCfgMgr* table) { m_levelTable = table; }

private:
    const LevelVoCfgMgr& levelTable() const;
    void exeSaveUserData();
    void retrySave(float dlt);
    void onEnterBackground(const std::string& tag, const Vela::VLEventArgs& args);
    void requestSave();
    void saveNow();
    bool loadUserData();
    void setUpFirstRun();
    void moveDamagedFileAside(const std::string& reason);
    void applyVolumes();
    void addNextLevel(const std::string& levelID);
    void addFixedNum(const std::string& levelID);
    void addUnlocked(const std::string& levelID);
    // Sets a bought flag of an unlocked level; a level without an entry is left alone.
    void markLevel(const std::string& levelID, bool UserLevelData::*flag);

    std::string m_DataName;
    UserData m_UserData;
    std::vector<std::string> m_LevelLockAnimates;
    std::string m_CurLevelWinAnimate;

    const LevelVoCfgMgr* m_levelTable = nullptr;
    // Set when a damaged save could not be moved aside: writing would destroy it.
    bool m_saveBlocked = false;
    // Set while the last write failed: retried until one succeeds.
    bool m_savePending = false;
    Vela::VLLifetime m_life;
};
