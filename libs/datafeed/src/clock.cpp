// The replaceable clock.
#include "datafeed/clock.h"

#include <mutex>

namespace datafeed {
namespace {
std::mutex g_mutex;
Clock::Source g_source;
}  // namespace

Clock::TimePoint Clock::now() {
    Source source;
    {
        std::lock_guard<std::mutex> lock(g_mutex);
        source = g_source;
    }
    return source ? source() : std::chrono::system_clock::now();
}

void Clock::setSource(Source source) {
    std::lock_guard<std::mutex> lock(g_mutex);
    g_source = std::move(source);
}

}  // namespace datafeed
