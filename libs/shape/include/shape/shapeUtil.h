// Breaking shapes into their parts, and picking the shapes of a list that can be broken up
// or can carry variable data.
#pragma once

#include "shape/shapeList.h"

namespace shapeUtil {

// Each polyline of shapes becomes one polyline per path; a one-path polyline becomes one
// polyline per line segment. Pieces keep the name, pen, fill and closed setting of their
// shape where it still applies, and come together in the shape's order. Other shapes are
// skipped. value is accepted for callers that pass a limit; the break-up needs none. Always 0.
SdkError breakUpPolyline(const ShapeList& shapes, ShapeList& pieces, int value);
// The same for Bezier curves: one curve per run, a one-run curve one curve per segment.
SdkError breakUpBezier(const ShapeList& shapes, ShapeList& pieces, int value);
// Each group gives its members (the members themselves, not copies).
SdkError breakUpGroup(const ShapeList& shapes, ShapeList& pieces);
// The shapes that one of the break-ups above would split into two or more pieces.
ShapeList getBreakableShapes(const ShapeList& shapes);
// The shapes that carry variable data, looking into groups.
ShapeList getSupportDsShapes(const ShapeList& shapes);

}  // namespace shapeUtil
