// Lines through two points in the single-precision form the point correction expects.
#include "vrexcal/line.h"

namespace vrexcal {

Line Line::GetLine(tagTamselPointF p1, tagTamselPointF p2) {
    Line l;
    l.a = static_cast<float>(p1.y - p2.y);
    l.b = static_cast<float>(p2.x - p1.x);
    l.c = static_cast<float>(p1.x * p2.y - p1.y * p2.x);
    return l;
}

tagTamselPointF Line::GetCrossPoint(Line l1, Line l2) {
    const double d = l1.a * l2.b - l2.a * l1.b;
    tagTamselPointF p;
    p.x = static_cast<float>((l1.b * l2.c - l2.b * l1.c) / d);
    p.y = static_cast<float>((l2.a * l1.c - l1.a * l2.c) / d);
    return p;
}

}  // namespace vrexcal
