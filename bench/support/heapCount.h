// Heap bytes in use and their high-water mark, counted at the C allocation functions so that
// every library in the process is seen (C++ containers, liblzma, OpenSSL). Include it in one
// source of a benchmark executable only: it replaces malloc and its kin for that executable.
#pragma once

#include <malloc.h>

#include <atomic>
#include <cerrno>
#include <cstddef>

extern "C" {
void* __libc_malloc(size_t);
void* __libc_calloc(size_t, size_t);
void* __libc_realloc(void*, size_t);
void* __libc_memalign(size_t, size_t);
void __libc_free(void*);
}

namespace heap_count {

inline std::atomic<size_t> g_inUse{0};
inline std::atomic<size_t> g_peak{0};

inline void* counted(void* p) {
    if (p == nullptr) return p;
    const size_t n = malloc_usable_size(p);
    const size_t now = g_inUse.fetch_add(n, std::memory_order_relaxed) + n;
    size_t peak = g_peak.load(std::memory_order_relaxed);
    while (now > peak && !g_peak.compare_exchange_weak(peak, now, std::memory_order_relaxed)) {
    }
    return p;
}

inline void released(void* p) {
    if (p != nullptr) g_inUse.fetch_sub(malloc_usable_size(p), std::memory_order_relaxed);
}

// The most heap that was held beyond what was in use when the meter was made.
class PeakMeter {
public:
    PeakMeter() : m_before(g_inUse.load()) { g_peak = m_before; }
    size_t grownBytes() const { return g_peak.load() - m_before; }

private:
    size_t m_before;
};

}  // namespace heap_count

extern "C" {
void* malloc(size_t n) { return heap_count::counted(__libc_malloc(n)); }
void* calloc(size_t n, size_t size) { return heap_count::counted(__libc_calloc(n, size)); }
void* realloc(void* p, size_t n) {
    heap_count::released(p);
    void* q = __libc_realloc(p, n);
    if (q == nullptr && n != 0) {
        heap_count::counted(p);  // refused: the old block stays
        return nullptr;
    }
    return heap_count::counted(q);
}
void free(void* p) {
    heap_count::released(p);
    __libc_free(p);
}
void* memalign(size_t align, size_t n) { return heap_count::counted(__libc_memalign(align, n)); }
void* aligned_alloc(size_t align, size_t n) { return heap_count::counted(__libc_memalign(align, n)); }
int posix_memalign(void** out, size_t align, size_t n) {
    void* p = __libc_memalign(align, n);
    if (p == nullptr) return ENOMEM;
    *out = heap_count::counted(p);
    return 0;
}
}
