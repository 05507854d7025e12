// Operations on the list of Bezier runs of a shape.
#include "param/bezierPaths.h"

#include <algorithm>

// Passes degree changes, reversal and transforms down to each run of a shape; reversing turns
// every run around and also the order of the runs.
void BezierPaths::setDegree(uint64_t n) {
    for (auto& path : *this) path.setDegree(n);
}

void BezierPaths::reverse() {
    for (auto& path : *this) path.reverse();
    std::reverse(begin(), end());
}

BezierPaths& BezierPaths::postTransform(Matrix2d m) {
    for (auto& path : *this) path.postTransform(m);
    return *this;
}

BezierPaths BezierPaths::postTransform(Matrix2d m) const {
    // Must stay non-const, so that the call below reaches the in-place overload and not this one
    // again.
    BezierPaths copy = *this;
    copy.postTransform(m);
    return copy;
}
