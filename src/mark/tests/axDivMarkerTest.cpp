// Rotary division: the block table, clipping at block borders (by hand and against shapely),
// and the pass on the simulated card: the turns with their carried fractions, the shift across
// the division, the turn back, the preview and the settings that are refused before any move.
#include "axisRig.h"

#include "mark/markErrors.h"
#include "mark/marker/axDivMarker.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using namespace marktest;

// The diameter of 20 fixes the scale the turn tests count on: 10000 pulses over a circumference of
// 62.83 mm. With useCustom set the step plays no part, so the custom cases pass a step of 0 and
// still get blocks. Tests that need another direction, a turn back or a shift set those fields on
// the returned copy.
AxDivCtrlData division(float step, std::vector<float> custom = {}, bool useCustom = false) {
    AxDivCtrlData c;
    c.stepLen = step;
    c.diameter = 20;
    c.bDivMark = useCustom;
    c.vDivStep = std::move(custom);
    return c;
}

// The block lengths without the border tolerances, to the nearest 1e-3 mm.
std::vector<double> lengths(const std::vector<RectF2d>& blocks, bool alongX) {
    std::vector<double> out;
    // Rounding takes the tolerances of 1e-4 and 1e-5 out, so the lists can be compared exactly:
    // 3.0001 and 2.99999 both become 3.
    for (const RectF2d& b : blocks) out.push_back(std::round((alongX ? b.width : b.height) * 1000) / 1000);
    return out;
}

TEST(AxDivBlocks, LengthsFollowTheStepOrTheCustomList) {
    struct Case {
        const char* name;
        AxDivCtrlData ctrl;
        double width;
        std::vector<double> lengths;
    };
    // A length that overruns the data is cut to what is left: custom 6, 6 on 10 gives 6 and then
    // 4. A list that ends early gets one more block for the rest: 2, 5 on 10 leaves 3.
    const Case cases[] = {
        {"step 3 on 10", division(3), 10, {3, 3, 3, 1}},
        {"step 3 on 9: the last step is the rest", division(3), 9, {3, 3, 3}},
        {"a step longer than the data", division(30), 10, {10}},
        {"custom 2, 5 on 10", division(0, {2, 5}, true), 10, {2, 5, 3}},
        {"custom 6, 6 on 10", division(0, {6, 6}, true), 10, {6, 4}},
        {"an empty custom list", division(0, {}, true), 10, {10}},
    };
    for (const Case& c : cases) {
        // The data starts at -2 rather than 0, so a length measured from the origin instead of
        // from the data's edge would show here.
        const std::vector<RectF2d> blocks = AxDivMarker::calDivBlock(c.ctrl, RectF2d(-2, 1, c.width, 4));
        EXPECT_EQ(lengths(blocks, true), c.lengths) << c.name;
        AxDivCtrlData alongY = c.ctrl;
        // Along Y the table runs from the top down, so the same list is expected in the same
        // order, with the short rest at the bottom.
        alongY.mainDir = 1;
        EXPECT_EQ(lengths(AxDivMarker::calDivBlock(alongY, RectF2d(1, -2, 4, c.width)), false), c.lengths) << c.name;
    }
}

TEST(AxDivBlocks, BordersCarryTheirTolerances) {
    // Step 3 on 7 gives a first, a middle and a last block. The outer edges are pushed out by
    // 1e-4, so the first runs from -0.0001 to 3 and the last from 6 to 7.0001. The middle one
    // stops at 5.99999, just short of its neighbour. Across the division both sides are widened,
    // hence 2 + 2e-4.
    const std::vector<RectF2d> x = AxDivMarker::calDivBlock(division(3), RectF2d(0, 0, 7, 2));
    ASSERT_EQ(x.size(), 3u);
    EXPECT_NEAR(x[0].x, -1e-4, 1e-12);
    EXPECT_NEAR(x[0].width, 3 + 1e-4, 1e-12);
    EXPECT_NEAR(x[1].x, 3, 1e-12);
    EXPECT_NEAR(x[1].width, 3 - 1e-5, 1e-12) << "a middle block's far edge is pulled in";
    EXPECT_NEAR(x[2].width, 1 + 1e-4, 1e-6);
    EXPECT_NEAR(x[1].y, -1e-4, 1e-12);
    EXPECT_NEAR(x[1].height, 2 + 2e-4, 1e-12);

    AxDivCtrlData down = division(3);
    down.mainDir = 1;
    const std::vector<RectF2d> y = AxDivMarker::calDivBlock(down, RectF2d(0, 0, 2, 7));
    ASSERT_EQ(y.size(), 3u);
    // The data ends at 7, so the first block of 3 starts at 7 - 3 = 4, and its outer tolerance
    // goes on top.
    EXPECT_NEAR(y[0].y, 4, 1e-12) << "from the top down";
    EXPECT_NEAR(y[0].height, 3 + 1e-4, 1e-12);
    // Going down, the far edge of the middle block is its lower one, so the 1e-5 raises y from 1
    // to 1.00001.
    EXPECT_NEAR(y[1].y, 1 + 1e-5, 1e-12);
    EXPECT_NEAR(y[2].y, -1e-4, 1e-6);
    EXPECT_NEAR(y[2].x, -1e-4, 1e-12);
}

// The default type makes a line path; the dot test passes DataMarker::kDotPath instead.
PathData line(const std::vector<PointF2d>& points, uint8_t type = 1) {
    PathData p;
    p.pathType = type;
    for (const PointF2d& q : points) p.points.emplace_back(q.x, q.y);
    return p;
}

// Each piece gets its own brackets, so a line wrongly joined or split changes the text even when
// its points are right. No pieces give an empty string, which is what the "outside" case expects.
std::string text(const std::vector<PathData>& pieces) {
    std::string out;
    char buf[64];
    for (const PathData& p : pieces) {
        out += "[";
        for (const MPointF2d& q : p.points) {
            std::snprintf(buf, sizeof buf, "(%.4g,%.4g)", q.x, q.y);
            out += buf;
        }
        out += "]";
    }
    return out;
}

TEST(AxDivClipping, LinesAreCutAtTheBorders) {
    // This block is written by hand and has no tolerances, so the cuts fall on exactly 0 and 10.
    const RectF2d block(0, 0, 10, 10);
    struct Case {
        const char* name;
        std::vector<PointF2d> points;
        std::string pieces;
    };
    // Testing the end points alone would not be enough: "only crossing" has both ends outside and
    // still leaves a piece. In "leaving and coming back" the stretch at x = 15 is dropped and the
    // return at (10,8) opens a second piece, so no line is drawn along the border.
    const Case cases[] = {
        {"inside", {{1, 1}, {2, 2}, {3, 1}}, "[(1,1)(2,2)(3,1)]"},
        {"leaving", {{5, 5}, {15, 5}}, "[(5,5)(10,5)]"},
        {"entering", {{-5, 5}, {5, 5}, {6, 6}}, "[(0,5)(5,5)(6,6)]"},
        {"only crossing", {{-5, 5}, {15, 5}}, "[(0,5)(10,5)]"},
        {"leaving and coming back", {{5, 5}, {15, 5}, {15, 8}, {5, 8}}, "[(5,5)(10,5)][(10,8)(5,8)]"},
        {"outside", {{20, 20}, {30, 30}}, ""},
        {"a single point inside", {{4, 4}}, "[(4,4)]"},
    };
    for (const Case& c : cases) {
        std::vector<PathData> out;
        // The call returns true even when nothing of the line lies inside; an empty result is not
        // an error.
        EXPECT_TRUE(AxDivMarker::getLinesInBlk(line(c.points), block, out));
        EXPECT_EQ(text(out), c.pieces) << c.name;
    }
}

// A dot on the border between two blocks passes the inside test of both.
TEST(AxDivClipping, DotsOnABorderGoWithBothBlocks) {
    // The first block ends at 5 and the second starts at 5, with no gap because neither is a
    // middle block. The dot at x = 5 therefore belongs to both, while 2 and 8 belong to one each.
    const std::vector<RectF2d> blocks = AxDivMarker::calDivBlock(division(5), RectF2d(0, 0, 10, 2));
    ASSERT_EQ(blocks.size(), 2u);
    const PathData dots = line({{5, 1}, {2, 1}, {8, 1}}, DataMarker::kDotPath);
    UnitPath unit;
    unit.pen = 3;
    unit.paths.push_back(dots);
    UnitPath first, second;
    AxDivMarker::getPathInBlk(unit, blocks[0], first);
    AxDivMarker::getPathInBlk(unit, blocks[1], second);
    ASSERT_EQ(first.paths.size(), 1u);
    EXPECT_EQ(first.pen, 3);
    // The dots keep their order from the source path and stay together in one path.
    EXPECT_EQ(text(first.paths), "[(5,1)(2,1)]");
    EXPECT_EQ(text(second.paths), "[(5,1)(8,1)]");
}

// The pieces of a zig-zag cut by every block of a division, against GEOS's intersection of the
// same line with the same rectangles: the same number of pieces and the same length inside.
TEST(AxDivClipping, AgreesWithShapely) {
#ifndef MARK_TEST_PYTHON
    GTEST_SKIP() << "python3 not found";
#else
    // The import runs in a process of its own; a non-zero exit status means the module cannot be
    // loaded, and the test is skipped rather than failed.
    const std::string probe = std::string(MARK_TEST_PYTHON) + " -c 'import shapely' 2>/dev/null";
    if (std::system(probe.c_str()) != 0) GTEST_SKIP() << "shapely is not installed";
    std::vector<PointF2d> zigzag;
    // The 41 points run from x = -1.3 to 27.9, the full width of the rectangle below. Point 38
    // lies at y = 8.2 + 14.06 = 22.26, above the rectangle's top at 22, so the last block must
    // yield two pieces.
    for (int i = 0; i <= 40; ++i) zigzag.emplace_back(i * 0.73 - 1.3, (i % 3) * 4.1 - (i % 2) * 2.9 + 0.37 * i);
    const RectF2d rect(-1.3, -3, 29.2, 25);
    const std::vector<RectF2d> blocks = AxDivMarker::calDivBlock(division(4.3f), rect);
    // 29.2 / 4.3 makes seven blocks; the check keeps the comparison from passing on an empty or
    // tiny table.
    ASSERT_GT(blocks.size(), 5u);

    // The shell gets the program in single quotes, so the Python text may use only double quotes.
    std::string script = std::string(MARK_TEST_PYTHON) + " -c 'from shapely.geometry import LineString, box\nl = LineString([";
    char buf[160];
    for (const PointF2d& p : zigzag) {
        // 17 significant digits bring a double back unchanged, so both sides cut the same
        // geometry.
        std::snprintf(buf, sizeof buf, "(%.17g,%.17g),", p.x, p.y);
        script += buf;
    }
    script += "])\nfor b in [";
    for (const RectF2d& b : blocks) {
        std::snprintf(buf, sizeof buf, "(%.17g,%.17g,%.17g,%.17g),", b.x, b.y, b.x + b.width, b.y + b.height);
        script += buf;
    }
    // An intersection can be one line or a collection. Points where the line merely touches a box
    // and empty lines of length 0 are dropped, so that they do not count as pieces.
    script +=
        "]:\n  g = l.intersection(box(*b))\n  parts = [g] if g.geom_type == \"LineString\" else list(g.geoms)\n"
        "  parts = [p for p in parts if p.geom_type == \"LineString\" and p.length > 0]\n"
        "  print(len(parts), \"%.12f\" % sum(p.length for p in parts))'";
    FILE* pipe = popen(script.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    for (const RectF2d& block : blocks) {
        int count = 0;
        double length = 0;
        // The script prints one row per block in table order, so the rows must be read in that
        // same order. If Python fails, no row arrives and the read stops the test here.
        ASSERT_EQ(std::fscanf(pipe, "%d %lf", &count, &length), 2);
        std::vector<PathData> pieces;
        AxDivMarker::getLinesInBlk(line(zigzag), block, pieces);
        double ours = 0;
        for (const PathData& p : pieces)
            for (size_t i = 1; i < p.points.size(); ++i)
                ours += std::hypot(p.points[i].x - p.points[i - 1].x, p.points[i].y - p.points[i - 1].y);
        // The count catches pieces joined or split wrongly, which the total length alone would not
        // show.
        EXPECT_EQ(int(pieces.size()), count) << block.x;
        EXPECT_NEAR(ours, length, 1e-6) << block.x;
    }
    pclose(pipe);
#endif
}

MarkCtrlData divJob(const AxDivCtrlData& ctrl, bool red = false) { return AxisRig::modeJob(kMarkAxDiv, ctrl, red); }

// Diameter 20 and 10000 pulses per turn: 159.15494 pulses per mm, so blocks 10 mm apart turn
// by 1591 and 1592 pulses in turn as the fraction is carried; the turn back is minus the sum.
TEST(AxDivMarking, TurnsEachBlockUnderTheScannerAndBack) {
    AxisRig rig;
    ASSERT_EQ(rig.open(), 0u);
    AxDivCtrlData ctrl = division(10);
    ctrl.bToZero = true;
    ASSERT_EQ(rig.run({pathItem({{0, 0}, {60, 0}})}, divJob(ctrl)), 0u);
    const std::vector<std::string> turns = rig.turns();
    // 60 mm in steps of 10 makes six blocks, and bToZero adds the seventh turn.
    ASSERT_EQ(turns.size(), 6u + 1u);
    int64_t total = 0;
    for (size_t i = 0; i < 6; ++i) {
        const int64_t t = std::stoll(turns[i]);
        // Ten millimetres are 1591.549 pulses. The first turn is left out because it covers only
        // half a step, and for the same reason the comparison with the turn before starts at the
        // third.
        if (i > 0) EXPECT_TRUE(t == 1591 || t == 1592) << i << ": " << t;
        if (i > 1) EXPECT_NE(t, std::stoll(turns[i - 1])) << "the carried fraction alternates the turns";
        total += t;
    }
    // 5 mm are 795.77 pulses: 795 are sent and 0.77 is carried, so the next turn is 1592, then
    // 1591, and so on to a total of 8753.
    EXPECT_EQ(turns[0], "795") << "from 0 to the first block's centre, 5 mm";
    EXPECT_EQ(std::stoll(turns[6]), -total);
    // Each block's part of the line, centred: 10 mm long, from -5 to 5 (the card gets it in
    // steps), so every block's line ends at 5.
    int ends = 0;
    for (const std::string& l : rig.lines()) {
        double x = 0;
        std::sscanf(l.c_str(), "lineAbs(%lf", &x);
        // The start at -5 is not itself a line end, so every reported end lies beyond it.
        EXPECT_GT(x, -5) << l;
        EXPECT_LT(x, 5 + 1e-4) << l;
        ends += std::fabs(x - 5) < 1e-4;
    }
    EXPECT_EQ(ends, 6);
}

TEST(AxDivMarking, TheShiftAcrossGrowsWithTheBlockIndex) {
    AxisRig rig;
    ASSERT_EQ(rig.open(), 0u);
    AxDivCtrlData ctrl = division(10);
    ctrl.dislocCompensate = 0.5f;
    ASSERT_EQ(rig.run({pathItem({{0, 2}, {30, 2}})}, divJob(ctrl)), 0u);
    std::vector<double> ys;
    for (const std::string& l : rig.lines()) {
        double x = 0, y = 0;
        std::sscanf(l.c_str(), "lineAbs(%lf,%lf", &x, &y);
        // One line reaches the card in several steps with the same y; keeping only the changes
        // leaves one value per block.
        if (ys.empty() || ys.back() != y) ys.push_back(y);
    }
    // Block i is moved by i times 0.5, so the first stays at 2 and the third is at 3.
    EXPECT_EQ(ys, (std::vector<double>{2, 2.5, 3}));
}

// A simulated job marks the pieces where they are: nothing is shifted and the axis stays.
TEST(AxDivMarking, ASimulationMarksThePiecesUnshifted) {
    AxisRig rig;
    ASSERT_EQ(rig.open(), 0u);
    MarkCtrlData job = divJob(division(10));
    job.bSimulateMark = true;
    ASSERT_EQ(rig.run({pathItem({{0, 0}, {20, 0}})}, job), 0u);
    // Marked for real, these 20 mm would need two turns, so an empty list shows that the
    // simulation took effect.
    EXPECT_TRUE(rig.turns().empty());
}

TEST(AxDivMarking, SettingsThatCannotBeDividedAreRefusedBeforeAnyMove) {
    struct Case {
        const char* name;
        AxDivCtrlData ctrl;
        SdkError result;
    };
    AxDivCtrlData zeroDiameter = division(3), nanDiameter = division(3), otherAxis = division(3);
    zeroDiameter.diameter = 0;
    nanDiameter.diameter = NAN;
    otherAxis.axisId = 1;
    // One bad entry spoils a custom list, even behind a good one. The step of 1e-5 is valid in
    // itself but would cut the 1000 mm line below into about 100 million blocks, hence the
    // different error.
    const Case cases[] = {
        {"a step of 0", division(0), err::kIllegalParam},
        {"a negative step", division(-1), err::kIllegalParam},
        {"a step that is not a number", division(NAN), err::kIllegalParam},
        {"a custom step of 0", division(0, {2, 0}, true), err::kIllegalParam},
        {"a diameter of 0", zeroDiameter, err::kIllegalParam},
        {"a diameter that is not a number", nanDiameter, err::kIllegalParam},
        {"an axis the board lacks", otherAxis, err::kIllegalParam},
        {"more blocks than a pass holds", division(1e-5f), err::kTooManyItems},
    };
    for (const Case& c : cases) {
        // A new rig for each case keeps turns and lines of an earlier one out of the checks for
        // emptiness.
        AxisRig rig;
        ASSERT_EQ(rig.open(), 0u);
        EXPECT_EQ(rig.run({pathItem({{0, 0}, {1000, 0}})}, divJob(c.ctrl)), c.result) << c.name;
        EXPECT_TRUE(rig.turns().empty()) << c.name;
        EXPECT_TRUE(rig.lines().empty()) << c.name;
    }
    // The axis's own parameters are checked as well. A screw pitch of 0 is refused even though the
    // division's turns follow from the diameter and the pulses per turn.
    ExtAxisPar noPulses = testAxis(), noPitch = testAxis();
    noPulses.setting.pitchPulse = 0;
    noPitch.setting.screwPitch = 0;
    for (const ExtAxisPar& axis : {noPulses, noPitch}) {
        AxisRig rig(axis);
        ASSERT_EQ(rig.open(), 0u);
        EXPECT_EQ(rig.run({pathItem({{0, 0}, {10, 0}})}, divJob(division(3))), err::kIllegalParam);
        EXPECT_TRUE(rig.turns().empty());
    }
    AxisRig rig;
    ASSERT_EQ(rig.open(), 0u);
    // The job says division but carries a ring record, which gives kBadExtParam and not the error
    // for bad values.
    EXPECT_EQ(rig.run({pathItem({{0, 0}, {10, 0}})}, AxisRig::modeJob(kMarkAxDiv, AxRingCtrlData())),
              markerr::kBadExtParam);
}

// A preview shows the first block's frame again and again; once stopped, the axis turns back.
TEST(AxDivMarking, APreviewShowsTheFirstBlockAndTurnsBackWhenStopped) {
    AxisRig rig(testAxis(), RigOptions(), 0);
    ASSERT_EQ(rig.open(), 0u);
    AxDivCtrlData ctrl = division(10);
    ctrl.bRedMarkToZero = true;
    ASSERT_EQ(rig.run({pathItem({{0, 0}, {30, 0}})}, divJob(ctrl, true)), 0u);
    // The preview goes on until it is stopped, so the test waits for enough moves before it calls
    // stopMark.
    ASSERT_TRUE(waitFor([&] { return rig.motions().size() >= 12; }));
    EXPECT_EQ(rig.ctrl->stopMark(), 0u);
    ASSERT_TRUE(rig.waitIdle());
    // The line has three blocks, yet there is a single turn out, to the first centre at 5 mm, and
    // the same count back.
    EXPECT_EQ(rig.turns(), (std::vector<std::string>{"795", "-795"}));
    for (const std::string& l : rig.motions()) {
        double x = 0;
        // Delays carry no position and are passed over; for other entries the format skips the
        // command's name and reads the x behind the bracket.
        if (l.compare(0, 5, "delay") == 0 || std::sscanf(l.c_str(), "%*[a-zA-Z](%lf", &x) != 1) continue;
        EXPECT_LE(std::fabs(x), 5.001) << "the frame of the first block, centred: " << l;
    }
}

}  // namespace
