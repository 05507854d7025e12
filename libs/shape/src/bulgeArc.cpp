// Bulge arcs: the centre follows from the chord and the included angle 4 atan(bulge).
#include "shape/bulgeArc.h"

#include <algorithm>
#include <cmath>

namespace geometry {

namespace {

constexpr double kStraightBulge = 1e-9;

}  // namespace

bool getBulgeArcPoints(const PointF2d& start, const PointF2d& end, double bulge, int pointsPerCircle,
                       PathF2d& points) {
    if (!std::isfinite(start.x) || !std::isfinite(start.y) || !std::isfinite(end.x) || !std::isfinite(end.y) ||
        !std::isfinite(bulge))
        return false;
    const double dx = end.x - start.x, dy = end.y - start.y;
    if (dx == 0 && dy == 0) return false;
    if (std::fabs(bulge) < kStraightBulge) {
        points.push_back(end);
        return true;
    }
    const double sweep = 4.0 * std::atan(bulge);  // signed included angle, within (-2 pi, 2 pi)
    // The centre lies on the chord's perpendicular bisector, (1 - b^2) / (4 b) chords away.
    const double k = (1.0 - bulge * bulge) / (4.0 * bulge);
    const double cx = (start.x + end.x) / 2 - dy * k, cy = (start.y + end.y) / 2 + dx * k;
    const double radius = std::hypot(start.x - cx, start.y - cy);
    const double a0 = std::atan2(start.y - cy, start.x - cx);
    const int perCircle = std::clamp(pointsPerCircle, 4, kMaxBulgeArcPoints);
    const int n = std::clamp(static_cast<int>(std::ceil(std::fabs(sweep) / (2 * M_PI) * perCircle)), 1, perCircle);
    points.reserve(points.size() + n);
    for (int i = 1; i < n; ++i) {
        const double a = a0 + sweep * i / n;
        points.emplace_back(cx + radius * std::cos(a), cy + radius * std::sin(a));
    }
    points.push_back(end);
    return true;
}

}  // namespace geometry
