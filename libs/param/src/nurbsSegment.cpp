// Record form of a NURBS curve: "degree", "controlPoints", "knots".
#include "param/nurbsSegment.h"

#include "param/seriObject.h"

// Stores the curve as a degree, a knot list and control points that hold "x" and "y"; a control
// point changes only after both coordinates were read.
SdkError NURBSControlPoint::load(const SeriObject& obj) {
    double px = 0, py = 0;
    if (SdkError e = obj.get("x", px)) return e;
    if (SdkError e = obj.get("y", py)) return e;
    x = px;
    y = py;
    return err::kOk;
}

SdkError NURBSControlPoint::save(SeriObject& obj) const {
    if (SdkError e = obj.set("x", x)) return e;
    return obj.set("y", y);
}

SdkError NURBSSegment::load(const SeriObject& obj) {
    SERI_KEY(obj.get("degree", degree));
    SeriArray arr(utils::JsonLoad{});
    // The array is viewed and then converted, with the conversion skipped if the view failed, so
    // SERI_KEY gets one code for "controlPoints", the first that went wrong.
    SdkError e = obj.viewSeriArray("controlPoints", arr);
    if (e == 0) e = arr.toContainer(controlPoints);
    SERI_KEY(e);
    SERI_KEY(obj.getContainer("knots", knots));
    return err::kOk;
}

SdkError NURBSSegment::save(SeriObject& obj) const {
    if (SdkError e = SegmentBase::save(obj)) return e;
    SERI_KEY(obj.set("degree", degree));
    SeriArray arr(utils::JsonSave{});
    arr.addContainer(controlPoints);
    SERI_KEY(obj.setSeriArray("controlPoints", std::move(arr)));
    SERI_KEY(obj.setContainer("knots", knots));
    return err::kOk;
}
