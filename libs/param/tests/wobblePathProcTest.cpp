// Wobble paths: figure shapes and their phase, the turn at corners, the cases that make
// nothing, and the bounds on bad input.
#include "param/wobblePathProc.h"

#include "utils/sdkError.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// The settings are floats, so limits such as 0.0009 are tested in float precision. Wobbling is on
// unless a case turns it off.
WobblePathProc makeProc(int type, float diaX, float diaY, float space, bool enable = true) {
    WobbleParam par;
    par.bEnable = enable;
    par.wobbleType = type;
    par.wobbleDiaX = diaX;
    par.wobbleDiaY = diaY;
    par.wobbleSpace = space;
    WobblePathProc proc;
    proc.setWobblePar(par);
    return proc;
}

// Ten units along the x axis, so a sample's distance on the path is simply its x before the
// offset. The gray values 5 and 9 differ from 0 to show that they are not carried into the output.
const std::vector<MPointF2d> kStraight = {{0, 0, 5}, {10, 0, 9}};

TEST(WobblePathProcTest, CircleAlongStraightPath) {
    std::vector<MPointF2d> out;
    // Diameter 2 gives radius 1. The second diameter is 1 and has no influence on a circle. With
    // space 1 the path holds 10 loops, hence 10 * 48 + 1 samples.
    ASSERT_EQ(makeProc(0, 2, 1, 1).doWobble(kStraight, out), 0u);
    ASSERT_EQ(out.size(), 481u);  // 48 per loop and the end sample
    EXPECT_NEAR(out[0].x, 0, 1e-12);
    EXPECT_NEAR(out[0].y, 1, 1e-12);
    // With a pitch of 1, sample k belongs to the path point at k / 48. Taking that away leaves the
    // bare offset, whose length must be the radius.
    for (size_t k = 0; k < out.size(); ++k) {
        const double t = k / 48.0;
        EXPECT_NEAR(std::hypot(out[k].x - t, out[k].y), 1, 1e-9) << k;
        EXPECT_EQ(out[k].gray, 0);
    }
    // Turning toward the rear first: counter-clockwise in a y-up frame.
    EXPECT_LT(out[1].x, out[0].x + 1.0 / 48);
    // A quarter loop in, the centre is at 0.25 and the offset points straight back, so x is about
    // -0.75. The distance check above would also accept a circle turning the other way.
    EXPECT_LT(out[12].x, 0.25);
}

TEST(WobblePathProcTest, SineAndFigureEights) {
    std::vector<MPointF2d> sine;
    // The wave has half of the second diameter as its height, 1.5. Samples 12 and 36 are a quarter
    // and three quarters of a pitch, so they hit the crest and the trough, with x staying on the
    // path.
    ASSERT_EQ(makeProc(1, 1, 3, 1).doWobble(kStraight, sine), 0u);
    EXPECT_NEAR(sine[12].x, 0.25, 1e-9);
    EXPECT_NEAR(sine[12].y, 1.5, 1e-9);
    EXPECT_NEAR(sine[36].x, 0.75, 1e-9);
    EXPECT_NEAR(sine[36].y, -1.5, 1e-9);

    for (int type : {3, 4, 7}) {
        SCOPED_TRACE(type);
        std::vector<MPointF2d> eight;
        ASSERT_EQ(makeProc(type, 1, 2, 1).doWobble(kStraight, eight), 0u);
        ASSERT_EQ(eight.size(), 481u);
        double widest = 0;
        for (size_t k = 0; k < eight.size(); ++k) {
            const double t = k / 48.0;
            // 24 samples are half a loop, where the figure crosses itself.
            if (k % 24 == 0) {  // every half pitch on the path point itself
                EXPECT_NEAR(eight[k].x, t, 1e-9) << k;
                EXPECT_NEAR(eight[k].y, 0, 1e-9) << k;
            }
            widest = std::max(widest, std::fabs(eight[k].y));
        }
        // Without this a flat line would pass, since the crossing points alone lie on the path
        // anyway.
        EXPECT_GT(widest, 0.1);
    }
    // Any type beyond 3 is the eight along the path.
    std::vector<MPointF2d> four, seven;
    makeProc(4, 1, 2, 1).doWobble(kStraight, four);
    makeProc(7, 1, 2, 1).doWobble(kStraight, seven);
    for (size_t k = 0; k < four.size(); ++k) {
        EXPECT_EQ(four[k].x, seven[k].x);
        EXPECT_EQ(four[k].y, seven[k].y);
    }
}

TEST(WobblePathProcTest, DirectionTurnsWithinOnePitchOfACorner) {
    // Circle at whole pitches: the offset is the radius along the left normal of the
    // direction used there.
    const std::vector<PointF2d> corner = {{0, 0}, {10, 0}, {10, 10}};
    std::vector<PointF2d> out;
    ASSERT_EQ(makeProc(0, 2, 1, 1).doWobble(corner, out), 0u);
    struct Case {
        double t;
        double pathX, pathY;
        double angleDeg;
        double sign;  // cos of the phase: +1 at whole pitches, -1 at half pitches
    };
    // The corner is at distance 10. The direction turns evenly from 0 degrees at 9 to 90 degrees
    // at 11, which gives 22.5 at 9.5 and 45 at 10. From 11 on the new direction holds.
    const Case cases[] = {
        {8, 8, 0, 0, 1}, {9, 9, 0, 0, 1}, {9.5, 9.5, 0, 22.5, -1}, {10, 10, 0, 45, 1},
        {11, 10, 1, 90, 1}, {12, 10, 2, 90, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.t);
        // Rounds instead of cutting off, so a product just below a whole number does not select
        // the sample before it.
        const size_t k = static_cast<size_t>(std::lround(c.t * 48));
        ASSERT_LT(k, out.size());
        const double a = c.angleDeg * 3.14159265358979323846 / 180;
        // The left normal of direction a is (-sin a, cos a), and the radius is 1. At distance 10
        // the expected point is about (9.293, 0.707). Half a pitch on, the circle is on the other
        // side, hence the sign.
        EXPECT_NEAR(out[k].x, c.pathX - c.sign * std::sin(a), 1e-6);
        EXPECT_NEAR(out[k].y, c.pathY + c.sign * std::cos(a), 1e-6);
    }
}

TEST(WobblePathProcTest, NothingMadeLeavesOutputAsItWas) {
    struct Case {
        const char* name;
        WobblePathProc proc;
        std::vector<MPointF2d> in;
    };
    // These cases return 0 and not an error, so a caller cannot tell from the code that nothing
    // was written.
    const Case cases[] = {
        {"disabled", makeProc(0, 1, 1, 0.5, false), kStraight},
        {"space below 0.001", makeProc(0, 1, 1, 0.0009f), kStraight},
        {"zero space", makeProc(0, 1, 1, 0), kStraight},
        {"empty input", makeProc(0, 1, 1, 0.5), {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The single point is a marker: both its presence and its gray value 3 must survive the
        // call.
        std::vector<MPointF2d> out = {{1, 2, 3}};
        EXPECT_EQ(c.proc.doWobble(c.in, out), 0u);
        ASSERT_EQ(out.size(), 1u);
        EXPECT_EQ(out[0].gray, 3);
    }
}

TEST(WobblePathProcTest, BadInputFailsWithoutTouchingOutput) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char* name;
        WobblePathProc proc;
        std::vector<MPointF2d> in;
        SdkError code;
    };
    // NaN space needs a check of its own, because comparing NaN with 0.001 is false and it would
    // not count as too small. The long path asks for 1e7 / 0.001 = 1e10 loops of 48 samples, which
    // is refused.
    const Case cases[] = {
        {"NaN point", makeProc(0, 1, 1, 0.5), {{0, 0}, {nan, 1}}, err::kIllegalParam},
        {"NaN space", makeProc(0, 1, 1, std::nanf("")), kStraight, err::kIllegalParam},
        {"infinite diameter", makeProc(2, 1, INFINITY, 0.5), kStraight, err::kIllegalParam},
        {"path too long for its space", makeProc(0, 1, 1, 0.001f), {{0, 0}, {1e7, 0}}, err::kNoMemory},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<MPointF2d> out = {{1, 2, 3}};
        EXPECT_EQ(c.proc.doWobble(c.in, out), c.code);
        EXPECT_EQ(out.size(), 1u);
    }

    // Zero diameters only flatten the figure onto the path.
    std::vector<MPointF2d> flat;
    ASSERT_EQ(makeProc(2, 0, 0, 1).doWobble(kStraight, flat), 0u);
    for (const auto& p : flat) EXPECT_EQ(p.y, 0);

    // A path without length stands for itself.
    std::vector<PointF2d> dot;
    // Two equal points have no direction to offset along, so one point comes back without any
    // wobble.
    ASSERT_EQ(makeProc(0, 1, 1, 1).doWobble(std::vector<PointF2d>{{3, 4}, {3, 4}}, dot), 0u);
    ASSERT_EQ(dot.size(), 1u);
    EXPECT_EQ(dot[0], PointF2d(3, 4));
}

TEST(WobblePathProcTest, SegmentGenerators) {
    const WobblePathProc proc = makeProc(0, 0.5f, 0.25f, 1);
    std::vector<PointF2d> out;
    // The phase goes in and out by reference, so a figure can continue from one segment to the
    // next. After one whole pitch the circle hands back about 0, which the sine call then starts
    // from.
    double phase = 0;
    ASSERT_EQ(proc.getPointsOnCircle({0, 0}, {1, 0}, out, phase), 0u);
    EXPECT_EQ(out.size(), 31u);  // 10 pi points per pitch
    // Here the offset is the full 0.5 given as first diameter, while doWobble above used half of
    // it.
    EXPECT_NEAR(out[0].x, 0.5, 1e-12);
    EXPECT_NEAR(phase, 0, 1e-12);

    out.clear();
    ASSERT_EQ(proc.getPointsOnSin({0, 0}, {1, 0}, out, phase), 0u);
    EXPECT_EQ(out.size(), 100u);
    // The sine has 100 points per pitch and starts one step in, so index 24 is at 25 / 100 of the
    // wave, its crest.
    EXPECT_NEAR(out[24].y, 0.5 * std::sin(0.25 * 2 * 3.14159265358979323846), 1e-6);

    out.clear();
    // Starts the eight at phase 0, so that two loops end at 4 pi. Unlike the circle, the end phase
    // is not wrapped: 720 degrees in steps of 6 are 120 steps and 121 points.
    phase = 0;
    ASSERT_EQ(proc.getPointsOnEight({0, 0}, {2, 0}, out, phase, false), 0u);
    EXPECT_EQ(out.size(), 121u);  // 6-degree steps over two loops, both ends included
    EXPECT_NEAR(phase, 4 * 3.14159265358979323846, 1e-9);

    // Zero space or diameter where they are divided by, and unbounded counts, fail.
    double kept = 0.5;
    // One marker point and the phase 0.5 stand for the state before the calls. All the failing
    // calls share them, and the two checks at the end show that none changed either.
    out.assign(1, PointF2d(7, 7));
    EXPECT_EQ(makeProc(0, 0, 1, 1).getPointsOnCircle({0, 0}, {1, 0}, out, kept), err::kIllegalParam);
    EXPECT_EQ(makeProc(0, 1, 0, 1).getPointsOnEllipse({0, 0}, {1, 0}, out, kept), err::kIllegalParam);
    EXPECT_EQ(makeProc(0, 1, 1, 0).getPointsOnSin({0, 0}, {1, 0}, out, kept), err::kIllegalParam);
    EXPECT_EQ(makeProc(0, 1, 1, 0).getPointsOnEight({0, 0}, {1, 0}, out, kept, true), err::kIllegalParam);
    // A space of 1e-9 on a length of 1 means 1e9 pitches of about 31 points. The next line reaches
    // a similar size through the length: 1e9 pitches of 100 points.
    EXPECT_EQ(makeProc(0, 1, 1, 1e-9f).getPointsOnCircle({0, 0}, {1, 0}, out, kept), err::kNoMemory);
    EXPECT_EQ(makeProc(0, 1, 1, 1).getPointsOnSin({0, 0}, {1e9, 0}, out, kept), err::kNoMemory);
    EXPECT_EQ(makeProc(0, 1, 1, 0).genSin(std::vector<PointF2d>{{0, 0}, {1, 0}}, out), err::kIllegalParam);
    EXPECT_EQ(out.size(), 1u);
    EXPECT_EQ(kept, 0.5);
}

TEST(WobblePathProcTest, WholePathGenerators) {
    // Seven half waves on a segment of 10 with space 3: the wavelength is 20 / 7 and the
    // wave ends on the path.
    std::vector<MPointF2d> sine;
    ASSERT_EQ(makeProc(0, 1, 1, 3).genSin(std::vector<MPointF2d>{{0, 0, 4}, {10, 0, 4}}, sine), 0u);
    // Space 3 means half waves of 1.5, and 10 / 1.5 = 6.67 becomes 7. With 25 steps each that is 7
    // * 25 + 1 = 176, and index 25 is the end of the first half wave.
    ASSERT_EQ(sine.size(), 176u);
    const double h = 20.0 / 7;
    EXPECT_NEAR(sine[25].x, h / 2, 1e-9);
    EXPECT_NEAR(sine[25].y, 0, 1e-9);
    EXPECT_NEAR(sine.back().x, 10, 1e-9);
    EXPECT_NEAR(sine.back().y, 0, 1e-9);
    EXPECT_EQ(sine[3].gray, 0);

    std::vector<PointF2d> eight = {{5, 5}};
    // A single point has no segment to draw on. The call succeeds but clears the old content,
    // unlike doWobble, which leaves its output alone when it makes nothing.
    ASSERT_EQ(makeProc(3, 1, 1, 1).gen8(std::vector<PointF2d>{{1, 1}}, eight, true), 0u);
    EXPECT_TRUE(eight.empty());

    // Bent onto an L: nothing strays far from the path.
    ASSERT_EQ(makeProc(3, 0.5f, 0.5f, 1).gen8(std::vector<MPointF2d>{{0, 0}, {5, 0}, {5, 5}}, eight, true), 0u);
    // Makes sure there are points to check, since the loop below would pass on an empty result.
    ASSERT_GT(eight.size(), 100u);
    // Projects p onto the line through a and b and clamps the position to 0..1, so that beyond an
    // end the distance to that end counts. The points a and b must differ, or the division is by
    // zero.
    auto segDist = [](const PointF2d& p, PointF2d a, PointF2d b) {
        const double dx = b.x - a.x, dy = b.y - a.y;
        const double t = std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
        return std::hypot(p.x - a.x - t * dx, p.y - a.y - t * dy);
    };
    for (const auto& p : eight) {
        // Near the corner a point may be close to either leg, so the smaller distance decides. The
        // limit of 1.0 is loose against diameters of 0.5.
        EXPECT_LT(std::min(segDist(p, {0, 0}, {5, 0}), segDist(p, {5, 0}, {5, 5})), 1.0);
    }
}

}  // namespace
