// EEPROM chunks and the user data kept in it: chunking, range limits, busy replies, split reads,
// the checksum, and what a failed write leaves behind.
#include "executor/executor.h"
#include "simRig.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <chrono>

namespace {

using Bytes = std::vector<uint8_t>;

Bytes pattern(size_t n, uint8_t seed) {
    Bytes b(n);
    for (size_t i = 0; i < n; ++i) b[i] = uint8_t(seed + i * 7);
    return b;
}

uint16_t at16(const Bytes& c, size_t i) { return uint16_t(c[i] << 8 | c[i + 1]); }

}  // namespace

TEST(ExecutorEeprom, ChunksAndLimits) {
    for (bool v7 : {false, true}) {
        SCOPED_TRACE(v7 ? "V7" : "V5");
        SimRig rig(v7);
        ASSERT_TRUE(rig.init());
        uint32_t dataAddr = 0, size = 0;
        ASSERT_TRUE(rig.exec->getUserRamInfo(dataAddr, size));
        EXPECT_EQ(dataAddr, boardsim::SimCard::kEepromUserBase + 64);
        EXPECT_EQ(size, boardsim::SimCard::kEepromSize - 1);
        rig.card.clearLog();
        const Bytes data = pattern(70, 1);
        ASSERT_TRUE(rig.exec->setEepromData(uint16_t(dataAddr), data.data(), 70));
        const auto chunks = rig.card.commands(v7 ? 0xAAD3 : 0x0183);
        ASSERT_EQ(chunks.size(), 3u);
        const size_t addrAt = v7 ? 4 : 2, lenAt = v7 ? 6 : 4;
        const uint8_t lens[] = {31, 31, 5};
        for (size_t i = 0; i < 3; ++i) {
            EXPECT_EQ(chunks[i].size(), v7 ? 40u : 38u);
            EXPECT_EQ(at16(chunks[i], addrAt), dataAddr + 32 * i);
            EXPECT_EQ(chunks[i][lenAt], lens[i]);
        }
        const Bytes stored = rig.card.eeprom();
        EXPECT_EQ(Bytes(stored.begin() + dataAddr, stored.begin() + dataAddr + 70), data);

        // A write may end exactly at the limit, not one byte beyond.
        rig.card.clearLog();
        const uint16_t last = uint16_t(boardsim::SimCard::kEepromSize - 4);
        EXPECT_TRUE(rig.exec->setEepromData(last, data.data(), 4));
        EXPECT_FALSE(rig.exec->setEepromData(last, data.data(), 5));
        EXPECT_EQ(rig.card.commands(v7 ? 0xAAD3 : 0x0183).size(), 1u);
        EXPECT_TRUE(rig.exec->setEepromData(last, data.data(), 0));
    }
}

TEST(ExecutorEeprom, BusyReplies) {
    SimRig rig(true);
    ASSERT_TRUE(rig.init());
    const Bytes data = pattern(10, 3);
    auto f = rig.card.faults();
    f.busyReplies = 3;
    rig.card.setFaults(f);
    EXPECT_TRUE(rig.exec->setEepromData(200, data.data(), 10));
    EXPECT_EQ(rig.card.count(0xAAD3), 4);

    // A read whose prepare is answered busy three times gives up.
    f.busyReplies = 3;
    rig.card.setFaults(f);
    Bytes buf(10);
    EXPECT_FALSE(rig.exec->getEepromData(200, buf.data(), 10));
    f.busyReplies = 0;
    rig.card.setFaults(f);
    ASSERT_TRUE(rig.exec->getEepromData(200, buf.data(), 10));
    EXPECT_EQ(buf, data);
}

TEST(ExecutorEeprom, UserDataRoundTripSplitReadAndChecksum) {
    SimRig rig(true);
    ASSERT_TRUE(rig.init());
    uint32_t dataAddr = 0, size = 0;
    ASSERT_TRUE(rig.exec->getUserRamInfo(dataAddr, size));
    // 5,000 bytes placed on the card directly (writing them takes seconds), with their record.
    const Bytes data = pattern(5000, 9);
    rig.card.setEeprom(dataAddr, data);
    const uint32_t crc = uint32_t(crc32(0L, data.data(), uInt(data.size())));
    ASSERT_TRUE(rig.exec->setEepromDataSize(5000, crc));
    uint32_t len = 0;
    ASSERT_TRUE(rig.exec->getUserDataSize(len));
    ASSERT_EQ(len, 5000u);
    rig.card.clearLog();
    Bytes buf(5000);
    ASSERT_TRUE(rig.exec->readUserData(buf.data(), 5000));
    EXPECT_EQ(buf, data);
    const auto prepares = rig.card.commands(0xAAD1);
    ASSERT_EQ(prepares.size(), 2u);
    EXPECT_EQ(at16(prepares[0], 6) + 1, 4096);
    EXPECT_EQ(at16(prepares[1], 4), dataAddr + 4096);
    EXPECT_EQ(at16(prepares[1], 6) + 1, 904);

    // The record the executor writes carries zlib's CRC-32 of the data.
    const Bytes small = pattern(40, 5);
    ASSERT_TRUE(rig.exec->writeUserData(small.data(), 40));
    ASSERT_TRUE(rig.exec->getUserDataSize(len));
    ASSERT_EQ(len, 40u);
    const Bytes stored = rig.card.eeprom();
    const size_t record = boardsim::SimCard::kEepromUserBase + 32;
    const uint32_t storedCrc = uint32_t(stored[record + 4]) << 24 | uint32_t(stored[record + 5]) << 16 |
                               uint32_t(stored[record + 6]) << 8 | stored[record + 7];
    EXPECT_EQ(storedCrc, uint32_t(crc32(0L, small.data(), 40)));
    EXPECT_EQ(Bytes(stored.begin() + long(record) + 8, stored.begin() + long(record) + 12), (Bytes{0x12, 0x34, 0x56, 0x78}));
    ASSERT_TRUE(rig.exec->readUserData(buf.data(), 40));
    EXPECT_EQ(Bytes(buf.begin(), buf.begin() + 40), small);

    // A record whose mark is wrong means no data, though the read itself worked.
    rig.card.setEeprom(uint32_t(record + 8), {0x78, 0x56, 0x34, 0x12});
    ASSERT_TRUE(rig.exec->getUserDataSize(len));
    EXPECT_EQ(len, 0u);
}

TEST(ExecutorEeprom, FailedWriteKeepsThePreviousData) {
    for (bool v7 : {false, true}) {
        SCOPED_TRACE(v7 ? "V7" : "V5");
        SimRig rig(v7);
        ASSERT_TRUE(rig.init());
        uint32_t dataAddr = 0, size = 0;
        ASSERT_TRUE(rig.exec->getUserRamInfo(dataAddr, size));
        const Bytes first = pattern(70, 1), second = pattern(70, 100);
        ASSERT_TRUE(rig.exec->writeUserData(first.data(), 70));
        auto f = rig.card.faults();
        f.failWriteAfter = 1;  // the card stops answering after one chunk of the next write
        rig.card.setFaults(f);
        EXPECT_FALSE(rig.exec->writeUserData(second.data(), 70));
        f.failWriteAfter = -1;
        rig.card.setFaults(f);
        uint32_t len = 0;
        ASSERT_TRUE(rig.exec->getUserDataSize(len));
        ASSERT_EQ(len, 70u);
        Bytes buf(70);
        ASSERT_TRUE(rig.exec->readUserData(buf.data(), 70));
        EXPECT_EQ(buf, first);
        // The next write succeeds and is what is read back.
        ASSERT_TRUE(rig.exec->writeUserData(second.data(), 70));
        ASSERT_TRUE(rig.exec->getUserDataSize(len));
        ASSERT_TRUE(rig.exec->readUserData(buf.data(), 70));
        EXPECT_EQ(buf, second);
    }
}

TEST(ExecutorEeprom, AddressesNeverWrapOntoTheHeader) {
    SimRig rig(true);
    ASSERT_TRUE(rig.init());
    const Bytes before = rig.card.eeprom();
    const Bytes header(before.begin(), before.begin() + 32);
    // A header whose user area would start beyond 16-bit addresses is refused.
    rig.card.setEeprom(0, {0x00, 0x00, 0xFF, 0xE0, 0x00, 0x01, 0xFF, 0xFF});
    uint32_t dataAddr = 7, size = 7;
    EXPECT_FALSE(rig.exec->getUserRamInfo(dataAddr, size));
    EXPECT_EQ(dataAddr, 7u);
    // The limit stays that of the last good header: data that would run past it is refused unsent.
    rig.card.setEeprom(0, header);
    ASSERT_TRUE(rig.exec->getUserRamInfo(dataAddr, size));
    rig.card.clearLog();
    const Bytes big(size - dataAddr + 2, 0x55);
    EXPECT_FALSE(rig.exec->writeUserData(big.data(), uint32_t(big.size())));
    EXPECT_EQ(rig.card.count(0xAAD3), 0);
    const Bytes after = rig.card.eeprom();
    EXPECT_EQ(Bytes(after.begin(), after.begin() + 32), header);
}

// A virtual card has no EEPROM: reading or writing it ends at once with false, asks the card
// nothing and logs no error (a busy-wait over empty answers took about a second before).
TEST(ExecutorEeprom, AVirtualCardHasNone) {
    for (bool v7 : {false, true}) {
        SCOPED_TRACE(v7 ? "V7" : "V5");
        SimRig rig(v7);
        rig.transfer.setVirtual(true);
        testing::internal::CaptureStderr();
        const auto start = std::chrono::steady_clock::now();
        uint32_t dataAddr = 0, size = 0, length = 7;
        EXPECT_FALSE(rig.exec->getUserRamInfo(dataAddr, size));
        EXPECT_FALSE(rig.exec->getUserDataSize(length));
        Bytes buffer(16, 0);
        EXPECT_FALSE(rig.exec->getEepromData(0, buffer.data(), 16));
        const Bytes data = pattern(16, 5);
        EXPECT_FALSE(rig.exec->setEepromData(64, data.data(), 16));
        EXPECT_FALSE(rig.exec->writeUserData(data.data(), 16));
        const auto took = std::chrono::steady_clock::now() - start;
        const std::string log = testing::internal::GetCapturedStderr();
        EXPECT_LT(took, std::chrono::milliseconds(100));
        EXPECT_EQ(log.find("[error]"), std::string::npos) << log;
        EXPECT_EQ(length, 7u);
        EXPECT_EQ(rig.transfer.cmdPackets(), 0u);
    }
}
