// The G-code importer: the interpreter on programs worked out by hand, and the real plug-in
// loaded with dlopen.
#include "gcodeload/gcodeInterpreter.h"
#include "shape/polylineEntity.h"
#include "testing/importerTest.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ctime>

namespace {

// CPU time of the calling thread: unlike the wall clock, other load on the machine does not stretch it.
double threadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// The paths of one tool after interpreting program.
PathsF2d toolPaths(const std::string& program, int32_t tool = 0) {
    GcodeInterpreter g;
    EXPECT_EQ(g.run(program), 0u) << program;
    return g.tools()[tool];
}

void expectPath(const PathF2d& path, std::initializer_list<PointF2d> expected, const char* name) {
    ASSERT_EQ(path.size(), expected.size()) << name;
    size_t i = 0;
    for (const PointF2d& p : expected) {
        EXPECT_NEAR(path[i].x, p.x, 1e-9) << name << " point " << i;
        EXPECT_NEAR(path[i].y, p.y, 1e-9) << name << " point " << i;
        ++i;
    }
}

double sweepOf(const PathF2d& arc, PointF2d centre) {
    double sweep = 0;
    for (size_t i = 1; i < arc.size(); ++i) {
        const double a = std::atan2(arc[i - 1].y - centre.y, arc[i - 1].x - centre.x);
        const double b = std::atan2(arc[i].y - centre.y, arc[i].x - centre.x);
        sweep += std::remainder(b - a, 2 * M_PI);
    }
    return sweep * 180 / M_PI;
}

class GcodePlugin : public testing_plugins::ImporterTest {
protected:
    GcodePlugin() : ImporterTest("libgcodeload.so") {}
};

}  // namespace

TEST(GcodeInterpreter, StraightMoves) {
    struct Case {
        const char* name;
        const char* program;
        std::initializer_list<PointF2d> path;
    };
    const Case cases[] = {
        {"square", "G0 X0 Y0\nG1 X10 Y0\nG1 X10 Y10\nG0 X0 Y0\n", {{0, 0}, {10, 0}, {10, 10}}},
        // Every move is committed in its own block: the last one too.
        {"last move kept", "G0 X0 Y0\nG1 X10 Y0\nG1 X10 Y10", {{0, 0}, {10, 0}, {10, 10}}},
        {"modal lines", "G1 X10\nY10\nX0\n", {{0, 0}, {10, 0}, {10, 10}, {0, 10}}},
        {"first move from the origin", "G1 X10 Y0", {{0, 0}, {10, 0}}},
        {"relative", "G91\nG1 X5\nG1 X5\nG1", {{0, 0}, {5, 0}, {10, 0}}},
        {"back to absolute", "G91 G1 X5 Y5\nG90 X1 Y1", {{0, 0}, {5, 5}, {1, 1}}},
        {"inches", "G20\nG1 X1 Y0.5\nG21 X10", {{0, 0}, {25.4, 12.7}, {10, 12.7}}},
        {"relative inches", "G20 G91 G1 X1\nX1", {{0, 0}, {25.4, 0}, {50.8, 0}}},
        {"block delete is interpreted", "/G1 X3", {{0, 0}, {3, 0}}},
        {"feed and spindle words change nothing", "M3 S1000\nG1 X2 F600\nZ5", {{0, 0}, {2, 0}}},
        {"no repeated point", "G1 X0 Y0\nX0 Y0\nX1", {{0, 0}, {1, 0}}},
    };
    for (const Case& c : cases) {
        testing::internal::CaptureStdout();
        const PathsF2d paths = toolPaths(c.program);
        testing::internal::GetCapturedStdout();
        ASSERT_EQ(paths.size(), 1u) << c.name;
        expectPath(paths[0], c.path, c.name);
    }
}

TEST(GcodeInterpreter, RapidMovesStartNewPathsAndDrawNothing) {
    const PathsF2d paths = toolPaths("G1 X1\nG0 X5\nX6\nG1 X7\ng1 x10 y10");
    ASSERT_EQ(paths.size(), 2u);
    expectPath(paths[0], {{0, 0}, {1, 0}}, "before the rapid move");
    expectPath(paths[1], {{6, 0}, {7, 0}}, "after it; lower-case words are not read");
    EXPECT_TRUE(toolPaths("(only a comment)\n; and another").empty());
}

TEST(GcodeInterpreter, ToolsGetTheirOwnPaths) {
    GcodeInterpreter g;
    ASSERT_EQ(g.run("G1 X1\nT3\nG1 X2\nT300 G1 X3\nT3 G1 X4"), 0u);
    auto& tools = g.tools();
    EXPECT_EQ(tools[0].size(), 1u);
    ASSERT_EQ(tools[3].size(), 2u) << "each selection of the tool begins a path";
    expectPath(tools[3][0], {{1, 0}, {2, 0}}, "tool 3, first");
    expectPath(tools[3][1], {{3, 0}, {4, 0}}, "tool 3, second");
    EXPECT_EQ(tools[300].size(), 1u);
}

TEST(GcodeInterpreter, Arcs) {
    struct Case {
        const char* name;
        const char* program;
        size_t arcFrom;  // index of the arc's first point in the path
        PointF2d centre;
        double sweep;  // degrees, signed
        PointF2d end;
    };
    const Case cases[] = {
        {"G3 quarter", "G1 X5 Y0\nG3 X0 Y5 I-5 J0", 1, {0, 0}, 90, {0, 5}},
        {"G2 three quarters", "G1 X5 Y0\nG2 X0 Y5 I-5 J0", 1, {0, 0}, -270, {0, 5}},
        {"G2 half circle", "G1 X0 Y0\nG2 X10 Y0 I5 J0\nG0 X0 Y0", 0, {5, 0}, -180, {10, 0}},
        {"equal angles make a full circle", "G1 X5 Y0\nG3 X5 Y0 I-5 J0", 1, {0, 0}, 360, {5, 0}},
        {"centre alone makes a full circle", "G1 X5 Y0\nG2 I-5 J0", 1, {0, 0}, -360, {5, 0}},
        {"after a rapid move", "G0 X5 Y0\nG3 X0 Y5 I-5 J0", 0, {0, 0}, 90, {0, 5}},
        {"modal arcs", "G1 X5 Y0\nG3 X0 Y5 I-5 J0\nX-5 Y0 I0 J-5", 1, {0, 0}, 180, {-5, 0}},
        {"inches", "G20\nG1 X1 Y0\nG3 X0 Y1 I-1 J0", 1, {0, 0}, 90, {0, 25.4}},
        // R is no centre: the arc keeps the previous one, (0, 0) at the start.
        {"R is not read", "G1 X5\nG3 X-5 Y0 R5", 1, {0, 0}, 180, {-5, 0}},
    };
    for (const Case& c : cases) {
        const PathsF2d paths = toolPaths(c.program);
        ASSERT_EQ(paths.size(), 1u) << c.name;
        const PathF2d& p = paths[0];
        ASSERT_GT(p.size(), c.arcFrom + 8) << c.name;
        for (size_t i = 1; i < p.size(); ++i) EXPECT_NE(p[i], p[i - 1]) << c.name << ": no repeated point " << i;
        const PathF2d arc(p.begin() + c.arcFrom, p.end());
        EXPECT_NEAR(p.back().x, c.end.x, 1e-3) << c.name;
        EXPECT_NEAR(p.back().y, c.end.y, 1e-3) << c.name;
        const double r = std::hypot(p.back().x - c.centre.x, p.back().y - c.centre.y);
        for (const PointF2d& q : arc) EXPECT_NEAR(std::hypot(q.x - c.centre.x, q.y - c.centre.y), r, 1e-3) << c.name;
        EXPECT_NEAR(sweepOf(arc, c.centre), c.sweep, 1e-3) << c.name;
    }
}

TEST(GcodeInterpreter, SweepAngles) {
    struct Case {
        double start, end;
        bool clockwise;
        double sweep;
    };
    const Case cases[] = {
        {10, 10, false, 360}, {10, 10, true, -360}, {350, 10, false, 20},  {10, 350, true, -20},
        {10, 350, false, 340}, {-90, 90, false, 180}, {0, 90, true, -270}, {0, 90, false, 90},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(GetSweepAngle(c.start, c.end, c.clockwise), c.sweep, 1e-12)
            << c.start << " to " << c.end << (c.clockwise ? " cw" : " ccw");
    }
}

TEST(GcodeInterpreter, BadAndHostilePrograms) {
    GcodeInterpreter g;
    EXPECT_EQ(g.run("G1 X1\nX10 20\n"), err::kParserFailed);
    EXPECT_EQ(GcodeInterpreter().run("G1 X)"), err::kParserFailed);

    // Each arc of a huge radius asks for the flattener's most points; the ceiling ends it.
    std::string arcs = "G1 X100000 Y0\n";
    for (int i = 0; i < 2000; ++i) arcs += "G2 X100000 Y0 I-100000 J0\n";
    const double start = threadCpuSeconds();
    EXPECT_EQ(GcodeInterpreter(1 << 20).run(arcs), err::kTooManyItems);
    EXPECT_LT(threadCpuSeconds() - start, 5.0);
    std::string tools;
    for (size_t t = 0; t <= GcodeInterpreter::kMaxTools; ++t) tools += "T" + std::to_string(t + 1) + "\n";
    EXPECT_EQ(GcodeInterpreter().run(tools), err::kTooManyItems);
    const std::string huge = "G1 X" + std::string(300, '9') + "\nG1 X5 Y0\nG2 X5 Y0 I-999999999999";
    EXPECT_EQ(GcodeInterpreter().run(huge), 0u) << "an absurd radius is skipped, not flattened";
    EXPECT_EQ(GcodeInterpreter().run("G1 X" + std::string(400, '9')), err::kParserFailed) << "out of range";
}

TEST_F(GcodePlugin, DescriptorAndFileTypes) {
    expectDescriptor(1, "gcodeload", "1.0.2562", "Standard gcodeload pluginInterface");
    const auto* types = importer->supporttedFileTypes();
    ASSERT_EQ(types->size(), 8u);
    EXPECT_EQ(types->front(), FileExtension("*.tap", "CAMASTER Vectric gcode file"));
    EXPECT_EQ(types->back(), FileExtension("*.EIA", "Mazak's Mazatrol gcode file"));
}

TEST_F(GcodePlugin, ImportsAFileIntoAGroup) {
    SdkError e = 0;
    const std::string path = files.write("part.ngc", "T3\nG0 X0 Y0\nG1 X10 Y0\nG1 X10 Y10\n");

    auto old = std::make_shared<PolylineEntity>("old");
    auto target = std::make_shared<GroupEntity>("target");
    target->setShapes(ShapeList{old});
    auto shape = importer->parser(path, "", target, e);
    ASSERT_EQ(e, 0u);
    ASSERT_EQ(shape, target);
    EXPECT_EQ(target->name, "part.ngc");
    ASSERT_EQ(target->getShapes().size(), 1u) << "earlier children go";
    auto line = std::dynamic_pointer_cast<PolylineEntity>(target->getShapes()[0]);
    ASSERT_TRUE(line);
    EXPECT_EQ(line->name, "pen 3");
    EXPECT_EQ(line->penNo, 3);
    expectPath(line->paths().at(0), {{0, 0}, {10, 0}, {10, 10}}, "file");

    // Failures: codes, an empty result, and the target as it was.
    const std::string bad = files.write("bad.ngc", "G1 X1\nG1 X)\n");
    EXPECT_EQ(importer->parser(bad, "", target, e), nullptr);
    EXPECT_EQ(e, err::kParserFailed);
    EXPECT_EQ(importer->parser(files.file("missing.ngc"), "", target, e), nullptr);
    EXPECT_EQ(e, err::kNotOpened);
    EXPECT_EQ(target->name, "part.ngc");
    EXPECT_EQ(target->getShapes().size(), 1u);

    auto fresh = importer->parser(path, "", old, e);  // a target that is no group stays as it is
    ASSERT_TRUE(fresh);
    EXPECT_NE(fresh, old);
    EXPECT_EQ(fresh->name, "part.ngc");
}
