// The SVG front end on documents worked out by hand: shapes, units, viewports, transforms,
// arcs, closing lines, what is left out, and what a hostile document gets.
#include "svgload/svgReader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ctime>
#include <cmath>
#include <string>

namespace {

// CPU time of the calling thread: what the reading costs, which other load on the machine does
// not stretch as it stretches the wall clock.
double threadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

using Shapes = std::vector<std::vector<SvgCubicChain>>;

// Copies what each callback hands over into one entry, so shapes[i][j] is subpath j of shape i.
// The return code is checked here, which leaves callers the geometry to look at. The check is not
// fatal: after a mismatch the document is printed and the shapes gathered so far still come back.
Shapes read(const std::string& svg, SdkError expected = 0, const SvgReadLimits& limits = {}) {
    Shapes shapes;
    EXPECT_EQ(SvgReader::read(svg.data(), svg.size(), [&](const SvgCubicChain* s, size_t n) { shapes.emplace_back(s, s + n); },
                              limits),
              expected)
        << svg;
    return shapes;
}

std::string doc(const std::string& body, const std::string& root = "") {
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" " + root + ">" + body + "</svg>";
}

// The end points of a chain's segments, its first point before them.
std::vector<PointF2d> ends(const SvgCubicChain& c) {
    std::vector<PointF2d> out{c.front()};
    // A chain is its start point and then three points per segment, two controls and an end, so
    // the ends sit at 3, 6, 9: four points give two ends, thirteen give five.
    for (size_t i = 3; i < c.size(); i += 3) out.push_back(c[i]);
    return out;
}

void expectPoints(const std::vector<PointF2d>& got, const std::vector<PointF2d>& want, const std::string& name,
                  double tol = 1e-9) {
    // A fatal check, because the loop below indexes want by got's size. It leaves only this
    // helper; the calling test goes on.
    ASSERT_EQ(got.size(), want.size()) << name;
    for (size_t i = 0; i < got.size(); ++i) {
        EXPECT_NEAR(got[i].x, want[i].x, tol) << name << " point " << i;
        EXPECT_NEAR(got[i].y, want[i].y, tol) << name << " point " << i;
    }
}

}  // namespace

TEST(SvgReader, ShapesAndUnits) {
    const double mm = 96 / 25.4;
    struct Case {
        const char* name;
        std::string svg;
        std::vector<PointF2d> corners;  // segment ends of the only subpath of the only shape
    };
    // Corners are in pixels after the transforms. For the centred viewBox, 100 by 50 goes into 200
    // by 200 at the smaller of the scales 2 and 4; it is then 100 high, and half of the remaining
    // 100 moves it down by 50, so (100, 50) lands on (200, 150). Inner transforms apply first: (1,
    // 1) is scaled to (2, 2) and then moved to (12, 2). In the nested svg 4 units fill 40 pixels,
    // so (4, 4) becomes (40, 40) and, with the offset, (50, 60).
    const Case cases[] = {
        {"rect", doc("<rect x='5' y='5' width='10' height='20'/>"), {{5, 5}, {15, 5}, {15, 25}, {5, 25}, {5, 5}}},
        {"rect in mm", doc("<rect x='1mm' y='0' width='10mm' height='2mm'/>"),
         {{mm, 0}, {11 * mm, 0}, {11 * mm, 2 * mm}, {mm, 2 * mm}, {mm, 0}}},
        {"inches, points, picas, cm", doc("<line x1='1in' y1='72pt' x2='6pc' y2='2.54cm'/>"), {{96, 96}, {96, 96}}},
        {"percentages of the viewport", doc("<line x1='0' y1='0' x2='50%' y2='25%'/>", "width='200' height='400'"),
         {{0, 0}, {100, 100}}},
        {"viewBox maps onto width and height", doc("<rect width='10' height='10'/>", "width='100mm' height='50mm' viewBox='0 0 100 50'"),
         {{0, 0}, {10 * mm, 0}, {10 * mm, 10 * mm}, {0, 10 * mm}, {0, 0}}},
        {"viewBox aspect is kept, centred", doc("<line x1='0' y1='0' x2='100' y2='50'/>", "width='200' height='200' viewBox='0 0 100 50'"),
         {{0, 50}, {200, 150}}},
        {"nested transforms", doc("<g transform='translate(10,0)'><g transform='scale(2)'><line x1='1' y1='1' x2='2' y2='3'/></g></g>"),
         {{12, 2}, {14, 6}}},
        {"transform on the shape after its group's", doc("<g transform='scale(2)'><line transform='translate(1,0)' x1='0' y1='0' x2='1' y2='0'/></g>"),
         {{2, 0}, {4, 0}}},
        {"nested svg viewport", doc("<svg x='10' y='20' width='40' height='40' viewBox='0 0 4 4'><line x1='0' y1='0' x2='4' y2='4'/></svg>"),
         {{10, 20}, {50, 60}}},
        {"polygon closes", doc("<polygon points='0,0 10,0 10,10'/>"), {{0, 0}, {10, 0}, {10, 10}, {0, 0}}},
        {"polyline stays open", doc("<polyline points='0,0 10,0 10,10'/>"), {{0, 0}, {10, 0}, {10, 10}}},
        {"closing line only when needed", doc("<path d='M0 0 L10 0 L0 0 Z'/>"), {{0, 0}, {10, 0}, {0, 0}}},
        {"relative and shorthand commands", doc("<path d='m1 1 h10 v5 l-2 0 H0 V1'/>"),
         {{1, 1}, {11, 1}, {11, 6}, {9, 6}, {0, 6}, {0, 1}}},
        {"prefixed elements of the SVG namespace", "<s:svg xmlns:s='http://www.w3.org/2000/svg'><s:line x1='0' y1='0' x2='1' y2='1'/></s:svg>",
         {{0, 0}, {1, 1}}},
    };
    for (const Case& c : cases) {
        const Shapes shapes = read(c.svg);
        ASSERT_EQ(shapes.size(), 1u) << c.name;
        ASSERT_EQ(shapes[0].size(), 1u) << c.name;
        expectPoints(ends(shapes[0][0]), c.corners, c.name);
    }
}

TEST(SvgReader, LinesAndQuadraticsBecomeExactCubics) {
    const Shapes shapes = read(doc("<path d='M0 0 L30 0 Q40 30 60 0'/>"));
    ASSERT_EQ(shapes.size(), 1u);
    // The quadratic runs from (30, 0) to (60, 0) with its control at (40, 30). Two thirds of the
    // way there from the start is (30 + 20/3, 20), and from the end (60 - 40/3, 20), which is the
    // 40 + 20/3 written here.
    expectPoints(shapes[0][0], {{0, 0}, {10, 0}, {20, 0}, {30, 0}, {30 + 20.0 / 3, 20}, {40 + 20.0 / 3, 20}, {60, 0}},
                 "controls at thirds; quadratic controls two thirds towards its control point");
}

TEST(SvgReader, ShorthandsReflectOnlyTheirOwnKind) {
    // S after a line and T after a cubic take the current point as their first control.
    const Shapes shapes = read(doc("<path d='M0 0 L10 0 S20 30 30 0 T50 0'/>"));
    ASSERT_EQ(shapes.size(), 1u);
    const SvgCubicChain& c = shapes[0][0];
    // Three segments: one start point and nine more. Points 3 and 6 are the joints, so 4 and 7 are
    // the first controls of S and T.
    ASSERT_EQ(c.size(), 10u);
    EXPECT_EQ(c[4], PointF2d(10, 0));
    EXPECT_EQ(c[7], PointF2d(30, 0)) << "a quadratic whose control is its start is raised with it";
}

TEST(SvgReader, ArcsAndCircles) {
    // A half circle of radius 10 about (10, 0), split into cubics of an eighth of a turn.
    const Shapes arc = read(doc("<path d='M0 0 A10 10 0 0 1 20 0'/>"));
    ASSERT_EQ(arc.size(), 1u);
    const SvgCubicChain& c = arc[0][0];
    EXPECT_EQ((c.size() - 1) / 3, 4u);
    expectPoints({c.front(), c.back()}, {{0, 0}, {20, 0}}, "arc ends", 1e-9);
    // Point 6 ends the second cubic, a quarter turn on, which is the topmost point of the circle
    // with y running down.
    EXPECT_NEAR(c[6].x, 10, 1e-9);
    EXPECT_NEAR(c[6].y, -10, 1e-9);
    // The cubics stay within 5e-6 of the radius from the true circle.
    for (size_t i = 0; i + 3 < c.size(); i += 3) {
        for (double t = 0; t <= 1; t += 0.01) {
            const double u = 1 - t;
            const double x = u * u * u * c[i].x + 3 * u * u * t * c[i + 1].x + 3 * u * t * t * c[i + 2].x + t * t * t * c[i + 3].x;
            const double y = u * u * u * c[i].y + 3 * u * u * t * c[i + 1].y + 3 * u * t * t * c[i + 2].y + t * t * t * c[i + 3].y;
            // 5e-5 is 5e-6 of the radius of 10. The joints, checked below, must lie on the circle
            // itself to 1e-9, as the approximation strays only between them.
            EXPECT_NEAR(std::hypot(x - 10, y), 10, 5e-5);
        }
    }
    for (size_t i = 0; i < c.size(); i += 3) {
        EXPECT_NEAR(std::hypot(c[i].x - 10, c[i].y), 10, 1e-9);
        EXPECT_LE(c[i].y, 1e-9) << "sweep flag 1 runs through negative y";
    }

    const Shapes circle = read(doc("<circle cx='5' cy='5' r='5'/><ellipse cx='0' cy='0' rx='4' ry='2'/>"));
    ASSERT_EQ(circle.size(), 2u) << "document order";
    const SvgCubicChain& k = circle[0][0];
    EXPECT_EQ((k.size() - 1) / 3, 8u);
    EXPECT_EQ(k.front(), k.back()) << "closed without a zero-length closing line";
    for (size_t i = 0; i < k.size(); i += 3) EXPECT_NEAR(std::hypot(k[i].x - 5, k[i].y - 5), 5, 1e-9);

    const Shapes rounded = read(doc("<rect x='0' y='0' width='20' height='10' rx='2'/>"));
    ASSERT_EQ(rounded.size(), 1u);
    EXPECT_EQ((rounded[0][0].size() - 1) / 3, 12u) << "four sides and four corners of two cubics each";
    const Shapes degenerate = read(doc("<path d='M0 0 A0 5 0 0 1 10 0 A5 5 0 0 1 10 0'/>"));
    expectPoints(ends(degenerate[0][0]), {{0, 0}, {10, 0}}, "a radius of 0 draws a line; an arc to its start nothing");
}

TEST(SvgReader, SubpathsAndWhatIsLeftOut) {
    // Each element here but two must yield nothing: content of elements that are not rendered
    // directly, references, text, an empty path, an unknown element, and rectangles whose width or
    // height is missing, zero, negative or not taken as a length.
    const std::string svg = doc(
        "<defs><path d='M0 0 L1 1'/></defs>"
        "<symbol id='s'><path d='M0 0 L1 1'/></symbol>"
        "<clipPath><rect width='1' height='1'/></clipPath><mask><rect width='1' height='1'/></mask>"
        "<pattern><rect width='1' height='1'/></pattern><marker><path d='M0 0 L1 1'/></marker>"
        "<text>hello</text><image href='pic.png' width='1' height='1'/>"
        "<use href='#s'/><use xlink:href='file:///etc/passwd'/>"
        "<path d='M0 0 L10 0 Z M20 20 L30 20 M40 40'/>"
        "<a><line x1='0' y1='0' x2='1' y2='0'/></a>"
        "<path d=''/><rect width='0' height='5'/><foo><line x1='0' y1='0' x2='2' y2='0'/></foo>"
        "<rect height='5'/><rect width='x' height='5'/><rect width='-1' height='5'/><rect width='2e' height='1em'/>",
        "xmlns:xlink='http://www.w3.org/1999/xlink'");
    const Shapes shapes = read(svg);
    ASSERT_EQ(shapes.size(), 2u) << "the path and the link's line";
    ASSERT_EQ(shapes[0].size(), 2u) << "a lone move makes no subpath";
    expectPoints(ends(shapes[0][0]), {{0, 0}, {10, 0}, {0, 0}}, "closed subpath");
    expectPoints(ends(shapes[0][1]), {{20, 20}, {30, 20}}, "open subpath");
    // Drawing on after a close starts at the closed subpath's start.
    const Shapes afterClose = read(doc("<path d='M5 5 L10 5 Z L5 10'/>"));
    // Z puts the current point back at (5, 5), so the line after it gets a chain of its own
    // starting there.
    ASSERT_EQ(afterClose[0].size(), 2u);
    expectPoints(ends(afterClose[0][1]), {{5, 5}, {5, 10}}, "after close");
}

TEST(SvgReader, ExternalReferencesAreNeverFollowed) {
    // The internal subset declares an external entity and one that expands through another to 100
    // letters, and the title uses both. What is checked is that the reading still succeeds and the
    // line after the title arrives.
    const std::string svg =
        "<?xml version='1.0'?><!DOCTYPE svg [<!ENTITY ext SYSTEM 'file:///etc/passwd'>"
        "<!ENTITY a 'aaaaaaaaaa'><!ENTITY b '&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;'>]>" +
        doc("<title>&ext;&b;</title><line x1='0' y1='0' x2='1' y2='1'/>");
    const Shapes shapes = read(svg);
    EXPECT_EQ(shapes.size(), 1u);
}

TEST(SvgReader, RefusedDocuments) {
    struct Case {
        const char* name;
        std::string svg;
        SdkError code;
    };
    std::string deep;
    for (int i = 0; i < 20000; ++i) deep += "<g>";
    deep += "<line x1='0' y1='0' x2='1' y2='1'/>";
    for (int i = 0; i < 20000; ++i) deep += "</g>";
    // Numbers can fail in two ways: 1e300 times 1e300 overflows a double to infinity and is a
    // parser failure, while 1e30 and 1e12 are finite and merely out of range. An svg element below
    // an html root, or one bound to another namespace, does not count as a root.
    const Case cases[] = {
        {"no XML", "plain text", err::kParserFailed},
        {"unclosed", "<svg xmlns='http://www.w3.org/2000/svg'><g>", err::kParserFailed},
        {"no svg root", "<html><svg/></html>", err::kParserFailed},
        {"svg of another namespace", "<s:svg xmlns:s='urn:other'/>", err::kParserFailed},
        {"empty", "", err::kParserFailed},
        {"too deep", doc(deep), err::kTooManyItems},
        {"not finite", doc("<g transform='scale(1e300)'><line transform='scale(1e300)' x1='0' y1='0' x2='1' y2='1'/></g>"),
         err::kParserFailed},
        {"a coordinate far beyond any work area", doc("<path d='M0 0 L1e30 5 L10 10'/>"), err::kOutOfRange},
        {"scaled far out", doc("<g transform='scale(1e12)'><line x1='0' y1='0' x2='1' y2='1'/></g>"), err::kOutOfRange},
    };
    for (const Case& c : cases) {
        // Each refusal is timed by itself, with the shapes ignored, so a document that is refused
        // too slowly, such as the 20000 nested groups, fails as well.
        const double start = threadCpuSeconds();
        read(c.svg, c.code);
        EXPECT_LT(threadCpuSeconds() - start, 3.0) << c.name;
    }
    // Arcs, up to eight cubics each, against a ceiling of segments; many small elements against
    // the ceiling of nodes.
    std::string arcs = "M0 0";
    // Each arc takes the long way round between points 0.1 apart on a circle of radius 1, nearly a
    // full turn, so a thousand make close to 8000 cubics against the 500 allowed.
    for (int i = 0; i < 1000; ++i) arcs += " a1 1 0 1 1 0.1 0";
    SvgReadLimits small;
    small.maxSegments = 500;
    read(doc("<path d='" + arcs + "'/>"), err::kTooManyItems, small);
    // maxSegments stays at 500 from above, which twenty lines do not reach, so the ceiling of
    // shapes is what stops this one.
    small.maxShapes = 10;
    std::string lines;
    for (int i = 0; i < 20; ++i) lines += "<line x2='1'/>";
    read(doc(lines), err::kTooManyItems, small);
    small.maxNodes = 100;
    std::string many;
    for (int i = 0; i < 200; ++i) many += "<g/>";
    read(doc(many), err::kTooManyItems, small);
    // The ceiling itself is allowed, for elements and for attributes alike.
    const std::string counted = doc("<line x1='0' y1='0' x2='1' y2='1'/><g/><g transform='scale(2)'/>");
    // Counted as characters: five '<', the closing svg tag included, and six '='. So 6 must pass,
    // 4 lies below both counts, and 5 lies below the attributes alone.
    const size_t elements = size_t(std::count(counted.begin(), counted.end(), '<'));
    const size_t attributes = size_t(std::count(counted.begin(), counted.end(), '='));
    SvgReadLimits exact;
    exact.maxNodes = std::max(elements, attributes);
    EXPECT_EQ(read(counted, 0, exact).size(), 1u);
    exact.maxNodes = elements - 1;
    read(counted, err::kTooManyItems, exact);
    exact.maxNodes = attributes - 1;
    read(counted, err::kTooManyItems, exact);
    // The unknown X ends the path data without failing the document, and the line before it is
    // kept.
    EXPECT_TRUE(read(doc("<path d='M0 0 L1 1 X 5 5'/>")).size() == 1u) << "path data is read up to its error";
}
