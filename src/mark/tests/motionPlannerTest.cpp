// The motion planner: the records of a straight move worked out by hand, the splitting of long
// moves, near points and rounded corners, the limits a planned spiral keeps, and the bound on
// the size of a plan.
#include "mark/marker/motionPlanner.h"

#include "param/shapePath.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

using Nodes = std::unique_ptr<source_node_t, void (*)(source_node_t*)>;
using Moves = std::unique_ptr<motion_control_t, void (*)(motion_control_t*)>;

struct P3 {
    double x, y, z;
};

// A chain through the points; the first requests the speed.
Nodes chain(const std::vector<P3>& points, double speed, uint8_t type = 1) {
    source_node_t* first = nullptr;
    source_node_t* last = nullptr;
    for (const P3& p : points) {
        last = create_source_node(last);
        if (first == nullptr) first = last;
        last->x = p.x;
        last->y = p.y;
        last->z = p.z;
        last->type = type;
    }
    if (last != nullptr) last->type = 0;
    if (first != nullptr) first->speed = new double(speed);
    return Nodes(first, free_source_node_t);
}

std::vector<P3> positions(const source_node_t* n) {
    std::vector<P3> out;
    for (; n != nullptr; n = n->next) out.push_back({n->x, n->y, n->z});
    return out;
}

std::vector<const motion_control_t*> records(const motion_control_t* m) {
    std::vector<const motion_control_t*> out;
    for (; m != nullptr; m = m->next) out.push_back(m);
    return out;
}

motion_config_t config(double axisSpeed, double axisAcc, double acc, double step) {
    motion_config_t c{};
    for (axis_config_t& a : c.axis) a = {0, axisAcc, axisSpeed};
    c.acc = acc;
    c.speed_step = step;
    return c;
}

TEST(MotionPlanner, OneWayPointIsOneStandingRecord) {
    Nodes nodes = chain({{3, 4, 0}}, 100);
    Moves moves(decompose(nodes.get(), config(1e4, 1e6, 1e4, 10)), free_motion_control_t);
    const auto r = records(moves.get());
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0]->x, 3);
    EXPECT_EQ(r[0]->y, 4);
    EXPECT_EQ(r[0]->speed, 0);
    EXPECT_EQ(r[0]->time_us, 0);
    EXPECT_EQ(decompose(nullptr, config(1e4, 1e6, 1e4, 10)), nullptr);
}

// 100 mm at 1000 mm/s with 10000 mm/s²: exactly long enough to reach the speed, which counts as
// a triangle: 50 mm up in 11 steps, 50 mm down in 11, and the end. The slowest records of each
// ramp last longer than a command holds and are cut in two.
TEST(MotionPlanner, AStraightMoveRampsUpAndDownInSpeedSteps) {
    Nodes nodes = chain({{0, 0, 0}, {100, 0, 0}}, 1000);
    Moves moves(decompose(nodes.get(), config(1e5, 1e7, 10000, 100)), free_motion_control_t);
    const auto r = records(moves.get());
    // The slowest moving record of each ramp is cut in two.
    std::vector<double> speeds = {500.0 / 11};
    for (int k = 0; k < 11; ++k) speeds.push_back((k + 0.5) * 1000 / 11);
    for (int k = 0; k < 11; ++k) speeds.push_back(1000 - (k + 0.5) * 1000 / 11);
    speeds.push_back(500.0 / 11);
    speeds.push_back(0);
    ASSERT_EQ(r.size(), speeds.size());
    for (size_t i = 0; i < r.size(); ++i) {
        EXPECT_NEAR(r[i]->speed, speeds[i], 1e-9) << i;
        EXPECT_LE(r[i]->time_us, 65535) << i;
    }
    for (int k = 1; k < 11; ++k) {
        EXPECT_NEAR(r[1 + k]->x, k * 50.0 / 11, 1e-9) << k;
        EXPECT_NEAR(r[12 + k]->x, 50 + k * 50.0 / 11, 1e-6) << k;
    }
    EXPECT_NEAR(r[1]->x, 25.0 / 11, 1e-9) << "the second half of the first record";
    EXPECT_EQ(r.back()->x, 100);
    EXPECT_EQ(r.back()->time_us, 0);
    // A record's time is its distance at its speed.
    EXPECT_EQ(r[2]->time_us, int32_t(std::trunc(50.0 / 11 * 1e6 / (1.5 * 1000 / 11))));
}

// A record of 10 mm/s with 1 mm to go would last 100000 µs: two records of 50000 µs, 0.5 mm apart.
TEST(MotionPlanner, MovesTooLongForACommandAreCut) {
    motion_section_t* first = create_motion_section(nullptr);
    motion_section_t* last = create_motion_section(first);
    first->start_speed = first->end_speed = 10;
    last->x = 1;
    Moves moves(interpolation(first, 100), free_motion_control_t);
    free_motion_section_t(first);
    const auto r = records(moves.get());
    ASSERT_EQ(r.size(), 3u);
    EXPECT_EQ(r[0]->time_us, 50000);
    EXPECT_EQ(r[1]->time_us, 50000);
    EXPECT_DOUBLE_EQ(r[1]->x, 0.5);
    EXPECT_EQ(r[1]->speed, 10);
    EXPECT_EQ(r[2]->time_us, 0);
}

TEST(MotionPlanner, NearPointsGoPairwise) {
    std::vector<P3> points;
    for (int i = 0; i < 6; ++i) points.push_back({i * 0.05, 0, 0});
    Nodes nodes = chain(points, 100);
    duplicate_remove(nodes.get(), 0.1);
    const std::vector<P3> kept = positions(nodes.get());
    ASSERT_EQ(kept.size(), 3u) << "every second point, not all but the first";
    EXPECT_DOUBLE_EQ(kept[1].x, 0.1);
    EXPECT_DOUBLE_EQ(kept[2].x, 0.2);
}

TEST(MotionPlanner, CornersBetween45And135DegreesAreRounded) {
    // A right angle with legs of 10 mm: five nodes from 1 mm before to 1 mm after the corner.
    Nodes square = chain({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}}, 100);
    sharp_arc(square.get(), 1);
    const std::vector<P3> p = positions(square.get());
    ASSERT_EQ(p.size(), 7u);
    const double expected[5][2] = {{9, 0}, {9.4375, 0.0625}, {9.75, 0.25}, {9.9375, 0.5625}, {10, 1}};
    for (int i = 0; i < 5; ++i) {
        EXPECT_NEAR(p[1 + i].x, expected[i][0], 1e-6) << i;
        EXPECT_NEAR(p[1 + i].y, expected[i][1], 1e-6) << i;
    }
    // A 30° turn and a 170° turn stay sharp.
    for (double degrees : {30.0, 170.0}) {
        const double a = degrees * M_PI / 180;
        Nodes turn = chain({{0, 0, 0}, {10, 0, 0}, {10 + 10 * std::cos(a), 10 * std::sin(a), 0}}, 100);
        sharp_arc(turn.get(), 1);
        EXPECT_EQ(positions(turn.get()).size(), 3u) << degrees;
    }
}

TEST(MotionPlanner, AxesThatDoNotMoveImposeNothing) {
    axis_config_t axes[3] = {{0, 100, 10}, {0, 1, 0.001}, {0, 1, 0.001}};
    const double a[3] = {0, 0, 0}, b[3] = {10, 0, 0};
    double speed = 0, acc = 0;
    max_velocity_speed_boundary(a, b, axes, 3, 10, speed, acc);
    EXPECT_EQ(speed, 10);
    EXPECT_EQ(acc, 100);
    const double c[3] = {20, 0, 0};
    EXPECT_EQ(joint_speed(a, b, c, axes, 3), motionplan::kNoLimit) << "a straight run has no corner";
    const double d[3] = {10, 10, 0};
    EXPECT_DOUBLE_EQ(joint_speed(a, b, d, axes, 3), 1 * 0.04 / 1) << "the slowest axis turning by 1";
}

TEST(MotionPlanner, SpeedChecksLowerTheEndThatCannotBeReached) {
    double vs = 0, ve = 100;
    EXPECT_EQ(speed_correct_check(0.5, 1000, vs, ve), 1);
    EXPECT_NEAR(ve, std::sqrt(2 * 1000 * 0.5), 1e-4);
    vs = 100, ve = 0;
    EXPECT_EQ(speed_correct_check(0.5, 1000, vs, ve), 2);
    EXPECT_NEAR(vs, std::sqrt(2 * 1000 * 0.5), 1e-4);
    vs = 0, ve = 100;
    EXPECT_EQ(speed_correct_check(5, 1000, vs, ve), 0);
    EXPECT_EQ(ve, 100);
}

// A spiral with a square corner: no record runs an axis faster than its limit or changes speed
// by more than the step, the plan starts and ends at the chain's ends, and every record's time
// fits a command.
TEST(MotionPlanner, APlannedPathKeepsTheLimits) {
    std::vector<P3> points;
    for (int i = 0; i <= 2000; ++i) {
        const double t = i * 0.01, r = 2 + t;
        points.push_back({r * std::cos(t), r * std::sin(t), 0});
    }
    points.push_back({points.back().x, points.back().y + 8, 0});
    Nodes nodes = chain(points, 800);
    motion_config_t c = config(600, 20000, 30000, 25);
    c.axis[1].max_speed = 300;
    Moves moves(decompose(nodes.get(), c), free_motion_control_t);
    const auto r = records(moves.get());
    ASSERT_GT(r.size(), 100u);
    EXPECT_DOUBLE_EQ(r.front()->x, points.front().x);
    EXPECT_DOUBLE_EQ(r.back()->y, points.back().y);
    for (size_t i = 0; i + 1 < r.size(); ++i) {
        const motion_control_t& m = *r[i];
        const motion_control_t& n = *r[i + 1];
        ASSERT_GT(m.speed, 0) << i;
        EXPECT_LE(m.speed, 800 * (1 + 1e-9)) << i;
        EXPECT_LE(std::fabs(n.speed - m.speed), 25 * (1 + 1e-6)) << i;
        ASSERT_GE(m.time_us, 0) << i;
        EXPECT_LE(m.time_us, 65535) << i;
        // The time is truncated to whole microseconds: allow one.
        const double seconds = (m.time_us + 1) * 1e-6;
        EXPECT_LE(std::fabs(n.x - m.x) / seconds, 600 * 1.001) << i;
        EXPECT_LE(std::fabs(n.y - m.y) / seconds, 300 * 1.001) << i;
    }
}

TEST(MotionPlanner, PlansThatCannotBeTimedOrHeldAreRefused) {
    SdkError error = 0;
    Nodes still = chain({{0, 0, 0}, {10, 0, 0}}, 0);
    EXPECT_EQ(decompose(still.get(), config(1e4, 1e6, 1e4, 10), error), nullptr);
    EXPECT_EQ(error, err::kIllegalParam) << "a move without speed";

    Nodes nowhere = chain({{0, 0, 0}, {NAN, 0, 0}}, 100);
    EXPECT_EQ(decompose(nowhere.get(), config(1e4, 1e6, 1e4, 10), error), nullptr);
    EXPECT_EQ(error, err::kIllegalParam) << "a way point that is not finite";

    // A ramp to 1000 mm/s in steps of 1e-5 mm/s would take 10^8 records per ramp.
    Nodes fine = chain({{0, 0, 0}, {100, 0, 0}}, 1000);
    EXPECT_EQ(decompose(fine.get(), config(1e5, 1e7, 10000, 1e-5), error), nullptr);
    EXPECT_EQ(error, err::kTooManyItems);
}

// A section long enough to cruise: acceleration, cruise and deceleration parts in its place.
TEST(MotionPlanner, LongSectionsCruiseBetweenTheirRamps) {
    Nodes nodes = chain({{0, 0, 0}, {200, 0, 0}}, 1000);
    motion_section_t* first = t_shaped_acceleration(speed_planned(nodes.get(), config(1e5, 1e7, 10000, 100)), {});
    std::vector<std::vector<double>> parts;  // start, start speed, end speed, length
    for (const motion_section_t* s = first; s != nullptr; s = s->next) {
        parts.push_back({s->x, s->start_speed, s->end_speed, s->length});
        EXPECT_EQ(s->root, first);
    }
    free_motion_section_t(first);
    EXPECT_EQ(parts, (std::vector<std::vector<double>>{
                         {0, 0, 1000, 50}, {50, 1000, 1000, 100}, {150, 1000, 0, 50}, {200, 0, 0, 0}}));
}

TEST(MotionPlanner, PointHelpers) {
    const double a[3] = {0, 0, 0}, b[3] = {4, 0, 0}, c[3] = {4, 4, 0};
    double out[3] = {};
    mid_point(a, c, out, 3);
    EXPECT_EQ(out[0], 2);
    EXPECT_EQ(out[1], 2);
    mid_point_ex(a, b, c, out, 3);
    EXPECT_EQ(out[0], 3) << "the curve a-b-c at t = 0.5";
    EXPECT_EQ(out[1], 1);
    linear_distribution_point(a, c, 2, std::sqrt(2.0), out);
    EXPECT_NEAR(out[0], 1, 1e-7);
    EXPECT_NEAR(pos_distance(a, c, 2), std::sqrt(32.0), 1e-12);

    // Bezier points at t = i / (n + 1): with both ends, n + 2 of them.
    Nodes curve(beizer_handle(a, b, c, 3, true, true), free_source_node_t);
    const std::vector<P3> p = positions(curve.get());
    ASSERT_EQ(p.size(), 5u);
    EXPECT_EQ(p[0].x, 0);
    EXPECT_EQ(p[2].x, 3);
    EXPECT_EQ(p[2].y, 1);
    EXPECT_EQ(p[4].y, 4);
    Nodes inner(beizer_handle(a, b, c, 3, false, false), free_source_node_t);
    EXPECT_EQ(positions(inner.get()).size(), 3u);
}

TEST(MotionPlanner, SourceNodesFollowAPathAndEndInAJump) {
    PathData path;
    path.points = {MPointF2d(1, 2), MPointF2d(3, 4), MPointF2d(5, 6)};
    Nodes nodes = chain({{0, 0, 0}}, 50);
    source_node_t* last = sourceNode(nodes.get(), path, 7);
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->x, 5);
    EXPECT_EQ(last->type, 0);
    std::vector<int> types;
    for (const source_node_t* n = nodes.get(); n != nullptr; n = n->next) types.push_back(n->type);
    EXPECT_EQ(types, (std::vector<int>{0, 1, 1, 0}));
    EXPECT_EQ(nodes->next->pen, 7);

    Nodes single = chain({{1, 2, 3}}, 5);
    Moves one(decompose(single.get(), config(1, 1, 1, 1)), free_motion_control_t);
    EXPECT_EQ(printMC(one.get()), "Pos(1.000, 2.000, 3.000) Type(0) Speed mm/s(0.00) time(0us)\r\n");
}

}  // namespace
