/*
 * Tests the calendar in two layers. The static functions that turn month heights into scroll
 * thresholds are called directly with numbers. The rest loads a calendar scene of three months and
 * drives it by taps, video answers and scroll positions, then reads day cells, titles, scene name
 * and save file. Cells finish setting up in their own start, so tests let a frame pass after the
 * load before they tap.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/rect_transform.h"
#include "engine/core/transform.h"
#include "engine/events/event_data.h"
#include "engine/ui/image.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "framework/core/event_args.h"
#include "framework/execute_manager.h"
#include "framework/save/save_data.h"
#include "framework/widgets/vl_event_trigger_listener.h"
#include "game/core/tg_execute_tag.h"
#include "game/core/user_data_manager.h"
#include "game/services/ads_debug.h"
#include "game/services/tg_ads_manager.h"
#include "game/stages/qd_instance.h"
#include "game/stages/qd_stage_scene.h"
#include "stage_fixture.h"
#include "stage_scenes.h"

namespace stages_test {
namespace {

// A month's threshold is the height of the months below it less the viewport, divided by the
// scrollable height: (2000 - 876) / 2124 is about 0.53 and (1000 - 876) / 2124 about 0.06. The
// first threshold that the value exceeds gives the month, so 0.5 is month 2 and 0.03, above only
// the last threshold 0, is month 3.
TEST(MonthThresholds, FollowTheScrollPosition) {
    const auto t = QDStageScene::MonthThresholds({1000, 1000, 1000}, 876, 3000);
    ASSERT_EQ(t.size(), 3u);
    EXPECT_FLOAT_EQ(t[0], (2000.0f - 876) / 2124);
    EXPECT_FLOAT_EQ(t[1], (1000.0f - 876) / 2124);
    EXPECT_FLOAT_EQ(t[2], 0);
    struct Case {
        float value;
        int month;
    };
    // At exactly 0 no month matches: the title stays as it was.
    for (const Case c : {Case{1, 1}, Case{0.6f, 1}, Case{0.5f, 2}, Case{0.03f, 3}, Case{0, 0}}) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(QDStageScene::MonthAt(t, c.value), c.month);
    }
}

// The last month, 500 high, does not fill the viewport of 876 and adds no threshold. The second
// one becomes (500 - 876) / 1624, about -0.23, which each scroll value from 0 up exceeds, so month
// 2 holds down to the bottom.
TEST(MonthThresholds, AShortLastMonthHasNoThresholdOfItsOwn) {
    const auto t = QDStageScene::MonthThresholds({1000, 1000, 500}, 876, 2500);
    ASSERT_EQ(t.size(), 2u);
    EXPECT_FLOAT_EQ(t[0], (1000.0f + 500 - 876) / 1624);
    EXPECT_FLOAT_EQ(t[1], (500.0f - 876) / 1624);
    for (float value : {0.0f, 0.1f, 0.3f}) {
        EXPECT_EQ(QDStageScene::MonthAt(t, value), 2) << "the last month is never titled";
    }
}

// With nothing to scroll the divisor would be 0 or negative, so the list stays empty and MonthAt
// answers 0, meaning no month.
TEST(MonthThresholds, ContentNoTallerThanTheViewportHasNone) {
    for (float content : {876.0f, 500.0f, 0.0f}) {
        SCOPED_TRACE(content);
        const auto t = QDStageScene::MonthThresholds({content}, 876, content);
        EXPECT_TRUE(t.empty());
        EXPECT_EQ(QDStageScene::MonthAt(t, 1.0f), 0);
        EXPECT_EQ(QDStageScene::MonthAt(t, 0.5f), 0);
    }
    EXPECT_TRUE(QDStageScene::MonthThresholds({}, 876, 2000).empty());
}

class CalendarTest : public StageFixture {
protected:
    void SetUp() override {
        StageFixture::SetUp();
        // January, February and March: 90 days for 60 levels.
        AddScene("Calendar", CalendarScene(3, 31, 1000, 876));
        AddScene("Level1", CanvasScene(""));
        Start();
    }
    void TearDown() override {
        TGADSManager::Init(nullptr);
        StageFixture::TearDown();
    }
    // Both indexes count from 0, so Day(0, 9) is the cell of 10 January. Null is returned when the
    // cell is not found.
    static QDStageBookmark* Day(int month, int day) {
        auto* screen = engine::GameObject::Find("Screen")->GetComponent<QDStageScene>();
        engine::Transform* cell = screen->m_Content->GetTransform()->Find(
            "Month" + std::to_string(month) + "/Day" + std::to_string(month) + "_" +
            std::to_string(day));
        return cell ? cell->GetGameObject()->GetComponent<QDStageBookmark>() : nullptr;
    }
    static bool Active(const engine::Ref<engine::Image>& image) {
        return image && image->GetGameObject()->ActiveSelf();
    }
    static void Tap(QDStageBookmark* day) {
        engine::PointerEventData data;
        day->m_Listener->OnPointerClick(data);
    }
    /// Whether the save file (not the data in memory) holds the level.
    static bool SavedUnlocked(const std::string& id) {
        const std::string text =
            Vela::VLSaveData::SP().ReadData(TGUserDataManager::SP().DataName());
        return text.find("\"" + id + "\"") != std::string::npos;
    }
};

// The video button needs both a lock and a Sunday: level 3 is an open Sunday and level 4 a locked
// Monday, so of these cases only level 10 has it.
TEST_F(CalendarTest, DaysShowTheirDateLockAndVideoButton) {
    SetLevel("L2", 2);
    ASSERT_TRUE(Load("Calendar"));
    Frames(1);  // the cells' own start
    struct Case {
        int month, day;
        const char* text;
        bool lock, pass, video;
    };
    const Case cases[] = {
        {0, 0, "1", false, false, false},  // level 1, open from the first run
        {0, 1, "2", false, true, false},   // passed
        {0, 2, "3", false, false, false},  // opened by passing level 2 (a Sunday)
        {0, 3, "4", true, false, false},   // locked, Monday
        {0, 9, "10", true, false, true},   // locked Sunday: the video unlocks it
        {1, 0, "1", true, false, false},   // day 32 is 1 February
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        QDStageBookmark* cell = Day(c.month, c.day);
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->m_LevelIDText->GetText(), c.text);
        EXPECT_EQ(Active(cell->m_lockImg), c.lock);
        EXPECT_EQ(Active(cell->m_passImg), c.pass);
        EXPECT_EQ(cell->m_adImg->GetGameObject()->ActiveSelf(), c.video);
        EXPECT_EQ(cell->m_adImg->RaycasetValid, c.video);
    }
    EXPECT_EQ(QDInstance::SP().XGPage, 3);
}

TEST_F(CalendarTest, DaysPastTheLevelsShowTheDayOnlyAndIgnoreTaps) {
    ASSERT_TRUE(Load("Calendar"));
    Frames(1);
    auto* screen = engine::GameObject::Find("Screen")->GetComponent<QDStageScene>();
    EXPECT_EQ(screen->m_Item.size(), 60u);
    // Each month has 31 cells, so this is cell 31 + 30 = 61, and day 61 less the 59 days of
    // January and February is 2 March.
    QDStageBookmark* spare = Day(1, 29);  // day 61: past the 60 levels
    EXPECT_EQ(spare->m_LevelIDText->GetText(), "2");
    EXPECT_FALSE(Active(spare->m_lockImg));
    EXPECT_FALSE(spare->m_adImg->GetGameObject()->ActiveSelf());
    Tap(spare);
    Frames(2);
    EXPECT_EQ(SceneName(), "Calendar");
}

TEST_F(CalendarTest, OneTapOnAnOpenDayStartsItsLevelALockedDayDoesNothing) {
    ASSERT_TRUE(Load("Calendar"));
    Frames(1);
    Tap(Day(0, 3));
    Frames(2);
    EXPECT_EQ(SceneName(), "Calendar");
    Tap(Day(0, 0));
    // `m_CurLevel` counts from 0 and is set by the tap itself, while the new scene is checked only
    // after further frames.
    EXPECT_EQ(QDStageScene::m_CurLevel, 0);
    Frames(2);
    EXPECT_EQ(SceneName(), "Level1");
}

TEST_F(CalendarTest, AWatchedVideoUnlocksTheSundayInPlaceAndSavesAtTheNextTick) {
    ASSERT_TRUE(Load("Calendar"));
    Frames(1);
    TGADSManager::Init(std::make_shared<AdsDebug>());
    QDStageBookmark* sunday = Day(0, 9);
    engine::PointerEventData data;
    // The debug service answers during this click, so the cell is open at once. Memory changes
    // first and the file only at the next tick.
    sunday->m_adImg->OnPointerClick(data);
    EXPECT_EQ(sunday->LockType(), 1);
    EXPECT_FALSE(Active(sunday->m_lockImg));
    EXPECT_FALSE(sunday->m_adImg->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(Vela::VLExecuteMgr::SP().IsRequested(TGExecuteTag::SaveUserData));
    EXPECT_FALSE(SavedUnlocked("L10")) << "not before the tick";
    Frames(1);
    EXPECT_TRUE(SavedUnlocked("L10"));
}

// The answer is given to the cell directly. False is a valid answer and is not logged; the text
// yes is no bool, so it accounts for the single log line.
TEST_F(CalendarTest, ASkippedVideoOrAStrangeAnswerLeavesTheDayLocked) {
    ASSERT_TRUE(Load("Calendar"));
    Frames(1);
    QDStageBookmark* sunday = Day(0, 16);
    engine::LogCapture log;
    sunday->UnlockLevel("RewardedVideoOverADS", {false});
    sunday->UnlockLevel("RewardedVideoOverADS", {"yes"});
    EXPECT_EQ(log.Count("not a flag"), 1);
    EXPECT_EQ(sunday->LockType(), 0);
    EXPECT_TRUE(Active(sunday->m_lockImg));
    Frames(1);
    EXPECT_FALSE(SavedUnlocked("L17"));
}

// The January title is there before any layout; the thresholds need measured heights, which are
// checked two frames later. Then 0.5 and 0.03 pick months 2 and 3, as in the threshold test above.
TEST_F(CalendarTest, JanuaryShowsFirstAndTheTitleFollowsTheScroll) {
    ASSERT_TRUE(Load("Calendar"));
    auto* title = engine::GameObject::Find("MonthTitle");
    auto shown = [&](int month) {
        return title->GetTransform()
            ->Find("Title" + std::to_string(month))
            ->GetGameObject()
            ->ActiveSelf();
    };
    EXPECT_TRUE(shown(1));
    EXPECT_FALSE(shown(2));
    Frames(2);  // laid out and measured
    auto* screen = engine::GameObject::Find("Screen")->GetComponent<QDStageScene>();
    EXPECT_FALSE(screen->isFirst);
    EXPECT_FLOAT_EQ(screen->sumValue, 3000 - 876);
    ASSERT_EQ(screen->monthValue.size(), 3u);
    auto* scroll = engine::GameObject::Find("Scroll")->GetComponent<engine::ScrollRect>();
    scroll->VerticalNormalizedPosition(0.5f);
    Frames(2);
    EXPECT_TRUE(shown(2));
    EXPECT_FALSE(shown(1));
    scroll->VerticalNormalizedPosition(0.03f);
    Frames(2);
    EXPECT_TRUE(shown(3));
}

}  // namespace
}  // namespace stages_test
