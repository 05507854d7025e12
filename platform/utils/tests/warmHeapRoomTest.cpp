// The warm heap room: room made ready as asked, growing with what was asked, and blocks
// allocated from it keep what is written into them while rooms come and go.
#include "utils/warmHeapRoom.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <utility>
#include <vector>

using utils::WarmHeapRoom;

TEST(WarmHeapRoom, RoomGrowsWithWhatIsAsked) {
    WarmHeapRoom room;
    EXPECT_EQ(room.left(), 0u);
    room.willAllocate(1000);
    const size_t first = room.left();
    EXPECT_GT(first, 100u << 10) << "a first room of about a quarter megabyte";
    EXPECT_LT(first, 512u << 10);
    room.willAllocate(first);
    EXPECT_EQ(room.left(), 0u) << "a request that fits is taken from the room";
    room.willAllocate(1);
    EXPECT_GT(room.left(), first) << "one that does not gets a new room, as large as all asked so far";

    // The largest room: a few megabytes on small pages, more on large ones.
    const struct {
        WarmHeapRoom::Pages pages;
        size_t most;
    } kinds[] = {{WarmHeapRoom::Pages::Small, size_t(4) << 20}, {WarmHeapRoom::Pages::Large, size_t(16) << 20}};
    for (const auto& kind : kinds) {
        WarmHeapRoom large(kind.pages);
        large.willAllocate(kind.most * 5 / 2);
        EXPECT_LT(large.left(), size_t(64) << 10) << "a request beyond the largest room gets room of its size";
        large.willAllocate(1000);
        EXPECT_GE(large.left(), kind.most - 1000) << "after that, rooms of the largest size";
        EXPECT_LT(large.left(), kind.most + (size_t(1) << 20));
    }
}

// Rooms on large pages made one after another, as an import of a hundred megabytes makes
// them: every block allocated from them is usable and keeps its bytes.
TEST(WarmHeapRoom, LargeRoomsOneAfterAnother) {
    std::vector<std::unique_ptr<unsigned char[]>> blocks;
    {
        WarmHeapRoom room;
        for (size_t i = 0; i < 12000; ++i) {
            room.willAllocate(4000);
            blocks.emplace_back(new unsigned char[4000]);
            std::memset(blocks.back().get(), int(i & 0xFF), 4000);
        }
    }
    for (size_t i = 0; i < blocks.size(); ++i)
        for (size_t k = 0; k < 4000; k += 997)
            if (blocks[i][k] != (i & 0xFF)) FAIL() << "block " << i << " changed at " << k;
}

TEST(WarmHeapRoom, BlocksKeepTheirBytesWhileRoomsComeAndGo) {
    const std::pair<WarmHeapRoom::Pages, const char*> kinds[] = {{WarmHeapRoom::Pages::Large, "large"},
                                                                  {WarmHeapRoom::Pages::Small, "small"},
                                                                  {WarmHeapRoom::Pages::LargeOnWrite, "large on write"}};
    for (const auto& [pages, name] : kinds) {
        SCOPED_TRACE(name);
        std::vector<std::unique_ptr<unsigned char[]>> blocks;
        std::vector<size_t> sizes;
        {
            WarmHeapRoom room(pages);
            // Blocks of a few bytes to a few kilobytes, and now and then one the allocator maps
            // on its own, past the largest room of any kind.
            for (size_t i = 0; i < 4000; ++i) {
                const size_t size = i % 2000 == 1999 ? (size_t(33) << 20) : 64 + (i * 7919) % 9000;
                room.willAllocate(size);
                blocks.emplace_back(new unsigned char[size]);
                std::memset(blocks.back().get(), int(i & 0xFF), size);
                sizes.push_back(size);
                if (i % 7 == 3) blocks[i / 2].reset();  // some freed while the room lives
            }
        }
        for (size_t i = 0; i < blocks.size(); ++i) {
            const unsigned char* b = blocks[i].get();
            if (b == nullptr) continue;
            for (size_t k = 0; k < sizes[i]; ++k)
                if (b[k] != (i & 0xFF)) FAIL() << "block " << i << " changed at " << k;
        }
    }
}

namespace {

// The process's resident memory (bytes).
size_t residentBytes() {
    std::ifstream statm("/proc/self/statm");
    size_t pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * size_t(sysconf(_SC_PAGESIZE));
}

}  // namespace

// A room written to on first use takes no memory for what is not written: a small document
// does not pay for the megabytes of room made ready for it.
TEST(WarmHeapRoom, RoomOnFirstWriteTakesOnlyWhatIsWritten) {
    const size_t before = residentBytes();
    WarmHeapRoom room(WarmHeapRoom::Pages::LargeOnWrite);
    room.willAllocate(1000);
    std::vector<std::unique_ptr<char[]>> blocks;
    for (int i = 0; i < 100; ++i) {
        blocks.emplace_back(new char[1000]);
        std::memset(blocks.back().get(), 1, 1000);
    }
    // The blocks take the large pages they are written into: two where they cross a large
    // page's edge (4 MiB and the few small pages around), never the whole room of 8 MiB.
    EXPECT_LT(residentBytes() - std::min(before, residentBytes()), size_t(6) << 20)
        << "the blocks written and the large pages they lie in, not the room of 8 MiB";
}
