// Stored moments as the ISO texts of utils::TimeDate; days and times of day in local time.
#include "timeText.h"

#include "utils/timeDate.h"

#include <ctime>

namespace datafeed {
namespace {

// Converts moments between the library clock, ISO text and local calendar days. Texts and clockNow
// work on milliseconds since the epoch, while the day functions split a moment into local parts
// here, in a caller-owned tm that other threads do not overwrite.
std::tm localParts(Clock::TimePoint t) {
    std::time_t s = std::chrono::system_clock::to_time_t(t);
    std::tm parts{};
    localtime_r(&s, &parts);
    return parts;
}

}  // namespace

std::string toIsoText(Clock::TimePoint t) {
    return utils::TimeDate(std::chrono::duration_cast<std::chrono::milliseconds>(t.time_since_epoch()).count())
        .toISOString();
}

bool fromIsoText(const std::string& text, Clock::TimePoint& t) {
    utils::TimeDate moment(0);
    if (moment.fromISOString(text) != 0) return false;
    t = Clock::TimePoint(std::chrono::milliseconds(moment.getTimestamp()));
    return true;
}

Clock::TimePoint timeOfDayOn(Clock::TimePoint day, uint32_t seconds) {
    std::tm p = localParts(day);
    p.tm_hour = 0;
    p.tm_min = 0;
    // Seconds wrap within the day, so 90000 gives 3600; mktime then carries them into hours and
    // minutes, here 01:00.
    p.tm_sec = static_cast<int>(seconds % 86400);
    // A negative value lets mktime work out whether daylight saving applies.
    p.tm_isdst = -1;
    return std::chrono::system_clock::from_time_t(std::mktime(&p));
}

bool isSameDay(Clock::TimePoint a, Clock::TimePoint b) {
    std::tm x = localParts(a), y = localParts(b);
    // The year is needed because tm_yday is 0 on every 1 January.
    return x.tm_year == y.tm_year && x.tm_yday == y.tm_yday;
}

utils::TimeDate clockNow() {
    return utils::TimeDate(
        std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now().time_since_epoch()).count());
}

}  // namespace datafeed
