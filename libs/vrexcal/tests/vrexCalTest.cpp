// The library interface: correction files and their point tables, and the mapping operations.
#include "gridTables.h"
#include "testFiles.h"
#include "vrexcal/bcdFile.h"
#include "vrexcal/vrexCal.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

using namespace vrexcal;
using namespace vrexcal::testing;

namespace {

constexpr double kR = 655.35;

// Every stored byte of two records is the same (padding excluded).
void expectSameRecord(const tagLenPar& a, const tagLenPar& b) {
    EXPECT_EQ(a.galvoSize, b.galvoSize);
    EXPECT_EQ(a.calibSize, b.calibSize);
    EXPECT_EQ(a.nResolution, b.nResolution);
    EXPECT_EQ(a.nHalfRange, b.nHalfRange);
    EXPECT_EQ(a.dRangeSq, b.dRangeSq);
    EXPECT_EQ(a.nXYFlip, b.nXYFlip);
    EXPECT_EQ(a.nXInvert, b.nXInvert);
    EXPECT_EQ(a.nYInvert, b.nYInvert);
    EXPECT_EQ(a.scaleX, b.scaleX);
    EXPECT_EQ(a.bUseCorFile, b.bUseCorFile);
    // Starts at setValX and runs for six times its size, so it relies on six equally large arrays
    // lying back to back in tagLenPar. Moving a field between them changes what is compared.
    EXPECT_EQ(0, std::memcmp(a.setValX, b.setValX, sizeof(a.setValX) * 6));
    // The terms are compared in two runs, from the start through cal3 and from coefX to the end.
    // Bytes between the two are skipped because their content is not defined.
    const size_t flagsAndPoints = offsetof(tagCorTerms, cal3) + sizeof(a.corTerms.cal3);
    EXPECT_EQ(0, std::memcmp(&a.corTerms, &b.corTerms, flagsAndPoints));
    EXPECT_EQ(0, std::memcmp(&a.corTerms.coefX, &b.corTerms.coefX, sizeof(tagCorTerms) - offsetof(tagCorTerms, coefX)));
    EXPECT_EQ(0, std::memcmp(&a.corTables, &b.corTables, sizeof(tagCorTables)));
    // The size checks must stop the helper, since the loop indexes b.stacks by the length of
    // a.stacks. ASSERT leaves this function only; the calling test goes on.
    ASSERT_EQ(a.stacks.size(), b.stacks.size());
    for (size_t i = 0; i < a.stacks.size(); ++i) {
        EXPECT_EQ(a.stacks[i].nSize, b.stacks[i].nSize);
        EXPECT_EQ(a.stacks[i].bEnable, b.stacks[i].bEnable);
        ASSERT_EQ(a.stacks[i].points.size(), b.stacks[i].points.size());
        EXPECT_EQ(0, std::memcmp(a.stacks[i].points.data(), b.stacks[i].points.data(),
                                 a.stacks[i].points.size() * sizeof(tagCalData)));
    }
}

// A record with something in every part, saved as a valid file.
tagLenPar sampleRecord() {
    tagLenPar lens;
    const tagStack nine = makeGrid(3, 80.0f, distorted);
    std::copy(nine.points.begin(), nine.points.end(), lens.corTerms.cal3);
    lens.stacks.push_back(makeGrid(9, 80.0f, distorted));
    lens.corTerms.fileXInvert = 1;
    for (int i = 0; i < 21; ++i) {
        // Positions run from -50 to 50 in steps of 5, and the actual values lie 0.5 lower. Entry
        // 20 is therefore (50, 49.5), which EqualScalePairsAreStoredInTheFile reads back.
        lens.corTables.lineSetX[i] = lens.corTables.lineSetY[i] = -50 + 5 * i;
        lens.corTables.lineActualX[i] = lens.corTables.lineActualY[i] = -50.5 + 5 * i;
    }
    return lens;
}

bool samePoints(const tagCalData* a, const tagCalData* b, size_t n) {
    // Compares bits, not rounded values: points must survive the file unchanged. Both arrays must
    // hold n entries.
    return std::memcmp(a, b, n * sizeof(tagCalData)) == 0;
}

}  // namespace

class VrexCalFileTest : public ::testing::Test {
protected:
    // dir must stay declared before path, whose initializer uses it: members are initialized in
    // order of declaration.
    TempDir dir;
    VrexCal cal;
    std::string path = dir.file("lens.cor");

    void writeSample() {
        tagLenPar lens = sampleRecord();
        ASSERT_TRUE(cal.saveUcf(path.c_str(), lens));
    }
};

TEST_F(VrexCalFileTest, FailedLoadLeavesTheRecordUntouched) {
    writeSample();
    std::vector<uint8_t> refused = readBytes(path);
    // Changing this one byte is enough for the loader to refuse the file as another format.
    refused[7] = 0x33;
    std::vector<uint8_t> truncated = readBytes(path);
    truncated.resize(300);
    struct Case { const char* name; std::vector<uint8_t> bytes; };
    for (const Case& c : {Case{"other format", refused}, {"truncated", truncated}, {"text garbage", {'x', '='}}}) {
        const std::string bad = dir.file("bad.cor");
        writeBytes(bad, c.bytes);
        tagLenPar lens = sampleRecord();
        // The record must differ from what the files hold. With equal values, a load that failed
        // halfway after copying some fields would go unnoticed.
        lens.scaleX = 97.0;
        const tagLenPar before = lens;
        EXPECT_FALSE(cal.loadUcf(bad.c_str(), lens)) << c.name;
        expectSameRecord(lens, before);
    }
    tagLenPar lens;
    EXPECT_FALSE(cal.loadUcf(dir.file("missing.cor").c_str(), lens));
    EXPECT_FALSE(cal.loadUcf(nullptr, lens));
}

TEST_F(VrexCalFileTest, CalibrationPointsRoundTripAndKeepTheGrids) {
    const tagStack grid9 = makeGrid(9, 80.0f, distorted);
    const tagStack grid5 = makeGrid(5, 80.0f, shifted(0.1f, 0.2f));
    const tagStack nine = makeGrid(3, 80.0f, distorted);
    // A new file, then a table appended past the end, then the nine points.
    ASSERT_TRUE(cal.setCalibPnts(path.c_str(), 0, 9, grid9.points.data()));
    // Index 7 does not exist yet, so the table goes to the next free place and is read back as
    // index 1 below.
    ASSERT_TRUE(cal.setCalibPnts(path.c_str(), 7, 5, grid5.points.data()));
    // Index -1 addresses the nine points of corTerms instead of a grid, and its size is 3.
    ASSERT_TRUE(cal.setCalibPnts(path.c_str(), -1, 3, nine.points.data()));

    std::vector<tagCalData> out(81);
    // The size goes in and out by reference, so it is set again before each read of another table.
    int32_t n = 9;
    ASSERT_TRUE(cal.getCalibPnts(path.c_str(), 0, n, out.data()));
    EXPECT_EQ(n, 9);
    EXPECT_TRUE(samePoints(out.data(), grid9.points.data(), 81));
    n = 5;
    ASSERT_TRUE(cal.getCalibPnts(path.c_str(), 1, n, out.data()));
    EXPECT_TRUE(samePoints(out.data(), grid5.points.data(), 25));
    n = 3;
    ASSERT_TRUE(cal.getCalibPnts(path.c_str(), -1, n, out.data()));
    EXPECT_TRUE(samePoints(out.data(), nine.points.data(), 9));
    n = 9;
    // The file holds two tables, at 0 and 1, so index 2 must fail.
    EXPECT_FALSE(cal.getCalibPnts(path.c_str(), 2, n, out.data()));

    // The nine points were refitted before the save.
    tagLenPar lens;
    ASSERT_TRUE(cal.loadUcf(path.c_str(), lens));
    // Storing the nine points also refits the terms. The distorted points are not a plain scaling,
    // so the fit has to move sX and k[2] away from their neutral values.
    EXPECT_NE(lens.corTerms.sX, 1.0);
    EXPECT_NE(lens.corTerms.k[2], 0.0);
}

TEST_F(VrexCalFileTest, PointSettersNeverOverwriteAFileTheyCannotRead) {
    writeSample();
    std::vector<uint8_t> bytes = readBytes(path);
    bytes[7] = 0x33;  // a format this library does not read
    writeBytes(path, bytes);
    const tagStack nine = makeGrid(3, 80.0f, distorted);
    const tagTamselPointF pairs[2] = {{1, 2}, {3, 4}};
    EXPECT_FALSE(cal.setCalibPnts(path.c_str(), -1, 3, nine.points.data()));
    EXPECT_FALSE(cal.setEqualPnts(path.c_str(), 0, 2, pairs));
    // Comparing the complete file shows that the setters neither started a new record over the
    // unreadable file nor rewrote part of it.
    EXPECT_EQ(readBytes(path), bytes);

    // Nine points that give no fit are refused too; the readable file stays as it was.
    writeSample();
    const std::vector<uint8_t> good = readBytes(path);
    // Nine points all at the origin give the least-squares fit nothing to solve.
    const tagCalData zeros[9] = {};
    EXPECT_FALSE(cal.setCalibPnts(path.c_str(), -1, 3, zeros));
    // A table of another size at an existing row.
    const tagStack grid5 = makeGrid(5, 80.0f, distorted);
    // Index 0 holds the 9 x 9 grid, and a 5 x 5 table may not replace it.
    EXPECT_FALSE(cal.setCalibPnts(path.c_str(), 0, 5, grid5.points.data()));
    EXPECT_EQ(readBytes(path), good);
}

TEST_F(VrexCalFileTest, EqualScalePairsAreStoredInTheFile) {
    writeSample();
    std::vector<tagTamselPointF> sent(30);
    for (int i = 0; i < 30; ++i) sent[i] = {-45.0f + 3 * i, -45.2f + 3 * i};
    ASSERT_TRUE(cal.setEqualPnts(path.c_str(), 0, 30, sent.data()));

    std::vector<tagTamselPointF> got(1000);
    // count goes in as the room in the array and comes back as the number of pairs.
    int32_t count = 1000;
    ASSERT_TRUE(cal.getEqualPnts(path.c_str(), 0, count, got.data()));
    ASSERT_EQ(count, 30);
    for (int i = 0; i < 30; ++i) {
        // Exact equality holds because the floats are stored as doubles and come back without
        // loss.
        EXPECT_EQ(got[i].x, sent[i].x) << i;
        EXPECT_EQ(got[i].y, sent[i].y) << i;
    }
    // The other axis keeps its pairs; the count it shares grew with the new ones.
    count = 1000;
    ASSERT_TRUE(cal.getEqualPnts(path.c_str(), 1, count, got.data()));
    EXPECT_EQ(count, 30);
    // Axis 1 still has the sample's entry 20, -50 + 5 * 20 = 50 with actual value 49.5. The shared
    // count rose from 21 to 30, so entries from 21 on are now reported although this axis never
    // had them, and they read as zero.
    EXPECT_EQ(got[20].x, 50.0f);
    EXPECT_EQ(got[20].y, 49.5f);
    EXPECT_EQ(got[21].x, 0.0f);

    // Too little room, or no file, is an error rather than an empty success.
    count = 10;
    // There are 30 pairs and room for 10: the call fails instead of returning the first ten.
    EXPECT_FALSE(cal.getEqualPnts(path.c_str(), 0, count, got.data()));
    count = 1000;
    EXPECT_FALSE(cal.getEqualPnts(dir.file("missing.cor").c_str(), 0, count, got.data()));
    EXPECT_EQ(count, 1000);
}

TEST_F(VrexCalFileTest, BaseParametersOfAFile) {
    writeSample();
    double galvo = 0, calib = 0;
    int32_t count = 0;
    ASSERT_TRUE(cal.getBasePara(path.c_str(), galvo, calib, count));
    EXPECT_EQ(galvo, 100.0);
    EXPECT_EQ(calib, 80.0);
    EXPECT_EQ(count, 21);
    // A marker to show that a failed read leaves the caller's value alone.
    galvo = -1;
    EXPECT_FALSE(cal.getBasePara(dir.file("missing.cor").c_str(), galvo, calib, count));
    EXPECT_EQ(galvo, -1.0);
}

TEST(VrexCalTest, RectangleMeasurementGivesNewBoxTerms) {
    const VrexCal cal;
    const double p[9] = {100, 99.5, 1.01, 0.99, 1.002, 0.998, 1.0005, 0.9995, 50};
    double out[8];
    // The three measured widths and three heights equal the nominal 50 and 40 and the angle is 90,
    // so there is nothing to correct and the first eight parameters come back. The tolerance
    // leaves room for the cut at six decimals.
    const double square[9] = {50, 40, 90, 50, 50, 50, 40, 40, 40};
    ASSERT_TRUE(cal.getRecManParas(square, p, out));
    for (int i = 0; i < 8; ++i) EXPECT_NEAR(out[i], p[i], 1e-6) << i;

    const double tilted[9] = {50, 40, 89, 50, 50, 50, 40, 40, 40};
    ASSERT_TRUE(cal.getRecManParas(tilted, p, out));
    // One degree off square changes this term by tan(1 degree) = 0.017455. 1.002 - 0.017455 =
    // 0.9845449, cut to 0.984544, which leaves a difference of 0.017456.
    EXPECT_NEAR(p[4] - out[4], 0.017456, 2e-6);

    const double scaled[9] = {50, 40, 90, 51, 50.5, 50, 40, 40, 40};
    ASSERT_TRUE(cal.getRecManParas(scaled, p, out));
    // The middle width measured 50.5 instead of 50: 100 * 50 / 50.5 = 99.0099009..., cut to
    // 99.009900.
    EXPECT_EQ(out[0], 99.009900) << "cut toward zero at six decimals";

    const double broken[9] = {50, 40, 90, 50, 0, 50, 40, 40, 40};  // middle width 0
    double kept[8] = {7, 7, 7, 7, 7, 7, 7, 7};
    // A width of 0 would be a divisor, so the call is refused before anything is written to the
    // output.
    EXPECT_FALSE(cal.getRecManParas(broken, p, kept));
    EXPECT_EQ(kept[0], 7.0);
}

TEST(VrexCalTest, MappingAppliesTheFlipsAndOffsetOfTheSideInUse) {
    const VrexCal cal;
    tagLenPar lens;
    lens.offsetX = 1.0;
    lens.nXInvert = 1;
    tagTamselPointF out;
    ASSERT_TRUE(cal.CalibPoint(lens, {10, -20}, out));
    // The mirror acts before the offset: -10 + 1 = -9 mm gives 26869.85. Mirroring the offset as
    // well would give -11 mm and 25559.15.
    EXPECT_NEAR(out.x, 32768 + kR * (-10 + 1), 0.01);
    EXPECT_NEAR(out.y, 32768 - kR * 20, 0.01);

    lens.bUseCorFile = 1;  // the file side has no mirrors and ignores the offset
    ASSERT_TRUE(cal.CalibPoint(lens, {10, -20}, out));
    EXPECT_FLOAT_EQ(out.x, 39321.5f);

    ASSERT_TRUE(cal.LP2DPEX_Cal({0, 0}, out, lens));
    EXPECT_EQ(out.x, 32768.0f);
    EXPECT_EQ(out.y, 32768.0f);

    // The shift's sign follows the mirror of the side that corrected the point.
    tagLenPar shifted;
    shifted.shiftX = 1.0f;
    shifted.shiftScaleY = 2.0f;
    ASSERT_TRUE(cal.LP2DPEX_SFT({0, 10}, out, shifted, true));
    EXPECT_NEAR(out.x, 32768 + kR, 0.01);
    // shiftScaleY doubles the 10 mm: 32768 + 2 * 6553.5 = 45875.
    EXPECT_NEAR(out.y, 32768 + 2 * kR * 10, 0.01);
    // It is the y mirror that turns the sign of the x shift, so x goes from 33423.35 to 32112.65.
    shifted.nYInvert = 1;
    ASSERT_TRUE(cal.LP2DPEX_SFT({0, 0}, out, shifted, true));
    EXPECT_NEAR(out.x, 32768 - kR, 0.01);

    // Both mapping calls refuse a non-finite coordinate on either axis and leave the output as it
    // was.
    tagTamselPointF kept{1, 1};
    EXPECT_FALSE(cal.LP2DPEX_SFT({std::nanf(""), 0}, kept, shifted, true));
    EXPECT_FALSE(cal.LP2DPEX_Cal({0, INFINITY}, kept, shifted));
    EXPECT_EQ(kept.x, 1.0f);
}

TEST(VrexCalTest, GeometryHelpers) {
    struct RoundCase { double in, out; };
    for (const RoundCase& c : {RoundCase{2.5, 3}, {-2.5, -3}, {0.4, 0}, {-0.4, 0}, {1.49, 1}}) {
        // Halves round away from zero, for negative values too. The qualified name is needed
        // because the C library's round is also visible here.
        EXPECT_EQ(vrexcal::round(c.in), c.out) << c.in;
    }
    const LineSegment diag{{0, 0}, {2, 2}};
    EXPECT_TRUE(IsOnline({1, 1}, diag));
    EXPECT_FALSE(IsOnline({3, 3}, diag)) << "on the line, beyond the end";
    EXPECT_FALSE(IsOnline({1, 1.1f}, diag));
    EXPECT_TRUE(Intersect(diag, {{0, 2}, {2, 0}}));
    EXPECT_TRUE(Intersect(diag, {{2, 2}, {3, 0}})) << "touching ends count";
    // The two lines would meet at (-1, -1), outside both segments, so crossing lines alone are not
    // enough.
    EXPECT_FALSE(Intersect(diag, {{1, 0}, {3, 1}}));
    // A positive angle turns counterclockwise: (2, 0) about (1, 0) by 90 degrees lands on (1, 1).
    // The measured position is what turns, about the centre's measured position; the nominal one
    // stays.
    const tagCalData r = RotatePoint({5, 6, 2, 0}, {0, 0, 1, 0}, M_PI / 2);
    EXPECT_NEAR(r.xReal, 1.0f, 1e-6);
    EXPECT_NEAR(r.yReal, 1.0f, 1e-6);
    EXPECT_EQ(r.xSet, 5.0f);
    EXPECT_NEAR(getAngle({1, 0}, {0, 0}, {0, 1}), M_PI / 2, 1e-12);
    // The middle argument is the vertex. An arm of zero length has no direction, and the result is
    // 0 instead of the NaN a division by its length would give.
    EXPECT_EQ(getAngle({0, 0}, {0, 0}, {0, 1}), 0.0);
}
