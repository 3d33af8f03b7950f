/*
 * Sends achievement events and checks the two things they leave behind: an id in the stored user
 * data and a pending record that can be taken once. The fixture installs its own event manager and
 * schedule before it initialises the manager under test. The record table and the user data are
 * singletons that outlive a test, so the tests that check storage each use an id of their own.
 */
#include "game/stages/achievement_mgr.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/log.h"
#include "framework/event_manager.h"
#include "framework/schedule.h"
#include "game/core/achievement_vo.h"
#include "game/core/tg_event.h"
#include "game/core/user_data_manager.h"

namespace {

class AchievementMgrTest : public ::testing::Test {
protected:
    void SetUp() override {
        Vela::VLEventManager::SP(&events);
        Vela::VLSchedule::SP(&schedule);
        auto& table = KivaAchievementVoCfgMgr::SP();
        if (table.ItemTable().empty()) {
            ASSERT_TRUE(table.Init(
                R"([{"ID":9101,"Path":"a1","Level":1,"Grade":"A"},
                    {"ID":9102,"Path":"a2","Level":2,"Grade":"B"}])"));
        }
        manager.Init();
    }
    void TearDown() override {
        // The singletons point at members of this fixture, so they are reset before those members
        // go away.
        Vela::VLEventManager::SP(nullptr);
        Vela::VLSchedule::SP(nullptr);
    }
    void Grant(int id) { events.ExecuteEvent(TGEvent::Achievement, {id}); }
    static long Stored(int id) {
        const auto& earned = TGUserDataManager::SP().Data().Achievements;
        return std::count(earned.begin(), earned.end(), id);
    }

    Vela::VLEventManager events;
    Vela::VLSchedule schedule;
    AchievementMgr manager;
};

TEST_F(AchievementMgrTest, ANewAchievementIsStoredOnceAndAnnouncedOnce) {
    Grant(9101);
    Grant(9101);
    EXPECT_EQ(Stored(9101), 1);
    auto vo = manager.GetAchievementVo();
    ASSERT_NE(vo, nullptr);
    EXPECT_EQ(vo->Path, "a1");
    EXPECT_EQ(manager.GetAchievementVo(), nullptr) << "taking the record clears it";
}

TEST_F(AchievementMgrTest, TheLatestPendingAchievementWinsAndResetForgetsIt) {
    Grant(9102);
    EXPECT_EQ(manager.m_CurAchievementVo->ID, 9102);
    manager.ResetAchievementVo();
    EXPECT_EQ(manager.GetAchievementVo(), nullptr);
}

TEST_F(AchievementMgrTest, AnIdMissingFromTheTableIsStoredButNotAnnounced) {
    Grant(9199);
    EXPECT_EQ(Stored(9199), 1);
    EXPECT_EQ(manager.GetAchievementVo(), nullptr);
}

TEST_F(AchievementMgrTest, AnArgumentThatIsNoIntIsIgnoredWithALogLine) {
    engine::Log::SetQuiet(true);
    engine::LogCapture log;
    // The text 9101 names a listed record, yet it is not converted; it and the call with no
    // argument give one log line each.
    events.ExecuteEvent(TGEvent::Achievement, {"9101"});
    events.ExecuteEvent(TGEvent::Achievement);
    EXPECT_EQ(log.Count("without an int id"), 2);
    EXPECT_EQ(manager.GetAchievementVo(), nullptr);
    engine::Log::SetQuiet(false);
}

}  // namespace
