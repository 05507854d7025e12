// Steps shared by the fits and the point corrections. The float roundings follow the correction files'
// single-precision points, so results made here match the coefficients stored in existing files.
#include "calibSteps.h"

#include "vrexcal/calibAlg.h"
#include "vrexcal/mvLsmFit.h"
#include "vrexcal/mvlPkg.h"

#include <algorithm>

namespace vrexcal::steps {

namespace {

// Indices into the nine measured points, stored row by row from the top: row r, column c is at 3 *
// r + c, so kRight is 3 * 1 + 2 = 5.
enum : int { kTopLeft = 0, kTop, kTopRight, kLeft, kCentre, kRight, kBottomLeft, kBottom, kBottomRight };

}  // namespace

// Linear interpolation between neighbouring nominals, with the end ratios held rather than
// extrapolated. For nominals 10 and 20 with ratios 1.0 and 1.2, u = 15 gives 1.1 and u = 30 gives
// 1.2.
double scaleRatio(int32_t count, const double* nominal, const double* ratio, double u) {
    if (count < 1 || std::fabs(u) < kTiny) return 1.0;
    // A full table is used whole; a count beyond it is the table's, as the file reader keeps it.
    const int n = std::min(count, kLineTableSize);
    if (u <= nominal[0]) return ratio[0];
    if (u >= nominal[n - 1]) return ratio[n - 1];
    for (int i = 0; i + 1 < n; ++i) {
        if (nominal[i] <= u && u < nominal[i + 1]) {
            if (nominal[i + 1] == nominal[i]) return ratio[i];
            return ratio[i] + (ratio[i + 1] - ratio[i]) * (u - nominal[i]) / (nominal[i + 1] - nominal[i]);
        }
    }
    // Not ascending: no interval holds u.
    return 1.0;
}

bool fitOneTerm(const std::vector<double>& a, const std::vector<double>& b, double& c) {
    CMvLsmFit fit;
    // The fit takes its term count from a.size() / b.size(), so equal lengths are what make this a
    // one-term fit. Its arrays count from 1, hence solution[1]; c keeps its old value on failure.
    fit.init(a, b);
    if (!fit.OLS()) return false;
    c = fit.solution[1];
    return true;
}

double edgeSlope(float num, float den) {
    if (!(std::fabs(den) >= kTiny)) return 0.0;
    return num / den;
}

void fitAngle(const tagCalData* measured, tagCorTerms& t) {
    const tagCalData column[2] = {measured[kTop], measured[kBottom]};
    const tagCalData row[2] = {measured[kLeft], measured[kRight]};
    t.y2xAngle = CCalibAlg::GetTwoLineAngle(column, row);
    // Perpendicular axes give tan(0) = 0. An angle near zero is caught first, since tan near -pi/2
    // would be a huge shear.
    const double shear = std::fabs(t.y2xAngle) < kTiny ? 0.0 : std::tan(t.y2xAngle - kPi / 2);
    t.pLX = shear;
    t.pLY = shear;
}

void fitExtents(const tagCalData* measured, double side, tagCorTerms& t) {
    t.axisXL = std::fabs(measured[kLeft].xReal);
    t.axisXR = std::fabs(measured[kRight].xReal);
    t.axisYT = std::fabs(measured[kTop].yReal);
    t.axisYB = std::fabs(measured[kBottom].yReal);
    // With half extents 49 left and 51 right and a side of 100, oX is 1, sXL is 100 / 98 and sX is
    // 100 / 100 = 1.
    t.oX = (t.axisXR - t.axisXL) / 2;
    t.oY = (t.axisYT - t.axisYB) / 2;
    t.sXL = side / (2 * t.axisXL);
    t.sXR = side / (2 * t.axisXR);
    t.sX = side / (t.axisXL + t.axisXR);
    t.sYT = side / (2 * t.axisYT);
    t.sYB = side / (2 * t.axisYB);
    t.sY = side / (t.axisYT + t.axisYB);
}

void fitEdgeSlopes(const tagCalData* measured, double shear, tagCorTerms& t) {
    auto unsheared = [&](int i) { return f32(measured[i].xReal - measured[i].yReal * shear); };
    const float x0 = unsheared(kTopLeft);
    const float x2 = unsheared(kTopRight);
    const float x6 = unsheared(kBottomLeft);
    const float x8 = unsheared(kBottomRight);
    const float y0 = measured[kTopLeft].yReal;
    const float y2 = measured[kTopRight].yReal;
    const float y6 = measured[kBottomLeft].yReal;
    const float y8 = measured[kBottomRight].yReal;
    // Left and right slopes are x per y, top and bottom ones y per x. A left edge from (-50, 50)
    // to (-48, -50) gives 2 / -100 = -0.02; with axisXL 49, shape() then brings both ends to about
    // -48.98 before scaling.
    t.tXL = edgeSlope(x6 - x0, y6 - y0);
    t.tXR = edgeSlope(x8 - x2, y8 - y2);
    t.tYT = edgeSlope(y0 - y2, x0 - x2);
    t.tYB = edgeSlope(y6 - y8, x6 - x8);
}

}  // namespace vrexcal::steps
