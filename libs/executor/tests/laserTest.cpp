// Pens and laser settings as the card receives them: power maps, the power and frequency fields
// of both protocols, refused values, the MOPA pulse cache and positions in millimetres.
#include "executor/calibFunc.h"
#include "executor/executor5.h"
#include "executor/executor7.h"
#include "param/markCtrlData.h"
#include "param/penParam.h"
#include "param/tolmParam.h"
#include "simRig.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using Bytes = std::vector<uint8_t>;

// Opcodes are the first two bytes, high byte first, so a command must hold at least two bytes:
// {0x02, 0x18, ...} gives 0x0218.
uint16_t op(const Bytes& c) { return uint16_t(c[0] << 8 | c[1]); }
// Folds n bytes, high byte first, into one number. Nothing checks the bounds, so the command must
// reach at + n, and n may be at most 4 or the upper bytes are shifted out of the result.
uint32_t be(const Bytes& c, size_t at, size_t n) {
    uint32_t v = 0;
    for (size_t i = 0; i < n; ++i) v = v << 8 | c[at + i];
    return v;
}
// Keeps the order of sending, so an index into the result is the nth command with that opcode.
std::vector<Bytes> withOp(const std::vector<Bytes>& cmds, uint16_t opcode) {
    std::vector<Bytes> out;
    for (const Bytes& c : cmds)
        if (op(c) == opcode) out.push_back(c);
    return out;
}

// Only power and frequency differ from the defaults, so a refusal or a field value in these tests
// can be traced to one of the two.
PenParam pen(int power, float freq) {
    PenParam p;
    p.laserPower = power;
    p.laserFreq = freq;
    return p;
}

}  // namespace

TEST(PowerMaps, Interpolation) {
    // Entries lie 10 % apart, from index 0 for 0 % to index 10 for 100 %. Lowering entry 5 to 40
    // makes the stretch from 40 to 50 % flat, since entry 4 is 40 as well, and the stretch from 50
    // to 60 % steep.
    PowerMap bent = kIdentityPowerMap;
    bent[5] = 40.f;  // 50 % gives 40
    bent[6] = 61.f;
    struct Case {
        const char* name;
        // A reference, so the table has to outlive the list of cases; bent is declared before it
        // for that reason.
        const PowerMap& table;
        float x;
        uint16_t expected;
        bool current;
    };
    const Case cases[] = {
        {"middle", kIdentityPowerMap, 55.f, 55, false},
        {"above 100 holds the top", kIdentityPowerMap, 150.f, 100, false},
        {"below 0 holds the bottom", kIdentityPowerMap, -5.f, 0, false},
        {"flat segment", bent, 45.f, 40, false},
        {"rounds half away from zero", bent, 55.f, 51, false},  // 40 + 5·21/10 = 50.5
        {"current 2.5 A", kIdentityPowerMap, 2.5f, 25, true},
        {"current above 10 A", kIdentityPowerMap, 12.f, 100, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The current variant takes amperes and reads the map at ten times the value: 2.5 A looks
        // up 25 %, and 12 A would be 120 %, which is held at the top entry.
        EXPECT_EQ(c.current ? Executor::calcCurrentPower(c.table, c.x) : Executor::calcPower(c.table, c.x), c.expected);
    }
}

TEST(LaserCommands, PowerAndFrequencyFields) {
    // CO2 at 50 % and 20 kHz: the pulse is half of the 50 µs period, 25 µs = 1200 ticks.
    {
        SimRig rig(true);
        ASSERT_TRUE(rig.start());
        LaserParam laser;
        laser.laserType = kLaserCO2;
        ASSERT_TRUE(rig.exec->setPower(laser, pen(50, 20.f), -1, 0));
        const auto pwm = withOp(rig.flushed(), 0x0218);
        ASSERT_EQ(pwm.size(), 1u);
        // 48 ticks make a microsecond, so 50 µs is 2400. This generation carries the period and
        // the high time in four bytes each; the older one below has only two for each.
        EXPECT_EQ(be(pwm[0], 6, 4), 2400u);  // period
        EXPECT_EQ(be(pwm[0], 14, 4), 1200u);  // high time
    }
    {
        SimRig rig(false);
        ASSERT_TRUE(rig.start());
        LaserParam laser;
        laser.laserType = kLaserCO2;
        ASSERT_TRUE(rig.exec->setPower(laser, pen(50, 20.f), -1, 0));
        const auto fiber = withOp(rig.flushed(), 0x0210);
        ASSERT_EQ(fiber.size(), 1u);
        EXPECT_EQ(be(fiber[0], 5, 2), 2400u);
        EXPECT_EQ(be(fiber[0], 7, 2), 1200u);
        // The 8-bit power field truncates: 127.5 becomes 127.
        EXPECT_EQ(fiber[0][9], 127);  // 50 · 255 / 100
    }
    // Power 100 fills the field in both generations; the analog output reaches 4095.
    SimRig v7(true), v5(false);
    ASSERT_TRUE(v7.start());
    ASSERT_TRUE(v5.start());
    // The order of these calls fixes the indexes into c7 below. Six calls go to the V7 card but
    // only five commands come out, because the YAG call returns true without queueing anything.
    EXPECT_TRUE(v7.exec->sendFiberPower(kLaserFiber, 20, 0, 100, 7));
    EXPECT_TRUE(v5.exec->sendFiberPower(kLaserFiber, 20, 0, 100, 7));
    EXPECT_TRUE(v7.exec->sendDASignal(100, false, false));
    EXPECT_TRUE(v7.exec->sendDASignal(0, true, false));
    EXPECT_TRUE(v7.exec->sendPRRSignal(kLaserFiber, 20.f, 30));
    EXPECT_TRUE(v7.exec->sendPRRSignal(kLaserYAG, 20.f, 30));  // no such field for a YAG: nothing queued
    LaserParam yag;
    yag.laserType = kLaserYAG;
    yag.yagPar.pwmEnable = true;
    yag.yagPar.pwmPulseInverse = true;
    EXPECT_TRUE(v7.exec->sendPWMSignal(yag, 20, 60, false, false));
    const auto c7 = v7.flushed();
    ASSERT_EQ(c7.size(), 5u);
    // The full 16-bit field is 0xFFFF here, where the V5 command at the end has 255 in one byte.
    // The last byte is the 7 passed as the last argument.
    EXPECT_EQ(Bytes(c7[0].begin(), c7[0].end()), (Bytes{0x02, 0x14, 10, 0, 0xFF, 0xFF, 1, 0, 0, 7}));
    EXPECT_EQ(be(c7[1], 6, 2), 4095u);
    EXPECT_EQ(c7[1][10] & 1, 1);
    EXPECT_EQ(c7[2][10], 0x02);  // 0 %: output off, the b1 flag kept
    // 72 000 is 30 times the 2400-tick period of 20 kHz, and it needs the third byte because it
    // exceeds 65 535.
    EXPECT_EQ(Bytes(c7[3].begin() + 4, c7[3].begin() + 9), (Bytes{0xFF, 0xFF, 0x01, 0x19, 0x40}));  // 72 000 ticks
    // Inverting would leave 50 − 60 = −10 µs of high time, which an unsigned field cannot hold;
    // the result stops at 1 µs, 48 ticks.
    EXPECT_EQ(be(c7[4], 14, 4), 48u);  // inverted 60 µs of a 50 µs period: 1 µs
    const auto c5 = v5.flushed();
    ASSERT_EQ(c5.size(), 1u);
    EXPECT_EQ(c5[0][9], 255);
}

// Each refusal has to come before anything is queued. A command left behind by any one of these
// calls would show in the queue checks at the end.
TEST(LaserCommands, RefusedValuesQueueNothing) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    for (bool v7 : {true, false}) {
        SCOPED_TRACE(v7 ? "V7" : "V5");
        SimRig rig(v7);
        ASSERT_TRUE(rig.start());
        LaserParam fiber;
        EXPECT_FALSE(rig.exec->setPower(fiber, pen(60, 0.f), -1, 0));     // would divide by zero
        EXPECT_FALSE(rig.exec->setPower(fiber, pen(60, -20.f), -1, 0));
        EXPECT_FALSE(rig.exec->setPower(fiber, pen(150, 20.f), -1, 0));   // would wrap in 8 and 16 bits
        EXPECT_FALSE(rig.exec->setPower(fiber, pen(-5, 20.f), -1, 0));
        // The pen's own 60 % is valid, so the refusal is due to the 101, which takes the place of
        // the pen's power. Passing −1, as the other calls do, leaves the pen's value in force.
        EXPECT_FALSE(rig.exec->setPower(fiber, pen(60, 20.f), 101, 0));
        EXPECT_FALSE(rig.exec->sendPenPara(fiber, pen(60, std::numeric_limits<float>::infinity())));
        LaserParam hot = fiber;
        hot.fiberPar.powerMap[10] = 130.f;  // a map that maps 100 % beyond the field
        // The pen's 100 % is in range before mapping, so the limit must also be applied to the
        // mapped value, 130.
        EXPECT_FALSE(rig.exec->setPower(hot, pen(100, 20.f), -1, 0));
        EXPECT_FALSE(rig.exec->sendDASignal(100.5, false, false));          // more than 4095
        EXPECT_FALSE(rig.exec->sendDASignal(nan, false, false));
        EXPECT_FALSE(rig.exec->sendFiberPower(kLaserFiber, 20, 0, 101, 0));
        EXPECT_EQ(rig.exec->queuedBytes(), 0u);
        EXPECT_TRUE(rig.flushed().empty());
    }
}

TEST(LaserCommands, MopaPulseSentOnlyWhenItChanges) {
    for (bool v7 : {true, false}) {
        SCOPED_TRACE(v7 ? "V7" : "V5");
        SimRig rig(v7);
        ASSERT_TRUE(rig.start());
        LaserParam mopa;
        mopa.laserType = kLaserMopa;
        PenParam p = pen(40, 50.f);
        p.mopaPulse = 200;
        ASSERT_TRUE(rig.exec->sendPenPara(mopa, p));
        ASSERT_TRUE(rig.exec->sendPenPara(mopa, p));
        const auto cmds = rig.flushed();
        // Opcodes are not shared between the generations: 0x0210 is the laser on/off command
        // counted below for V7, but the frequency and power command on V5.
        const uint16_t pulseOp = v7 ? 0x0216 : 0x0206;
        const auto pulses = withOp(cmds, pulseOp);
        ASSERT_EQ(pulses.size(), 1u);
        EXPECT_EQ(be(pulses[0], v7 ? 6 : 4, 2), 200u);
        // V7 has one opcode for both switching directions, while V5 uses a separate one for each,
        // so the two V5 counts are added.
        const size_t mo = v7 ? withOp(cmds, 0x0210).size() : withOp(cmds, 0x0280).size() + withOp(cmds, 0x0281).size();
        EXPECT_EQ(mo, 2u);  // off before the new pulse width, on after it
        // A new init sends the pen again: the card may have lost the setting.
        ASSERT_TRUE(rig.start());
        ASSERT_TRUE(rig.exec->sendPenPara(mopa, p));
        EXPECT_EQ(withOp(rig.flushed(), pulseOp).size(), 1u);
    }
}

TEST(LaserCommands, FollowPowerCacheIsPerCard) {
    SimRig a(true), b(true);
    ASSERT_TRUE(a.start());
    // The casts are unchecked and hold only because both rigs were built as V7.
    ASSERT_TRUE(b.start());
    auto& ea = static_cast<Executor7&>(*a.exec);
    auto& eb = static_cast<Executor7&>(*b.exec);
    LaserParam fiber;
    const PenParam p = pen(50, 20.f);
    ASSERT_TRUE(ea.sendAxis_03B1(1, 3, true, true, true, {10, 20}, 5, true, 1.f, p, fiber));
    ASSERT_TRUE(ea.sendAxis_03B1(1, 3, true, true, true, {10, 20}, 5, true, 1.f, p, fiber));
    // The other card has never had the value: it must be sent there too.
    ASSERT_TRUE(eb.sendAxis_03B1(1, 3, true, true, true, {10, 20}, 5, true, 1.f, p, fiber));
    const auto ca = a.flushed(), cb = b.flushed();
    ASSERT_EQ(ca.size(), 2u);
    ASSERT_EQ(cb.size(), 1u);
    EXPECT_EQ(ca[0][12], 0x84 | 0x10);  // power, always-set bit, value follows
    // Integer arithmetic: 50 · 65535 / 100 truncates to 32767.
    EXPECT_EQ(be(ca[0], 18, 4), 50u * 65535 / 100);
    EXPECT_EQ(ca[1][12], 0x84);  // unchanged: no value
    EXPECT_EQ(be(ca[1], 18, 4), 0u);
    // If the remembered value were shared between executors, this command would look like ca[1],
    // without the power value.
    EXPECT_EQ(cb[0], ca[0]);
}

TEST(Positions, RelativeMovesSendGalvoDifferences) {
    for (bool v7 : {true, false}) {
        SCOPED_TRACE(v7 ? "V7" : "V5");
        SimRig rig(v7);
        ASSERT_TRUE(rig.start());
        TolmParam tolm;
        tolm.galvoParam.galvoSize = 100;
        tolm.galvoParam.setResolution(65535);
        MarkCtrlData ctrl;
        rig.exec->gotoPositionAbs(tolm, {10, 10}, 100, 5, ctrl);
        const PointI first = rig.exec->lastGalvo();
        rig.exec->linetoPositionRel(tolm, {1, 0}, 100, 5, ctrl);
        const PointI second = rig.exec->lastGalvo();
        EXPECT_DOUBLE_EQ(rig.exec->lastPos().x, 11.0);
        PointI expected{0, 0};
        // The expected end point is mapped from the absolute position, 10 + 1 mm. The command must
        // carry the difference of two mapped points, so that rounding does not add up over a chain
        // of relative moves.
        CalibFunc::LP2DPEX(ctrl.markType, {11, 10}, expected, tolm.galvoParam, tolm.redParam, false, nullptr);
        EXPECT_EQ(second.x, expected.x);
        EXPECT_EQ(second.y, expected.y);
        const auto cmds = rig.flushed();
        ASSERT_EQ(cmds.size(), 2u);
        if (v7) {
            EXPECT_EQ(op(cmds[1]), 0x0246);
            // The 24-bit difference is signed. Shifting it to the top of the word and back copies
            // its sign bit down: 0xFFFFFF becomes −1 instead of 16 777 215.
            EXPECT_EQ(int32_t(be(cmds[1], 8, 3) << 8) >> 8, second.x - first.x);
            EXPECT_EQ(int32_t(be(cmds[1], 11, 3) << 8) >> 8, 0);
        } else {
            EXPECT_EQ(op(cmds[1]), 0x0244);
            // On V5 the difference has 16 bits, so the cast alone restores the sign.
            EXPECT_EQ(int16_t(be(cmds[1], 4, 2)), second.x - first.x);
        }
    }
}

TEST(Positions, CentreFollowsTheLensResolution) {
    SimRig rig(true);
    ASSERT_TRUE(rig.start());
    TolmParam tolm;
    tolm.galvoParam.setResolution(0xFFFFF);  // a 20-bit field: its centre is not 32768
    // The lens settings must go first, as they tell the executor the resolution from which the
    // centre is worked out.
    ASSERT_TRUE(rig.exec->sendLenPara(tolm, false, 0));
    ASSERT_TRUE(rig.exec->sendMoveToCenter(100, 0));
    // A zero first argument is refused and queues nothing, which is why just one move is found
    // below.
    EXPECT_FALSE(rig.exec->sendMoveToCenter(0, 0));
    const auto moves = withOp(rig.flushed(), 0x0241);
    ASSERT_EQ(moves.size(), 1u);
    // Half of the 0x100000 steps of a 20-bit field is 0x80000, or 524 288.
    EXPECT_EQ(be(moves[0], 8, 3), 0x80000u);
    EXPECT_EQ(be(moves[0], 11, 3), 0x80000u);
}
