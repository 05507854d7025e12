// The SDK's pens: defaults, the stored form with the SDK values ahead of the library keys, and
// the conversion into a job's pen table.
#include "qovlink/qovPenParam.h"

#include "qovTestSupport.h"
#include "testing/scriptedErrorHandler.h"

#include <thread>
#include <vector>

using qov_test::loadText;
using qov_test::parse;
using qov_test::saved;

TEST(QovPenParam, Defaults) {
    const QovPenParam pen;
    EXPECT_STREQ(pen.penName, "Default");
    EXPECT_EQ(pen.runSpeed, 1000.0f);
    EXPECT_EQ(pen.pulseWidth, 1.0f);
    EXPECT_EQ(pen.jumpMinDelay, 300);
    EXPECT_EQ(pen.laserPower, 60);
    EXPECT_EQ(pen.penExt.LightId, 1);
    EXPECT_EQ(pen.penExt.SpeedPer, 30);
    // The holder starts empty although penExt already has its values; setExtToExtParam() fills it
    // in place, toPenArray() only in the copies it returns.
    EXPECT_TRUE(pen.extParam.empty());
}

// The members of penExt are stored flat among the pen's own keys, ahead of penId, not as a nested
// object.
TEST(QovPenParam, StoredFormPutsTheSdkValuesFirst) {
    QovPenParam pen;
    // Differs from the default 1, so the reload below proves that the key was read.
    pen.penExt.LightId = 2;
    const std::string text = saved(pen);
    const std::vector<std::string> keys = parse(text).keys();
    ASSERT_GE(keys.size(), 3u);
    EXPECT_EQ(keys[0], "LightId");
    EXPECT_EQ(keys[1], "SpeedPer");
    EXPECT_EQ(keys[2], "penId");
    EXPECT_EQ(keys.back(), "extParam");
    EXPECT_NE(text.find(R"("extParam":{})"), std::string::npos) << "an empty holder writes an empty object";

    QovPenParam back;
    ASSERT_EQ(loadText(back, text), 0u);
    EXPECT_EQ(back.penExt.LightId, 2);
}

TEST(QovPenParam, MissingSdkValueKeepsItsDefaultAndTheLoadGoesOn) {
    testing_fakes::ScriptedErrorHandler handler;
    QovPenParam pen;
    EXPECT_EQ(loadText(pen, R"({"SpeedPer": 44, "laserPower": 77})"), 0u);
    EXPECT_EQ(pen.penExt.LightId, 1);
    EXPECT_EQ(pen.penExt.SpeedPer, 44);
    EXPECT_EQ(pen.laserPower, 77);
}

// Ids follow the position, so 32 gives pens 0 to 31; zero and negative counts give an empty list.
TEST(QovPenArray, CountGivesNumberedDefaultPens) {
    for (int count : {-1, 0, 1, 32}) {
        QovPenArray pens(count);
        // The count is clamped before the cast, since size_t(-1) would be a huge number.
        ASSERT_EQ(pens.size(), size_t(count > 0 ? count : 0)) << count;
        for (size_t i = 0; i < pens.size(); ++i) {
            EXPECT_EQ(pens[i].penId, int(i));
            EXPECT_STREQ(pens[i].penName, "Default");
        }
    }
}

TEST(QovPenArray, ToPenArrayCopiesAndLeavesTheListAlone) {
    QovPenArray pens(3);
    pens[1].penExt.LightId = 2;
    pens[1].penExt.SpeedPer = 55;
    pens[2].laserPower = 90;
    const std::string before = saved(pens);

    PenArray table = pens.toPenArray();
    ASSERT_EQ(table.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        // The cast gives null for an empty holder or another record type, so the assertion must
        // come before ext is used.
        auto* ext = dynamic_cast<const QovPenExtParam*>(table[i].extParam.get());
        ASSERT_NE(ext, nullptr) << i;
        EXPECT_EQ(ext->LightId, pens[i].penExt.LightId);
        EXPECT_EQ(ext->SpeedPer, pens[i].penExt.SpeedPer);
        EXPECT_EQ(table[i].penId, pens[i].penId);
    }
    EXPECT_EQ(table[2].laserPower, 90);
    EXPECT_EQ(table[2].runSpeed, 1000.0f) << "the SDK pen's values, not the library defaults";
    EXPECT_EQ(saved(pens), before) << "the list declared read-only stays as it was";
    EXPECT_TRUE(pens[1].extParam.empty());

    EXPECT_TRUE(QovPenArray().toPenArray().empty());
}

// Two devices convert the same list at once (run under the sanitizers).
TEST(QovPenArray, ToPenArrayFromTwoThreads) {
    // Both threads share this one const list, so a conversion that wrote to its pens would be a
    // data race.
    const QovPenArray pens(256);
    auto convert = [&pens] {
        for (int i = 0; i < 20; ++i) EXPECT_EQ(pens.toPenArray().size(), 256u);
    };
    // The lambda holds pens by reference, so both threads must be joined before the list goes out
    // of scope.
    std::thread a(convert), b(convert);
    a.join();
    b.join();
}

// Unlike toPenArray(), this call changes the list itself.
TEST(QovPenArray, SetExtToExtParamFillsEveryHolder) {
    QovPenArray pens(2);
    pens[0].penExt.SpeedPer = 12;
    pens.setExtToExtParam();
    const std::string text = saved(pens[0]);
    // The search includes the extParam key because the same two values also stand at the top level
    // of the text; LightId is the untouched default.
    EXPECT_NE(text.find(R"("extParam":{"LightId":1,"SpeedPer":12})"), std::string::npos) << text;
    EXPECT_FALSE(pens[1].extParam.empty());
}
