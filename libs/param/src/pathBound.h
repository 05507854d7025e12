// Bounding rectangles of path concepts and the union rule that every bound here uses.
#pragma once

#include "param/shapePath.h"

#include <algorithm>

namespace param_detail {

// Paths of these kinds belong to the shape model's own bookkeeping and never count
// toward a bound.
inline bool isBoundlessPathType(PathConceptType t) { return t == 16 || t == 17; }

// An empty accumulator takes the next rectangle as it is (even an empty one); an empty
// rectangle never widens a non-empty accumulator.
inline void uniteBound(RectF2d& acc, const RectF2d& r) {
    if (acc.isEmpty()) {
        acc = r;
        return;
    }
    if (r.isEmpty()) return;
    const double x0 = std::min(acc.x, r.x);
    const double y0 = std::min(acc.y, r.y);
    const double x1 = std::max(acc.x + acc.width, r.x + r.width);
    const double y1 = std::max(acc.y + acc.height, r.y + r.height);
    acc = RectF2d(x0, y0, x1 - x0, y1 - y0);
}

template <class Points>
RectF2d pointsBound(const Points& pts) {
    if (pts.empty()) return RectF2d();
    double x0 = pts[0].x, y0 = pts[0].y, x1 = x0, y1 = y0;
    for (const auto& p : pts) {
        x0 = std::min(x0, p.x);
        y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x);
        y1 = std::max(y1, p.y);
    }
    return RectF2d(x0, y0, x1 - x0, y1 - y0);
}

inline RectF2d pathBound(const PathF2d& path) {
    if (isBoundlessPathType(path.type)) return RectF2d();
    return pointsBound(path);
}

}  // namespace param_detail
