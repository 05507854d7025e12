// The figures marked to calibrate the galvo field: the nine-point rectangle, the calibration
// point crosses, the largest figure and the test figure, as ready-made mark data.
#pragma once

#include "mark/markData.h"

namespace calibration {

enum FigureKind { kNinePointRect = 0, kCalibrationPoints = 1, kLargestFigure = 2, kTestFigure = 3 };

// What the figures are sized by, in millimetres about the field centre (y up).
struct FigureSize {
    double fieldSize = 0;   // G: the galvo field
    double areaSize = 0;    // W: the verification area, already checked to lie in [20, G]
    double tagSize = 0;     // T: the size of the marks
    int gridCount = 3;      // n: points per side
};

// Replaces the units of `data` with the figure, one polyline per unit (pen 0, lines), and gives
// their number; a kind outside 0..3 leaves `data` without units and gives 0.
int buildFigure(int kind, const FigureSize& size, MarkData& data);

}  // namespace calibration
