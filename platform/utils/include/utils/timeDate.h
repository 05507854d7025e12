// A point in time with millisecond resolution; ISO 8601 text in UTC for files.
#pragma once

#include "utils/sdkError.h"

#include <cstdint>
#include <ctime>
#include <string>

namespace utils {

class HijriDate;

class TimeDate {
public:
    // Now.
    TimeDate();
    explicit TimeDate(int64_t millisecondsSinceEpoch) : m_ms(millisecondsSinceEpoch) {}
    // A local date and time; fields out of range give the epoch.
    TimeDate(int year, int month, int day, int hour, int minute, int second);

    // "YYYY-MM-DDTHH:MM:SS.mmmZ" (UTC).
    std::string toISOString() const;
    // Accepts "YYYY-MM-DDTHH:MM:SS" with optional ".fraction" and an optional "Z" or
    // "+HH:MM"/"-HH:MM" (no zone means UTC); kParserFailed otherwise, time unchanged.
    SdkError fromISOString(const std::string& text);
    // Sets the local date and time; kIllegalParam for fields out of range (time unchanged).
    SdkError setTime(int year, int month, int day, int hour, int minute, int second, int millisecond = 0);

    // Sets the local time of day, keeping the local date; kIllegalParam for fields out of range.
    SdkError setTime(int hour, int minute, int second);

    int64_t getTimestamp() const { return m_ms; }  // ms since 1970-01-01T00:00:00Z

    // Local calendar fields.
    int year() const { return local().tm_year + 1900; }
    int month() const { return local().tm_mon + 1; }
    int day() const { return local().tm_mday; }
    int hour() const { return local().tm_hour; }
    int minute() const { return local().tm_min; }
    int second() const { return local().tm_sec; }
    int millisecond() const;
    int64_t getTimestampSeconds() const;   // whole seconds since the epoch (floor)
    int getDayOfWeek() const { return local().tm_wday; }      // 0 Sunday .. 6 Saturday
    int dayOfYear() const { return local().tm_yday + 1; }     // 1..366
    int weekOfYear() const;                                   // ISO 8601 week, 1..53
    // strftime(3) of the local time in the classic locale ("%Y", "%y", "%u", ...).
    std::string format(const char* pattern) const;

    // Calendar shifts in local time. Months and years keep the day of month where it exists
    // and clamp it to the month's last day otherwise (31 March - 1 month = 28/29 February).
    void shiftByYear(int years) { shiftByMonth(years * 12); }
    void shiftByMonth(int months);
    void shiftByDay(int days);
    void shiftByHour(int hours) { m_ms += int64_t(hours) * 3600000; }
    void shiftByMinute(int minutes) { m_ms += int64_t(minutes) * 60000; }
    void shiftBySecond(int seconds) { m_ms += int64_t(seconds) * 1000; }

    // The local date of this moment in the Hijri calendar.
    HijriDate toHijri() const;

    bool operator==(const TimeDate& o) const { return m_ms == o.m_ms; }
    bool operator!=(const TimeDate& o) const { return m_ms != o.m_ms; }
    bool operator<(const TimeDate& o) const { return m_ms < o.m_ms; }

private:
    struct tm local() const;

    int64_t m_ms;
};

}  // namespace utils
