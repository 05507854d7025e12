// A straight curve segment from start to end.
#pragma once

#include "param/segmentBase.h"
#include "param/shapePath.h"

class LineSegment : public SegmentBase {
public:
    LineSegment() : SegmentBase(kSegmentLine) {}

    SdkError load(const SeriObject& obj) override;
    SdkError save(SeriObject& obj) const override;

    PointF2d start;
    PointF2d end;
};
