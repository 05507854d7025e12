// The warm heap room: room made ready as asked, growing with what was asked, and blocks
// allocated from it keep what is written into them while rooms come and go.
#include "utils/warmHeapRoom.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <memory>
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

    WarmHeapRoom large;
    large.willAllocate(size_t(10) << 20);
    EXPECT_LT(large.left(), size_t(64) << 10) << "a request beyond the largest room gets room of its size";
    large.willAllocate(1000);
    EXPECT_GE(large.left(), (size_t(4) << 20) - 1000) << "after that, rooms of the largest size";
    EXPECT_LT(large.left(), size_t(5) << 20);
}

TEST(WarmHeapRoom, BlocksKeepTheirBytesWhileRoomsComeAndGo) {
    std::vector<std::unique_ptr<unsigned char[]>> blocks;
    std::vector<size_t> sizes;
    {
        WarmHeapRoom room;
        for (size_t i = 0; i < 3000; ++i) {
            const size_t size = 64 + (i * 7919) % 9000;
            room.willAllocate(size);
            blocks.emplace_back(new unsigned char[size]);
            std::memset(blocks.back().get(), int(i & 0xFF), size);
            sizes.push_back(size);
        }
    }
    for (size_t i = 0; i < blocks.size(); ++i) {
        const unsigned char* b = blocks[i].get();
        for (size_t k = 0; k < sizes[i]; ++k)
            if (b[k] != (i & 0xFF)) FAIL() << "block " << i << " changed at " << k;
    }
}
