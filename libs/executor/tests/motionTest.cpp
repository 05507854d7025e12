// Motion, delay and in-job commands byte for byte, as the card receives them in blocks.
#include "executor/executor5.h"
#include "executor/executor7.h"
#include "simRig.h"

#include <gtest/gtest.h>

namespace {

using Bytes = std::vector<uint8_t>;

// Reads the big-endian 16-bit field k that follows the two-byte opcode: field 1 is bytes 4 and 5,
// field 4 is bytes 10 and 11. With k = -1 the same sum lands on bytes 0 and 1, which is how the
// checks below read the opcode. The length is not checked, so the command must hold 4 + 2k bytes.
uint16_t param(const Bytes& c, int k) { return uint16_t(c[size_t(2 + 2 * k)] << 8 | c[size_t(3 + 2 * k)]); }

}  // namespace

TEST(MotionV7, LayoutsAndSpeedRule) {
    SimRig rig(true);
    ASSERT_TRUE(rig.start());
    EXPECT_EQ(rig.exec->sendLineToAbs({100, 200}, 0, 5), 6);
    rig.exec->sendMoveToRel({0, 0}, 0, 0);
    rig.exec->sendMoveToRel({0, -1}, 0, 0);
    rig.exec->sendMoveToAbs({0x1000000, -0x900000}, 7, 0);  // beyond 24 bits: held at the edge
    auto& e7 = static_cast<Executor7&>(*rig.exec);
    EXPECT_TRUE(e7.sendDelayDistanceWait(-0.5f, 0.f));
    // The refused wait must leave no command behind: the six commands counted below are four
    // motions, the distance wait and the hardware block.
    EXPECT_FALSE(e7.sendDelayTimeWait(5000000));  // 5·10⁹ would wrap to a short wait
    EXPECT_TRUE(rig.exec->sendHardwareBlock(3, true));
    const auto cmds = rig.flushed();
    ASSERT_EQ(cmds.size(), 6u);
    // Bytes 2 and 3 hold the whole length, 0x12 = 18, low byte first. Speed 0 was asked for and 1
    // is sent, then the 5, then X = 0x64 and Y = 0xC8 as 24-bit values.
    EXPECT_EQ(cmds[0], (Bytes{0x02, 0x45, 0x12, 0x00, 0x00, 0x01, 0x00, 0x05, 0x00, 0x00, 0x64, 0x00, 0x00, 0xC8, 0, 0, 0, 0}));
    EXPECT_EQ(param(cmds[1], 1), 0);  // nothing to move: speed 0
    // A step of one unit is a real move, so the requested speed 0 is raised to 1 here.
    EXPECT_EQ(param(cmds[2], 1), 1);
    // Y sits in bytes 11 to 13, where -1 is 0xFFFFFF in 24-bit two's complement.
    EXPECT_EQ(Bytes(cmds[2].begin() + 11, cmds[2].begin() + 14), (Bytes{0xFF, 0xFF, 0xFF}));
    EXPECT_EQ(Bytes(cmds[3].begin() + 8, cmds[3].begin() + 14), (Bytes{0x7F, 0xFF, 0xFF, 0x80, 0x00, 0x00}));
    EXPECT_EQ(cmds[4], (Bytes{0x02, 0x2B, 12, 0, 0xFF, 0xFF, 0xFE, 0xEF, 0, 0, 0, 0}));
    EXPECT_EQ(cmds[5], (Bytes{0x02, 0x02, 12, 0, 0x08, 0, 0, 0, 0x08, 0, 0, 0}));
}

TEST(MotionV7, LongDelaySplitsInsteadOfWrapping) {
    SimRig rig(true);
    ASSERT_TRUE(rig.start());
    EXPECT_TRUE(rig.exec->sendDelayTime(0));
    // The card counts in half units, so this delay doubles to 0x120000000, which needs more than
    // 32 bits and cannot travel in one command.
    const uint32_t t = 0x90000000u;
    EXPECT_TRUE(rig.exec->sendDelayTime(t));
    const auto cmds = rig.flushed();
    // The sum is 64 bits wide because the expected total itself exceeds 32 bits. Since one command
    // cannot carry it, a count of two also shows that the zero delay queued nothing.
    uint64_t halfUnits = 0;
    for (const Bytes& c : cmds) {
        ASSERT_EQ(c.size(), 8u);
        EXPECT_EQ(param(c, -1), 0x0A00);
        halfUnits += uint32_t(c[4]) << 24 | uint32_t(c[5]) << 16 | uint32_t(c[6]) << 8 | c[7];
    }
    EXPECT_EQ(cmds.size(), 2u);
    EXPECT_EQ(halfUnits, 2ull * t);
}

TEST(MotionV5, DelaysCoordinatesAndSteps) {
    struct DelayCase {
        uint32_t t;
        std::vector<uint16_t> fields;
    };
    // The field holds the delay minus one, so one command covers at most 65535. 70000 splits into
    // 65535 + 4465 and is sent as 65534 and 4464; a delay of 0 has no such form and gives no
    // command.
    const DelayCase delays[] = {{70000, {65534, 4464}}, {65535, {65534}}, {1, {0}}, {0, {}}};
    for (const DelayCase& d : delays) {
        SCOPED_TRACE(d.t);
        SimRig rig(false);
        ASSERT_TRUE(rig.start());
        rig.exec->sendDelayTime(d.t);
        const auto cmds = rig.flushed();
        ASSERT_EQ(cmds.size(), d.fields.size());
        for (size_t i = 0; i < cmds.size(); ++i) {
            EXPECT_EQ(param(cmds[i], -1), 0x0242);
            EXPECT_EQ(param(cmds[i], 0), 1);
            EXPECT_EQ(param(cmds[i], 1), 0);
            EXPECT_EQ(param(cmds[i], 4), d.fields[i]);
        }
    }

    SimRig rig(false);
    ASSERT_TRUE(rig.start());
    rig.exec->sendLineToAbs({70000, 5}, 3, 2);
    rig.exec->sendLineToAbs({-20, 65535}, 3, 2);
    rig.exec->sendMoveToRel({40000, -70000}, 4, 9);
    rig.exec->sendHardwareBlock(3, true);
    const auto cmds = rig.flushed();
    ASSERT_EQ(cmds.size(), 6u);
    EXPECT_EQ(param(cmds[0], -1), 0x0243);
    EXPECT_EQ(param(cmds[0], 1), 65535);  // held at the edge, not wrapped to 4464
    EXPECT_EQ(param(cmds[0], 2), 5);
    EXPECT_EQ(param(cmds[0], 4), 2);
    EXPECT_EQ(param(cmds[1], 1), 0);
    EXPECT_EQ(param(cmds[1], 2), 65535);
    // 40000, −70000 in three steps, each within ±32767 and in the same direction.
    int sumX = 0, sumY = 0;
    for (int i = 2; i < 5; ++i) {
        // Relative steps are signed, so the raw field has to pass through int16_t before its
        // direction can be checked.
        const int16_t x = int16_t(param(cmds[size_t(i)], 1)), y = int16_t(param(cmds[size_t(i)], 2));
        EXPECT_GT(x, 0);
        EXPECT_LT(y, 0);
        sumX += x;
        sumY += y;
        // Only the last step carries the 9; a value on the earlier steps would take effect in the
        // middle of the move.
        EXPECT_EQ(param(cmds[size_t(i)], 4), i == 4 ? 9 : 0);
    }
    EXPECT_EQ(sumX, 40000);
    EXPECT_EQ(sumY, -70000);
    EXPECT_EQ(cmds[5], (Bytes{0x02, 0x02, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
}
