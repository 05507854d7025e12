// Operations on a run of Bezier segments.
#include "param/bezierPath.h"

#include <algorithm>

// Applies degree changes, reversal and transforms to a whole run of segments; reversing flips each
// segment as well as their order, so A-B, B-C becomes C-B, B-A.
void BezierPath::setDegree(uint64_t n) {
    for (auto& seg : *this) seg.setDegree(n);
}

void BezierPath::reverse() {
    for (auto& seg : *this) seg.reverse();
    std::reverse(begin(), end());
}

BezierPath& BezierPath::postTransform(Matrix2d m) {
    for (auto& seg : *this) seg.postTransform(m);
    return *this;
}

BezierPath BezierPath::postTransform(Matrix2d m) const {
    BezierPath copy = *this;
    // The copy is not const, so this picks the in-place overload; on a const object it would call
    // itself without end.
    copy.postTransform(m);
    return copy;
}
