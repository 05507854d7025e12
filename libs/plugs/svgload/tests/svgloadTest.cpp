// The SVG importer loaded with dlopen (descriptor, files, targets, failures), and the front
// end's geometry checked against Debian's python3-svgelements on generated drawings.
#include "shape/bezierEntity.h"
#include "shape/groupEntity.h"
#include "shape/polylineEntity.h"
#include "svgload/svgReader.h"
#include "testing/commandOutput.h"
#include "testing/importerTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <random>
#include <sstream>

namespace {

// Loads the built plug-in, so these tests go through importer->parser and see groups, names, units
// and error codes; SvgCrossCheck calls SvgReader::read directly instead.
class SvgImport : public testing_plugins::ImporterTest {
protected:
    SvgImport() : ImporterTest("libsvgload.so") {}
};

}  // namespace

TEST_F(SvgImport, Descriptor) {
    expectDescriptor(1, "svgload", "1.0.2689", "Standard HP-GL(svg) file import pluginInterface");
    const auto* types = importer->supporttedFileTypes();
    ASSERT_EQ(types->size(), 1u);
    EXPECT_EQ(types->front(), FileExtension("*.svg", "svg Files"));
    EXPECT_EQ(importer->supporttedFileTypes(), types);
}

TEST_F(SvgImport, RectangleBecomesOneBezierShapeWithYUp) {
    const std::string path = files.write(
        "rect.svg", "<svg xmlns='http://www.w3.org/2000/svg'><rect x='5' y='5' width='10' height='20'/>"
                    "<line x1='0' y1='0' x2='1mm' y2='0'/><circle cx='0' cy='0' r='1' style='display:none'/></svg>");
    // Starts at 1 so that a parser which does not write the code on success is noticed.
    SdkError e = 1;
    auto group = std::dynamic_pointer_cast<GroupEntity>(importer->parser(path, "any font", nullptr, e));
    ASSERT_EQ(e, 0u);
    ASSERT_TRUE(group);
    EXPECT_EQ(group->name, "rect.svg");
    ASSERT_EQ(group->getShapes().size(), 3u) << "a hidden shape is imported like the others";
    auto rect = std::dynamic_pointer_cast<BezierEntity>(group->getShapes()[0]);
    ASSERT_TRUE(rect);
    EXPECT_EQ(rect->name, "new shape");
    ASSERT_EQ(rect->paths().size(), 1u);
    const BezierPath& segments = rect->paths()[0];
    // Here each segment holds its own first and last point, unlike a reader chain, where
    // neighbours share one; the rectangle's four sides make four.
    ASSERT_EQ(segments.size(), 4u);
    // Pixels (96 to the inch) become millimetres.
    const double px = 25.4 / 96;
    // Millimetres with y negated: 15 pixels are 3.96875 mm, so the second corner is near (3.97,
    // -1.32).
    const PointF2d corners[] = {{5 * px, -5 * px}, {15 * px, -5 * px}, {15 * px, -25 * px}, {5 * px, -25 * px}};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(segments[i].degree, 3u);
        EXPECT_NEAR(segments[i].firstPoint().x, corners[i].x, 1e-12) << i;
        EXPECT_NEAR(segments[i].firstPoint().y, corners[i].y, 1e-12) << i;
        // The index wraps, so side 3 must end at corner 0 and the outline is closed.
        EXPECT_NEAR(segments[i].lastPoint().x, corners[(i + 1) % 4].x, 1e-12) << i;
        EXPECT_NEAR(segments[i].lastPoint().y, corners[(i + 1) % 4].y, 1e-12) << i;
    }
    auto line = std::dynamic_pointer_cast<BezierEntity>(group->getShapes()[1]);
    ASSERT_TRUE(line);
    EXPECT_NEAR(line->paths()[0][0].lastPoint().x, 1, 1e-12) << "a millimetre is a unit";
}

TEST_F(SvgImport, TargetsAndFailures) {
    const std::string good = files.write("a.svg", "<svg xmlns='http://www.w3.org/2000/svg'><path d='M0 0 L1 1'/></svg>");
    auto target = std::make_shared<GroupEntity>("mine");
    target->setShapes(ShapeList{std::make_shared<PolylineEntity>("old")});
    SdkError e = 1;
    // A group given as target is filled in place and the same pointer comes back.
    ASSERT_EQ(importer->parser(good, "", target, e), target);
    EXPECT_EQ(e, 0u);
    EXPECT_EQ(target->name, "a.svg");
    ASSERT_EQ(target->getShapes().size(), 1u) << "earlier children go";

    struct Case {
        const char* name;
        std::string path;
        SdkError code;
    };
    const Case cases[] = {
        {"missing", files.file("missing.svg"), err::kNotOpened},
        {"no SVG", files.write("bad.svg", "<html><body/></html>"), err::kParserFailed},
        {"broken XML", files.write("cut.svg", "<svg xmlns='http://www.w3.org/2000/svg'><path d='M0 0"), err::kParserFailed},
    };
    for (const Case& c : cases) {
        // Reset to 0 so that each failure has to write its code. The target is shared by the cases
        // and still holds the import above, so a failed import that touched it would show in its
        // name or child count.
        e = 0;
        EXPECT_EQ(importer->parser(c.path, "", target, e), nullptr) << c.name;
        EXPECT_EQ(e, c.code) << c.name;
        EXPECT_EQ(target->name, "a.svg") << c.name << ": the target is left as it was";
        EXPECT_EQ(target->getShapes().size(), 1u) << c.name;
    }
    auto notAGroup = std::make_shared<PolylineEntity>("line");
    // A target that is not a group does not receive the shapes: the importer returns an object of
    // its own and leaves the given one alone.
    auto fresh = importer->parser(good, "", notAGroup, e);
    ASSERT_TRUE(fresh);
    EXPECT_NE(fresh, notAGroup);
    EXPECT_EQ(notAGroup->name, "line");
}

// Enough shapes to need several rooms of heap made ready ahead, and one subpath long enough
// to get a block of its own: every segment arrives where it was drawn.
TEST_F(SvgImport, ManyShapesAndALongSubpathArriveWhole) {
    constexpr int kShapes = 4000, kLongSegments = 3000;
    std::string svg = "<svg xmlns='http://www.w3.org/2000/svg'>";
    // Shape i goes from (i, 0) by (1, i % 7) and then by (1, -1). For i = 10 that is (10, 0), (11,
    // 3), (12, 2), whose y values arrive as -3 and -2 pixels in millimetres.
    for (int i = 0; i < kShapes; ++i)
        svg += "<path d='M" + std::to_string(i) + " 0 l1 " + std::to_string(i % 7) + " l1 -1'/>";
    svg += "<path d='M0 0";
    for (int k = 1; k <= kLongSegments; ++k) svg += " L" + std::to_string(k) + " " + std::to_string(k % 5);
    svg += "'/></svg>";
    SdkError e = 1;
    auto group = std::dynamic_pointer_cast<GroupEntity>(importer->parser(files.write("many.svg", svg), "", nullptr, e));
    ASSERT_EQ(e, 0u);
    ASSERT_TRUE(group);
    ASSERT_EQ(group->getShapes().size(), size_t(kShapes + 1));
    const double px = 25.4 / 96;
    for (int i = 0; i < kShapes; ++i) {
        auto shape = std::dynamic_pointer_cast<BezierEntity>(group->getShapes()[size_t(i)]);
        ASSERT_TRUE(shape);
        ASSERT_EQ(shape->paths().size(), 1u);
        const BezierPath& path = shape->paths()[0];
        ASSERT_EQ(path.size(), 2u) << i;
        EXPECT_DOUBLE_EQ(path[0].firstPoint().x, i * px) << i;
        EXPECT_DOUBLE_EQ(path[0].lastPoint().y, -(i % 7) * px) << i;
        EXPECT_DOUBLE_EQ(path[1].lastPoint().x, (i + 2) * px) << i;
        // For i % 7 = 0 the last point lies at y = -1 in the file, above the start, and so arrives
        // as plus one pixel.
        EXPECT_DOUBLE_EQ(path[1].lastPoint().y, -(i % 7 - 1) * px) << i;
    }
    auto longShape = std::dynamic_pointer_cast<BezierEntity>(group->getShapes().back());
    ASSERT_TRUE(longShape);
    ASSERT_EQ(longShape->paths().size(), 1u);
    const BezierPath& segments = longShape->paths()[0];
    ASSERT_EQ(segments.size(), size_t(kLongSegments));
    for (int k = 1; k <= kLongSegments; ++k) {
        EXPECT_DOUBLE_EQ(segments[size_t(k - 1)].lastPoint().x, k * px) << k;
        EXPECT_DOUBLE_EQ(segments[size_t(k - 1)].lastPoint().y, -(k % 5) * px) << k;
    }
}

#ifdef SVGLOAD_TEST_PYTHON
namespace {

// Random drawings: every path command in both forms, basic shapes, nested transforms, units.
class DrawingMaker {
public:
    // A fixed seed repeats the drawings on one toolchain. Another may get different ones, since
    // the standard fixes the engine's numbers but neither the distributions' results nor the order
    // in which the operands of + are evaluated.
    explicit DrawingMaker(unsigned seed) : m_rng(seed) {}

    // Writes one document and, along the way, one flag per shape into m_arcs. The flags are those
    // of the latest drawing, so arcs() has to be copied before the next call.
    std::string drawing() {
        // svgelements takes a millimetre as 0.0393701 inch, 5e-7 off: mm and cm are checked by
        // the reader's own tests instead.
        const char* units[] = {"", "px", "in", "pt"};
        const double w = uniform(50, 300), h = uniform(50, 300);
        // The viewBox takes its width and height from separate factors, so its aspect usually
        // differs from the viewport's and the fitting and centring are checked too.
        std::ostringstream s;
        s << "<svg xmlns='http://www.w3.org/2000/svg' width='" << num(w) << units[pick(4)] << "' height='" << num(h)
          << units[pick(4)] << "' viewBox='" << num(uniform(-20, 20)) << ' ' << num(uniform(-20, 20)) << ' '
          << num(w * uniform(0.5, 2)) << ' ' << num(h * uniform(0.5, 2)) << "'>\n";
        m_arcs.clear();
        elements(s, 0);
        s << "</svg>\n";
        return s.str();
    }
    // Whether each drawn shape, in document order, holds an arc (its box then follows the
    // arc's cubic approximation, not the true arc).
    const std::vector<bool>& arcs() const { return m_arcs; }

private:
    double uniform(double a, double b) { return std::uniform_real_distribution<double>(a, b)(m_rng); }
    int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(m_rng); }
    // Three fixed decimals keep exponents out of the text. The values drawn here stay within some
    // hundreds, far below what the buffer holds.
    static std::string num(double v) {
        char b[32];
        std::snprintf(b, sizeof b, "%.3f", v);
        return b;
    }
    std::string point() { return num(uniform(-100, 100)) + "," + num(uniform(-100, 100)); }
    // Python's svgelements draws arcs under shearing transforms wrongly, so shapes with arcs
    // (and the groups around them) get similarity transforms only.
    std::string transform(bool similarOnly) {
        // The first four cases keep angles and proportions, so drawing from four instead of eight
        // is what limits the choice. Case 4 also mirrors, as its y factor is negative.
        switch (pick(similarOnly ? 4 : 8)) {
        case 0: return "translate(" + num(uniform(-50, 50)) + "," + num(uniform(-50, 50)) + ")";
        case 1: return "scale(" + num(uniform(0.2, 3)) + ")";
        case 2: return "rotate(" + num(uniform(-180, 180)) + ")";
        case 3: return "rotate(" + num(uniform(-180, 180)) + "," + point() + ")";
        case 4: return "scale(" + num(uniform(0.2, 3)) + "," + num(uniform(-3, -0.2)) + ")";
        case 5: return "skewX(" + num(uniform(-40, 40)) + ")";
        case 6: return "skewY(" + num(uniform(-40, 40)) + ")";
        default:
            return "matrix(" + num(uniform(0.5, 2)) + "," + num(uniform(-1, 1)) + "," + num(uniform(-1, 1)) + "," +
                   num(uniform(0.5, 2)) + "," + num(uniform(-20, 20)) + "," + num(uniform(-20, 20)) + ")";
        }
    }
    std::string maybeTransform(bool similarOnly) {
        // About half of the calls give no attribute; the others list two transforms, so the order
        // in which a list is multiplied matters to the result.
        return pick(2) ? " transform='" + transform(similarOnly) + " " + transform(similarOnly) + "'" : "";
    }

    // Path data with every command; S follows only C or S and T only Q or T, since
    // svgelements reflects the wrong control point otherwise.
    std::string pathData(bool withArcs) {
        std::string d = "M" + point();
        char previous = 'M';
        const int n = 3 + pick(8);
        for (int i = 0; i < n; ++i) {
            const bool rel = pick(2);
            auto c = [&](char upper) {
                // Records the command and writes its letter; adding 32 turns an ASCII capital into
                // its small letter, so 'L' (76) becomes 'l' (108), the relative form.
                previous = upper;
                return std::string(1, rel ? char(upper + 32) : upper) + " ";
            };
            auto q = [&] { return rel ? num(uniform(-30, 30)) + "," + num(uniform(-30, 30)) : point(); };
            int kind = pick(withArcs ? 10 : 9);
            // A shorthand without its own kind before it is turned into the full command, which
            // also makes a later shorthand possible.
            if (kind == 4 && previous != 'C' && previous != 'S') kind = 3;
            if (kind == 6 && previous != 'Q' && previous != 'T') kind = 5;
            switch (kind) {
            case 0: d += c('L') + q(); break;
            case 1: d += c('H') + num(uniform(-50, 50)); break;
            case 2: d += c('V') + num(uniform(-50, 50)); break;
            case 3: d += c('C') + q() + " " + q() + " " + q(); break;
            case 4: d += c('S') + q() + " " + q(); break;
            case 5: d += c('Q') + q() + " " + q(); break;
            case 6: d += c('T') + q(); break;
            case 7:  // a close right after a move draws nothing, and svgelements boxes it
                // The comma comes after the whole conditional, so previous becomes 'M' on both
                // branches. After a close a new move always follows; at the end of the data that
                // is a lone move, which the script's box and refPaths leave out.
                d += previous == 'M' ? c('L') + q() : "Z M" + point(), previous = 'M';
                break;
            case 8: d += c('L') + q() + " " + q(); break;  // implicit repetition
            default:
                // Radii run from 5 to 60 while the end may be much further away; SVG then enlarges
                // them until the arc reaches, so that rule is exercised as well.
                d += c('A') + num(uniform(5, 60)) + "," + num(uniform(5, 60)) + " " + num(uniform(0, 90)) + " " +
                     std::to_string(pick(2)) + " " + std::to_string(pick(2)) + " " + q();
                break;
            }
            d += " ";
        }
        return d;
    }

    // Writes one element. Sizes start at 1 and a path has at least one drawing command, so each
    // element is expected to give a shape on both sides, and the flags pair with the shapes by
    // index.
    void shape(std::ostringstream& s) {
        bool arc = false;
        switch (pick(7)) {
        case 0:
            // Drawn before the data, since it decides both the commands and the transform. A path
            // allowed arcs may still come out without one; it is then merely compared by the
            // looser rule.
            arc = pick(2);
            s << "<path d='" << pathData(arc) << "'" << maybeTransform(arc) << "/>\n";
            break;
        case 1:
            arc = pick(2);
            s << "<rect x='" << num(uniform(-50, 50)) << "' y='" << num(uniform(-50, 50)) << "' width='"
              << num(uniform(1, 80)) << "' height='" << num(uniform(1, 80)) << "'";
            if (arc) s << " rx='" << num(uniform(0.5, 10)) << "'";
            s << maybeTransform(arc) << "/>\n";
            break;
        case 2:
            arc = true;
            s << "<circle cx='" << num(uniform(-50, 50)) << "' cy='" << num(uniform(-50, 50)) << "' r='"
              << num(uniform(1, 40)) << "'" << maybeTransform(true) << "/>\n";
            break;
        case 3:
            arc = true;
            s << "<ellipse cx='" << num(uniform(-50, 50)) << "' cy='" << num(uniform(-50, 50)) << "' rx='"
              << num(uniform(1, 40)) << "' ry='" << num(uniform(1, 40)) << "'" << maybeTransform(true) << "/>\n";
            break;
        case 4:
            s << "<line x1='" << num(uniform(-50, 50)) << "' y1='" << num(uniform(-50, 50)) << "' x2='"
              << num(uniform(-50, 50)) << "' y2='" << num(uniform(-50, 50)) << "'" << maybeTransform(false)
              << "/>\n";
            break;
        default:
            s << (pick(2) ? "<polyline" : "<polygon") << " points='";
            for (int i = 0, n = 2 + pick(6); i < n; ++i) s << point() << " ";
            s << "'" << maybeTransform(false) << "/>\n";
            break;
        }
        m_arcs.push_back(arc);
    }

    // Groups carry similarity transforms, so that arcs inside them stay comparable.
    void elements(std::ostringstream& s, int depth) {
        for (int i = 0, n = 3 + pick(5); i < n; ++i) {
            // Groups nest at most three deep, as depth 3 writes shapes only, which also ends the
            // recursion.
            if (depth < 3 && pick(4) == 0) {
                s << "<g" << maybeTransform(true) << ">\n";
                elements(s, depth + 1);
                s << "</g>\n";
            } else {
                shape(s);
            }
        }
    }

    // One stream for all drawings: a drawing depends on the ones made before it, so an added or
    // removed draw shifts what follows.
    std::mt19937 m_rng;
    std::vector<bool> m_arcs;
};

// For every file: per drawn shape its box, then "M x y" at each subpath and "E x y" at each
// segment end, in pixels at 96 dpi with all transforms applied.
const char* kSvgelementsScript = R"(
import sys
try:
    import svgelements as se
except ImportError:
    print("NO-SVGELEMENTS")
    sys.exit(0)
for name in sys.argv[1:]:
    print("F")
    for e in se.SVG.parse(name, ppi=96).elements():
        if not isinstance(e, se.Shape):
            continue
        p = se.Path(e)
        p.reify()
        segs = list(p.segments())
        if not any(not isinstance(s, se.Move) for s in segs):
            continue
        # The box of what is drawn: a lone move draws nothing.
        boxes = [s.bbox() for s in segs if not isinstance(s, se.Move)]
        print("S %.17g %.17g %.17g %.17g" % (min(b[0] for b in boxes), min(b[1] for b in boxes),
                                             max(b[2] for b in boxes), max(b[3] for b in boxes)))
        for s in segs:
            print("%s %.17g %.17g" % ("M" if isinstance(s, se.Move) else "E", s.end.x, s.end.y))
)";

// One drawn shape as the script reports it: the S line gives the box, each M starts a subpath, and
// each E adds a point to it.
struct Reference {
    RectF2d box;
    std::vector<std::vector<PointF2d>> subpaths;
};

// Relative with a floor of 1: at a scale of 200 a tolerance of 1e-6 allows 2e-4, at 0.3 it allows
// 1e-6.
bool near(double a, double b, double tol, double scale) { return std::fabs(a - b) <= tol * std::max(1.0, scale); }

// Cubic extremes along one axis: the ends and the roots of the derivative within (0, 1).
void extend(double p0, double p1, double p2, double p3, double& lo, double& hi) {
    auto at = [&](double t) {
        const double u = 1 - t;
        return u * u * u * p0 + 3 * u * u * t * p1 + 3 * u * t * t * p2 + t * t * t * p3;
    };
    // lo and hi grow across calls, so the caller starts them at plus and minus infinity and feeds
    // in each segment.
    lo = std::min({lo, p0, p3});
    hi = std::max({hi, p0, p3});
    // The derivative divided by 3. For 0, 1, 1, 0 these are a = 0, b = -2, c = 1, so q below is 2,
    // the root c / q is 0.5 and the curve peaks there at 0.75.
    const double a = -p0 + 3 * p1 - 3 * p2 + p3, b = 2 * (p0 - 2 * p1 + p2), c = p1 - p0;
    // Roots of a t^2 + b t + c, in the form that loses no digits when a is tiny (a raised
    // quadratic has a = 0 but for rounding).
    std::vector<double> roots;
    const double disc = b * b - 4 * a * c;
    if (disc >= 0) {
        // copysign gives the square root b's sign, so the two add up and do not cancel. One root
        // is q / a, and the other follows as c / q because their product is c / a.
        const double q = -0.5 * (b + std::copysign(std::sqrt(disc), b));
        // When q is 0, both b and the discriminant are 0, for instance when the four values are
        // equal, and c / q would not be a number.
        if (q != 0) roots.push_back(c / q);
        if (a != 0) roots.push_back(q / a);
    }
    for (double t : roots) {
        if (t > 0 && t < 1) {
            lo = std::min(lo, at(t));
            hi = std::max(hi, at(t));
        }
    }
}

}  // namespace

// Both sides get the same texts: the files go to one run of the script, whose output is parsed
// into references[drawing][shape], and then SvgReader reads each text from memory. Shapes are
// paired by index, so the counts have to match before geometry is compared.
TEST(SvgCrossCheck, AgreesWithSvgelements) {
    const testing_plugins::TestFiles files;
    constexpr int kDrawings = 24;
    std::vector<std::string> texts;
    std::vector<std::vector<bool>> arcs;
    std::string command = std::string(SVGLOAD_TEST_PYTHON) + " " + files.write("check.py", kSvgelementsScript);
    DrawingMaker maker(20261213);
    for (int i = 0; i < kDrawings; ++i) {
        texts.push_back(maker.drawing());
        if (getenv("SVG_DUMP")) std::fprintf(stderr, "=====%d\n%s", i, texts.back().c_str());  // to look into a failure
        arcs.push_back(maker.arcs());
        // The order of the arguments is the order of the F lines, which ties references[i] to
        // texts[i].
        command += " " + files.write("d" + std::to_string(i) + ".svg", texts.back());
    }
    int status = 0;
    const std::string output = testing_fakes::commandOutput(command, status);
    ASSERT_EQ(status, 0) << output;
    // Without the module the script still ends with 0, so the status check above does not turn
    // this skip into a failure.
    if (output.find("NO-SVGELEMENTS") != std::string::npos) GTEST_SKIP() << "python3-svgelements is not installed";

    std::vector<std::vector<Reference>> references;
    std::istringstream lines(output);
    std::string kind;
    while (lines >> kind) {
        if (kind == "F") {
            references.emplace_back();
        } else if (kind == "S") {
            Reference r;
            double x0, y0, x1, y1;
            lines >> x0 >> y0 >> x1 >> y1;
            r.box = RectF2d(x0, y0, x1 - x0, y1 - y0);
            references.back().push_back(r);
        } else {
            PointF2d p;
            lines >> p.x >> p.y;
            // Relies on the order F, S, M before any E; back() on an empty vector would be
            // undefined.
            auto& subpaths = references.back().back().subpaths;
            if (kind == "M") subpaths.emplace_back();
            // A zero-length closing segment repeats the point before it.
            if (subpaths.back().empty() || std::hypot(p.x - subpaths.back().back().x, p.y - subpaths.back().back().y) > 1e-9)
                subpaths.back().push_back(p);
        }
    }
    ASSERT_EQ(references.size(), size_t(kDrawings));

    size_t shapesChecked = 0;
    for (int i = 0; i < kDrawings; ++i) {
        std::vector<std::vector<SvgCubicChain>> ours;
        ASSERT_EQ(SvgReader::read(texts[i].data(), texts[i].size(),
                                  [&](const SvgCubicChain* s, size_t n) { ours.emplace_back(s, s + n); }),
                  0u);
        ASSERT_EQ(ours.size(), references[i].size()) << "drawing " << i;
        ASSERT_EQ(ours.size(), arcs[i].size()) << "drawing " << i;
        for (size_t k = 0; k < ours.size(); ++k) {
            const Reference& ref = references[i][k];
            // The largest of position and size sets how much rounding to expect, so a small shape
            // far from the origin is not held to its own size.
            const double scale = std::max({std::fabs(ref.box.x), std::fabs(ref.box.y), ref.box.width, ref.box.height});
            std::vector<std::vector<PointF2d>> refPaths;
            for (const auto& p : ref.subpaths) {
                // A lone move has one point and the reader makes no chain for it, so it must not
                // be counted.
                if (p.size() > 1) refPaths.push_back(p);
            }
            ASSERT_EQ(ours[k].size(), refPaths.size()) << "drawing " << i << " shape " << k;
            // The box gathers over the shape's subpaths, starting inside out so that the first
            // point sets both bounds.
            double x0 = INFINITY, x1 = -INFINITY, y0 = INFINITY, y1 = -INFINITY;
            for (size_t s = 0; s < refPaths.size(); ++s) {
                const SvgCubicChain& chain = ours[k][s];
                std::vector<PointF2d> ends;
                for (size_t n = 0; n < chain.size(); n += 3) {
                    // The same 1e-9 filter as for the reference, so that a repeated point on one
                    // side does not shift the indices.
                    if (ends.empty() || std::hypot(chain[n].x - ends.back().x, chain[n].y - ends.back().y) > 1e-9)
                        ends.push_back(chain[n]);
                }
                const std::vector<PointF2d>& want = refPaths[s];
                const std::string where = "drawing " + std::to_string(i) + " shape " + std::to_string(k) + " subpath " +
                                          std::to_string(s);
                // Arcs end where each side splits them (a circle has no corners); elsewhere
                // every segment end agrees.
                if (arcs[i][k]) {
                    EXPECT_TRUE(near(ends.front().x, want.front().x, 1e-6, scale) &&
                                near(ends.front().y, want.front().y, 1e-6, scale) &&
                                near(ends.back().x, want.back().x, 1e-6, scale) &&
                                near(ends.back().y, want.back().y, 1e-6, scale))
                        << where;
                } else {
                    ASSERT_EQ(ends.size(), want.size()) << where;
                    for (size_t n = 0; n < ends.size(); ++n) {
                        EXPECT_TRUE(near(ends[n].x, want[n].x, 1e-6, scale) && near(ends[n].y, want[n].y, 1e-6, scale))
                            << where << " end " << n;
                    }
                }
                for (size_t n = 0; n + 3 < chain.size(); n += 3) {
                    extend(chain[n].x, chain[n + 1].x, chain[n + 2].x, chain[n + 3].x, x0, x1);
                    extend(chain[n].y, chain[n + 1].y, chain[n + 2].y, chain[n + 3].y, y0, y1);
                }
            }
            // Arcs are cubic approximations of an eighth of a turn each, whose distance from
            // the true arc reaches 4.2e-6 of the radius: their boxes agree to that.
            const double tol = arcs[i][k] ? 1e-5 : 1e-6;
            EXPECT_TRUE(near(x0, ref.box.x, tol, scale) && near(y0, ref.box.y, tol, scale) &&
                        near(x1, ref.box.x + ref.box.width, tol, scale) && near(y1, ref.box.y + ref.box.height, tol, scale))
                << "drawing " << i << " shape " << k << ": box (" << x0 << ", " << y0 << ", " << x1 << ", " << y1
                << ") against (" << ref.box.x << ", " << ref.box.y << ", " << ref.box.x + ref.box.width << ", "
                << ref.box.y + ref.box.height << ")";
            ++shapesChecked;
        }
    }
    // Guards against a run that compares next to nothing: each drawing holds at least three items,
    // and a group among them at least three more.
    EXPECT_GT(shapesChecked, size_t(kDrawings) * 3);
}
#endif

namespace {

// The box around an imported shape's outline, in the importer's units.
RectF2d boxOf(const std::shared_ptr<ShapeEntity>& shape) {
    // Runs before logicPath() is read below; 0 is the code for success.
    EXPECT_EQ(shape->generateLogicPath(), 0u);
    // Inside out, so that the first point sets all four; an outline without points gives a
    // negative width and height.
    double x0 = 1e300, y0 = 1e300, x1 = -1e300, y1 = -1e300;
    for (const auto& paths : shape->logicPath()) {
        for (const auto& p : paths) {
            for (const auto& q : p) x0 = std::min(x0, q.x), x1 = std::max(x1, q.x), y0 = std::min(y0, q.y), y1 = std::max(y1, q.y);
        }
    }
    return RectF2d(x0, y0, x1 - x0, y1 - y0);
}

}  // namespace

TEST_F(SvgImport, RealFilesArriveAtTheirSize) {
    // Millimetres, y up: 96 pixels are 25.4 mm, and the viewBox fills width and height.
    struct Case {
        const char* file;
        size_t shape;
        RectF2d box;
    };
    // Boxes are given by their lowest corner: (10, -20) with height 10 spans y from -20 to -10,
    // that is 10 to 20 mm below the file's origin.
    const Case cases[] = {
        {"inkscape-a4.svg", 0, RectF2d(10, -20, 20, 10)},
        {"inkscape-a4.svg", 1, RectF2d(45, -20, 10, 10)},
        {"inkscape-scaled.svg", 0, RectF2d(10, -15, 20, 10)},
        {"inkscape-scaled.svg", 1, RectF2d(1, -9, 8, 8)},
        {"potrace-plate.svg", 0, RectF2d(2, -8, 16, 6)},
    };
    for (const Case& c : cases) {
        SdkError e = 1;
        auto group = std::dynamic_pointer_cast<GroupEntity>(
            importer->parser(std::string(SVGLOAD_TEST_FILES) + "/real/" + c.file, "", nullptr, e));
        ASSERT_EQ(e, 0u) << c.file;
        ASSERT_TRUE(group) << c.file;
        // Keeps the index below in range.
        ASSERT_GT(group->getShapes().size(), c.shape) << c.file;
        const RectF2d box = boxOf(group->getShapes()[c.shape]);
        const std::string what = std::string(c.file) + " shape " + std::to_string(c.shape);
        EXPECT_NEAR(box.x, c.box.x, 1e-3) << what;
        EXPECT_NEAR(box.y, c.box.y, 1e-3) << what;
        EXPECT_NEAR(box.width, c.box.width, 1e-3) << what;
        EXPECT_NEAR(box.height, c.box.height, 1e-3) << what;
    }
}
