// Local-time ISO texts ("2024-05-01T08:00:00") and day arithmetic.
#include "timeText.h"

#include <cstdio>
#include <ctime>

namespace datafeed {
namespace {

std::tm localParts(Clock::TimePoint t) {
    std::time_t s = std::chrono::system_clock::to_time_t(t);
    std::tm parts{};
    localtime_r(&s, &parts);
    return parts;
}

}  // namespace

std::string toIsoText(Clock::TimePoint t) {
    std::tm p = localParts(t);
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d", p.tm_year + 1900, p.tm_mon + 1, p.tm_mday,
                  p.tm_hour, p.tm_min, p.tm_sec);
    return text;
}

bool fromIsoText(const std::string& text, Clock::TimePoint& t) {
    int y, mo, d, h, mi, s;
    char tail;
    if (std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%c", &y, &mo, &d, &h, &mi, &s, &tail) != 6) return false;
    if (mo < 1 || mo > 12 || d < 1 || d > 31 || h > 23 || mi > 59 || s > 60 || h < 0 || mi < 0 || s < 0) return false;
    std::tm p{};
    p.tm_year = y - 1900;
    p.tm_mon = mo - 1;
    p.tm_mday = d;
    p.tm_hour = h;
    p.tm_min = mi;
    p.tm_sec = s;
    p.tm_isdst = -1;
    std::time_t v = std::mktime(&p);
    if (v == static_cast<std::time_t>(-1)) return false;
    t = std::chrono::system_clock::from_time_t(v);
    return true;
}

Clock::TimePoint timeOfDayOn(Clock::TimePoint day, uint32_t seconds) {
    std::tm p = localParts(day);
    p.tm_hour = 0;
    p.tm_min = 0;
    p.tm_sec = static_cast<int>(seconds % 86400);
    p.tm_isdst = -1;
    return std::chrono::system_clock::from_time_t(std::mktime(&p));
}

bool isSameDay(Clock::TimePoint a, Clock::TimePoint b) {
    std::tm x = localParts(a), y = localParts(b);
    return x.tm_year == y.tm_year && x.tm_yday == y.tm_yday;
}

}  // namespace datafeed
