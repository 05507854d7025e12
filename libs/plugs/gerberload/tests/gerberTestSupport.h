// What the Gerber tests measure of a result: the area its outlines enclose and the
// rectangle around them.
#pragma once

#include "param/shapePath.h"
#include "shape/groupEntity.h"
#include "shape/polylineEntity.h"

#include <algorithm>
#include <cmath>

namespace gerber_test {

// Outer outlines run counter-clockwise and holes clockwise, so signed areas add up to the
// area covered.
inline double areaOf(const PathsF2d& paths) {
    double a = 0;
    for (const auto& p : paths) {
        for (size_t i = 0; i + 1 < p.size(); ++i) a += p[i].x * p[i + 1].y - p[i + 1].x * p[i].y;
        if (!p.empty()) a += p.back().x * p.front().y - p.front().x * p.back().y;
    }
    return a / 2;
}

inline RectF2d boundsOf(const PathsF2d& paths) {
    RectF2d r;
    for (const auto& p : paths) {
        for (const auto& pt : p) {
            if (r.isEmpty()) {
                r = RectF2d(pt.x, pt.y, 0, 0);
                continue;
            }
            const double x1 = std::max(r.x + r.width, pt.x), y1 = std::max(r.y + r.height, pt.y);
            r.x = std::min(r.x, pt.x), r.y = std::min(r.y, pt.y);
            r.width = x1 - r.x, r.height = y1 - r.y;
        }
    }
    return r;
}

// The outlines of an imported group's polylines.
inline PathsF2d outlinesOf(const GroupEntity& group) {
    PathsF2d out;
    for (const auto& shape : group.getShapes()) {
        if (auto line = std::dynamic_pointer_cast<PolylineEntity>(shape)) {
            for (const auto& p : line->paths()) out.push_back(p);
        }
    }
    return out;
}

}  // namespace gerber_test
