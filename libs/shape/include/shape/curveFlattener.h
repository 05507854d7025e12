// Turns curves (arcs, Bezier segments, cardinal splines, NURBS, parametric curves) into
// point lists whose chords stay within a given distance of the curve.
#pragma once

#include "param/bezierSegment.h"
#include "param/nurbsSegment.h"
#include "param/shapePath.h"
#include "utils/sdkError.h"

#include <functional>
#include <vector>

class CurveFlattener {
public:
    // Each call appends to out; the first point is left out when out already ends on it.

    // Elliptic arc about (cx, cy) with radii (rx, ry), angles in degrees (counter-clockwise
    // positive); a sweep of 360 or more gives a closed loop.
    static void arc(double cx, double cy, double rx, double ry, double startDeg, double sweepDeg, double tolerance,
                    PathF2d& out);
    static void bezier(const BezierSegment& seg, double tolerance, PathF2d& out);
    // The other way: an elliptic arc (as arc) as cubic Bezier segments appended to out,
    // split finely enough that the curve stays within tolerance of the true arc.
    static void arcToCubics(double cx, double cy, double rx, double ry, double startDeg, double sweepDeg,
                            double tolerance, std::vector<BezierSegment>& out);
    static void cubic(PointF2d p0, PointF2d p1, PointF2d p2, PointF2d p3, double tolerance, PathF2d& out);
    // A cardinal spline through knots; tension 0 is a Catmull-Rom spline, 1 straight lines.
    static void cardinal(const PathF2d& knots, double tension, bool closed, double tolerance, PathF2d& out);
    // A curve t -> point over [t0, t1], split evenly into minSteps parts first, then halved
    // where the curve leaves the chord by more than tolerance.
    static void parametric(const std::function<PointF2d(double)>& f, double t0, double t1, int minSteps,
                           double tolerance, PathF2d& out);
    // A NURBS curve by de Boor's algorithm. Empty knots give a clamped uniform vector.
    // kIllegalParam (out unchanged) for a degree of 0, too few control points, a knot vector
    // of the wrong length or a decreasing one, or a weight that is not positive.
    static SdkError nurbs(const NURBSSegment& seg, double tolerance, PathF2d& out);
    // The point of a NURBS curve at t, for a checked segment (see nurbs) and its knots.
    static PointF2d nurbsPoint(const NURBSSegment& seg, const std::vector<double>& knots, double t);
    // The knot vector nurbs would use; empty when the segment is invalid.
    static std::vector<double> nurbsKnots(const NURBSSegment& seg);
};
