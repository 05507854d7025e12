// Box and nine-point corrections of a point in millimetres to galvo units, and the grid deviation.
#include "gridTables.h"
#include "vrexcal/calibAlg.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace vrexcal;
using vrexcal::testing::makeGrid;
using vrexcal::testing::shifted;

namespace {

constexpr double kR = 655.35;  // galvo units per mm of a new record: 65535 / 100
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

using Correction = bool (*)(const tagLenPar&, const tagTamselPointF&, tagTamselPointF&);

tagTamselPointF map(Correction fn, const tagLenPar& lens, tagTamselPointF in) {
    // The start value -1 lies outside the galvo range 0 to 65535, so an output left unwritten
    // cannot pass for a corrected point.
    tagTamselPointF out{-1.0f, -1.0f};
    EXPECT_TRUE(fn(lens, in, out)) << in.x << ", " << in.y;
    return out;
}

// The equal-scale set of one side: `count` ascending nominal positions, ratio `inner` except the last.
void fillRatios(int32_t& count, double* setX, double* setY, double* ratioX, double* ratioY, int n, double inner,
                double last) {
    count = n;
    // Fills the whole table whatever n is, with positions from -49.5 to 49.5 in steps of 1. The
    // ratio `last` goes to index n - 1, so n must not exceed 100 for it to be stored, and with n =
    // 0 no entry gets it.
    for (int i = 0; i < 100; ++i) {
        setX[i] = setY[i] = -49.5 + i;
        ratioX[i] = ratioY[i] = i == n - 1 ? last : inner;
    }
}

}  // namespace

TEST(PointCorrectionTest, NewRecordMapsTheCentreToTheMiddleOfTheRange) {
    const tagLenPar lens;
    // The two corrections read different terms of the record: CalibManual the box terms, CalibLSM
    // corTerms and the tables. A new record must be neutral for both.
    for (Correction fn : {&CCalibAlg::CalibManual, &CCalibAlg::CalibLSM}) {
        const tagTamselPointF out = map(fn, lens, {0.0f, 0.0f});
        EXPECT_EQ(out.x, 32768.0f);
        EXPECT_EQ(out.y, 32768.0f);
    }
}

TEST(PointCorrectionTest, NeutralBoxTermsScaleMillimetresToGalvoUnits) {
    const tagLenPar lens;
    const tagTamselPointF out = map(&CCalibAlg::CalibManual, lens, {10.0f, -20.0f});
    // 32768 + 655.35 * 10 = 39321.5, and 32768 - 655.35 * 20 = 19661.
    EXPECT_FLOAT_EQ(out.x, 39321.5f);
    EXPECT_FLOAT_EQ(out.y, 19661.0f);
}

TEST(PointCorrectionTest, FarPointsClampIntoTheGalvoRange) {
    struct Case { float x, y, outX, outY; };
    // At -60 mm the plain scaling gives 32768 - 39321 = -6553, which clamps to 0. The -1e30 case
    // fits no integer type, so the clamp has to come before any conversion to one.
    const Case cases[] = {{1000, 1000, 65535, 65535}, {-1000, 1000, 0, 65535}, {1000, -1e30f, 65535, 0},
                          {-60, -60, 0, 0}};
    const tagLenPar lens;
    for (Correction fn : {&CCalibAlg::CalibManual, &CCalibAlg::CalibLSM}) {
        for (const Case& c : cases) {
            const tagTamselPointF out = map(fn, lens, {c.x, c.y});
            EXPECT_EQ(out.x, c.outX) << c.x;
            EXPECT_EQ(out.y, c.outY) << c.y;
        }
    }
}

TEST(PointCorrectionTest, EqualScaleRatiosApplyOnlyInModeOneAndUseTheWholeTable) {
    struct Case { const char* name; int mode; int count; float x; double scale; };
    const Case cases[] = {
        {"mode 2 applies nothing", 2, 100, 10.0f, 1.0},
        {"mode 1 inside a full table", 1, 100, 10.0f, 2.0},
        {"mode 1 past the last of 100 entries", 1, 100, 49.9f, 0.5},
        {"a count beyond the table uses its 100 entries", 1, 150, 49.9f, 0.5},
        {"mode 1 with no entries", 1, 0, 10.0f, 1.0},
    };
    for (const Case& c : cases) {
        tagLenPar lens;
        lens.bEquiScaleCor = c.mode;
        // The fill is capped at 100 so that the ratio 0.5 lands on the table's last entry, index
        // 99. A point at 49.9 lies past that entry's position 49.5 and takes its ratio: 32768 +
        // 655.35 * 49.9 * 0.5 = 49118.98. A point at 10 takes the ratio 2 and goes to 45875.
        fillRatios(lens.equiCorNum, lens.setValX, lens.setValY, lens.fsrX, lens.fsrY, std::min(c.count, 100), 2.0,
                   0.5);
        // fillRatios has stored the capped count; the raw one is put back so that 150 reaches the
        // correction and its own bound is tested.
        lens.equiCorNum = c.count;
        // The copy keeps the ratios of the manual side as well. The expected value contains the
        // scale once, so CalibLSM must take its ratios from corTables alone.
        tagLenPar file = lens;
        file.bUseCorFile = 1;
        file.corTables.bLineScaleCor = c.mode;
        fillRatios(file.corTables.lineCount, file.corTables.lineSetX, file.corTables.lineSetY,
                   file.corTables.lineRatioX, file.corTables.lineRatioY, std::min(c.count, 100), 2.0, 0.5);
        file.corTables.lineCount = c.count;
        const float expected = static_cast<float>(32768 + kR * c.x * c.scale);
        EXPECT_NEAR(map(&CCalibAlg::CalibManual, lens, {c.x, 0}).x, expected, 0.01) << c.name;
        EXPECT_NEAR(map(&CCalibAlg::CalibLSM, file, {c.x, 0}).x, expected, 0.01) << c.name;
    }
}

TEST(PointCorrectionTest, NonFiniteValuesAreRefusedAndLeaveTheOutputAlone) {
    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas capture nothing. The spoiled
        // record goes through both corrections, so a case that damages the record has to break a
        // value each of them reads.
        void (*spoil)(tagLenPar&);
        tagTamselPointF in;
    };
    const Case cases[] = {
        {"NaN point", [](tagLenPar&) {}, {kNaN, 1.0f}},
        {"infinite point", [](tagLenPar&) {}, {1.0f, -kInf}},
        {"NaN scale", [](tagLenPar& l) { l.scaleX = std::nan(""); l.corTerms.sX = std::nan(""); }, {0, 0}},
        {"NaN cubic term", [](tagLenPar& l) { l.corTerms.k[3] = std::nan(""); l.bucketY = std::nan(""); }, {0, 0}},
        {"NaN quadratic term", [](tagLenPar& l) { l.corTerms.coefX[1] = std::nan(""); l.prrlX = kInf; }, {0, 0}},
        {"no field size", [](tagLenPar& l) { l.galvoSize = 0.0; }, {1, 1}},
        {"NaN ratio", [](tagLenPar& l) {
             // The first group spoils the table CalibManual uses, the second the one CalibLSM
             // uses. Mode 1 and a count of 1 are needed for the NaN ratio to be looked up.
             l.bEquiScaleCor = 1;
             l.equiCorNum = 1;
             l.fsrX[0] = std::nan("");
             l.corTables.bLineScaleCor = 1;
             l.corTables.lineCount = 1;
             l.corTables.lineRatioX[0] = std::nan("");
         }, {5, 5}},
        {"NaN grid point", [](tagLenPar& l) {
             // Point 12 is the centre of the 5 x 5 grid, nominal (0, 0), and a corner of the cell
             // holding (5, 5). The grid affects CalibLSM; the infinite scaleY is there to make
             // CalibManual refuse as well.
             l.stacks.push_back(makeGrid(5, 80.0f, shifted(0.0f, 0.0f)));
             l.stacks[0].points[12].xReal = kNaN;
             l.scaleY = kInf;
         }, {5, 5}},
    };
    for (const Case& c : cases) {
        tagLenPar lens;
        c.spoil(lens);
        for (Correction fn : {&CCalibAlg::CalibManual, &CCalibAlg::CalibLSM}) {
            // Markers that a refused correction must leave in place, so a caller keeps its
            // previous point on failure.
            tagTamselPointF out{7.0f, 9.0f};
            EXPECT_FALSE(fn(lens, c.in, out)) << c.name;
            EXPECT_EQ(out.x, 7.0f) << c.name;
            EXPECT_EQ(out.y, 9.0f) << c.name;
        }
    }
}

TEST(PointCorrectionTest, IdentityGridLeavesPointsUnchanged) {
    tagLenPar bare;
    bare.corTerms.k[2] = 1e-4;  // a first result that is not the plain scaling
    tagLenPar grid = bare;
    grid.stacks.push_back(makeGrid(9, 80.0f, shifted(0.0f, 0.0f)));
    // The points include the centre, which is a grid node, and one just inside the corner of the
    // 80 mm square, where the outermost cell has to be found.
    for (tagTamselPointF p : {tagTamselPointF{0, 0}, {12.5f, -7.25f}, {-39.9f, 39.9f}, {20, 30}}) {
        const tagTamselPointF a = map(&CCalibAlg::CalibLSM, bare, p);
        const tagTamselPointF b = map(&CCalibAlg::CalibLSM, grid, p);
        EXPECT_NEAR(b.x, a.x, 1e-3) << p.x;
        EXPECT_NEAR(b.y, a.y, 1e-3) << p.y;
    }
}

TEST(PointCorrectionTest, SmallGridDeviationsApplyAtAQuarter) {
    struct Case { float offset; double share; };
    // The switch from a quarter to the full deviation lies between 0.0008 and 0.0012 mm, for
    // either sign. An offset of 0.0012 moves the output by 0.786 units, one of 0.0008 by 0.131
    // instead of 0.524. Near 36000 a float steps by about 0.004, so the tolerance of 0.01 is only
    // a few steps.
    for (const Case& c : {Case{0.0008f, 0.25}, {0.0012f, 1.0}, {-0.0008f, 0.25}, {-0.0012f, 1.0}}) {
        tagLenPar lens;
        const tagTamselPointF base = map(&CCalibAlg::CalibLSM, lens, {5, 7});
        lens.stacks.push_back(makeGrid(9, 80.0f, shifted(c.offset, 0.0f)));
        const tagTamselPointF out = map(&CCalibAlg::CalibLSM, lens, {5, 7});
        EXPECT_NEAR(out.x - base.x, -c.share * kR * c.offset, 0.01) << c.offset;
        EXPECT_NEAR(out.y, base.y, 0.01);
    }
}

TEST(PointCorrectionTest, PointOutsideEveryCellAddsNoDeviation) {
    tagLenPar lens;
    // A 5 x 5 table whose nominal grid covers only the middle of the field.
    lens.stacks.push_back(makeGrid(5, 20.0f, shifted(0.5f, -0.5f)));
    tagLenPar bare;
    // The table spans -10 to 10 in nominal positions, and the measured ones are shifted by half a
    // millimetre. The three points lie outside both areas, so the results must match exactly, not
    // just closely.
    for (tagTamselPointF p : {tagTamselPointF{30, 30}, {-15, 0}, {0, 10.5f}}) {
        const tagTamselPointF a = map(&CCalibAlg::CalibLSM, bare, p);
        const tagTamselPointF b = map(&CCalibAlg::CalibLSM, lens, p);
        EXPECT_EQ(a.x, b.x) << p.x << ", " << p.y;
        EXPECT_EQ(a.y, b.y) << p.x << ", " << p.y;
    }
    // Inside the table the deviation applies.
    EXPECT_NE(map(&CCalibAlg::CalibLSM, bare, {1, 1}).x, map(&CCalibAlg::CalibLSM, lens, {1, 1}).x);
}

TEST(PointCorrectionTest, FileFlipsChooseTheTablePositionAndScaleOfEachDeviation) {
    // A constant deviation (0.002, 0.005) mm with different axis scales: the mirrors turn the sign of
    // the deviation they mirrored, the swap exchanges the scales.
    const double a = kR * 0.002;
    const double b = kR * 0.005;
    struct Case { int swap, xInv, yInv; double cx, cy; };
    // The x deviation stays on the x output in the swapped cases too, but there it takes sY and
    // the sign of fileYInvert. The y deviation likewise takes sX and the sign of fileXInvert. For
    // {1, 1, 0} this gives 2 * 1.3107 = 2.6214 on x and -3.27675 on y.
    const Case cases[] = {
        {0, 0, 0, a, 2 * b},      {0, 1, 0, -a, 2 * b},    {0, 0, 1, a, -2 * b},    {0, 1, 1, -a, -2 * b},
        {1, 0, 0, 2 * a, b},      {1, 1, 0, 2 * a, -b},    {1, 0, 1, -2 * a, b},    {1, 1, 1, -2 * a, -b},
    };
    for (const Case& c : cases) {
        tagLenPar lens;
        lens.corTerms.sX = 1.0;
        lens.corTerms.sY = 2.0;
        lens.corTerms.fileXYFlip = c.swap;
        lens.corTerms.fileXInvert = c.xInv;
        lens.corTerms.fileYInvert = c.yInv;
        // Taken with the flips already set but before the grid is added, so the difference below
        // holds just the grid's share. The correction subtracts the deviation, hence base minus
        // out.
        const tagTamselPointF base = map(&CCalibAlg::CalibLSM, lens, {5, 7});
        lens.stacks.push_back(makeGrid(9, 80.0f, shifted(0.002f, 0.005f)));
        const tagTamselPointF out = map(&CCalibAlg::CalibLSM, lens, {5, 7});
        EXPECT_NEAR(base.x - out.x, c.cx, 0.02) << c.swap << c.xInv << c.yInv;
        EXPECT_NEAR(base.y - out.y, c.cy, 0.02) << c.swap << c.xInv << c.yInv;
    }
}

TEST(PointCorrectionTest, GridDeviationOfOneTable) {
    tagLenPar lens;
    const tagStack grid = makeGrid(9, 80.0f, shifted(0.25f, -0.5f));
    tagTamselPointF ratio;
    tagTamselPointF dev;
    // dev is measured minus nominal and ratio is nominal over measured. Nominal (10, 20) was
    // measured at (10.25, 19.5), giving (0.25, -0.5) and about (0.9756, 1.0256).
    ASSERT_TRUE(CCalibAlg::GetGridDR(lens, {10, 20}, ratio, dev, grid));
    EXPECT_NEAR(dev.x, 0.25, 1e-5);
    EXPECT_NEAR(dev.y, -0.5, 1e-5);
    EXPECT_NEAR(ratio.x, 10 / 10.25, 1e-5);
    EXPECT_NEAR(ratio.y, 20 / 19.5, 1e-5);
    // Beyond the calibration square the point is clamped onto its edge.
    ASSERT_TRUE(CCalibAlg::GetGridDR(lens, {500, -500}, ratio, dev, grid));
    EXPECT_NEAR(dev.x, 0.25, 1e-5);

    // A cell whose measured corners collapse onto one point measures nothing.
    tagStack collapsed = makeGrid(5, 80.0f, shifted(0, 0));
    // Indexes 0, 1, 5 and 6 are the corners of the top left cell, nominal x from -40 to -20 and y
    // from 20 to 40, which holds the tested point (-35, 35).
    for (int i : {0, 1, 5, 6}) collapsed.points[i].xReal = collapsed.points[i].yReal = -30.0f;
    ASSERT_TRUE(CCalibAlg::GetGridDR(lens, {-35, 35}, ratio, dev, collapsed));
    EXPECT_EQ(dev.x, 0.0f);
    EXPECT_EQ(dev.y, 0.0f);
    // The whole correction must succeed on such a cell too: a zero deviation is a valid answer,
    // not a failure.
    lens.stacks.push_back(collapsed);
    tagTamselPointF out;
    EXPECT_TRUE(CCalibAlg::CalibLSM(lens, {-35, 35}, out));
}
