// Plane geometry of the editor.
#include "QPathHelp.h"

#include <QTransform>

#include <cmath>
#include <limits>

namespace {

// The point's coordinates along and across the line (origin at p1, x along p1->p2).
QPointF lineCoordinates(QLineF line, QPointF p)
{
    // Callers rule out a zero len, which would make u infinite or NaN. The dot product gives the
    // distance along the line, the cross product the signed distance across it.
    const double len = line.length();
    const QPointF u = (line.p2() - line.p1()) / len;
    const QPointF d = p - line.p1();
    return QPointF(d.x() * u.x() + d.y() * u.y(), d.y() * u.x() - d.x() * u.y());
}

}  // namespace

// An x equal to a knot belongs to the span that starts there: with knots 0, 1, 2, ... and start 3,
// x = 4 stops at knot 5 and gives 4.
unsigned long knotInterval(float x, const float* knots, unsigned long n, unsigned long start)
{
    for (unsigned long i = start; i <= n; ++i)
        if (knots[i] > x)
            return i - 1;
    // At or past the last knot: the last span, so that evaluation stays inside the knots.
    return n;
}

// Level k blends the level k - 1 results for i - 1 and i, down to the control points, so a cubic
// reads points[i - 3] to points[i] and i must be at least k.
QPointF deBoor(unsigned k, unsigned degree, unsigned long i, float x, const float* knots, const QPointF* points)
{
    if (k == 0)
        return points[i];
    // The two knots must differ. On uniform knots with degree 3, i = 3 and x = 3.5, level 3 gives
    // 0.5 / 1 and level 2 gives 0.5 / 2.
    const float alpha = (x - knots[i]) / (knots[i + degree - k + 1] - knots[i]);
    return (1.0 - alpha) * deBoor(k - 1, degree, i - 1, x, knots, points)
        + double(alpha) * deBoor(k - 1, degree, i, x, knots, points);
}

bool QPathHelp::isZero(double v, double tol) { return std::fabs(v) <= tol; }

bool QPathHelp::isPointEqual(QPointF a, QPointF b)
{
    return std::fabs(a.x() - b.x()) <= 1e-6 && std::fabs(a.y() - b.y()) <= 1e-6;
}

bool QPathHelp::is3PointOnLine(QPointF p1, QPointF p2, QPointF p3)
{
    // The angle at p2 is 180 when p2 lies between the others, and 0 when both are on one side or a
    // ray is null.
    const double a = QLineF(p2, p1).angleTo(QLineF(p2, p3));
    return std::fabs(a) <= 1e-6 || std::fabs(a - 180) <= 1e-6;
}

float QPathHelp::distanceOfPoints(QPointF a, QPointF b) { return float(QLineF(a, b).length()); }

QPointF QPathHelp::findPointByDistance(QLineF line, QPointF q, float d)
{
    QLineF n = line.normalVector();
    // Read before setP1, which moves only the start and so turns the line. Taking 90 off the
    // normal's angle restores the line's direction: (0,0)->(10,0) with q (3,4) and d 5 gives
    // (8,4).
    const float angle = float(n.angle());
    n.setP1(q);
    n.setAngle(float(angle - 90.0f));
    if (!n.isNull())
        n.setLength(d);
    return n.p2();
}

QLineF QPathHelp::findLineByEndAndDistance(QLineF line, QPointF q, float d)
{
    const QPointF a = findPointByDistance(line, q, d);
    // Mirroring a through q puts the start behind q, so the line runs in the given direction and
    // ends at q.
    return QLineF(2 * q - a, q);
}

float QPathHelp::distanceFromPointToLine(QLineF line, QPointF p)
{
    // Also keeps lineCoordinates from dividing by zero.
    if (line.length() <= 0)
        return distanceOfPoints(line.p1(), p);
    return float(std::fabs(lineCoordinates(line, p).y()));
}

QPointF QPathHelp::projectionPointOfLine(QLineF line, QPointF p)
{
    if (line.length() <= 0)
        return QPointF(p.x(), line.p1().y());
    const double along = lineCoordinates(line, p).x();
    return line.p1() + (line.p2() - line.p1()) / line.length() * along;
}

QPointF QPathHelp::projectionExtensionPointOfLine(QLineF line, QPointF p, float minLength)
{
    const QPointF r = projectionPointOfLine(line, p);
    const QPointF rd = r - line.p1();
    const QPointF ld = line.p2() - line.p1();
    // A dot product of zero or less puts the foot at or behind p1. For (0,0)->(10,0) and minLength
    // 2, a foot at (-5,0) becomes (2,0), while one at (15,0) stays.
    if (rd.x() * ld.x() + rd.y() * ld.y() <= 0 || distanceOfPoints(line.p1(), r) < minLength) {
        if (line.isNull())
            return line.p2();
        line.setLength(minLength);
        return line.p2();
    }
    return r;
}

QPointF QPathHelp::findePointClosestPath(const QPainterPath& path, QPointF q)
{
    if (path.contains(q))
        return q;
    // Curves are flattened and only the resulting vertices are measured, not the edges between
    // them. The first of equally near vertices wins; an empty path gives (0,0).
    const QPolygonF poly = path.toFillPolygon();
    QPointF best(0, 0);
    double bestDistance = std::numeric_limits<double>::max();
    for (const QPointF& v : poly) {
        const float d = distanceOfPoints(v, q);
        if (d < bestDistance) {
            bestDistance = d;
            best = v;
        }
    }
    return best;
}

bool QPathHelp::circleBy3Point(QPointF p1, QPointF p2, QPointF p3, QPointF& centre, float& radius)
{
    if (isPointEqual(p1, p2) || isPointEqual(p2, p3) || isPointEqual(p1, p3) || is3PointOnLine(p1, p2, p3))
        return false;
    // The normal of half a chord, taken at its midpoint, is the perpendicular bisector, and the
    // two bisectors meet at the centre. (1,0), (0,1) and (-1,0) give centre (0,0) and radius 1.
    const QLineF b1 = QLineF(midpoint(p1, p2), p1).normalVector();
    const QLineF b2 = QLineF(midpoint(p2, p3), p3).normalVector();
    if (b1.intersects(b2, &centre) == QLineF::NoIntersection)
        return false;
    radius = float(QLineF(centre, p1).length());
    return true;
}

void QPathHelp::drawArcBy3Point(QPainterPath& path, QPointF p1, QPointF p2, QPointF p3)
{
    QPointF c;
    float r = 0;
    if (!circleBy3Point(p1, p2, p3, c, r)) {
        path.addPolygon(QPolygonF({p1, p2, p3}));
        return;
    }
    const QLineF ref(c, c + QPointF(r, 0));
    const float a1 = float(ref.angleTo(QLineF(c, p1)));
    const float a2 = float(ref.angleTo(QLineF(c, p2)));
    const float a3 = float(ref.angleTo(QLineF(c, p3)));
    float sweep = a3 - a1;
    const float lo = std::min(a1, a3);
    const float hi = std::max(a1, a3);
    // The direct sweep covers the angles between a1 and a3. If a2 is not among them, the arc must
    // go the other way round: a1 = 10, a2 = 350, a3 = 300 turns 290 into -70.
    if (!(a2 > lo && a2 < hi))
        sweep += a3 < a1 ? 360.0f : -360.0f;
    const float side = 2 * r;
    // Without this, arcTo would join the path's previous position to the arc with a straight line.
    path.moveTo(p1);
    path.arcTo(QRectF(c - QPointF(r, r), QSizeF(side, side)), a1, sweep);
}

void QPathHelp::drawCircleBy3Point(QPainterPath& path, QPointF p1, QPointF p2, QPointF p3)
{
    QPointF c;
    float r = 0;
    if (!circleBy3Point(p1, p2, p3, c, r)) {
        path.addPolygon(QPolygonF({p1, p2, p3}));
        return;
    }
    const QLineF ref(c, c + QPointF(r, 0));
    const float a1 = float(ref.angleTo(QLineF(c, p1)));
    const float s2 = float(QLineF(c, p1).angleTo(QLineF(c, p2)));
    const float s3 = float(QLineF(c, p1).angleTo(QLineF(c, p3)));
    const float side = 2 * r;
    path.moveTo(p1);
    // The turn is chosen to meet p2 before p3: with s2 = 270 and s3 = 90 it runs backwards and
    // reaches p2 after 90 degrees.
    path.arcTo(QRectF(c - QPointF(r, r), QSizeF(side, side)), a1, s2 > s3 ? -360.0f : 360.0f);
}

void QPathHelp::drawSplineByPoints(QPainterPath& path, const QPolygonF& points)
{
    const unsigned long n = static_cast<unsigned long>(points.size());
    if (n < 4) {
        // Too few control points for a cubic: the control polygon itself.
        if (n > 0)
            path.addPolygon(points);
        return;
    }
    // Uniform knots 0, 1, ..., n + 4: the curve's domain is [3, n].
    std::vector<float> knots(n + 5);
    for (unsigned long i = 0; i < knots.size(); ++i)
        knots[i] = float(i);
    QPolygonF samples;
    // About ten samples per span. The curve does not start at the first control point: at x = 3
    // deBoor yields (P0 + 4 P1 + P2) / 6.
    for (float x = knots[3]; x < knots[n]; x += 0.1f)
        samples << deBoor(3, 3, std::min(knotInterval(x, knots.data(), n, 3), n - 1), x, knots.data(), points.data());
    // The loop stops short of knots[n], so the end of the domain is added here.
    samples << deBoor(3, 3, n - 1, knots[n], knots.data(), points.data());
    path.addPolygon(samples);
}

void QPathHelp::drawSine(QPainterPath& path, QPointF origin, float phase, float amplitude, float period, float length)
{
    if (period <= 0 || amplitude <= 0 || length <= 0)
        return;
    const int n = int(length / 0.1f);
    QPolygonF samples;
    for (int i = 0; i < n; ++i) {
        // The last sample is moved to length: 1.05 gives ten samples, at 0, 0.1, ... 0.8 and 1.05.
        // A length under 0.1 gives none.
        const float x = i == n - 1 ? length : float(i) * 0.1f;
        const float y = float(std::sin(2 * x * 3.1415926 / period + phase / 6.2831852) * amplitude);
        samples << QPointF(origin.x() + x, origin.y() + y);
    }
    if (!samples.isEmpty())
        path.addPolygon(samples);
}

void QPathHelp::drawHelix(QPainterPath& path, QPointF centre, float startRadius, float endRadius, float pitch)
{
    if (endRadius < 0)
        return;
    const float k = float(pitch / 6.2831852);
    QPolygonF samples;
    float t = 0;
    float r = 0;
    do {
        r = k * t + startRadius;
        samples << QPointF(centre.x() + float(std::cos(t) * r), centre.y() + float(std::sin(t) * r));
        // A radius that never grows, or none yet, would never reach the end: one sample.
        if (k <= 0 || r <= 0)
            break;
        // A turn of 0.1 / r radians moves about 0.1 along the curve at any radius.
        t = t + 0.1f / r;
    } while (r <= endRadius);
    path.addPolygon(samples);
}

QRectF QPathHelp::rectOfPoints(const QPointF* points, int count)
{
    if (count <= 0)
        return QRectF();
    return QPolygonF(QVector<QPointF>(points, points + count)).boundingRect();
}

QRectF QPathHelp::rectScale(QRectF rect, float sx, float sy, QPointF* origin)
{
    const QPointF o = origin ? *origin : rect.center();
    // The left factor applies first, so the result is relative to o: a 10 by 4 rectangle scaled by
    // 2 about its centre gives (-10,-4) with size 20 by 8.
    const QTransform t = QTransform::fromTranslate(-o.x(), -o.y()) * QTransform::fromScale(sx, sy);
    return t.mapRect(rect);
}

QPolygonF QPathHelp::path2d2QPolygonF(const PathF2d& path)
{
    QPolygonF poly;
    poly.reserve(int(path.size()));
    for (const PointF2d& p : path)
        poly << QPointF(p.x, p.y);
    return poly;
}

QPainterPath QPathHelp::multiPathF2ds2QPainterPath(const MultiPathsF2d& multi)
{
    QPainterPath out;
    for (const PathsF2d& list : multi)
        for (const PathF2d& p : list)
            if (!p.empty())
                out.addPolygon(path2d2QPolygonF(p));
    return out;
}

std::vector<PainterData> QPathHelp::multiPathF2ds2PainterData(const MultiPathsF2d& multi, int lightId)
{
    std::vector<PainterData> out;
    for (const PathsF2d& list : multi) {
        for (size_t i = 0; i < list.size(); ++i) {
            const PathF2d& p = list[i];
            // Paths of one kind share an element; a new kind (points after lines) starts one.
            if (i == 0 || out.empty() || out.back().lightId == int(list.attribute) || out.back().type != p.type) {
                PainterData data;
                data.lightId = lightId;
                data.type = p.type;
                out.push_back(std::move(data));
            }
            QPainterPath& target = out.back().path;
            // One-point paths that share an element are joined into a polyline; an empty path adds
            // no points.
            if (p.size() == 1) {
                const QPointF q(p[0].x, p[0].y);
                if (target.elementCount() == 0)
                    target.moveTo(q);
                else
                    target.lineTo(q);
            } else if (p.size() >= 2) {
                target.addPolygon(path2d2QPolygonF(p));
            }
        }
    }
    return out;
}
