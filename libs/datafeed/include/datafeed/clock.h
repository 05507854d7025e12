// The library's notion of "now" for every time-dependent rule (sequence restarts at a
// time of day, the random code's day rule); replaceable so that tests set the time.
#pragma once

#include <chrono>
#include <functional>

namespace datafeed {

class Clock {
public:
    using TimePoint = std::chrono::system_clock::time_point;
    using Source = std::function<TimePoint()>;

    static TimePoint now();
    // An empty source brings back the system clock.
    static void setSource(Source source);
};

}  // namespace datafeed
