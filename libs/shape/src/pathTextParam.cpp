// Arc settings of texts.
#include "shape/pathTextParam.h"

#include "utils/errorHandle.h"

#include <cmath>

// Sets, compares and serializes the arc layout of a text: the on/off choices are bits packed in
// pathFlags, the measures are plain doubles. Setting a circle path also puts the text on the arc,
// and nothing here clears kOnArc again. The comparison looks at arc values only while the text is
// on an arc, whereas load and save go through all six keys either way.
void PathTextParam::setCirclePath(double r, bool clockwise, bool fixedRange, double start, double range) {
    radius = r;
    startAngle = start;
    angleRange = range;
    pathFlags = static_cast<uint8_t>(pathFlags | kOnArc);
    pathFlags = static_cast<uint8_t>(clockwise ? (pathFlags | kClockwise) : (pathFlags & ~kClockwise));
    pathFlags = static_cast<uint8_t>(fixedRange ? (pathFlags | kFixedRange) : (pathFlags & ~kFixedRange));
}

bool PathTextParam::isSameEffect(const PathTextParam& o) const {
    if (isOnArc() != o.isOnArc()) return false;
    // The tolerance is absolute: 1.00005 matches 1, but 1.0002 does not.
    auto same = [](double a, double b) { return std::fabs(a - b) < 1e-4; };
    if (!same(offsetX, o.offsetX) || !same(offsetY, o.offsetY)) return false;
    // Off the arc, leftover radius, angles and flags must not make two texts differ.
    if (!isOnArc()) return true;
    return pathFlags == o.pathFlags && same(radius, o.radius) && same(startAngle, o.startAngle) &&
           same(angleRange, o.angleRange);
}

SdkError PathTextParam::load(const SeriObject& obj) {
    SERI_KEY(obj.get("pathFlags", pathFlags));
    SERI_KEY(obj.get("radius", radius));
    SERI_KEY(obj.get("startAngle", startAngle));
    SERI_KEY(obj.get("angleRange", angleRange));
    SERI_KEY(obj.get("offsetX", offsetX));
    SERI_KEY(obj.get("offsetY", offsetY));
    return 0;
}

SdkError PathTextParam::save(SeriObject& obj) const {
    SERI_KEY(obj.set("pathFlags", pathFlags));
    SERI_KEY(obj.set("radius", radius));
    SERI_KEY(obj.set("startAngle", startAngle));
    SERI_KEY(obj.set("angleRange", angleRange));
    SERI_KEY(obj.set("offsetX", offsetX));
    SERI_KEY(obj.set("offsetY", offsetY));
    return 0;
}
