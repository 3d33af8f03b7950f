/*
 * Maps level numbers onto the days of 2021. The constructor fills a table with the day of the
 * month for each of the 365 days, and the month, day and Sunday look-ups read it only after inYear
 * has accepted the number. The shared instance also holds the page size that XGLevelToCount
 * divides by.
 */
#include "game/stages/qd_instance.h"

#include <array>
#include <string>

#include "engine/core/log.h"

namespace {

constexpr int kCalendarYear = 2021;
constexpr int kDaysInWeek = 7;

}  // namespace

std::vector<int> GetYaerToDay::YearToDay(int year) {
    std::array<int, 12> lengths{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (IsRuinian(year)) {
        lengths[1] = 29;
    }
    std::vector<int> days;
    days.reserve(366);
    for (int length : lengths) {
        for (int day = 1; day <= length; ++day) {
            days.push_back(day);
        }
    }
    return days;
}

bool GetYaerToDay::IsRuinian(int year) {
    return year % 400 == 0 || (year % 4 == 0 && year % 100 != 0);
}

// The object is never deleted, so references to it stay valid until the process ends.
QDInstance& QDInstance::SP() {
    static QDInstance* const instance = new QDInstance();
    return *instance;
}

QDInstance::QDInstance() : day2021(GetYaerToDay::YearToDay(kCalendarYear)) {}

bool QDInstance::inYear(int levelid) const {
    if (levelid >= 1 && levelid <= static_cast<int>(day2021.size())) {
        return true;
    }
    if (!m_loggedOutside) {
        m_loggedOutside = true;
        engine::Log::Warning("QDInstance: level " + std::to_string(levelid) +
                             " is no day of 2021 (1.." + std::to_string(day2021.size()) +
                             "); it shows as day 0");
    }
    return false;
}

int QDInstance::GetMonth2021(int levelid) const {
    if (!inYear(levelid)) {
        return 0;
    }
    // Each 1 in the table starts a month: level 32 passes two of them (days 1 and 32), giving
    // month 2.
    int month = 0;
    for (int i = 0; i < levelid; ++i) {
        if (day2021[i] == 1) {
            ++month;
        }
    }
    return month;
}

int QDInstance::GetDay2021(int levelid) const {
    return inYear(levelid) ? day2021[levelid - 1] : 0;
}

bool QDInstance::GetWeek(int levelid) const {
    // Level 3 gives (3 + 5 - 1) % 7 = 0, and 3 January 2021 is a Sunday.
    return inYear(levelid) && (levelid + oneday_week - 1) % kDaysInWeek == 0;
}

int QDInstance::XGLevelToCount(int level) const {
    const int perPage = XGCurPage < 1 ? 1 : XGCurPage;
    return level / perPage + (level % perPage > 0 ? 1 : 0);
}
