// Point corrections: millimetres about the field centre to galvo units. They run for every point of a
// job, so they allocate nothing and refuse, instead of mapping, any point a non-finite value touches.
#include "vrexcal/calibAlg.h"

#include "calibSteps.h"
#include "vrexcal/gridIndex.h"
#include "vrexcal/line.h"
#include "vrexcal/mvlPkg.h"

#include <algorithm>
#include <cmath>

namespace vrexcal {

using steps::f32;

namespace {

// Grid deviations at or below this (mm) are measurement noise and are applied at a quarter (or, in
// the older correction, not at all).
constexpr double kSmallDeviation = 0.001;
constexpr double kSmallDeviationShare = 0.25;

bool boxTermsFinite(const tagLenPar& l) {
    return steps::allFinite({l.scaleX, l.scaleY, l.prrlX, l.prrlY, l.trapeX, l.trapeY, l.bucketX, l.bucketY,
                             l.galvoSize, l.dRangeSq});
}

bool fitTermsFinite(const tagCorTerms& t) {
    return std::all_of(std::begin(t.k), std::end(t.k), IsFiniteNumber);
}

// Deviation at q from one grid table, and the ratio when asked for; the cell found through the
// index when there is one.
bool gridDR(const tagLenPar& lens, tagTamselPointF q, tagTamselPointF* ratio, tagTamselPointF& dev,
            const tagStack& table, const GridIndex* index) {
    if (ratio != nullptr) *ratio = {1.0f, 1.0f};
    dev = {0.0f, 0.0f};
    const float half = f32(lens.calibSize / 2);
    q.x = std::min(std::max(q.x, -half), half);
    q.y = std::min(std::max(q.y, -half), half);
    const int n = table.nSize;
    if (n < 2 || table.points.size() < static_cast<size_t>(n) * static_cast<size_t>(n)) return true;
    const float w = f32(lens.calibSize / (n - 1));

    // The first cell holding q wins, so a point on a shared edge belongs to the earlier cell.
    const int at = index != nullptr ? index->findCell(table, q) : GridIndex::scanCell(table, q);
    if (at < 0) return true;
    const tagCalData* cell = table.points.data() + at;
    const tagCalData& A = cell[0];
    const tagCalData& B = cell[1];
    const tagCalData& C = cell[n];
    const tagCalData& D = cell[n + 1];
    if (!steps::allFinite({A.xReal, A.yReal, B.xReal, B.yReal, C.xReal, C.yReal, D.xReal, D.yReal})) return false;

    // Measured positions along the cell's edges at q, by linear interpolation over the pitch.
    const float dxA = std::fabs(q.x - A.xSet);
    const float dxC = std::fabs(q.x - C.xSet);
    const float dyA = std::fabs(q.y - A.ySet);
    const float dyB = std::fabs(q.y - B.ySet);
    const float xTop = A.xReal + dxA * (B.xReal - A.xReal) / w;
    const float yTop = B.yReal == A.yReal ? A.yReal : A.yReal + (B.yReal - A.yReal) * dxA / w;
    const float xBot = C.xReal + (D.xReal - C.xReal) * dxC / w;
    const float yBot = D.yReal == C.yReal ? C.yReal : C.yReal + (D.yReal - C.yReal) * dxC / w;
    const float xLeft = C.xReal == A.xReal ? A.xReal : A.xReal + (C.xReal - A.xReal) * dyA / w;
    const float yLeft = A.yReal + dyA * (C.yReal - A.yReal) / w;
    const float xRight = D.xReal == B.xReal ? B.xReal : B.xReal + (D.xReal - B.xReal) * dyB / w;
    const float yRight = B.yReal + dyB * (D.yReal - B.yReal) / w;

    // The measured position of q: where the top-bottom line crosses the left-right line.
    const tagTamselPointF p = Line::GetCrossPoint(Line::GetLine({xTop, yTop}, {xBot, yBot}),
                                                  Line::GetLine({xLeft, yLeft}, {xRight, yRight}));
    // Parallel edge lines: a collapsed cell measures nothing usable.
    if (!steps::allFinite({p.x, p.y})) return true;

    if (ratio != nullptr) {
        if (p.x != 0.0f && q.x != 0.0f) ratio->x = q.x / p.x;
        if (p.y != 0.0f && q.y != 0.0f) ratio->y = q.y / p.y;
    }
    if (xBot == xTop) {
        dev.x = xTop - q.x;
    } else {
        dev.x = (xTop - q.x) + ((xBot - q.x) - (xTop - q.x)) * (p.x - xTop) / (xBot - xTop);
    }
    if (yBot == yTop) {
        dev.y = yLeft - q.y;
    } else {
        dev.y = (yTop - A.ySet) + ((yBot - C.ySet) - (yTop - A.ySet)) * (p.y - yTop) / (yBot - yTop);
    }
    return true;
}


// Sum of the grid tables' deviations at the file-flipped point, mirrors undone: (Dx, Dy) in mm. False
// when the cell holding the point has a non-finite measurement.
bool gridDeviation(const tagLenPar& lens, tagTamselPointF in, tagTamselPointF& sum,
                   const GridIndexes* grids = nullptr) {
    const steps::Flips flips = steps::fileFlips(lens);
    const tagTamselPointF q = steps::apply(flips, in);
    float dx = 0.0f;
    float dy = 0.0f;
    for (size_t i = 0; i < lens.stacks.size(); ++i) {
        const GridIndex* index = grids != nullptr && i < grids->size() ? &(*grids)[i] : nullptr;
        tagTamselPointF dev;
        if (!gridDR(lens, q, nullptr, dev, lens.stacks[i], index)) return false;
        dx += dev.x;
        dy += dev.y;
    }
    sum = steps::apply(flips, {dx, dy});
    return true;
}

// The deviation D in galvo units, with each axis's scale (swapped with the file's axes).
void deviationUnits(const tagLenPar& lens, tagTamselPointF d, double kR, bool withScales, double& cx,
                    double& cy) {
    const tagCorTerms& t = lens.corTerms;
    double scaleX = 1.0;
    double scaleY = 1.0;
    if (withScales) {
        scaleX = t.fileXYFlip ? t.sY : t.sX;
        scaleY = t.fileXYFlip ? t.sX : t.sY;
    }
    cx = scaleX * kR * d.x;
    cy = scaleY * kR * d.y;
}

// The file equal-scale ratios at (u, v), when switched on.
void applyLineRatios(const tagLenPar& lens, double u, double v, float& ox, float& oy) {
    const tagCorTables& l = lens.corTables;
    if (l.bLineScaleCor != 1) return;
    ox = f32(ox * steps::scaleRatio(l.lineCount, l.lineSetX, l.lineRatioX, u));
    oy = f32(oy * steps::scaleRatio(l.lineCount, l.lineSetY, l.lineRatioY, v));
}

// Older grid rule: a deviation counts in full from 0.001 mm on, below that not at all.
double wholeOrNothing(double c, float d) {
    return std::fabs(d) >= kSmallDeviation ? c : 0.0;
}

}  // namespace

bool CCalibAlg::CalibManual(const tagLenPar& lens, const tagTamselPointF& in, tagTamselPointF& out) {
    if (!steps::mappable(lens, in) || !boxTermsFinite(lens)) return false;
    const double kR = steps::unitsPerMm(lens);
    const float x1 = f32(in.x * lens.scaleX / 100);
    const float y1 = f32(in.y * lens.scaleY / 100);
    const float x2 = f32(x1 - y1 * (1 - lens.prrlX));
    const float y2 = f32(y1 - x1 * (1 - lens.prrlY));
    const float x3 = f32(x2 - 2 * (1 - lens.trapeX) * x2 * y2 / lens.galvoSize);
    const float y3 = f32(y2 - 2 * (1 - lens.trapeY) * x2 * y2 / lens.galvoSize);
    const double u = kR * x3;
    const double v = kR * y3;
    float u4 = f32(u + (lens.bucketX - 1) * u * v * v / lens.dRangeSq);
    float v4 = f32(v + (lens.bucketY - 1) * u * u * v / lens.dRangeSq);
    if (lens.bEquiScaleCor == 1) {
        // The flips only pick the table position; the output is not mirrored here.
        const tagTamselPointF p = steps::apply(steps::paramFlips(lens), in);
        u4 = f32(u4 * steps::scaleRatio(lens.equiCorNum, lens.setValX, lens.fsrX, p.x));
        v4 = f32(v4 * steps::scaleRatio(lens.equiCorNum, lens.setValY, lens.fsrY, p.y));
    }
    return steps::finish(lens, u4, v4, out);
}

namespace {

// The nine-point correction, the grid cells found through the indexes when given.
bool ninePoint(const tagLenPar& lens, tagTamselPointF in, tagTamselPointF& out, const GridIndexes* grids) {
    const tagCorTerms& t = lens.corTerms;
    if (!steps::mappable(lens, in) || !steps::nineTermsFinite(t)) return false;
    const double kR = steps::unitsPerMm(lens);
    const double x = in.x;
    const double y = in.y;
    const float x1 = f32(x + t.coefX[1] * x * x);
    const float y1 = f32(y + t.coefY[1] * y * y);
    const tagTamselPointF s = steps::shape(t, {x1, y1});
    float ox = f32(kR * s.x + t.k[2] * s.y * s.y * s.x);
    float oy = f32(kR * s.y + t.k[3] * s.x * s.x * s.y);

    tagTamselPointF d;
    if (!gridDeviation(lens, in, d, grids)) return false;
    double cx = 0.0;
    double cy = 0.0;
    deviationUnits(lens, d, kR, true, cx, cy);
    if (std::fabs(d.x) <= kSmallDeviation) cx *= kSmallDeviationShare;
    if (std::fabs(d.y) <= kSmallDeviation) cy *= kSmallDeviationShare;
    ox = f32(ox - cx);
    oy = f32(oy - cy);
    applyLineRatios(lens, in.x, in.y, ox, oy);
    return steps::finish(lens, ox, oy, out);
}

}  // namespace

bool CCalibAlg::CalibLSM(const tagLenPar& lens, const tagTamselPointF& in, tagTamselPointF& out) {
    return ninePoint(lens, in, out, nullptr);
}

bool CCalibAlg::CalibLSM(const tagLenPar& lens, const tagTamselPointF& in, tagTamselPointF& out,
                         const GridIndexes& grids) {
    return ninePoint(lens, in, out, &grids);
}

bool CCalibAlg::CalibPoint2_new(const tagLenPar& lens, tagTamselPointF in, tagTamselPointF& out) {
    return ninePoint(lens, in, out, nullptr);
}

bool CCalibAlg::GetGridDR(const tagLenPar& lens, tagTamselPointF q, tagTamselPointF& ratio, tagTamselPointF& dev,
                          const tagStack& table) {
    return gridDR(lens, q, &ratio, dev, table, nullptr);
}

bool CCalibAlg::GetGridDR(const tagLenPar& lens, tagTamselPointF q, tagTamselPointF& ratio, tagTamselPointF& dev,
                          const tagStack& table, const GridIndex& index) {
    return gridDR(lens, q, &ratio, dev, table, &index);
}

bool CCalibAlg::CalibPoint2(const tagLenPar& lens, tagTamselPointF in, tagTamselPointF& out) {
    const tagCorTerms& t = lens.corTerms;
    if (!steps::mappable(lens, in) || !steps::nineTermsFinite(t)) return false;
    const double kR = steps::unitsPerMm(lens);
    const tagTamselPointF s = steps::shape(t, in);
    float ox = f32(kR * s.x + t.k[2] * s.y * s.y * s.x);
    float oy = f32(kR * s.y + t.k[3] * s.x * s.x * s.y);
    tagTamselPointF d;
    if (!gridDeviation(lens, in, d)) return false;
    double cx = 0.0;
    double cy = 0.0;
    deviationUnits(lens, d, kR, true, cx, cy);
    ox = f32(ox - wholeOrNothing(cx, d.x));
    oy = f32(oy - wholeOrNothing(cy, d.y));
    applyLineRatios(lens, in.x, in.y, ox, oy);
    return steps::finish(lens, ox, oy, out);
}

// The six-term fit's maps: X coefficients in the even elements of k for s^3, s^2 t, s t^2, t^3, s t, t,
// Y coefficients in the odd ones for s^3, s^2 t, s t^2, t^3, s t, s.
bool CCalibAlg::CalibPoint6(const tagLenPar& lens, tagTamselPointF in, tagTamselPointF& out) {
    const tagCorTerms& t = lens.corTerms;
    if (!steps::mappable(lens, in) || !steps::nineTermsFinite(t) || !fitTermsFinite(t)) return false;
    const double kR = steps::unitsPerMm(lens);
    const tagTamselPointF s = steps::shape(t, in);
    const double a = s.x;
    const double b = s.y;
    const double* k = t.k;
    float ox = f32(kR * a + k[0] * a * a * a + k[2] * a * a * b + k[4] * a * b * b + k[6] * b * b * b +
                   k[8] * a * b + k[10] * b);
    float oy = f32(kR * b + k[1] * a * a * a + k[3] * a * a * b + k[5] * a * b * b + k[7] * b * b * b +
                   k[9] * a * b + k[11] * a);
    tagTamselPointF d;
    if (!gridDeviation(lens, in, d)) return false;
    double cx = 0.0;
    double cy = 0.0;
    deviationUnits(lens, d, kR, false, cx, cy);
    ox = f32(ox - wholeOrNothing(cx, d.x));
    oy = f32(oy - wholeOrNothing(cy, d.y));
    applyLineRatios(lens, in.x, in.y, ox, oy);
    return steps::finish(lens, ox, oy, out);
}

bool CCalibAlg::CalibPoint12(const tagLenPar& lens, tagTamselPointF in, tagTamselPointF& out) {
    const tagCorTerms& t = lens.corTerms;
    if (!steps::mappable(lens, in) || !fitTermsFinite(t)) return false;
    const double kR = steps::unitsPerMm(lens);
    const double x = kR * (in.x > 0 ? t.sXR : t.sXL) * in.x;
    const double y = kR * (in.y > 0 ? t.sYT : t.sYB) * in.y;
    const double* k = t.k;
    const double ox = k[0] * x + k[2] * y + k[4] * x * x * x + k[6] * x * x * y + k[8] * x * y * y + k[10] * y * y * y;
    const double oy = k[1] * y + k[3] * x + k[5] * y * y * y + k[7] * x * y * y + k[9] * x * x * y + k[11] * x * x * x;
    double rx = ox;
    double ry = oy;
    const tagCorTables& l = lens.corTables;
    if (l.bLineScaleCor == 1) {
        const steps::Flips flips = steps::fileFlips(lens);
        rx *= steps::scaleRatio(l.lineCount, l.lineSetX, l.lineRatioX, flips.negX ? -ox : ox);
        ry *= steps::scaleRatio(l.lineCount, l.lineSetY, l.lineRatioY, flips.negY ? -oy : oy);
    }
    return steps::finish(lens, rx, ry, out);
}

bool CCalibAlg::CalibPoint14(const tagLenPar& lens, tagTamselPointF in, tagTamselPointF& out) {
    const tagCorTerms& t = lens.corTerms;
    if (!steps::mappable(lens, in) || !fitTermsFinite(t)) return false;
    const double x = in.x;
    const double y = in.y;
    const double* k = t.k;
    float ox = f32(k[0] + k[2] * x + k[4] * y + k[6] * x * x * x + k[8] * x * x * y + k[10] * x * y * y +
                   k[12] * y * y * y);
    float oy = f32(k[1] + k[3] * y + k[5] * x + k[7] * y * y * y + k[9] * x * y * y + k[11] * x * x * y +
                   k[13] * x * x * x);
    const tagTamselPointF q = steps::apply(steps::fileFlips(lens), in);
    applyLineRatios(lens, q.x, q.y, ox, oy);
    return steps::finish(lens, ox, oy, out);
}

bool CCalibAlg::CalibPoint18(const tagLenPar& lens, tagTamselPointF in, tagTamselPointF& out) {
    const tagCorTerms& t = lens.corTerms;
    if (!steps::mappable(lens, in) || !fitTermsFinite(t)) return false;
    const double x = in.x;
    const double y = in.y;
    const double* k = t.k;
    float ox = f32(k[0] * x * x * y * y + k[2] * x * y * y + k[4] * y * y + k[6] * x * x * y + k[8] * x * y +
                   k[10] * y + k[12] * x * x + k[14] * x + k[16]);
    float oy = f32(k[1] * x * x * y * y + k[3] * x * x * y + k[5] * x * x + k[7] * x * y * y + k[9] * x * y +
                   k[11] * x + k[13] * y * y + k[15] * y + k[17]);
    const tagTamselPointF q = steps::apply(steps::fileFlips(lens), in);
    applyLineRatios(lens, q.x, q.y, ox, oy);
    const double kR = steps::unitsPerMm(lens);
    return steps::finish(lens, f32(ox * kR), f32(oy * kR), out);
}

}  // namespace vrexcal
