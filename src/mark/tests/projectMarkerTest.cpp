// Projection marking: the surface position seen from above, and the job marked with its points
// projected onto the field.
#include "axisRig.h"

#include "mark/markErrors.h"
#include "mark/marker/projectMarker.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace {

using namespace marktest;

TEST(ProjectMarker, SurfacePositionsSeenFromAbove) {
    struct Case {
        float a, b, c;
        double expected;
    };
    const Case cases[] = {
        {31.4159265f, 200, 40, 20.0 * 200 / 220},    // a quarter round: 90 degrees
        {-31.4159265f, 200, 40, -20.0 * 200 / 220},  // the other side
        {0, 200, 40, 0},
        {100, 200, 40, 17.8965},  // 286.48 degrees fold to 73.52
    };
    for (const Case& c : cases)
        EXPECT_NEAR(ProjectMarker::surfacePosTransform(c.a, c.b, c.c), c.expected, 1e-4) << c.a;
    // Half way round lies on the top line again, seen from any distance.
    EXPECT_NEAR(ProjectMarker::surfacePosTransform(62.831853f, 50, 40), 0, 1e-4);
}

ProjectCtrlData projection(int type = 0) {
    ProjectCtrlData c;
    c.nProjectType = type;
    c.diameter = 40;
    c.fFocus = 200;
    return c;
}

// The x of every line end, or the y when alongY.
std::vector<double> ends(const AxisRig& rig, bool alongY) {
    std::vector<double> out;
    for (const std::string& l : rig.lines()) {
        double x = 0, y = 0;
        std::sscanf(l.c_str(), "lineAbs(%lf,%lf", &x, &y);
        out.push_back(alongY ? y : x);
    }
    return out;
}

// A line a quarter round the cylinder is marked at the projected place, cut into short chords
// that follow the projected curve; the other coordinate stays.
TEST(ProjectMarker, TheJobIsMarkedProjected) {
    for (int type : {0, 1}) {
        AxisRig rig;
        ASSERT_EQ(rig.open(), 0u);
        const bool alongY = type != 0;
        const MarkData quarter = alongY ? pathItem({{3, 0}, {3, 31.4159265}}) : pathItem({{0, 3}, {31.4159265, 3}});
        ASSERT_EQ(rig.run({quarter}, AxisRig::modeJob(kMarkProject, projection(type))), 0u) << type;
        const std::vector<double> e = ends(rig, alongY);
        ASSERT_GT(e.size(), 100u) << type;
        EXPECT_NEAR(e.back(), 20.0 * 200 / 220, 1e-4) << type;
        // Each chord ends where its point of the surface is seen.
        for (size_t i = 0; i < e.size(); ++i)
            EXPECT_NEAR(e[i], ProjectMarker::surfacePosTransform(float(31.4159265 * double(i + 1) / double(e.size())), 200, 40),
                        1e-4)
                << i;
        double other = 0, x = 0, y = 0;
        std::sscanf(rig.lines().front().c_str(), "lineAbs(%lf,%lf", &x, &y);
        other = alongY ? x : y;
        EXPECT_EQ(other, 3) << type;
    }
}

TEST(ProjectMarker, JobsWithoutACylinderAreRefused) {
    ProjectCtrlData flat = projection(), nowhere = projection();
    flat.diameter = 0;
    nowhere.fFocus = NAN;
    struct Case {
        const char* name;
        MarkCtrlData job;
        SdkError result;
    };
    const Case cases[] = {
        {"no mode record", AxisRig::modeJob(kMarkProject, AxRingCtrlData()), markerr::kBadExtParam},
        {"a diameter of 0", AxisRig::modeJob(kMarkProject, flat), err::kIllegalParam},
        {"a focus distance that is not a number", AxisRig::modeJob(kMarkProject, nowhere), err::kIllegalParam},
    };
    for (const Case& c : cases) {
        AxisRig rig;
        ASSERT_EQ(rig.open(), 0u);
        EXPECT_EQ(rig.run({pathItem({{0, 0}, {10, 0}})}, c.job), c.result) << c.name;
        EXPECT_TRUE(rig.lines().empty()) << c.name;
    }
}

TEST(ProjectMarker, APreviewShowsTheFirstObjectUntilStopped) {
    AxisRig rig;
    ASSERT_EQ(rig.open(), 0u);
    ASSERT_EQ(rig.run({pathItem({{0, 0}, {1, 0}}), pathItem({{0, 9}, {1, 9}})},
                      AxisRig::modeJob(kMarkProject, projection(), true)),
              0u);
    ASSERT_TRUE(waitFor([&] { return rig.motions().size() >= 20; }));
    EXPECT_EQ(rig.ctrl->stopMark(), 0u);
    ASSERT_TRUE(rig.waitIdle());
    for (const std::string& m : rig.motions()) {
        double x = 0, y = 0;
        if (std::sscanf(m.c_str(), "%*[a-zA-Z](%lf,%lf", &x, &y) == 2) EXPECT_EQ(y, 0) << m;
    }
}

}  // namespace
