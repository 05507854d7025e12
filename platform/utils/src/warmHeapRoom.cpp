// Warm heap room: pieces taken, faulted in run by run, given back but the highest.
#include "utils/warmHeapRoom.h"

#include "utils/prefaultPages.h"

#include <sys/mman.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace utils {

namespace {

// Below the least size an allocator of the C library maps on its own (128 KiB).
constexpr size_t kPiece = size_t(64) << 10;
// Pieces taken one after another from the heap's end lie this close; the gap is the
// allocator's bookkeeping.
constexpr size_t kAdjacentGap = 64;
// Room made ready at once, at least and at most.
constexpr size_t kLeastRoom = size_t(256) << 10;
constexpr size_t kMostRoom = size_t(4) << 20;

uintptr_t pieceAddress(const char* p) { return reinterpret_cast<uintptr_t>(p); }

#if defined(__linux__) && !defined(MADV_COLLAPSE)
#define MADV_COLLAPSE 25  // Linux 6.1; the C library's headers may not name it yet
#endif

// The large page of the architecture's page tables (x86-64 and AArch64 with 4 KiB pages).
constexpr uintptr_t kLargePage = uintptr_t(2) << 20;

// Faults in a run of pieces. The large pages (2 MiB) the run covers are asked for at once:
// the allocator has written its headers into the pieces already, so the kernel is told to
// back those stretches by large pages and to put them together now, keeping what is in them.
// The first may begin before the run, on the heap's blocks below it (the tail of the room
// before; what is in it stays as it was). Besides faulting in a five-hundredth as often,
// that spares the traps that follow on a machine whose every first write of a small page
// traps even when faulted in ahead (a virtual machine that keeps its own copy of the page
// tables). The rest, and what the kernel refuses (an older kernel, large pages turned off, a
// stretch not all mapped), is faulted in as small pages.
void faultInRun(char* begin, char* end, bool large) {
#if defined(MADV_HUGEPAGE) && defined(MADV_COLLAPSE)
    for (uintptr_t page = pieceAddress(begin) & ~(kLargePage - 1); large && page + kLargePage <= pieceAddress(end);
         page += kLargePage) {
        void* const stretch = reinterpret_cast<void*>(page);
        if (madvise(stretch, kLargePage, MADV_HUGEPAGE) == 0) madvise(stretch, kLargePage, MADV_COLLAPSE);
    }
#else
    (void)large;
#endif
    utils::prefaultPages(begin, end, 0);
}

// True when the piece at p ends just past a large page's start: a run that ends there has
// no tail of small pages.
bool endsPastLargePage(const char* p) {
    return ((pieceAddress(p) + kPiece) & (kLargePage - 1)) < kPiece + kAdjacentGap;
}

}  // namespace

WarmHeapRoom::~WarmHeapRoom() { std::free(m_held); }

void WarmHeapRoom::willAllocate(size_t bytes) {
    if (bytes > m_left) makeReady(std::max(bytes, std::clamp(m_asked, kLeastRoom, kMostRoom)));
    m_left -= std::min(bytes, m_left);
    m_asked += bytes;
}

void WarmHeapRoom::makeReady(size_t bytes) {
    std::vector<char*> pieces;
    pieces.reserve((bytes + kLargePage) / kPiece + 2);
    // One more to hold; past a room of one large page, as many more (up to a large page's
    // worth) as bring the heap's end past a large page's start. Those are warm too, but not
    // counted as room.
    const size_t counted = (bytes + kPiece - 1) / kPiece;
    const bool large = m_pages == Pages::Large;
    const bool toLargePage = large && bytes >= kLargePage;
    const size_t most = bytes + kPiece + (toLargePage ? kLargePage : 0);
    for (size_t got = 0; got < most; got += kPiece) {
        char* piece = static_cast<char*>(std::malloc(kPiece));
        if (piece == nullptr) break;
        pieces.push_back(piece);
        if (got >= bytes && (!toLargePage || endsPastLargePage(piece))) break;
    }
    if (pieces.empty()) return;
    std::sort(pieces.begin(), pieces.end());
    for (size_t first = 0; first < pieces.size();) {
        size_t last = first;
        while (last + 1 < pieces.size() && pieceAddress(pieces[last + 1]) - pieceAddress(pieces[last]) <= kPiece + kAdjacentGap)
            ++last;
        faultInRun(pieces[first], pieces[last] + kPiece, large);
        first = last + 1;
    }
    // The held piece of the room before is given back too: room already warm.
    std::free(m_held);
    m_held = pieces.back();
    pieces.pop_back();
    for (char* piece : pieces) std::free(piece);
    m_left = std::min(pieces.size(), counted) * kPiece;
}

}  // namespace utils
