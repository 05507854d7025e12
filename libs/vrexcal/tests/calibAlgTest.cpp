// Point tables of the lens record and the nine-point fit.
#include "vrexcal/calibAlg.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

using namespace vrexcal;

namespace {

// A new record's y2xAngle is compared with this value by EXPECT_EQ, so it must stay the double
// nearest to pi/2; fewer digits would break that check.
constexpr double kHalfPi = 1.5707963267948966;

// Nine points on a square of side `side`, measured exactly where they were commanded.
void setIdentity(tagLenPar& lens, float side) {
    // Rows run from top to bottom and columns from left to right, so with side 80 cal3[0] is (-40,
    // 40), cal3[4] the centre and cal3[5] the right end of the middle row. The tests below pick
    // points by these indices.
    const float h = side / 2;
    const float ys[] = {h, 0, -h};
    const float xs[] = {-h, 0, h};
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) lens.corTerms.cal3[r * 3 + c] = {xs[c], ys[r], xs[c], ys[r]};
}

// Numbers xSet from base upwards so that a single entry shows which table it came from: n = 3 and
// base 1 end with xSet 9 at index 8.
std::vector<tagCalData> points(int n, float base) {
    std::vector<tagCalData> p;
    for (int i = 0; i < n * n; ++i) p.push_back({base + i, base, base, base});
    return p;
}

}  // namespace

TEST(CalibAlgTest, NewRecordHoldsTheInitialValues) {
    const tagLenPar r;
    EXPECT_EQ(r.galvoSize, 100.0);
    EXPECT_EQ(r.calibSize, 80.0);
    EXPECT_EQ(r.nResolution, 65535);
    EXPECT_EQ(r.nHalfRange, 32768);
    EXPECT_EQ(r.dRangeSq, 65535.0 * 65535.0);
    EXPECT_EQ(r.scaleX, 100.0);
    EXPECT_EQ(r.bucketY, 1.0);
    EXPECT_EQ(r.equiCorNum, 21);
    EXPECT_EQ(r.shiftScaleX, 1.0f);
    EXPECT_EQ(r.bUseCorFile, 0);
    EXPECT_EQ(r.corTerms.coefX[2], 1.0);
    EXPECT_EQ(r.corTerms.coefY[1], 0.0);
    EXPECT_EQ(r.corTerms.axisYB, 50.0);
    EXPECT_EQ(r.corTerms.sY, 1.0);
    EXPECT_EQ(r.corTerms.tXL, 0.0);
    EXPECT_EQ(r.corTerms.y2xAngle, kHalfPi);
    EXPECT_EQ(r.corTables.lineCount, 21);
    EXPECT_TRUE(r.stacks.empty());
}

TEST(CalibAlgTest, CalibrationIndexOfGridSizes) {
    struct Case { int size; int index; };
    // Index 0 stands for a size without a grid table, which includes 3. Size 25 has index 6, after
    // 65, so the index does not grow with the size.
    for (const Case& c : {Case{5, 1}, {9, 2}, {17, 3}, {33, 4}, {65, 5}, {25, 6}, {3, 0}, {0, 0}, {7, 0}}) {
        EXPECT_EQ(CCalibAlg::GetCalIndex(c.size), c.index) << c.size;
    }
}

TEST(CalibAlgTest, SetAndGetCalibrationPoints) {
    tagLenPar r;
    const std::vector<tagCalData> nine = points(3, 1.0f);
    // Row -1 with size 3 addresses the nine points in cal3, which is why the grid list stays
    // empty.
    ASSERT_TRUE(CCalibAlg::setCalibPnts(r, -1, 3, nine.data()));
    EXPECT_EQ(r.corTerms.cal3[8].xSet, 9.0f);
    EXPECT_TRUE(r.stacks.empty());

    // row -1 with another size, and rows past the end, append.
    ASSERT_TRUE(CCalibAlg::setCalibPnts(r, -1, 5, points(5, 0.0f).data()));
    // Row 0 exists by now and has the same size 5, so it is overwritten in place and its first
    // xSet goes from 0 to 10.
    ASSERT_TRUE(CCalibAlg::setCalibPnts(r, 0, 5, points(5, 10.0f).data()));
    // Row 7 does not leave a gap: the table lands directly behind the existing one, at index 1.
    ASSERT_TRUE(CCalibAlg::setCalibPnts(r, 7, 9, points(9, 20.0f).data()));
    ASSERT_EQ(r.stacks.size(), 2u);
    EXPECT_EQ(r.stacks[0].points[0].xSet, 10.0f);
    EXPECT_EQ(r.stacks[1].nSize, 9);
    EXPECT_EQ(r.stacks[1].bEnable, 1);

    // An existing table of another size is left alone.
    EXPECT_FALSE(CCalibAlg::setCalibPnts(r, 1, 17, points(17, 0.0f).data()));
    EXPECT_EQ(r.stacks[1].points.size(), 81u);
    EXPECT_EQ(r.stacks[1].points[0].xSet, 20.0f);
    EXPECT_FALSE(CCalibAlg::setCalibPnts(r, -1, 0, nine.data()));
    EXPECT_FALSE(CCalibAlg::setCalibPnts(r, -1, 3, nullptr));

    std::vector<tagCalData> out(81);
    // n goes in as the side length wanted and comes back as the side length held. A caller can
    // pass 0 first to learn the size, provide n * n entries and then call again.
    int n = 3;
    ASSERT_TRUE(CCalibAlg::getCalibPnts(r, -1, n, out.data()));
    EXPECT_EQ(n, 3);
    EXPECT_EQ(out[8].xSet, 9.0f);
    n = 0;
    ASSERT_TRUE(CCalibAlg::getCalibPnts(r, 1, n, out.data()));
    EXPECT_EQ(n, 9);  // only the size is reported
    ASSERT_TRUE(CCalibAlg::getCalibPnts(r, 1, n, out.data()));
    // The table was filled from base 20, so its last entry, index 80, holds 20 + 80 = 100.
    EXPECT_EQ(out[80].xSet, 100.0f);
    // Only rows 0 and 1 exist. The refused call must not touch n, or a caller would take it for a
    // reported size.
    n = 9;
    EXPECT_FALSE(CCalibAlg::getCalibPnts(r, 2, n, out.data()));
    EXPECT_EQ(n, 9);
    // A side of 9 asks for 81 points, while row 0 holds 25; the side of 4 below asks for 16 of the
    // nine in cal3.
    n = 9;
    EXPECT_FALSE(CCalibAlg::getCalibPnts(r, 0, n, out.data())) << "more points than the 5 x 5 table holds";
    n = 4;
    EXPECT_FALSE(CCalibAlg::getCalibPnts(r, -1, n, out.data())) << "more points than cal3 holds";
}

TEST(CalibAlgTest, EqualScalePointsChooseTheSetAndRefineRatios) {
    // bUseCorFile decides which of two parallel sets of tables is written, so the same steps run
    // once for each and also look at the set that must stay as it was.
    for (int useFile : {0, 1}) {
        tagLenPar r;
        r.bUseCorFile = useFile;
        double* ratio = useFile ? r.corTables.lineRatioX : r.fsrX;
        double* measured = useFile ? r.corTables.lineActualX : r.actualValX;
        std::vector<tagTamselPointF> pts(150);
        // x is the nominal position and y the measured one. They start equal: -50 at index 0, 0 at
        // index 50 and 49 at index 99.
        for (int i = 0; i < 150; ++i) pts[i] = {i - 50.0f, i - 50.0f};
        ASSERT_TRUE(CCalibAlg::setEqualPnts(r, 0, 150, pts.data()));
        EXPECT_EQ(ratio[0], 1.0) << "a zero ratio becomes 1";
        EXPECT_EQ(measured[99], 49.0);
        EXPECT_EQ(r.corTables.lineCount, 21);
        EXPECT_EQ(r.equiCorNum, 21);
        EXPECT_EQ((useFile ? r.fsrX : r.corTables.lineRatioX)[0], 0.0) << "the other set is untouched";
        EXPECT_EQ((useFile ? r.corTables.lineRatioY : r.fsrY)[0], 0.0) << "the Y tables are untouched";

        ratio[0] = 2.0;
        ASSERT_TRUE(CCalibAlg::setEqualPnts(r, 0, 150, pts.data()));
        EXPECT_EQ(ratio[0], 2.0) << "identical points keep the ratio";

        pts[0] = {-50.0f, -40.0f};  // same nominal, new measurement
        pts[50] = {0.0f, 3.0f};     // nominal at the centre
        ratio[50] = 5.0;
        // The old ratio is multiplied by nominal over measured: -50 / -40 = 1.25 turns 2 into 2.5.
        // At index 50 the nominal is 0, which would give a ratio of 0, so the ratio is reset to 1
        // and the 5 stored before is dropped.
        ASSERT_TRUE(CCalibAlg::setEqualPnts(r, 0, 150, pts.data()));
        EXPECT_DOUBLE_EQ(ratio[0], 2.0 * 1.25);
        EXPECT_EQ(ratio[50], 1.0);

        std::vector<tagTamselPointF> out(100, {-1, -1});
        int count = 0;
        ASSERT_TRUE(CCalibAlg::getEqualPnts(r, 0, count, out.data()));
        EXPECT_EQ(count, 21);
        EXPECT_EQ(out[0].y, -40.0f);
        EXPECT_EQ(out[21].x, -1.0f) << "only count entries are written";
    }
    tagLenPar r;
    // With bUseCorFile at its initial 0 the count comes from equiCorNum. A count of 0 still
    // succeeds and writes no entry, so one sentinel is enough as the output buffer.
    r.equiCorNum = 0;
    int count = -1;
    tagTamselPointF sentinel{-1, -1};
    ASSERT_TRUE(CCalibAlg::getEqualPnts(r, 1, count, &sentinel));
    EXPECT_EQ(count, 0);
    EXPECT_EQ(sentinel.x, -1.0f);
}

TEST(CalibAlgTest, IdentityPointsGiveTheIdentityTerms) {
    tagLenPar r;
    setIdentity(r, 80.0f);
    ASSERT_TRUE(CCalibAlg::MVLSMCoef(r));
    const tagCorTerms& t = r.corTerms;
    EXPECT_EQ(t.coefX[0], 1.0);
    EXPECT_EQ(t.coefX[1], 0.0);
    EXPECT_EQ(t.coefY[1], 0.0);
    for (double v : {t.axisXL, t.axisXR, t.axisYT, t.axisYB}) EXPECT_EQ(v, 40.0);
    EXPECT_EQ(t.oX, 0.0);
    EXPECT_EQ(t.oY, 0.0);
    for (double v : {t.sXL, t.sXR, t.sX, t.sYT, t.sYB, t.sY}) EXPECT_EQ(v, 1.0);
    // A new record starts with pi/2 here, so the 0 shows that the fit wrote the angle.
    EXPECT_EQ(t.y2xAngle, 0.0);
    EXPECT_EQ(t.pLX, 0.0);
    EXPECT_EQ(t.pLY, 0.0);
    for (double v : {t.tXL, t.tXR, t.tYT, t.tYB}) EXPECT_EQ(v, 0.0);
    EXPECT_EQ(t.k[0], 1.0);
    EXPECT_EQ(t.k[1], 1.0);
    EXPECT_EQ(t.k[2], 0.0);
    EXPECT_EQ(t.k[3], 0.0);
}

// Measured points built from known coefficients; the fit must give them back.
TEST(CalibAlgTest, SyntheticDistortionsAreRecovered) {
    // Output steps per field unit, the initial resolution over the initial field size: 655.35. The
    // cubic terms are defined in output steps, so they are divided by it to move a point given in
    // field units.
    const double q = 65535.0 / 100.0;
    struct Case {
        const char* name;
        double cx, cy, c3, c4;
    };
    // One kind of distortion at a time, so that a wrong coefficient can be traced to its term.
    for (const Case& c : {Case{"quadratic", 2e-4, -3e-4, 0, 0}, Case{"cubic X", 0, 0, 0.05, 0},
                          Case{"cubic Y", 0, 0, 0, -0.04}}) {
        tagLenPar r;
        setIdentity(r, 80.0f);
        for (tagCalData& p : r.corTerms.cal3) {
            // Quadratic: xSet - xReal = cx * xReal^2 on the middle row, so move the nominal value.
            if (p.ySet == 0) p.xSet = static_cast<float>(p.xReal + c.cx * p.xReal * p.xReal);
            // The same for the middle column: with cy = -3e-4 and yReal = 40 the term is -0.48 and
            // ySet becomes 39.52. The centre passes both conditions and stays at 0.
            if (p.xSet == 0) p.ySet = static_cast<float>(p.yReal + c.cy * p.yReal * p.yReal);
            // Cubic at the corners: xSet * q - q * X = c3 * X * Y^2 with X, Y the measured point.
            if (p.xReal != 0 && p.yReal != 0) {
                // With c3 = 0.05 at the corner (40, 40), 0.05 * 40 * 1600 = 3200 steps, or 4.883
                // field units, so xSet becomes 44.883.
                p.xSet = static_cast<float>(p.xReal + c.c3 * p.xReal * p.yReal * p.yReal / q);
                p.ySet = static_cast<float>(p.yReal + c.c4 * p.xReal * p.xReal * p.yReal / q);
            }
        }
        ASSERT_TRUE(CCalibAlg::MVLSMCoef(r)) << c.name;
        // The nominal values are floats, so equality can't be asked for. Near 40 rounding moves a
        // point by up to 1.9e-6, which divided by 40 squared is about 1.2e-9, well inside the
        // tolerance.
        EXPECT_NEAR(r.corTerms.coefX[1], c.cx, 1e-8) << c.name;
        EXPECT_NEAR(r.corTerms.coefY[1], c.cy, 1e-8) << c.name;
        // In the quadratic case the corners keep their undistorted values, so no cubic coefficient
        // is known in advance to compare with.
        if (c.cx == 0) {
            EXPECT_NEAR(r.corTerms.k[2], c.c3, 1e-5) << c.name;
            EXPECT_NEAR(r.corTerms.k[3], c.c4, 1e-5) << c.name;
        }
    }
}

TEST(CalibAlgTest, ShiftAndSkewSetExtentsAngleAndShear) {
    tagLenPar r;
    setIdentity(r, 80.0f);
    // The ends of the middle row are now measured at -38 and 42. The extents are stored as
    // positive lengths, 38 and 42, and half their difference is the offset 2. The total is still
    // 80, so sX stays 1, while the left side alone scales by 80 / (2 * 38).
    for (tagCalData& p : r.corTerms.cal3) p.xReal += 2.0f;  // shifted right
    r.corTerms.cal3[5].yReal = 4.0f;                        // right point raised: the middle row tilts
    ASSERT_TRUE(CCalibAlg::MVLSMCoef(r));
    const tagCorTerms& t = r.corTerms;
    EXPECT_EQ(t.axisXL, 38.0);
    EXPECT_EQ(t.axisXR, 42.0);
    EXPECT_EQ(t.oX, 2.0);
    EXPECT_DOUBLE_EQ(t.sX, 1.0);
    EXPECT_DOUBLE_EQ(t.sXL, 80.0 / 76.0);
    // Middle column vertical: the angle is atan of the row slope.
    EXPECT_DOUBLE_EQ(t.y2xAngle, std::atan(4.0 / 80.0));
    // tan(a - pi/2) equals -1 / tan(a), here about -20. An angle of 0 does not follow this
    // formula, which would give a huge number: the identity test expects a shear of 0.
    EXPECT_DOUBLE_EQ(t.pLX, std::tan(std::atan(4.0 / 80.0) - kHalfPi));
    EXPECT_EQ(t.pLY, t.pLX);
}

TEST(CalibAlgTest, DegeneratePointsAreRefusedAndKeepTheOldTerms) {
    // The edit is a plain function pointer, so the lambdas in the table must not capture anything.
    struct Case { const char* name; void (*edit)(tagLenPar&); };
    const Case cases[] = {
        {"all points zero", [](tagLenPar& r) { r.corTerms = tagCorTerms(); }},
        {"zero extent", [](tagLenPar& r) { r.corTerms.cal3[3].xReal = 0.0f; r.corTerms.cal3[5].xReal = 0.0f; }},
        {"zero field size", [](tagLenPar& r) { r.galvoSize = 0.0; }},
        {"zero top extent", [](tagLenPar& r) { r.corTerms.cal3[1].yReal = 0.0f; }},
    };
    for (const Case& c : cases) {
        tagLenPar r;
        setIdentity(r, 80.0f);
        c.edit(r);
        // These values differ from the initial ones, so a fit that resets or partly writes the
        // terms before refusing is noticed.
        r.corTerms.coefX[1] = 0.125;
        r.corTerms.k[2] = 0.25;
        r.corTerms.sX = 3.0;
        const tagCorTerms before = r.corTerms;
        EXPECT_FALSE(CCalibAlg::MVLSMCoef(r)) << c.name;
        // Compares the bytes from coefX to the end of the struct. A field declared before coefX is
        // not covered, so moving fields changes what this checks.
        EXPECT_EQ(0, std::memcmp(before.coefX, r.corTerms.coefX, sizeof(tagCorTerms) - offsetof(tagCorTerms, coefX)))
            << c.name;
    }
}

TEST(CalibAlgTest, GeometryHelpers) {
    // The helpers work on the measured pair, the last two numbers of a point; the nominal pair is
    // left at 0. The column is passed first, the row second.
    tagCalData column[2] = {{0, 0, 1, 40}, {0, 0, 1, -40}};
    tagCalData row[2] = {{0, 0, -40, 0}, {0, 0, 40, 0}};
    EXPECT_DOUBLE_EQ(CCalibAlg::GetTwoLineAngle(column, row), 0.0);
    // Middle row with equal x: pi/2 minus the column's slope angle.
    tagCalData tilted[2] = {{0, 0, 0, 0}, {0, 0, 10, 10}};
    // This pair takes the row's place and has no finite slope, so a plain quotient would divide by
    // zero. The column rises by 10 over 10, which gives pi/2 - pi/4 = pi/4.
    tagCalData vertical[2] = {{0, 0, 5, -1}, {0, 0, 5, 1}};
    EXPECT_DOUBLE_EQ(CCalibAlg::GetTwoLineAngle(tilted, vertical), kHalfPi - std::atan(1.0));

    // The result is the area of the triangle of measured points: 1 * 1 / 2 = 0.5 here, and 0 for
    // three points on one line.
    EXPECT_EQ(CCalibAlg::GetCollinear({0, 0, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}), 0.5);
    EXPECT_EQ(CCalibAlg::GetCollinear({0, 0, 0, 0}, {0, 0, 1, 1}, {0, 0, 2, 2}), 0.0);

    tagLenPar r;
    r.corTerms.sX = 2.0;
    r.corTerms.sY = 0.5;
    tagTamselPointF out{-1, -1};
    ASSERT_TRUE(CCalibAlg::ShapePoint(r, {0, 0}, out));
    EXPECT_EQ(out.x, 0.0f);
    EXPECT_EQ(out.y, 0.0f);
    ASSERT_TRUE(CCalibAlg::ShapePoint(r, {3, 4}, out));
    EXPECT_EQ(out.x, 6.0f);
    EXPECT_EQ(out.y, 2.0f);
}
