// The importer checked against Debian's python3-ezdxf: drawings that ezdxf writes (every
// entity kind the importer reads, blocks inserted within blocks with scales and turns,
// entities seen from below) are imported, and each layer's entity counts and bounding box
// are compared with what ezdxf reads from the same file.
#include "dxfTestSupport.h"
#include "dxfload/dxfAdapter.h"
#include "shape/circleEntity.h"
#include "shape/ellipseEntity.h"
#include "shape/nurbsEntity.h"
#include "shape/pointEntity.h"
#include "shape/polylineEntity.h"
#include "shape/textEntity.h"
#include "testing/commandOutput.h"
#include "testing/testFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <sstream>

#ifdef DXFLOAD_TEST_PYTHON
namespace {

// Writes the drawings given on the command line (in millimetres, inches or centimetres), then reads
// each back and prints its $INSUNITS and, per layer, the count of what the importer makes of
// it and the layer's box without texts, in drawing units.
const char* kEzdxfScript = R"(
import math, random, sys
try:
    import ezdxf
    from ezdxf import bbox
except ImportError:
    print("NO-EZDXF")
    sys.exit(0)

def pt(rng, r=100):
    return (rng.uniform(-r, r), rng.uniform(-r, r))

def geometry(rng, layout, layer, n, blocks):
    a = {"layer": layer}
    for _ in range(n):
        kind = rng.randrange(12)
        if kind == 0:
            layout.add_line(pt(rng), pt(rng), dxfattribs=a)
        elif kind == 1:
            pts = [pt(rng) + (rng.choice([0, 0, rng.uniform(-1.5, 1.5)]),) for _ in range(rng.randint(2, 6))]
            layout.add_lwpolyline(pts, format="xyb", close=rng.random() < 0.5, dxfattribs=a)
        elif kind == 2:
            layout.add_polyline2d([pt(rng) for _ in range(rng.randint(2, 5))], close=rng.random() < 0.5, dxfattribs=a)
        elif kind == 3:
            s = rng.uniform(0, 360)
            e = (s + rng.uniform(5, 355)) % 360
            b = dict(a)
            if rng.random() < 0.3:
                b["extrusion"] = (0, 0, -1)
            layout.add_arc(pt(rng), rng.uniform(1, 30), s, e, dxfattribs=b)
        elif kind == 4:
            b = dict(a)
            if rng.random() < 0.3:
                b["extrusion"] = (0, 0, -1)
            layout.add_circle(pt(rng), rng.uniform(1, 30), dxfattribs=b)
        elif kind == 5:
            ang = rng.uniform(0, 2 * math.pi)
            r = rng.uniform(2, 30)
            s = rng.uniform(0, 2 * math.pi)
            full = rng.random() < 0.3
            e = s + (2 * math.pi if full else rng.uniform(0.3, 6))
            b = dict(a)
            if rng.random() < 0.3:
                b["extrusion"] = (0, 0, -1)
            layout.add_ellipse(pt(rng), (r * math.cos(ang), r * math.sin(ang), 0), rng.uniform(0.2, 1), s, e, dxfattribs=b)
        elif kind == 6:
            layout.add_open_spline([pt(rng) for _ in range(rng.randint(4, 8))], degree=3, dxfattribs=a)
        elif kind == 7:
            layout.add_point(pt(rng), dxfattribs=a)
        elif kind == 8:
            layout.add_solid([pt(rng) for _ in range(4)], dxfattribs=a)
        elif blocks:
            name = rng.choice(blocks)
            sx = rng.choice([1, rng.uniform(0.3, 3)])
            sy = rng.choice([sx, rng.uniform(0.3, 3), -rng.uniform(0.3, 3)])
            if name == "mid":
                # ezdxf cannot stretch the turned insert within "mid" (an insert holds no
                # shear), so "mid" is scaled alike in both directions, mirrored or not.
                sy = rng.choice([sx, -sx])
            layout.add_blockref(name, pt(rng), dxfattribs=dict(a, xscale=sx, yscale=sy, rotation=rng.uniform(0, 360)))
        else:
            layout.add_line(pt(rng), pt(rng), dxfattribs=a)

def write(name, seed, version, units):
    rng = random.Random(seed)
    doc = ezdxf.new(version)
    doc.units = units
    for layer in ("geo1", "geo2", "construction", "words"):
        doc.layers.add(layer)
    leaf = doc.blocks.new("leaf", base_point=(rng.uniform(-5, 5), rng.uniform(-5, 5)))
    geometry(rng, leaf, "0", 6, [])
    mid = doc.blocks.new("mid")
    geometry(rng, mid, "0", 4, [])
    mid.add_blockref("leaf", pt(rng, 20), dxfattribs={"xscale": 1.5, "yscale": 0.5, "rotation": 30})
    msp = doc.modelspace()
    geometry(rng, msp, "geo1", 30, ["leaf", "mid"])
    geometry(rng, msp, "geo2", 30, ["leaf", "mid"])
    for _ in range(3):
        msp.add_xline(pt(rng), (1, 0.5, 0), dxfattribs={"layer": "construction"})
        msp.add_ray(pt(rng), (0, 1, 0), dxfattribs={"layer": "construction"})
    for i in range(3):
        msp.add_text("Text %d" % i, dxfattribs={"layer": "words", "height": 2.5, "insert": pt(rng)})
        msp.add_mtext("Multi\\Pline %d" % i, dxfattribs={"layer": "words", "char_height": 2.5, "insert": pt(rng)})
    doc.saveas(name)

def copies(doc, name):
    return 1 + sum(copies(doc, e.dxf.name) for e in doc.blocks.get(name) if e.dxftype() == "INSERT")

KINDS = {"LINE": "paths", "LWPOLYLINE": "paths", "POLYLINE": "paths", "SOLID": "paths", "XLINE": "paths",
         "RAY": "paths", "CIRCLE": "circles", "ARC": "arcs", "ELLIPSE": "ellipses", "SPLINE": "splines",
         "POINT": "points", "TEXT": "texts", "MTEXT": "texts"}

for i, name in enumerate(sys.argv[1:]):
    write(name, 1000 + i, "R2000" if i % 2 == 0 else "R2010", (4, 1, 5)[i % 3])
    doc = ezdxf.readfile(name)
    print("F %d" % doc.header.get("$INSUNITS", 0))
    layers = {}
    for e in doc.modelspace():
        layers.setdefault(e.dxf.layer, []).append(e)
    for layer, entities in sorted(layers.items()):
        counts = {}
        for e in entities:
            t = e.dxftype()
            if t == "INSERT":
                counts["copies"] = counts.get("copies", 0) + copies(doc, e.dxf.name)
            else:
                counts[KINDS[t]] = counts.get(KINDS[t], 0) + 1
        for kind, n in sorted(counts.items()):
            print("L %s %s %d" % (layer, kind, n))
        boxed = [e for e in entities if e.dxftype() not in ("TEXT", "MTEXT", "XLINE", "RAY")]
        if boxed:
            box = bbox.extents(boxed)
            print("B %s %.17g %.17g %.17g %.17g" % (layer, box.extmin.x, box.extmin.y, box.extmax.x, box.extmax.y))
)";

// What is known of one layer, filled either from the script's output or from the importer, so that
// the two can be compared. The corners mean something only while boxed is true: (x0, y0) is the
// lowest corner and (x1, y1) the highest.
struct LayerFacts {
    std::map<std::string, size_t> counts;
    bool boxed = false;
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};
using DrawingFacts = std::map<std::string, LayerFacts>;

// What the importer made of each layer, in the script's terms.
DrawingFacts importedFacts(const std::shared_ptr<GroupEntity>& root) {
    // Only the direct children of a layer are counted, without going into groups. The script
    // counts an insert of "mid" as 2, itself and the "leaf" within it, so the importer has to lay
    // both copies side by side in the layer.
    DrawingFacts facts;
    for (const auto& shape : root->getShapes()) {
        auto layer = std::dynamic_pointer_cast<GroupEntity>(shape);
        // The entry is made even for a layer without shapes, so such a layer still counts when the
        // number of layers is compared.
        LayerFacts& f = facts[layer->name];
        RectF2d box;
        for (const auto& s : layer->getShapes()) {
            if (auto line = std::dynamic_pointer_cast<PolylineEntity>(s)) {
                // One polyline entity gathers many lines, so its paths are counted and not the
                // entity. The script's end points are random, so lines do not meet and merge: 5
                // LINE records remain 5 paths.
                f.counts["paths"] += line->paths().size();
            } else if (auto circle = std::dynamic_pointer_cast<CircleEntity>(s)) {
                // Arcs and circles share one class here but are two entity types in the script, so
                // the full turn tells them apart.
                ++f.counts[circle->isFullCircle() ? "circles" : "arcs"];
            } else if (std::dynamic_pointer_cast<EllipseEntity>(s)) {
                // Whole ellipses and elliptic arcs share one count, as they are one entity type in
                // the script.
                ++f.counts["ellipses"];
            } else if (std::dynamic_pointer_cast<NurbsEntity>(s)) {
                ++f.counts["splines"];
            } else if (std::dynamic_pointer_cast<PointEntity>(s)) {
                ++f.counts["points"];
            } else if (std::dynamic_pointer_cast<TextEntity>(s)) {
                ++f.counts["texts"];
                // Leaves the box alone, as the script leaves TEXT and MTEXT out of its boxes.
                // Without this step a layer mixing texts and geometry would come out larger than
                // expected.
                continue;
            } else if (std::dynamic_pointer_cast<GroupEntity>(s)) {
                ++f.counts["copies"];
            }
            box = ShapeEntity::uniteRects(box, s->range);
        }
        if (!box.isEmpty()) {
            f.boxed = true;
            // The rectangle holds a corner and a size while the script prints two corners: x 10
            // with width 5 gives x0 10 and x1 15.
            f.x0 = box.x, f.y0 = box.y, f.x1 = box.x + box.width, f.y1 = box.y + box.height;
        }
    }
    return facts;
}

}  // namespace

// The script writes the drawings and prints its own reading of them; the importer then reads the
// same files. Both sides become DrawingFacts, and each expected layer is looked up by name in the
// imported ones.
TEST(DxfCrossCheck, AgreesWithEzdxf) {
    const testing_plugins::TestFiles files;
    // The script picks release and unit by the drawing's index, so four drawings cover both
    // releases and all three units: millimetres, inches, centimetres, then millimetres again.
    // Fewer than three would leave a unit untested. The seeds are 1000 to 1003, the same on each
    // run.
    constexpr int kDrawings = 4;
    std::string command = std::string(DXFLOAD_TEST_PYTHON) + " " + files.write("check.py", kEzdxfScript);
    std::vector<std::string> paths;
    for (int i = 0; i < kDrawings; ++i) {
        // The order matters: the script reports the drawings in the order of its arguments, and
        // results are matched to paths by index below.
        paths.push_back(files.file("d" + std::to_string(i) + ".dxf"));
        command += " " + paths.back();
    }
    int status = 0;
    const std::string output = testing_fakes::commandOutput(command, status);
    // The script exits with 0 when ezdxf cannot be imported, so this check has to let that case
    // through to the skip below, while a script that breaks off fails the test with its output
    // shown.
    ASSERT_EQ(status, 0) << output;
    if (output.find("NO-EZDXF") != std::string::npos) GTEST_SKIP() << "python3-ezdxf is not installed";

    std::vector<DrawingFacts> expected;
    std::vector<double> millimetres;  // per drawing unit
    std::istringstream lines(output);
    std::string kind;
    // The output is read word by word, the first word of a line telling which fields follow. This
    // relies on layer names without spaces, which the script's four names are.
    while (lines >> kind) {
        if (kind == "F") {
            int units;
            lines >> units;
            // The boxes are printed in drawing units and the importer's shapes are expected in
            // millimetres. $INSUNITS 1 is inches and 5 centimetres; the script's remaining unit,
            // 4, is millimetres and takes the factor 1.
            millimetres.push_back(units == 1 ? 25.4 : units == 5 ? 10 : 1);
            // An F line opens a drawing; the L and B lines after it go to the last element, so F
            // has to come first.
            expected.emplace_back();
        } else if (kind == "L") {
            std::string layer, what;
            size_t n;
            lines >> layer >> what >> n;
            // The script prints only kinds that occur, and the importer's side adds a kind only
            // when it meets one, so the two maps can be compared whole.
            expected.back()[layer].counts[what] = n;
        } else {
            std::string layer;
            // The comma expression first reads the layer's name and then yields it as the key, so
            // the four numbers are next in the stream.
            LayerFacts& f = expected.back()[(lines >> layer, layer)];
            f.boxed = true;
            lines >> f.x0 >> f.y0 >> f.x1 >> f.y1;
            // Brings the corners to millimetres with the factor of the drawing just opened: 100 in
            // an inch drawing becomes 2540.
            for (double* v : {&f.x0, &f.y0, &f.x1, &f.y1}) *v *= millimetres.back();
        }
    }
    // Guards the indexing of expected below, and shows the script's output if it reported another
    // number of drawings.
    ASSERT_EQ(expected.size(), size_t(kDrawings)) << output;

    for (int i = 0; i < kDrawings; ++i) {
        dxfAdapter adapter("");
        ASSERT_EQ(adapter.parser(paths[i], nullptr), 0u) << paths[i];
        const DrawingFacts ours = importedFacts(adapter.group());
        for (const auto& [layer, want] : expected[i]) {
            const std::string where = "drawing " + std::to_string(i) + " layer " + layer;
            // Has to come before at(), which throws for a layer that is not there.
            ASSERT_TRUE(ours.count(layer)) << where;
            const LayerFacts& got = ours.at(layer);
            // Compares the whole maps, so a kind found on one side only fails as well as a
            // differing number.
            EXPECT_EQ(got.counts, want.counts) << where;
            if (!want.boxed) continue;  // texts and infinite lines: counted only
            ASSERT_TRUE(got.boxed) << where;
            // Curves are flattened here (within a micrometre, bulges by the smoothing level),
            // exact in ezdxf's boxes: the boxes agree to a thousandth of their size.
            const double size = std::max({want.x1 - want.x0, want.y1 - want.y0, 1.0});
            // A box 400 wide and 300 high allows 0.8 on each side. The floor of 1 in size keeps a
            // tolerance of 0.002 for a layer whose box has hardly any extent, such as a single
            // point.
            const double tol = 2e-3 * size;
            EXPECT_NEAR(got.x0, want.x0, tol) << where;
            EXPECT_NEAR(got.y0, want.y0, tol) << where;
            EXPECT_NEAR(got.x1, want.x1, tol) << where;
            EXPECT_NEAR(got.y1, want.y1, tol) << where;
        }
        // With the lookups above this makes the sets of layers equal. The blocks' contents are
        // drawn on layer "0" while the script counts them under the insert's layer, so a separate
        // layer "0" from the importer would show here.
        EXPECT_EQ(ours.size(), expected[i].size()) << "drawing " << i;
    }
}
#endif

#ifdef DXFLOAD_TEST_PYTHON
namespace {

// Prints, for each SPLINE of the drawing, "S" and 200 points of the curve ezdxf builds from
// it (through the fit points, with the given or estimated end tangents, as CAD programs do).
const char* kSplineScript = R"(
import sys
try:
    import ezdxf
except ImportError:
    print("NO-EZDXF")
    sys.exit(0)
for s in ezdxf.readfile(sys.argv[1]).modelspace().query("SPLINE"):
    print("S")
    for p in s.construction_tool().approximate(200):
        print("%.17g %.17g" % (p.x, p.y))
)";

}  // namespace

// Both sides read the same stored drawing. The script samples each spline, and the samples are
// measured against the importer's flattened curve, so the two need not divide the curve at the
// same places.
TEST(DxfCrossCheck, SplinesFollowEzdxf) {
    const testing_plugins::TestFiles files;
    const std::string drawing = std::string(DXFLOAD_TEST_FILES) + "/real/ezdxf-splines.dxf";
    int status = 0;
    const std::string output = testing_fakes::commandOutput(
        std::string(DXFLOAD_TEST_PYTHON) + " " + files.write("splines.py", kSplineScript) + " " + drawing, status);
    ASSERT_EQ(status, 0) << output;
    if (output.find("NO-EZDXF") != std::string::npos) GTEST_SKIP() << "python3-ezdxf is not installed";
    std::vector<PathF2d> expected;
    std::istringstream lines(output);
    std::string word;
    while (lines >> word) {
        // An S starts the next curve. Any other word is already the x of a point, which is why it
        // is converted from the word while y is read from the stream.
        if (word == "S") {
            expected.emplace_back();
            continue;
        }
        PointF2d p;
        p.x = std::stod(word);
        lines >> p.y;
        expected.back().push_back(p);
    }
    // The curves are paired by index below, so the count is settled first; the same size is then
    // asked of the imported layer.
    ASSERT_EQ(expected.size(), 4u);

    dxfAdapter adapter("");
    ASSERT_EQ(adapter.parser(drawing, nullptr), 0u);
    // The first layer is expected to hold all the splines, in the order in which ezdxf lists them.
    auto layer = std::dynamic_pointer_cast<GroupEntity>(adapter.group()->getShapes().at(0));
    ASSERT_TRUE(layer);
    ASSERT_EQ(layer->getShapes().size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        auto curve = std::dynamic_pointer_cast<NurbsEntity>(layer->getShapes()[i]);
        ASSERT_TRUE(curve) << i;
        // Has to run before logicPath() is read, as it generates the flattened path from the
        // curve.
        ASSERT_EQ(curve->generateLogicPath(), 0u) << i;
        const PathF2d& ours = curve->logicPath().at(0).at(0);
        // Every point of ezdxf's curve lies on ours, within the flattening's tolerance.
        double worst = 0;
        for (const PointF2d& q : expected[i]) worst = std::max(worst, dxftest::distanceToPath(ours, q));
        // This limit is a fixed distance and does not grow with the curve's size, unlike the box
        // tolerance in the test above.
        EXPECT_LT(worst, 2e-3) << "spline " << i;
    }
}
#endif
