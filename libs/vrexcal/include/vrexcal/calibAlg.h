// Calibration algorithms on a caller's lens record: the point tables and the nine-point fit.
#pragma once

#include "vrexcal/lenPar.h"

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
};

}  // namespace vrexcal
