// Logical millimetres to galvo units: centre, scale, clamping, the sign rule of the axis flags,
// rotations, red light, the prepared correction record, and the correction-file bridge.
#include "executor/calibFunc.h"

#include "testing/tempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <limits>
#include <string>

namespace {

PointI map(int32_t markType, PointD p, const GalvoParam& g, const MRPara* mr = nullptr, bool red = false,
           const RedlightParam& r = RedlightParam()) {
    PointI out{-1, -1};
    CalibFunc::LP2DPEX(markType, p, out, g, r, red, mr);
    return out;
}

}  // namespace

TEST(CalibFunc, CentreScaleAndClamp) {
    GalvoParam g;  // 120 mm, 65535 units: 546.125 units per mm, centre 32768
    for (int32_t type : {2, 150, 0}) {
        SCOPED_TRACE(type);
        PointI c = map(type, {0, 0}, g);
        EXPECT_EQ(c.x, 32768);
        EXPECT_EQ(c.y, 32768);
        PointI far = map(type, {1000, -1000}, g);
        EXPECT_EQ(far.x, 65535);  // never 65536
        EXPECT_EQ(far.y, 0);
        PointI edge = map(type, {60.0, 0}, g);  // 32768 + 32768 would be one past the range
        EXPECT_EQ(edge.x, 65535);
    }
    EXPECT_EQ(map(2, {-0.5, 0}, g).x, 32768 - 273);
}

TEST(CalibFunc, SignRuleOfSwapAndMirrorFlags) {
    struct Case {
        int s, a, b;
        int sx, sy;  // signs of x and y for a point right of and above the centre
    };
    const Case cases[] = {
        {0, 0, 0, +1, +1}, {0, 1, 0, -1, +1}, {0, 0, 1, +1, -1}, {0, 1, 1, -1, -1},
        {1, 0, 0, +1, +1}, {1, 1, 0, +1, -1}, {1, 0, 1, -1, +1}, {1, 1, 1, -1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.s << c.a << c.b);
        GalvoParam g;
        GalvoCorData cor;
        cor.terms.fileXYFlip = c.s;
        cor.terms.fileXInvert = c.a;
        cor.terms.fileYInvert = c.b;
        g.setCorrection(cor);
        const PointI p = map(2, {10, 20}, g);
        EXPECT_EQ(p.x - 32768, c.sx * 5461);
        EXPECT_EQ(p.y - 32768, c.sy * 10923);
        // The parameter flags steer the correction path the same way when no file is in use.
        GalvoParam q;
        q.bXYFlip = c.s;
        q.bXInvert = c.a;
        q.bYInvert = c.b;
        const PointI r = map(0, {10, 20}, q);
        EXPECT_EQ((r.x > 32768) ? 1 : -1, c.sx);
        EXPECT_EQ((r.y > 32768) ? 1 : -1, c.sy);
    }
}

TEST(CalibFunc, RotationsAndRedLight) {
    GalvoParam fine;  // fine enough to see a ten-thousandth of a degree
    fine.setResolution(1 << 30);
    const int32_t centre = fine.nHalfRange;
    fine.rotateAngle = 0.0001f;
    EXPECT_EQ(map(2, {0, 50}, fine).x, centre);
    fine.rotateAngle = 0.0002f;
    EXPECT_LT(map(2, {0, 50}, fine).x, centre);
    fine.rotateAngle = 0.f;
    MRPara mr;
    mr.fRa = 0.0001;
    EXPECT_LT(map(2, {0, 50}, fine, &mr).x, centre);

    GalvoParam g;
    mr.fRa = 90;
    mr.fDx = 1;
    const PointI r = map(2, {0, 50}, g, &mr);  // (1, 50) turned a quarter about the centre
    EXPECT_EQ(r.x, 32768 - 27306);
    EXPECT_EQ(r.y, 32768 + 546);

    RedlightParam red;
    red.offset = {1, 0};
    red.scale = {2, 1};
    EXPECT_EQ(map(150, {10, 0}, g, nullptr, false, red).x, 32768 + 5461);
    EXPECT_EQ(map(150, {10, 0}, g, nullptr, true, red).x, 32768 + 11469);
}

// On the correction path the red-light offset is added in galvo units after the correction, so
// an inverted axis takes it the other way: the spot still moves toward +x and +y on the work.
// 1 mm and 2 mm at 546.125 units per mm from the centre 32768, each truncated toward zero.
TEST(CalibFunc, RedLightOffsetFollowsTheInvertedAxes) {
    struct Case {
        const char* name;
        bool xInvert, yInvert;
        int x, y;
    };
    const Case cases[] = {
        {"neither inverted", false, false, 32768 + 546, 32768 + 1092},
        {"x inverted", true, false, 32768 - 547, 32768 + 1092},
        {"y inverted", false, true, 32768 + 546, 32768 - 1093},
        {"both inverted", true, true, 32768 - 547, 32768 - 1093},
    };
    RedlightParam red;
    red.offset = {1, 2};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GalvoParam g;
        g.bXInvert = c.xInvert;
        g.bYInvert = c.yInvert;
        const PointI out = map(0, {0, 0}, g, nullptr, true, red);
        EXPECT_EQ(out.x, c.x);
        EXPECT_EQ(out.y, c.y);
        EXPECT_EQ(map(0, {0, 0}, g, nullptr, false, red).y, 32768) << "without red light no offset";
    }
}

TEST(CalibFunc, PointsWithoutAPlaceInTheFieldAreReported) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    GalvoParam g;
    MRPara badShift;
    badShift.fDx = nan;
    struct Case {
        const char* name;
        PointD p;
        const MRPara* mr;
    };
    const Case cases[] = {{"NaN x", {nan, 0}, nullptr},       {"NaN y", {0, nan}, nullptr},
                          {"infinite x", {inf, 0}, nullptr},  {"minus infinite y", {0, -inf}, nullptr},
                          {"overflow", {1e308, 0}, nullptr}, {"NaN mark shift", {1, 1}, &badShift}};
    for (int32_t type : {2, 150, 0}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << type << " " << c.name);
            PointI out{-1, -1};
            EXPECT_FALSE(CalibFunc::LP2DPEX(type, c.p, out, g, RedlightParam(), false, c.mr));
            // The clamped stand-in is still written, inside the range.
            EXPECT_GE(out.x, 0);
            EXPECT_LE(out.x, g.nResolution);
        }
        PointI out;
        EXPECT_TRUE(CalibFunc::LP2DPEX(type, {1000, -1000}, out, g, RedlightParam(), false, nullptr))
            << "a finite point beyond the field is held at its edge, not refused";
    }
    g.offset.x = inf;
    PointI out;
    EXPECT_FALSE(CalibFunc::LP2DPEX(150, {0, 0}, out, g, RedlightParam(), false, nullptr));
}

TEST(CalibFunc, CorrectionRecordFollowsChanges) {
    GalvoParam g;
    const PointI before = map(0, {20, 20}, g);
    g.boxCorPar.scaleX = 50;  // the same record, changed in place
    const PointI after = map(0, {20, 20}, g);
    EXPECT_NE(before.x, after.x);
    EXPECT_EQ(before.y, after.y);
    g.boxCorPar.scaleX = 100;
    EXPECT_EQ(map(0, {20, 20}, g).x, before.x);

    // Equal-scale lists changed in place while that correction is on.
    g.equiCorPar.bEquiScaleCor = true;
    g.equiCorPar.equiCorNum = 2;
    g.equiCorPar.setValX = {-60, 60};
    g.equiCorPar.fsrX = {1.1, 1.1};
    g.equiCorPar.setValY = {-60, 60};
    g.equiCorPar.fsrY = {1, 1};
    const PointI scaled = map(0, {20, 20}, g);
    EXPECT_GT(scaled.x, before.x);
    g.equiCorPar.fsrX[1] = 1.2;
    EXPECT_GT(map(0, {20, 20}, g).x, scaled.x);

    // Correction data replaced: the mapping follows at once; records that take turns on one
    // thread each map through their own data.
    GalvoParam file;
    file.bUseCorFile = true;
    const PointI plain = map(0, {20, 20}, file);
    GalvoCorData cor;
    StackData grid;
    grid.nSize = 65;
    grid.bEnable = 1;
    const float half = float(std::max(file.workSize.x, file.workSize.y) / 2), pitch = 2 * half / 64;
    for (int r = 0; r < 65; ++r)
        for (int c = 0; c < 65; ++c)
            grid.points.push_back({-half + c * pitch, half - r * pitch, -half + c * pitch + 0.5f, half - r * pitch});
    cor.stacks.push_back(grid);
    file.setCorrection(cor);
    const PointI shifted = map(0, {20, 20}, file);
    EXPECT_NEAR(plain.x - shifted.x, 0.5 * file.unitsPerMm, 2) << "the grid's half millimetre, taken off";
    const GalvoParam copy = file;
    GalvoParam other;
    other.bUseCorFile = true;
    EXPECT_EQ(map(0, {20, 20}, other).x, plain.x);
    EXPECT_EQ(map(0, {20, 20}, copy).x, shifted.x);
    file.setCorrection(GalvoCorData());
    EXPECT_EQ(map(0, {20, 20}, file).x, plain.x);
}

TEST(CalibFunc, FailedLoadLeavesTheRecordAlone) {
    GalvoParam g;
    g.galvoSize = 150;
    GalvoCorData cor;
    cor.terms.coefX[1] = 0.25;
    cor.stacks.resize(1);
    cor.stacks[0].nSize = 5;
    cor.stacks[0].points.resize(25);
    cor.stacks[0].points[3].xReal = 7.5f;
    g.setCorrection(cor);
    const GalvoParam copy = g;
    const testing_fakes::TempDir dir("calibFunc");
    EXPECT_FALSE(CalibFunc::loadUcf(dir.file("missing.ucf").c_str(), g));
    const std::string junk = dir.file("junk.ucf");
    {
        std::ofstream f(junk, std::ios::binary);
        f << "not a correction file";
    }
    EXPECT_FALSE(CalibFunc::loadUcf(junk.c_str(), g));
    EXPECT_FALSE(CalibFunc::loadUcf(nullptr, g));
    EXPECT_TRUE(g == copy);
    EXPECT_EQ(std::memcmp(&g.corTerms(), &copy.corTerms(), sizeof(GalvoCorTerms)), 0);
    EXPECT_EQ(g.correctionStamp(), copy.correctionStamp());

    // Saved and loaded again, the correction data comes back.
    const std::string path = dir.file("round.ucf");
    ASSERT_TRUE(CalibFunc::saveUcf(path.c_str(), g));
    GalvoParam loaded;
    ASSERT_TRUE(CalibFunc::loadUcf(path.c_str(), loaded));
    EXPECT_EQ(loaded.galvoSize, 150);
    ASSERT_EQ(loaded.corStacks().size(), 1u);
    EXPECT_EQ(loaded.corStacks()[0].points[3].xReal, 7.5f);
}

TEST(CalibFunc, PointTablesRefuseShortOrImpossibleTables) {
    const testing_fakes::TempDir dir("calibFunc");
    const std::string path = dir.file("table.ucf");
    std::vector<CalData> three(3);
    EXPECT_FALSE(CalibFunc::setCalibPnts(path.c_str(), -1, 3, three));  // nine needed
    int n = 0;
    std::vector<CalData> out(2);
    EXPECT_FALSE(CalibFunc::getCalibPnts(path.c_str(), -1, n, out));
    n = -3;
    EXPECT_FALSE(CalibFunc::getCalibPnts(path.c_str(), -1, n, out));
    EXPECT_EQ(out.size(), 2u);
    std::vector<PointD> many(CalibFunc::kMaxEqualPnts + 1);
    EXPECT_FALSE(CalibFunc::setEqualPnts(path.c_str(), 0, many));
}

TEST(CalibFunc, EqualScaleTablesStopAtTheirSize) {
    GalvoParam g;
    g.equiCorPar.bEquiScaleCor = true;
    g.equiCorPar.setValX.assign(150, 1.0);  // more than the lens record holds
    vrexcal::tagLenPar lens;
    galvoToLenPar(g, lens, true);
    EXPECT_EQ(lens.setValX[vrexcal::kLineTableSize - 1], 1.0);
    EXPECT_EQ(lens.fsrY[0], 0.0);
}
