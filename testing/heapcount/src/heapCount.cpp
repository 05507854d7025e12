/*
 * Wraps the C allocation functions around glibc's own __libc_ entry points and keeps a running
 * total of the bytes held. A block adds its size when handed out and takes it off before it is
 * freed, while the peak follows the total upwards. The wrappers share lock-free atomics and
 * allocate nothing themselves, since that would lead back into them.
 */
#include "testing/heapCount.h"

#include <malloc.h>

#include <atomic>
#include <cerrno>

extern "C" {
void* __libc_malloc(size_t);
void* __libc_calloc(size_t, size_t);
void* __libc_realloc(void*, size_t);
void* __libc_memalign(size_t, size_t);
void __libc_free(void*);
}

namespace {

std::atomic<size_t> g_inUse{0};
std::atomic<size_t> g_peak{0};
std::atomic<bool> g_stopped{false};

void* counted(void* p) {
    if (p == nullptr || g_stopped.load(std::memory_order_relaxed)) return p;
    // The usable size may exceed the request, but released reads the same figure, so both sides
    // cancel.
    const size_t n = malloc_usable_size(p);
    const size_t now = g_inUse.fetch_add(n, std::memory_order_relaxed) + n;
    size_t peak = g_peak.load(std::memory_order_relaxed);
    // A failed exchange reloads peak: with now 300 and peak 200, another thread storing 350 ends
    // the loop and keeps 350.
    while (now > peak && !g_peak.compare_exchange_weak(peak, now, std::memory_order_relaxed)) {
    }
    return p;
}

void released(void* p) {
    if (p == nullptr || g_stopped.load(std::memory_order_relaxed)) return;
    g_inUse.fetch_sub(malloc_usable_size(p), std::memory_order_relaxed);
}

}  // namespace

namespace testing_fakes {

size_t heapInUse() { return g_inUse.load(); }

size_t startHeapPeak() {
    const size_t now = g_inUse.load();
    g_peak.store(now);
    return now;
}

size_t heapPeak() { return g_peak.load(); }

void stopHeapCounting() { g_stopped.store(true); }

}  // namespace testing_fakes

// operator new and delete of the standard library go through these.
extern "C" {
void* malloc(size_t n) { return counted(__libc_malloc(n)); }
void* calloc(size_t n, size_t size) { return counted(__libc_calloc(n, size)); }
void* realloc(void* p, size_t n) {
    // The size must be read before the call, which may free p.
    released(p);
    void* q = __libc_realloc(p, n);
    if (q == nullptr && n != 0) {
        counted(p);  // refused: the old block stays
        return nullptr;
    }
    return counted(q);
}
void free(void* p) {
    released(p);
    __libc_free(p);
}
void* memalign(size_t align, size_t n) { return counted(__libc_memalign(align, n)); }
void* aligned_alloc(size_t align, size_t n) { return counted(__libc_memalign(align, n)); }
int posix_memalign(void** out, size_t align, size_t n) {
    void* p = __libc_memalign(align, n);
    if (p == nullptr) return ENOMEM;
    *out = counted(p);
    return 0;
}
}
