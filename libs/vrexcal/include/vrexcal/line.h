// A straight line a*x + b*y + c = 0 through two points, and the crossing of two lines.
#pragma once

#include "vrexcal/corBlocks.h"

namespace vrexcal {

class Line {
public:
    double a = 0.0;
    double b = 0.0;
    double c = 0.0;

    // Both inline: the grid correction asks them for every point.
    static Line GetLine(tagTamselPointF p1, tagTamselPointF p2) {
        Line l;
        l.a = static_cast<float>(p1.y - p2.y);
        l.b = static_cast<float>(p2.x - p1.x);
        l.c = static_cast<float>(p1.x * p2.y - p1.y * p2.x);
        return l;
    }
    // Parallel lines give non-finite coordinates.
    static tagTamselPointF GetCrossPoint(Line l1, Line l2) {
        const double d = l1.a * l2.b - l2.a * l1.b;
        tagTamselPointF p;
        p.x = static_cast<float>((l1.b * l2.c - l2.b * l1.c) / d);
        p.y = static_cast<float>((l2.a * l1.c - l1.a * l2.c) / d);
        return p;
    }
};

}  // namespace vrexcal
