// Text correction files: required points, defaults, equal-scale lines and grid sections.
#include "vrexcal/bcdFile.h"

#include "testFiles.h"

#include <gtest/gtest.h>

#include <functional>

using namespace vrexcal;
using namespace vrexcal::testing;

namespace {

// Lays the points out from the top left, row by row: i = 0 gives (-40, 40), i = 5 gives (40, 0).
// The separator is a parameter so that a test can break the format in every point at once.
std::string ninePoints(const std::string& sep = " ") {
    std::string text = "[Cal3]\n";
    for (int i = 0; i < 9; ++i) {
        const int x = (i % 3 - 1) * 40, y = (1 - i / 3) * 40;
        text += "PNT" + std::to_string(i) + "=" + std::to_string(x) + sep + std::to_string(y) + sep +
                std::to_string(x) + sep + std::to_string(y) + "\n";
    }
    return text;
}

// Point i has xSet = i. A skip from 0 to n * n - 1 leaves that point out, which makes the section
// incomplete; the default -1 leaves out none.
std::string gridSection(int n, int skip = -1) {
    std::string text = "[Cal" + std::to_string(n) + "]\n";
    for (int i = 0; i < n * n; ++i) {
        if (i != skip) text += "PNT" + std::to_string(i) + "=" + std::to_string(i) + " 1 2 3\n";
    }
    return text;
}

class CorFileTest : public ::testing::Test {
protected:
    // The record is passed in by the test, not created here, so a test can fill it beforehand and
    // see what a load keeps or replaces.
    bool load(const std::string& text, tagLenPar& r) {
        writeText(path, text);
        return CBcdFile::LoadCorFile(path.c_str(), r);
    }
    TempDir dir;
    std::string path = dir.file("lens.cor");
};

}  // namespace

TEST_F(CorFileTest, NinePointsAloneTakeTheDefaults) {
    tagLenPar r;
    // Values that are neither the defaults of the file format nor those of a new record, so the
    // checks show that keys missing from the file reset them.
    r.calibSize = 1.0;
    r.corTables.lineCount = 55;
    ASSERT_TRUE(load(ninePoints(), r));
    EXPECT_EQ(r.calibSize, 100.0);
    EXPECT_EQ(r.nResolution, 65535);
    EXPECT_EQ(r.nHalfRange, 32768);
    const tagCorTerms& t = r.corTerms;
    // Half of the default calibration size of 100.
    for (double v : {t.axisXL, t.axisXR, t.axisYT, t.axisYB}) EXPECT_EQ(v, 50.0);
    // These defaults belong to the file format and differ from the record's own: tXL is 0 in a new
    // record but 1 after a load without its key.
    for (double v : {t.tXL, t.tXR, t.tYT, t.tYB, t.sXL, t.sYB}) EXPECT_EQ(v, 1.0);
    for (double v : t.k) EXPECT_EQ(v, 1.0);
    for (double v : t.s) EXPECT_EQ(v, 0.0);
    // The default passes through single precision, so the double nearest to pi/2 would not compare
    // equal.
    EXPECT_EQ(t.y2xAngle, static_cast<double>(1.5707964f));
    EXPECT_EQ(t.cal3[2].xSet, 40.0f);
    EXPECT_EQ(t.cal3[6].yReal, -40.0f);
    EXPECT_EQ(r.corTables.lineCount, 0);
    EXPECT_TRUE(r.stacks.empty());
}

TEST_F(CorFileTest, ScalarKeysFillBothFlagSetsAndKeepTheResolution) {
    tagLenPar r;
    // AxisXL and the keys after it follow the points and so belong to [Cal3], while the size,
    // resolution and flags are read from [CalCoefs]. A key moved to the other section would not be
    // tested the same way.
    ASSERT_TRUE(load("[CalCoefs]\nValSize=60\nResolution=4095\nLEN_XYFLIP=1\nLEN_YINVERT=1\n" + ninePoints() +
                         "AxisXL=31.5\nk3=0.25\ns7=-2\ngrid=1\nY2XAngle=1.5\n",
                     r));
    EXPECT_EQ(r.calibSize, 60.0);
    EXPECT_EQ(r.nResolution, 4095) << "the text reader does not raise the resolution";
    // Half of the resolution plus one: (4095 + 1) / 2 = 2048.
    EXPECT_EQ(r.nHalfRange, 2048);
    EXPECT_EQ(r.dRangeSq, 4095.0 * 4095.0);
    EXPECT_EQ(r.nXYFlip, 1);
    EXPECT_EQ(r.corTerms.fileXYFlip, 1);
    EXPECT_EQ(r.nYInvert, 1);
    EXPECT_EQ(r.corTerms.fileYInvert, 1);
    EXPECT_EQ(r.corTerms.axisXL, 31.5);
    EXPECT_EQ(r.corTerms.axisXR, 30.0) << "default half of ValSize";
    EXPECT_EQ(r.corTerms.k[3], 0.25);
    EXPECT_EQ(r.corTerms.s[7], -2.0);
    EXPECT_EQ(r.corTables.bLineScaleCor, 1);
    EXPECT_EQ(r.corTerms.y2xAngle, 1.5);
}

TEST_F(CorFileTest, FailingFilesLeaveTheRecordUnchanged) {
    struct Case { const char* name; std::string text; };
    std::string eightPoints = ninePoints();
    // PNT8 is the last key, so erasing to the end of the text removes just that point.
    eightPoints.erase(eightPoints.find("PNT8"));
    // substr(7) cuts off "[Cal3]" and its newline, so the normal points follow in the same
    // section. Their PNT0 is then a second one, and since the first of two equal keys counts, the
    // bad value is the one read.
    const Case cases[] = {
        {"no Cal3 section", "[CalCoefs]\nValSize=60\nResolution=100000\n"},
        {"eight points", eightPoints},
        {"double space", ninePoints("  ")},
        {"empty point", "[Cal3]\nPNT0=\n" + ninePoints().substr(7)},
        {"tab separated", "[Cal3]\nPNT0=1\t2\t3\t4\n" + ninePoints().substr(7)},
        {"missing file", ""},
    };
    for (const Case& c : cases) {
        tagLenPar r;
        // The first case holds a valid size and resolution but no points. Keeping 12 and 70000
        // shows that nothing is stored in the record before the whole file is accepted.
        r.calibSize = 12.0;
        r.nResolution = 70000;
        r.corTerms.cal3[0].xSet = 99.0f;
        // This case must not go through load(), which would create the file.
        const bool ok = std::string(c.name) == "missing file" ? CBcdFile::LoadCorFile(dir.file("none").c_str(), r)
                                                              : load(c.text, r);
        EXPECT_FALSE(ok) << c.name;
        EXPECT_EQ(r.calibSize, 12.0) << c.name;
        EXPECT_EQ(r.nResolution, 70000) << c.name;
        EXPECT_EQ(r.corTerms.cal3[0].xSet, 99.0f) << c.name;
    }
}

TEST_F(CorFileTest, PointValueForms) {
    struct Case { const char* name; std::string value; bool ok; tagCalData point; };
    // A value must split at single blanks into four fields, with one trailing blank allowed. A
    // carriage return directly after the 4 ends that number, but after a blank it counts as a
    // fifth field. A field without a number reads as 0 and does not fail the load.
    const Case cases[] = {
        {"plain", "1.5 -2 3e1 4", true, {1.5f, -2.0f, 30.0f, 4.0f}},
        {"one trailing space", "1 2 3 4 ", true, {1, 2, 3, 4}},
        {"carriage return", "1 2 3 4\r", true, {1, 2, 3, 4}},
        {"trailing letters", "12abc 2 3 4x", true, {12, 2, 3, 4}},
        {"no number", "a 2 3 4", true, {0, 2, 3, 4}},
        {"five numbers", "1 2 3 4 5", false, {}},
        {"three numbers", "1 2 3", false, {}},
        {"two trailing spaces", "1 2 3 4  ", false, {}},
        {"space and carriage return", "1 2 3 4 \r", false, {}},
    };
    for (const Case& c : cases) {
        std::string text = ninePoints();
        // The 5 skips "PNT4=", so just the value up to the line end is replaced.
        const size_t at = text.find("PNT4=") + 5;
        text.replace(at, text.find('\n', at) - at, c.value);
        tagLenPar r;
        ASSERT_EQ(load(text, r), c.ok) << c.name;
        if (!c.ok) continue;
        const tagCalData& p = r.corTerms.cal3[4];
        EXPECT_EQ(p.xSet, c.point.xSet) << c.name;
        EXPECT_EQ(p.ySet, c.point.ySet) << c.name;
        EXPECT_EQ(p.xReal, c.point.xReal) << c.name;
        EXPECT_EQ(p.yReal, c.point.yReal) << c.name;
    }
}

TEST_F(CorFileTest, EqualScaleLines) {
    // The keys are appended to the nine points and therefore read from [Cal3]. The check is a
    // std::function so that each case can look at different entries.
    struct Case { const char* name; std::string keys; double galvoSize; std::function<void(const tagCorTables&)> check; };
    const Case cases[] = {
        {"21 lines without keys", "LineCount=21\n", 100.0,
         [](const tagCorTables& t) {
             EXPECT_EQ(t.lineCount, 21);
             for (int i = 0; i < 21; ++i) {
                 // Without keys the lines are spread evenly over the record's galvoSize: 100 / 20
                 // gives a pitch of 5, from -50 to 50.
                 EXPECT_EQ(t.lineSetX[i], -50.0 + 5.0 * i) << i;
                 EXPECT_EQ(t.lineSetY[i], -50.0 + 5.0 * i) << i;
                 EXPECT_EQ(t.lineActualX[i], -100000.0);
                 EXPECT_EQ(t.lineRatioY[i], 1.0);
             }
             EXPECT_EQ(t.lineSetX[21], 0.0);
         }},
        {"keys override", "LineCount=3\nXT1=7\nYA2=8.5\nXR0=2\n", 200.0,
         [](const tagCorTables& t) {
             // A size of 200 with three lines gives -100, 0 and 100. XT1 replaces the middle X
             // line alone; the Y line at the same index keeps its 0.
             EXPECT_EQ(t.lineSetX[0], -100.0);
             EXPECT_EQ(t.lineSetX[1], 7.0);
             EXPECT_EQ(t.lineSetY[1], 0.0);
             EXPECT_EQ(t.lineActualY[2], 8.5);
             EXPECT_EQ(t.lineRatioX[0], 2.0);
         }},
        {"one line reads no keys", "LineCount=1\nXT0=7\n", 100.0,
         [](const tagCorTables& t) {
             // The pitch divides by the count minus one, which is 0 here. The count is stored, but
             // the positions stay at 0.
             EXPECT_EQ(t.lineCount, 1);
             EXPECT_EQ(t.lineSetX[0], 0.0);
         }},
        {"more than the table", "LineCount=150\n", 149.0,
         [](const tagCorTables& t) {
             EXPECT_EQ(t.lineCount, 150);
             EXPECT_EQ(t.lineSetX[99], static_cast<double>(static_cast<float>(-74.5 + 99.0)));
         }},
    };
    for (const Case& c : cases) {
        tagLenPar r;
        r.galvoSize = c.galvoSize;
        ASSERT_TRUE(load(ninePoints() + c.keys, r)) << c.name;
        c.check(r.corTables);
    }
}

TEST_F(CorFileTest, CompleteGridSectionsBecomeTables) {
    tagLenPar r;
    r.stacks.resize(1);  // the text reader appends; emptying is the binary loader's job
    // The 9, 17 and 33 grids each lack at least one point and are skipped without failing the
    // load. The order 9.9 is cut to 9, and a grid is enabled when its size is not above that.
    ASSERT_TRUE(load("[CalCoefs]\norder=9.9\n" + ninePoints() + gridSection(25) + gridSection(9, 80) +
                         gridSection(5) + gridSection(17, 0) + "[Cal33]\nPNT0=1 2 3 4\n",
                     r));
    // The entry present before the load stays at index 0; the grids of size 5 and 25 follow it.
    ASSERT_EQ(r.stacks.size(), 3u);
    EXPECT_EQ(r.stacks[1].nSize, 5) << "grids come in the order 5, 9, 17, 33, 65, 25";
    EXPECT_EQ(r.stacks[1].bEnable, 1);
    EXPECT_EQ(r.stacks[1].points.size(), 25u);
    EXPECT_EQ(r.stacks[1].points[24].xSet, 24.0f);
    EXPECT_EQ(r.stacks[2].nSize, 25);
    EXPECT_EQ(r.stacks[2].bEnable, 0) << "25 is above the order 9";
    EXPECT_EQ(r.stacks[2].points.size(), 625u);

    tagLenPar defaults;
    ASSERT_TRUE(load(ninePoints() + gridSection(5), defaults));
    ASSERT_EQ(defaults.stacks.size(), 1u);
    EXPECT_EQ(defaults.stacks[0].bEnable, 0) << "the default order 3 enables nothing";
}
