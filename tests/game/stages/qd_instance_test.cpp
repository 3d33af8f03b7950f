/*
 * Checks the calendar arithmetic behind the level numbers, where level n is the n-th day of 2021.
 * The tests cover the leap year rule and day tables, the month, day and Sunday of a level, the
 * answers outside 1 to 365, and the rounding from levels to pages.
 */
#include "game/stages/qd_instance.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"

namespace {

TEST(GetYaerToDay, LeapYearsFollowTheGregorianRule) {
    struct Case {
        int year;
        bool leap;
    };
    // 1900 and 2100 divide by 100 but not by 400, so they aren't leap years; 2000 divides by 400
    // and is one.
    for (const Case c : {Case{1900, false}, Case{2000, true}, Case{2021, false}, Case{2024, true},
                         Case{2100, false}}) {
        SCOPED_TRACE(c.year);
        EXPECT_EQ(GetYaerToDay::IsRuinian(c.year), c.leap);
        const auto days = GetYaerToDay::YearToDay(c.year);
        ASSERT_EQ(days.size(), c.leap ? 366u : 365u);
        // The index counts from zero, so 59 is day 60. January and a February of 28 days fill the
        // first 59 entries.
        EXPECT_EQ(days[59], c.leap ? 29 : 1) << "day 60 is 29 February or 1 March";
    }
}

TEST(QDInstance, LevelNumbersAreDaysOf2021) {
    QDInstance qd;
    struct Case {
        int n, month, day;
        bool sunday;
    };
    // 3 January 2021 was a Sunday, so Sundays are the numbers that leave 3 when divided by 7: 59 =
    // 8 * 7 + 3 is one, 364 = 52 * 7 isn't.
    const Case cases[] = {
        {1, 1, 1, false},     {3, 1, 3, true},     {10, 1, 10, true}, {31, 1, 31, true},
        {32, 2, 1, false},    {59, 2, 28, true},   {60, 3, 1, false}, {365, 12, 31, false},
        {364, 12, 30, false}, {360, 12, 26, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.n);
        EXPECT_EQ(qd.GetMonth2021(c.n), c.month);
        EXPECT_EQ(qd.GetDay2021(c.n), c.day);
        EXPECT_EQ(qd.GetWeek(c.n), c.sunday);
    }
}

TEST(QDInstance, NumbersOutsideTheYearAnswerZeroAndLogOnce) {
    QDInstance qd;
    engine::Log::SetQuiet(true);
    engine::LogCapture log;
    for (int n : {0, 366, -1, 400}) {
        SCOPED_TRACE(n);
        EXPECT_EQ(qd.GetMonth2021(n), 0);
        EXPECT_EQ(qd.GetDay2021(n), 0);
        EXPECT_FALSE(qd.GetWeek(n));
    }
    // Twelve calls with bad numbers share a single line.
    EXPECT_EQ(log.Count("no day of 2021"), 1);
    engine::Log::SetQuiet(false);
}

TEST(QDInstance, LevelToCountRoundsUpAndNeverDividesByZero) {
    QDInstance qd;
    struct Case {
        int perPage, level, pages;
    };
    // With 30 per page, level 30 still fits on one page and 31 needs a second. A page size of zero
    // or less counts as 1, so level 5 gives 5 pages.
    const Case cases[] = {{30, 30, 1}, {30, 31, 2}, {30, 0, 0}, {30, 1, 1},
                          {30, 60, 2}, {0, 5, 5},   {-3, 2, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.perPage << " per page, level " << c.level);
        qd.XGCurPage = c.perPage;
        EXPECT_EQ(qd.XGLevelToCount(c.level), c.pages);
    }
}

TEST(QDInstance, StartsWithThirtyCellsPerPageAndPageZero) {
    const QDInstance qd;
    EXPECT_EQ(qd.XGCurPage, 30);
    EXPECT_EQ(qd.XGPage, 0);
    EXPECT_EQ(qd.m_count, 0);
    EXPECT_EQ(qd.oneday_week, 5);
    EXPECT_EQ(qd.day2021.size(), 365u);
}

}  // namespace
