// A date of the Hijri calendar with the fields the date texts need.
#pragma once

#include <cstdint>

namespace utils {

class HijriDate {
public:
    HijriDate() = default;
    // The Hijri date of the civil (local) day year-month-day of the Gregorian calendar.
    static HijriDate fromGregorian(int year, int month, int day);

    int year() const { return m_year; }
    int month() const { return m_month; }        // 1..12
    int day() const { return m_day; }            // 1..30
    int dayOfYear() const { return m_dayOfYear; }  // 1..355
    int weekOfYear() const { return m_weekOfYear; }
    int getWeekDay() const { return m_weekDay; }           // 1 Sunday .. 7 Saturday
    int getDayOfWeek() const { return m_weekDay - 1; }     // 0 Sunday .. 6 Saturday
    bool isValid() const { return m_year != 0; }

private:
    int m_year = 0;
    int m_month = 0;
    int m_day = 0;
    int m_dayOfYear = 0;
    int m_weekOfYear = 0;
    int m_weekDay = 0;
};

}  // namespace utils
