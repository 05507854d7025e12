// The markers that turn an extension axis between marks: ring and rotary text (a block per unit
// path along the circumference), rotary angle (a fixed angle per object or per step of a turn)
// and ruler (ticks spread along the axis). Turns with their carried fractions, the turn back,
// previews, and the settings refused before any move.
#include "axisRig.h"

#include "mark/markErrors.h"
#include "mark/marker/axRingMarker.h"
#include "mark/marker/axRotTextMarker.h"
#include "mark/marker/axSupRulerMarker.h"
#include "mark/marker/axisPulseTable.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using namespace marktest;
using Turns = std::vector<std::string>;

// The x of every line end the executor was asked for.
std::vector<double> lineXs(const AxisRig& rig) {
    std::vector<double> out;
    for (const std::string& l : rig.lines()) {
        double x = 0;
        std::sscanf(l.c_str(), "lineAbs(%lf", &x);
        out.push_back(x);
    }
    return out;
}

// The x of every move of a preview (which traces with the laser off).
std::vector<double> traceXs(const AxisRig& rig) {
    std::vector<double> out;
    for (const std::string& m : rig.motions()) {
        double x = 0;
        if (m.compare(0, 5, "delay") != 0 && std::sscanf(m.c_str(), "%*[a-zA-Z](%lf", &x) == 1) out.push_back(x);
    }
    return out;
}

AxRingCtrlData ring(bool toZero = false) {
    AxRingCtrlData c;
    c.diameter = 20;
    c.bToZero = toZero;
    return c;
}

AxRotTextCtrlData rotText(bool toZero = false) {
    AxRotTextCtrlData c;
    c.diameter = 20;
    c.bToZero = toZero;
    return c;
}

// ---- ring and rotary text ----

TEST(AxBlocks, UnitPathsAreOrderedAlongTheCircumference) {
    const MarkDataList list = {unitsItem({{{4.5, 0}, {5.5, 0}}, {{0.5, 0}, {1.5, 0}}}),
                               unitsItem({{{2.5, 1}, {3.5, 1}}, {{5.5, 2}, {6.5, 2}}}),
                               unitsItem({{{1.5, 3}, {2.5, 3}}, {{3.5, 3}, {4.5, 3}}})};
    auto centres = [](const MarkDataList& blocks) {
        std::vector<double> out;
        for (const MarkData& b : blocks) {
            EXPECT_EQ(b.units.size(), 1u);
            EXPECT_EQ(b.dataInfo(), nullptr) << "a block is plain path data";
            out.push_back(b.bound.x + b.bound.width / 2);
        }
        return out;
    };
    AxRingCtrlData ctrl = ring();
    EXPECT_EQ(centres(AxRingMarker::subDivMarkData(list, ctrl)), (std::vector<double>{1, 2, 3, 4, 5, 6}));
    ctrl.bPathHeadOn = true;
    EXPECT_EQ(centres(AxRingMarker::subDivMarkData(list, ctrl)), (std::vector<double>{6, 5, 4, 3, 2, 1}));
    AxRotTextCtrlData text = rotText();
    text.mainDir = 1;
    const MarkDataList byY = AxRotTextMarker::subDivMarkData(list, text);
    ASSERT_EQ(byY.size(), 6u);
    EXPECT_EQ(byY.back().bound.y, 3);
}

// Diameter 20 and 10000 pulses per turn: 159.15494 pulses per mm. Pieces centred at 10 and 30
// turn by 1591 and 3183 (the fraction carried), 4774 in all, and back by -4774.
TEST(AxBlocks, EachPieceIsTurnedUnderTheScannerAndMarkedCentred) {
    for (int markType : {int(kMarkAxRing), int(kMarkAxRotText)}) {
        AxisRig rig;
        ASSERT_EQ(rig.open(), 0u);
        const MarkCtrlData job = markType == kMarkAxRing ? AxisRig::modeJob(markType, ring(true))
                                                         : AxisRig::modeJob(markType, rotText(true));
        ASSERT_EQ(rig.run({strokeAt(30), strokeAt(10)}, job), 0u) << markType;
        EXPECT_EQ(rig.turns(), (Turns{"1591", "3183", "-4774"})) << markType;
        EXPECT_EQ(lineXs(rig), (std::vector<double>{0.5, 0.5})) << "each stroke centred on the scanner";
    }
}

TEST(AxBlocks, TheFarEndFirstAndTheGapPerBlock) {
    AxisRig rig;
    ASSERT_EQ(rig.open(), 0u);
    AxRotTextCtrlData headOn = rotText();
    headOn.bPathHeadOn = true;
    ASSERT_EQ(rig.run({strokeAt(10), strokeAt(30)}, AxisRig::modeJob(kMarkAxRotText, headOn)), 0u);
    EXPECT_EQ(rig.turns(), (Turns{"4774", "-3182"})) << "from 0 to the farthest centre first";

    // Blocks 10 mm apart with a gap of 0.5 mm per block turn as if 10.5 mm apart.
    AxRotTextCtrlData gap = rotText();
    gap.blockGapCompensate = 0.5f;
    ASSERT_EQ(rig.run({strokeAt(10), strokeAt(20), strokeAt(30)}, AxisRig::modeJob(kMarkAxRotText, gap)), 0u);
    const Turns turns = rig.turns();
    ASSERT_EQ(turns.size(), 3u);
    EXPECT_EQ(turns[0], "1591");
    const double perMm = 10000 / (20 * 3.141592653589793);
    int64_t total = 0;
    for (const std::string& t : turns) total += std::stoll(t);
    EXPECT_EQ(total, int64_t(31 * perMm)) << "to 31 mm: the last centre and two gaps";
    for (size_t i = 1; i < 3; ++i) EXPECT_NEAR(std::stod(turns[i]), 10.5 * perMm, 1) << i;
}

// A job of no unit paths (the controller refuses a job of no items at all).
TEST(AxBlocks, AJobWithoutPathsTurnsNothingButStillReturns) {
    AxisRig rig;
    ASSERT_EQ(rig.open(), 0u);
    ASSERT_EQ(rig.run({specialItem(MarkDataInfoTimer())}, AxisRig::modeJob(kMarkAxRing, ring(true))), 0u);
    EXPECT_EQ(rig.turns(), (Turns{"0"}));
}

// A homing axis goes home at the end instead of turning back.
TEST(AxBlocks, AHomingAxisSearchesItsHome) {
    ExtAxisPar homing = testAxis();
    homing.setting.zeroEnable = true;
    AxisRig rig(homing);
    ASSERT_EQ(rig.open(), 0u);
    ASSERT_EQ(rig.run({strokeAt(10)}, AxisRig::modeJob(kMarkAxRing, ring(true))), 0u);
    EXPECT_EQ(rig.turns(), (Turns{"1591", "home"}));
}

// A rotary text job over the loopback socket: between characters the card receives the axis
// turn (V7 0x03A0, V5 0x0230), and each character's lines come after its turn.
TEST(AxBlocks, ARotaryTextJobTurnsTheAxisOnTheCardBetweenCharacters) {
    for (bool v7 : {true, false}) {
        SCOPED_TRACE(v7 ? "V7" : "V5");
        RigOptions options;
        options.network = true;
        options.v7 = v7;
        AxisRig rig(testAxis(), options);
        ASSERT_NE(rig.sim, nullptr);
        ASSERT_EQ(rig.open(), 0u);
        rig.card.clearLog();
        ASSERT_EQ(rig.run({unitsItem({{{4, 0}, {6, 0}}, {{14, 0}, {16, 1}}, {{24, 0}, {26, 0}}})},
                          AxisRig::modeJob(kMarkAxRotText, rotText(true))),
                  0u);
        std::vector<int64_t> asked;
        for (const std::string& t : rig.turns()) asked.push_back(std::stoll(t));
        ASSERT_EQ(asked.size(), 4u);
        EXPECT_EQ(asked[0], 795);
        EXPECT_EQ(asked[0] + asked[1] + asked[2], int64_t(25 * 10000 / (20 * 3.141592653589793)));
        EXPECT_EQ(asked[3], -(asked[0] + asked[1] + asked[2]));
        EXPECT_EQ(rig.cardTurns(v7), asked);
        // Opcodes in the order the card got them: each turn, then the character's lines.
        std::string order;
        for (const std::vector<uint8_t>& c : rig.card.blockCommands()) {
            const unsigned op = be(c, 0, 2);
            if (op == (v7 ? 0x03A0u : 0x0230u)) order += 'T';
            else if (op == (v7 ? cardop::kLineAbs7 : cardop::kLineAbs5) && (order.empty() || order.back() != 'L'))
                order += 'L';
        }
        EXPECT_EQ(order, "TLTLTLT");
    }
}

// A preview shows the first piece again and again; stopped, the axis turns back.
TEST(AxBlocks, APreviewShowsTheFirstPieceAndTurnsBackWhenStopped) {
    AxisRig rig;
    ASSERT_EQ(rig.open(), 0u);
    AxRingCtrlData ctrl = ring();
    ctrl.bRedMarkToZero = true;
    ASSERT_EQ(rig.run({strokeAt(10), strokeAt(30)}, AxisRig::modeJob(kMarkAxRing, ctrl, true)), 0u);
    ASSERT_TRUE(waitFor([&] { return traceXs(rig).size() >= 10; }));
    EXPECT_EQ(rig.ctrl->stopMark(), 0u);
    ASSERT_TRUE(rig.waitIdle());
    EXPECT_EQ(rig.turns(), (Turns{"1591", "-1591"}));
    EXPECT_TRUE(rig.events.matching("error").empty());
}

// ---- rotary angle ----

AxAngleCtrlData angle(int32_t rotType, float gap, int32_t count, bool toZero) {
    AxAngleCtrlData c;
    c.rotType = rotType;
    c.angleGap = gap;
    c.circleCount = count;
    c.bToZero = toZero;
    return c;
}

TEST(AxRotAngle, TurnsByTheAngleAfterEachObjectOrStepOfATurn) {
    struct Case {
        const char* name;
        AxAngleCtrlData ctrl;
        int32_t pitchPulse;
        bool rotary;
        Turns turns;
        size_t lines;  // strokes marked
    };
    const Case cases[] = {
        // In single precision the carried fraction reaches 0.99994, not 1.
        {"30 degrees after each of three objects", angle(1, 30, 0, true), 10000, false, {"833", "833", "833", "-2499"}, 3},
        {"a turn in three steps", angle(2, 0, 3, true), 1000, false, {"333", "333", "334", "-1000"}, 9},
        {"a turn in three steps on a rotary axis", angle(2, 0, 3, true), 1000, true, {"333", "333", "334", "0"}, 9},
        {"no steps", angle(2, 0, 0, true), 1000, false, {"0"}, 0},
        {"another kind", angle(3, 30, 3, false), 1000, false, {}, 0},
    };
    for (const Case& c : cases) {
        ExtAxisPar axis = testAxis();
        axis.setting.pitchPulse = c.pitchPulse;
        axis.setting.bRotAxis = c.rotary;
        AxisRig rig(axis);
        ASSERT_EQ(rig.open(), 0u);
        ASSERT_EQ(rig.run({strokeAt(10), strokeAt(20), strokeAt(30)}, AxisRig::modeJob(kMarkAxAngle, c.ctrl)), 0u)
            << c.name;
        EXPECT_EQ(rig.turns(), c.turns) << c.name;
        EXPECT_EQ(rig.lines().size(), c.lines) << c.name;
    }
}

// One object per step: each is marked centred; a whole turn marks the objects where they are.
TEST(AxRotAngle, ObjectsPerStepAreCentred) {
    AxisRig rig;
    ASSERT_EQ(rig.open(), 0u);
    ASSERT_EQ(rig.run({strokeAt(10), strokeAt(30)}, AxisRig::modeJob(kMarkAxAngle, angle(1, 30, 0, false))), 0u);
    EXPECT_EQ(lineXs(rig), (std::vector<double>{0.5, 0.5}));
    ASSERT_EQ(rig.run({strokeAt(10)}, AxisRig::modeJob(kMarkAxAngle, angle(2, 0, 2, false))), 0u);
    EXPECT_EQ(lineXs(rig), (std::vector<double>{10.5, 10.5}));
}

TEST(AxRotAngle, APreviewNeverTurnsTheAxis) {
    AxisRig rig;
    ASSERT_EQ(rig.open(), 0u);
    ASSERT_EQ(rig.run({strokeAt(10), strokeAt(30)}, AxisRig::modeJob(kMarkAxAngle, angle(1, 30, 0, true), true)),
              0u);
    ASSERT_TRUE(waitFor([&] { return traceXs(rig).size() >= 10; }));
    EXPECT_EQ(rig.ctrl->stopMark(), 0u);
    ASSERT_TRUE(rig.waitIdle());
    EXPECT_TRUE(rig.turns().empty());
    for (double x : traceXs(rig)) EXPECT_LE(std::fabs(x), 0.5) << "only the first object, centred";
}

// ---- ruler ----

AxSupRulerCtrlData ruler(int32_t rType, float space, int32_t ticks, bool toZero = false) {
    AxSupRulerCtrlData c;
    c.rType = rType;
    c.minSpace = space;
    c.tickCount = ticks;
    c.bToZero = toZero;
    return c;
}

TEST(AxSupRuler, ObjectsGoToTheTickTheirCentreFallsIn) {
    struct Case {
        const char* name;
        float space;
        std::vector<double> centres;
        std::vector<std::vector<double>> ticks;
    };
    const Case cases[] = {
        // Interval -1 .. 1 takes what lies before it; an object on a border goes to the earlier
        // tick; the last tick takes what lies beyond.
        {"spacing 2", 2, {-3, 0.9, 1.0, 3.0, 9}, {{-3, 0.9, 1.0}, {3.0}, {9}}},
        {"spacing -2 mirrors the intervals", -2, {3, -0.9, -1.0, -3.0, -9}, {{3, -0.9, -1.0}, {-3.0}, {-9}}},
    };
    for (const Case& c : cases) {
        MarkDataList list;
        for (double x : c.centres) list.push_back(strokeAt(x));
        const AxSupRulerCtrlData ctrl = ruler(2, c.space, 3);
        AxSupRulerMarker marker;
        marker.resetTaken(list.size());
        for (int32_t tick = 0; tick < 3; ++tick) {
            MarkDataList out;
            EXPECT_EQ(marker.getTickMarkData(&ctrl, list, tick, out), 0u);
            std::vector<double> got;
            for (const MarkData& d : out) got.push_back(std::round((d.bound.x + d.bound.width / 2) * 1e6) / 1e6);
            EXPECT_EQ(got, c.ticks[size_t(tick)]) << c.name << " tick " << tick;
        }
    }
    AxSupRulerMarker marker;
    MarkDataList out;
    EXPECT_EQ(marker.getTickMarkData(nullptr, {}, 0, out), markerr::kBadExtParam);
}

// A linear ruler: 1000 pulses per 5 mm, ticks 2 mm apart advance 400 pulses; the objects of
// tick i are marked moved back by i ticks.
TEST(AxSupRuler, TicksAdvanceTheAxisAndShiftTheirObjects) {
    ExtAxisPar linear = testAxis();
    linear.setting.pitchPulse = 1000;
    linear.setting.screwPitch = 5;
    AxisRig rig(linear);
    ASSERT_EQ(rig.open(), 0u);
    ASSERT_EQ(rig.run({strokeAt(0), strokeAt(2), strokeAt(4)}, AxisRig::modeJob(kMarkAxSupRuler, ruler(1, 2, 3, true))),
              0u);
    EXPECT_EQ(rig.turns(), (Turns{"400", "400", "400", "-1200"}));
    EXPECT_EQ(lineXs(rig), (std::vector<double>{0.5, 0.5, 0.5}));

    ASSERT_EQ(rig.run({strokeAt(0), strokeAt(-2)}, AxisRig::modeJob(kMarkAxSupRuler, ruler(1, -2, 2))), 0u);
    EXPECT_EQ(rig.turns(), (Turns{"-400", "-400"})) << "a negative spacing turns the other way";

    // Rotary rulers count degrees: 10000 pulses per turn, 9 degrees a tick; objects centred.
    AxisRig rotary;
    ASSERT_EQ(rotary.open(), 0u);
    ASSERT_EQ(rotary.run({strokeAt(0), strokeAt(9)}, AxisRig::modeJob(kMarkAxSupRuler, ruler(2, 9, 2))), 0u);
    EXPECT_EQ(rotary.turns(), (Turns{"250", "250"}));
    EXPECT_EQ(lineXs(rotary), (std::vector<double>{0.5, 0.5}));
}

TEST(AxSupRuler, OtherKindsAndNoTicksMarkNothing) {
    for (const AxSupRulerCtrlData& ctrl : {ruler(4, 2, 3, true), ruler(1, 2, 0, true)}) {
        AxisRig rig;
        ASSERT_EQ(rig.open(), 0u);
        ASSERT_EQ(rig.run({strokeAt(0)}, AxisRig::modeJob(kMarkAxSupRuler, ctrl)), 0u);
        EXPECT_EQ(rig.turns(), (Turns{"0"})) << "only the return of nothing";
        EXPECT_TRUE(rig.lines().empty());
    }
}

// ---- refusals ----

TEST(AxisMarkers, JobsThatCannotTurnAreRefusedBeforeAnyMove) {
    AxRingCtrlData otherAxis = ring();
    otherAxis.axisId = 1;
    AxRingCtrlData flatRing = ring();
    flatRing.diameter = 0;
    AxRotTextCtrlData nanText = rotText();
    nanText.diameter = NAN;
    AxAngleCtrlData nanAngle = angle(1, NAN, 0, true);
    AxSupRulerCtrlData nanRuler = ruler(1, NAN, 3, true);
    AxSupRulerCtrlData rulerAxis = ruler(1, 2, 3);
    rulerAxis.axisId = 1;
    struct Case {
        const char* name;
        MarkCtrlData job;
        SdkError result;
    };
    const Case cases[] = {
        {"a ring without its record", AxisRig::modeJob(kMarkAxRing, rotText()), markerr::kBadExtParam},
        {"rotary text without its record", AxisRig::modeJob(kMarkAxRotText, ring()), markerr::kBadExtParam},
        {"an angle without its record", AxisRig::modeJob(kMarkAxAngle, ring()), markerr::kBadExtParam},
        {"a ruler without its record", AxisRig::modeJob(kMarkAxSupRuler, ring()), markerr::kBadExtParam},
        {"a ring on an axis the board lacks", AxisRig::modeJob(kMarkAxRing, otherAxis), err::kIllegalParam},
        {"a ruler on an axis the board lacks", AxisRig::modeJob(kMarkAxSupRuler, rulerAxis), err::kIllegalParam},
        {"a ring of diameter 0", AxisRig::modeJob(kMarkAxRing, flatRing), err::kIllegalParam},
        {"rotary text of a diameter that is not a number", AxisRig::modeJob(kMarkAxRotText, nanText),
         err::kIllegalParam},
        {"an angle that is not a number", AxisRig::modeJob(kMarkAxAngle, nanAngle), err::kIllegalParam},
        {"a spacing that is not a number", AxisRig::modeJob(kMarkAxSupRuler, nanRuler), err::kIllegalParam},
    };
    for (const Case& c : cases) {
        AxisRig rig;
        ASSERT_EQ(rig.open(), 0u);
        EXPECT_EQ(rig.run({strokeAt(10), strokeAt(30)}, c.job), c.result) << c.name;
        EXPECT_TRUE(rig.turns().empty()) << c.name;
        EXPECT_TRUE(rig.lines().empty()) << c.name;
    }
}

// The axis references outlive static destruction: a controller may go after it has begun (the
// input supervision's stop relay lets go of clients on its own thread while the program ends),
// and forgets its axes then. Run in a fresh process, so that the table is made after the
// controller stand-in and would be destroyed before it.
TEST(AxisPulseTableDeathTest, OutlivesStaticDestruction) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            struct LateController {
                ~LateController() { AxisPulseTable::instance().forget(reinterpret_cast<const MarkerHost*>(this)); }
            };
            static LateController late;
            const auto* control = reinterpret_cast<const MarkerHost*>(&late);
            for (int32_t axis = 0; axis < 4; ++axis) AxisPulseTable::instance().add(control, axis, 100 + axis);
            std::exit(AxisPulseTable::instance().position(control, 2) == 102 ? 0 : 3);
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace
