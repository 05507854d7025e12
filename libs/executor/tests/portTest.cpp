// Port commands, the fly-marking and galvo-field commands of V7 cards, as the card receives them.
#include "executor/executor5.h"
#include "executor/executor7.h"
#include "param/tolmParam.h"
#include "simRig.h"

#include <gtest/gtest.h>

namespace {

using Bytes = std::vector<uint8_t>;

// Opcodes are sent high byte first.
uint16_t op(const Bytes& c) { return uint16_t(c[0] << 8 | c[1]); }
// Reads n bytes from offset at, highest byte first. With n above 4 the upper bytes would be
// shifted out of the 32-bit result.
uint32_t be(const Bytes& c, size_t at, size_t n) {
    uint32_t v = 0;
    for (size_t i = 0; i < n; ++i) v = v << 8 | c[at + i];
    return v;
}
// The range must lie inside the command, as iterators past its end are not caught here.
Bytes slice(const Bytes& c, size_t at, size_t n) { return Bytes(c.begin() + long(at), c.begin() + long(at + n)); }

}  // namespace

// The same call is made for three board codes. Mask 0x102 goes out as 01 02 for the first two and
// as 02 01 for the last, and the levels must follow the same order as the mask, or a level would
// land on another output.
TEST(Ports, AllOutputsByteOrderByBoard) {
    struct Case {
        uint16_t code;
        Bytes mask, levels;
    };
    const Case cases[] = {
        {0x1579, {0x01, 0x02, 0, 0}, {0x01, 0x00, 0, 0}},
        {0x1700, {0x01, 0x02, 0, 0}, {0x01, 0x00, 0, 0}},
        {0x1234, {0x02, 0x01, 0, 0}, {0x00, 0x01, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        SimRig rig(true);
        rig.card.setBoardCode(c.code);
        ASSERT_TRUE(rig.start());
        // Outputs 1 and 8 are selected; the levels raise 8 and lower 1, so a swap of the two bytes
        // shows in both fields.
        ASSERT_TRUE(rig.exec->setOutPortStateAll(0x102, 0x100));
        const auto sent = rig.card.commands(0xAA22);
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(slice(sent[0], 4, 4), c.mask);
        EXPECT_EQ(slice(sent[0], 8, 4), c.levels);
    }
}

TEST(Ports, SingleOutputsAndPulses) {
    SimRig v5(false);
    ASSERT_TRUE(v5.start());
    // The set calls reach the card at once and appear in its command log, while the send calls
    // wait in the queue and appear in flushed(). Both places are checked, since a refusal must
    // leave neither a direct command nor a queued one.
    EXPECT_FALSE(v5.exec->setOutPortState(3, true, 100));  // timed outputs exist only inside a job
    EXPECT_TRUE(v5.card.commands(0x0111).empty());
    EXPECT_TRUE(v5.exec->sendOutPortState(3, true, 100));
    EXPECT_FALSE(v5.exec->sendOutPortState(32, true, 0));  // 1 << 32 is no port
    const auto c5 = v5.flushed();
    ASSERT_EQ(c5.size(), 2u);
    // The time of 100 arrives as 0x00030D40 = 200000, that is 2000 counts for each unit of the
    // argument.
    EXPECT_EQ(c5[0], (Bytes{0x2F, 0x82, 3, 1, 1, 0x00, 0x03, 0x0D, 0x40, 0, 0, 0}));
    EXPECT_EQ(op(c5[1]), 0x2F83);

    SimRig v7(true);
    ASSERT_TRUE(v7.start());
    auto& e7 = static_cast<Executor7&>(*v7.exec);
    // The scale turns the delay value of 3 into 3 × 546.5 = 1639.5, which is sent rounded to 1640.
    // The output time of 7 is multiplied by 1000.
    e7.setUnitsPerMm(546.5);
    GpoPar gpo;
    gpo.bEnable = true;
    gpo.index = 5;
    gpo.bLevel = true;
    gpo.outTime = 7;
    gpo.delayMode = 2;
    gpo.delayValue = 3;
    ASSERT_TRUE(e7.setGpoPar(gpo));
    const auto pulses = v7.card.commands(0xAA23);
    ASSERT_EQ(pulses.size(), 1u);
    EXPECT_EQ(pulses[0], (Bytes{0xAA, 0x23, 0, 0, 0x05, 0, 5, 0, 0, 0, 0x06, 0x68, 0, 0, 0x1B, 0x58}));  // 1640, 7000
    // 32 is the first index past a 32-bit mask. Shifting by 32 or more is undefined in C++, and on
    // x86 the count is taken modulo 32, so 40 would switch output 8. 0xFFFFFFFF is what -1 becomes
    // as an unsigned index.
    for (uint32_t bad : {32u, 40u, 0xFFFFFFFFu}) {
        EXPECT_FALSE(e7.setOutPortState(bad, true, 0)) << bad;
        EXPECT_FALSE(e7.sendOutPortState(bad, true, 0)) << bad;
        EXPECT_FALSE(e7.setOutPortBuzzer(bad, true)) << bad;
        EXPECT_FALSE(e7.setGpiFilter(bad, 5)) << bad;
    }
    gpo.index = 32;
    EXPECT_FALSE(e7.sendGpoPar(gpo));
    EXPECT_TRUE(v7.card.commands(0xAA22).empty());
    EXPECT_TRUE(v7.card.commands(0xAA20).empty());
    // The queue must be empty too, as a refused send call would show up only here and not in the
    // card's direct log.
    EXPECT_TRUE(v7.flushed().empty());
}

TEST(Ports, V5AllOutputsReportsARefusedOutput) {
    SimRig rig(false);
    ASSERT_TRUE(rig.start());
    // This generation gets one command per selected output instead of a common mask. Mask 0x105
    // selects bits 0, 2 and 8, and level 0x04 raises output 2 alone. Byte 2 of each command is the
    // output and byte 5 its level.
    EXPECT_TRUE(rig.exec->setOutPortStateAll(0x105, 0x04));
    const auto sent = rig.card.commands(0x0111);
    ASSERT_EQ(sent.size(), 2u);  // outputs 0 and 2; bit 8 is beyond the card's outputs
    EXPECT_EQ(sent[0][2], 0);
    EXPECT_EQ(sent[0][5], 0);
    EXPECT_EQ(sent[1][2], 2);
    EXPECT_EQ(sent[1][5], 1);
    // The fault settings are copied, changed in one field and written back, so the other settings
    // keep their values.
    auto f = rig.card.faults();
    f.silent = true;
    rig.card.setFaults(f);
    // With a card that no longer answers, the combined call has to report failure even though it
    // consists of separate commands.
    EXPECT_FALSE(rig.exec->setOutPortStateAll(0x05, 0x04));
}

TEST(Fly, WatchdogReportsTheCardsRefusal) {
    SimRig rig(true);
    ASSERT_TRUE(rig.start());
    auto& e7 = static_cast<Executor7&>(*rig.exec);
    EXPECT_TRUE(e7.setWatchDog(true, 500));
    const auto sent = rig.card.commands(0xAA24);
    ASSERT_EQ(sent.size(), 1u);
    // The time of 500 is 0x01F4, high byte first in bytes 6 and 7.
    EXPECT_EQ(slice(sent[0], 4, 4), (Bytes{1, 0, 0x01, 0xF4}));
    auto f = rig.card.faults();
    // The card still answers here but with a non-zero status, so a reply alone must not count as
    // success.
    f.status = 1;
    rig.card.setFaults(f);
    EXPECT_FALSE(e7.setWatchDog(true, 500));
}

TEST(Fly, GalvoBoxAndBitmapLevels) {
    SimRig rig(true);
    ASSERT_TRUE(rig.start());
    auto& e7 = static_cast<Executor7&>(*rig.exec);
    GalvoParam galvo;
    ASSERT_TRUE(e7.sendGalvoBoxParam(galvo));
    galvo.bXYFlip = true;
    galvo.bXInvert = true;
    ASSERT_TRUE(e7.sendGalvoBoxParam(galvo));
    std::vector<uint8_t> levels(81, 1);
    // 81 levels are refused and must queue nothing; 80 levels pack eight to a byte, which gives
    // the ten bytes of 0xFF checked below.
    EXPECT_FALSE(e7.sendBitmapLight(levels.data(), 81));
    EXPECT_TRUE(e7.sendBitmapLight(levels.data(), 80));
    FlyParam fly;
    fly.encoderIndex = 5;  // no such encoder: the first one
    EXPECT_TRUE(e7.sendEncoderParam(fly));
    const auto cmds = rig.flushed();
    ASSERT_EQ(cmds.size(), 4u);
    const int16_t plain[10] = {0, 0, 0, 0, 16384, 0, 0, 16384, 0, 0};
    // Compared with the plain case, the XY flip moves the two factors from entries 4 and 7 to 5
    // and 6, and the X inversion makes entry 5 negative.
    const int16_t swapped[10] = {0, 0, 0, 0, 0, -16384, 16384, 0, 0, 0};
    for (size_t i = 0; i < 10; ++i) {
        EXPECT_EQ(int16_t(be(cmds[0], 4 + 2 * i, 2)), plain[i]) << i;
        EXPECT_EQ(int16_t(be(cmds[1], 4 + 2 * i, 2)), swapped[i]) << i;
    }
    EXPECT_EQ(slice(cmds[2], 4, 10), Bytes(10, 0xFF));
    EXPECT_EQ(cmds[3][8], 1);
}

// A field of 100 reaches from -50 to 50. Points beyond it are replaced by the edge, and a point
// already on the edge must not then appear twice. The set and actual lists are paired by index, so
// both have to lose the same entries.
TEST(EqualScale, ListsHeldWithinTheField) {
    struct Case {
        const char* name;
        std::vector<double> in;
        std::vector<double> out;
    };
    const Case cases[] = {
        {"edges replace the points beyond", {-60, -40, 0, 40, 60}, {-50, -40, 0, 40, 50}},
        {"edge points that coincide appear once", {-60, -50, 0, 50, 60}, {-50, 0, 50}},
        {"a first point at the start is dropped", {0, 20, 40}, {20, 40}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GalvoEquiScale scale;
        scale.setValX = scale.actualValX = c.in;
        // The Y lists start their own walk: what the X walk ended on must not decide their first point.
        scale.setValY = scale.actualValY = {-40, 0, 40};
        CheckEquiscaleData(scale, 100);
        EXPECT_EQ(scale.setValX, c.out);
        EXPECT_EQ(scale.actualValX, c.out);
        EXPECT_EQ(scale.setValY, (std::vector<double>{-40, 0, 40}));
    }
}

TEST(EqualScale, SentListsHaveFiniteSlopes) {
    SimRig rig(true);
    ASSERT_TRUE(rig.start());
    auto& e7 = static_cast<Executor7&>(*rig.exec);
    GalvoParam galvo;
    galvo.galvoSize = 100;
    galvo.setResolution(65535);
    galvo.equiCorPar.bEquiScaleCor = true;
    // After the field limit is applied, -60 and -50 would both be -50. A slope between two equal
    // points divides zero by zero, so the duplicate has to go before the slopes are computed.
    galvo.equiCorPar.setValX = galvo.equiCorPar.actualValX = {-60, -50, 0, 50, 60};
    galvo.equiCorPar.setValY = galvo.equiCorPar.actualValY = {-20, 20};
    ASSERT_TRUE(e7.sendGalvoEquiScaleParam(galvo));
    const auto cmds = rig.flushed();
    // The X list shrinks from five points to three while Y keeps its two. The X header is command
    // 0 with its points at 1 to 3, and the Y header is command 4 with its points from 5 on.
    ASSERT_EQ(cmds.size(), 2u + 3 + 2 + 2);
    EXPECT_EQ(op(cmds[0]), 0x02A0);
    EXPECT_EQ(cmds[0][4], 1);
    EXPECT_EQ(cmds[4][4], 2);
    // The check starts at the second point because a slope needs a point before it.
    for (size_t i = 2; i <= 3; ++i) EXPECT_EQ(be(cmds[i], 12, 2), 4096u) << i;  // slope 1
    EXPECT_EQ(be(cmds[1], 6, 3), 0u);  // −50 mm: the edge of the field
    EXPECT_EQ(op(cmds[5]), 0x02A1);
}
