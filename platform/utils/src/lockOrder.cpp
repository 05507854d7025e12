// The debug check of the lock order: each thread's ranked locks, in the order it took them.
#include "utils/lockOrder.h"

#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <vector>

namespace utils {
namespace lockorder {

namespace {

struct Held {
    LockRank rank;
    const void* lock;
    const char* name;
};

std::vector<Held>& heldByThisThread() {
    static thread_local std::vector<Held> held;
    return held;
}

}  // namespace

void acquiring(LockRank rank, const void* lock, const char* name) {
    const std::vector<Held>& held = heldByThisThread();
    for (const Held& h : held) {
        if (h.lock == lock) return;  // re-entered: already owned, so it cannot wait
    }
    for (const Held& h : held) {
        if (h.rank < rank) continue;
        std::fprintf(stderr, "lock order violated: \"%s\" (rank %d) taken while holding \"%s\" (rank %d)\n", name,
                     int(rank), h.name, int(h.rank));
        std::fflush(stderr);
        std::abort();
    }
}

void acquired(LockRank rank, const void* lock, const char* name) { heldByThisThread().push_back({rank, lock, name}); }

void released(const void* lock) {
    std::vector<Held>& held = heldByThisThread();
    for (auto it = held.rbegin(); it != held.rend(); ++it) {
        if (it->lock == lock) {
            held.erase(std::next(it).base());
            return;
        }
    }
}

}  // namespace lockorder
}  // namespace utils
