// A whole parameter set: the stored form of a default set against the golden file (keys, their
// order and their historic spellings are a file contract), partial loads and round trips.
#include "qovlink/qovParam.h"

#include "qovTestSupport.h"
#include "testing/scriptedErrorHandler.h"

using qov_test::loadText;
using qov_test::parse;
using qov_test::readData;
using qov_test::saved;

TEST(QovParam, DefaultSetMatchesTheGoldenFile) {
    // Abort on the first failing key: a key the set does not read or write fails the case.
    testing_fakes::ScriptedErrorHandler handler(utils::kErrorAbort);
    const std::string golden = parse(readData("qovParamDefault.json")).stringfy();
    EXPECT_EQ(saved(QovParam()), golden);

    QovParam back;
    ASSERT_EQ(loadText(back, golden), 0u);
    EXPECT_EQ(saved(back), golden);
    EXPECT_TRUE(handler.codes().empty());
}

TEST(QovParam, EmptyObjectLeavesTheSet) {
    testing_fakes::ScriptedErrorHandler handler;
    QovParam set;
    set.sysPar.logLevel = 3;
    const std::string before = saved(set);
    EXPECT_EQ(loadText(set, "{}"), 0u);
    EXPECT_EQ(saved(set), before);
    EXPECT_EQ(handler.codes().size(), 8u);
}

TEST(QovParam, OnlySysParChangesOnlyTheSystemParameters) {
    testing_fakes::ScriptedErrorHandler handler;
    QovParam set;
    QovParam expected;
    expected.sysPar.smoothLevel = 4;
    ASSERT_EQ(loadText(set, R"({"sysPar":{"smoothLevel":4}})"), 0u);
    EXPECT_EQ(saved(set), saved(expected));
}

TEST(QovParam, EditedSetRoundTripsAndCopies) {
    QovParam set;
    set.tolmPars.setParam([] {
        QovTolmParam e;
        e.parName = "laser A";
        e.laserParam.laserType = kLaserMopa;
        return e;
    }());
    set.penPars = QovPenArray(256);
    set.penPars[200].laserFreq = 80.0f;
    set.defalutPenPars.resize(3);
    set.associatePars.push_back({"card", "a.qov", "laser A"});
    set.mjPar.fVelMax = 321;
    set.extMarkerPar.rotDivPar.vDivStep = {4.0f};
    set.ctrlData.markType = 13;

    QovParam back;
    ASSERT_EQ(loadText(back, saved(set)), 0u);
    EXPECT_EQ(saved(back), saved(set));
    EXPECT_EQ(back.penPars.size(), 256u);
    EXPECT_EQ(back.defalutPenPars.size(), 3u);

    QovParam copy;
    copy = set;
    EXPECT_EQ(saved(copy), saved(set)) << "a copy equals its source, follow-up limits included";
}
