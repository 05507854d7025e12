// Moments as the stored ISO texts, and the local-calendar questions the sources ask.
#pragma once

#include "datafeed/clock.h"
#include "utils/timeDate.h"

#include <cstdint>
#include <string>

namespace datafeed {

std::string toIsoText(Clock::TimePoint t);
// False for an empty or malformed text (t unchanged).
bool fromIsoText(const std::string& text, Clock::TimePoint& t);
// The moment `seconds` after local midnight of the day of `day`.
Clock::TimePoint timeOfDayOn(Clock::TimePoint day, uint32_t seconds);
bool isSameDay(Clock::TimePoint a, Clock::TimePoint b);
// The library clock's now as the time type of utils.
utils::TimeDate clockNow();

}  // namespace datafeed
