// The system parameters of a parameter set.
#include "qovlink/qovSysParam.h"

#include "qovTestSupport.h"
#include "testing/scriptedErrorHandler.h"

using qov_test::loadText;
using qov_test::saved;

// Loads short JSON texts into the system parameters and checks what each record holds afterwards.
// The scripted handler takes the reports, and the load still returns 0: with one of six keys
// given, the five absent ones each add a code.
TEST(QovSysParam, MissingKeysKeepTheirDefaults) {
    testing_fakes::ScriptedErrorHandler handler;
    QovSysParam sys;
    EXPECT_EQ(loadText(sys, R"({"logLevel":3})"), 0u);
    EXPECT_EQ(sys.logLevel, 3);
    EXPECT_EQ(sys.smoothLevel, 1);
    EXPECT_EQ(sys.logFileMaxNum, 7);
    EXPECT_EQ(sys.defaultImageDPI, 300);
    EXPECT_EQ(handler.codes().size(), 5u);
}

TEST(QovSysParam, FieldRanges) {
    testing_fakes::ScriptedErrorHandler handler;
    QovSysParam sys;
    ASSERT_EQ(loadText(sys, R"({"defaultImageDPI":65535,"logLevel":256})"), 0u);
    EXPECT_EQ(sys.defaultImageDPI, 65535);
    EXPECT_EQ(sys.logLevel, 1) << "a value beyond 8 bits is refused, not wrapped";
    // The saved form writes all six keys, so the refused 256 shows up as the default 1.
    EXPECT_EQ(saved(sys), R"({"commType":0,"logLevel":1,"smoothLevel":1,"logFileMaxNum":7,)"
                          R"("bManualSetTime":false,"defaultImageDPI":65535})");
}
