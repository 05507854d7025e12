// The extension record of a controller entry: its pen library, laser switches and port tables.
#include "qovlink/qovTolmExtParam.h"

#include "qovTestSupport.h"
#include "testing/scriptedErrorHandler.h"

#include <memory>
#include <vector>

using qov_test::loadText;
using qov_test::parse;
using qov_test::saved;

// Covers the extension record through its defaults, its copy and its JSON form. Copies and
// reloaded records are mostly compared by their saved text, so a difference in any stored key
// shows up without naming each field.
TEST(QovTolmExtParam, NewRecordHasOnePen) {
    QovTolmExtParam ext;
    ASSERT_EQ(ext.penParsLibrary.size(), 1u);
    EXPECT_EQ(ext.penParsLibrary[0].penId, 0);
}

TEST(QovTolmExtParam, CloneCopiesThePenLibrary) {
    QovTolmExtParam ext;
    ext.penParsLibrary = QovPenArray(5);
    ext.penParsLibrary[4].laserPower = 88;
    // clone() hands back a raw pointer that the caller owns, hence the unique_ptr.
    std::unique_ptr<QovTolmExtParam> copy(ext.clone());
    ASSERT_EQ(copy->penParsLibrary.size(), 5u);
    EXPECT_EQ(saved(*copy), saved(ext));
}

TEST(QovTolmExtParam, FiberRecordRoundTripWritesEachKeyOnce) {
    QovParamFiber fiber;
    fiber.fMaxPWMFreq = 150.0f;
    const std::string text = saved(fiber);
    // The vector comparison fixes the order of the stored keys as well as their names.
    EXPECT_EQ(parse(text).keys(), (std::vector<std::string>{"fMaxPWMFreq", "fMinPWMFreq", "laserType",
                                                             "bPulseWidthEnable", "bIsCheckLaserFeedbackSignal"}));
    QovParamFiber back;
    ASSERT_EQ(loadText(back, text), 0u);
    EXPECT_EQ(back.fMaxPWMFreq, 150.0f);
}

TEST(QovIOPortExtParam, StopTablesReadUpToTheirLength) {
    testing_fakes::ScriptedErrorHandler handler;
    QovIOPortExtParam io;
    // Filling the table first shows which slots the load leaves alone: an untouched slot still
    // reads "old", a cleared one would not.
    for (std::string& m : io.stopMarkMsg) m = "old";
    // One array is shorter than its table of eight and the other longer. Three messages fill slots
    // 0 to 2, and the ten inputs load without an error.
    const std::string text = R"({"stopMarkMsg": ["a", "b", "c"],
        "stopMarkGpi": [{"bEnable": true, "index": 1, "bLevel": true, "fliterTime": 5}, {}, {}, {}, {}, {}, {}, {}, {}, {}]})";
    ASSERT_EQ(loadText(io, text), 0u);
    EXPECT_EQ(std::vector<std::string>(io.stopMarkMsg, io.stopMarkMsg + 8),
              (std::vector<std::string>{"a", "b", "c", "old", "old", "old", "old", "old"}));
    EXPECT_TRUE(io.stopMarkGpi[0].bEnable);
    EXPECT_EQ(io.stopMarkGpi[0].index, 1);

    // The saved form: all eight of each, and the stored key order.
    SeriObject out = parse(saved(io));
    EXPECT_EQ(out.keys().front(), "bSignalPulseMode");
    EXPECT_EQ(out.keys().back(), "bOneKeyMode");
    EXPECT_EQ(out.keys()[18], "buzzerGpo");
    EXPECT_NE(saved(io).find(R"("stopMarkMsg":["a","b","c","old","old","old","old","old"])"), std::string::npos);
}
