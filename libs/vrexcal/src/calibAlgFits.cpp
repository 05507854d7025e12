// Alternative fits of the nine calibration points and the grid fit solver. Every fit works on a copy of
// the points and of the terms, and stores its results only when all of them are finite.
#include "vrexcal/calibAlg.h"

#include "calibSteps.h"
#include "vrexcal/mvLsmFit.h"
#include "vrexcal/mvlPkg.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace vrexcal {

using steps::f32;

namespace {

// Also the number of coefficients per axis in MVLSMCoef18 and in each MVLSolve block, where nine
// points give a square system.
constexpr int kPoints = 9;
enum : int { kTopLeft = 0, kTop, kTopRight, kLeft, kCentre, kRight, kBottomLeft, kBottom, kBottomRight };

// Middle row or column bent by more than this area (mm^2) is taken as a rotated field.
constexpr double kRotateAreaCoef2 = 1e-4;
constexpr double kRotateAreaCoef18 = 1e-5;
// Scales the cubic terms of the galvo-unit fit into the range of the linear ones.
constexpr double kCubicScale = 9.313225746154785e-10;  // 2^-30

using Points = std::array<tagCalData, kPoints>;

// Returned by value so that rotateField can move the points while the measurements in cal3 stay as
// they were; a repeated fit starts from the same data.
Points copyPoints(const tagLenPar& lens) {
    Points p;
    std::copy(lens.corTerms.cal3, lens.corTerms.cal3 + kPoints, p.begin());
    return p;
}

double unitsPerMm(const tagLenPar& lens) { return lens.nResolution / lens.galvoSize; }

// Every double a fit may have written.
bool termsFinite(const tagCorTerms& t) {
    // Whole arrays are checked, not just the elements a fit writes. Since t starts as a copy of
    // the stored terms, a NaN already present in an unused element also makes the fit fail.
    const bool arrays = std::all_of(std::begin(t.coefX), std::end(t.coefX), IsFiniteNumber) &&
                        std::all_of(std::begin(t.coefY), std::end(t.coefY), IsFiniteNumber) &&
                        std::all_of(std::begin(t.k), std::end(t.k), IsFiniteNumber);
    return arrays && steps::allFinite({t.axisXL, t.axisXR, t.axisYT, t.axisYB, t.oX, t.oY, t.sXL, t.sXR, t.sX,
                                       t.sYT, t.sYB, t.sY, t.tXL, t.tXR, t.tYT, t.tYB, t.pLX, t.pLY, t.y2xAngle});
}

bool commit(tagLenPar& lens, const tagCorTerms& t) {
    if (!termsFinite(t)) return false;
    lens.corTerms = t;
    return true;
}

// Least squares of `terms` (n per sample, sample-major) against `values`; the solution in sol[0..n-1].
bool leastSquares(const std::vector<double>& terms, const std::vector<double>& values, double* sol) {
    CMvLsmFit fit;
    fit.init(terms, values);
    if (!fit.OLS()) return false;
    // The solver numbers its coefficients from 1, so element 0 is skipped. sol must have room for
    // nTerms values; the callers size their arrays to the number of terms they push per sample.
    std::copy(fit.solution + 1, fit.solution + 1 + fit.nTerms, sol);
    return true;
}

// Rotates the measured points about the measured centre by the angle between the straighter middle
// line and the line from that line's first nominal point to the measured centre.
void rotateField(Points& p, double areaThreshold, bool anyAngle) {
    const double areaRow = CCalibAlg::GetCollinear(p[kLeft], p[kCentre], p[kRight]);
    const double areaCol = CCalibAlg::GetCollinear(p[kTop], p[kCentre], p[kBottom]);
    // Written as a negation so that a NaN area counts as not bent; if neither area exceeds the
    // threshold the points stay unrotated.
    if (!(areaRow > areaThreshold || areaCol > areaThreshold)) return;
    // The smaller area marks the straighter line, and a tie goes to the row. Areas of 0.02 for the
    // row and 0.5 for the column select left and right.
    const int first = areaRow <= areaCol ? kLeft : kTop;
    const int last = areaRow <= areaCol ? kRight : kBottom;
    const tagCalData a[2] = {p[first], p[last]};
    tagCalData b[2] = {p[first], p[kCentre]};
    b[0].xReal = p[first].xSet;
    b[0].yReal = p[first].ySet;
    double angle = CCalibAlg::GetTwoLineAngle(a, b);
    if (!IsFiniteNumber(angle)) return;
    // GetTwoLineAngle can return up to pi when the second line is vertical. Taking off half a turn
    // gives the same line direction with the smaller rotation: 3 pi / 4 becomes -pi / 4.
    if (angle > steps::kPi / 2) angle -= steps::kPi;
    // MVLSMCoef18 rotates by any non-zero angle, while MVLSMCoef2 ignores those below kTiny.
    if (anyAngle ? angle == 0.0 : std::fabs(angle) < steps::kTiny) return;
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    const double cs = p[kCentre].xReal;
    const double ct = p[kCentre].yReal;
    for (tagCalData& q : p) {
        // Both offsets are taken before q is written, since the new y also needs the old x. A
        // positive angle turns counter-clockwise: at 90 degrees the offset (1, 0) becomes (0, 1).
        // The centre has offset 0 and stays put.
        const double dx = q.xReal - cs;
        const double dy = q.yReal - ct;
        q.xReal = f32(dx * c - s * dy + cs);
        q.yReal = f32(dy * c + dx * s + ct);
    }
}

// Box shaping: half-field scales from the stored extents and edge slopes from the measured points.
void boxParameters(const Points& p, double side, bool zeroOffsets, tagCorTerms& t) {
    t.oX = zeroOffsets ? 0.0 : (t.axisXR - t.axisXL) / 2;
    t.oY = zeroOffsets ? 0.0 : (t.axisYT - t.axisYB) / 2;
    // The extents must already be in t; the fits calling this do not run fitExtents and so use the
    // stored ones. With side 100 and extents 48 and 52, sXL is 100 / 96 = 1.0417, sXR 100 / 104 =
    // 0.9615 and sX 1. A zero extent gives a non-finite scale, and the fit fails.
    t.sXL = side / (2 * t.axisXL);
    t.sXR = side / (2 * t.axisXR);
    t.sX = side / (t.axisXL + t.axisXR);
    t.sYT = side / (2 * t.axisYT);
    t.sYB = side / (2 * t.axisYB);
    t.sY = side / (t.axisYT + t.axisYB);
    // Adding absolute values gives the full height only when the top and bottom points lie on
    // opposite sides of 0, as they do about the field centre.
    const double height = std::fabs(double(p[kTop].yReal)) + std::fabs(double(p[kBottom].yReal));
    const double width = std::fabs(double(p[kLeft].xReal)) + std::fabs(double(p[kRight].xReal));
    // Sideways drift of the edge per mm of height: a top-left x of -50 over a bottom-left x of
    // -49, with height 100, gives -0.01.
    t.tXL = (double(p[kTopLeft].xReal) - p[kBottomLeft].xReal) / height;
    t.tXR = (double(p[kTopRight].xReal) - p[kBottomRight].xReal) / height;
    t.tYT = (double(p[kTopLeft].yReal) - p[kTopRight].yReal) / width;
    t.tYB = (double(p[kBottomLeft].yReal) - p[kBottomRight].yReal) / width;
}

// Scales each half of an axis by its own factor, then takes off an edge-slope share that grows
// linearly from the centre line outwards. With side 100 the weight is 0.5 at a coordinate of 25
// and 1 at 50. A point on either axis is only scaled.
void boxShape(const tagCorTerms& t, double side, double s, double u, double& x, double& y) {
    const double s1 = s < 0 ? s * t.sXL : (s > 0 ? s * t.sXR : s);
    const double u1 = u > 0 ? u * t.sYT : (u < 0 ? u * t.sYB : u);
    x = s1;
    if (s1 != 0 && u1 != 0) x = s1 - std::fabs(2 * s / side) * (s1 > 0 ? t.tXR : t.tXL) * u1;
    y = u1;
    if (u1 != 0 && s1 != 0) y = u1 - std::fabs(2 * u / side) * s1 * (u1 > 0 ? t.tYB : t.tYT);
}

}  // namespace

bool CCalibAlg::MVLSMCoef2(tagLenPar& lens) {
    tagCorTerms t = lens.corTerms;
    Points p = copyPoints(lens);
    // The angle, extents and slopes below are all taken from the rotated points, so the rotation
    // has to come first. CalibPoint2 evaluates the cross terms in the form fitted here, k[2] * y^2
    // * x and k[3] * x^2 * y on shaped coordinates.
    rotateField(p, kRotateAreaCoef2, false);
    steps::fitAngle(p.data(), t);
    steps::fitExtents(p.data(), lens.calibSize, t);
    steps::fitEdgeSlopes(p.data(), t.pLX, t);
    const double q = unitsPerMm(lens);
    std::vector<double> ax, bx, ay, by;
    for (const tagCalData& pt : p) {
        const tagTamselPointF s = steps::shape(t, {pt.xReal, pt.yReal});
        const double x = s.x;
        const double y = s.y;
        ax.push_back(x * y * y);
        bx.push_back(pt.xSet * q - q * x);
        ay.push_back(x * x * y);
        by.push_back(pt.ySet * q - y * q);
    }
    double cx = 0.0;
    double cy = 0.0;
    if (!steps::fitOneTerm(ax, bx, cx) || !steps::fitOneTerm(ay, by, cy)) return false;
    t.k[0] = 1.0;
    t.k[1] = 1.0;
    t.k[2] = cx;
    t.k[3] = cy;
    return commit(lens, t);
}

bool CCalibAlg::MVLSMCoef4(tagLenPar& lens) {
    tagCorTerms t = lens.corTerms;
    const Points p = copyPoints(lens);
    steps::fitExtents(p.data(), lens.calibSize, t);
    // Slopes straight from the measured corners; the stored shear is kept and used by the shaping.
    t.tXL = (p[kBottomLeft].xReal - p[kTopLeft].xReal) / (p[kBottomLeft].yReal - p[kTopLeft].yReal);
    // Sides are measured as dx over dy, top and bottom as dy over dx, so an upright side and a
    // level edge both give 0. Two corners at the same height would divide by 0 here, and commit
    // would refuse the result.
    t.tXR = (p[kBottomRight].xReal - p[kTopRight].xReal) / (p[kBottomRight].yReal - p[kTopRight].yReal);
    t.tYT = (p[kTopLeft].yReal - p[kTopRight].yReal) / (p[kTopLeft].xReal - p[kTopRight].xReal);
    t.tYB = (p[kBottomLeft].yReal - p[kBottomRight].yReal) / (p[kBottomLeft].xReal - p[kBottomRight].xReal);
    const tagCalData column[2] = {p[kTop], p[kBottom]};
    const tagCalData row[2] = {p[kLeft], p[kRight]};
    t.y2xAngle = GetTwoLineAngle(column, row);
    // One joint fit: an X row and a Y row per point.
    std::vector<double> terms;
    std::vector<double> values;
    for (const tagCalData& pt : p) {
        const tagTamselPointF s = steps::shape(t, {pt.xReal, pt.yReal});
        const double x = s.x;
        const double y = s.y;
        // The zeros keep the axes apart: X samples say nothing about the Y coefficients and the
        // reverse. Nine points give 18 samples for 4 unknowns. The errors stay in mm here.
        terms.insert(terms.end(), {x * x * x, x * y * y, 0.0, 0.0});
        values.push_back(pt.xSet - x);
        terms.insert(terms.end(), {0.0, 0.0, x * x * y, y * y * y});
        values.push_back(pt.ySet - y);
    }
    double c[4];
    if (!leastSquares(terms, values, c)) return false;
    // The solution comes as x^3, x y^2, x^2 y, y^3, while k holds X terms at even and Y terms at
    // odd indices, hence the crossed order.
    t.k[0] = c[0];
    t.k[2] = c[1];
    t.k[1] = c[2];
    t.k[3] = c[3];
    return commit(lens, t);
}

bool CCalibAlg::MVLSMCoef6(tagLenPar& lens) {
    tagCorTerms t = lens.corTerms;
    const Points p = copyPoints(lens);
    const double q = unitsPerMm(lens);
    std::vector<double> tx, vx, ty, vy;
    for (const tagCalData& pt : p) {
        const double s = pt.xReal;
        const double u = pt.yReal;
        tx.insert(tx.end(), {s * s * s, s * s * u, s * u * u, u * u * u, s * u, u});
        // Only the error left after unit conversion is fitted, because CalibPoint6 adds these
        // terms to kR times the coordinate.
        vx.push_back(pt.xSet * q - q * s);
        ty.insert(ty.end(), {s * s * s, s * s * u, s * u * u, u * u * u, s * u, s});
        vy.push_back(pt.ySet * q - u * q);
    }
    double cx[6];
    double cy[6];
    if (!leastSquares(tx, vx, cx) || !leastSquares(ty, vy, cy)) return false;
    for (int i = 0; i < 6; ++i) {
        // Interleaves the axes as CalibPoint6 reads them: X in k[0], k[2] to k[10], Y in k[1],
        // k[3] to k[11].
        t.k[2 * i] = cx[i];
        t.k[2 * i + 1] = cy[i];
    }
    return commit(lens, t);
}

bool CCalibAlg::MVLSMCoef8(tagLenPar& lens) {
    tagCorTerms t = lens.corTerms;
    const Points p = copyPoints(lens);
    const double side = lens.calibSize;
    boxParameters(p, side, true, t);
    const double q = unitsPerMm(lens);
    std::vector<double> tx, vx, ty, vy;
    for (const tagCalData& pt : p) {
        double x = 0.0;
        double y = 0.0;
        boxShape(t, side, pt.xReal, pt.yReal, x, y);
        const double xq = x * q;
        const double yq = y * q;
        // Without the scale the cubic columns would dwarf the linear one: at xq = 32768 the cube
        // is 2^45, and times 2^-30 it is 32768 again. The coefficients found therefore belong to
        // the scaled terms, not to the plain cubes.
        tx.insert(tx.end(), {1.0, xq, xq * xq * xq * kCubicScale, xq * yq * yq * kCubicScale});
        // The target is the whole nominal position, not the remaining error, so the linear
        // coefficient absorbs the coordinate itself.
        vx.push_back(pt.xSet * q);
        ty.insert(ty.end(), {1.0, yq, xq * xq * yq * kCubicScale, yq * yq * yq * kCubicScale});
        vy.push_back(pt.ySet * q);
    }
    double cx[4];
    double cy[4];
    if (!leastSquares(tx, vx, cx) || !leastSquares(ty, vy, cy)) return false;
    // Only the cubic terms are kept; constant and linear parts are the box terms' business.
    t.k[0] = cx[2];
    // Same layout as in MVLSMCoef4: k[0] for x^3, k[2] for x y^2, k[1] for x^2 y, k[3] for y^3.
    t.k[2] = cx[3];
    t.k[1] = cy[2];
    t.k[3] = cy[3];
    return commit(lens, t);
}

bool CCalibAlg::MVLSMCoef10(tagLenPar& lens) {
    tagCorTerms t = lens.corTerms;
    const Points p = copyPoints(lens);
    const double side = lens.calibSize;
    boxParameters(p, side, false, t);
    const double q = unitsPerMm(lens);
    std::vector<double> tx, vx, ty, vy;
    for (const tagCalData& pt : p) {
        double x = 0.0;
        double y = 0.0;
        boxShape(t, side, pt.xReal, pt.yReal, x, y);
        // Squared distance from the centre, so x * r2 and y * r2 model an error growing with the
        // cube of the radius. At (3, 4) r2 is 25 and the two terms are 75 and 100.
        const double r2 = x * x + y * y;
        tx.insert(tx.end(), {x, x * r2, x * y, x * x, y * y});
        // Shaped coordinates are in mm but the target is in galvo units, so the linear coefficient
        // also carries the unit conversion.
        vx.push_back(pt.xSet * q);
        ty.insert(ty.end(), {y, y * r2, x * x, x * y, y * y});
        vy.push_back(pt.ySet * q);
    }
    double cx[5];
    double cy[5];
    if (!leastSquares(tx, vx, cx) || !leastSquares(ty, vy, cy)) return false;
    for (int i = 0; i < 5; ++i) {
        t.k[2 * i] = cx[i];
        t.k[2 * i + 1] = cy[i];
    }
    return commit(lens, t);
}

// The correction of each axis beyond its own coordinate (whose coefficient stays 1): the cross term,
// the cubic terms and the bilinear term. Three rows and three columns of points give only the
// products s^i t^j with i, j <= 2, so the own-axis cube (s^3 for y, t^3 for x) would repeat the linear
// term; it is replaced by s t, which keeps the system solvable.
bool CCalibAlg::MVLSMCoef12(tagLenPar& lens) {
    tagCorTerms t = lens.corTerms;
    const Points p = copyPoints(lens);
    boxParameters(p, lens.calibSize, false, t);
    std::vector<double> tx, vx, ty, vy;
    for (const tagCalData& pt : p) {
        const double s = pt.xReal;
        const double u = pt.yReal;
        tx.insert(tx.end(), {u, s * s * s, s * s * u, s * u * u, s * u});
        vx.push_back(pt.xSet - s);
        ty.insert(ty.end(), {s, u * u * u, s * u * u, s * s * u, s * u});
        vy.push_back(pt.ySet - u);
    }
    double cx[5];
    double cy[5];
    if (!leastSquares(tx, vx, cx) || !leastSquares(ty, vy, cy)) return false;
    t.k[0] = 1.0;
    t.k[1] = 1.0;
    for (int i = 0; i < 5; ++i) {
        // Five terms per axis fill k[2] to k[11]; elements from k[12] on keep their stored values.
        t.k[2 + 2 * i] = cx[i];
        t.k[3 + 2 * i] = cy[i];
    }
    return commit(lens, t);
}

bool CCalibAlg::MVLSMCoef18(tagLenPar& lens) {
    tagCorTerms t = lens.corTerms;
    Points p = copyPoints(lens);
    rotateField(p, kRotateAreaCoef18, true);
    steps::fitAngle(p.data(), t);
    steps::fitExtents(p.data(), lens.calibSize, t);
    // Takes 0 where MVLSMCoef2 passes t.pLX. These three steps only fill fields of t; the systems
    // below are built from p directly.
    steps::fitEdgeSlopes(p.data(), 0.0, t);
    std::vector<std::vector<double>> ax;
    std::vector<std::vector<double>> ay;
    for (const tagCalData& pt : p) {
        // Kept in float, so the products below are formed in single precision and only then
        // widened to double.
        const float s = pt.xReal;
        const float u = pt.yReal;
        // Each row is nine terms followed by the right-hand side. The Y row has the roles of s and
        // u exchanged, which is the order CalibPoint18 evaluates.
        ax.push_back({s * s * u * u, s * u * u, u * u, s * s * u, s * u, u, s * s, s, 1.0, pt.xSet});
        ay.push_back({s * s * u * u, s * s * u, s * s, s * u * u, s * u, s, u * u, u, 1.0, pt.ySet});
    }
    const std::vector<double> cx = MVLPkg::Gauss(ax);
    const std::vector<double> cy = MVLPkg::Gauss(ay);
    // The sizes must be checked before the copy loop indexes the results. Infinite values pass
    // here and are caught by commit.
    if (cx.size() != kPoints || cy.size() != kPoints || hasNaN(cx) || hasNaN(cy)) return false;
    for (int i = 0; i < kPoints; ++i) {
        t.k[2 * i] = cx[i];
        t.k[2 * i + 1] = cy[i];
    }
    return commit(lens, t);
}

// Cuts the grid into blocks of 3 x 3 points, solves nine coefficients per axis for each, and
// surrounds the blocks with border cells. out is assigned only at the end, so a failed solve
// leaves its previous contents.
bool CCalibAlg::MVLSolve(const tagLenPar& lens, int row, tagStkMVLCoef& out) {
    if (row < 0 || static_cast<size_t>(row) >= lens.stacks.size()) return false;
    const tagStack& table = lens.stacks[static_cast<size_t>(row)];
    const int n = table.nSize;
    if (n < 3 || table.points.size() != static_cast<size_t>(n) * static_cast<size_t>(n)) return false;
    // Neighbouring blocks share a row or column of points: 5 points per side give 2 blocks, 65
    // give 32.
    const int blocksPerSide = (n - 1) / 2;

    std::vector<tagMVLCoef> blocks;
    blocks.reserve(static_cast<size_t>(blocksPerSide) * blocksPerSide);
    for (int i = 0; i < blocksPerSide; ++i) {
        for (int j = 0; j < blocksPerSide; ++j) {
            std::vector<std::vector<double>> ax;
            std::vector<std::vector<double>> ay;
            for (int r = 2 * i; r <= 2 * i + 2; ++r) {
                for (int c = 2 * j; c <= 2 * j + 2; ++c) {
                    const tagCalData& pt = table.points[static_cast<size_t>(r * n + c)];
                    const double s = pt.xReal;
                    const double u = pt.yReal;
                    // Unlike MVLSMCoef18, the right-hand side is the error, so a cell's polynomial
                    // yields a correction to add to the measured coordinate.
                    ax.push_back({s * s * u * u, s * u * u, u * u, s * s * u, s * u, u, s * s, s, 1.0, pt.xSet - s});
                    ay.push_back({s * s * u * u, s * s * u, s * s, s * u * u, s * u, s, u * u, u, 1.0, pt.ySet - u});
                }
            }
            const std::vector<double> cx = MVLPkg::Gauss(std::move(ax));
            const std::vector<double> cy = MVLPkg::Gauss(std::move(ay));
            // One block without a solution fails the whole grid, which keeps the cell list free of
            // gaps.
            if (cx.size() != kPoints || cy.size() != kPoints || hasNaN(cx) || hasNaN(cy)) return false;
            // Opposite corner points of the block, used for its nominal bounds. With n = 5, block
            // row 0 and column 1 take points 2 and 14.
            const tagCalData& first = table.points[static_cast<size_t>(2 * i * n + 2 * j)];
            const tagCalData& last = table.points[static_cast<size_t>((2 * i + 2) * n + 2 * j + 2)];
            tagMVLCoef cell;
            cell.nRow = i;
            cell.nCol = j;
            cell.xLeft = first.xSet;
            cell.xRight = last.xSet;
            cell.yTop = first.ySet;
            cell.yBottom = last.ySet;
            cell.coef.resize(kMVLCoefCount);
            for (int k = 0; k < kPoints; ++k) {
                cell.coef[static_cast<size_t>(2 * k)] = cx[static_cast<size_t>(k)];
                cell.coef[static_cast<size_t>(2 * k + 1)] = cy[static_cast<size_t>(k)];
            }
            blocks.push_back(std::move(cell));
        }
    }

    // A ring of border cells out to the lens field, each with the coefficients of the nearest block.
    const double field = lens.galvoSize / 2;
    const double half = lens.calibSize / 2;
    const double pitch = lens.calibSize / blocksPerSide;
    std::vector<tagMVLCoef> cells;
    cells.reserve(static_cast<size_t>(blocksPerSide + 2) * (blocksPerSide + 2));
    // Indices -1 and blocksPerSide are the border. Cells are stored row by row including it, so
    // with 2 blocks per side there are 16 cells and block (0, 0) sits at index 5.
    for (int r = -1; r <= blocksPerSide; ++r) {
        for (int c = -1; c <= blocksPerSide; ++c) {
            // Clamping finds the nearest block: with 2 blocks per side, cell (-1, 2) takes block
            // (0, 1). Indices left unchanged by it mean an inner cell, which is copied as solved.
            const int br = std::clamp(r, 0, blocksPerSide - 1);
            const int bc = std::clamp(c, 0, blocksPerSide - 1);
            const tagMVLCoef& nearest = blocks[static_cast<size_t>(br * blocksPerSide + bc)];
            if (r == br && c == bc) {
                cells.push_back(nearest);
                continue;
            }
            tagMVLCoef cell;
            cell.nRow = r;
            cell.nCol = c;
            // With a calibrated side of 100 and a field of 140, the left border column spans -70
            // to -50. Corner cells take the border range on both axes.
            if (c < 0) {
                cell.xLeft = -field;
                cell.xRight = -half;
            } else if (c == blocksPerSide) {
                cell.xLeft = half;
                cell.xRight = field;
            } else {
                cell.xLeft = c * pitch - half;
                cell.xRight = (c + 1) * pitch - half;
            }
            if (r < 0) {
                cell.yTop = field;
                cell.yBottom = half;
            } else if (r == blocksPerSide) {
                cell.yTop = -half;
                cell.yBottom = -field;
            } else {
                // Rows run downwards while y points up, so the bounds fall as r grows: with half
                // 50 and pitch 50, row 0 spans 50 to 0 and row 1 spans 0 to -50.
                cell.yTop = half - r * pitch;
                cell.yBottom = half - (r + 1) * pitch;
            }
            // The block's polynomial is reused as it is, so beyond the calibrated square the
            // correction is an extrapolation.
            cell.coef = nearest.coef;
            cells.push_back(std::move(cell));
        }
    }
    out.nSize = n;
    out.bValid = true;
    out.coefs = std::move(cells);
    return true;
}

}  // namespace vrexcal
