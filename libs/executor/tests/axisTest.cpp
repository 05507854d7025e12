// Extension-axis pulse moves and V7 motion-axis commands as the card receives them.
#include "executor/executor5.h"
#include "executor/executor7.h"
#include "param/axisParam.h"
#include "simRig.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using Bytes = std::vector<uint8_t>;

// Sends axis moves through the executors of simulated rigs, V7 for SimRig(true) and V5 for
// SimRig(false), then reads the queued commands back with flushed() and checks their bytes. The
// helpers axis and homingAxis build the parameters, while op, ops and be pick opcodes and
// big-endian numbers out of the result. A refused call has to return false and also leave the
// flushed list empty. Each test starts its rigs before sending anything.
uint16_t op(const Bytes& c) { return uint16_t(c[0] << 8 | c[1]); }
// Offsets count from the opcode, so the data of a V7 command starts at byte 4. There is no bounds
// check, and n above 4 would push the leading bytes out of the result.
uint32_t be(const Bytes& c, size_t at, size_t n) {
    uint32_t v = 0;
    for (size_t i = 0; i < n; ++i) v = v << 8 | c[at + i];
    return v;
}
std::vector<uint16_t> ops(const std::vector<Bytes>& cmds) {
    std::vector<uint16_t> out;
    for (const Bytes& c : cmds) out.push_back(op(c));
    return out;
}

// Fields not set here keep their defaults; the tests rely on the default scale of 1000 pulses per
// mm.
ExtAxisPar axis(int id, float start, float run, float acc) {
    ExtAxisPar a;
    a.setting.axisId = id;
    a.runData.startSpeed = start;
    a.runData.runSpeed = run;
    a.runData.accSpeed = acc;
    return a;
}

// The precise flag asks for four passes instead of one search. The plain speeds stay valid, so a
// test can spoil one homing setting at a time.
ExtAxisPar homingAxis(int id) {
    ExtAxisPar a = axis(id, 10, 20, 50);
    a.mvMode = 1;
    a.setting.zeroEnable = true;
    a.runData.bPreciseZero = true;
    return a;
}

}  // namespace

TEST(AxisPulses, RampByteFromStartRunAndAcceleration) {
    struct Case {
        float acc;
        uint8_t ramp;
    };
    // The ramp is (run − start) / acceleration in ms: (20 − 10) / 50 gives 200, while (20 − 10) /
    // 20 gives 500, which does not fit the byte.
    const Case cases[] = {{50, 200}, {20, 255}};  // t = 0.2 s; t = 0.5 s is held at 255
    for (const Case& c : cases) {
        SCOPED_TRACE(c.acc);
        SimRig v7(true), v5(false);
        ASSERT_TRUE(v7.start());
        ASSERT_TRUE(v5.start());
        const ExtAxisPar a = axis(0, 10, 20, c.acc);
        ASSERT_TRUE(v7.exec->sendAxisMovePulse(a, 100, false));
        ASSERT_TRUE(v5.exec->sendAxisMovePulse(a, 100, false));
        const auto c7 = v7.flushed();
        ASSERT_EQ(c7.size(), 1u);
        EXPECT_EQ(c7[0][18], c.ramp);
        EXPECT_EQ(be(c7[0], 14, 2), 10000u);  // 10 mm/s at 1000 pulses per mm
        EXPECT_EQ(be(c7[0], 16, 2), 20000u);
        const auto c5 = v5.flushed();
        // V5 spreads over four commands what V7 packs into one; the ramp byte sits in the third,
        // 0x0231.
        ASSERT_EQ(ops(c5), (std::vector<uint16_t>{0x0230, 0x0232, 0x0231, 0x0233}));
        EXPECT_EQ(c5[2][6], c.ramp);
    }
}

// Three calls succeed but two commands are queued, because a zero distance counts as done. The
// direction bit comes from either a negative distance or the reverse argument.
TEST(AxisPulses, DistancesMoveExactlyWhatIsAsked) {
    SimRig rig(true);
    ASSERT_TRUE(rig.start());
    const ExtAxisPar a = axis(1, 10, 20, 50);
    EXPECT_TRUE(rig.exec->sendAxisMovePulse(a, 0, false));  // nothing to move, nothing sent
    EXPECT_TRUE(rig.exec->sendAxisMovePulse(a, -5, false));
    ExtAxisPar rotary = a;
    rotary.setting.bRotAxis = true;
    rotary.setting.gearRatio = 2.5f;
    // A rotary axis multiplies the distance by its gear ratio: 4 · 2.5 = 10 pulses.
    EXPECT_TRUE(rig.exec->sendAxisMovePulse(rotary, 4, true));
    const auto cmds = rig.flushed();
    ASSERT_EQ(cmds.size(), 2u);
    EXPECT_EQ(be(cmds[0], 10, 4), 5u);  // the size of −5, the other way
    EXPECT_EQ(cmds[0][4] & 0x02, 0x02);
    EXPECT_EQ(be(cmds[0], 6, 4), 0u);  // axis 0 untouched
    EXPECT_EQ(be(cmds[1], 10, 4), 10u);
    EXPECT_EQ(cmds[1][4] & 0x02, 0x02);
}

TEST(AxisPulses, RefusedAxesAndArrays) {
    SimRig v7(true), v5(false);
    ASSERT_TRUE(v7.start());
    ASSERT_TRUE(v5.start());
    // V7 has two pulse slots, ids 0 and 1; V5 takes higher ids, such as 2 in the homing test
    // below, but not 4.
    EXPECT_FALSE(v7.exec->sendAxisMovePulse(axis(2, 10, 20, 50), 100, false));
    EXPECT_FALSE(v5.exec->sendAxisMovePulse(axis(4, 10, 20, 50), 100, false));
    EXPECT_FALSE(v7.exec->sendMovePulse(2, false, false, 100, false, 10, 20, 5));
    ExtAxisPar noZero = homingAxis(0);
    noZero.setting.zeroEnable = false;
    EXPECT_FALSE(v7.exec->sendAxisMovePulse(noZero, 0, false));
    EXPECT_FALSE(v5.exec->sendAxisMovePulse(noZero, 0, false));
    ExtAxisParArray two;
    two.push_back(axis(0, 10, 20, 50));
    two.push_back(axis(1, 10, 20, 50));
    EXPECT_FALSE(v5.exec->sendAxisMovePulse(two, {1, 2, 3}, {false, false}));  // three distances for two axes
    EXPECT_FALSE(v7.exec->sendAxisMovePulse(two, {1, 2}, {false}));
    ExtAxisParArray outOfRange = two;
    // One bad axis refuses the whole array: the valid axis 0 must not be queued alone, which the
    // empty flush below confirms.
    outOfRange[1].setting.axisId = 2;
    EXPECT_FALSE(v7.exec->sendAxisMovePulse(outOfRange, {1, 2}, {false, false}));
    EXPECT_TRUE(v7.flushed().empty());
    EXPECT_TRUE(v5.flushed().empty());
}

// Speeds without a value, infinite or not positive would reach the card as 65,535 pulses/s, 0 or
// no ramp: the move is refused and nothing is queued, for a plain move, a homing search (its
// own speeds) and the raw pulse move.
TEST(AxisPulses, SpeedsMustBeFiniteAndPositive) {
    const float nan = std::nanf(""), inf = std::numeric_limits<float>::infinity();
    struct Case {
        const char* name;
        float start, run, acc;
    };
    const Case cases[] = {
        {"start NaN", nan, 20, 50},   {"run NaN", 10, nan, 50},       {"acceleration NaN", 10, 20, nan},
        {"start +inf", inf, 20, 50},  {"run +inf", 10, inf, 50},      {"acceleration +inf", 10, 20, inf},
        {"run -inf", 10, -inf, 50},   {"start 0", 0, 20, 50},         {"run 0", 10, 0, 50},
        {"acceleration 0", 10, 20, 0}, {"negative run", 10, -20, 50}, {"negative acceleration", 10, 20, -50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SimRig v7(true), v5(false);
        ASSERT_TRUE(v7.start());
        ASSERT_TRUE(v5.start());
        const ExtAxisPar a = axis(0, c.start, c.run, c.acc);
        EXPECT_FALSE(v7.exec->sendAxisMovePulse(a, 100, false));
        EXPECT_FALSE(v5.exec->sendAxisMovePulse(a, 100, false));
        ExtAxisPar home = homingAxis(1);
        // With plain homing and valid run speeds left in runData, a refusal can come just from the
        // homing speeds set next.
        home.runData.bPreciseZero = false;
        home.setting.zeroStartSpeed = c.start;
        home.setting.zeroRunSpeed = c.run;
        home.setting.zeroAcc = c.acc;
        EXPECT_FALSE(v7.exec->sendAxisMovePulse(home, 0, false));
        EXPECT_FALSE(v5.exec->sendAxisMovePulse(home, 0, false));
        // The raw move takes no acceleration, so rows that spoil that value alone would be valid
        // here and are left out.
        if (c.acc == 50) {
            EXPECT_FALSE(v7.exec->sendMovePulse(0, false, false, 100, false, c.start, c.run, 5));
            EXPECT_FALSE(v5.exec->sendMovePulse(0, false, false, 100, false, c.start, c.run, 5));
        }
        EXPECT_TRUE(v7.flushed().empty());
        EXPECT_TRUE(v5.flushed().empty());
    }
}

TEST(AxisPulses, PreciseHomingV5) {
    SimRig rig(false);
    ASSERT_TRUE(rig.start());
    ExtAxisPar a = homingAxis(2);
    a.setting.zeroPreciseRunSpeed = 8;
    ASSERT_TRUE(rig.exec->sendAxisMovePulse(a, 0, false));
    const auto cmds = rig.flushed();
    // One pass is four commands, so after the leading 0x0236 the passes begin at indexes 1, 5, 9
    // and 13, which the checks below use.
    const std::vector<uint16_t> pass = {0x0234, 0x0232, 0x0235, 0x0233};
    std::vector<uint16_t> expected = {0x0236};
    for (int i = 0; i < 3; ++i) expected.insert(expected.end(), pass.begin(), pass.end());
    expected.insert(expected.end(), {0x0234, 0x0235, 0x0233});  // the last pass has no ramp distances
    ASSERT_EQ(ops(cmds), expected);
    EXPECT_EQ(be(cmds[0], 2, 2), 0x0100u);
    // Search lengths: 100 s · speed · 1000 pulses per mm, slot 0 of pair B.
    EXPECT_EQ(be(cmds[1], 2, 4), 100u * 100 * 1000);   // the home search at the homing speed
    EXPECT_EQ(be(cmds[5], 2, 4), 100u * 8 * 1000);     // precise speed, the other way
    EXPECT_EQ(cmds[5][10] & 1, 1);
    EXPECT_EQ(cmds[9][11] & 4, 4);                      // the switch's other edge
    EXPECT_EQ(be(cmds[13], 2, 4), 100u * 4 * 1000);    // half the precise speed
    EXPECT_EQ(cmds[13][10] & 1, 0);
    EXPECT_EQ(cmds[13][11] & 4, 0);
}

TEST(AxisPulses, PreciseHomingV7RepeatsOnlyTheHomingAxis) {
    SimRig rig(true);
    ASSERT_TRUE(rig.start());
    ExtAxisParArray axes;
    axes.push_back(axis(0, 10, 20, 50));
    axes.push_back(homingAxis(1));
    ASSERT_TRUE(rig.exec->sendAxisMovePulse(axes, {300, 0}, {false, false}));
    const auto cmds = rig.flushed();
    ASSERT_EQ(cmds.size(), 4u);
    EXPECT_EQ(be(cmds[0], 6, 4), 300u);  // the plain move, once
    // Both axes share each command, so the three repeats must carry zero pulses for axis 0;
    // otherwise it would travel 1200 pulses instead of 300.
    for (size_t i = 1; i < 4; ++i) {
        EXPECT_EQ(be(cmds[i], 6, 4), 0u) << i;
        EXPECT_EQ(cmds[i][4] & 0x08, 0x08) << i;  // axis 1 homes
    }
}

TEST(MotionAxes, JointMoveAndSettings) {
    SimRig rig(true);
    ASSERT_TRUE(rig.start());
    // The cast is valid because the rig was built with true and so holds a V7 executor.
    auto& e7 = static_cast<Executor7&>(*rig.exec);
    AxisSetting s;
    s.axisId = 1;
    ASSERT_TRUE(e7.sendMotionAxisJoinMove(s, 100, 1, 2, 3, 4, true));
    s.bRevRot = true;
    ASSERT_TRUE(e7.sendMotionAxisAloneMove(s, 100, 1, 2, 3, 4, true));  // reversed twice: forward
    s.axisId = 6;                                                      // no bit of the mask byte is left
    EXPECT_FALSE(e7.sendMotionAxisJoinMove(s, 100, 1, 2, 3, 4, false));
    s.axisId = 0;
    // One more than 0xFFFFFF, the largest size the three-byte field can hold.
    EXPECT_FALSE(e7.sendMotionAxisJoinMove(s, 0x1000000, 1, 2, 3, 4, false));  // beyond 24 bits
    const auto cmds = rig.flushed();
    ASSERT_EQ(cmds.size(), 2u);
    // Byte 4 is 0x88: 0x80 for the negative direction plus bit 1 + 2 = 3 for axis 1. Five 24-bit
    // numbers follow, the size and then the four values, with the last two swapped: 4 goes out
    // before 3.
    EXPECT_EQ(cmds[0], (Bytes{0x03, 0x01, 20, 0, 0x88, 0, 0, 100, 0, 0, 1, 0, 0, 2, 0, 0, 4, 0, 0, 3}));
    EXPECT_EQ(op(cmds[1]), 0x0302);
    // The same axis bit without 0x80, since bRevRot and the negative argument cancel out.
    EXPECT_EQ(cmds[1][4], 0x08);
}
