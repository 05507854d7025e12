// Small plane-geometry helpers that every geometry layer uses: lengths, angles (radians)
// and line crossings. Kept inline: the wobble and clipping loops call them per point.
#pragma once

#include <algorithm>
#include <cmath>

namespace utils {
namespace _impl {

constexpr double kPi = 3.14159265358979323846;
constexpr double kDegToRad = 0.017453292519943295;  // pi / 180
constexpr double kRadToDeg = 57.29577951308232;     // 180 / pi

// Length of the vector (dx, dy).
inline double distance(double dx, double dy) { return std::sqrt(dx * dx + dy * dy); }

// Distance between two points.
inline double distanceSmooth(double x1, double y1, double x2, double y2) { return distance(x2 - x1, y2 - y1); }

// Direction of the vector (dx, dy), in (-pi, pi]; 0 for the zero vector.
inline double radianOfVector(double dx, double dy) { return std::atan2(dy, dx); }

// Angle at the middle point (x2, y2) between the rays to (x1, y1) and to (x3, y3), in
// [0, pi]; 0 when either ray has no length.
inline double radianOf3Point(double x1, double y1, double x2, double y2, double x3, double y3) {
    const double ux = x1 - x2, uy = y1 - y2;
    const double vx = x3 - x2, vy = y3 - y2;
    // atan2 of cross and dot stays accurate near 0 and pi, where acos does not.
    return std::fabs(std::atan2(ux * vy - uy * vx, ux * vx + uy * vy));
}

// Crossing of the infinite lines through (x1, y1)-(x2, y2) and (x3, y3)-(x4, y4). False,
// with x and y untouched, when the lines are parallel: the cross product of their
// directions lies within tolerance of zero.
inline bool lineCrossPoint(double x1, double y1, double x2, double y2, double x3, double y3, double x4, double y4,
                           double& x, double& y, double tolerance = 1e-6) {
    const double ax = x2 - x1, ay = y2 - y1;
    const double bx = x4 - x3, by = y4 - y3;
    const double den = ax * by - ay * bx;
    if (!(std::fabs(den) > tolerance)) return false;  // also refuses NaN
    const double t = ((x3 - x1) * by - (y3 - y1) * bx) / den;
    x = x1 + t * ax;
    y = y1 + t * ay;
    return true;
}

// Distance from (px, py) to the segment (x1, y1)-(x2, y2); the distance to the point
// when the segment has no length.
inline double distancePtToSegSmooth(double px, double py, double x1, double y1, double x2, double y2) {
    const double dx = x2 - x1, dy = y2 - y1;
    const double len2 = dx * dx + dy * dy;
    if (len2 <= 0) return distanceSmooth(px, py, x1, y1);
    const double t = std::clamp(((px - x1) * dx + (py - y1) * dy) / len2, 0.0, 1.0);
    return distanceSmooth(px, py, x1 + t * dx, y1 + t * dy);
}

}  // namespace _impl
}  // namespace utils
