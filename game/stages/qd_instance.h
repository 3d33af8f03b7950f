#pragma once

#include <vector>

/// Day tables of a calendar year.
struct GetYaerToDay {
    /// One entry per day of `year` (366 in a leap year): entry i is the day of
    /// the month of day i + 1.
    static std::vector<int> YearToDay(int year);
    /// Whether `year` is a leap year of the Gregorian calendar.
    static bool IsRuinian(int year);
};

/// Page geometry shared by the stage screens (cells per page, pages, the page
/// to open) and the conversion of level numbers into days of the year 2021,
/// which the calendar screens and the achievement screen show.
///
/// Level numbers outside 1..365 have no day: the conversions answer 0 (false
/// for GetWeek) and log that once per instance. Main thread only.
class QDInstance {
public:
    /// The process-wide instance, made on first use.
    static QDInstance& SP();

    /// Tests build their own.
    QDInstance();

    /// Cells per stage page; 30 until a stage screen sets it.
    int XGCurPage = 30;
    /// Stage pages; 0 until a stage screen sets it.
    int XGPage = 0;
    /// Zero-based page the stage screen opens on. Written by the settings
    /// panel's home button; readers clamp it to the pages they have.
    int m_count = 0;
    /// Day of the month of each day of 2021.
    std::vector<int> day2021;
    /// Weekday of 1 January 2021, Monday = 1 ... Sunday = 7.
    int oneday_week = 5;

    /// Month 1..12 of day `levelid` of 2021; 0 outside 1..365.
    int GetMonth2021(int levelid) const;
    /// Day of the month of day `levelid` of 2021; 0 outside 1..365.
    int GetDay2021(int levelid) const;
    /// Whether day `levelid` of 2021 is a Sunday; false outside 1..365.
    bool GetWeek(int levelid) const;
    /// Pages that `level` cells fill: `level` / XGCurPage rounded up. A cell
    /// count per page below one counts as one (no division by zero).
    int XGLevelToCount(int level) const;

private:
    bool inYear(int levelid) const;

    mutable bool m_loggedOutside = false;
};
