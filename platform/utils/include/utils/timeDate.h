// Local date and time to the second, with the ISO text form ("YYYY-MM-DDTHH:MM:SS") that
// records store.
#pragma once

#include "utils/sdkError.h"

#include <cstdint>
#include <string>

namespace utils {

class TimeDate {
public:
    // Now, in local time.
    TimeDate();
    TimeDate(int year, int month, int day, int hour, int minute, int second);

    // Sets the time of day, keeping the date; out-of-range values are refused (kIllegalParam).
    SdkError setTime(int hour, int minute, int second);

    std::string toISOString() const;
    // Replaces the value with the one in text; on malformed text (kParserFailed) nothing changes.
    SdkError fromISOString(const std::string& text);

    int year() const { return m_year; }
    int month() const { return m_month; }
    int day() const { return m_day; }
    int hour() const { return m_hour; }
    int minute() const { return m_minute; }
    int second() const { return m_second; }

    bool operator==(const TimeDate& o) const;
    bool operator!=(const TimeDate& o) const { return !(*this == o); }

private:
    int m_year = 1970;
    int m_month = 1;
    int m_day = 1;
    int m_hour = 0;
    int m_minute = 0;
    int m_second = 0;
};

}  // namespace utils
