/*
 * Turns "Achievement" events into stored progress plus one pending record. A new id is saved
 * through TGUserDataManager, and its table record waits until GetAchievementVo hands it over.
 * There is a single slot, so a second new achievement before that replaces the first.
 */
#include "game/stages/achievement_mgr.h"

#include <optional>
#include <utility>

#include "engine/core/log.h"
#include "framework/event_manager.h"
#include "game/core/achievement_vo.h"
#include "game/core/tg_event.h"
#include "game/core/user_data_manager.h"

void AchievementMgr::Init() {
    Vela::VLEventManager* events = Vela::VLEventManager::SP();
    if (events == nullptr) {
        engine::Log::Error("AchievementMgr.Init: no event manager; achievements are not recorded");
        return;
    }
    auto self = m_life.Of(this);
    events->AddEvent(TGEvent::Achievement,
                     Vela::VLEventHandler::Bind(self, &AchievementMgr::onAchievement), self);
}

std::shared_ptr<const KivaAchievementVo> AchievementMgr::GetAchievementVo() {
    // Returns the record and empties the slot in one step, so the next call gives null until
    // another achievement is earned.
    return std::exchange(m_CurAchievementVo, nullptr);
}

void AchievementMgr::onAchievement(const std::string&, const Vela::VLEventArgs& args) {
    const std::optional<int> id = args.GetInt(0);
    if (!id) {
        engine::Log::Warning("AchievementMgr: \"Achievement\" without an int id is ignored");
        return;
    }
    TGUserDataManager& user = TGUserDataManager::SP();
    // An id already earned leaves the pending record untouched.
    if (user.IsAchievement(*id)) {
        return;
    }
    user.SetAchievement(*id);
    // An id missing from the table stays earned but has nothing to announce.
    m_CurAchievementVo = KivaAchievementVoCfgMgr::SP().GetConfig(*id);
}
