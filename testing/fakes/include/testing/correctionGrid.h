// A field correction as a correction file holds it: one n x n grid of commanded and measured
// points over the calibrated side, the measured ones bent a little (as a real lens bends them).
// Header-only; the including target links the parameter library.
#pragma once

#include "param/galvoParam.h"

namespace testing_fakes {

// The galvo record with the grid as its only correction table; its workSize is the side, so
// the grid covers the whole calibrated field.
inline GalvoParam gridCorrection(int n, double side, float bend) {
    GalvoParam g;
    g.bUseCorFile = true;
    g.workSize.x = g.workSize.y = side;
    StackData grid;
    grid.nSize = n;
    grid.bEnable = 1;
    const float half = float(side / 2);
    const float pitch = float(side / (n - 1));
    for (int r = 0; r < n; ++r) {
        for (int c = 0; c < n; ++c) {
            const float x = -half + float(c) * pitch;
            const float y = half - float(r) * pitch;
            grid.points.push_back({x, y, x + bend * x * y / 1000, y - bend * x / 100});
        }
    }
    GalvoCorData data;
    data.stacks.push_back(grid);
    g.setCorrection(data);
    return g;
}

}  // namespace testing_fakes
