// A run of Bezier segments (one open or closed curve) held by value.
#pragma once

#include "param/bezierSegment.h"

#include <vector>

class BezierPath : public std::vector<BezierSegment> {
public:
    using std::vector<BezierSegment>::vector;

    void setDegree(uint64_t n);
    // Runs from the old end to the old start: every segment reversed, in reverse order.
    void reverse();
    BezierPath& postTransform(Matrix2d m);
    BezierPath postTransform(Matrix2d m) const;
};
