// The control data, the system parameters and the association records of a parameter set.
#include "qovlink/qovAssociateParam.h"
#include "qovlink/qovMarkCtrlData.h"
#include "qovlink/qovSysParam.h"

#include "qovTestSupport.h"
#include "testing/scriptedErrorHandler.h"

using qov_test::loadText;
using qov_test::parse;
using qov_test::saved;

// Pins the JSON text these small records are stored as, and what loading does with absent or
// out-of-range keys. Cases compare whole saved() strings, so key order counts, or load text into a
// default-built record. A 0 from loadText does not mean that every key was present.
TEST(QovMarkCtrlData, DefaultsAndStoredForm) {
    const QovMarkCtrlData data;
    EXPECT_EQ(saved(data),
              R"({"markType":1,"bAsyn":true,"bOnline":true,"markCount":1,"bContinuousMark":false,)"
              R"("bSelectMark":false,"bRedLightMark":false,"bSimulateMark":false,"bNoLightMode":false,)"
              R"("pointTime":100,"ctrlExtParam":{}})");
    EXPECT_TRUE(data.extParam.empty());
    EXPECT_TRUE(data.mrPara.empty());
}

TEST(QovMarkCtrlData, WithoutExtensionObjectStillLoads) {
    testing_fakes::ScriptedErrorHandler handler;
    QovMarkCtrlData data;
    EXPECT_EQ(loadText(data, R"({"markType":11,"markCount":5})"), 0u);
    EXPECT_EQ(data.markType, 11);
    EXPECT_EQ(data.markCount, 5u);
    EXPECT_TRUE(data.bAsyn);
}

TEST(QovMarkCtrlData, SyncExtParamFillsTheModeHolder) {
    QovMarkCtrlData data;
    data.syncExtParam();
    // The cast also yields null for an empty holder, so this checks both that it was filled and
    // with which type.
    EXPECT_NE(dynamic_cast<const QovMarkCtrlExtParam*>(data.extParam.get()), nullptr);
    EXPECT_EQ(saved(data), saved(QovMarkCtrlData())) << "the holders are not stored";
}

TEST(QovSysParam, MissingKeysKeepTheirDefaults) {
    testing_fakes::ScriptedErrorHandler handler;
    QovSysParam sys;
    EXPECT_EQ(loadText(sys, R"({"logLevel":3})"), 0u);
    EXPECT_EQ(sys.logLevel, 3);
    EXPECT_EQ(sys.smoothLevel, 1);
    EXPECT_EQ(sys.logFileMaxNum, 7);
    EXPECT_EQ(sys.defaultImageDPI, 300);
    // Six keys are stored and the text gives one, so 6 - 1 = 5 codes, one for each missing key.
    EXPECT_EQ(handler.codes().size(), 5u);
}

TEST(QovSysParam, FieldRanges) {
    testing_fakes::ScriptedErrorHandler handler;
    QovSysParam sys;
    ASSERT_EQ(loadText(sys, R"({"defaultImageDPI":65535,"logLevel":256})"), 0u);
    EXPECT_EQ(sys.defaultImageDPI, 65535);
    // Wrapping 256 to 8 bits would give 0, so 1 shows that the default was kept.
    EXPECT_EQ(sys.logLevel, 1) << "a value beyond 8 bits is refused, not wrapped";
    EXPECT_EQ(saved(sys), R"({"commType":0,"logLevel":1,"smoothLevel":1,"logFileMaxNum":7,)"
                          R"("bManualSetTime":false,"defaultImageDPI":65535})");
}

TEST(QovAssociateParam, RoundTrip) {
    QovAssociateParamArray list;
    list.push_back({"card 1", "a.qov", "laser A"});
    const std::string text = saved(list);
    EXPECT_EQ(text, R"({"params":[{"devName":"card 1","docName":"a.qov","paramName":"laser A"}]})");
    QovAssociateParamArray back;
    ASSERT_EQ(loadText(back, text), 0u);
    // Must stop the test on failure, because back[0] below is undefined on an empty list.
    ASSERT_EQ(back.size(), 1u);
    EXPECT_EQ(back[0].paramName, "laser A");
}
