// The timing rules of the markers: marked segments, jumps with their delay ramp, corners.
#include "mark/marker/motionTiming.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using namespace motiontiming;

// Puts both ends of a movement on the x axis, so the distance from x(0) to x(c.length) is exactly
// the length in the table.
PointF2d x(double v) { return PointF2d(v, 0); }

// Times are whole microseconds: 10 mm at 2000 mm/s takes 0.005 s, hence 5000. A result is never
// below 1 nor above kCommandTimeLimit in these cases, whatever the speed or length.
TEST(MotionTiming, MarkedSegments) {
    struct Case {
        const char* name;
        double speed;
        double length;
        bool steps;
        int expected;
    };
    const Case cases[] = {
        {"10 mm at 2000 mm/s", 2000, 10, false, 5000},
        {"a speed of 0 crawls and is held at the command limit", 0, 10, false, kCommandTimeLimit},
        {"a negative speed crawls too", -5, 1, false, kCommandTimeLimit},
        {"an infinite speed is no speed: it crawls", std::numeric_limits<double>::infinity(), 10, false,
         kCommandTimeLimit},
        {"a speed without a value crawls", std::nan(""), 10, false, kCommandTimeLimit},
        {"long enough to overflow an int at a crawl", 0, 30, false, kCommandTimeLimit},
        {"a point-length segment still takes 1", 2000, 0, false, 1},
        {"step marking takes the step delay whatever the length", 2000, 10, true, 100},
        {"step marking too", 2000, 0.001, true, 100},
    };
    for (const Case& c : cases) {
        PenParam pen;
        pen.stepMark.bEnable = c.steps;
        // Set in every case, so the rows without step marking also show that the step delay is
        // ignored while bEnable is false.
        pen.stepMark.stepDelay = 100;
        EXPECT_EQ(segmentTime(pen, c.speed, x(0), x(c.length)), c.expected) << c.name;
    }
    EXPECT_EQ(segmentTime(PenParam(), 2000, x(0), x(std::nan(""))), kCommandTimeLimit) << "NaN is no time";
}

// The delay rises linearly with the length from jumpMinDelay to jumpMaxDelay, which it reaches at
// jumpMaxDist. Here 5 mm gives 100 + (500 - 100) * 5 / 20 = 200, and 30 mm stays at 500.
TEST(MotionTiming, JumpsAndTheirDelayRamp) {
    PenParam pen;
    pen.jumpMinDelay = 100;
    pen.jumpMaxDelay = 500;
    pen.jumpMaxDist = 20;
    struct Case {
        double length;
        int delay;
    };
    for (const Case& c : {Case{0, 100}, Case{5, 200}, Case{20, 500}, Case{30, 500}}) {
        int duration = 0, delay = 0;
        jumpTime(pen, 4000, x(0), x(c.length), true, duration, delay);
        EXPECT_EQ(delay, c.delay) << c.length << " mm";
    }
    int duration = 0, delay = 0;
    // The fifth argument chooses whether the duration is held at the command limit. 20 mm at 100
    // mm/s takes 0.2 s, which is 200000 when not held.
    jumpTime(pen, 100, x(0), x(20), false, duration, delay);
    EXPECT_EQ(duration, 200000) << "unlimited: a long jump keeps its whole time";
    jumpTime(pen, 100, x(0), x(20), true, duration, delay);
    EXPECT_EQ(duration, kCommandTimeLimit);
    jumpTime(pen, 0, x(0), x(3000), false, duration, delay);
    EXPECT_EQ(duration, INT32_MAX) << "3000 mm at a crawl is held, not wrapped";

    // With a ramp distance of 0 and a jump of length 0, a plain length over distance would be 0/0,
    // so this case needs its own answer.
    PenParam flat;
    flat.jumpMaxDist = 0;
    flat.jumpMinDelay = 70;
    jumpTime(flat, 4000, x(0), x(0), true, duration, delay);
    EXPECT_EQ(delay, 70) << "no ramp and no length: the shortest delay";
    EXPECT_EQ(duration, 1);
}

TEST(MotionTiming, CornerDelayByAngle) {
    PenParam pen;
    pen.cornerDelay = 80;
    pen.bChangeCornerDelay = true;
    // The path comes from a to the corner at b, heading along +x; the last argument of each call
    // is where it goes next.
    const PointF2d a(0, 0), b(10, 0);
    EXPECT_EQ(cornerDelay(pen, a, b, PointF2d(10, 10)), 80) << "a right angle";
    EXPECT_EQ(cornerDelay(pen, a, b, PointF2d(20, 0)), 0) << "straight on";
    EXPECT_EQ(cornerDelay(pen, a, b, PointF2d(0, 0)), 160) << "a reversal";
    // A neighbour without a place gives no angle: the delay is held at what a command holds,
    // so that the duration before it can be added without overflow.
    EXPECT_EQ(cornerDelay(pen, a, b, PointF2d(std::nan(""), 0)), kCommandTimeLimit);
    EXPECT_EQ(cornerDelay(pen, PointF2d(std::nan(""), std::nan("")), b, PointF2d(0, 0)), kCommandTimeLimit);
    // A reversal doubles the corner delay, which at this value no longer fits an int32_t, so the
    // limit must apply before the conversion.
    pen.cornerDelay = std::numeric_limits<int32_t>::max();
    EXPECT_EQ(cornerDelay(pen, a, b, PointF2d(0, 0)), kCommandTimeLimit);
    // From here the angle no longer counts: going straight on gives the full delay instead of 0.
    // The first check still uses the huge value set above.
    pen.bChangeCornerDelay = false;
    EXPECT_EQ(cornerDelay(pen, a, b, PointF2d(20, 0)), kCommandTimeLimit) << "fixed corner delay, held too";
    pen.cornerDelay = 80;
    EXPECT_EQ(cornerDelay(pen, a, b, PointF2d(20, 0)), 80) << "fixed corner delay";
}

}  // namespace
