// Rotary move marking: the scanner and the axis follow one planned path as V7 follow commands
// (0x03B1). What the card receives adds up to the path, dot rows step the axis row by row, and
// jobs that cannot be planned or sent are refused before anything moves.
#include "axisRig.h"

#include "mark/markErrors.h"
#include "mark/marker/axRotMoveMarker.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using namespace marktest;

// One follow command as the card received it.
struct Follow {
    uint32_t steps;   // µs
    int position;     // galvo units on the scanner's axis
    bool alongY;      // the scanner works along Y
    bool laser;
    int64_t pulses;   // signed: negative turns backwards
};

std::vector<Follow> follows(const boardsim::SimCard& card) {
    std::vector<Follow> out;
    for (const std::vector<uint8_t>& c : card.blockCommands()) {
        if (c.size() < 4 + 18 || be(c, 0, 2) != 0x03B1) continue;
        Follow f;
        f.steps = be(c, 4, 3);
        f.position = signed24(be(c, 9, 3));
        f.alongY = c[12] & 0x01;
        f.laser = c[12] & 0x80;
        const int64_t count = be(c, 14, 4);
        f.pulses = (c[13] & 0x01) ? -count : count;
        out.push_back(f);
    }
    return out;
}

AxRotMoveCtrlData rotMove(bool toZero = false) {
    AxRotMoveCtrlData c;
    c.fSpeedMotor = 100;
    c.fAccSpeedMotor = 2000;
    c.fSpeedScan = 2000;
    c.fAccSpeedScan = 100000;
    c.fAccSpeed = 5000;
    c.fSpeedStep = 20;
    c.bToZero = toZero;
    return c;
}

// 1000 pulses per mm along the axis (10000 per 10 mm of screw). A line 10 mm along the axis
// (Y) with the laser on, and back to the origin with it off: the pulses add up to 10 mm out and
// 10 mm back, the laser is on only on the way out, and every command fits its fields.
TEST(AxRotMove, ThePlannedPathReachesTheCardAsFollowCommands) {
    RigOptions options;
    options.network = true;
    AxisRig rig(testAxis(), options);
    ASSERT_NE(rig.sim, nullptr);
    ASSERT_EQ(rig.open(), 0u);
    rig.card.clearLog();
    ASSERT_EQ(rig.run({pathItem({{0, 0}, {0, 10}})}, AxisRig::modeJob(kMarkAxRotMove, rotMove(true))), 0u);
    const std::vector<Follow> f = follows(rig.card);
    ASSERT_GT(f.size(), 10u);
    int64_t position = 0, furthest = 0, lit = 0;
    for (const Follow& m : f) {
        EXPECT_FALSE(m.alongY);
        EXPECT_GT(m.steps, 0u);
        EXPECT_LE(m.steps, 65535u);
        position += m.pulses;
        furthest = std::max(furthest, position);
        if (m.laser) {
            EXPECT_GE(m.pulses, 0) << "the laser is on only on the way out";
            lit += m.pulses;
        }
    }
    EXPECT_NEAR(double(furthest), 10000, 1);
    EXPECT_NEAR(double(lit), 10000, 1);
    EXPECT_NEAR(double(position), 0, 1) << "back at the origin";
    EXPECT_TRUE(rig.events.matching("error").empty());
}

// The path runs at its pen's speed, whatever the start way point asked: 50 mm/s, below every
// axis limit, so no lit move is faster and the 10 mm take at least 0.2 s.
TEST(AxRotMove, ThePathRunsAtItsPensSpeed) {
    AxisRig rig;
    rig.ctrl->setPenParam(pens(32, [](PenParam& p) { p.runSpeed = 50; }));
    ASSERT_EQ(rig.open(), 0u);
    rig.card.clearLog();
    ASSERT_EQ(rig.run({pathItem({{0, 0}, {0, 10}})}, AxisRig::modeJob(kMarkAxRotMove, rotMove())), 0u);
    uint64_t litTime = 0;
    for (const Follow& m : follows(rig.card)) {
        if (!m.laser) continue;
        litTime += m.steps;
        // pulses / (1000 per mm) over steps µs, in mm/s; a truncated microsecond allowed.
        EXPECT_LE(double(std::llabs(m.pulses)) / 1000 / ((m.steps + 1) * 1e-6), 50 * 1.001);
    }
    EXPECT_GE(litTime, 200000u);
    EXPECT_LT(litTime, 260000u) << "and not much slower: it ramps up and down within the 10 mm";
}

// Dots at axis coordinates 3, 1 and 3: two rows, 1 first; the axis steps to each with the laser
// off and the scanner marks the row.
TEST(AxRotMove, DotRowsStepTheAxisRowByRow) {
    AxisRig rig;
    ASSERT_EQ(rig.open(), 0u);
    rig.card.clearLog();
    const MarkData dots = pathItem({{2, 3}, {4, 1}, {6, 3}}, 0, DataMarker::kDotPath);
    ASSERT_EQ(rig.run({dots}, AxisRig::modeJob(kMarkAxRotMove, rotMove())), 0u);
    const std::vector<Follow> f = follows(rig.card);
    ASSERT_GE(f.size(), 2u);
    EXPECT_EQ(f[0].pulses, 1000);
    EXPECT_FALSE(f[0].laser);
    EXPECT_EQ(f[1].pulses, 2000);
    EXPECT_FALSE(f[1].laser);
    // A step of 2 mm at the speed reached in 20 ms at 2000 mm/s² lasts 2 / 40 s.
    EXPECT_EQ(f[1].steps, 50000u);
    EXPECT_EQ(rig.rec->count("lineRel"), 3) << "one dwell per dot";
}

TEST(AxRotMove, AV5CardIsRefusedBeforeAnyMove) {
    RigOptions v5;
    v5.v7 = false;
    AxisRig rig(testAxis(), v5);
    ASSERT_EQ(rig.open(), 0u);
    EXPECT_EQ(rig.run({pathItem({{0, 0}, {0, 10}})}, AxisRig::modeJob(kMarkAxRotMove, rotMove())), markerr::kNeedsV7);
    EXPECT_TRUE(rig.lines().empty());
    EXPECT_TRUE(follows(rig.card).empty());
}

TEST(AxRotMove, JobsThatCannotBePlannedAreRefusedBeforeAnyMove) {
    AxRotMoveCtrlData noAcc = rotMove(), nanMotor = rotMove(), otherAxis = rotMove(), nanFilter = rotMove();
    noAcc.fAccSpeed = 0;
    nanMotor.fSpeedMotor = NAN;
    otherAxis.axisId = 1;
    nanFilter.fSharpArcFilter = INFINITY;
    struct Case {
        const char* name;
        MarkCtrlData job;
        float penSpeed;
        SdkError result;
    };
    const Case cases[] = {
        {"no mode record", AxisRig::modeJob(kMarkAxRotMove, AxRingCtrlData()), 100, markerr::kBadExtParam},
        {"an axis the board lacks", AxisRig::modeJob(kMarkAxRotMove, otherAxis), 100, err::kIllegalParam},
        {"no path acceleration", AxisRig::modeJob(kMarkAxRotMove, noAcc), 100, err::kIllegalParam},
        {"a motor speed that is not a number", AxisRig::modeJob(kMarkAxRotMove, nanMotor), 100, err::kIllegalParam},
        {"an endless corner filter", AxisRig::modeJob(kMarkAxRotMove, nanFilter), 100, err::kIllegalParam},
        {"a pen without speed", AxisRig::modeJob(kMarkAxRotMove, rotMove()), 0, err::kIllegalParam},
    };
    for (const Case& c : cases) {
        AxisRig rig;
        rig.ctrl->setPenParam(pens(32, [&](PenParam& p) { p.runSpeed = c.penSpeed; }));
        ASSERT_EQ(rig.open(), 0u);
        rig.card.clearLog();
        EXPECT_EQ(rig.run({pathItem({{0, 0}, {0, 10}})}, c.job), c.result) << c.name;
        EXPECT_TRUE(follows(rig.card).empty()) << c.name;
        EXPECT_TRUE(rig.lines().empty()) << c.name;
    }
}

TEST(AxRotMove, ItemsAreSortedStablyByTheirBound) {
    struct Item {
        RectF2d bound;
        int id;
    };
    auto sorted = [](bool byY, bool reverse) {
        std::vector<Item> items = {{RectF2d(5, 1, 1, 4), 0}, {RectF2d(2, 3, 6, 1), 1}, {RectF2d(2, 0, 1, 1), 2}};
        doSortData(items, byY, reverse);
        std::vector<int> ids;
        for (const Item& i : items) ids.push_back(i.id);
        return ids;
    };
    EXPECT_EQ(sorted(false, false), (std::vector<int>{1, 2, 0})) << "x ascending, equal keys in order";
    EXPECT_EQ(sorted(false, true), (std::vector<int>{1, 0, 2})) << "x + width descending";
    EXPECT_EQ(sorted(true, false), (std::vector<int>{2, 0, 1})) << "y ascending";
    EXPECT_EQ(sorted(true, true), (std::vector<int>{0, 1, 2})) << "y + height descending";
}

}  // namespace
