// The debug check of the lock order: each thread's ranked locks, in the order it took them.
#include "utils/lockOrder.h"

#include <cstddef>
#include <cstdio>
#include <cstdlib>

namespace utils {
namespace lockorder {

namespace {

struct Held {
    LockRank rank;
    const void* lock;
    const char* name;
};

// Each thread's record has no destructor, so it stays usable to the end of the thread: a
// program that leaves without clean-up stops the SDK's threads from the destructors of static
// objects, after the leaving thread's own thread-local objects are gone. A thread holds one
// lock of each rank at most, re-entered locks counted once.
constexpr size_t kMaxHeld = 16;

struct HeldLocks {
    Held locks[kMaxHeld];
    size_t count;
};

HeldLocks& heldByThisThread() {
    static thread_local HeldLocks held{};
    return held;
}

}  // namespace

void acquiring(LockRank rank, const void* lock, const char* name) {
    const HeldLocks& held = heldByThisThread();
    for (size_t i = 0; i < held.count; ++i) {
        if (held.locks[i].lock == lock) return;  // re-entered: already owned, so it cannot wait
    }
    for (size_t i = 0; i < held.count; ++i) {
        const Held& h = held.locks[i];
        if (h.rank < rank) continue;
        std::fprintf(stderr, "lock order violated: \"%s\" (rank %d) taken while holding \"%s\" (rank %d)\n", name,
                     int(rank), h.name, int(h.rank));
        std::fflush(stderr);
        std::abort();
    }
}

void acquired(LockRank rank, const void* lock, const char* name) {
    HeldLocks& held = heldByThisThread();
    if (held.count == kMaxHeld) {
        std::fprintf(stderr, "lock order: more than %zu ranked locks held, taking \"%s\"\n", kMaxHeld, name);
        std::fflush(stderr);
        std::abort();
    }
    held.locks[held.count++] = {rank, lock, name};
}

void released(const void* lock) {
    HeldLocks& held = heldByThisThread();
    for (size_t i = held.count; i-- > 0;) {
        if (held.locks[i].lock == lock) {
            for (size_t k = i + 1; k < held.count; ++k) held.locks[k - 1] = held.locks[k];
            --held.count;
            return;
        }
    }
}

}  // namespace lockorder
}  // namespace utils
