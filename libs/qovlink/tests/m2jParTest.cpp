// Follow-up marking settings: copies keep what they are given, the common limits come from the
// enabled axes only on request, and the axis and correction tables read up to their length.
#include "qovlink/m2jPar.h"

#include "qovTestSupport.h"
#include "testing/scriptedErrorHandler.h"

#include <cmath>
#include <limits>
#include <vector>

using qov_test::loadText;
using qov_test::parse;
using qov_test::saved;

namespace {

// Every expected vector in these tests follows this order: largest acceleration, fJccMax, largest,
// running and smallest velocity, running acceleration.
std::vector<double> limitsOf(const M2JPar& p) {
    return {p.fAccMax, p.fJccMax, p.fVelMax, p.fVelRun, p.fVelMin, p.fAccRun};
}

}  // namespace

// These values differ from what the default axes yield in the first refresh case (800, 200, 1000,
// 500, 1, 200), so a constructor that refreshed the limits by itself would fail here.
TEST(M2JPar, DefaultsHoldFixedLimits) {
    EXPECT_EQ(limitsOf(M2JPar()), (std::vector<double>{500, 500, 800, 500, 5, 200}));
}

TEST(M2JPar, CopiesKeepEditedLimits) {
    M2JPar edited;
    edited.fVelMax = 1234.0;
    edited.fAccRun = 77.0;
    M2JPar copy(edited);
    EXPECT_EQ(copy.fVelMax, 1234.0);
    M2JPar assigned;
    assigned = edited;
    // The edited 1234 and 77 do not follow from the axes, so an assignment that recomputed the
    // limits would lose them.
    EXPECT_EQ(limitsOf(assigned), limitsOf(edited));
    assigned = assigned;  // NOLINT: self-assignment changes nothing
    EXPECT_EQ(limitsOf(assigned), limitsOf(edited));
}

TEST(M2JPar, RefreshTakesTheLowestOfTheEnabledAxes) {
    // The value each limit has when no axis contributes: the largest float, not the largest
    // double, although the limits are compared as doubles.
    const double none = std::numeric_limits<float>::max();
    struct Case {
        const char* name;
        void (*setup)(M2JPar&);
        std::vector<double> limits;
    } cases[] = {
        {"four default axes", [](M2JPar&) {}, {800, 200, 1000, 500, 1, 200}},
        {"a disabled axis is passed over",
         [](M2JPar& p) {
             // A velocity of 10 would be the lowest, but the axis is disabled, so fVelMax stays
             // 1000. Only the 300 of enabled axis 1 counts and lowers fAccMax from 800.
             p.arPar[2].fMaxVel = 10;
             p.arPar[2].bEnable = false;
             p.arPar[1].fMaxAcc = 300;
         },
         {300, 200, 1000, 500, 1, 200}},
        {"NaN is passed over",
         [](M2JPar& p) {
             // NaN sits on the first axis on purpose: comparisons with NaN are false, so a minimum
             // seeded from that axis would never leave it. The lowest of 2, 3 and 4 gives fVelMin
             // = 2.
             p.arPar[0].fMinVel = std::nan("");
             p.arPar[1].fMinVel = 2;
             p.arPar[2].fMinVel = 3;
             p.arPar[3].fMinVel = 4;
         },
         {800, 200, 1000, 500, 2, 200}},
        {"no enabled axis",
         [](M2JPar& p) {
             for (MOAXPAR& a : p.arPar) a.bEnable = false;
         },
         {none, none, none, none, none, none}},
    };
    for (const Case& c : cases) {
        M2JPar p;
        c.setup(p);
        p.refreshCommonLimits();
        EXPECT_EQ(limitsOf(p), c.limits) << c.name;
    }
}

TEST(M2JPar, StoredForm) {
    const std::string text = saved(M2JPar());
    // A float is written with the digits of its widened double, so 0.001 appears as
    // 0.0010000000474974513, while fTODist below is written as plain 0.2. The searched pieces also
    // fix the order of neighbouring keys.
    EXPECT_NE(text.find(R"("fPrecision":0.0010000000474974513,)"), std::string::npos) << text;
    EXPECT_NE(text.find(R"("fStripeWidth":0.20000000298023224,)"), std::string::npos);
    EXPECT_NE(text.find(R"("fTODist":0.2,"bJump":false,"arPar":[{"nAxId":0,)"), std::string::npos);

    M2JPar none;
    for (MOAXPAR& a : none.arPar) a.bEnable = false;
    none.refreshCommonLimits();
    // The limit left by a refresh without enabled axes is still a finite number, so it can be
    // written as ordinary JSON.
    EXPECT_NE(saved(none).find(R"("fAccMax":3.4028234663852886e+38,)"), std::string::npos) << saved(none);

    SeriObject axis(utils::JsonLoad{});
    SeriArray axes(utils::JsonLoad{});
    ASSERT_EQ(parse(text).getSeriArray("arPar", axes), 0u);
    EXPECT_EQ(axes.size(), 4u);
    ASSERT_EQ(axes.getSeriObject(0, axis), 0u);
    EXPECT_EQ(axis.keys().back(), "vUniDist");
    EXPECT_EQ(axis.size(), 23u) << "the two in-memory members are not stored";
}

TEST(M2JPar, TablesReadUpToTheirLength) {
    testing_fakes::ScriptedErrorHandler handler;
    struct Case {
        size_t stored;
        int readAxes;
    } cases[] = {{2, 2}, {6, 4}};
    for (const Case& c : cases) {
        std::string text = R"({"arPar":[)";
        // Stored ids start at 10 so that they differ from the default 0. Two stored axes give 10,
        // 11, 0, 0; six give 10 to 13, and the last two are ignored.
        for (size_t i = 0; i < c.stored; ++i) text += std::string(i ? "," : "") + R"({"nAxId":)" + std::to_string(i + 10) + "}";
        text += "]}";
        M2JPar p;
        ASSERT_EQ(loadText(p, text), 0u);
        for (int i = 0; i < 4; ++i) EXPECT_EQ(p.arPar[i].nAxId, i < c.readAxes ? i + 10 : 0) << c.stored << " " << i;
    }

    MOAXPAR axis;
    // The -1 marks slots that the load does not touch: three stored values fill slots 0 to 2, and
    // slots 3 and 4 must still hold it.
    for (double& d : axis.vUniDist) d = -1;
    ASSERT_EQ(loadText(axis, R"({"vUniDist":[1.5,2.5,3.5]})"), 0u);
    EXPECT_EQ(std::vector<double>(axis.vUniDist, axis.vUniDist + 5), (std::vector<double>{1.5, 2.5, 3.5, -1, -1}));
}

TEST(M2JPar, RoundTrip) {
    M2JPar p;
    p.nMainDir = -3;
    p.arPar[3].nLimSignal = 1;
    p.arPar[1].vUniPulse[9] = 12345;
    p.fVelMax = 99;
    M2JPar back;
    ASSERT_EQ(loadText(back, saved(p)), 0u);
    // Comparing the saved texts covers the stored members only, but all of them at once, including
    // the axis and table entries changed above.
    EXPECT_EQ(saved(back), saved(p));
}
