// Warm heap room: pieces taken, faulted in run by run, given back but the highest.
#include "utils/warmHeapRoom.h"

#include "utils/prefaultPages.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>

namespace utils {

namespace {

// Below the least size an allocator of the C library maps on its own (128 KiB).
constexpr size_t kPiece = size_t(64) << 10;
// Pieces taken one after another from the heap's end lie this close; the gap is the
// allocator's bookkeeping.
constexpr size_t kAdjacentGap = 64;
// Room made ready at once, at least and at most; on large pages rooms may grow larger, so
// that fewer of them begin in a large page already written into.
constexpr size_t kLeastRoom = size_t(256) << 10;
constexpr size_t kMostRoom = size_t(4) << 20;
constexpr size_t kMostLargeRoom = size_t(16) << 20;
// The largest block a room on large pages takes at once: the allocator keeps no larger one
// on its heap.
constexpr size_t kMostBlock = size_t(24) << 20;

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

// Rooms written as large pages on first write: at least a few large pages (the small pages
// at either end of the block are a small part of it) and at most the largest block the C
// library's allocator cuts from its heap once it has freed a mapped one of that size (it
// then raises its mapping threshold up to 32 MiB; the room's block stays below).
constexpr size_t kLeastOnWriteRoom = size_t(8) << 20;
constexpr size_t kMostOnWriteRoom = (size_t(32) << 20) - kPiece;
constexpr uintptr_t kSmallPage = 4096;

// Whether the kernel backs memory advised MADV_HUGEPAGE by large pages: transparent large
// pages set to "always" or "madvise".
bool largePagesOnAdvice() {
    static const bool on = [] {
        FILE* f = std::fopen("/sys/kernel/mm/transparent_hugepage/enabled", "r");
        if (f == nullptr) return false;
        char line[128] = {};
        const bool read = std::fgets(line, sizeof line, f) != nullptr;
        std::fclose(f);
        return read && (std::strstr(line, "[always]") != nullptr || std::strstr(line, "[madvise]") != nullptr);
    }();
    return on;
}

// True when the block lies on the heap below the program break, where the allocator keeps
// what it does not map on its own.
bool onHeap(const char* block, size_t bytes) {
    const char* const brk = static_cast<const char*>(sbrk(0));
    return brk != reinterpret_cast<const char*>(-1) && block + bytes <= brk;
}

// A block of the heap (below the program break), or null. A block this large the allocator maps
// on its own until it has seen one such mapping freed (it then raises its mapping threshold to
// that size and cuts the next from its heap): the first try is freed for that.
char* blockOnHeap(size_t size) {
    for (int attempt = 0; attempt < 2; ++attempt) {
        char* const block = static_cast<char*>(std::malloc(size));
        if (block == nullptr) return nullptr;
        if (onHeap(block, size)) return block;
        std::free(block);
    }
    return nullptr;
}

}  // namespace

WarmHeapRoom::~WarmHeapRoom() { std::free(m_held); }

void WarmHeapRoom::willAllocate(size_t bytes) {
    if (m_pages == Pages::LargeOnWrite && !largePagesOnAdvice()) m_pages = Pages::Small;
    if (m_pages == Pages::LargeOnWrite && bytes >= kMostOnWriteRoom) return;  // mapped apart, not cut from the heap
    if (bytes > m_left) {
        if (m_pages == Pages::LargeOnWrite) {
            makeReadyOnWrite(std::max(bytes, std::clamp(m_asked, kLeastOnWriteRoom, kMostOnWriteRoom)));
        } else {
            const size_t most = m_pages == Pages::Large ? kMostLargeRoom : kMostRoom;
            makeReady(std::max(bytes, std::clamp(m_asked, kLeastRoom, most)));
        }
    }
    m_left -= std::min(bytes, m_left);
    m_asked += bytes;
}

void WarmHeapRoom::makeReady(size_t bytes) {
    if (m_pages == Pages::Large && bytes >= kLargePage && makeReadyInOne(bytes)) return;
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

// The room as blocks from the heap's end, a large page longer in all than asked. Nothing has
// been written into them yet but the allocator's headers at their ends, so the large pages
// they cover are asked for before the first write and come in on their first fault; only a
// large page a block's start shares with what lies before (written into already) has to be
// put together. A large page written into piece by piece cannot come in that way, and putting
// it together after the fact costs several times more than the fault, and far more again on
// a busy machine (the kernel first drains work queued on every processor). The allocator
// maps a block this large on its own until it has seen one such mapping freed (then it keeps
// blocks up to that size on its heap, up to a limit of its own): the first try is freed for
// that. False when no block can be had on the heap; room is then made in pieces.
bool WarmHeapRoom::makeReadyInOne(size_t bytes) {
#if defined(MADV_HUGEPAGE) && defined(MADV_COLLAPSE)
    const size_t wanted = bytes + kLargePage;
    std::vector<std::pair<char*, size_t>> blocks;
    for (size_t got = 0; got < wanted;) {
        const size_t size = std::min(wanted - got, kMostBlock);
        char* const block = blockOnHeap(size);
        if (block == nullptr) break;
        blocks.emplace_back(block, size);
        got += size;
    }
    // Held as the piece path holds its highest piece: lying after the blocks, it keeps them from
    // the heap's end once they are freed (lying elsewhere, the allocator's trim threshold,
    // raised with its mapping threshold, keeps them all the same).
    void* const held = blocks.empty() ? nullptr : std::malloc(kAdjacentGap);
    if (held == nullptr) {
        for (const auto& b : blocks) std::free(b.first);
        return false;
    }
    size_t made = 0;
    for (const auto& [block, size] : blocks) {
        const uintptr_t first = (pieceAddress(block) + kLargePage - 1) & ~(kLargePage - 1);
        const uintptr_t last = (pieceAddress(block) + size) & ~(kLargePage - 1);
        if (last > first) madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
        // The large page the block begins in: worth putting together when the room holds a
        // good part of it (the rest is small pages, each trapping on its first write).
        const bool afterOwn = block != blocks.front().first && first - kLargePage >= pieceAddress(blocks.front().first);
        if (afterOwn || first - pieceAddress(block) >= kLargePage / 4) {
            void* const stretch = reinterpret_cast<void*>(first - kLargePage);
            if (madvise(stretch, kLargePage, MADV_HUGEPAGE) == 0) madvise(stretch, kLargePage, MADV_COLLAPSE);
        }
        utils::prefaultPages(block, block + size, 0);
        made += size;
    }
    for (const auto& b : blocks) std::free(b.first);
    std::free(m_held);
    m_held = held;
    m_left = made > kLargePage ? std::min(bytes, made - kLargePage) : 0;
    return true;
#else
    (void)bytes;
    return false;
#endif
}

void WarmHeapRoom::makeReadyOnWrite(size_t bytes) {
    m_left = bytes;
    char* room = blockOnHeap(bytes);
    if (room == nullptr) return;  // an allocator that maps it anyway: nothing to make ready
    // Held above the room, so that the allocator keeps the room when it is freed rather than
    // giving the heap's end back to the system.
    char* held = static_cast<char*>(std::malloc(kPiece));
    // The whole large pages within the room, less the small pages at its ends that the
    // allocator writes its bookkeeping into when the room is freed and cut up. Mostly a fresh
    // end of the heap, where nothing was written yet; room cut from memory freed before keeps
    // the pages it has (the kernel may gather them into large pages later).
    const uintptr_t first = (pieceAddress(room) + kSmallPage + kLargePage - 1) & ~(kLargePage - 1);
    const uintptr_t last = (pieceAddress(room) + bytes - kSmallPage) & ~(kLargePage - 1);
#ifdef MADV_HUGEPAGE
    if (last > first) madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
#endif
    std::free(m_held);
    m_held = held;
    std::free(room);
}

}  // namespace utils
