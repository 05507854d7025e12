// Cardinal-spline smoothing.
#include "SmoothCurveGenerator.h"

#include <cmath>
#include <vector>

// Turns points into a flat number list, interpolates between neighbours and joins the results with
// straight lines. Each piece is a cubic Hermite curve whose end tangents are the distance between
// the points on either side, scaled by tension; a tension of 0 therefore gives straight pieces.
QPainterPath SmoothCurveGenerator::generateSmoothCurve(const QList<QPointF>& points, bool closed, double tension,
                                                       int segments)
{
    QList<double> numbers;
    numbers.reserve(points.size() * 2);
    for (const QPointF& p : points) {
        numbers.append(p.x());
        numbers.append(p.y());
    }
    return generateSmoothCurve(numbers, closed, tension, segments);
}

QPainterPath SmoothCurveGenerator::generateSmoothCurve(const QList<double>& points, bool closed, double tension,
                                                       int segments)
{
    const QList<QPointF> result = smoothCurvePoints(points, closed, tension, segments);
    QPainterPath path;
    if (result.isEmpty())
        return path;
    path.moveTo(result.front());
    for (int i = 1; i < result.size(); ++i)
        path.lineTo(result[i]);
    if (closed)
        path.closeSubpath();
    return path;
}

QList<QPointF> SmoothCurveGenerator::smoothCurvePoints(const QList<double>& points, bool closed, double tension,
                                                       int segments)
{
    // An odd trailing number is ignored, as it makes no complete point.
    const int n = points.size() / 2;
    if (n < 2)
        return {};
    // The ends are repeated so that the first and the last piece have tangents too.
    std::vector<double> q;
    q.reserve(size_t(points.size()) + 6);
    auto pushPoint = [&](int i) {
        q.push_back(points[2 * i]);
        q.push_back(points[2 * i + 1]);
    };
    // Closing adds a piece from the last point to the first, and that piece comes first: four
    // points give 3-0, 0-1, 1-2, 2-3.
    if (closed) {
        pushPoint(n - 1);
        pushPoint(n - 1);
    } else {
        pushPoint(0);
    }
    for (int i = 0; i < n; ++i)
        pushPoint(i);
    if (closed)
        pushPoint(0);
    else
        pushPoint(n - 1);

    QList<QPointF> result;
    const int len = int(q.size());
    // Each piece runs from the point at i to the one at i + 2 and reads up to q[i + 5], hence the
    // early stop. Three open points make ten numbers, so i takes 2 and 4: two pieces.
    for (int i = 2; i < len - 4; i += 2) {
        const double t1x = (q[i + 2] - q[i - 2]) * tension;
        const double t2x = (q[i + 4] - q[i]) * tension;
        const double t1y = (q[i + 3] - q[i - 1]) * tension;
        const double t2y = (q[i + 5] - q[i + 1]) * tension;
        if (segments < 0)
            continue;
        for (int t = 0; t <= segments; ++t) {
            // Zero segments give the piece's start point once.
            const double s = segments == 0 ? 0.0 : double(t) / segments;
            const double s2 = s * s;
            const double s3 = std::pow(s, 3);
            // At s = 0 only c1 is 1 and at s = 1 only c2 is, the rest being 0, so the curve meets
            // both end points exactly. Halfway the weights are 0.5, 0.5, 0.125 and -0.125.
            const double c1 = 2 * s3 - 3 * s2 + 1;
            const double c2 = 3 * s2 - 2 * s3;
            const double c3 = s3 - 2 * s2 + s;
            const double c4 = s3 - s2;
            result.append(QPointF(c1 * q[i] + c2 * q[i + 2] + c3 * t1x + c4 * t2x,
                                c1 * q[i + 1] + c2 * q[i + 3] + c3 * t1y + c4 * t2y));
        }
    }
    return result;
}
