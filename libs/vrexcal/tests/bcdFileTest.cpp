// Binary correction files: the exact byte layout, loading of damaged files, and saves that keep the old file.
#include "vrexcal/bcdFile.h"

#include "testFiles.h"

#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <sys/resource.h>

using namespace vrexcal;
using namespace vrexcal::testing;

namespace {

constexpr double kHalfPi = 1.5707963267948966;

// Every point is derived from base and its index, so a point stored at the wrong index or a mix-up
// of two tables with different bases shows up in the comparison.
tagStack grid(int n, int enable, float base) {
    tagStack s;
    s.nSize = n;
    s.bEnable = enable;
    for (int i = 0; i < n * n; ++i) s.points.push_back({base + i, base - i, base + 0.5f * i, base - 0.25f * i});
    return s;
}

// A record whose stored fields all differ from a new record's, so a field written at the wrong place shows.
tagLenPar distinctRecord() {
    tagLenPar r;
    r.galvoSize = 163.5;
    r.calibSize = 120.25;
    r.nResolution = 1048575;
    // The half range and the squared range must fit the resolution, here (1048575 + 1) / 2 =
    // 524288, because the reload is compared with these values.
    r.nHalfRange = 524288;
    r.dRangeSq = 1048575.0 * 1048575.0;
    // The flags are chosen so that the three stored words differ: swap is set only for the
    // parameters, the X mirror only for the file, and the Y mirror for both.
    r.nXYFlip = 1;
    r.nYInvert = 1;
    r.corTerms.fileXInvert = 1;
    r.corTerms.fileYInvert = 1;
    // Halves, quarters and eighths are exact in float, so the tests can compare them with
    // EXPECT_EQ.
    for (int i = 0; i < 9; ++i) r.corTerms.cal3[i] = {i + 0.5f, i + 0.25f, -i - 0.5f, -i - 0.125f};
    double v = 1000.0;
    tagCorTerms& t = r.corTerms;
    // The list follows the order in the file, eight bytes per value from offset 480: axisXL gets
    // 1000 and y2xAngle, 18 places on, gets 1018 at 480 + 18 * 8 = 624.
    for (double* d : {&t.axisXL, &t.axisXR, &t.axisYT, &t.axisYB, &t.oX, &t.oY, &t.sXL, &t.sXR, &t.sX, &t.sYT,
                      &t.sYB, &t.sY, &t.tXL, &t.tXR, &t.tYT, &t.tYB, &t.pLX, &t.pLY, &t.y2xAngle}) {
        *d = v++;
    }
    // The three arrays get separate number ranges (10 and 20, 30, 60), so a value read from the
    // neighbouring array cannot pass for the right one.
    for (int i = 0; i < 5; ++i) t.coefX[i] = 10.0 + i, t.coefY[i] = 20.0 + i;
    for (int i = 0; i < 20; ++i) t.k[i] = 30.0 + i;
    for (int i = 0; i < 8; ++i) t.s[i] = 60.0 + i;
    r.corTables.bLineScaleCor = 1;
    r.corTables.lineCount = 3;
    for (int i = 0; i < 3; ++i) {
        r.corTables.lineSetX[i] = i + 0.1;
        r.corTables.lineSetY[i] = i + 0.2;
        r.corTables.lineActualX[i] = i + 0.3;
        r.corTables.lineActualY[i] = i + 0.4;
    }
    return r;
}

// Field by field: the padding after cal3 is not part of the content.
bool sameTerms(const tagCorTerms& a, const tagCorTerms& b) {
    // From coefX to the end of the struct the bytes are compared in one go, which holds only while
    // no padding lies in that part. Being bytewise, it also tells 0.0 from -0.0.
    const size_t doubles = offsetof(tagCorTerms, coefX);
    return a.fileXYFlip == b.fileXYFlip && a.fileXInvert == b.fileXInvert && a.fileYInvert == b.fileYInvert &&
           std::memcmp(a.cal3, b.cal3, sizeof(a.cal3)) == 0 &&
           std::memcmp(reinterpret_cast<const char*>(&a) + doubles, reinterpret_cast<const char*>(&b) + doubles,
                       sizeof(tagCorTerms) - doubles) == 0;
}

void expectSameFileContent(const tagLenPar& a, const tagLenPar& b) {
    EXPECT_EQ(a.galvoSize, b.galvoSize);
    EXPECT_EQ(a.calibSize, b.calibSize);
    EXPECT_EQ(a.nResolution, b.nResolution);
    EXPECT_EQ(a.nHalfRange, b.nHalfRange);
    EXPECT_EQ(a.dRangeSq, b.dRangeSq);
    EXPECT_EQ(a.nXYFlip, b.nXYFlip);
    EXPECT_EQ(a.nXInvert, b.nXInvert);
    EXPECT_EQ(a.nYInvert, b.nYInvert);
    EXPECT_TRUE(sameTerms(a.corTerms, b.corTerms));
    EXPECT_EQ(a.corTables.bLineScaleCor, b.corTables.bLineScaleCor);
    EXPECT_EQ(a.corTables.lineCount, b.corTables.lineCount);
    // The stored count may be 150 or -5, so it is clamped before it is used to index the arrays of
    // kLineTableSize entries.
    const int n = std::max(0, std::min(a.corTables.lineCount, kLineTableSize));
    for (int i = 0; i < n; ++i) {
        EXPECT_EQ(a.corTables.lineSetX[i], b.corTables.lineSetX[i]);
        EXPECT_EQ(a.corTables.lineActualY[i], b.corTables.lineActualY[i]);
    }
    // A fatal check here leaves only this helper, before b.stacks is indexed past its end; the
    // calling test goes on.
    ASSERT_EQ(a.stacks.size(), b.stacks.size());
    for (size_t i = 0; i < a.stacks.size(); ++i) {
        EXPECT_EQ(a.stacks[i].nSize, b.stacks[i].nSize);
        EXPECT_EQ(a.stacks[i].bEnable, b.stacks[i].bEnable);
        ASSERT_EQ(a.stacks[i].points.size(), b.stacks[i].points.size());
        EXPECT_EQ(0, std::memcmp(a.stacks[i].points.data(), b.stacks[i].points.data(),
                                 a.stacks[i].points.size() * sizeof(tagCalData)));
    }
}

// A record that differs from every file of the tests in the fields a load may touch.
tagLenPar otherRecord() {
    // The half range of 1 does not fit the resolution, and one grid table is present, so a load
    // that forgets to recompute the one or clear the other is noticed.
    tagLenPar r;
    r.galvoSize = 300.0;
    r.calibSize = 250.0;
    r.nResolution = 70000;
    r.nHalfRange = 1;
    r.corTerms.axisXL = -7.0;
    r.corTables.lineCount = 42;
    r.stacks.push_back(grid(5, 0, 9.0f));
    return r;
}

class BcdFileTest : public ::testing::Test {
protected:
    // dir must stay declared before path, because members are initialised in declaration order and
    // path is built from dir. GoogleTest creates a new fixture object for each test.
    TempDir dir;
    std::string path = dir.file("lens.bcd");
};

}  // namespace

TEST_F(BcdFileTest, NewRecordSavesTheExactLayoutAndReloads) {
    const tagLenPar fresh;
    ASSERT_TRUE(CBcdFile::SaveBcdFile(path.c_str(), fresh));
    const std::vector<uint8_t> b = readBytes(path);
    // A new record has 21 line entries of four doubles, 4100 + 672 = 4772 bytes, and without grid
    // tables the file ends there.
    ASSERT_EQ(b.size(), 4100u + 21 * 32);
    EXPECT_EQ(std::string(b.begin(), b.begin() + 7), "QORMEFT");
    EXPECT_EQ(b[7], 0);
    EXPECT_EQ(le<double>(b, 10), 100.0);
    EXPECT_EQ(le<double>(b, 18), 80.0);
    EXPECT_EQ(le<double>(b, 26), 0.0);
    EXPECT_EQ(le<int32_t>(b, 34), 21);
    EXPECT_EQ(le<int32_t>(b, 38), 65535);
    EXPECT_EQ(le<double>(b, 54), 4.0);
    EXPECT_EQ(le<double>(b, 400 + 2 * 8), 1.0);  // coefX[2]
    EXPECT_EQ(le<double>(b, 480), 50.0);         // axisXL
    EXPECT_EQ(le<double>(b, 624), kHalfPi);      // y2xAngle
    // These bytes are samples from the gaps: 8 and 9 after the format byte, 62 to 255 before the
    // cal3 points, and 856 to 4095 before the line block. They must be written as zeros, not as
    // leftover memory.
    for (size_t at : {size_t(8), size_t(9), size_t(62), size_t(255), size_t(856), size_t(4095)}) EXPECT_EQ(b[at], 0) << at;

    // Loading into a record with foreign values shows any field the load fails to set; a new
    // record would hide it behind equal defaults.
    tagLenPar back = otherRecord();
    ASSERT_TRUE(CBcdFile::LoadBcdFile(path.c_str(), back));
    expectSameFileContent(back, fresh);
    EXPECT_TRUE(back.stacks.empty());
    EXPECT_EQ(back.corTables.lineCount, 21);
}

TEST_F(BcdFileTest, EveryStoredFieldSitsAtItsOffset) {
    tagLenPar r = distinctRecord();
    r.stacks = {grid(5, 1, 1.0f), grid(9, 0, 2.0f)};
    ASSERT_TRUE(CBcdFile::SaveBcdFile(path.c_str(), r));
    const std::vector<uint8_t> b = readBytes(path);
    // With grid tables present the first one starts at the fixed offset 64000. Each takes an
    // 8-byte header and 16 bytes per point, so the second starts at 64000 + 8 + 25 * 16 = 64408.
    ASSERT_EQ(b.size(), 64000u + 8 + 25 * 16 + 8 + 81 * 16);
    EXPECT_EQ(le<double>(b, 10), 163.5);
    EXPECT_EQ(le<double>(b, 18), 120.25);
    EXPECT_EQ(le<int32_t>(b, 34), 3);
    EXPECT_EQ(le<int32_t>(b, 38), 1048575);
    // Each flag word holds the parameter flag in its lowest byte and the file flag in the next
    // one, so the Y mirror, set on both sides, reads 0x101.
    EXPECT_EQ(le<uint32_t>(b, 42), 0x001u);  // swap: parameter 1, file 0
    EXPECT_EQ(le<uint32_t>(b, 46), 0x100u);  // X mirror: parameter 0, file 1
    EXPECT_EQ(le<uint32_t>(b, 50), 0x101u);
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(le<float>(b, 256 + 16 * i), i + 0.5f);
        EXPECT_EQ(le<float>(b, 256 + 16 * i + 12), -i - 0.125f);
    }
    struct Field { size_t at; double value; };
    // Arrays are checked at their first and last elements, which fixes both start and length: k
    // runs from 632 to 632 + 19 * 8 = 784, where the value is 30 + 19 = 49.
    for (const Field& f : {Field{400, 10}, {432, 14}, {440, 20}, {480, 1000}, {488, 1001}, {496, 1002}, {504, 1003},
                           {512, 1004}, {520, 1005}, {528, 1006}, {536, 1007}, {544, 1008}, {552, 1009},
                           {560, 1010}, {568, 1011}, {576, 1012}, {584, 1013}, {592, 1014}, {600, 1015},
                           {608, 1016}, {616, 1017}, {624, 1018}, {632, 30}, {784, 49}, {792, 60}, {848, 67}}) {
        EXPECT_EQ(le<double>(b, f.at), f.value) << "offset " << f.at;
    }
    EXPECT_EQ(le<int32_t>(b, 4096), 1);
    EXPECT_EQ(le<double>(b, 4100), 0.1);
    // Line entries are stored entry by entry, 32 bytes each, not array by array. The last double
    // of entry 2 is lineActualY[2], 2 + 0.4.
    EXPECT_EQ(le<double>(b, 4100 + 32 * 2 + 24), 2.4);
    EXPECT_EQ(le<double>(b, 4100 + 32 * 3), 0.0);  // no fourth entry
    // The index at 60000 holds the table count and then one size per table; each size is stored
    // again in the header of its own table.
    EXPECT_EQ(le<int32_t>(b, 60000), 2);
    EXPECT_EQ(le<int32_t>(b, 60004), 5);
    EXPECT_EQ(le<int32_t>(b, 60008), 9);
    EXPECT_EQ(le<int32_t>(b, 64000), 5);
    EXPECT_EQ(le<int32_t>(b, 64004), 1);
    // This is the second float of the last point, index 24, of the first table: base - i = 1 - 24
    // = -23.
    EXPECT_EQ(le<float>(b, 64008 + 16 * 24 + 4), 1.0f - 24);
    EXPECT_EQ(le<int32_t>(b, 64408), 9);
    EXPECT_EQ(le<int32_t>(b, 64412), 0);

    tagLenPar back = otherRecord();
    ASSERT_TRUE(CBcdFile::LoadBcdFile(path.c_str(), back));
    expectSameFileContent(back, r);
    EXPECT_EQ(back.nHalfRange, 524288);
}

TEST_F(BcdFileTest, LineCountsOutsideTheTableWriteAndReadAtMostOneHundredEntries) {
    struct Case { int32_t lineCount; size_t size; int entries; };
    // The count itself is stored as given while the entries are limited to the table: 150 stays
    // 150 but writes 100 entries, 4100 + 3200 = 7300 bytes, and -5 writes none.
    for (const Case& c : {Case{150, 4100 + 3200, 100}, Case{100, 4100 + 3200, 100}, Case{0, 4100, 0},
                          Case{-5, 4100, 0}}) {
        tagLenPar r;
        r.corTables.lineCount = c.lineCount;
        for (int i = 0; i < kLineTableSize; ++i) r.corTables.lineSetX[i] = i + 1;
        ASSERT_TRUE(CBcdFile::SaveBcdFile(path.c_str(), r)) << c.lineCount;
        EXPECT_EQ(readBytes(path).size(), c.size) << c.lineCount;
        tagLenPar back;
        // The -1 marks entries the load must leave alone, so reading past the stored entries would
        // show as a changed value.
        for (int i = 0; i < kLineTableSize; ++i) back.corTables.lineSetX[i] = -1;
        ASSERT_TRUE(CBcdFile::LoadBcdFile(path.c_str(), back)) << c.lineCount;
        EXPECT_EQ(back.corTables.lineCount, c.lineCount);
        for (int i = 0; i < kLineTableSize; ++i) {
            EXPECT_EQ(back.corTables.lineSetX[i], i < c.entries ? i + 1 : -1) << c.lineCount << " entry " << i;
        }
    }
}

// Each case edits the bytes of a valid file with two grid tables and says what the load gives.
TEST_F(BcdFileTest, LoadTable) {
    tagLenPar source = distinctRecord();
    source.stacks = {grid(5, 1, 1.0f), grid(9, 0, 2.0f)};
    ASSERT_TRUE(CBcdFile::SaveBcdFile(path.c_str(), source));
    const std::vector<uint8_t> valid = readBytes(path);
    using Edit = std::function<void(std::vector<uint8_t>&)>;
    using Check = std::function<void(const tagLenPar&)>;
    // Builds an edit that shortens the file. The sizes used lie at or just inside the end of a
    // block, so each case stops the load in a different part of the layout.
    auto cut = [](size_t size) { return Edit([size](std::vector<uint8_t>& b) { b.resize(size); }); };
    // Used where the result of the load is all a case has to state; for failing loads the loop
    // below checks the record itself.
    const Check none = [](const tagLenPar&) {};
    struct Case {
        const char* name;
        Edit edit;
        bool ok;
        Check check;
    };
    const Case cases[] = {
        {"unchanged", [](std::vector<uint8_t>&) {}, true, [&](const tagLenPar& r) { expectSameFileContent(r, source); }},
        {"format byte 0x33", [](std::vector<uint8_t>& b) { b[7] = 0x33; }, false, none},
        {"other format byte", [](std::vector<uint8_t>& b) { b[7] = 0x32; }, true, none},
        {"resolution 4095 rises to 65535", [](std::vector<uint8_t>& b) { putLe<int32_t>(b, 38, 4095); }, true,
         [](const tagLenPar& r) {
             // The derived values must follow the raised resolution and not the 4095 in the file:
             // (65535 + 1) / 2 = 32768.
             EXPECT_EQ(r.nResolution, 65535);
             EXPECT_EQ(r.nHalfRange, 32768);
             EXPECT_EQ(r.dRangeSq, 65535.0 * 65535.0);
         }},
        {"negative resolution rises to 65535", [](std::vector<uint8_t>& b) { putLe<int32_t>(b, 38, -1); }, true,
         [](const tagLenPar& r) { EXPECT_EQ(r.nResolution, 65535); }},
        {"tiny sizes keep the old values",
         [](std::vector<uint8_t>& b) {
             putLe<double>(b, 10, 1.0);
             putLe<double>(b, 18, 0.5);
         },
         true,
         [](const tagLenPar& r) {
             // 300 and 250 come from otherRecord, which the loop passes to every load.
             EXPECT_EQ(r.galvoSize, 300.0);
             EXPECT_EQ(r.calibSize, 250.0);
         }},
        {"flag words keep only their two low bytes", [](std::vector<uint8_t>& b) { putLe<uint32_t>(b, 42, 0xABCD0302); },
         true,
         [](const tagLenPar& r) {
             // 0xABCD0302 splits into 02 for the parameter flag and 03 for the file flag, and the
             // upper half is dropped. The values are kept as read and not reduced to 0 or 1.
             EXPECT_EQ(r.nXYFlip, 2);
             EXPECT_EQ(r.corTerms.fileXYFlip, 3);
         }},
        {"table header size wins over the index", [](std::vector<uint8_t>& b) { putLe<int32_t>(b, 60004, 9); }, true,
         [](const tagLenPar& r) { EXPECT_EQ(r.stacks.at(0).nSize, 5); }},
        {"no grid count is no tables", [](std::vector<uint8_t>& b) { putLe<int32_t>(b, 60000, 0); }, true,
         [](const tagLenPar& r) { EXPECT_TRUE(r.stacks.empty()); }},
        {"shorter than the magic, read as text", cut(6), false, none},
        {"header cut", cut(61), false, none},
        {"terms cut", cut(855), false, none},
        {"line scale cut", cut(4099), false, none},
        {"line entries cut", cut(4100 + 3 * 32 - 1), false, none},
        {"between the lines and the grid count", cut(5000), false, none},
        {"grid sizes cut", cut(60006), false, none},
        {"first table cut", cut(64000 + 8 + 25 * 16 - 1), false, none},
        {"second table header cut", cut(64408 + 4), false, none},
        {"second table cut", cut(valid.size() - 1), false, none},
        {"seven tables", [](std::vector<uint8_t>& b) { putLe<int32_t>(b, 60000, 7); }, false, none},
        {"huge table count", [](std::vector<uint8_t>& b) { putLe<int32_t>(b, 60000, 0x7FFFFFFF); }, false, none},
        {"index size not a grid size", [](std::vector<uint8_t>& b) { putLe<int32_t>(b, 60008, 7); }, false, none},
        {"huge header size", [](std::vector<uint8_t>& b) { putLe<int32_t>(b, 64000, 0x40000000); }, false, none},
        {"header size larger than the file holds", [](std::vector<uint8_t>& b) { putLe<int32_t>(b, 64408, 65); },
         false, none},
    };
    for (const Case& c : cases) {
        // Each case edits its own copy of the valid bytes, so edits do not add up from one case to
        // the next.
        std::vector<uint8_t> bytes = valid;
        c.edit(bytes);
        writeBytes(path, bytes);
        tagLenPar r = otherRecord();
        const tagLenPar before = r;
        // A non-fatal check lets the remaining cases run, and the case name tells which one
        // failed.
        EXPECT_EQ(CBcdFile::LoadBcdFile(path.c_str(), r), c.ok) << c.name;
        if (c.ok) {
            c.check(r);
        } else {
            // A failed load leaves the record as it was, grid tables included.
            expectSameFileContent(r, before);
            EXPECT_EQ(r.corTables.lineCount, 42) << c.name;
        }
    }
}

TEST_F(BcdFileTest, MissingFileFailsAndKeepsTheRecord) {
    tagLenPar r = otherRecord();
    EXPECT_FALSE(CBcdFile::LoadBcdFile(dir.file("none.bcd").c_str(), r));
    // The single grid table of otherRecord must survive, which shows that the load did not clear
    // the record before it found the file missing.
    EXPECT_EQ(r.stacks.size(), 1u);
    EXPECT_FALSE(CBcdFile::LoadBcdFile(nullptr, r));
}

TEST_F(BcdFileTest, TextFileIsRefittedAndSavedAgainAsBinary) {
    writeText(path,
              "[CalCoefs]\nValSize=80\n[Cal3]\n"
              "PNT0=-40 40 -40 40\nPNT1=0 40 0 40\nPNT2=40 40 40 40\n"
              "PNT3=-40 0 -39 0\nPNT4=0 0 0 0\nPNT5=40 0 41 0\n"
              "PNT6=-40 -40 -40 -40\nPNT7=0 -40 0 -40\nPNT8=40 -40 40 -40\n");
    tagLenPar r;
    // A stale coefficient the fit has to replace; if the load only read the points, the 99 would
    // still be there.
    r.corTerms.coefX[1] = 99.0;
    ASSERT_TRUE(CBcdFile::LoadBcdFile(path.c_str(), r));
    EXPECT_EQ(r.corTerms.coefX[0], 1.0);  // the fit ran
    // Only PNT3 and PNT5 are off, with 39 and 41 in place of 40. The expected value is the
    // least-squares solution c of c * u = -1 for u = 39 * 39 = 1521 and u = 41 * 41 = 1681, about
    // -0.000623.
    EXPECT_NEAR(r.corTerms.coefX[1], -(1521.0 + 1681.0) / (1521.0 * 1521.0 + 1681.0 * 1681.0), 1e-12);
    // The distance of PNT3 from the centre, taken from its third number, -39.
    EXPECT_EQ(r.corTerms.axisXL, 39.0);
    // Saving to the same path replaces the text file, so the magic read next can only come from
    // the new binary content.
    ASSERT_TRUE(CBcdFile::SaveBcdFile(path.c_str(), r));
    const std::vector<uint8_t> b = readBytes(path);
    EXPECT_EQ(std::string(b.begin(), b.begin() + 7), "QORMEFT");
}

TEST_F(BcdFileTest, TextFileWhosePointsCannotBeFittedFails) {
    std::string text = "[Cal3]\n";
    // All nine points coincide at the origin, which leaves the fit no distance to work with.
    for (int i = 0; i < 9; ++i) text += "PNT" + std::to_string(i) + "=0 0 0 0\n";
    writeText(path, text);
    tagLenPar r = otherRecord();
    EXPECT_FALSE(CBcdFile::LoadBcdFile(path.c_str(), r));
    // The text path must keep the same promise as the binary one: the points are read before the
    // fit fails, yet none of that may reach the caller's record.
    EXPECT_EQ(r.corTerms.axisXL, -7.0);
    EXPECT_EQ(r.stacks.size(), 1u);
}

TEST_F(BcdFileTest, RefusedSavesKeepTheOldFile) {
    const tagLenPar good = distinctRecord();
    ASSERT_TRUE(CBcdFile::SaveBcdFile(path.c_str(), good));
    // The exact bytes are kept, so even a partial overwrite by a refused save is detected.
    const std::vector<uint8_t> old = readBytes(path);

    struct Case { const char* name; std::function<void(tagLenPar&)> edit; };
    const Case cases[] = {
        {"seven tables", [](tagLenPar& r) { r.stacks.assign(7, grid(5, 1, 0.0f)); }},
        {"size outside the grid sizes", [](tagLenPar& r) { r.stacks = {grid(7, 1, 0.0f)}; }},
        {"points short of the size", [](tagLenPar& r) {
             r.stacks = {grid(9, 1, 0.0f)};
             // 80 points remain where a size of 9 calls for 81; writing by size alone would read
             // past the end of the vector.
             r.stacks[0].points.pop_back();
         }},
    };
    for (const Case& c : cases) {
        tagLenPar r = distinctRecord();
        c.edit(r);
        EXPECT_FALSE(CBcdFile::SaveBcdFile(path.c_str(), r)) << c.name;
        EXPECT_EQ(readBytes(path), old) << c.name;
    }
    // The parent folder does not exist, so no file can be created there.
    EXPECT_FALSE(CBcdFile::SaveBcdFile(dir.file("missing/lens.bcd").c_str(), good));
    EXPECT_FALSE(CBcdFile::SaveBcdFile(dir.path().c_str(), good));  // a folder is no file
}

TEST_F(BcdFileTest, WriteErrorsAreReportedAndKeepTheOldFile) {
    ASSERT_TRUE(CBcdFile::SaveBcdFile(path.c_str(), tagLenPar()));
    const std::vector<uint8_t> old = readBytes(path);
    tagLenPar big;
    // 65 * 65 points make a file of 64000 + 8 + 4225 * 16 = 131608 bytes, far above the limit set
    // below.
    big.stacks = {grid(65, 1, 0.0f)};

    // A file-size limit below the new file makes the write itself fail.
    auto previous = std::signal(SIGXFSZ, SIG_IGN);
    rlimit saved {};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // Only the soft limit is lowered. A process without privileges could not raise a lowered hard
    // limit again, and later tests would inherit it.
    rlimit low = saved;
    low.rlim_cur = 10000;
    // With SIGXFSZ ignored, a write beyond the limit returns an error to the caller; by default
    // the signal would end the test process.
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &low), 0);
    // The result is kept and checked only after the limit and the signal handler are restored, so
    // the checks run under normal conditions.
    const bool ok = CBcdFile::SaveBcdFile(path.c_str(), big);
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previous);

    EXPECT_FALSE(ok);
    EXPECT_EQ(readBytes(path), old);
    // ls -A counts hidden names too, so a temporary file left under any name in the folder makes
    // the count differ from 1.
    EXPECT_EQ(std::system(("test $(ls -A '" + dir.path() + "' | wc -l) -eq 1").c_str()), 0)
        << "the temporary file is removed";
}

TEST_F(BcdFileTest, BaseParametersAreReadAllOrNothing) {
    tagLenPar r;
    r.galvoSize = 175.0;
    r.calibSize = 140.0;
    r.equiCorNum = 33;
    ASSERT_TRUE(CBcdFile::SaveBasePara(path.c_str(), r));
    const std::vector<uint8_t> b = readBytes(path);
    // A base-parameter file ends right after the count, 34 + 4 = 38 bytes.
    ASSERT_EQ(b.size(), 38u);
    EXPECT_EQ(le<double>(b, 26), 4.0);
    EXPECT_EQ(le<int32_t>(b, 34), 33);

    double galvo = -1, calib = -1;
    int32_t count = -1;
    ASSERT_TRUE(CBcdFile::GetBasePara(path.c_str(), galvo, calib, count));
    EXPECT_EQ(galvo, 175.0);
    EXPECT_EQ(calib, 140.0);
    EXPECT_EQ(count, 33);

    // The outputs are reset because values left from the successful read above would hide a write
    // by a failing call.
    galvo = calib = -1;
    count = -1;
    EXPECT_FALSE(CBcdFile::GetBasePara(dir.file("none").c_str(), galvo, calib, count));
    // One byte short: both sizes are complete and only the count is cut, so outputs filled in one
    // by one would show up as changed sizes.
    writeBytes(path, std::vector<uint8_t>(37, 1));
    EXPECT_FALSE(CBcdFile::GetBasePara(path.c_str(), galvo, calib, count));
    EXPECT_EQ(galvo, -1);
    EXPECT_EQ(calib, -1);
    EXPECT_EQ(count, -1);
}

TEST(BcdFileOrderTest, GridSizeByOrderIndex) {
    // Indexes 0 to 5 give 2^(i + 1) + 1, from 3 to 65, and index 6 gives 25, which breaks the
    // pattern. Both 7 and -1 fall back to 3.
    const int expected[] = {3, 5, 9, 17, 33, 65, 25, 3};
    for (int i = 0; i <= 7; ++i) EXPECT_EQ(CBcdFile::GetCalOrder(i), expected[i]) << i;
    EXPECT_EQ(CBcdFile::GetCalOrder(-1), 3);
}
