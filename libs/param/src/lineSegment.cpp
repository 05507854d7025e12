// Record form of a straight segment: "start", "end".
#include "param/lineSegment.h"

#include "param/pointList.h"

using param_detail::readPoint;
using param_detail::writePoint;

// Stores a segment as its two end points; save writes the base record first, while load skips it
// because SegmentBase::createSegment has already used "type" to pick the class.
SdkError LineSegment::load(const SeriObject& obj) {
    SERI_KEY(readPoint(obj, "start", start));
    SERI_KEY(readPoint(obj, "end", end));
    return err::kOk;
}

SdkError LineSegment::save(SeriObject& obj) const {
    if (SdkError e = SegmentBase::save(obj)) return e;
    SERI_KEY(writePoint(obj, "start", start));
    SERI_KEY(writePoint(obj, "end", end));
    return err::kOk;
}
