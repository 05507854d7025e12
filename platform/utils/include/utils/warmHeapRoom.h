// Room on the heap whose pages are already faulted in, for an import that writes a hundred
// megabytes of small blocks: on first touch each fresh page costs a fault, more than the
// bytes written into it.
#pragma once

#include <cstddef>

namespace utils {

// Takes the room from the heap in pieces small enough that the allocator keeps them on its
// heap (it maps larger blocks on their own and unmaps them when freed), faults in each run
// of pieces with one call, then frees every piece but the highest. That one stays held, so
// the allocator cannot hand the freed room back to the system; the blocks asked for next
// are cut from it. Only a hint: what the caller allocates and gets is the same either way,
// and an allocator that behaves otherwise merely gets a few blocks back.
class WarmHeapRoom {
public:
    // Large pages make the room cheaper to fault in (far more so on a virtual machine) but
    // may hold up to a large page more, and rooms on them grow larger (a room of a large page
    // or more is taken as one block, advised before it is written into): an import that
    // counts its peak memory does without, or takes LargeOnWrite.
    // LargeOnWrite faults in nothing ahead: the room is one block of the heap whose whole
    // large pages are advised as such before anything is written there, so the kernel backs
    // each with a large page at its first write, and only what is written is taken; where
    // the kernel gives no large pages the room is faulted in as small pages.
    enum class Pages { Large, Small, LargeOnWrite };
    explicit WarmHeapRoom(Pages pages = Pages::Large) : m_pages(pages) {}
    WarmHeapRoom(const WarmHeapRoom&) = delete;
    WarmHeapRoom& operator=(const WarmHeapRoom&) = delete;
    // Frees the held piece: what is left of the room goes back to the allocator.
    ~WarmHeapRoom();

    // Tells that about bytes are about to be allocated in blocks of a few kilobytes. When
    // they do not fit in what is left, new room is made ready: as much again as was asked
    // for so far, from a quarter megabyte up to a few megabytes, so that a small document
    // is not slowed by room it never uses.
    void willAllocate(size_t bytes);

    // Room left, for tests.
    size_t left() const { return m_left; }

private:
    void makeReady(size_t bytes);
    bool makeReadyInOne(size_t bytes);
    void makeReadyOnWrite(size_t bytes);

    void* m_held = nullptr;
    size_t m_left = 0;
    size_t m_asked = 0;
    Pages m_pages = Pages::Large;
};

}  // namespace utils
