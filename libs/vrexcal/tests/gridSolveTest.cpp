// Grid fit solver, the alternative nine-point fits and the point corrections that evaluate them.
#include "gridTables.h"
#include "vrexcal/calibAlg.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace vrexcal;
using vrexcal::testing::distorted;
using vrexcal::testing::makeGrid;
using vrexcal::testing::shifted;

namespace {

// Output steps per field unit for a new record: 65535 / 100.
constexpr double kR = 655.35;

// X and Y terms of the biquadratic block polynomials, in coefficient order.
void blockTerms(double s, double t, double x[9], double y[9]) {
    // The Y list is the X list with s and t exchanged. The order is part of the contract: with X
    // and Y coefficients stored in turn, entry 7 of the two lists belongs to coefficients 14 and
    // 15.
    const double xs[9] = {s * s * t * t, s * t * t, t * t, s * s * t, s * t, t, s * s, s, 1};
    const double ys[9] = {s * s * t * t, s * s * t, s * s, s * t * t, s * t, s, t * t, t, 1};
    std::copy(xs, xs + 9, x);
    std::copy(ys, ys + 9, y);
}

// The nine points of a record from a measuring rule.
void setNine(tagLenPar& lens, float side, const vrexcal::testing::Measure& m) {
    // A 3 x 3 grid has the same row by row order as cal3, so the points can be copied straight
    // across.
    const tagStack g = makeGrid(3, side, m);
    std::copy(g.points.begin(), g.points.end(), lens.corTerms.cal3);
}

}  // namespace

TEST(GridSolveTest, CellCountAndBorderRanges) {
    struct Case { int n; size_t cells; };
    // Each block spans two grid steps, and one ring of border cells surrounds the blocks: size 9
    // gives (9 - 1) / 2 = 4 blocks a side and (4 + 2) squared = 36 cells.
    for (const Case& c : {Case{5, 16}, {9, 36}, {17, 100}}) {
        tagLenPar lens;
        lens.stacks.push_back(makeGrid(c.n, 80.0f, distorted));
        tagStkMVLCoef out;
        ASSERT_TRUE(CCalibAlg::MVLSolve(lens, 0, out)) << c.n;
        EXPECT_TRUE(out.bValid);
        EXPECT_EQ(out.nSize, c.n);
        ASSERT_EQ(out.coefs.size(), c.cells) << c.n;
        // Border cells are numbered from -1. This one fills the corner between the edge of the
        // field at 50, half of galvoSize, and the edge of the grid at 40.
        const tagMVLCoef& first = out.coefs.front();
        EXPECT_EQ(first.nRow, -1);
        EXPECT_EQ(first.nCol, -1);
        EXPECT_EQ(first.xLeft, -50.0);
        EXPECT_EQ(first.xRight, -40.0);
        EXPECT_EQ(first.yTop, 50.0);
        EXPECT_EQ(first.yBottom, 40.0);
        const int blocks = (c.n - 1) / 2;
        const tagMVLCoef& last = out.coefs.back();
        EXPECT_EQ(last.nRow, blocks);
        EXPECT_EQ(last.nCol, blocks);
        EXPECT_EQ(last.yBottom, -50.0);
    }
}

TEST(GridSolveTest, EachBlockReproducesItsNodeCorrections) {
    tagLenPar lens;
    lens.stacks.push_back(makeGrid(9, 80.0f, distorted));
    tagStkMVLCoef out;
    ASSERT_TRUE(CCalibAlg::MVLSolve(lens, 0, out));
    // Blocks per side of the size 9 grid, (9 - 1) / 2; it must follow the size if that changes.
    const int b = 4;
    const auto& pts = lens.stacks[0].points;
    for (const tagMVLCoef& cell : out.coefs) {
        ASSERT_EQ(cell.coef.size(), 18u);
        // Clamping takes a border cell to the block next to it. The cells are stored row by row, b
        // + 2 to a row with the border first, so block (0, 0) is at index 1 * 6 + 0 + 1 = 7.
        const int br = std::clamp(cell.nRow, 0, b - 1);
        const int bc = std::clamp(cell.nCol, 0, b - 1);
        // Border cells carry the nearest block's coefficients.
        EXPECT_EQ(cell.coef, out.coefs[(br + 1) * (b + 2) + bc + 1].coef) << cell.nRow << "," << cell.nCol;
        // Border cells lie outside the grid and have no nodes of their own to check.
        if (cell.nRow != br || cell.nCol != bc) continue;
        // Neighbouring blocks share their edge nodes. Block (1, 2) starts at grid row 2 and column
        // 4, which is point 22.
        EXPECT_EQ(cell.xLeft, pts[2 * br * 9 + 2 * bc].xSet);
        EXPECT_EQ(cell.yBottom, pts[(2 * br + 2) * 9 + 2 * bc + 2].ySet);
        // Nine nodes meet nine coefficients for each axis, so the polynomial passes through the
        // nodes exactly, apart from rounding.
        for (int r = 2 * br; r <= 2 * br + 2; ++r) {
            for (int c = 2 * bc; c <= 2 * bc + 2; ++c) {
                const tagCalData& p = pts[r * 9 + c];
                double tx[9], ty[9];
                blockTerms(p.xReal, p.yReal, tx, ty);
                double fx = 0, fy = 0;
                for (int k = 0; k < 9; ++k) {
                    // X coefficients have even positions and Y coefficients odd ones.
                    fx += cell.coef[2 * k] * tx[k];
                    fy += cell.coef[2 * k + 1] * ty[k];
                }
                // The polynomial takes the measured position and returns the correction, nominal
                // minus measured, not the corrected position itself.
                EXPECT_NEAR(fx, double(p.xSet) - p.xReal, 1e-6) << r << "," << c;
                EXPECT_NEAR(fy, double(p.ySet) - p.yReal, 1e-6) << r << "," << c;
            }
        }
    }
}

TEST(GridSolveTest, IdentityGridGivesZeroCoefficients) {
    tagLenPar lens;
    lens.stacks.push_back(makeGrid(5, 80.0f, shifted(0, 0)));
    tagStkMVLCoef out;
    ASSERT_TRUE(CCalibAlg::MVLSolve(lens, 0, out));
    for (const tagMVLCoef& cell : out.coefs)
        for (double c : cell.coef) EXPECT_NEAR(c, 0.0, 1e-12);
}

TEST(GridSolveTest, BadRowsAndSingularBlocksLeaveTheOutputAlone) {
    tagLenPar lens;
    lens.stacks.push_back(makeGrid(5, 80.0f, distorted));
    tagStack singular = makeGrid(5, 80.0f, distorted);
    // Equal measured positions make two equal rows in the block's system of equations, which then
    // has no unique solution.
    singular.points[1] = singular.points[0];  // two points of one block measured at one position
    lens.stacks.push_back(singular);
    tagStack ragged = makeGrid(5, 80.0f, distorted);
    ragged.points.pop_back();
    lens.stacks.push_back(ragged);
    // Rows -1 and 3 lie outside the list of three tables, row 1 is the singular grid and row 2 has
    // 24 points where size 5 needs 25.
    for (int row : {-1, 3, 1, 2}) {
        tagStkMVLCoef out;
        // A marker that no grid here would produce, so a write before the failure is noticed.
        out.nSize = 77;
        EXPECT_FALSE(CCalibAlg::MVLSolve(lens, row, out)) << row;
        EXPECT_EQ(out.nSize, 77);
        EXPECT_FALSE(out.bValid);
        EXPECT_TRUE(out.coefs.empty());
    }
}

TEST(AlternativeFitTest, EighteenTermFitOfIdentityPointsIsTheIdentity) {
    tagLenPar lens;
    setNine(lens, 80.0f, shifted(0, 0));
    ASSERT_TRUE(CCalibAlg::MVLSMCoef18(lens));
    // This fit yields the position itself rather than a correction, so the identity has a 1 on its
    // linear terms, where the grid solver gives zeros throughout.
    for (int i = 0; i < 18; ++i) {
        const double want = (i == 14 || i == 15) ? 1.0 : 0.0;  // X coefficient of s, Y coefficient of t
        EXPECT_NEAR(lens.corTerms.k[i], want, 1e-9) << i;
    }
    // Evaluated, the identity fit is the plain scaling.
    tagTamselPointF out;
    // In numbers: 32768 + 655.35 * 12 = 40632.2 and 32768 - 655.35 * 30 = 13107.5.
    ASSERT_TRUE(CCalibAlg::CalibPoint18(lens, {12, -30}, out));
    EXPECT_NEAR(out.x, 32768 + kR * 12, 0.01);
    EXPECT_NEAR(out.y, 32768 - kR * 30, 0.01);
}

TEST(AlternativeFitTest, TwelveTermFitIsSolvableAndFindsItsTerms) {
    tagLenPar lens;
    // Nominal x beyond the measured s by 0.001 s t, nominal y beyond t by 0.002 s.
    setNine(lens, 80.0f, [](float s, float t) { return tagCalData{s + 0.001f * s * t, t + 0.002f * s, s, t}; });
    ASSERT_TRUE(CCalibAlg::MVLSMCoef12(lens));
    const double* k = lens.corTerms.k;
    // The linear terms are fixed at 1, and the ten others hold what is left over: even indices for
    // X, odd ones for Y.
    EXPECT_EQ(k[0], 1.0);
    EXPECT_EQ(k[1], 1.0);
    EXPECT_NEAR(k[10], 0.001, 1e-5) << "the s t term of X";
    EXPECT_NEAR(k[3], 0.002, 1e-5) << "the s term of Y";
    for (int i : {2, 4, 6, 8, 5, 7, 9, 11}) EXPECT_NEAR(k[i], 0.0, 1e-5) << i;
}

TEST(AlternativeFitTest, FitsLeaveOrWriteTheirGeometricFields) {
    tagLenPar lens;
    setNine(lens, 80.0f, distorted);
    // Neither the initial 50 nor the half side of 40, so the check can tell a kept value from a
    // rewritten one.
    lens.corTerms.axisXL = 41.0;
    tagLenPar six = lens;
    ASSERT_TRUE(CCalibAlg::MVLSMCoef6(six));
    EXPECT_EQ(six.corTerms.axisXL, 41.0);
    EXPECT_EQ(six.corTerms.sX, 1.0);
    EXPECT_EQ(six.corTerms.y2xAngle, lens.corTerms.y2xAngle);

    // The six-term fit above keeps the geometric fields; this one has to replace the offsets, so
    // they start at values that are wrong for the centred points.
    lens.corTerms.oX = 3.0;
    lens.corTerms.oY = -3.0;
    ASSERT_TRUE(CCalibAlg::MVLSMCoef8(lens));
    EXPECT_EQ(lens.corTerms.oX, 0.0);
    EXPECT_EQ(lens.corTerms.oY, 0.0);

    // Straight middle lines: no rotation, so the geometry matches the main fit's.
    tagLenPar a;
    setNine(a, 80.0f, [](float x, float y) { return tagCalData{x, y, x * 1.01f, y * 0.99f}; });
    // Copied before the first fit, so that both fits start from the same record.
    tagLenPar b = a;
    ASSERT_TRUE(CCalibAlg::MVLSMCoef2(a));
    ASSERT_TRUE(CCalibAlg::MVLSMCoef2_new(b));
    EXPECT_EQ(a.corTerms.sX, b.corTerms.sX);
    EXPECT_EQ(a.corTerms.sY, b.corTerms.sY);
    EXPECT_EQ(a.corTerms.pLX, b.corTerms.pLX);
    EXPECT_EQ(a.corTerms.tXL, b.corTerms.tXL);
    EXPECT_EQ(a.corTerms.coefX[1], 0.0) << "no quadratic terms";
}

TEST(AlternativeFitTest, DegeneratePointsLeaveTheRecordUnchanged) {
    using Fit = bool (*)(tagLenPar&);
    const Fit fits[] = {&CCalibAlg::MVLSMCoef2, &CCalibAlg::MVLSMCoef4, &CCalibAlg::MVLSMCoef6,
                        &CCalibAlg::MVLSMCoef8, &CCalibAlg::MVLSMCoef10, &CCalibAlg::MVLSMCoef12,
                        &CCalibAlg::MVLSMCoef18};
    for (size_t i = 0; i < std::size(fits); ++i) {
        tagLenPar lens;  // points never set: all at the origin
        // A marker outside the initial values. Together with sX and axisXL it shows that a refused
        // fit changes neither the coefficients nor the geometry.
        lens.corTerms.k[5] = 0.5;
        EXPECT_FALSE(fits[i](lens)) << i;
        EXPECT_EQ(lens.corTerms.k[5], 0.5) << i;
        EXPECT_EQ(lens.corTerms.sX, 1.0) << i;
        EXPECT_EQ(lens.corTerms.axisXL, 50.0) << i;
    }
}

TEST(AlternativePointTest, VariantsWithNeutralTermsScalePlainly) {
    tagLenPar lens;  // empty grid list, no line ratios, k all zero
    struct Case { const char* name; bool (*fn)(const tagLenPar&, tagTamselPointF, tagTamselPointF&); };
    for (const Case& c : {Case{"2", &CCalibAlg::CalibPoint2}, {"6", &CCalibAlg::CalibPoint6}}) {
        tagTamselPointF out;
        ASSERT_TRUE(c.fn(lens, {10, -20}, out)) << c.name;
        // 32768 + 655.35 * 10 = 39321.5, and for Y 32768 - 655.35 * 20 = 19661.
        EXPECT_FLOAT_EQ(out.x, 39321.5f) << c.name;
        EXPECT_FLOAT_EQ(out.y, 19661.0f) << c.name;
    }
    // Unlike the two variants above, this one adds no plain scaling of its own. With its
    // coefficients at zero, different points all land on the centre of the range.
    for (tagTamselPointF p : {tagTamselPointF{0, 0}, {10, -20}, {-45, 45}}) {
        tagTamselPointF out;
        ASSERT_TRUE(CCalibAlg::CalibPoint14(lens, p, out));
        EXPECT_EQ(out.x, 32768.0f);
        EXPECT_EQ(out.y, 32768.0f);
    }
}

TEST(AlternativePointTest, SixTermCorrectionSetsBothCoordinates) {
    tagLenPar lens;
    // Both terms are added in output steps: X becomes 39321.5 - 40 = 39281.5 and Y becomes 19661 +
    // 30 = 19691.
    lens.corTerms.k[10] = 2.0;  // X: + 2 t
    lens.corTerms.k[11] = 3.0;  // Y: + 3 s
    tagTamselPointF out;
    ASSERT_TRUE(CCalibAlg::CalibPoint6(lens, {10, -20}, out));
    EXPECT_NEAR(out.x, 32768 + kR * 10 + 2 * -20, 0.01);
    EXPECT_NEAR(out.y, 32768 - kR * 20 + 3 * 10, 0.01);
}

TEST(AlternativePointTest, OlderGridRuleDropsSmallDeviations) {
    tagLenPar lens;
    tagTamselPointF base;
    // The same point without a grid, so the difference below is the effect of the grid alone.
    ASSERT_TRUE(CCalibAlg::CalibPoint2(lens, {5, 7}, base));
    // The two offsets lie on either side of the limit of 0.001. The smaller would move X by about
    // 0.52 steps if it were not dropped; the larger moves it by 0.79, and the deviation is
    // subtracted.
    for (float offset : {0.0008f, 0.0012f}) {
        tagLenPar grid = lens;
        grid.stacks.push_back(makeGrid(9, 80.0f, shifted(offset, 0)));
        tagTamselPointF out;
        ASSERT_TRUE(CCalibAlg::CalibPoint2(grid, {5, 7}, out));
        EXPECT_NEAR(base.x - out.x, offset < 0.001f ? 0.0 : kR * offset, 0.01) << offset;
    }
}

TEST(AlternativePointTest, NonFiniteCoefficientsAreRefused) {
    using Variant = bool (*)(const tagLenPar&, tagTamselPointF, tagTamselPointF&);
    for (Variant fn : {&CCalibAlg::CalibPoint2, &CCalibAlg::CalibPoint6, &CCalibAlg::CalibPoint12,
                       &CCalibAlg::CalibPoint14, &CCalibAlg::CalibPoint18}) {
        tagLenPar lens;
        // At the point (0, 0) a finite coefficient on a position term would vanish, but NaN times
        // 0 is still NaN. The output must keep its earlier value when the call refuses.
        lens.corTerms.k[3] = std::nan("");
        tagTamselPointF out{1, 2};
        EXPECT_FALSE(fn(lens, {0, 0}, out));
        EXPECT_EQ(out.x, 1.0f);
    }
}
