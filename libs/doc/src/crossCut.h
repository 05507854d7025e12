// The search for the first crossing of a path list with another shape's paths, and the
// pieces a cut leaves. Shared by removeCrossCore and the indexed cross removal pass, so both
// find the same crossing and cut it the same way.
#pragma once

#include "shape/shapeList.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <vector>

namespace cross_cut {

// Bounding box that rules out pairs before the exact crossing test. It is widened by more
// than that test's own tolerance (0.0001), so boxes that do not meet cannot cross; a box
// holding a point off the plane meets everything and leaves the decision to the exact test.
struct Box {
    static constexpr double kMargin = 1e-3;
    double x0 = std::numeric_limits<double>::infinity();
    double y0 = std::numeric_limits<double>::infinity();
    double x1 = -std::numeric_limits<double>::infinity();
    double y1 = -std::numeric_limits<double>::infinity();
    bool finite = true;

    void add(const PointF2d& p) {
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) {
            finite = false;
            return;
        }
        x0 = std::min(x0, p.x);
        y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x);
        y1 = std::max(y1, p.y);
    }
    template <class Points>
    void add(const Points& points) {
        for (const auto& p : points) add(p);
    }
    bool empty() const { return finite && x0 > x1; }
    bool meets(const Box& o) const {
        if (!finite || !o.finite) return true;
        return !(x1 + kMargin < o.x0 || o.x1 + kMargin < x0 || y1 + kMargin < o.y0 || o.y1 + kMargin < y0);
    }
};

// A crossing that leaves at least one piece: first runs from the path's start to the near
// side of the gap, second from the far side to the path's end (either may be empty).
struct Cut {
    PathF2d first, second;
    bool closed = false;
};

// Searches cut's paths in order, segment by segment, against every path of other in order;
// the first crossing whose cut leaves a piece is returned in out. halfGap is half the width.
bool findFirstCut(const PathsF2d& cutPaths, const MultiPathsF2d& other, double halfGap, Cut& out);

// The polylines that take the cut shape's place, in list order; empty when the shape
// manager could not make one.
std::vector<std::shared_ptr<ShapeEntity>> makePieces(const Cut& cut, uint8_t pen);

}  // namespace cross_cut
