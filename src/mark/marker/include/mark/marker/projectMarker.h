// The marker of projection marking (mark type 20): a design measured along the surface of a
// cylinder seen from above, marked with the scanner alone. Each object is projected onto the
// flat field before it is marked: the coordinate around the cylinder (x when nProjectType is 0,
// the cylinder's axis then running along Y; else y) becomes where a ray from the lens, fFocus
// above the cylinder's top line, meets the field plane on its way to that point of the surface.
#pragma once

#include "mark/marker/staticDataMarker.h"

class ProjectMarker : public StaticDataMarker {
public:
    // Lines are cut to this length (mm) around the cylinder before they are projected, so that
    // the marked chords follow the projected curve.
    static constexpr double kProjectionStep = 0.2;

    ProjectMarker() : StaticDataMarker(kMarkProject) {}

    SdkError markData() override;

    // Where a point at signed arc length a (mm, from the top line) of a cylinder of diameter c
    // appears on the field seen from the distance b above the top line; single precision.
    static float surfacePosTransform(float a, float b, float c);
    // The object with every point projected; polylines are first cut to kProjectionStep around
    // the cylinder. acrossY: the coordinate around the cylinder is y.
    static MarkData projectOnCylinder(const MarkData& data, bool acrossY, float focus, float diameter);
};
