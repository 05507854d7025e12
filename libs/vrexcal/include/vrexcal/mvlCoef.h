// The piecewise correction the grid fit solver makes from one grid table: one cell per block of 3 x 3
// points, surrounded by border cells that reuse the nearest block's coefficients.
#pragma once

#include <cstdint>
#include <vector>

namespace vrexcal {

// Coefficients per cell: nine per axis, interleaved (2i: X term i, 2i + 1: Y term i).
constexpr int kMVLCoefCount = 18;

// One cell. Rows and columns -1 and B (blocks per side) are the border cells.
struct tagMVLCoef {
    int32_t nRow = 0;
    int32_t nCol = 0;
    double xLeft = 0.0;  // nominal x range, mm
    double xRight = 0.0;
    double yTop = 0.0;  // nominal y range, mm
    double yBottom = 0.0;
    std::vector<double> coef;
};

// All cells of one table, row-major from the top-left border cell.
struct tagStkMVLCoef {
    int32_t nSize = 0;  // points per side of the source table
    bool bValid = false;
    std::vector<tagMVLCoef> coefs;
};

}  // namespace vrexcal
