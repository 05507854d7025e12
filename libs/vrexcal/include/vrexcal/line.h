// A straight line a*x + b*y + c = 0 through two points, and the crossing of two lines.
#pragma once

#include "vrexcal/corBlocks.h"

namespace vrexcal {

class Line {
public:
    double a = 0.0;
    double b = 0.0;
    double c = 0.0;

    static Line GetLine(tagTamselPointF p1, tagTamselPointF p2);
    // Parallel lines give non-finite coordinates.
    static tagTamselPointF GetCrossPoint(Line l1, Line l2);
};

}  // namespace vrexcal
