// Galvo configuration: the values derived from the resolution, and the correction-file
// data that lives beside the serialised members.
#include "param/galvoParam.h"

#include <climits>

#include "recordTestSupport.h"
#include "testing/scriptedErrorHandler.h"

using namespace record_test;

// One call to setResolution refreshes the half range, its square and the units per millimetre
// together. The expected values are compared exactly, without a tolerance.
TEST(GalvoParamResolution, DerivedValuesFollowTheResolution) {
    struct Case {
        const char* name;
        double galvoSize;
        int resolution;
        int32_t halfRange;
        double halfRangeSquare;
        double unitsPerMm;
    };
    // The half range matches (resolution + 1) / 2, cut towards zero: 65535 and 65536 both give
    // 32768, and INT_MIN gives -1073741823. For INT_MAX the added 1 does not fit in 32 bits, so
    // the sum needs a wider type, as does the square of 2^30.
    const Case cases[] = {
        {"default field", 120.0, 65535, 32768, 1073741824.0, 546.125},
        {"even resolution rounds the half down", 120.0, 65536, 32768, 1073741824.0, 65536.0 / 120.0},
        {"zero", 120.0, 0, 0, 0.0, 0.0},
        {"largest int does not overflow", 120.0, INT_MAX, 1073741824, 1152921504606846976.0, INT_MAX / 120.0},
        {"smallest int", 120.0, INT_MIN, -1073741823, 1073741823.0 * 1073741823.0, INT_MIN / 120.0},
        {"zero field keeps units per mm", 0.0, 1000, 500, 250000.0, 546.125},
        {"negative field keeps units per mm", -10.0, 1000, 500, 250000.0, 546.125},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GalvoParam g;
        // The size has to be set before the resolution, because units per millimetre is worked out
        // during that call: 65535 / 120 = 546.125. With a size of zero or less there is no
        // division and the earlier value stays.
        g.galvoSize = c.galvoSize;
        g.setResolution(c.resolution);
        EXPECT_EQ(g.nResolution, c.resolution);
        EXPECT_EQ(g.nHalfRange, c.halfRange);
        EXPECT_EQ(g.halfRangeSquare, c.halfRangeSquare);
        EXPECT_EQ(g.unitsPerMm, c.unitsPerMm);
    }
}

TEST(GalvoParamResolution, LoadDerivesOnlyFromAResolutionItRead) {
    // Built without the abort answer that the golden test passes. The loads below go past a
    // failing key and still return 0.
    testing_fakes::ScriptedErrorHandler handler;
    {
        SCOPED_TRACE("a resolution read derives with the field size read before it");
        GalvoParam g;
        // Key order matters: the size of 100 is already in place when the resolution is read, so
        // the division uses 100 and not the default 120.
        EXPECT_EQ(g.load(parse(R"({"galvoSize":100.0,"nResolution":2147483647})")), 0u);
        EXPECT_EQ(g.nHalfRange, 1073741824);
        EXPECT_EQ(g.unitsPerMm, 2147483647 / 100.0);
    }
    {
        SCOPED_TRACE("a resolution that fails leaves the derived values, though the size changed");
        GalvoParam g;
        // The quoted number is not accepted as a resolution, yet the key after it is still read.
        // The record then holds a size of 100 beside 546.125, which belongs to the default size of
        // 120.
        EXPECT_EQ(g.load(parse(R"({"galvoSize":100.0,"nResolution":"4095","bXInvert":true})")), 0u);
        EXPECT_EQ(g.galvoSize, 100.0);
        EXPECT_EQ(g.nResolution, 65535);
        EXPECT_EQ(g.unitsPerMm, 546.125);
        EXPECT_TRUE(g.bXInvert);
    }
    {
        SCOPED_TRACE("a resolution beyond 32 bits fails the key");
        GalvoParam g;
        // This is 2^32, whose low 32 bits are all zero. Cutting it down would silently store a
        // resolution of 0, so the value must be refused and the defaults kept.
        EXPECT_EQ(g.load(parse(R"({"nResolution":4294967296})")), 0u);
        EXPECT_EQ(g.nResolution, 65535);
        EXPECT_EQ(g.nHalfRange, 32768);
    }
}

TEST(GalvoParamCorrection, FileDataStaysOutOfTheSavedFormAndSurvivesALoad) {
    GalvoParam g;
    // The terms, the stacks and the tables each get values of their own, so that data from any of
    // these groups would show if it slipped into the saved text.
    GalvoCorData cor;
    cor.terms.fileXInvert = 1;
    cor.terms.cal3[4] = {1.f, 2.f, 3.f, 4.f};
    cor.terms.s[7] = 0.5;
    cor.stacks.push_back(StackData{2, 1, {{1.f, 1.f, 1.f, 1.f}, {}, {}, {}}});
    cor.tables.lineCount = 3;
    cor.tables.lineRatioY[99] = 1.25;
    g.setCorrection(cor);

    const std::string text = saved(g);
    EXPECT_EQ(text, saved(GalvoParam{}));

    const GalvoParam before = g;
    // Loading a default record's text puts the serialised members back to what they already were,
    // so a difference afterwards could only come from the correction data being touched.
    EXPECT_EQ(g.load(parse(saved(GalvoParam{}))), 0u);
    EXPECT_TRUE(g == before);
    EXPECT_EQ(g.correctionStamp(), before.correctionStamp()) << "a load of the saved form leaves the data alone";
}

// The stamp stands for the correction data: a copy keeps it, every replacement changes it, and
// records whose data was set apart still compare by content.
TEST(GalvoParamCorrection, EveryReplacementGetsANewStamp) {
    GalvoParam a;
    // A record that was never given correction data has stamp 0, so setting data must produce a
    // different value.
    EXPECT_EQ(a.correctionStamp(), 0u);
    GalvoCorData cor;
    cor.stacks.resize(1);
    a.setCorrection(cor);
    const uint64_t first = a.correctionStamp();
    EXPECT_NE(first, 0u);
    GalvoParam copy = a;
    EXPECT_EQ(copy.correctionStamp(), first);
    // The content is the same but the stamp is new, and the records still compare equal, so
    // equality looks at the data and not at the stamp. An equal stamp means the data was copied
    // along, while a different one does not prove that the data differs.
    copy.setCorrection(cor);
    EXPECT_NE(copy.correctionStamp(), first) << "the same data set again is still a replacement";
    EXPECT_TRUE(copy == a);
    cor.stacks[0].nSize = 3;
    copy.setCorrection(cor);
    EXPECT_FALSE(copy == a);
    // Assignment brings over the stamp and the data together, so the stamp keeps standing for the
    // stacks beside it.
    a = copy;
    EXPECT_EQ(a.correctionStamp(), copy.correctionStamp());
    EXPECT_EQ(a.corStacks()[0].nSize, 3);
}
