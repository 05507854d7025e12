// The Bezier geometry of one shape: a list of runs of segments.
#pragma once

#include "param/bezierPath.h"

#include <vector>

class BezierPaths : public std::vector<BezierPath> {
public:
    using std::vector<BezierPath>::vector;

    void setDegree(uint64_t n);
    // Every path reversed, in reverse order.
    void reverse();
    BezierPaths& postTransform(Matrix2d m);
    BezierPaths postTransform(Matrix2d m) const;
};
