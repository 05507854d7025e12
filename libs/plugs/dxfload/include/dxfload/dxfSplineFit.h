// A spline that a drawing gives by its fit points only: the cubic curve through them, in the
// form CAD programs store beside the points (chord-length parameters, a knot at each inner
// point, the end tangents as first derivatives scaled to the points' chord length). Tangents
// the drawing leaves out are estimated from five neighbouring points at each end.
#pragma once

#include "param/nurbsSegment.h"
#include "param/shapePath.h"

#include <vector>

// The curve through fit (at least two distinct points) into out (degree 3, weights 1, a
// clamped knot vector). startTangent and endTangent give directions; null or of length 0,
// they are estimated. False, out unchanged, when fewer than two distinct points are given or
// a value is not finite.
bool interpolateFitPoints(const std::vector<PointF2d>& fit, const PointF2d* startTangent, const PointF2d* endTangent,
                          NURBSSegment& out);
