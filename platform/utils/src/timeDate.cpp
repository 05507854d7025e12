// Time points over the system clock, timegm/gmtime_r for UTC and mktime for local time.
#include "utils/timeDate.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace utils {

namespace {

// Division rounding down, where C++ rounds towards zero. For -1500 and 1000, a / b gives -1, the
// remainder is not 0 and the signs differ, so the result is -2.
int64_t floorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

// Reads exactly n decimal digits at pos. Text that is too short or holds another character gives
// false and leaves out as it was.
bool digits(const std::string& s, size_t pos, size_t n, int& out) {
    if (pos + n > s.size()) return false;
    int v = 0;
    for (size_t i = 0; i < n; ++i) {
        char c = s[pos + i];
        if (c < '0' || c > '9') return false;
        v = v * 10 + (c - '0');
    }
    out = v;
    return true;
}

bool validDate(int year, int month, int day) {
    static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12 || day < 1) return false;
    // Century years are leap years only when divisible by 400: 2000 was one, 1900 was not.
    bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return day <= kDays[month - 1] + (month == 2 && leap ? 1 : 0);
}

// Local broken-down time to seconds as mktime gives them with tm_isdst -1, without mktime:
// it reads the zone file again on every call (a stat of /etc/localtime each time), which
// shows when thousands of records are made. The offset is taken from localtime_r; near a
// change of offset (within a day either way), where a local time may be missing or twice,
// mktime decides.
time_t localSeconds(struct tm t) {
    struct tm u = t;
    // Reads the local fields as if they were UTC, which lands within a zone offset of the true
    // time. timegm normalises its argument, hence the copy.
    const time_t asUtc = timegm(&u);
    const auto offsetAt = [](time_t secs) {
        struct tm l{};
        localtime_r(&secs, &l);
        return l.tm_gmtoff;
    };
    // A result of -1 can mean failure as well as the second before the epoch, so mktime takes
    // over.
    if (asUtc != static_cast<time_t>(-1)) {
        const long offset = offsetAt(asUtc);
        // For 12:00 in a zone 8 hours ahead of UTC, the offset is 28800 s and the guess is 04:00
        // UTC.
        const time_t guess = asUtc - offset;
        constexpr time_t kDay = 86400;
        if (offsetAt(guess) == offset && offsetAt(guess - kDay) == offset && offsetAt(guess + kDay) == offset) {
            return guess;
        }
    }
    return mktime(&t);
}

}  // namespace

TimeDate::TimeDate()
    : m_ms(std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch()).count()) {}

std::string TimeDate::toISOString() const {
    time_t secs = static_cast<time_t>(floorDiv(m_ms, 1000));
    // Between 0 and 999 even before 1970, since the seconds were rounded down: m_ms of -1 gives
    // second -1 and 999 ms, written as 1969-12-31T23:59:59.999Z.
    int ms = static_cast<int>(m_ms - static_cast<int64_t>(secs) * 1000);
    struct tm t{};
    gmtime_r(&secs, &t);
    char buf[64];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", t.tm_year + 1900, t.tm_mon + 1, t.tm_mday,
                  t.tm_hour, t.tm_min, t.tm_sec, ms);
    return buf;
}

SdkError TimeDate::fromISOString(const std::string& s) {
    int year, month, day, hour, minute, second;
    // The length test must come before the first direct index; after it, positions up to 18 exist.
    if (!digits(s, 0, 4, year) || s.size() < 19 || s[4] != '-' || !digits(s, 5, 2, month) || s[7] != '-' ||
        !digits(s, 8, 2, day) || (s[10] != 'T' && s[10] != ' ') || !digits(s, 11, 2, hour) || s[13] != ':' ||
        !digits(s, 14, 2, minute) || s[16] != ':' || !digits(s, 17, 2, second)) {
        return err::kParserFailed;
    }
    // Second 60 is let through for leap seconds; timegm carries it over, so 23:59:60 becomes
    // 00:00:00 of the next day.
    if (!validDate(year, month, day) || hour > 23 || minute > 59 || second > 60) return err::kParserFailed;
    size_t pos = 19;
    int ms = 0;
    if (pos < s.size() && s[pos] == '.') {
        size_t start = ++pos;
        int scale = 100;
        while (pos < s.size() && s[pos] >= '0' && s[pos] <= '9') {
            // For ".12345" the scale runs 100, 10, 1, 0, 0 and the sum is 123; ".5" gives 500.
            ms += (s[pos] - '0') * scale;  // digits past milliseconds are dropped
            scale /= 10;
            ++pos;
        }
        if (pos == start) return err::kParserFailed;
    }
    // Stays 0 for 'Z' and also when the text names no zone, which is therefore read as UTC.
    int offsetMinutes = 0;
    if (pos < s.size() && s[pos] == 'Z') {
        ++pos;
    } else if (pos < s.size() && (s[pos] == '+' || s[pos] == '-')) {
        int oh, om;
        if (!digits(s, pos + 1, 2, oh) || pos + 3 >= s.size() || s[pos + 3] != ':' || !digits(s, pos + 4, 2, om) ||
            oh > 23 || om > 59) {
            return err::kParserFailed;
        }
        // "-05:30" gives -330. All six characters are skipped, so that the check for trailing text
        // below works.
        offsetMinutes = (oh * 60 + om) * (s[pos] == '-' ? -1 : 1);
        pos += 6;
    }
    if (pos != s.size()) return err::kParserFailed;
    struct tm t{};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    t.tm_sec = second;
    // The offset is how far the written time is ahead of UTC, so it is taken away: 10:00+02:00
    // becomes 08:00 UTC.
    int64_t secs = static_cast<int64_t>(timegm(&t)) - int64_t(offsetMinutes) * 60;
    m_ms = secs * 1000 + ms;
    return err::kOk;
}

SdkError TimeDate::setTime(int year, int month, int day, int hour, int minute, int second, int millisecond) {
    // Takes local time, unlike fromISOString, and refuses second 60. On an error m_ms keeps its
    // value.
    if (!validDate(year, month, day) || hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 ||
        second > 59 || millisecond < 0 || millisecond > 999) {
        return err::kIllegalParam;
    }
    struct tm t{};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    t.tm_sec = second;
    t.tm_isdst = -1;  // let the zone rules decide
    time_t secs = localSeconds(t);
    if (secs == static_cast<time_t>(-1) && !(year == 1969 && month == 12 && day == 31)) return err::kIllegalParam;
    m_ms = static_cast<int64_t>(secs) * 1000 + millisecond;
    return err::kOk;
}

// A constructor cannot return the error, so fields that setTime refuses leave the epoch, m_ms 0.
TimeDate::TimeDate(int year, int month, int day, int hour, int minute, int second) : m_ms(0) {
    setTime(year, month, day, hour, minute, second);
}

// Keeps the local calendar date of the present value and replaces the time of day.
SdkError TimeDate::setTime(int hour, int minute, int second) {
    struct tm t = local();
    return setTime(t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, hour, minute, second);
}

struct tm TimeDate::local() const {
    time_t secs = static_cast<time_t>(floorDiv(m_ms, 1000));
    struct tm t{};
    localtime_r(&secs, &t);
    return t;
}

int64_t TimeDate::getTimestampSeconds() const { return floorDiv(m_ms, 1000); }

int TimeDate::weekOfYear() const {
    struct tm t = local();
    char buf[8];
    // %V is the ISO 8601 week, 01 to 53, so the first days of January may belong to the last week
    // of the year before.
    std::strftime(buf, sizeof buf, "%V", &t);
    return std::atoi(buf);
}

std::string TimeDate::format(const char* pattern) const {
    struct tm t = local();
    char buf[256];
    // strftime returns 0 when the text does not fit into the buffer, and the result is then empty;
    // buf must not be read beyond n.
    size_t n = std::strftime(buf, sizeof buf, pattern ? pattern : "", &t);
    return std::string(buf, n);
}

void TimeDate::shiftByMonth(int months) {
    struct tm t = local();
    // Months counted from year 0, with January as 0. One month back from January 2024 gives 24287,
    // which splits into year 2023 and remainder 11, so December.
    int64_t total = int64_t(t.tm_year + 1900) * 12 + t.tm_mon + months;
    int year = static_cast<int>(floorDiv(total, 12));
    int month = static_cast<int>(total - int64_t(year) * 12) + 1;
    int day = t.tm_mday;
    while (day > 28 && !validDate(year, month, day)) --day;
    // The day was cut to the length of the target month: 31 January plus one month is 28 or 29
    // February.
    setTime(year, month, day, t.tm_hour, t.tm_min, t.tm_sec, millisecond());
}

void TimeDate::shiftByDay(int days) {
    // By calendar day, not by 24 h, so that a daylight-saving change keeps the time of day.
    struct tm t = local();
    const int ms = millisecond();
    // The day may leave the month's range; mktime carries it over, so 32 January becomes 1
    // February.
    t.tm_mday += days;
    t.tm_isdst = -1;
    time_t secs = mktime(&t);
    if (secs != static_cast<time_t>(-1)) m_ms = static_cast<int64_t>(secs) * 1000 + ms;
}

int TimeDate::millisecond() const { return static_cast<int>(m_ms - floorDiv(m_ms, 1000) * 1000); }

}  // namespace utils
