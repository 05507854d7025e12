// Smooth curves through freehand points: a cardinal spline through every point, drawn as short
// straight pieces (the pencil's preview and its saved bitmap use the same curve).
#pragma once

#include <QList>
#include <QPainterPath>
#include <QPointF>

class SmoothCurveGenerator {
public:
    static QPainterPath generateSmoothCurve(const QList<QPointF>& points, bool closed, double tension,
                                            int segments);
    // The points as the number list x0, y0, x1, y1, ... An open curve through n points has
    // n - 1 pieces of segments + 1 points each (a piece's last point repeats the next one's
    // first). Fewer than two points give an empty path.
    static QPainterPath generateSmoothCurve(const QList<double>& points, bool closed, double tension,
                                            int segments);
    // The curve's points in order, before the path drops repeated ones.
    static QList<QPointF> smoothCurvePoints(const QList<double>& points, bool closed, double tension, int segments);
};
