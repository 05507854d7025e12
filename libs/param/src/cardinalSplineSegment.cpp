// Record form of a cardinal spline: "tension", "knots" (a point list).
#include "param/cardinalSplineSegment.h"

#include "param/pointList.h"

// Reads and writes the tension and the knots of a spline; tension is taken over first, so a
// failure in the knots leaves the new tension in place, and save writes the base record before its
// own keys.
SdkError CardinalSplineSegment::load(const SeriObject& obj) {
    SERI_KEY(obj.get("tension", tension));
    SeriArray arr(utils::JsonLoad{});
    SdkError e = obj.viewSeriArray("knots", arr);
    if (e == 0) e = arr.toContainer(knots);
    SERI_KEY(e);
    return err::kOk;
}

SdkError CardinalSplineSegment::save(SeriObject& obj) const {
    if (SdkError e = SegmentBase::save(obj)) return e;
    SERI_KEY(obj.set("tension", tension));
    SeriArray arr(utils::JsonSave{});
    arr.addContainer(knots);
    SERI_KEY(obj.setSeriArray("knots", std::move(arr)));
    return err::kOk;
}
