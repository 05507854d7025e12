// The stoppers are kept in plain storage that is never destroyed: they are run from the
// destructors of static objects, in whatever order those go.
#include "threadsStop.h"

#include <atomic>
#include <cstddef>
#include <mutex>

namespace qovlink {

namespace {

constexpr size_t kMaxStoppers = 8;  // a few floors own threads

struct Stoppers {
    std::mutex lock;  // the list
    ThreadsStopper list[kMaxStoppers];
    size_t count;
    std::atomic<bool> ran;
};

Stoppers& stoppers() {
    static Stoppers* const s = new Stoppers{};
    return *s;
}

}  // namespace

void addThreadsStopper(ThreadsStopper stop) {
    Stoppers& s = stoppers();
    std::lock_guard<std::mutex> guard(s.lock);
    for (size_t i = 0; i < s.count; ++i) {
        if (s.list[i] == stop) return;
    }
    if (s.count < kMaxStoppers) s.list[s.count++] = stop;
}

void stopThreadsOnLeaving() {
    Stoppers& s = stoppers();
    if (s.ran.exchange(true)) return;
    size_t count = 0;
    ThreadsStopper list[kMaxStoppers];
    {
        std::lock_guard<std::mutex> guard(s.lock);
        count = s.count;
        for (size_t i = 0; i < count; ++i) list[i] = s.list[i];
    }
    for (size_t i = count; i-- > 0;) list[i]();
}

bool isLeaving() { return stoppers().ran.load(); }

}  // namespace qovlink
