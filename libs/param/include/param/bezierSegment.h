// A Bezier segment of degree 0 to 3 (at most four control points) and the operations
// editors need on it: reversing, changing the degree, mapping by a matrix.
#pragma once

#include "param/matrix.h"
#include "param/segmentBase.h"
#include "param/shapePath.h"

#include <cstddef>
#include <cstdint>

class BezierSegment : public SegmentBase {
public:
    static constexpr uint64_t g_maxDegree = 3;

    BezierSegment() : SegmentBase(kSegmentBezier) {}
    // Requires degree <= g_maxDegree.
    BezierSegment(uint64_t degree, PointF2d p0, PointF2d p1, PointF2d p2, PointF2d p3);

    // A stored degree above 3 or a point count other than degree + 1 gives
    // err::kParserFailed without asking the error handler; the degree is then unchanged.
    SdkError load(const SeriObject& obj) override;
    SdkError save(SeriObject& obj) const override;

    // Larger than g_maxDegree: nothing changes. The stored points are not recomputed.
    void setDegree(uint64_t n) {
        if (n <= g_maxDegree) degree = n;
    }

    // Control point index; requires 1 <= degree <= 3 and index <= degree. A broken
    // precondition is logged and ends the process rather than reach past the points.
    PointF2d& operator[](size_t index);
    const PointF2d& operator[](size_t index) const;
    // Control points 0 and degree; require 1 <= degree <= 3.
    PointF2d& firstPoint();
    const PointF2d& firstPoint() const;
    PointF2d& lastPoint();
    const PointF2d& lastPoint() const;
    // The points in use, degree 0 included: data()[0 .. size() - 1].
    PointF2d* data() { return points; }
    const PointF2d* data() const { return points; }
    size_t size() const { return static_cast<size_t>(degree) + 1; }

    void reverse();
    BezierSegment& postTransform(Matrix2d m);
    BezierSegment postTransform(Matrix2d m) const;

    uint64_t degree = 0;
    PointF2d points[g_maxDegree + 1];
};
