// Record form of an arc: "paramType", then the keys of that description.
#include "param/arcSegment.h"

#include "param/pointList.h"

using param_detail::readPoint;
using param_detail::writePoint;

// Stores an arc in one of two descriptions that share three slots, with paramType telling which
// one holds. The three-point form puts start, arc and end in slots 0 to 2. The bulge form puts
// start and end in slots 0 and 1 and the bulge number in the x of slot 2. Slot 1 is thus a middle
// point in one form and the end point in the other, so load and save must keep the same mapping.
SdkError ArcSegment::load(const SeriObject& obj) {
    SERI_KEY(obj.get("paramType", paramType));
    switch (paramType) {
    case kArcThreePoints:
        SERI_KEY(readPoint(obj, "start", param.slot[0]));
        SERI_KEY(readPoint(obj, "arc", param.slot[1]));
        SERI_KEY(readPoint(obj, "end", param.slot[2]));
        return err::kOk;
    case kArcBulge:
        SERI_KEY(readPoint(obj, "start", param.slot[0]));
        SERI_KEY(readPoint(obj, "end", param.slot[1]));
        SERI_KEY(obj.get("bulge", param.slot[2].x));
        return err::kOk;
    default:
        // By now paramType already holds the unsupported value; the slots are untouched.
        return err::kNotSupported;
    }
}

SdkError ArcSegment::save(SeriObject& obj) const {
    if (SdkError e = SegmentBase::save(obj)) return e;
    SERI_KEY(obj.set("paramType", paramType));
    switch (paramType) {
    case kArcThreePoints:
        SERI_KEY(writePoint(obj, "start", param.slot[0]));
        SERI_KEY(writePoint(obj, "arc", param.slot[1]));
        SERI_KEY(writePoint(obj, "end", param.slot[2]));
        return err::kOk;
    case kArcBulge:
        SERI_KEY(writePoint(obj, "start", param.slot[0]));
        SERI_KEY(writePoint(obj, "end", param.slot[1]));
        SERI_KEY(obj.set("bulge", param.slot[2].x));
        return err::kOk;
    default:
        return err::kNotSupported;
    }
}
