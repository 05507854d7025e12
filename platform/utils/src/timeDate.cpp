// Local date and time and its ISO text form.
#include "utils/timeDate.h"

#include <cstdio>
#include <ctime>

namespace utils {

namespace {

bool isLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int daysInMonth(int y, int m) {
    static const int days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && isLeap(y) ? 29 : days[m - 1];
}

bool validDate(int y, int mo, int d) { return y >= 0 && y <= 9999 && mo >= 1 && mo <= 12 && d >= 1 && d <= daysInMonth(y, mo); }
bool validTime(int h, int mi, int s) { return h >= 0 && h <= 23 && mi >= 0 && mi <= 59 && s >= 0 && s <= 59; }

}  // namespace

TimeDate::TimeDate() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    if (localtime_r(&now, &local) != nullptr) {
        m_year = local.tm_year + 1900;
        m_month = local.tm_mon + 1;
        m_day = local.tm_mday;
        m_hour = local.tm_hour;
        m_minute = local.tm_min;
        m_second = local.tm_sec > 59 ? 59 : local.tm_sec;  // no leap second in the text form
    }
}

TimeDate::TimeDate(int year, int month, int day, int hour, int minute, int second) {
    if (validDate(year, month, day) && validTime(hour, minute, second)) {
        m_year = year;
        m_month = month;
        m_day = day;
        m_hour = hour;
        m_minute = minute;
        m_second = second;
    }
}

SdkError TimeDate::setTime(int hour, int minute, int second) {
    if (!validTime(hour, minute, second)) return err::kIllegalParam;
    m_hour = hour;
    m_minute = minute;
    m_second = second;
    return 0;
}

std::string TimeDate::toISOString() const {
    char text[32];
    std::snprintf(text, sizeof(text), "%04d-%02d-%02dT%02d:%02d:%02d", m_year, m_month, m_day, m_hour, m_minute,
                  m_second);
    return text;
}

SdkError TimeDate::fromISOString(const std::string& text) {
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
    char tail = 0;
    if (text.size() != 19 ||
        std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%c", &y, &mo, &d, &h, &mi, &s, &tail) != 6 ||
        !validDate(y, mo, d) || !validTime(h, mi, s)) {
        return err::kParserFailed;
    }
    *this = TimeDate(y, mo, d, h, mi, s);
    return 0;
}

bool TimeDate::operator==(const TimeDate& o) const {
    return m_year == o.m_year && m_month == o.m_month && m_day == o.m_day && m_hour == o.m_hour &&
           m_minute == o.m_minute && m_second == o.m_second;
}

}  // namespace utils
