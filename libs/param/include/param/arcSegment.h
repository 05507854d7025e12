// An arc segment, described by three points or by its ends and a bulge.
#pragma once

#include "param/segmentBase.h"
#include "param/shapePath.h"

enum ArcParamType : uint8_t {
    kArcThreePoints = 1,  // start, a point on the arc, end
    kArcBulge = 2,        // start, end, bulge (the third slot's x)
};

class ArcSegment : public SegmentBase {
public:
    // Three point-sized slots whose meaning follows paramType.
    struct ArcSegmentParam {
        PointF2d slot[3];
    };

    explicit ArcSegment(ArcParamType kind = kArcThreePoints) : SegmentBase(kSegmentArc), paramType(kind) {}

    // Both fail with err::kNotSupported, without asking the error handler, for a
    // paramType other than the two known ones.
    SdkError load(const SeriObject& obj) override;
    SdkError save(SeriObject& obj) const override;

    uint8_t paramType;
    ArcSegmentParam param;
};
