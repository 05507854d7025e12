// Steps shared by the fits and the point corrections of CCalibAlg: flips, shaping, the scale-ratio
// lookup, the geometric terms of the nine-point fit and the clamp into the galvo range.
#pragma once

#include "vrexcal/lenPar.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <vector>

namespace vrexcal::steps {

constexpr double kPi = 3.14159265358979323846;
// Below this an angle, a slope denominator or a difference of positions counts as zero.
constexpr double kTiny = 1e-6;

inline float f32(double v) { return static_cast<float>(v); }

// Which coordinates a set of swap and mirror flags negates. The swap flag does not exchange the
// coordinates: it makes the X mirror act on y and the Y mirror on x.
struct Flips {
    bool negX = false;
    bool negY = false;
};
inline Flips flipsOf(int32_t swap, int32_t xInvert, int32_t yInvert) {
    return swap ? Flips{yInvert != 0, xInvert != 0} : Flips{xInvert != 0, yInvert != 0};
}
inline Flips fileFlips(const tagLenPar& lens) {
    const tagCorTerms& t = lens.corTerms;
    return flipsOf(t.fileXYFlip, t.fileXInvert, t.fileYInvert);
}
inline Flips paramFlips(const tagLenPar& lens) { return flipsOf(lens.nXYFlip, lens.nXInvert, lens.nYInvert); }
inline tagTamselPointF apply(Flips f, tagTamselPointF p) {
    return {f.negX ? -p.x : p.x, f.negY ? -p.y : p.y};
}

// Scale ratio at u from an ascending nominal table and its ratios; 1 outside the table's use.
double scaleRatio(int32_t count, const double* nominal, const double* ratio, double u);

// Shear, edge slopes and scales of t applied to a measured point.
inline tagTamselPointF shape(const tagCorTerms& t, tagTamselPointF in) {
    const float x = in.x;
    const float y = in.y;
    const float x1 = f32(x - y * t.pLX);
    float x2 = x1;
    if (x1 < 0) x2 = f32(x1 + t.tXL * y * x1 / t.axisXL);
    else if (x1 > 0) x2 = f32(x1 - t.tXR * y * x1 / t.axisXR);
    float y2 = y;
    if (y < 0) y2 = f32(y + x1 * t.tYB * y / t.axisYB);
    else if (y > 0) y2 = f32(y - x1 * t.tYT * y / t.axisYT);
    return {f32(x2 * t.sX), f32(y2 * t.sY)};
}

// One-term least squares b = c * a; false when the fit has no finite solution.
bool fitOneTerm(const std::vector<double>& a, const std::vector<double>& b, double& c);

// Edge slope num / den in single precision; 0 for a denominator too small or not a number.
double edgeSlope(float num, float den);

// Angle between the measured axes (middle column, middle row), and the shear it implies.
void fitAngle(const tagCalData* measured, tagCorTerms& t);
// Half extents, centre offset and scales from the measured middle row and column.
void fitExtents(const tagCalData* measured, double side, tagCorTerms& t);
// Edge slopes from the measured corners, with the x positions unsheared by `shear`.
void fitEdgeSlopes(const tagCalData* measured, double shear, tagCorTerms& t);

// True when every value is finite. Inline: the point corrections ask it several times a point.
inline bool allFinite(std::initializer_list<double> values) {
    for (double v : values)
        if (!std::isfinite(v)) return false;
    return true;
}

// The terms the nine-point correction reads.
inline bool nineTermsFinite(const tagCorTerms& t) {
    return allFinite({t.coefX[1], t.coefY[1], t.pLX, t.tXL, t.tXR, t.tYT, t.tYB, t.axisXL, t.axisXR, t.axisYT,
                      t.axisYB, t.sX, t.sY, t.k[2], t.k[3]});
}

// Galvo units per millimetre; not finite for a record without a field size.
inline double unitsPerMm(const tagLenPar& lens) { return lens.nResolution / lens.galvoSize; }
// A point the corrections may map: finite, and a record with a usable range and field.
inline bool mappable(const tagLenPar& lens, tagTamselPointF in) {
    return lens.nResolution > 0 && allFinite({in.x, in.y, unitsPerMm(lens)});
}
// Offsets about the centre to the output point, clamped into [0, nResolution]. False, out untouched,
// when a value is not finite: such a value would become an arbitrary galvo position.
inline bool finish(const tagLenPar& lens, double ox, double oy, tagTamselPointF& out) {
    const double x = ox + lens.nHalfRange;
    const double y = oy + lens.nHalfRange;
    if (!allFinite({x, y})) return false;
    const double top = lens.nResolution;
    out.x = f32(std::clamp(x, 0.0, top));
    out.y = f32(std::clamp(y, 0.0, top));
    return true;
}

}  // namespace vrexcal::steps
