#include "testing/heapCount.h"

#include <atomic>
#include <cstdlib>
#include <malloc.h>
#include <new>

namespace {

std::atomic<size_t> g_inUse{0};
std::atomic<size_t> g_peak{0};

}  // namespace

void* operator new(std::size_t size) {
    void* p = std::malloc(size ? size : 1);
    if (!p) throw std::bad_alloc();
    const size_t bytes = malloc_usable_size(p);
    const size_t now = g_inUse.fetch_add(bytes) + bytes;
    size_t peak = g_peak.load();
    while (now > peak && !g_peak.compare_exchange_weak(peak, now)) {
    }
    return p;
}

void operator delete(void* p) noexcept {
    if (!p) return;
    g_inUse.fetch_sub(malloc_usable_size(p));
    std::free(p);
}

void operator delete(void* p, std::size_t) noexcept { operator delete(p); }

namespace testing_fakes {

size_t heapInUse() { return g_inUse.load(); }

size_t startHeapPeak() {
    const size_t now = g_inUse.load();
    g_peak.store(now);
    return now;
}

size_t heapPeak() { return g_peak.load(); }

}  // namespace testing_fakes
