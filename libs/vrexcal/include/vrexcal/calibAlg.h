// Calibration algorithms on a caller's lens record: the point tables, the nine-point fit and its
// alternatives, the grid fit solver and the point corrections.
#pragma once

#include "vrexcal/gridIndex.h"
#include "vrexcal/lenPar.h"
#include "vrexcal/mvlCoef.h"

namespace vrexcal {

class CCalibAlg {
public:
    // Order index of a grid size: 5 -> 1, 9 -> 2, 17 -> 3, 33 -> 4, 65 -> 5, 25 -> 6, others 0.
    static int GetCalIndex(int nSize);

    // row < 0 with nSize 3 sets cal3; an existing row of the same size is overwritten; anything else appends
    // a table. False for an existing row of another size, a size below 1 or no points.
    static bool setCalibPnts(tagLenPar& lens, int row, int nSize, const tagCalData* pts);
    // nSize holds on entry the side the caller sized out for and returns the table's side. False for a row
    // past the end, or when the caller asks for more points than the table holds.
    static bool getCalibPnts(const tagLenPar& lens, int row, int& nSize, tagCalData* out);

    // Equal-scale tables of the set chosen by bUseCorFile; axis 0 is X, any other Y. x carries the nominal
    // value, y the measured one. At most 100 entries are touched; the stored count is not changed.
    static bool setEqualPnts(tagLenPar& lens, int axis, int count, const tagTamselPointF* pts);
    static bool getEqualPnts(const tagLenPar& lens, int axis, int& count, tagTamselPointF* out);

    // The nine-point fit. False, with every fit result of the record unchanged, when a result is not finite
    // (degenerate points, zero extents).
    static bool MVLSMCoef(tagLenPar& lens);
    static bool MVLSMCoef2_new(tagLenPar& lens);

    // Shear, edge slopes and scale of the record applied to one measured point.
    static bool ShapePoint(const tagLenPar& lens, const tagTamselPointF& in, tagTamselPointF& out);
    // Angle between the line through the measured a[0], a[1] and the one through b[0], b[1].
    static double GetTwoLineAngle(const tagCalData* a, const tagCalData* b);
    // Area of the triangle of three measured positions; 0 when they are collinear.
    static double GetCollinear(tagCalData a, tagCalData b, tagCalData c);

    // Alternative fits of the nine points, evaluated by the CalibPoint variants below. Each works on a
    // copy of the points and returns false, with the record unchanged, when a result is not finite.
    static bool MVLSMCoef2(tagLenPar& lens);
    static bool MVLSMCoef4(tagLenPar& lens);
    static bool MVLSMCoef6(tagLenPar& lens);
    static bool MVLSMCoef8(tagLenPar& lens);
    static bool MVLSMCoef10(tagLenPar& lens);
    static bool MVLSMCoef12(tagLenPar& lens);
    static bool MVLSMCoef18(tagLenPar& lens);

    // Piecewise biquadratic correction of grid table `row`. False, out untouched, for a row outside
    // the tables, a table too small or inconsistent, or a block whose points give no finite solution.
    static bool MVLSolve(const tagLenPar& lens, int row, tagStkMVLCoef& out);

    // Point corrections: a point in mm about the field centre to galvo units in [0, nResolution].
    // False, out untouched, when the point, a term of the record or the result is not finite.
    // The box correction, from the parameter-side box terms and equal-scale tables.
    static bool CalibManual(const tagLenPar& lens, const tagTamselPointF& in, tagTamselPointF& out);
    // The nine-point correction, from the correction file's fit, grid tables and equal-scale tables.
    // With the record's grid indexes (indexGrids) the cells are found without a scan, same result.
    static bool CalibLSM(const tagLenPar& lens, const tagTamselPointF& in, tagTamselPointF& out);
    static bool CalibLSM(const tagLenPar& lens, const tagTamselPointF& in, tagTamselPointF& out,
                         const GridIndexes& grids);
    static bool CalibPoint2_new(const tagLenPar& lens, tagTamselPointF in, tagTamselPointF& out);
    // Deviation (mm) of the measured from the nominal field at q, from one grid table, and the ratio
    // q / measured position. Zero deviation and ratio 1 outside every cell and for a degenerate cell;
    // false for a cell with a non-finite measured corner. The cell holding q is the first in row-major
    // order (a shared edge goes to the earlier cell), found by the table's index when one is given.
    static bool GetGridDR(const tagLenPar& lens, tagTamselPointF q, tagTamselPointF& ratio,
                          tagTamselPointF& dev, const tagStack& table);
    static bool GetGridDR(const tagLenPar& lens, tagTamselPointF q, tagTamselPointF& ratio,
                          tagTamselPointF& dev, const tagStack& table, const GridIndex& index);

    // Corrections that evaluate the alternative fits.
    static bool CalibPoint2(const tagLenPar& lens, tagTamselPointF in, tagTamselPointF& out);
    static bool CalibPoint6(const tagLenPar& lens, tagTamselPointF in, tagTamselPointF& out);
    static bool CalibPoint12(const tagLenPar& lens, tagTamselPointF in, tagTamselPointF& out);
    static bool CalibPoint14(const tagLenPar& lens, tagTamselPointF in, tagTamselPointF& out);
    static bool CalibPoint18(const tagLenPar& lens, tagTamselPointF in, tagTamselPointF& out);
};

}  // namespace vrexcal
