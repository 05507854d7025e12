// Faulting in the whole pages of a block about to be written, in one call rather than one
// page fault per page as it is written: on first touch a fresh page costs more than the
// data copied into it. Only a hint; blocks under minBytes are left alone (they mostly
// reuse memory freed before).
#pragma once

#include <sys/mman.h>

#include <cstddef>
#include <cstdint>

namespace utils {

inline void prefaultPages(const void* begin, const void* end, size_t minBytes) {
#ifdef MADV_POPULATE_WRITE
    constexpr uintptr_t kPage = 4096;
    const uintptr_t b = (reinterpret_cast<uintptr_t>(begin) + kPage - 1) & ~(kPage - 1);
    const uintptr_t e = reinterpret_cast<uintptr_t>(end) & ~(kPage - 1);
    if (e > b && e - b >= minBytes) madvise(reinterpret_cast<void*>(b), e - b, MADV_POPULATE_WRITE);
#else
    (void)begin, (void)end, (void)minBytes;
#endif
}

// The same for a large block nothing has been written into yet (fresh from the allocator):
// the large pages (2 MiB) it covers are asked for first, so that they come in whole, one
// fault each, rather than as five hundred small pages each trapping on its first write.
inline void prefaultLargePages(const void* begin, const void* end) {
#ifdef MADV_HUGEPAGE
    constexpr uintptr_t kLargePage = uintptr_t(2) << 20;
    const uintptr_t b = (reinterpret_cast<uintptr_t>(begin) + kLargePage - 1) & ~(kLargePage - 1);
    const uintptr_t e = reinterpret_cast<uintptr_t>(end) & ~(kLargePage - 1);
    if (e > b) madvise(reinterpret_cast<void*>(b), e - b, MADV_HUGEPAGE);
#endif
    prefaultPages(begin, end, 0);
}

}  // namespace utils
