// Grid tables built from a rule for the measured position of each nominal point.
#pragma once

#include "vrexcal/lenPar.h"

#include <functional>

namespace vrexcal::testing {

using Measure = std::function<tagCalData(float xSet, float ySet)>;

// n x n points over [-side/2, side/2], row 0 at the top.
inline tagStack makeGrid(int n, float side, const Measure& measure) {
    tagStack t;
    t.nSize = n;
    t.bEnable = 1;
    const float h = side / 2;
    const float w = side / static_cast<float>(n - 1);
    for (int r = 0; r < n; ++r) {
        for (int c = 0; c < n; ++c) t.points.push_back(measure(-h + c * w, h - r * w));
    }
    return t;
}

inline Measure shifted(float dx, float dy) {
    return [=](float x, float y) { return tagCalData{x, y, x + dx, y + dy}; };
}

// A smooth lens-like distortion: pincushion plus a little shear.
inline tagCalData distorted(float x, float y) {
    return {x, y, x + 2e-4f * x * y + 1e-5f * x * x * x / 10, y - 3e-4f * x * y + 0.01f * x};
}

}  // namespace vrexcal::testing
