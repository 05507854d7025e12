// Tests of the edits that derive geometry from outlines: dashes, offsets, contours, split
// texts, conversions, reversed paths and clipping.
#include "undoTestSupport.h"

#include "shape/bezierEntity.h"
#include "shape/circleEntity.h"
#include "shape/fontMgr.h"
#include "shape/groupEntity.h"
#include "shape/textEntity.h"
#include "testing/tempDir.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>

using namespace doc_test;

namespace {

// Runs edits that derive geometry on small shapes and compares the outcome with hand-worked
// points, closed-form areas or numbers computed by shapely in a Python process. A typical test
// puts its shapes into a fresh document, calls one edit, reads the shape list and often undoes the
// step, since the undo list is part of what is checked. Dashing and conversion put new objects in
// place of their sources, whereas reversing changes the shapes themselves. The shapely tests write
// their input into a script and skip when runShapely gives a reason; output that cannot be parsed
// counts as a failure.
std::shared_ptr<DocEntity> docWith(const ShapeList& shapes) {
    auto doc = std::make_shared<DocEntity>();
    EXPECT_EQ(doc->addShape(shapes), 0u);
    return doc;
}

// Signed-area sum of all paths (holes come back clockwise, so they subtract).
double areaOf(const PathsF2d& paths) {
    double sum = 0;
    for (const auto& p : paths) {
        for (size_t i = 0; i < p.size(); ++i) {
            const PointF2d& a = p[i];
            // The modulo joins the last point to the first, so open point lists are measured as
            // closed. A repeated closing point adds a.x * a.y - a.x * a.y = 0 and does no harm.
            const PointF2d& b = p[(i + 1) % p.size()];
            sum += a.x * b.y - b.x * a.y;
        }
    }
    // The sign is dropped after everything is summed, so holes still subtract. A 10 x 10 square
    // gives cross products 0, 100, 100 and 0, hence 200 / 2 = 100.
    return std::fabs(sum) / 2;
}

void expectPath(const PathF2d& got, std::vector<PointF2d> want, const std::string& what) {
    // Guards the indexing below. A failed ASSERT leaves just this helper, and the calling test
    // goes on.
    ASSERT_EQ(got.size(), want.size()) << what;
    for (size_t i = 0; i < want.size(); ++i) {
        EXPECT_NEAR(got[i].x, want[i].x, 1e-9) << what << " point " << i;
        EXPECT_NEAR(got[i].y, want[i].y, 1e-9) << what << " point " << i;
    }
}

// Length of a dash piece along its points.
double lengthOf(const PathF2d& p) {
    double len = 0;
    // Starts at the second point and does not close the path, so a dot made of two equal points
    // has length 0.
    for (size_t i = 1; i < p.size(); ++i) len += std::hypot(p[i].x - p[i - 1].x, p[i].y - p[i - 1].y);
    return len;
}

// Runs a Python script with shapely and hands back what it printed; empty with a reason in
// `skip` when the system interpreter or shapely is missing.
std::string runShapely(const std::string& script, std::string& skip) {
#ifndef DOC_TEST_PYTHON
    skip = "python3 not found";
    return {};
#else
    const std::string probe = std::string(DOC_TEST_PYTHON) + " -c 'import shapely' 2>/dev/null";
    // A nonzero status covers both an interpreter that cannot be started and a failed import.
    if (std::system(probe.c_str()) != 0) {
        skip = "shapely is not installed";
        return {};
    }
    const testing_fakes::TempDir dir("docShapely");
    const std::string path = dir.file("check.py");
    // The temporary stream is closed at the end of this statement, so the whole script is on disk
    // before Python opens it.
    std::ofstream(path) << script;
    FILE* pipe = popen((std::string(DOC_TEST_PYTHON) + " " + path).c_str(), "r");
    // Stays empty if the pipe cannot be opened. No reason is set then, so callers fail on the
    // missing numbers and do not skip.
    std::string out;
    char buffer[4096];
    size_t got = 0;
    while (pipe && (got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, got);
    if (pipe) pclose(pipe);
    return out;
#endif
}

std::string pythonPoints(const PathF2d& path) {
    std::ostringstream out;
    // 17 significant digits carry a double through text unchanged, so shapely works on the same
    // coordinates as the document.
    out.precision(17);
    out << "[";
    for (const auto& p : path) out << "(" << p.x << "," << p.y << "),";
    out << "]";
    return out.str();
}

}  // namespace

TEST(PathEdit, DashesFollowThePath) {
    struct Case {
        const char* name;
        std::vector<PointF2d> path;
        double dash, gap;
        std::vector<std::vector<PointF2d>> want;
    };
    // Straight: the period is 3, so dashes start at 0, 3, 6 and 9, and the last is cut to 1 by the
    // end. Corner: a dash of 3 uses 1 before the bend and 2 after it and keeps the bend as a
    // vertex. Snap: the dash would end 0.0005 before the vertex, is extended onto it, and the gap
    // is measured from there, giving a start at height 1. Dots: dash 0 gives pairs of equal
    // points. A single point gives no dash at all.
    const std::vector<Case> cases = {
        {"straight", {{0, 0}, {10, 0}}, 2, 1, {{{0, 0}, {2, 0}}, {{3, 0}, {5, 0}}, {{6, 0}, {8, 0}}, {{9, 0}, {10, 0}}}},
        {"corner", {{0, 0}, {1, 0}, {1, 5}}, 3, 1, {{{0, 0}, {1, 0}, {1, 2}}, {{1, 3}, {1, 5}}}},
        {"snap to vertex", {{0, 0}, {2.0005, 0}, {2.0005, 4}}, 2, 1, {{{0, 0}, {2.0005, 0}}, {{2.0005, 1}, {2.0005, 3}}}},
        {"dots", {{0, 0}, {3.5, 0}}, 0, 1, {{{0, 0}, {0, 0}}, {{1, 0}, {1, 0}}, {{2, 0}, {2, 0}}, {{3, 0}, {3, 0}}}},
        {"one point", {{1, 1}}, 2, 1, {}},
    };
    for (const Case& c : cases) {
        auto src = polyline(c.path, "source");
        // A value set by hand, so that finding it on the result proves it was copied from the
        // source.
        src->setPenNo(5);
        auto doc = docWith(ShapeList{src});
        ASSERT_EQ(doc->toDotted(ShapeList{src}, c.dash, c.gap), 0u) << c.name;
        const ShapeList now = doc->getShapeList();
        ASSERT_EQ(now.size(), 1u) << c.name;
        // The result is a new object; the source is kept as it was, which is why undo can bring
        // back the very same pointer.
        EXPECT_NE(now.at(0), src) << c.name;
        EXPECT_EQ(now.at(0)->name, "source") << c.name;
        EXPECT_EQ(now.at(0)->penNo, 5) << c.name;
        const PathsF2d& got = pathsOf(now.at(0));
        ASSERT_EQ(got.size(), c.want.size()) << c.name;
        for (size_t i = 0; i < got.size(); ++i) expectPath(got[i], c.want[i], std::string(c.name) + " dash " + std::to_string(i));
        ASSERT_EQ(doc->undo(1), 0u);
        EXPECT_EQ(doc->getShapeList().at(0), src) << c.name;
    }
}

// On random polylines every drawn piece has length dash (the last one at most dash), and
// the drawn pieces plus the gaps between them add up to the length of the path.
TEST(PathEdit, DashesCoverRandomPolylinesExactly) {
    for (unsigned seed = 1; seed <= 20; ++seed) {
        auto src = randomPolyline(seed, 8);
        const double total = lengthOf(src->paths()[0]);
        // Both lengths change with the seed, from 0.87 and 0.36 at seed 1, so dash ends fall at
        // different places relative to the vertices.
        const double dash = 0.5 + seed * 0.37, gap = 0.25 + seed * 0.11;
        auto doc = docWith(ShapeList{src});
        ASSERT_EQ(doc->toDotted(ShapeList{src}, dash, gap), 0u);
        const PathsF2d& got = pathsOf(doc->getShapeList().at(0));
        ASSERT_FALSE(got.empty());
        double drawn = 0;
        for (size_t i = 0; i < got.size(); ++i) {
            const double len = lengthOf(got[i]);
            // The tolerance leaves room for a dash end that is moved onto a nearby vertex.
            if (i + 1 < got.size()) EXPECT_NEAR(len, dash, 0.002) << "seed " << seed << " dash " << i;
            else EXPECT_LE(len, dash + 0.002);
            drawn += len;
        }
        // Full periods before the last piece, then the last piece and what remains of a gap.
        const double periods = static_cast<double>(got.size() - 1);
        // The length left once the full periods before the last piece are taken off. For a line of
        // 10 with dash 2 and gap 1 there are four pieces, so 3 periods and a rest of 10 - 9 = 1.
        const double rest = total - periods * (dash + gap);
        EXPECT_GE(rest, -0.01 * got.size()) << "seed " << seed;
        EXPECT_LE(rest, dash + gap + 0.01 * got.size()) << "seed " << seed;
        // What was drawn beyond the full dashes must be the rest, or one whole dash if the rest
        // runs on into a gap. In the example 7 - 3 * 2 = 1 and min(1, 2) = 1. The tolerance grows
        // with the number of pieces because their small shifts add up.
        EXPECT_NEAR(drawn - periods * dash, std::min(rest, dash), 0.01 * got.size()) << "seed " << seed;
    }
}

// The dashes of random polylines, vertex for vertex, against shapely's substrings of the
// same line at every period.
TEST(PathEdit, DashesMatchShapelySubstrings) {
    // All polylines go into one script, so the reference numbers cost a single Python run besides
    // the probe.
    std::ostringstream script;
    script << "from shapely.geometry import LineString\nfrom shapely.ops import substring\n";
    std::vector<std::shared_ptr<PolylineEntity>> sources;
    std::vector<std::pair<double, double>> dashGap;
    for (unsigned seed = 1; seed <= 12; ++seed) {
        sources.push_back(randomPolyline(100 + seed, 6));
        // These values have one decimal, 2.4 and 0.8 up to 12.3 and 4.1, so the stream's default
        // precision prints them in full.
        dashGap.emplace_back(1.5 + seed * 0.9, 0.5 + seed * 0.3);
        // Prints one line of coordinates for each dash and the word end after each polyline. The
        // 1e-9 in the loop condition stops rounding from producing an extra piece of no length at
        // the end of the line.
        script << "line = LineString(" << pythonPoints(sources.back()->paths()[0]) << ")\n"
               << "d, g = " << dashGap.back().first << ", " << dashGap.back().second << "\n"
               << "start = 0.0\nwhile start < line.length - 1e-9:\n"
               << "    piece = substring(line, start, min(start + d, line.length))\n"
               << "    print(' '.join('%.9f %.9f' % c for c in piece.coords))\n"
               << "    start += d + g\nprint('end')\n";
    }
    std::string skip;
    const std::string printed = runShapely(script.str(), skip);
    if (!skip.empty()) GTEST_SKIP() << skip;
    std::istringstream lines(printed);
    for (size_t i = 0; i < sources.size(); ++i) {
        std::vector<PathF2d> want;
        std::string line;
        // Collects one polyline's dashes. The marker line is consumed here, so the next round
        // starts at the following polyline.
        while (std::getline(lines, line) && line != "end") {
            std::istringstream coords(line);
            PathF2d piece;
            double x = 0, y = 0;
            while (coords >> x >> y) piece.push_back(PointF2d{x, y});
            want.push_back(piece);
        }
        auto doc = docWith(ShapeList{sources[i]});
        ASSERT_EQ(doc->toDotted(ShapeList{sources[i]}, dashGap[i].first, dashGap[i].second), 0u);
        const PathsF2d& got = pathsOf(doc->getShapeList().at(0));
        ASSERT_EQ(got.size(), want.size()) << "line " << i;
        for (size_t k = 0; k < want.size(); ++k) {
            // Equal vertex counts mean that the bends inside a dash are kept and no extra points
            // are added; the check also guards the indexing below.
            ASSERT_EQ(got[k].size(), want[k].size()) << "line " << i << " dash " << k;
            for (size_t v = 0; v < want[k].size(); ++v) {
                EXPECT_NEAR(got[k][v].x, want[k][v].x, 1e-6) << "line " << i << " dash " << k;
                EXPECT_NEAR(got[k][v].y, want[k][v].y, 1e-6) << "line " << i << " dash " << k;
            }
        }
    }
}

TEST(PathEdit, DashRefusesArgumentsThatNeverAdvance) {
    auto src = polyline({{0, 0}, {10, 0}});
    auto doc = docWith(ShapeList{src});
    const unsigned long steps = doc->actionMgr().undoListSize();
    // The pairs cover a period of zero, a negative period, a negative dash whose period is still
    // positive, and NaN, for which every ordered comparison is false, so a plain test for negative
    // values would let it through.
    for (auto dg : std::vector<std::pair<double, double>>{{0, 0}, {1, -1}, {1, -2}, {-1, 3}, {NAN, 1}}) {
        EXPECT_EQ(doc->toDotted(ShapeList{src}, dg.first, dg.second), err::kIllegalParam);
    }
    // Counted once after all five calls: a refused call must not leave a step to undo.
    EXPECT_EQ(doc->actionMgr().undoListSize(), steps);
    // A null entry is not counted as a shape, so this list is as good as empty.
    EXPECT_EQ(doc->toDotted(ShapeList{nullptr}, 1, 1), err::kTooFewItems);
    auto outside = polyline({{0, 0}, {1, 0}});
    EXPECT_EQ(doc->toDotted(ShapeList{outside}, 1, 1), err::kNotFound);
}

TEST(PathEdit, SingleLineMovesSidewaysByTheDistance) {
    struct Case {
        std::vector<PointF2d> line;
        bool inner;
        PointF2d move;
    };
    const double r = 2 / std::sqrt(2.0);
    // With inner false the line moves along (-dy, dx) scaled to the distance, with inner true the
    // opposite way. For (1, 5) the length is the root of 26, so a distance of 2 gives about
    // (-1.961, 0.392).
    const std::vector<Case> cases = {
        {{{0, 0}, {10, 0}}, false, {0, 2}},  {{{0, 0}, {10, 0}}, true, {0, -2}},
        {{{0, 0}, {0, 10}}, false, {-2, 0}}, {{{0, 0}, {0, 10}}, true, {2, 0}},
        {{{0, 0}, {10, 10}}, false, {-r, r}}, {{{0, 0}, {1, 5}}, false, {-2 * 5 / std::sqrt(26.0), 2 / std::sqrt(26.0)}},
    };
    for (const Case& c : cases) {
        for (bool replace : {false, true}) {
            auto src = polyline(c.line);
            auto doc = docWith(ShapeList{src});
            // Starts with two entries, so a size of 1 afterwards shows that the call replaces the
            // list and does not append to it.
            ShapeList out{src, src};
            ASSERT_EQ(doc->offsetShape(ShapeList{src}, 2.0f, c.inner, replace, out), 0u);
            ASSERT_EQ(out.size(), 1u);
            const ShapeList now = doc->getShapeList();
            // Replacing drops the source and leaves one shape; otherwise the moved line is added
            // behind it. A single undo takes back either form.
            ASSERT_EQ(now.size(), replace ? 1u : 2u);
            EXPECT_EQ(now.at(now.size() - 1), out.at(0));
            PathsF2d moved;
            ASSERT_EQ(out.at(0)->getOutline(moved), 0u);
            for (size_t i = 0; i < 2; ++i) {
                EXPECT_NEAR(moved[0][i].x, c.line[i].x + c.move.x, 1e-5);
                EXPECT_NEAR(moved[0][i].y, c.line[i].y + c.move.y, 1e-5);
            }
            ASSERT_EQ(doc->undo(1), 0u);
            EXPECT_EQ(doc->getShapeList().size(), 1u);
        }
    }
}

TEST(PathEdit, OffsetOfASquareIsTheRoundedSquare) {
    auto sq = box(0, 0, 10, 10);
    auto doc = docWith(ShapeList{sq});
    ShapeList out;
    ASSERT_EQ(doc->offsetShape(ShapeList{sq}, 2.0f, false, true, out), 0u);
    ASSERT_EQ(out.size(), 1u);
    auto group = std::dynamic_pointer_cast<GroupEntity>(out.at(0));
    ASSERT_TRUE(group);
    EXPECT_EQ(group->name, "new shape");
    ASSERT_EQ(group->getShapes().size(), 1u);
    // Growing by 2 gives a 14 x 14 square whose corners are rounded. Each 2 x 2 corner keeps a
    // quarter disc of area pi and loses 4 - pi, so the result is 196 - 3.434, about 192.566.
    const double rounded = 14 * 14 - (4 - M_PI) * 4;
    EXPECT_NEAR(areaOf(pathsOf(group->getShapes().at(0))), rounded, 0.01);
    EXPECT_EQ(doc->getShapeList().size(), 1u);

    // The first offset replaced the square, so it has to be back in the document before it can be
    // offset again.
    ASSERT_EQ(doc->undo(1), 0u);
    ASSERT_EQ(doc->offsetShape(ShapeList{sq}, 2.0f, true, false, out), 0u);
    auto inner = std::dynamic_pointer_cast<GroupEntity>(out.at(0));
    // Shrinking takes 2 off every side, which leaves 6 x 6 = 36 with sharp corners.
    EXPECT_NEAR(areaOf(pathsOf(inner->getShapes().at(0))), 36, 0.01);
    EXPECT_EQ(doc->getShapeList().size(), 2u);
}

TEST(PathEdit, NothingToOffsetLeavesTheDocument) {
    // Shrinking a small square by more than its half width leaves nothing.
    auto small = box(0, 0, 1, 1);
    auto other = box(5, 5, 1, 1);
    auto doc = docWith(ShapeList{small, other});
    // Taken after docWith, so that steps made by adding the shapes do not count.
    const unsigned long steps = doc->actionMgr().undoListSize();
    ShapeList out{small};
    // When no shape is left the call returns 1, and the output list, the shapes and the undo list
    // all stay as they were.
    EXPECT_EQ(doc->offsetShape(ShapeList{small, other}, 2.0f, true, false, out), 1u);
    EXPECT_EQ(out.size(), 1u);
    EXPECT_EQ(doc->getShapeList().size(), 2u);
    EXPECT_EQ(doc->actionMgr().undoListSize(), steps);
    EXPECT_EQ(doc->offsetShape(ShapeList{}, 2.0f, true, false, out), err::kTooFewItems);
}

TEST(PathEdit, ClippingStylesAgainstAnalyticAreas) {
    // Two 10 x 10 squares overlapping in a 5 x 5 corner.
    struct Case {
        ClipType clip;
        double area;
    };
    // The areas follow from 100 for each square and 25 for the overlap: 100 + 100 - 25 = 175 for
    // the union and 100 - 25 = 75 for the difference. The value 4 yields the area of the first
    // square.
    for (const Case& c : std::vector<Case>{{kClipIntersect, 25}, {kClipUnion, 175}, {kClipDifference, 75},
                                           {static_cast<ClipType>(4), 100}}) {
        for (bool keep : {false, true}) {
            auto a = box(0, 0, 10, 10);
            auto b = box(5, 5, 10, 10);
            a->setPenNo(3);
            auto doc = docWith(ShapeList{a, b});
            ASSERT_EQ(doc->styling(a, b, c.clip, keep, keep), 0u) << int(c.clip);
            const ShapeList now = doc->getShapeList();
            // With both sources kept the result is a third shape at the end; with neither kept it
            // is alone.
            ASSERT_EQ(now.size(), keep ? 3u : 1u);
            auto made = now.at(now.size() - 1);
            EXPECT_EQ(made->name, "new shape");
            // Pen 3 was set on the first shape alone, so the result takes its pen from that one.
            EXPECT_EQ(made->penNo, 3);
            EXPECT_NEAR(areaOf(pathsOf(made)), c.area, 1e-3) << int(c.clip);
            ASSERT_EQ(doc->undo(1), 0u);
            EXPECT_EQ(doc->getShapeList().size(), 2u);
        }
    }
}

// A pentagon star's outline and a rotated rectangle, each style's area against shapely.
TEST(PathEdit, ClippingStylesMatchShapely) {
    PathF2d star, slab;
    // Eleven points for ten corners: the last turn comes back to the start and closes the outline.
    // The radius alternates between 10 at the tips and 4 in the notches.
    for (int i = 0; i <= 10; ++i) {
        const double angle = M_PI / 2 + i * M_PI / 5, r = i % 2 == 0 ? 10 : 4;
        star.push_back(PointF2d{r * std::cos(angle), r * std::sin(angle)});
    }
    const double c = std::cos(0.4), s = std::sin(0.4);
    for (PointF2d p : {PointF2d{-3, -12}, PointF2d{4, -12}, PointF2d{4, 6}, PointF2d{-3, 6}, PointF2d{-3, -12}}) {
        // Turns the rectangle by 0.4 radians about the origin and then moves it by 2 in x, so its
        // edges are not parallel to the axes.
        slab.push_back(PointF2d{p.x * c - p.y * s + 2, p.x * s + p.y * c});
    }
    const std::string script = "from shapely.geometry import Polygon\na = Polygon(" + pythonPoints(star) +
                               ")\nb = Polygon(" + pythonPoints(slab) +
                               ")\nprint('%.9f %.9f %.9f %.9f' % (a.intersection(b).area, a.union(b).area,"
                               " a.difference(b).area, a.area))\n";
    std::string skip;
    std::istringstream printed(runShapely(script, skip));
    if (!skip.empty()) GTEST_SKIP() << skip;
    double want[4] = {};
    ASSERT_TRUE(printed >> want[0] >> want[1] >> want[2] >> want[3]);
    // The order must match that of the areas printed by the script, since k indexes both arrays.
    const ClipType clips[4] = {kClipIntersect, kClipUnion, kClipDifference, static_cast<ClipType>(4)};
    for (int k = 0; k < 4; ++k) {
        std::vector<PointF2d> starPoints(star.begin(), star.end()), slabPoints(slab.begin(), slab.end());
        auto a = polyline(starPoints, "star");
        auto b = polyline(slabPoints, "slab");
        // Each style gets new shapes and a new document, because styling with both keep flags off
        // takes its sources out.
        auto doc = docWith(ShapeList{a, b});
        ASSERT_EQ(doc->styling(a, b, clips[k], false, false), 0u) << k;
        // The tolerance is relative to the expected area.
        EXPECT_NEAR(areaOf(pathsOf(doc->getShapeList().back())), want[k], 1e-4 * want[k]) << "style " << int(clips[k]);
    }
}

TEST(PathEdit, TextSplitsIntoItsCharactersInItsPlaceAndBack) {
    if (!FontMgr::instance()->getDefaultFont()) GTEST_SKIP() << "no font installed";
    // The boxes before and after the text make its position in the list visible: the characters
    // must land between them.
    auto before = box(-20, 0, 5, 5);
    auto text = std::make_shared<TextEntity>("label", L"AB C");
    text->setPenNo(3);
    auto blanks = std::make_shared<TextEntity>("blanks", L"   ");
    auto after = box(40, 0, 5, 5);
    auto doc = docWith(ShapeList{before, text, blanks, after});
    ASSERT_EQ(text->generateLogicPath(), 0u);
    // Copied before the split as the extent that the characters together have to cover.
    const RectF2d whole = text->range;

    ShapeList out{before};
    // Listed twice, split once; a text of blanks has no character to become and stays.
    ASSERT_EQ(doc->splitText(ShapeList{text, before, text, blanks}, out), 0u);
    // Three, not four: the space between B and C becomes no shape of its own.
    ASSERT_EQ(out.size(), 3u);
    const ShapeList now = doc->getShapeList();
    // The box, three characters, the blank text and the second box.
    ASSERT_EQ(now.size(), 6u);
    EXPECT_EQ(now.at(0), before);
    EXPECT_EQ(now.at(4), blanks);
    EXPECT_EQ(now.at(5), after);
    const wchar_t expected[] = {L'A', L'B', L'C'};
    RectF2d covered;
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(now.at(1 + i), out.at(i));
        EXPECT_EQ(out.at(i)->getText(), std::wstring(1, expected[i]));
        EXPECT_EQ(out.at(i)->penNo, 3);
        covered = ShapeEntity::uniteRects(covered, out.at(i)->range);
    }
    // The characters stand where they stood in the text.
    EXPECT_NEAR(covered.x, whole.x, 1e-6);
    EXPECT_NEAR(covered.width, whole.width, 1e-6);
    EXPECT_NEAR(covered.height, whole.height, 1e-6);
    EXPECT_EQ(doc->actionMgr().undoList().back(), kActionSplitText);

    ASSERT_EQ(doc->undo(1), 0u);
    EXPECT_EQ(doc->getShapeList(), (ShapeList{before, text, blanks, after}));
    ASSERT_EQ(doc->redo(1), 0u);
    // Redo puts back the same character objects and makes no new ones; index 2 is the B.
    EXPECT_EQ(doc->getShapeList().at(2), out.at(1));

    // The list holds no text once the null is passed over, so there is nothing to split.
    EXPECT_EQ(doc->splitText(ShapeList{before, nullptr}, out), err::kTooFewItems);
    EXPECT_EQ(doc->splitText(ShapeList{std::make_shared<TextEntity>("elsewhere", L"x")}, out), err::kNotFound);
    EXPECT_EQ(out.size(), 3u) << "out changes only on success";
}

TEST(PathEdit, CircleAndBezierToPolylinesAndBack) {
    auto circle = std::make_shared<CircleEntity>("circle");
    circle->setCenter({5, 5});
    circle->setRadius(4);
    circle->setPenNo(2);
    auto curve = std::make_shared<BezierEntity>("curve");
    curve->changePaths(BezierPaths{BezierPath{BezierSegment(3, {0, 0}, {2, 6}, {8, 6}, {10, 0})}});
    auto picture = std::make_shared<PictureShape>();
    auto doc = docWith(ShapeList{circle, curve, picture});
    // Kept from before the conversion as the reference for both directions.
    PathsF2d circleOutline, curveOutline;
    ASSERT_EQ(circle->getOutline(circleOutline), 0u);
    ASSERT_EQ(curve->getOutline(curveOutline), 0u);

    // The circle is listed twice, yet the document still has three shapes afterwards, so it is
    // converted once.
    ASSERT_EQ(doc->toPolyline(ShapeList{circle, curve, picture, circle}), 0u);
    ShapeList now = doc->getShapeList();
    ASSERT_EQ(now.size(), 3u);
    EXPECT_EQ(now.at(0)->type, kShapePolyline);
    EXPECT_EQ(now.at(1)->type, kShapePolyline);
    EXPECT_EQ(now.at(2), picture) << "a picture has no outline to convert";
    EXPECT_EQ(now.at(0)->name, "circle");
    EXPECT_EQ(now.at(0)->penNo, 2);
    // Exactly zero: the outline's points are taken over without any recalculation.
    EXPECT_EQ(maxDistance(pathsOf(now.at(0)), circleOutline), 0.0);
    EXPECT_EQ(maxDistance(pathsOf(now.at(1)), curveOutline), 0.0);
    EXPECT_EQ(doc->actionMgr().undoList().back(), kActionToPolyline);

    // And back: the polylines become Bezier curves of the same points.
    ASSERT_EQ(doc->toBezier(now), 0u);
    now = doc->getShapeList();
    for (size_t i = 0; i < 2; ++i) {
        ASSERT_EQ(now.at(i)->type, kShapeBezier) << i;
        PathsF2d outline;
        ASSERT_EQ(now.at(i)->getOutline(outline), 0u);
        EXPECT_LT(maxDistance(outline, i == 0 ? circleOutline : curveOutline), 1e-12) << i;
    }
    // The curve made from the circle's polyline is still recognized as closed.
    EXPECT_TRUE(std::static_pointer_cast<BezierEntity>(now.at(0))->isClosed());
    EXPECT_EQ(doc->actionMgr().undoList().back(), kActionToBezier);

    // Two steps, one for each conversion, lead back to the original objects.
    ASSERT_EQ(doc->undo(2), 0u);
    EXPECT_EQ(doc->getShapeList(), (ShapeList{circle, curve, picture}));

    // The circle itself becomes cubic arcs that stay on it.
    ASSERT_EQ(doc->toBezier(ShapeList{circle}), 0u);
    auto arcs = std::dynamic_pointer_cast<BezierEntity>(doc->getShapeList().at(0));
    ASSERT_TRUE(arcs);
    EXPECT_EQ(arcs->paths()[0][0].degree, 3u);
    PathsF2d arcOutline;
    ASSERT_EQ(arcs->getOutline(arcOutline), 0u);
    // Measures the distance of the arcs' outline points from the centre (5, 5), which must be the
    // radius 4 to within 0.002.
    for (const auto& p : arcOutline[0]) EXPECT_NEAR(std::hypot(p.x - 5, p.y - 5), 4, 2e-3);

    // Nothing to convert still makes one step, as every conversion does.
    const unsigned long steps = doc->actionMgr().undoListSize();
    ASSERT_EQ(doc->toBezier(ShapeList{picture, arcs}), 0u);
    EXPECT_EQ(doc->actionMgr().undoListSize(), steps + 1);
    EXPECT_EQ(doc->toPolyline(ShapeList{std::make_shared<CircleEntity>("elsewhere")}), err::kNotFound);
}

TEST(PathEdit, ReversingTwiceRestoresThePaths) {
    auto line = std::make_shared<PolylineEntity>("line");
    PathsF2d paths;
    paths.push_back(PathF2d{PointF2d{0, 0}, PointF2d{1, 0}, PointF2d{1, 1}});
    paths.push_back(PathF2d{PointF2d{5, 5}, PointF2d{6, 7}});
    // The kind and the attribute are given values of their own, so the checks can tell whether
    // reversing carries them along or resets them.
    paths[1].type = 2;
    paths.attribute = 9;
    line->changePaths(paths);
    auto curve = std::make_shared<BezierEntity>("curve");
    // A cubic followed by a straight piece. The degree 1 segment uses its first two points, and
    // the empty ones fill the remaining places.
    const BezierPaths runs{BezierPath{BezierSegment(3, {0, 0}, {1, 2}, {3, 2}, {4, 0}),
                                      BezierSegment(1, {4, 0}, {5, -1}, {}, {})}};
    curve->changePaths(runs);
    auto doc = docWith(ShapeList{line, curve});

    // Listed twice, reversed once.
    ASSERT_EQ(doc->reversePath(ShapeList{line, curve, line}), 0u);
    const PathsF2d& reversed = line->paths();
    ASSERT_EQ(reversed.size(), 2u);
    // Reversing turns round the order of the paths as well as the points in each, so the second
    // path comes first and starts at its old end (6, 7).
    expectPath(reversed[0], {{6, 7}, {5, 5}}, "first reversed path");
    expectPath(reversed[1], {{1, 1}, {1, 0}, {0, 0}}, "second reversed path");
    EXPECT_EQ(reversed[0].type, 2) << "each path keeps its kind";
    EXPECT_EQ(reversed.attribute, 9);
    BezierPaths backwards = runs;
    backwards.reverse();
    EXPECT_EQ(curve->paths()[0][0].points[0], backwards[0][0].points[0]);
    // The old end of the last segment is now the start of the first one.
    EXPECT_EQ(curve->paths()[0][0].points[0], PointF2d(5, -1));
    EXPECT_EQ(doc->actionMgr().undoList().back(), kActionReverse);

    // The second call is a step of its own and brings back the original order exactly.
    ASSERT_EQ(doc->reversePath(ShapeList{line, curve}), 0u);
    EXPECT_EQ(line->paths(), paths);
    EXPECT_EQ(curve->paths()[0][0].points[1], PointF2d(1, 2));
    // Undo takes back one reversal at a time.
    ASSERT_EQ(doc->undo(1), 0u);
    EXPECT_EQ(maxDistance(line->paths(), reversed), 0.0);
    ASSERT_EQ(doc->undo(1), 0u);
    EXPECT_EQ(line->paths(), paths);
    EXPECT_EQ(curve->paths()[0][1].points[1], PointF2d(5, -1));
}

TEST(PathEdit, ContourOfTwoShapesMatchesShapely) {
    auto square = box(0, 0, 10, 10);
    auto circle = std::make_shared<CircleEntity>("circle");
    circle->setCenter({12, 5});
    circle->setRadius(4);
    ASSERT_EQ(circle->generateLogicPath(), 0u);
    // The shapes are placed to overlap: the circle spans x from 8 to 16 and so reaches into the
    // square, and the stroke passes through (0, 9.5) on the square's left edge.
    auto stroke = polyline({{-5, 5}, {5, 14}, {20, 14}}, "stroke");
    const double d = 1.5;
    // Round corners are chords within 1 um of the arc here and near exact in shapely: areas
    // agree to their length times that.
    const double tolerance = 0.05;
    PathsF2d circleOutline;
    ASSERT_EQ(circle->getOutline(circleOutline), 0u);
    std::ostringstream script;
    // Shapely gets the circle's outline points, not an ideal circle, so a difference can come from
    // the growing alone. 256 is the number of steps for a quarter circle. The union's area is
    // printed first, then the three separate areas in list order.
    script << "from shapely.geometry import Polygon, LineString\nfrom shapely.ops import unary_union\n"
           << "parts = [Polygon(" << pythonPoints(square->paths()[0]) << ").buffer(" << d << ", 256),\n"
           << "         Polygon(" << pythonPoints(circleOutline[0]) << ").buffer(" << d << ", 256),\n"
           << "         LineString(" << pythonPoints(stroke->paths()[0]) << ").buffer(" << d << ", 256)]\n"
           << "print('%.9f' % unary_union(parts).area)\n"
           << "print(' '.join('%.9f' % p.area for p in parts))\n";
    std::string skip;
    std::istringstream printed(runShapely(script.str(), skip));
    if (!skip.empty()) GTEST_SKIP() << skip;
    double merged = 0, each[3] = {};
    ASSERT_TRUE(printed >> merged >> each[0] >> each[1] >> each[2]);

    auto doc = docWith(ShapeList{square, circle, stroke});
    ShapeList out;
    // 1.5 has an exact float value, so the cast adds no difference to the comparison with shapely.
    ASSERT_EQ(doc->contourShape(ShapeList{square, circle, stroke}, float(d), true, out), 0u);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out.at(0)->name, "Contour");
    // The contour goes to the end of the list and the sources stay in the document.
    EXPECT_EQ(doc->getShapeList().back(), out.at(0));
    const PathsF2d& all = pathsOf(out.at(0));
    EXPECT_EQ(all.size(), 1u) << "the three grow into one outline";
    EXPECT_NEAR(areaOf(all), merged, tolerance);
    EXPECT_EQ(doc->actionMgr().undoList().back(), kActionAddShape);

    ASSERT_EQ(doc->contourShape(ShapeList{square, circle, stroke}, float(d), false, out), 0u);
    const PathsF2d& apart = pathsOf(out.at(0));
    ASSERT_EQ(apart.size(), 3u);
    // Uncombined outlines come back in the order of the input list, and each is measured by itself
    // against its own buffer.
    for (size_t i = 0; i < 3; ++i) EXPECT_NEAR(areaOf(PathsF2d{apart[i]}), each[i], tolerance) << i;

    // An empty list stands for the whole document, both contours included.
    ASSERT_EQ(doc->contourShape(ShapeList{}, float(d), true, out), 0u);
    // Three sources and the contours of the three calls so far, each of which added one shape and
    // one undo step.
    EXPECT_EQ(doc->getShapeList().size(), 6u);
    ASSERT_EQ(doc->undo(3), 0u);
    EXPECT_EQ(doc->getShapeList(), (ShapeList{square, circle, stroke}));

    EXPECT_EQ(doc->contourShape(ShapeList{square}, NAN, true, out), err::kIllegalParam);
    // A null entry has no contour and takes no part.
    ASSERT_EQ(doc->contourShape(ShapeList{nullptr, square}, float(d), false, out), 0u);
    EXPECT_EQ(pathsOf(out.at(0)).size(), 1u);
    auto empty = std::make_shared<DocEntity>();
    ASSERT_EQ(empty->contourShape(ShapeList{}, 1.0f, true, out), 0u);
    ASSERT_EQ(empty->getShapeList().size(), 1u);
    // With no shapes at all the call still succeeds and adds a contour that has no paths.
    EXPECT_TRUE(pathsOf(empty->getShapeList().at(0)).empty());
}
