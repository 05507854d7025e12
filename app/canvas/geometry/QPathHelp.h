// Plane geometry of the editor: point comparisons, distances and projections, the nearest
// vertex of a painter path, arcs and circles through three points, sampled curves, bounding
// and scaled rectangles, and the conversions between the shape library's path lists and the
// toolkit's painter paths. Document millimetres in the toolkit's y-down plane; angles in
// degrees as QLineF measures them. Stateless.
#pragma once

#include "param/shapePath.h"

#include <QPainterPath>
#include <QPointF>
#include <QPolygonF>
#include <QLineF>
#include <QRectF>

#include <vector>

// One drawable element of an object: the painter path of consecutive paths of one kind and
// light source. paths is kept for the record layout and always left empty.
struct PainterData {
    PathsF2d paths;
    QPainterPath path;
    int32_t lightId = 1;
    PathConceptType type = 1;
};

unsigned long knotInterval(float x, const float* knots, unsigned long n, unsigned long start);
QPointF deBoor(unsigned k, unsigned degree, unsigned long i, float x, const float* knots, const QPointF* points);

class QPathHelp {
public:
    QPathHelp() = default;

    static bool isZero(double v, double tol);
    static bool isPointEqual(QPointF a, QPointF b);
    static bool is3PointOnLine(QPointF p1, QPointF p2, QPointF p3);
    static QPointF midpoint(QPointF a, QPointF b) { return (a + b) * 0.5; }
    static QPointF symmetrypoint(QPointF a, QPointF b) { return 2 * a - b; }
    static float distanceOfPoints(QPointF a, QPointF b);
    static QPointF point2d2QPointF(const PointF2d& p) { return QPointF(p.x, p.y); }
    static PointF2d QPointF2point2d(QPointF p) { return PointF2d(p.x(), p.y()); }

    static QPointF findPointByDistance(QLineF line, QPointF q, float d);
    static QLineF findLineByEndAndDistance(QLineF line, QPointF q, float d);
    static float distanceFromPointToLine(QLineF line, QPointF p);
    static QPointF projectionPointOfLine(QLineF line, QPointF p);
    static QPointF projectionExtensionPointOfLine(QLineF line, QPointF p, float minLength);
    static QPointF findePointClosestPath(const QPainterPath& path, QPointF q);

    static void drawArcBy3Point(QPainterPath& path, QPointF p1, QPointF p2, QPointF p3);
    static void drawCircleBy3Point(QPainterPath& path, QPointF p1, QPointF p2, QPointF p3);
    static void drawSplineByPoints(QPainterPath& path, const QPolygonF& points);
    static void drawSine(QPainterPath& path, QPointF origin, float phase, float amplitude, float period, float length);
    static void drawHelix(QPainterPath& path, QPointF centre, float startRadius, float endRadius, float pitch);

    static QRectF rectOfPoints(const QPointF* points, int count);
    static QRectF rectScale(QRectF rect, float sx, float sy, QPointF* origin);

    static QPolygonF path2d2QPolygonF(const PathF2d& path);
    static QPainterPath multiPathF2ds2QPainterPath(const MultiPathsF2d& multi);
    static std::vector<PainterData> multiPathF2ds2PainterData(const MultiPathsF2d& multi, int lightId);

private:
    // The centre and radius of the circle through three points; false when they do not
    // define one (equal or collinear points, parallel bisectors).
    static bool circleBy3Point(QPointF p1, QPointF p2, QPointF p3, QPointF& centre, float& radius);
};
