// A fresh parameter set as a job or a missing file gets it: the counts and the records that
// must agree with each other (every value is held against the golden file in qovParamTest).
#include "qovlink/qovParam.h"

#include "qovTestSupport.h"

#include <string>
#include <vector>

using qov_test::parse;
using qov_test::saved;

TEST(QovParamDefaults, OneDefaultEntryAndTwoTablesOf32Pens) {
    const QovParam set;
    ASSERT_EQ(set.tolmPars.size(), 1u);
    EXPECT_EQ(set.tolmPars[0].parName, "default");
    for (const QovPenArray* table : {&set.penPars, &set.defalutPenPars}) {
        ASSERT_EQ(table->size(), 32u);
        for (size_t i = 0; i < table->size(); ++i) EXPECT_EQ((*table)[i].penId, int32_t(i));
    }
    EXPECT_TRUE(set.associatePars.empty());

    const QovMarkCtrlData& job = set.ctrlData;
    EXPECT_EQ(job.markType, 1);
    EXPECT_TRUE(job.bAsyn);
    EXPECT_TRUE(job.bOnline);
    EXPECT_EQ(job.markCount, 1u);
    EXPECT_EQ(job.pointTime, 100u);
    EXPECT_FALSE(job.bContinuousMark || job.bSelectMark || job.bRedLightMark || job.bSimulateMark || job.bNoLightMode);
    EXPECT_TRUE(job.extParam.empty());
    EXPECT_TRUE(job.mrPara.empty());

    EXPECT_EQ(set.sysPar.logFileMaxNum, 7);
    EXPECT_EQ(set.sysPar.defaultImageDPI, 300);
}

TEST(QovParamDefaults, FollowUpAxesAreEnabledAndAlike) {
    const M2JPar par;
    const std::string first = saved(par.arPar[0]);
    for (const MOAXPAR& axis : par.arPar) {
        EXPECT_TRUE(axis.bEnable);
        EXPECT_EQ(saved(axis), first);
    }
    EXPECT_EQ(par.fPrecision, double(0.001f)) << "the single-precision value, widened";
    EXPECT_EQ(par.fStripeWidth, double(0.2f));
}

TEST(QovParamDefaults, ExtensionAxesAndRotateAndMoveRecordsAreAlike) {
    const QovExtMarkerParam par;
    const std::string axis = saved(par.rotMoveParExt);
    for (const ExtAxisPar* a : {&par.rollerParExt, &par.clampParExt, &par.axisZParExt}) EXPECT_EQ(saved(*a), axis);
    const std::string move = saved(par.rotMovePar);
    for (const QovRotMoveCtrlData* m : {&par.rollerPar, &par.clampPar}) EXPECT_EQ(saved(*m), move);
    EXPECT_EQ(par.supRulerPar.rType, 0) << "the ruler kind has a defined value";
}

// The width factor of a rotate-and-move record is 1 when new, goes with copies and is never
// stored.
TEST(QovParamDefaults, WidthFactorIsKeptByCopiesOnly) {
    QovRotMoveCtrlData rec;
    EXPECT_EQ(rec.fWidthFactor, 1.0f);
    rec.fWidthFactor = 2.5f;
    const QovRotMoveCtrlData copy = rec;
    EXPECT_EQ(copy.fWidthFactor, 2.5f);

    const std::string text = saved(rec);
    EXPECT_EQ(text, saved(QovRotMoveCtrlData())) << "the stored form has no width factor";
    QovRotMoveCtrlData back;
    back.fWidthFactor = 3.0f;
    ASSERT_EQ(back.load(parse(text)), 0u);
    EXPECT_EQ(back.fWidthFactor, 3.0f);
}
