// Point tables and the nine-point polynomial fit. The float roundings follow the correction files'
// single-precision points, so fits made here match the coefficients stored in existing files.
#include "vrexcal/calibAlg.h"

#include "calibSteps.h"
#include "vrexcal/mvlPkg.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <type_traits>

namespace vrexcal {

using steps::f32;
using steps::fitOneTerm;
using steps::kTiny;

namespace {

constexpr int kCal3Side = 3;
constexpr int kCal3Points = 9;
// Nominal values this close to 0 reset their ratio instead of scaling it.
constexpr double kNearZeroNominal = 0.001;

// Grid sizes by order index 1..6.
constexpr int kGridSizes[] = {5, 9, 17, 33, 65, 25};

// Indices into the 3 x 3 points, row-major from the top-left.
enum : int { kTopLeft = 0, kTop, kTopRight, kLeft, kCentre, kRight, kBottomLeft, kBottom, kBottomRight };

// The fields the nine-point fit writes.
bool fitResultsFinite(const tagCorTerms& t) {
    // Last check before the terms are stored, so each computed field of MVLSMCoef2_new has to be
    // listed; one left out could carry a NaN into lens.corTerms.
    const double values[] = {t.coefX[1], t.coefY[1], t.axisXL, t.axisXR, t.axisYT, t.axisYB, t.oX, t.oY,
                             t.y2xAngle, t.pLX, t.sXL, t.sXR, t.sX, t.sYT, t.sYB, t.sY,
                             t.tXL, t.tXR, t.tYT, t.tYB, t.k[2], t.k[3]};
    return std::all_of(std::begin(values), std::end(values), IsFiniteNumber);
}

// The nominal, measured and ratio tables and the count of the set chosen by bUseCorFile.
template <class Lens>
auto equalSet(Lens& lens, int axis) {
    using Table = std::conditional_t<std::is_const_v<Lens>, const double*, double*>;
    // The tables point into lens, so writing through them changes lens itself, while count is a
    // copy.
    struct Set {
        Table nominal;
        Table measured;
        Table ratio;
        int32_t count;
    };
    auto& t = lens.corTables;
    const bool x = axis == 0;
    if (lens.bUseCorFile) {
        return Set{x ? t.lineSetX : t.lineSetY, x ? t.lineActualX : t.lineActualY,
                   x ? t.lineRatioX : t.lineRatioY, t.lineCount};
    }
    return Set{x ? lens.setValX : lens.setValY, x ? lens.actualValX : lens.actualValY, x ? lens.fsrX : lens.fsrY,
               lens.equiCorNum};
}

}  // namespace

// Sizes are not in ascending order (25 comes last), hence the plain search. The result is 1-based
// so that 0 can mean an unknown size: 33 gives 4, 25 gives 6, 7 gives 0.
int CCalibAlg::GetCalIndex(int nSize) {
    for (int i = 0; i < 6; ++i) {
        if (kGridSizes[i] == nSize) return i + 1;
    }
    return 0;
}

// pts must hold nSize * nSize points. An existing row is replaced in place; a row past the end, or
// a negative one with a side other than 3, appends a table at the back, so with two tables row 7
// creates index 2.
bool CCalibAlg::setCalibPnts(tagLenPar& lens, int row, int nSize, const tagCalData* pts) {
    if (!pts || nSize < 1) return false;
    if (row < 0 && nSize == kCal3Side) {
        std::copy(pts, pts + kCal3Points, lens.corTerms.cal3);
        return true;
    }
    const size_t count = static_cast<size_t>(nSize) * static_cast<size_t>(nSize);
    if (row >= 0 && static_cast<size_t>(row) < lens.stacks.size()) {
        tagStack& table = lens.stacks[static_cast<size_t>(row)];
        // A stored table keeps its size: a mismatch is refused before the old points are touched.
        if (table.nSize != nSize) return false;
        table.points.assign(pts, pts + count);
        return true;
    }
    tagStack table;
    table.nSize = nSize;
    table.bEnable = 1;
    table.points.assign(pts, pts + count);
    lens.stacks.push_back(std::move(table));
    return true;
}

// nSize goes in as the side the caller has room for and comes back as the stored side. Passing 0
// copies nothing and permits a null out, so a caller can ask for the size first.
bool CCalibAlg::getCalibPnts(const tagLenPar& lens, int row, int& nSize, tagCalData* out) {
    if (nSize < 0) return false;
    const size_t wanted = static_cast<size_t>(nSize) * static_cast<size_t>(nSize);
    if (wanted > 0 && !out) return false;
    if (row < 0) {
        if (wanted > static_cast<size_t>(kCal3Points)) return false;
        nSize = kCal3Side;
        std::copy(lens.corTerms.cal3, lens.corTerms.cal3 + wanted, out);
        return true;
    }
    if (static_cast<size_t>(row) >= lens.stacks.size()) return false;
    const tagStack& table = lens.stacks[static_cast<size_t>(row)];
    if (wanted > table.points.size()) return false;
    nSize = table.nSize;
    std::copy(table.points.begin(), table.points.begin() + static_cast<std::ptrdiff_t>(wanted), out);
    return true;
}

bool CCalibAlg::setEqualPnts(tagLenPar& lens, int axis, int count, const tagTamselPointF* pts) {
    if (count <= 0) return true;
    if (!pts) return false;
    const auto set = equalSet(lens, axis);
    double* nominal = set.nominal;
    double* measured = set.measured;
    double* ratio = set.ratio;
    const int n = std::min(count, kLineTableSize);
    for (int i = 0; i < n; ++i) {
        const double oldNominal = nominal[i];
        const double oldMeasured = measured[i];
        const float x = pts[i].x;
        const float y = pts[i].y;
        nominal[i] = x;
        measured[i] = y;
        // A zero ratio would stay zero under the multiplication below, and NaN would stay NaN, so
        // both restart at 1.
        if (ratio[i] == 0.0 || std::isnan(ratio[i])) {
            ratio[i] = 1.0;
        } else if (std::fabs(oldNominal - x) < kTiny && std::fabs(oldMeasured - y) > kTiny) {
            // A new measurement of the same nominal position refines the ratio.
            if (std::fabs(x) < kNearZeroNominal) ratio[i] = 1.0;
            else if (std::fabs(y) > kTiny) ratio[i] *= x / y;
        }
    }
    return true;
}

bool CCalibAlg::getEqualPnts(const tagLenPar& lens, int axis, int& count, tagTamselPointF* out) {
    const auto set = equalSet(lens, axis);
    count = set.count;
    const int n = std::min(set.count, kLineTableSize);
    if (n > 0 && !out) return false;
    for (int i = 0; i < n; ++i) out[i] = {f32(set.nominal[i]), f32(set.measured[i])};
    return true;
}

bool CCalibAlg::MVLSMCoef(tagLenPar& lens) {
    return MVLSMCoef2_new(lens);
}

bool CCalibAlg::MVLSMCoef2_new(tagLenPar& lens) {
    tagCorTerms t = lens.corTerms;
    // Steps 2 and 3 use these raw points; only work takes on the quadratic correction of step 1.
    const tagCalData* measured = lens.corTerms.cal3;
    tagCalData work[kCal3Points];
    std::copy(measured, measured + kCal3Points, work);
    const double q = lens.nResolution / lens.galvoSize;

    // 1. Quadratic term per axis from the middle row and column.
    std::vector<double> a;
    std::vector<double> b;
    for (int i : {kLeft, kCentre, kRight}) {
        // Sets up xSet - xReal = cx * xReal^2: a point measured at 10 with nominal 10.1 asks for
        // cx = 0.1 / 100 = 0.001.
        a.push_back(work[i].xReal * work[i].xReal);
        b.push_back(work[i].xSet - work[i].xReal);
    }
    double cx = 0.0;
    if (!fitOneTerm(a, b, cx)) return false;
    a.clear();
    b.clear();
    for (int i : {kTop, kCentre, kBottom}) {
        a.push_back(work[i].yReal * work[i].yReal);
        b.push_back(work[i].ySet - work[i].yReal);
    }
    double cy = 0.0;
    if (!fitOneTerm(a, b, cy)) return false;
    t.coefX[0] = 1.0;
    t.coefX[1] = cx;
    t.coefY[0] = 1.0;
    t.coefY[1] = cy;
    for (tagCalData& p : work) {
        // ninePoint applies this same formula, with the same rounding, before it calls shape, so
        // step 4 fits its terms to the inputs they will later meet.
        p.xReal = f32(cx * p.xReal * p.xReal + p.xReal);
        p.yReal = f32(cy * p.yReal * p.yReal + p.yReal);
    }

    // 2. Angle between the measured axes and the shear it implies.
    steps::fitAngle(measured, t);
    // 3. Extents, offsets, scales and edge slopes from the measured points.
    steps::fitExtents(measured, lens.calibSize, t);
    // Needs the pLX that the steps above leave in t, so it has to come after them.
    steps::fitEdgeSlopes(measured, t.pLX, t);

    // 4. Cubic cross term per axis, in galvo units, from the shaped working points.
    std::vector<double> ax;
    std::vector<double> bx;
    std::vector<double> ay;
    std::vector<double> by;
    for (const tagCalData& p : work) {
        const tagTamselPointF s = steps::shape(t, {p.xReal, p.yReal});
        const double sx = s.x;
        const double sy = s.y;
        // For s = (10, 20) the X term is 10 * 400 = 4000 and the Y term 100 * 20 = 2000. A point
        // with either coordinate at 0 has zero terms, so the corners carry this fit.
        ax.push_back(sx * sy * sy);
        bx.push_back(p.xSet * q - q * sx);
        ay.push_back(sx * sx * sy);
        by.push_back(p.ySet * q - sy * q);
    }
    double c3 = 0.0;
    double c4 = 0.0;
    if (!fitOneTerm(ax, bx, c3) || !fitOneTerm(ay, by, c4)) return false;
    t.k[0] = 1.0;
    t.k[1] = 1.0;
    t.k[2] = c3;
    t.k[3] = c4;

    if (!fitResultsFinite(t)) return false;
    lens.corTerms = t;
    return true;
}

bool CCalibAlg::ShapePoint(const tagLenPar& lens, const tagTamselPointF& in, tagTamselPointF& out) {
    out = steps::shape(lens.corTerms, in);
    return true;
}

// Signed angle in radians from line a to line b, each given by two points. For two sloped lines it
// is the arctangent of the slope difference formula: slopes 0 and 1 give pi / 4, slopes 1 and 0
// give -pi / 4.
double CCalibAlg::GetTwoLineAngle(const tagCalData* a, const tagCalData* b) {
    double dxa = static_cast<double>(a[1].xReal) - a[0].xReal;
    double dxb = static_cast<double>(b[1].xReal) - b[0].xReal;
    if (std::isnan(dxa)) dxa = 0.0;
    if (std::isnan(dxb)) dxb = 0.0;
    const double dya = static_cast<double>(a[1].yReal) - a[0].yReal;
    const double dyb = static_cast<double>(b[1].yReal) - b[0].yReal;
    // A vertical b gives a result from 0 to pi: slope -1 for a yields 3 pi / 4. With both
    // vertical, dya / 0 is infinite and the result is 0 or pi by the sign of dya.
    if (dxb == 0.0) return steps::kPi / 2 - std::atan(dya / dxa);
    const double kb = dyb / dxb;
    if (dxa == 0.0) return std::atan(kb);
    const double ka = dya / dxa;
    return std::atan((kb - ka) / (kb * ka + 1));
}

double CCalibAlg::GetCollinear(tagCalData a, tagCalData b, tagCalData c) {
    const float xa = a.xReal, ya = a.yReal, xb = b.xReal, yb = b.yReal, xc = c.xReal, yc = c.yReal;
    // Twice the signed triangle area: (0, 0), (10, 1), (20, 0) give -20 and so an area of 10. Zero
    // means the three points lie on one line.
    const float twice = xa * yb + xb * yc + xc * ya - xa * yc - ya * xb - yb * xc;
    return 0.5f * std::fabs(twice);
}

}  // namespace vrexcal
