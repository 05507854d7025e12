// The control data of a parameter set: its defaults and stored form.
#include "qovlink/qovMarkCtrlData.h"

#include "qovTestSupport.h"
#include "testing/scriptedErrorHandler.h"

using qov_test::loadText;
using qov_test::saved;

TEST(QovMarkCtrlData, DefaultsAndStoredForm) {
    const QovMarkCtrlData data;
    // The whole text is compared, so a renamed key, changed default or different key order fails
    // here.
    EXPECT_EQ(saved(data),
              R"({"markType":1,"bAsyn":true,"bOnline":true,"markCount":1,"bContinuousMark":false,)"
              R"("bSelectMark":false,"bRedLightMark":false,"bSimulateMark":false,"bNoLightMode":false,)"
              R"("pointTime":100,"ctrlExtParam":{}})");
    // An empty holder is still written, as the empty ctrlExtParam object above; mrPara has no key
    // there.
    EXPECT_TRUE(data.extParam.empty());
    EXPECT_TRUE(data.mrPara.empty());
}

TEST(QovMarkCtrlData, WithoutExtensionObjectStillLoads) {
    testing_fakes::ScriptedErrorHandler handler;
    QovMarkCtrlData data;
    // 11 and 5 differ from the default 1, so they must come from the text; bAsyn is absent and
    // stays true.
    EXPECT_EQ(loadText(data, R"({"markType":11,"markCount":5})"), 0u);
    EXPECT_EQ(data.markType, 11);
    EXPECT_EQ(data.markCount, 5u);
    EXPECT_TRUE(data.bAsyn);
}

TEST(QovMarkCtrlData, SyncExtParamFillsTheModeHolder) {
    QovMarkCtrlData data;
    data.syncExtParam();
    // The cast gives null for an empty holder as well as for another type.
    EXPECT_NE(dynamic_cast<const QovMarkCtrlExtParam*>(data.extParam.get()), nullptr);
    EXPECT_EQ(saved(data), saved(QovMarkCtrlData())) << "the holders are not stored";
}
