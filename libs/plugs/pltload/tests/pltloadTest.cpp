// The HPGL importer: instructions read into pen paths (cases worked out by hand, in
// millimetres: 40 plotter units to the millimetre), and the real plug-in loaded with dlopen.
#include "pltload/pltAdapter.h"
#include "shape/polylineEntity.h"
#include "testing/importerTest.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <ctime>

namespace {

// CPU time of the calling thread: what the reading costs, which other load on the machine does
// not stretch as it stretches the wall clock.
double threadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

using Pens = std::map<int32_t, std::vector<std::vector<PointF2d>>>;

// The pens that drew, with their paths.
Pens read(const std::string& text) {
    pltAdapter a;
    EXPECT_EQ(a.read(text.data(), text.size()), 0u) << text;
    Pens pens;
    for (auto& [pen, paths] : a.pens()) {
        // Entries are made only when a path is copied, so a pen that was selected but never drew
        // does not appear in the result.
        for (const auto& p : paths) pens[pen].push_back(std::vector<PointF2d>(p.begin(), p.end()));
    }
    return pens;
}

// Only the tests on this fixture go through the built library; the HpglReader tests call
// pltAdapter directly.
class PltPlugin : public testing_plugins::ImporterTest {
protected:
    PltPlugin() : ImporterTest("libpltload.so") {}
};

}  // namespace

TEST(HpglReader, Instructions) {
    struct Case {
        const char* name;
        const char* text;
        Pens pens;
    };
    // Expected points are plotter units times 0.025, under the stored pen number, which is one
    // below the SP number. In the first case PU moves to (0, 0), PD opens the path there, and its
    // two pairs add (10, 0) and (10, 10).
    const Case cases[] = {
        {"square corner", "IN;SP1;PU0,0;PD400,0,400,400;PU;", {{0, {{{0, 0}, {10, 0}, {10, 10}}}}}},
        {"pen down alone", "PD;", {{0, {{{0, 0}}}}}},
        {"pen down repeats the current point", "PU0,0;PD0,0;", {{0, {{{0, 0}, {0, 0}}}}}},
        {"moves draw nothing", "PU100,100;PR40,0;", {}},
        {"relative into an open path", "PD0,0;PR40,40;", {{0, {{{0, 0}, {0, 0}, {1, 1}}}}}},
        {"relative plotting after pen down", "PA80,80;PD;PR40,0,0,40;PU;", {{0, {{{2, 2}, {3, 2}, {3, 3}}}}}},
        // Relative mode holds for PU and PD too, until PA or IN.
        {"pen up and down in relative mode", "PR;PU40,40;PD40,0,0,40;PA;PD0,0;",
         {{0, {{{1, 1}, {2, 1}, {2, 2}, {0, 0}}}}}},
        {"IN returns to absolute", "PR;PU40,40;IN;PD80,0;", {{0, {{{1, 1}, {2, 0}}}}}},
        {"pens", "SP2;PD40,0;SP3;PD0,40;SP2;PD40,40;",
         {{1, {{{0, 0}, {1, 0}}, {{0, 1}, {1, 1}}}}, {2, {{{1, 0}, {0, 1}}}}}},
        {"SP0 and SP are pen 0", "SP0;PD40,0;SP;PD80,0;", {{0, {{{0, 0}, {1, 0}}, {{1, 0}, {2, 0}}}}}},
        {"blank or comma between numbers", "PU10 10;PD;", {{0, {{{0.25, 0.25}}}}}},
        {"blank before the separator", "PU10,10 ;PD;", {{0, {{{0.25, 0.25}}}}}},
        {"stray characters are skipped", "PA10,,20;PD;PA10,X,20;", {{0, {{{0.25, 0.5}, {0.25, 0.5}}}}}},
        {"lower-case instructions are passed over", "pd10,10;", {}},
        // Instructions need no ";" between them.
        {"no separators", "PU0,0PD400,0,400,400PU", {{0, {{{0, 0}, {10, 0}, {10, 10}}}}}},
        {"line ends between instructions", "PU0,0\nPD40,0\r\nPU", {{0, {{{0, 0}, {1, 0}}}}}},
        {"labels are not read as instructions", "PD40,0;LBPD PU SP2\x03PD80,0;", {{0, {{{0, 0}, {1, 0}, {2, 0}}}}}},
        {"a label without its terminator ends at the separator", "LBtext PD;PD40,0;", {{0, {{{0, 0}, {1, 0}}}}}},
        {"a defined terminator", "DT*;LBa;b*PD40,0;", {{0, {{{0, 0}, {1, 0}}}}}},
        {"exponents", "PD4e1,0;", {{0, {{{0, 0}, {1, 0}}}}}},
        {"overflow counts as 0", "PD1e400,40;", {{0, {{{0, 0}, {0, 1}}}}}},
        // Letters end the parameters: inf and nan are no numbers but instructions.
        {"no inf or nan", "PDinf,nan,40,40;", {{0, {{{0, 0}}}}}},
        {"odd number moves only x", "PU40;PD;", {{0, {{{1, 0}}}}}},
        // Malformed pen numbers leave the pen as it was.
        {"SPX is passed over", "SP2;SPX;PD40,0;", {{1, {{{0, 0}, {1, 0}}}}}},
        {"SP beyond 64 bits is passed over", "SP99999999999999999999999;PD40,0;", {{0, {{{0, 0}, {1, 0}}}}}},
        {"SP keeps the low 32 bits", "SP4294967298;PD40,0;", {{1, {{{0, 0}, {1, 0}}}}}},
    };
    for (const Case& c : cases) {
        const Pens pens = read(c.text);
        Pens drawn;
        for (const auto& [pen, paths] : pens) {
            if (!paths.empty()) drawn[pen] = paths;
        }
        EXPECT_EQ(drawn, c.pens) << c.name;
    }
}

TEST(HpglReader, PointCeiling) {
    std::string text = "PD";
    // Makes 5000 pairs in a single instruction, so the ceiling of 1000 is passed in the middle of
    // a PD rather than between instructions.
    for (int i = 0; i < 5000; ++i) text += "1,1,";
    pltAdapter a(1000);
    const double start = threadCpuSeconds();
    EXPECT_EQ(a.read(text.data(), text.size()), err::kTooManyItems);
    // Bounds the cost of the refusal as well as its result.
    EXPECT_LT(threadCpuSeconds() - start, 2.0);
    size_t points = 0;
    // No SP was sent, so whatever was kept lies under pen 0.
    for (const auto& p : a.pens()[0]) points += p.size();
    EXPECT_LE(points, 1000u);
}

TEST(HpglReader, PenCeiling) {
    std::string text;
    // SP1 selects pen 0, which the adapter holds from the start, so SP65536 fills the map with
    // exactly 65536 pens and SP65537 is the first one refused.
    for (size_t i = 1; i <= pltAdapter::kMaxPens + 1; ++i) text += "SP" + std::to_string(i) + ";";
    pltAdapter a;
    EXPECT_EQ(a.read(text.data(), text.size()), err::kTooManyItems);
    EXPECT_LE(a.pens().size(), pltAdapter::kMaxPens);
}

TEST(HpglReader, PointReaders) {
    pltAdapter a;
    PointF2d current(1, 1);
    PathF2d path;
    const std::string text = "40,80,120";
    a.readPoints(text.data(), text.size(), current, path);
    // 40 and 80 make the point (1, 2); 120 has no partner, so it sets x to 3 and adds no point.
    ASSERT_EQ(path.size(), 1u);
    EXPECT_EQ(path[0], PointF2d(1, 2));
    EXPECT_EQ(current, PointF2d(3, 2)) << "a trailing odd number moves x";
    // The length 5 limits the text to "40,80". Added to (3, 2), which the first call left in
    // current, that gives (4, 4).
    a.readPointsRel(text.data(), 5, current, path);
    ASSERT_EQ(path.size(), 2u);
    EXPECT_EQ(path[1], PointF2d(4, 4));
}

TEST_F(PltPlugin, DescriptorAndImport) {
    expectDescriptor(1, "pltload", "1.0.2689", "Standard HP-GL(plt) file import pluginInterface");
    const auto* types = importer->supporttedFileTypes();
    ASSERT_EQ(types->size(), 1u);
    EXPECT_EQ(types->front(), FileExtension("*.plt;*.hgl", "HPGL Plotter File"));

    // SP1 and SP3 become pens 0 and 2. The second PD after SP3 finds the pen already down and
    // extends the path, so each pen ends up with one path.
    const std::string path = files.write("logo.plt", "IN;SP1;PU0,0;PD400,0,400,400;PU;SP3;PD0,0;PD40,40;");
    auto target = std::make_shared<GroupEntity>("target");
    // The old child makes the later count of two meaningful: the import must replace the children,
    // not add to them.
    target->setShapes(ShapeList{std::make_shared<PolylineEntity>("old")});
    SdkError e = 1;
    auto shape = importer->parser(path, "", target, e);
    ASSERT_EQ(e, 0u);
    ASSERT_EQ(shape, target);
    EXPECT_EQ(target->name, "logo.plt");
    ASSERT_EQ(target->getShapes().size(), 2u);
    auto pen0 = std::dynamic_pointer_cast<PolylineEntity>(target->getShapes()[0]);
    auto pen2 = std::dynamic_pointer_cast<PolylineEntity>(target->getShapes()[1]);
    ASSERT_TRUE(pen0 && pen2);
    EXPECT_EQ(pen0->name, "pen 0");
    EXPECT_EQ(pen2->name, "pen 2");
    EXPECT_EQ(pen2->penNo, 2);
    // Index 2 is the last corner, since the path opens with the point where the pen came down.
    EXPECT_EQ(pen0->paths().at(0).at(2), PointF2d(10, 10));

    // The target now holds the result of the good import, so the unchanged count below shows that
    // a failed one does not empty it.
    EXPECT_EQ(importer->parser(files.file("missing.plt"), "", target, e), nullptr);
    EXPECT_EQ(e, err::kNotOpened);
    EXPECT_EQ(target->getShapes().size(), 2u);
}

TEST_F(PltPlugin, RealFileFromInkscape) {
    // A 20 x 10 mm rectangle and a circle of 10 mm, 15 mm to its right, as Inkscape plots
    // them (40 steps to the millimetre, a knife's tool offset rounding the corners).
    SdkError e = 1;
    auto group = std::dynamic_pointer_cast<GroupEntity>(
        importer->parser(std::string(PLTLOAD_TEST_FILES) + "/real/inkscape-a4.plt", "", nullptr, e));
    ASSERT_EQ(e, 0u);
    ASSERT_TRUE(group);
    // The bounds start inside out, so the first point sets all four; with no points at all the
    // widths would be hugely negative and the checks would fail.
    double x0 = 1e300, y0 = 1e300, x1 = -1e300, y1 = -1e300;
    for (const auto& shape : group->getShapes()) {
        auto line = std::dynamic_pointer_cast<PolylineEntity>(shape);
        ASSERT_TRUE(line);
        for (const auto& p : line->paths()) {
            // The comma operators join the four updates into one statement, so all of them run for
            // each point.
            for (const auto& q : p) x0 = std::min(x0, q.x), x1 = std::max(x1, q.x), y0 = std::min(y0, q.y), y1 = std::max(y1, q.y);
        }
    }
    // 20 + 15 + 10 gives 45 mm across for the drawing, and its height is 10 mm. The expected
    // extents lie 0.5 mm above both, and the tolerance of 0.3 does not reach down to the bare
    // size.
    EXPECT_NEAR(x1 - x0, 45.5, 0.3);
    EXPECT_NEAR(y1 - y0, 10.5, 0.3);
}
