// Conversions into Bezier curves and polylines, and contours: the geometry kept, the
// settings carried over, the kinds without such a form, and contour areas worked by hand.
#include "shapeTestSupport.h"

#include "shape/barCodeEntity.h"
#include "shape/imageEntity.h"
#include "shape/pathOperation.h"
#include "shape/textEntity.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace shape_test;

namespace {

// Paths are united one at a time into an empty operation, so overlapping contours count once
// instead of adding up. With no paths nothing is united, and the inward segment case expects the
// area of that to be 0.
double areaOf(const PathsF2d& paths) {
    geometry::PathOperation op;
    for (const auto& p : paths) op.union_(p);
    return op.area();
}

// EXPECT is used because ASSERT needs a function returning void. A failed call is therefore
// recorded and the test goes on, and callers index the first path of the result directly.
PathsF2d outlineOf(const ShapeEntity& s) {
    PathsF2d out;
    EXPECT_EQ(s.getOutline(out), 0u);
    return out;
}

}  // namespace

TEST(ShapeConversion, ArcsBecomeCubicsThatStayOnTheCurve) {
    // A circle turned and stretched by its matrix: an ellipse whose cubics must still lie
    // within the flattening tolerance of the true curve.
    CircleEntity circle("ring");
    circle.setCenter({2, 3});
    circle.setRadius(40);
    circle.setPenNo(6);
    // The scale is about the circle's own centre, so the centre stays at (2, 3) while the radius
    // of 40 becomes half axes of 60 in x and 40 in y.
    circle.scale(2, 3, 1.5, 1);
    ASSERT_EQ(circle.generateLogicPath(), 0u);
    // The start value of -1 makes the later check for 0 prove that the conversion wrote the code.
    int code = -1;
    auto made = std::dynamic_pointer_cast<BezierEntity>(circle.toBezier(code));
    ASSERT_TRUE(made);
    EXPECT_EQ(code, 0);
    EXPECT_EQ(made->name, "ring");
    EXPECT_EQ(made->penNo, 6);
    EXPECT_TRUE(made->isClosed());
    ASSERT_EQ(made->paths().size(), 1u);
    EXPECT_GT(made->paths()[0].size(), 4u) << "a 60 mm radius needs more than quarter turns";
    for (const auto& seg : made->paths()[0]) EXPECT_EQ(seg.degree, 3u);
    const PathsF2d curve = outlineOf(*made);
    for (const auto& p : curve[0]) {
        // Dividing by the half axes maps the ellipse onto the unit circle. A point off by the
        // tolerance moves the hypot by at most tolerance / 40, reached along the shorter axis, so
        // 40 is the divisor in the bound.
        const double u = (p.x - 2) / 60, v = (p.y - 3) / 40;
        EXPECT_NEAR(std::hypot(u, v), 1.0, kShapeFlattenTolerance / 40 + 1e-9);
    }

    // An open elliptic arc keeps its ends and stays open.
    EllipseEntity arc;
    arc.setCenter({0, 0});
    arc.setRadiusX(5);
    arc.setRadiusY(2);
    arc.setStartAngle(30);
    arc.setSweepAngle(200);
    arc.setReverse(true);
    ASSERT_EQ(arc.generateLogicPath(), 0u);
    auto open = std::dynamic_pointer_cast<BezierEntity>(arc.toBezier(code));
    ASSERT_TRUE(open);
    EXPECT_FALSE(open->isClosed());
    // The arc's own path is the reference, so the reversed direction has to survive the
    // conversion. Its two ends differ in both x and y, so swapped ends would fail either check.
    const PathF2d& want = firstPath(arc);
    const PathF2d got = outlineOf(*open)[0];
    EXPECT_NEAR(got.front().x, want.front().x, 1e-9);
    EXPECT_NEAR(got.back().y, want.back().y, 1e-9);
}

TEST(ShapeConversion, PolylinesAndCurvesTradePlacesKeepingTheirSettings) {
    auto poly = std::make_shared<PolylineEntity>("frame");
    // The first point is not repeated. The fourth side exists only through the closed flag, which
    // is why the curve below must have four segments from four points, each side a line of degree
    // 1.
    poly->changePaths(PathsF2d{points({{0, 0}, {10, 0}, {10, 5}, {0, 5}})});
    poly->setClosed(true);
    poly->setPenNo(4);
    FillParam fill;
    fill.layer[0].enabled = true;
    fill.layer[0].fillType = 2;
    fill.layer[0].fillSpace = 1;
    poly->setFillParam(fill);
    ASSERT_EQ(poly->generateLogicPath(), 0u);
    int code = -1;
    auto curve = std::dynamic_pointer_cast<BezierEntity>(poly->toBezier(code));
    ASSERT_TRUE(curve);
    EXPECT_TRUE(curve->isClosed()) << "a closed outline stays closed, and so filled";
    ASSERT_EQ(curve->paths()[0].size(), 4u);
    EXPECT_EQ(curve->paths()[0][1].degree, 1u);
    EXPECT_EQ(curve->getFillParam().layer[0].fillSpace, 1);
    EXPECT_EQ(curve->logicPath().size(), poly->logicPath().size()) << "outline and fill";
    // Entry 0 is the outline and entry 1 the fill. A height of 5 at spacing 1 has room for four
    // lines strictly inside the frame, at 1, 2, 3 and 4.
    EXPECT_EQ(curve->logicPath()[1].size(), 4u) << "four fill lines";

    auto back = std::dynamic_pointer_cast<PolylineEntity>(curve->toPolyline(code));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->name, "frame");
    EXPECT_EQ(back->penNo, 4);
    // The way back is compared by equality, without a tolerance: straight segments must give their
    // end points back and no points in between.
    EXPECT_EQ(back->paths(), outlineOf(*poly));
    EXPECT_TRUE(back->canFill());
}

TEST(ShapeConversion, KindsWithoutAFormAndCompositeShapes) {
    int code = 0;
    PointEntity dot("dot");
    EXPECT_EQ(dot.toPolyline(code), nullptr);
    EXPECT_EQ(code, int(err::kIllegalShape));
    ImageEntity picture("picture");
    EXPECT_EQ(picture.toBezier(code), nullptr);
    EXPECT_EQ(code, int(err::kNotSupported));

    // A group converts member by member; what has no form is copied.
    auto circle = std::make_shared<CircleEntity>("c");
    circle->setRadius(2);
    auto image = std::make_shared<ImageEntity>("i");
    GreyImage grey;
    grey.width = grey.height = 4;
    grey.pixels.assign(16, 128);
    ASSERT_EQ(image->setImage(grey), 0u);
    GroupEntity group(ShapeList{circle, image}, "g");
    ASSERT_EQ(group.generateLogicPath(), 0u);
    auto converted = std::dynamic_pointer_cast<GroupEntity>(group.toPolyline(code));
    ASSERT_TRUE(converted);
    ASSERT_EQ(converted->getShapes().size(), 2u);
    EXPECT_EQ(converted->getShapes()[0]->type, kShapePolyline);
    EXPECT_EQ(converted->getShapes()[1]->type, kShapeImage);
    // The image in the result is another object, so a change to the converted group does not reach
    // the source group's member.
    EXPECT_NE(converted->getShapes()[1], image);
    // A group in which no member has the wanted form gives null, not a group of mere copies.
    GroupEntity pictures(ShapeList{image}, "p");
    EXPECT_EQ(pictures.toBezier(code), nullptr);

    // A barcode's readable line keeps its own pen beside the bars.
    BarCodeEntity bar("bar", L"ABC123");
    bar.setPenNo(2);
    bar.changeTextPenNo(7);
    ASSERT_EQ(bar.generateLogicPath(), 0u);
    auto parts = std::dynamic_pointer_cast<GroupEntity>(bar.toPolyline(code));
    ASSERT_TRUE(parts);
    ASSERT_EQ(parts->getShapes().size(), 2u);
    EXPECT_EQ(parts->getShapes()[0]->penNo, 2);
    EXPECT_EQ(parts->getShapes()[1]->penNo, 7);
    // The barcode's path holds the bars first and the readable line second, and the two members of
    // the converted group follow that order.
    EXPECT_EQ(parts->getShapes()[1]->logicPath()[0], bar.logicPath()[1]);
}

TEST(ShapeConversion, ContoursGrowAreasAndBandLines) {
    // Areas by hand: a square grown by d has rounded corners, a segment's band is a
    // stadium, a shrunk square a smaller square.
    auto square = std::make_shared<PolylineEntity>("square");
    // The last point repeats the first, and that alone makes this an area to grow or shrink. The
    // segment below has distinct ends and gets a band around it instead.
    square->changePaths(PathsF2d{points({{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}})});
    auto line = std::make_shared<PolylineEntity>("line");
    line->changePaths(PathsF2d{points({{20, 0}, {30, 0}})});
    struct Case {
        const char* name;
        std::shared_ptr<ShapeEntity> shape;
        double distance;
        double area;
    };
    // Growing by 2 gives 14 x 14 = 196, less the four corners: 16 of corner squares replaced by a
    // circle of area 4 pi, so about 192.57. Shrinking by 2 leaves 6 x 6 = 36. The segment's band
    // is 10 x 2 plus two half discs of radius 1.
    const Case cases[] = {
        {"square grown", square, 2, 14 * 14 - (4 - M_PI) * 4},
        {"square shrunk", square, -2, 36},
        {"segment", line, 1, 20 + M_PI},
        {"segment, no band inwards", line, -1, 0},
    };
    for (const Case& c : cases) {
        PathsF2d contour;
        ASSERT_EQ(c.shape->getContour(true, c.distance, contour), 0u) << c.name;
        EXPECT_NEAR(areaOf(contour), c.area, 0.01) << c.name;
        for (const auto& p : contour) EXPECT_EQ(p.front(), p.back()) << c.name;
    }
    PathsF2d ignored;
    // NaN compares false with every number, so a plain range comparison could let it through; it
    // has to be refused explicitly.
    EXPECT_EQ(square->getContour(true, NAN, ignored), err::kIllegalParam);

    // Members 3 apart grown by 2: one outline around both when united, two otherwise.
    auto right = std::make_shared<PolylineEntity>("right");
    right->changePaths(PathsF2d{points({{13, 0}, {23, 0}, {23, 10}, {13, 10}, {13, 0}})});
    // The left square grows to x = 12 and the right one starts at x = 11, so the grown outlines
    // overlap in a strip 1 wide.
    GroupEntity pair(ShapeList{square, right}, "pair");
    PathsF2d united, apart;
    ASSERT_EQ(pair.getContour(true, 2, united), 0u);
    ASSERT_EQ(pair.getContour(false, 2, apart), 0u);
    EXPECT_EQ(united.size(), 1u);
    EXPECT_EQ(apart.size(), 2u);
    // The shared strip counts once, so the united area must be below that of two separately grown
    // squares.
    EXPECT_LT(areaOf(united), 2 * (14 * 14 - (4 - M_PI) * 4));
}
