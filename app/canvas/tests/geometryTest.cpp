// The editor's plane geometry and the frame rectangle, against the values worked out by hand.
#include "canvas/geometry/QPathHelp.h"
#include "canvas/geometry/RectVertex.h"

#include <QtTest>

namespace {

// The tolerance applies to x and y separately and includes its bound. Curve checks pass 1e-3,
// because Qt builds arcs from cubic curves that only approximate a circle.
bool near(QPointF a, QPointF b, double tol = 1e-4) { return std::fabs(a.x() - b.x()) <= tol && std::fabs(a.y() - b.y()) <= tol; }

PathF2d pathOf(std::initializer_list<PointF2d> points, PathConceptType kind = 1)
{
    PathF2d p(points);
    p.type = kind;
    return p;
}

}  // namespace

class GeometryTest : public QObject {
    Q_OBJECT
private slots:
    void pointComparisons()
    {
        // Together these two lines hold the tolerance between 9e-7 and 2e-6 on one axis.
        QVERIFY(QPathHelp::isPointEqual(QPointF(0, 0), QPointF(0.0000009, 0)));
        QVERIFY(!QPathHelp::isPointEqual(QPointF(0, 0), QPointF(0.000002, 0)));
        QVERIFY(QPathHelp::is3PointOnLine(QPointF(0, 0), QPointF(1, 0), QPointF(2, 0)));
        // The middle argument lies outside the other two here, so the check is about a common
        // line, not about order along it.
        QVERIFY(QPathHelp::is3PointOnLine(QPointF(2, 0), QPointF(1, 0), QPointF(3, 0)));
        QVERIFY(!QPathHelp::is3PointOnLine(QPointF(0, 1), QPointF(0, 0), QPointF(1, 0)));
        // A repeated point leaves two distinct ones, and two points share a line whatever their
        // direction.
        QVERIFY(QPathHelp::is3PointOnLine(QPointF(1, 1), QPointF(1, 1), QPointF(5, 7)));
    }

    void linesAndProjections()
    {
        const QLineF x(QPointF(0, 0), QPointF(10, 0));
        // The point need not lie on the line: only the line's direction counts, so (5, 5) moves 2
        // along x to (7, 5), and a negative distance moves it backwards.
        QVERIFY(near(QPathHelp::findPointByDistance(x, QPointF(5, 5), 2), QPointF(7, 5)));
        QVERIFY(near(QPathHelp::findPointByDistance(x, QPointF(5, 5), -2), QPointF(3, 5)));
        // The given point becomes the end of the result, and the start lies 2 before it, at x = 5
        // - 2 = 3.
        const QLineF back = QPathHelp::findLineByEndAndDistance(x, QPointF(5, 0), 2);
        QVERIFY(near(back.p1(), QPointF(3, 0)));
        QVERIFY(near(back.p2(), QPointF(5, 0)));
        QCOMPARE(QPathHelp::distanceFromPointToLine(x, QPointF(5, 3)), 3.0f);
        // A null line has no direction to project on, so the distance is taken to its one point,
        // the origin: sqrt(25 + 9) = 5.83095.
        QVERIFY(std::fabs(QPathHelp::distanceFromPointToLine(QLineF(), QPointF(5, 3)) - 5.83095f) < 1e-4);
        QVERIFY(near(QPathHelp::projectionPointOfLine(QLineF(QPointF(0, 0), QPointF(10, 10)), QPointF(10, 0)), QPointF(5, 5)));
        // The foot of the perpendicular is kept at least 2 from the line's start. Feet at x = -3
        // and x = 1 both become 2, while x = 6 is already far enough and stays.
        QVERIFY(near(QPathHelp::projectionExtensionPointOfLine(x, QPointF(-3, 1), 2), QPointF(2, 0)));
        QVERIFY(near(QPathHelp::projectionExtensionPointOfLine(x, QPointF(1, 4), 2), QPointF(2, 0)));
        QVERIFY(near(QPathHelp::projectionExtensionPointOfLine(x, QPointF(6, 4), 2), QPointF(6, 0)));
    }

    void nearestVertexOfAPath()
    {
        QPainterPath square;
        square.addRect(0, 0, 10, 10);
        // A point inside the path comes back unchanged, without a move to a corner.
        QCOMPARE(QPathHelp::findePointClosestPath(square, QPointF(3, 4)), QPointF(3, 4));
        // Outside: the nearest corner, not the nearest point of an edge.
        QCOMPARE(QPathHelp::findePointClosestPath(square, QPointF(12, 4)), QPointF(10, 0));
        // An empty path has no vertex to offer, and the answer is then the origin.
        QCOMPARE(QPathHelp::findePointClosestPath(QPainterPath(), QPointF(12, 4)), QPointF(0, 0));
    }

    void arcThroughThreePoints()
    {
        QPainterPath upper;
        // The arc runs from the first point to the third through the second. Both half circles
        // here share their ends, so the middle point alone decides which one is drawn.
        QPathHelp::drawArcBy3Point(upper, QPointF(10, 0), QPointF(0, -10), QPointF(-10, 0));
        QVERIFY(near(upper.pointAtPercent(0.5), QPointF(0, -10), 1e-3));
        QVERIFY(near(upper.currentPosition(), QPointF(-10, 0), 1e-3));
        QPainterPath lower;
        QPathHelp::drawArcBy3Point(lower, QPointF(10, 0), QPointF(0, 10), QPointF(-10, 0));
        QVERIFY(near(lower.pointAtPercent(0.5), QPointF(0, 10), 1e-3));

        QPainterPath straight;
        // Points on one line have no circle through them, nor do three of which two coincide.
        // Three elements leave no room for a cubic, which needs three of its own after the opening
        // move, so the result is made of straight pieces.
        QPathHelp::drawArcBy3Point(straight, QPointF(0, 0), QPointF(1, 0), QPointF(2, 0));
        QCOMPARE(straight.elementCount(), 3);
        QPainterPath repeated;
        QPathHelp::drawArcBy3Point(repeated, QPointF(1, 1), QPointF(1, 1), QPointF(2, 0));
        QCOMPARE(repeated.elementCount(), 3);

        QPainterPath circle;
        QPathHelp::drawCircleBy3Point(circle, QPointF(10, 0), QPointF(0, -10), QPointF(-10, 0));
        const QRectF round = circle.boundingRect();  // the whole circle, not the arc
        QVERIFY(near(round.topLeft(), QPointF(-10, -10), 1e-3) && near(round.bottomRight(), QPointF(10, 10), 1e-3));
    }

    void sampledCurves()
    {
        QPainterPath sine;
        // Ten elements make index 9 the last sample, and it has to land on x = 1 rather than one
        // step short of it.
        QPathHelp::drawSine(sine, QPointF(0, 0), 0, 1, 1, 1.0f);
        QCOMPARE(sine.elementCount(), 10);
        QCOMPARE(sine.elementAt(9).x, 1.0);
        QPainterPath flat;
        // A zero in the fourth argument adds nothing at all to the path, not even an opening move.
        QPathHelp::drawSine(flat, QPointF(0, 0), 0, 0, 1, 1.0f);
        QCOMPARE(flat.elementCount(), 0);

        QPainterPath spiral;
        QPathHelp::drawHelix(spiral, QPointF(0, 0), 1, 3, 1);
        QVERIFY(spiral.elementCount() > 10);
        QPainterPath stuck;  // a radius that never grows gives one sample, not an endless loop
        QPathHelp::drawHelix(stuck, QPointF(0, 0), -1, 3, 0);
        QCOMPARE(stuck.elementCount(), 1);

        QPainterPath spline;
        QPathHelp::drawSplineByPoints(spline, QPolygonF({{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 20}}));
        QVERIFY(spline.elementCount() > 10);
        // The points span x from 0 to 10, so the width check shows that the spline does not bulge
        // sideways past them.
        QVERIFY(spline.boundingRect().width() <= 10);
    }

    void rectangles()
    {
        const QPointF pts[3] = {{1, 2}, {-3, 5}, {4, -1}};
        // The extremes come from different points: x runs from -3 to 4 and y from -1 to 5, hence
        // width 7 and height 6. With a count of 0 the result is a null rectangle.
        QCOMPARE(QPathHelp::rectOfPoints(pts, 3), QRectF(-3, -1, 7, 6));
        QCOMPARE(QPathHelp::rectOfPoints(pts, 0), QRectF());
        // With null as the last argument the corner (10, 10) stays put: doubling the size moves
        // the left top corner to 10 - 2 * 10 = -10 on both axes.
        QCOMPARE(QPathHelp::rectScale(QRectF(0, 0, 10, 10), 2, 2, nullptr), QRectF(-10, -10, 20, 20));
    }

    void painterDataByKind()
    {
        MultiPathsF2d multi(1);
        multi[0].attribute = 0;
        multi[0].push_back(pathOf({{0, 0}, {1, 0}}));
        multi[0].push_back(pathOf({{2, 0}, {3, 0}}));
        // Light id 0 over lists whose flag is 0: one element per path.
        QCOMPARE(QPathHelp::multiPathF2ds2PainterData(multi, 0).size(), size_t(2));

        // Another light id: paths of one kind share an element, a new kind starts one.
        multi[0].push_back(pathOf({{5, 5}}, 2));
        multi[0].push_back(pathOf({{6, 6}}, 2));
        // The four paths have kinds 1, 1, 2, 2 and therefore give two elements, which carry the
        // light id passed in.
        const std::vector<PainterData> data = QPathHelp::multiPathF2ds2PainterData(multi, 1);
        QCOMPARE(data.size(), size_t(2));
        QCOMPARE(int(data[0].type), 1);
        QCOMPARE(data[0].lightId, 1);
        QCOMPARE(int(data[1].type), 2);
        QCOMPARE(data[1].path.elementCount(), 2);  // a move to the first point, a line to the next

        QCOMPARE(QPathHelp::multiPathF2ds2QPainterPath(multi).boundingRect(), QRectF(0, 0, 6, 6));
    }

    void frameFromRectangle()
    {
        const RectVertex f(QRectF(0, 0, 10, 4));
        QCOMPARE(f.center(), QPointF(5, 2));
        QCOMPARE(f.vertex(LeftTop), QPointF(0, 0));
        QCOMPARE(f.vertex(Right), QPointF(10, 2));
        QCOMPARE(f.vertex(ShearTop), QPointF(5, 0));
        // The outline is closed explicitly: five points, the last one repeating the first.
        QCOMPARE(f.boundray(), QPolygonF({{0, 0}, {10, 0}, {10, 4}, {0, 4}, {0, 0}}));
        QCOMPARE(f.opppsiteVertex(SelectionVertex(9)), QPointF(5, 2));
        QCOMPARE(f.opppsiteVertex(SelectionVertex(16)), QPointF(0, 0));
        QCOMPARE(f.opppsiteVertex(LeftTop), QPointF(10, 4));
        QCOMPARE(f.opppsiteVertex(ShearLeft), QPointF(10, 2));

        // Unturned, the left top corner would be at (-5, -2) from the centre. A turn by 90 degrees
        // maps (x, y) to (-y, x), which gives (2, -5).
        const RectVertex turned(QPointF(0, 0), 10, 4, 90);
        QVERIFY(near(turned.vertex(LeftTop), QPointF(2, -5)));

        RectVertex none;
        QVERIFY(!none.isValid());
        QVERIFY(none.boundray().isEmpty());
        QCOMPARE(none.rect(), QRectF());
        // An angle can be stored on a frame without size, but it does not make the frame valid.
        none.setAngle(30);
        QCOMPARE(none.angle(), 30.0f);
        QVERIFY(none.boundray().isEmpty());

        RectVertex shrunk(QRectF(0, 0, 10, 4));
        // Taking 6 from a height of 4 leaves no positive size, which makes the frame invalid.
        shrunk.adjust(-6);
        QVERIFY(!shrunk.isValid());
        QCOMPARE(shrunk.vertex(LeftTop), QPointF(0, 0));

        QCOMPARE(vertexString(Right), QString("Right"));
        QCOMPARE(vertexString(SelectionVertex(12)), QString("12"));
    }

    void stretchingHandles()
    {
        RectVertex f(QRectF(0, 0, 10, 4));
        // An edge handle uses only the coordinate across its edge: x = 14 sets the width, y = 9 is
        // ignored, and the left edge stays at 0, so the centre moves to 7.
        f.strecth(Right, QPointF(14, 9), 0.01f);
        QCOMPARE(f.width(), 14.0f);
        QCOMPARE(f.height(), 4.0f);
        QVERIFY(near(f.center(), QPointF(7, 2)));

        RectVertex g(QRectF(0, 0, 10, 4));
        // Pulled past the opposite edge, the frame does not flip over. The width stops at the
        // minimum passed in, and the left edge remains the anchor.
        g.strecth(Right, QPointF(-5, 2), 0.01f);
        QVERIFY(std::fabs(g.width() - 0.01f) < 1e-5);
        QVERIFY(near(g.vertex(Left), QPointF(0, 2)));

        RectVertex corner(QRectF(0, 0, 10, 4));
        // A corner handle keeps the proportion 10 / 4 = 2.5 with the opposite corner fixed, even
        // though the target point (20, 3) has another proportion.
        corner.strecth(RightBottom, QPointF(20, 3), 0.01f);
        QVERIFY(std::fabs(corner.width() / corner.height() - 2.5f) < 1e-4);
        QVERIFY(near(corner.vertex(LeftTop), QPointF(0, 0)));

        RectVertex scaled(QRectF(0, 0, 10, 4));
        // Scaling is about the given point, so the centre moves too: (5 * 2, 2 * 3) = (10, 6).
        scaled.scale(QPointF(0, 0), 2, 3);
        QCOMPARE(scaled.width(), 20.0f);
        QCOMPARE(scaled.height(), 12.0f);
        QVERIFY(near(scaled.center(), QPointF(10, 6)));
    }
};

// Nothing here needs an application object, since the tests use only plain geometry values and
// painter paths.
QTEST_APPLESS_MAIN(GeometryTest)
#include "geometryTest.moc"
