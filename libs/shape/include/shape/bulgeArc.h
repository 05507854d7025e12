// Arcs given by a bulge, as polyline vertices of drawing files carry them: the bulge is the
// tangent of a quarter of the arc's included angle, positive for a counter-clockwise arc.
#pragma once

#include "param/shapePath.h"

namespace geometry {

// Most points one arc may give, whatever the points per circle asked for.
constexpr int kMaxBulgeArcPoints = 65536;

// Appends the points of the arc from start to end after start itself: the points along the
// arc, end last (exactly). pointsPerCircle (clamped to 4 .. kMaxBulgeArcPoints) sets how finely
// a whole circle would be divided; the arc gets its share, one point at least. A bulge of
// (nearly) 0 appends end alone. False, nothing appended, when start and end coincide or a
// value is not finite.
bool getBulgeArcPoints(const PointF2d& start, const PointF2d& end, double bulge, int pointsPerCircle,
                       PathF2d& points);

}  // namespace geometry
