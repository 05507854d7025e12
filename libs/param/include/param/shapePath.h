// Marking paths: the geometry the marking control walks when it builds a job, one point
// list per path, one pen per unit of paths, with bounding rectangles.
#pragma once

#include "geometry/geometryConcept.h"

#include <cstdint>
#include <vector>

// The shape layer's path containers as this library uses them.
using PointF2d = Point2dConcept<double>;
using RectF2d = Rect2dConcept<double>;
using PathF2d = PathConcept<PointF2d>;
using PathsF2d = PathsConcept<PathF2d>;
using MultiPathsF2d = MultiPathsConcept<PathsF2d>;

struct MPointF2d {
    double x = 0;
    double y = 0;
    int32_t gray = 0;  // 0..255 for image paths, 0 for vector geometry

    MPointF2d() = default;
    MPointF2d(double px, double py, int32_t g = 0) : x(px), y(py), gray(g) {}
};

// pathType 1: the points are joined by marked lines; 2: every point is marked as a dot.
struct PathData {
    std::vector<MPointF2d> points;
    uint8_t pathType = 1;
};

struct UnitPath {
    std::vector<PathData> paths;
    uint8_t pen = 0;
    RectF2d bound;
};

struct ShapePath {
    std::vector<UnitPath> units;
    RectF2d bound;
};
