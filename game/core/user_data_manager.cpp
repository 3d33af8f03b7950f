/*
 * Loads, changes and saves the player's progress, held in the single m_UserData. Init registers
 * the save handler, then either loads the file or builds first-run data and writes it. Later
 * changes alter m_UserData in memory and mostly go through requestSave, which leaves the write to
 * the execute manager; saveNow runs the same handler at once. Both end in exeSaveUserData, where a
 * failed write sets m_savePending for the timer and the background event to try again. Winning a
 * level also opens another one, chosen by the configured rule.
 */
#include "game/core/user_data_manager.h"

#include <algorithm>
#include <exception>
#include <filesystem>
#include <system_error>

#include "engine/app/application.h"
#include "engine/core/log.h"
#include "framework/director/director.h"
#include "framework/event_manager.h"
#include "framework/execute_manager.h"
#include "framework/save/save_data.h"
#include "framework/schedule.h"
#include "game/core/level_to_int.h"
#include "game/core/level_vo.h"
#include "game/core/tg_audio_volumes.h"
#include "game/core/tg_config.h"
#include "game/core/tg_event.h"
#include "game/core/tg_execute_tag.h"

namespace {

constexpr const char* kDefaultDataName = "UserData";
constexpr const char* kDataExtension = ".vela";
// Beyond this many kept copies of damaged saves the next one is dropped.
constexpr int kMaxKeptCopies = 999;
// How often a failed save is tried again.
constexpr float kRetrySeconds = 1.0f;

void RaiseUpdateTipBtn() {
    if (Vela::VLEventManager* events = Vela::VLEventManager::SP()) {
        events->ExecuteEvent(TGEvent::TGUI_GameUI_UpdateTipBtn);
    }
}

}  // namespace

void TGUserDataManager::Init(std::string_view dataName) {
    // The handler must be registered before the load below, because setUpFirstRun() saves through
    // this tag.
    Vela::VLExecuteMgr::SP().RegisterHandler(
        TGExecuteTag::SaveUserData, Vela::VLExecuteMgr::SExecuteHandler::Bind(
                                        m_life.Of(this), &TGUserDataManager::exeSaveUserData));
    // A failed write is tried again about once a second and when the game goes
    // to the background or quits, so a last win is not lost on a full disk.
    m_savePending = false;
    if (Vela::VLSchedule* schedule = Vela::VLSchedule::SP()) {
        schedule->AddScheduleTimer(
            Vela::VLLoopHandler::Bind(m_life.Of(this), &TGUserDataManager::retrySave),
            m_life.Of(this), kRetrySeconds);
    }
    if (Vela::VLEventManager* events = Vela::VLEventManager::SP()) {
        // Dropping this object's earlier subscriptions keeps a second Init from handling the
        // background event twice.
        events->RemoveAllEvent(m_life.Of(this));
        events->AddEvent(
            Vela::VLDirector::Application_EnterBackground,
            Vela::VLEventHandler::Bind(m_life.Of(this), &TGUserDataManager::onEnterBackground),
            m_life.Of(this));
    }
    m_LevelLockAnimates.clear();
    m_LevelLockAnimates.reserve(30);
    m_CurLevelWinAnimate.clear();
    // Reset before loading, since moveDamagedFileAside() may set it again during the load.
    m_saveBlocked = false;
    m_DataName =
        (dataName.empty() ? std::string(kDefaultDataName) : std::string(dataName)) + kDataExtension;
    Vela::VLSaveData::SP().Init(engine::Application::Identifier());

    // A file that exists but fails to load falls through to the first-run set-up, just like a
    // missing one. By then loadUserData() has already dealt with the damaged file.
    if (Vela::VLSaveData::SP().isExists(m_DataName)) {
        if (loadUserData()) {
            applyVolumes();
            return;
        }
    }
    setUpFirstRun();
}

bool TGUserDataManager::loadUserData() {
    std::string text;
    try {
        text = Vela::VLSaveData::SP().ReadData(m_DataName);
    } catch (const std::exception& e) {
        moveDamagedFileAside(std::string("it cannot be read (") + e.what() + ")");
        return false;
    }
    std::string error;
    std::optional<UserData> data = UserData::FromJson(text, error);
    if (!data) {
        moveDamagedFileAside("its text is not user data (" + error + ")");
        return false;
    }
    // m_UserData is replaced only after the whole text has parsed, so a failed load leaves no
    // half-read progress in it.
    m_UserData = std::move(*data);
    return true;
}

void TGUserDataManager::moveDamagedFileAside(const std::string& reason) {
    namespace fs = std::filesystem;
    const fs::path folder = engine::Application::PersistentDataPath();
    const fs::path file = folder / m_DataName;
    fs::path aside = folder / (m_DataName + ".damaged");
    std::error_code ec;
    int n = 2;
    // Looks for an unused name: with ".damaged" and ".damaged-2" present, the file becomes
    // ".damaged-3". symlink_status does not follow links, so a dangling link counts as taken, and
    // so does a name whose status cannot be read.
    for (; fs::symlink_status(aside, ec).type() != fs::file_type::not_found && n <= kMaxKeptCopies;
         ++n) {
        aside = folder / (m_DataName + ".damaged-" + std::to_string(n));
    }
    if (n > kMaxKeptCopies) {
        // Every name is taken by an earlier copy, which must not be overwritten.
        engine::Log::Error("The save file " + file.string() + " is damaged: " + reason + "; " +
                           std::to_string(kMaxKeptCopies) +
                           " damaged copies are kept already, so this one is not kept and "
                           "the game starts afresh");
        return;
    }
    // The move has to succeed before the first-run data is saved, because that save writes to the
    // original name.
    fs::rename(file, aside, ec);
    if (ec) {
        // Starting afresh would write over the only copy of the player's progress.
        m_saveBlocked = true;
        engine::Log::Error("The save file " + file.string() + " is damaged: " + reason +
                           "; it could not be moved aside (" + ec.message() +
                           "), so progress will not be saved in this run");
        return;
    }
    engine::Log::Error("The save file " + file.string() + " is damaged: " + reason +
                       "; it was kept as " + aside.string() + " and the game starts afresh");
}

void TGUserDataManager::setUpFirstRun() {
    m_UserData = UserData();
    m_UserData.IsFirst = true;
    m_UserData.SoundVolume = 60;
    m_UserData.StageIndex = 0;
    m_UserData.Achievements.reserve(64);

    const TGConfig& config = TGConfig::SP();
    const auto& levels = levelTable().LevelVoLists();
    // Without the FixedNum rule the game starts with one open level. With it, OpenLevelNum
    // decides, and a negative number counts as 0 so that the cast to an unsigned type cannot wrap
    // to a huge count.
    std::size_t count = 1;
    if (config.Type() == TGLevelAddType::FixedNum) {
        count = static_cast<std::size_t>(std::max(config.OpenLevelNum(), 0));
    }
    // Keeps the loop below inside the table: 5 configured levels with a table of 3 open 3. An
    // empty table gives 0 under either rule.
    if (count > levels.size()) {
        if (config.Type() == TGLevelAddType::FixedNum) {
            engine::Log::Warning("TGConfig OpenLevelNum " + std::to_string(count) +
                                 " exceeds the " + std::to_string(levels.size()) +
                                 " levels of the level table; every level is opened");
        }
        count = levels.size();
    }
    for (std::size_t i = 0; i < count; ++i) {
        // The entry is written directly and not through addUnlocked(), so the starting levels are
        // not queued for the unlock animation.
        UserLevelData& level = m_UserData.Levels[levels[i]->ID];
        level.ID = levels[i]->ID;
        level.Type = 1;
    }
    saveNow();
}

// IsSound means muted. Muting applies 0 but leaves SoundVolume untouched, so the chosen volume is
// still there when the sound comes back.
void TGUserDataManager::applyVolumes() {
    if (m_UserData.IsSound) {
        TGAudioVolumes::Apply(0, 0);
    } else {
        TGAudioVolumes::Apply(m_UserData.SoundVolume, m_UserData.SoundVolume);
    }
}

const LevelVoCfgMgr& TGUserDataManager::levelTable() const {
    return m_levelTable ? *m_levelTable : LevelVoCfgMgr::SP();
}

// Writes the data as it stands when the handler runs, not as it stood when the save was requested,
// which is why one write covers several earlier changes. A blocked save returns before touching
// the file, so m_savePending stays false and no retry follows.
void TGUserDataManager::exeSaveUserData() {
    if (m_saveBlocked) {
        return;
    }
    try {
        Vela::VLSaveData::SP().WriteData(m_DataName, m_UserData.ToJson());
    } catch (const std::exception& e) {
        // The frame goes on; the write is tried again later. One line per
        // stretch of failures, not one a second.
        if (!m_savePending) {
            engine::Log::Error("Failed to save the user data to " + m_DataName + ": " + e.what() +
                               "; trying again every second");
        }
        m_savePending = true;
        return;
    }
    if (m_savePending) {
        engine::Log::Info("The user data is saved to " + m_DataName + " again");
    }
    m_savePending = false;
}

// Called by the timer whether or not a write has failed; without a pending failure it does
// nothing. It calls the handler directly and does not go through the execute manager.
void TGUserDataManager::retrySave(float) {
    if (m_savePending) {
        exeSaveUserData();
    }
}

void TGUserDataManager::onEnterBackground(const std::string&, const Vela::VLEventArgs&) {
    if (m_savePending) {
        exeSaveUserData();
    }
}

void TGUserDataManager::requestSave() {
    Vela::VLExecuteMgr::SP().ExecuteHandler(TGExecuteTag::SaveUserData);
}

void TGUserDataManager::saveNow() {
    Vela::VLExecuteMgr::SP().ExecuteImmediateHandler(TGExecuteTag::SaveUserData);
}

// The mute flag follows the value: 0 stores volume 0 and mutes, 60 stores 60 and unmutes. The
// value is stored without clamping, so the caller keeps it within range, and the audio volumes are
// not applied here.
void TGUserDataManager::SoundVolume(int value) {
    m_UserData.SoundVolume = value;
    m_UserData.IsSound = value <= 0;
}

// Works one way: once the flag is false, a later call with true is ignored. IsGuide(bool) mirrors
// this, with true as the final state.
void TGUserDataManager::IsFrist(bool value) {
    if (!m_UserData.IsFirst) {
        return;
    }
    m_UserData.IsFirst = value;
    requestSave();
}

void TGUserDataManager::IsGuide(bool value) {
    if (m_UserData.IsGuide) {
        return;
    }
    m_UserData.IsGuide = value;
    requestSave();
}

std::optional<UserLevelData> TGUserDataManager::GetLevelData(const std::string& levelID) const {
    auto it = m_UserData.Levels.find(levelID);
    if (it == m_UserData.Levels.end()) {
        return std::nullopt;
    }
    // The caller gets a copy, so changing it does not alter the stored progress; changes have to
    // go through the methods below.
    return it->second.Clone();
}

bool TGUserDataManager::IsAchievement(int ID) const {
    const auto& earned = m_UserData.Achievements;
    return std::find(earned.begin(), earned.end(), ID) != earned.end();
}

// Adds without looking for a duplicate, so calling it twice with one id stores that id twice.
void TGUserDataManager::SetAchievement(int ID) {
    m_UserData.Achievements.push_back(ID);
    requestSave();
}

// Shared by the tip and the answer purchase; the member pointer selects which flag is set. The
// flag is set before the event is raised, so a listener that reads the level data sees the
// purchase.
void TGUserDataManager::markLevel(const std::string& levelID, bool UserLevelData::*flag) {
    auto it = m_UserData.Levels.find(levelID);
    if (it == m_UserData.Levels.end()) {
        return;
    }
    it->second.*flag = true;
    RaiseUpdateTipBtn();
    requestSave();
}

void TGUserDataManager::ChangeLevelDataTip(const std::string& levelID) {
    markLevel(levelID, &UserLevelData::IsTip);
}

void TGUserDataManager::ChangeLevelDataAnswer(const std::string& levelID) {
    markLevel(levelID, &UserLevelData::IsAnswer);
}

void TGUserDataManager::ChangeLevelDataType(const std::string& levelID) {
    auto it = m_UserData.Levels.find(levelID);
    // Only the step from 1 to 2 passes. A locked level has no entry and a passed one has Type 2,
    // so replaying a level opens nothing further.
    if (it == m_UserData.Levels.end() || it->second.Type != 1) {
        return;
    }
    it->second.Type = 2;
    // A level missing from the table still counts as passed and is saved; only the unlocking is
    // skipped, as both rules need the table.
    if (!levelTable().GetConfig(levelID)) {
        engine::Log::Warning("Level " + levelID +
                             " was won but is not in the level table; no level is unlocked");
    } else if (TGConfig::SP().Type() == TGLevelAddType::FixedNum) {
        addFixedNum(levelID);
    } else {
        addNextLevel(levelID);
    }
    m_CurLevelWinAnimate = levelID;
    // A level that has been passed no longer needs its unlock animation, so it leaves the queue if
    // it is still waiting there.
    auto animate = std::find(m_LevelLockAnimates.begin(), m_LevelLockAnimates.end(), levelID);
    if (animate != m_LevelLockAnimates.end()) {
        m_LevelLockAnimates.erase(animate);
    }
    requestSave();
}

// Callers must first check that the level has no entry, because setting Type to 1 would turn a
// passed level back into an unlocked one. Saving is left to the caller too.
void TGUserDataManager::addUnlocked(const std::string& levelID) {
    UserLevelData& level = m_UserData.Levels[levelID];
    level.ID = levelID;
    level.Type = 1;
    m_LevelLockAnimates.push_back(levelID);
}

void TGUserDataManager::addNextLevel(const std::string& levelID) {
    auto record = levelTable().GetConfig(levelID);
    // An empty NextID ends the chain, so winning that level opens nothing.
    if (!record || record->NextID.empty()) {
        return;
    }
    if (m_UserData.Levels.count(record->NextID) == 0) {
        addUnlocked(record->NextID);
    }
}

// Opens at most one level per win, which replaces the level just passed as long as a suitable one
// is left further on. For example, with levels 1 to 6 in the table and 1 to 3 open, winning 2
// starts at index 1, skips indexes 1 and 2 because they have entries, and opens index 3, the
// fourth level.
void TGUserDataManager::addFixedNum(const std::string& levelID) {
    const auto& levels = levelTable().LevelVoLists();
    const std::size_t count = levels.size();
    if (m_UserData.Levels.size() >= count) {
        return;
    }
    // The level number counts from 1 and the table index from 0. The range check below must come
    // before the cast in the loop, where a negative position would become a huge index.
    const int position = LevelToInt::onLevelToInt(levelID) - 1;
    if (position < 0 || static_cast<std::size_t>(position) >= count) {
        engine::Log::Warning("Level id " + levelID + " gives position " + std::to_string(position) +
                             ", outside the " + std::to_string(count) +
                             " levels; no level is unlocked");
        return;
    }
    for (std::size_t i = static_cast<std::size_t>(position); i < count; ++i) {
        const auto& record = levels[i];
        // A level with a LockType other than 0 is passed over, so winning under this rule does not
        // open it; UnlockLevelDataType() and ForceUnlockLevelData() can.
        if (record->LockType != 0 || m_UserData.Levels.count(record->ID) != 0) {
            continue;
        }
        addUnlocked(record->ID);
        return;
    }
}

// Does not look at LockType, unlike ForceUnlockLevelData(). A level that already has an entry is
// left alone, which protects a passed level from dropping back to Type 1.
void TGUserDataManager::UnlockLevelDataType(const std::string& levelID) {
    auto record = levelTable().GetConfig(levelID);
    if (!record) {
        engine::Log::Warning("Level " + levelID + " is not in the level table; not unlocked");
        return;
    }
    if (m_UserData.Levels.count(record->ID) != 0) {
        return;
    }
    addUnlocked(record->ID);
    requestSave();
}

void TGUserDataManager::ForceUnlockLevelData(const std::string& levelID) {
    auto record = levelTable().GetConfig(levelID);
    if (!record) {
        engine::Log::Warning("Level " + levelID + " is not in the level table; not unlocked");
        return;
    }
    // Levels with LockType 0 are refused here; they open through winning or through
    // UnlockLevelDataType().
    if (record->LockType == 0 || m_UserData.Levels.count(record->ID) != 0) {
        return;
    }
    addUnlocked(record->ID);
    // Without a save the unlock would be lost at the next start.
    requestSave();
}

void TGUserDataManager::SetStageIndex(int index) {
    m_UserData.StageIndex = index;
    requestSave();
}

void TGUserDataManager::MemoryAchievementIndex(int stageIndex) {
    m_UserData.AchievementIndex = stageIndex;
    saveNow();
}
