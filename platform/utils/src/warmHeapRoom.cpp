// Warm heap room: pieces taken, faulted in run by run, given back but the highest.
#include "utils/warmHeapRoom.h"

#include "utils/prefaultPages.h"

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

}  // namespace

WarmHeapRoom::~WarmHeapRoom() { std::free(m_held); }

void WarmHeapRoom::willAllocate(size_t bytes) {
    if (bytes > m_left) makeReady(std::max(bytes, std::clamp(m_asked, kLeastRoom, kMostRoom)));
    m_left -= std::min(bytes, m_left);
    m_asked += bytes;
}

void WarmHeapRoom::makeReady(size_t bytes) {
    std::vector<char*> pieces;
    pieces.reserve(bytes / kPiece + 2);
    for (size_t got = 0; got < bytes + kPiece; got += kPiece) {  // one more to hold
        char* piece = static_cast<char*>(std::malloc(kPiece));
        if (piece == nullptr) break;
        pieces.push_back(piece);
    }
    if (pieces.empty()) return;
    std::sort(pieces.begin(), pieces.end());
    for (size_t first = 0; first < pieces.size();) {
        size_t last = first;
        while (last + 1 < pieces.size() && pieceAddress(pieces[last + 1]) - pieceAddress(pieces[last]) <= kPiece + kAdjacentGap)
            ++last;
        utils::prefaultPages(pieces[first], pieces[last] + kPiece, 0);
        first = last + 1;
    }
    // The held piece of the room before is given back too: room already warm.
    std::free(m_held);
    m_held = pieces.back();
    pieces.pop_back();
    for (char* piece : pieces) std::free(piece);
    m_left = pieces.size() * kPiece;
}

}  // namespace utils
