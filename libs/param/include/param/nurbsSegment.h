// A NURBS curve: degree, weighted control points and knot vector. Only the control
// points' x and y are stored; a loaded control point has weight 1.
#pragma once

#include "param/segmentBase.h"
#include "geometry/geometryConcept.h"

#include <cstdint>
#include <vector>

struct NURBSControlPoint {
    double x = 0;
    double y = 0;
    double weight = 1.0;

    // Element form of the control-point list: {"x", "y"}; codes are returned, the list
    // reader decides.
    SdkError load(const SeriObject& obj);
    SdkError save(SeriObject& obj) const;
};

class NURBSSegment : public SegmentBase {
public:
    NURBSSegment() : SegmentBase(kSegmentNURBS) {}

    SdkError load(const SeriObject& obj) override;
    SdkError save(SeriObject& obj) const override;

    uint64_t degree = 0;
    PathConcept<NURBSControlPoint> controlPoints;
    std::vector<double> knots;
};
