// Command encoding and block cutting.
#include "executor/qovCmdList.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

// Copies only the length the command reports, not whatever its buffer may hold beyond that.
Bytes bytesOf(const QovCmd& c) { return Bytes(c.buffer(), c.buffer() + c.length()); }

// Builds a command of len bytes in total, four of which are the header. A len below 4 would wrap
// the unsigned subtraction.
QovCmd* sized(uint16_t op, size_t len) {
    auto* c = new QovCmd(op, false);
    c->setDataMaxLen(len - 4, true);
    return c;
}

}  // namespace

TEST(QovCmd, Encoding) {
    QovCmd probe(0x0123, true);
    EXPECT_EQ(bytesOf(probe), (Bytes{0x01, 0x23, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));

    QovCmd data(0x0A00, false);
    // The variable form starts as a bare header whose byte 2 counts the header itself, so 4 here
    // and 4 + 8 = 12 after the next call.
    EXPECT_EQ(bytesOf(data), (Bytes{0x0A, 0x00, 4, 0}));
    data.setDataMaxLen(8, true);
    ASSERT_EQ(data.length(), 12);
    EXPECT_EQ(data.buffer()[2], 0x0C);

    const uint32_t host = 0x00123456;
    // Offset 2 counts from the end of the header, so the value starts at byte 6. Its low three
    // bytes are written highest first.
    data.setData(2, &host, 3, false);
    EXPECT_EQ(Bytes(data.buffer() + 6, data.buffer() + 9), (Bytes{0x12, 0x34, 0x56}));

    QovCmd bare(0x0202, false);
    bare.setDataMaxLen(6, false);
    EXPECT_EQ(bare.buffer()[2], 0);  // left for the caller
    const Bytes before = bytesOf(bare);
    // The command is 4 + 6 = 10 bytes long. Parameter 4 would start at byte 10, the two-byte value
    // at offset 5 would cover bytes 9 and 10, and the bit would be in byte 10. A write that fits
    // only in part must change nothing; parameter 3, at bytes 8 and 9, is the last that fits.
    bare.setParam4(0xBEEF);
    bare.setData(5, &host, 2, true);
    bare.setBit(6, 0, true);
    EXPECT_EQ(bytesOf(bare), before);
    bare.setParam3(0x0102);
    EXPECT_EQ(bare.buffer()[8], 0x01);
    EXPECT_EQ(bare.buffer()[9], 0x02);
}

// Commands are taken whole and in order while they fit: 12 + 12 = 24 fits in 30, a third would
// make 36 and stays queued.
TEST(QovCmdList, BlockCutting) {
    struct Case {
        const char* name;
        std::vector<size_t> lengths;
        uint32_t maxBytes;
        uint32_t blockLen;
        size_t left;
    };
    const Case cases[] = {
        {"three of 12 in 30", {12, 12, 12}, 30, 24, 1},
        {"lone 4-byte command padded", {4}, 1464, 12, 0},
        {"exact fit", {18, 18}, 36, 36, 0},
        {"first command too long", {40, 4}, 30, 0, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QovCmdList list;
        for (size_t len : c.lengths) list.add(sized(0x0241, len));
        // A start value no case expects shows that the length is really written, including the 0
        // when the first command does not fit.
        uint32_t blockLen = 999;
        const Bytes block = list.movecmd(blockLen, c.maxBytes);
        EXPECT_EQ(blockLen, c.blockLen);
        EXPECT_EQ(list.size(), c.left);
        if (c.blockLen == 0) {
            EXPECT_TRUE(block.empty());  // no block of zeros in place of a command
            continue;
        }
        ASSERT_GE(block.size(), size_t(c.blockLen));
        EXPECT_EQ(block[0], 0x02);
        size_t taken = 0;
        for (size_t i = 0; i < c.lengths.size() - c.left; ++i) taken += c.lengths[i];
        // Bytes after the last command up to the block length are padding and must be zero: bytes
        // 4 to 11 for the lone 4-byte command.
        for (size_t i = taken; i < c.blockLen; ++i) EXPECT_EQ(block[i], 0) << i;
        size_t rest = 0;
        for (size_t i = c.lengths.size() - c.left; i < c.lengths.size(); ++i) rest += c.lengths[i];
        // The byte count must drop by exactly what was taken, without the padding.
        EXPECT_EQ(list.sizeBuf(), rest);
    }

    QovCmdList empty;
    // An empty list leaves the caller's length as it was, unlike a first command that is too long,
    // which sets it to 0.
    uint32_t untouched = 77;
    EXPECT_TRUE(empty.movecmd(untouched, 100).empty());
    EXPECT_EQ(untouched, 77u);
    EXPECT_THROW(empty.at(0), std::out_of_range);
}
