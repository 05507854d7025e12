// The segment base record ("type") and the factories by kind.
#include "param/segmentBase.h"

#include "param/arcSegment.h"
#include "param/bezierSegment.h"
#include "param/cardinalSplineSegment.h"
#include "param/lineSegment.h"
#include "param/nurbsSegment.h"
#include "param/seriObject.h"

// Reads and writes the kind of a segment as a 32-bit number under "type", and builds the class
// that belongs to a kind. The factory for records reads the kind first, creates an empty segment
// and then lets that segment load its own fields.
SdkError SegmentBase::load(const SeriObject& obj) {
    uint32_t kind = type;
    SERI_KEY(obj.get("type", kind));
    type = static_cast<SegmentType>(kind);
    return err::kOk;
}

SdkError SegmentBase::save(SeriObject& obj) const {
    SERI_KEY(obj.set("type", static_cast<uint32_t>(type)));
    return err::kOk;
}

std::shared_ptr<SegmentBase> SegmentBase::createSegment(SegmentType kind) {
    switch (kind) {
    case kSegmentLine:
        return std::make_shared<LineSegment>();
    case kSegmentArc:
        return std::make_shared<ArcSegment>(kArcThreePoints);
    case kSegmentBezier:
        return std::make_shared<BezierSegment>();
    case kSegmentNURBS:
        return std::make_shared<NURBSSegment>();
    case kSegmentCardinalSpline:
        return std::make_shared<CardinalSplineSegment>();
    }
    // A kind outside the list gives a null pointer, which callers must test.
    return nullptr;
}

std::shared_ptr<SegmentBase> SegmentBase::createSegment(const SeriObject& obj) {
    const uint32_t kind = obj.load("type", uint32_t(0));
    std::shared_ptr<SegmentBase> seg = createSegment(static_cast<SegmentType>(kind));
    // An unknown kind and a failed load both end as null, so a half-read segment does not get out.
    if (!seg || seg->load(obj) != 0) return nullptr;
    return seg;
}
