// The G-code importer: the interpreter on programs worked out by hand, and the real plug-in
// loaded with dlopen.
#include "gcodeload/gcodeInterpreter.h"
#include "shape/polylineEntity.h"
#include "testing/importerTest.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ctime>
#include <iterator>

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

void expectPath(const PathF2d& path, std::initializer_list<PointF2d> expected, const char* name, double tolerance = 1e-9) {
    ASSERT_EQ(path.size(), expected.size()) << name;
    size_t i = 0;
    for (const PointF2d& p : expected) {
        EXPECT_NEAR(path[i].x, p.x, tolerance) << name << " point " << i;
        EXPECT_NEAR(path[i].y, p.y, tolerance) << name << " point " << i;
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
        {"lower case", "g0 x1 y1\ng1 x2\ny2\ng91 x-1\n", {{1, 1}, {2, 1}, {2, 2}, {1, 2}}},
        {"mixed case", "G1x3 Y1\ng1X4y2", {{0, 0}, {3, 1}, {4, 2}}},
        {"lower-case inches", "g20 g1 x1", {{0, 0}, {25.4, 0}}},
        {"explicit plus signs", "G1 X+1.0 Y+2\nX+.5", {{0, 0}, {1, 2}, {0.5, 2}}},
        {"a dwell of a fraction of a second", "G1 X1\nG4 P.001\nG1 X2", {{0, 0}, {1, 0}, {2, 0}}},
        {"line ends of either kind, blank lines", "G1 X1\r\n\r\n\nY2\r\n  \n\tX3 (end)\r\nY4",
         {{0, 0}, {1, 0}, {1, 2}, {3, 2}, {3, 4}}},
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
    expectPath(paths[1], {{6, 0}, {7, 0}, {10, 10}}, "after it; lower-case words read as upper case");
    EXPECT_TRUE(toolPaths("(only a comment)\n; and another").empty());
}

// Paths long enough to be copied into blocks of many pages keep every point, in order.
TEST(GcodeInterpreter, LongPathsKeepEveryPoint) {
    const int lengths[] = {20000, 3, 70000, 1};
    std::string program;
    for (int n : lengths) {
        program += "G0 X0 Y" + std::to_string(n) + "\nG1\n";
        for (int i = 1; i <= n; ++i) program += "X" + std::to_string(i) + " Y" + std::to_string(n) + "\n";
    }
    const PathsF2d paths = toolPaths(program);
    ASSERT_EQ(paths.size(), std::size(lengths));
    for (size_t k = 0; k < paths.size(); ++k) {
        const int n = lengths[k];
        ASSERT_EQ(paths[k].size(), size_t(n) + 1) << k;
        EXPECT_EQ(paths[k].type, 1) << k;
        for (int i = 0; i <= n; ++i) {
            if (paths[k][i] != PointF2d(i, n)) {
                ADD_FAILURE() << "path " << k << " point " << i << ": " << paths[k][i].x << ", " << paths[k][i].y;
                break;
            }
        }
    }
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
        {"lower case", "g1 x5 y0\ng3 x0 y5 i-5 j0", 1, {0, 0}, 90, {0, 5}},
        // R: the shorter arc for a positive radius, the longer for a negative one; the centre
        // on the right of the chord for a clockwise arc of positive radius.
        {"R half circle", "G1 X5\nG3 X-5 Y0 R5", 1, {0, 0}, 180, {-5, 0}},
        {"G2 R short", "G1 X0\nG2 X10 Y0 R10", 0, {5, -std::sqrt(75.0)}, -60, {10, 0}},
        {"G2 R long", "G1 X0\nG2 X10 Y0 R-10", 0, {5, std::sqrt(75.0)}, -300, {10, 0}},
        {"G3 R short", "G1 X0\nG3 X10 Y0 R10", 0, {5, std::sqrt(75.0)}, 60, {10, 0}},
        {"G3 R long", "G1 X0\nG3 X10 Y0 R-10", 0, {5, -std::sqrt(75.0)}, 300, {10, 0}},
        {"R too short for its chord: a half circle", "G1 X0\nG3 X10 Y0 R4", 0, {5, 0}, 180, {10, 0}},
        {"R in inches, lower case", "g20 g1 x0\ng2 x1 y1 r1", 0, {25.4, 0}, -90, {25.4, 25.4}},
        {"R rather than the centre", "G1 X0\nG3 X10 Y0 I3 J3 R10", 0, {5, std::sqrt(75.0)}, 60, {10, 0}},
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

TEST(GcodeInterpreter, ArcsOutsideTheXyPlaneAreDrawnAsSeenFromAbove) {
    struct Case {
        const char* name;
        const char* program;
        std::initializer_list<PointF2d> path;
    };
    const Case cases[] = {
        // ZX turns as seen from +Y (Z to the right, X up): a half circle from x 0 to 10 is,
        // seen from above, the line between.
        {"ZX half circle", "G0 X0 Y2 Z0\nG18 G2 X10 Z0 I5 K0", {{0, 2}, {10, 2}}},
        // A quarter turn one way, three quarters the other: X runs past the end to the
        // circle's far side and back.
        {"ZX quarter", "G18 G3 X5 Z5 I5 K0", {{0, 0}, {5, 0}}},
        {"ZX three quarters", "G18 G2 X5 Z5 I5 K0", {{0, 0}, {10, 0}, {5, 0}}},
        {"ZX full circle", "G18 G2 I5", {{0, 0}, {10, 0}, {0, 0}}},
        {"YZ half circle", "G0 X3\nG19 G3 Y10 Z0 J5 K0", {{3, 0}, {3, 10}}},
        {"YZ with R, lower case", "g19 g2 y10 z0 r5", {{0, 0}, {0, 10}}},
        {"moves along Z alone draw nothing", "G0 X1 Y1\nG18 G1 Z5\nZ-3\nX2", {{1, 1}, {2, 1}}},
    };
    for (const Case& c : cases) {
        testing::internal::CaptureStdout();
        const PathsF2d paths = toolPaths(c.program);
        testing::internal::GetCapturedStdout();
        ASSERT_EQ(paths.size(), 1u) << c.name;
        // Where the projection turns back is a point of the flattened arc.
        expectPath(paths[0], c.path, c.name, 1e-3);
    }
    // After G17 the arc is an XY arc again: half a circle of radius 5 above or below y = 0.
    testing::internal::CaptureStdout();
    const PathsF2d back = toolPaths("G18 G1 X0 Z0\nG2 X10 Z0 I5 K0\nG17 G2 X20 Y0 I5 J0");
    testing::internal::GetCapturedStdout();
    double top = 0;
    for (const auto& p : back[0]) top = std::max(top, std::fabs(p.y));
    EXPECT_NEAR(top, 5, 1e-3);
    // A helix along Y in ZX: Y climbs evenly while X swings.
    testing::internal::CaptureStdout();
    const PathsF2d helix = toolPaths("G18 G1 X0 Y0 Z0\nG2 X10 Y4 Z0 I5 K0");
    testing::internal::GetCapturedStdout();
    ASSERT_GT(helix[0].size(), 8u);
    EXPECT_NEAR(helix[0].back().x, 10, 1e-9);
    EXPECT_NEAR(helix[0].back().y, 4, 1e-9);
    for (size_t i = 1; i < helix[0].size(); ++i) EXPECT_GT(helix[0][i].y, helix[0][i - 1].y);
}

TEST(GcodeInterpreter, ProgramsThatComputeAreRefused) {
    struct Case {
        const char* name;
        const char* program;
        SdkError code;
    };
    const Case cases[] = {
        {"numbered parameter", "#1 = 5\nG1 X#1", err::kNotSupportedContent},
        {"named parameter", "G1 X#<width>", err::kNotSupportedContent},
        {"expression", "G1 X[1 + 2]", err::kNotSupportedContent},
        {"expression after a blank", "g1 x [2*3]", err::kNotSupportedContent},
        {"o-word loop", "o100 repeat [10]\nG1 X1\no100 endrepeat", err::kNotSupportedContent},
        {"o-word subroutine", "O200 SUB\nG1 X1\nO200 ENDSUB", err::kNotSupportedContent},
        {"named o-word call", "o<drill> call", err::kNotSupportedContent},
        {"a condition", "IF [1 GT 0] GOTO 10", err::kNotSupportedContent},
        {"comments may name them", "(#1 and [x] and o100 sub)\nG1 X1 ; #2\n[comment] G1 X2", 0},
        {"a program number", "O1234\nG1 X1", 0},
    };
    for (const Case& c : cases) {
        testing::internal::CaptureStdout();
        EXPECT_EQ(GcodeInterpreter().run(c.program), c.code) << c.name;
        testing::internal::GetCapturedStdout();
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

namespace {

std::string realFile(const char* name) { return std::string(GCODE_TEST_FILES) + "/real/" + name; }

double lengthOf(const PathF2d& p) {
    double l = 0;
    for (size_t i = 1; i < p.size(); ++i) l += std::hypot(p[i].x - p[i - 1].x, p[i].y - p[i - 1].y);
    return l;
}

// Every path of every polyline of an imported group.
PathsF2d pathsOf(const std::shared_ptr<ShapeEntity>& shape) {
    PathsF2d out;
    auto group = std::dynamic_pointer_cast<GroupEntity>(shape);
    if (!group) return out;
    for (const auto& child : group->getShapes()) {
        if (auto line = std::dynamic_pointer_cast<PolylineEntity>(child)) {
            for (const auto& p : line->paths()) out.push_back(p);
        }
    }
    return out;
}

}  // namespace

// The plug-in reads a file in blocks: lines across a block's end, a line longer than a block
// and a last line without its line feed read as the whole text does.
TEST_F(GcodePlugin, LongFilesReadAsTheirWholeText) {
    std::string program = "G1 X0 Y0\n";
    for (int i = 0; program.size() < (size_t(9) << 17); ++i) {
        program += (i % 7 ? "X" : "G2 X") + std::to_string(i % 1000) + " Y" + std::to_string(i % 333) + ".25";
        program += i % 7 ? "\r\n" : " I0.5 J-0.5\n";
    }
    program += "(" + std::string(size_t(9) << 17, 'c') + ") G0 X1\nG1 X-3 Y2\n";
    for (int i = 0; i < 5000; ++i) program += "x" + std::to_string(i) + " y1\n";
    program += "Y7";
    testing::internal::CaptureStdout();
    const PathsF2d expected = toolPaths(program);
    SdkError e = 1;
    const PathsF2d read = pathsOf(importer->parser(files.write("long.ngc", program), "", nullptr, e));
    testing::internal::GetCapturedStdout();
    ASSERT_EQ(e, 0u);
    ASSERT_EQ(read.size(), expected.size());
    ASSERT_EQ(read.size(), 2u);
    for (size_t k = 0; k < read.size(); ++k) EXPECT_TRUE(read[k] == expected[k]) << "path " << k;
    EXPECT_EQ(read[1].back(), PointF2d(4999, 7));

    EXPECT_EQ(importer->parser(files.path(), "", nullptr, e), nullptr) << "a folder";
    EXPECT_EQ(e, err::kNotOpened);
}

TEST_F(GcodePlugin, RealProgramInLowerCaseWithArcsByRadius) {
    // Three passes over the same corner profile (inches) in XY, then in ZX: a lead-in of 0.2 x 0.2, 1 up,
    // a quarter arc of radius 0.25, 0.25 across, another quarter arc, 0.25 up.
    SdkError e = 1;
    testing::internal::CaptureStdout();
    const PathsF2d paths = pathsOf(importer->parser(realFile("linuxcnc-comp.ngc"), "", nullptr, e));
    testing::internal::GetCapturedStdout();
    ASSERT_EQ(e, 0u);
    ASSERT_EQ(paths.size(), 6u) << "three passes in XY, three in ZX";
    const double pass = (0.2 * std::sqrt(2.0) + 1 + 0.25 + 0.25 + 2 * (M_PI / 2 * 0.25)) * 25.4;
    for (size_t i = 0; i < 3; ++i) EXPECT_NEAR(lengthOf(paths[i]), pass, 0.02) << i;
    // The same profile turned into ZX: seen from above, x runs 0.2 to 0 and on to -0.75.
    for (size_t i = 3; i < 6; ++i) {
        EXPECT_NEAR(lengthOf(paths[i]), (0.2 + 0.75) * 25.4, 1e-9) << i;
        for (const PointF2d& q : paths[i]) EXPECT_EQ(q.y, 0.0) << i;
    }
    // The first arc turns about (-0.25, 1): every point of it lies 0.25 from there.
    const PathF2d& first = paths[0];
    size_t onArc = 0;
    for (const PointF2d& q : first) {
        if (q.y > 1.0 * 25.4 + 1e-6 && q.y < 1.25 * 25.4 - 1e-6 && q.x > -0.25 * 25.4 + 1e-6) {
            EXPECT_NEAR(std::hypot(q.x + 0.25 * 25.4, q.y - 25.4), 0.25 * 25.4, 1e-3);
            ++onArc;
        }
    }
    EXPECT_GT(onArc, 3u);
}

TEST_F(GcodePlugin, RealProgramsWithArcsOutsideTheXyPlane) {
    // 3dtest draws a circle and letters in each of the three planes: seen from above, the
    // ZX part lies on y = 0 and the YZ part on x = 0; only the XY part has area.
    SdkError e = 1;
    testing::internal::CaptureStdout();
    PathsF2d paths = pathsOf(importer->parser(realFile("linuxcnc-3dtest.ngc"), "", nullptr, e));
    testing::internal::GetCapturedStdout();
    ASSERT_EQ(e, 0u);
    ASSERT_FALSE(paths.empty());
    const double r = std::sqrt(0.5);  // the circles' radius, inches
    double zxLow = 1e9, zxHigh = -1e9;
    for (const PathF2d& p : paths) {
        for (const PointF2d& q : p) {
            const double x = q.x / 25.4, y = q.y / 25.4;
            const bool onXy = std::fabs(x - 1.5) <= r + 1e-9 && std::fabs(y - 1.5) <= r + 1e-9;
            EXPECT_TRUE(onXy || std::fabs(y) < 1e-12 || std::fabs(x) < 1e-12) << x << ", " << y;
            if (std::fabs(y) < 1e-12 && x > 0) zxLow = std::min(zxLow, x), zxHigh = std::max(zxHigh, x);
        }
    }
    EXPECT_NEAR(zxLow, 1.5 - r, 1e-3) << "the ZX circle reaches from 1.5 - r";
    EXPECT_NEAR(zxHigh, 1.5 + r, 1e-3) << "to 1.5 + r";

    // lathecomp turns in ZX only, with arcs given by R: everything lies on y = 0.
    testing::internal::CaptureStdout();
    paths = pathsOf(importer->parser(realFile("linuxcnc-lathecomp.ngc"), "", nullptr, e));
    testing::internal::GetCapturedStdout();
    ASSERT_EQ(e, 0u);
    ASSERT_FALSE(paths.empty());
    for (const PathF2d& p : paths) {
        for (const PointF2d& q : p) {
            EXPECT_EQ(q.y, 0.0);
            EXPECT_GE(q.x, -0.5 * 25.4 - 1e-9);
            EXPECT_LE(q.x, 0.3 * 25.4 + 1e-9);
        }
    }
}

TEST_F(GcodePlugin, RealProgramWithALoopIsRefused) {
    auto target = std::make_shared<GroupEntity>("target");
    target->setShapes(ShapeList{std::make_shared<PolylineEntity>("old")});
    SdkError e = 0;
    testing::internal::CaptureStdout();
    EXPECT_EQ(importer->parser(realFile("linuxcnc-spiral.ngc"), "", target, e), nullptr);
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(e, err::kNotSupportedContent);
    ASSERT_EQ(target->getShapes().size(), 1u);
    EXPECT_EQ(target->getShapes()[0]->name, "old");
}
