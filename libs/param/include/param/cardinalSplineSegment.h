// A cardinal spline through its knots with one tension.
#pragma once

#include "param/segmentBase.h"
#include "param/shapePath.h"

class CardinalSplineSegment : public SegmentBase {
public:
    CardinalSplineSegment() : SegmentBase(kSegmentCardinalSpline) {}

    SdkError load(const SeriObject& obj) override;
    SdkError save(SeriObject& obj) const override;

    double tension = 0;
    PathF2d knots;
};
