// Extension-marker settings: the error handler both ways, the stored forms of the mode records
// and what a marking request receives of them.
#include "qovlink/qovExtMarkerParam.h"

#include "qovTestSupport.h"
#include "testing/scriptedErrorHandler.h"

#include <memory>
#include <vector>

using qov_test::loadText;
using qov_test::parse;
using qov_test::saved;

namespace {

// The comparison with keys() is between ordered vectors, so this list fixes the order in which the
// members are written as well as their names. Its 13 entries match the 13 reports expected for an
// empty object.
const std::vector<std::string> kMemberKeys = {
    "rotAnglePar", "rotDivPar", "rotTextPar", "projectPar", "ringPar", "supRulerPar", "rotMovePar",
    "rollerPar", "clampPar", "rotMoveParExt", "rollerParExt", "clampParExt", "axisZParExt"};

// Moves several members off their defaults so that an unwanted overwrite shows: circleCount is 9
// here and 5 in a new record, the difference MissingMemberKeepsItsValue depends on.
QovExtMarkerParam edited() {
    QovExtMarkerParam p;
    p.rotAnglePar.circleCount = 9;
    p.rotDivPar.vDivStep = {1.5f, 2.5f};
    p.ringPar.ringThick = 6.0f;
    p.ringPar.markGpi.index = 3;
    p.clampPar.fSpeedMotor = 44.0f;
    p.axisZParExt.setting.axisId = 7;
    return p;
}

}  // namespace

TEST(QovExtMarkerParam, EmptyObjectGoOnReportsEveryMember) {
    testing_fakes::ScriptedErrorHandler handler(utils::kErrorContinue);
    QovExtMarkerParam p = edited();
    const std::string before = saved(p);
    // The load returns 0 despite 13 absent keys, because the scripted answer is to continue; the
    // failures are visible in the handler's codes, not in the result.
    EXPECT_EQ(loadText(p, "{}"), 0u);
    EXPECT_EQ(handler.codes(), std::vector<SdkError>(13, err::kJsonKeyAbsent));
    // Comparing the saved text covers all stored fields at once, so a member reset to its default
    // by the failed read would show.
    EXPECT_EQ(saved(p), before);
}

TEST(QovExtMarkerParam, EmptyObjectAbortStopsAtTheFirstKey) {
    testing_fakes::ScriptedErrorHandler handler(utils::kErrorAbort);
    QovExtMarkerParam p;
    // With abort as the answer, the code of the first absent key becomes the result, and the
    // remaining 12 keys are not reported.
    EXPECT_EQ(loadText(p, "{}"), err::kJsonKeyAbsent);
    EXPECT_EQ(handler.codes().size(), 1u);
    EXPECT_EQ(handler.allowed().front(), utils::kAbortOrContinue);
}

TEST(QovExtMarkerParam, StoredFormAndRoundTrip) {
    const std::string text = saved(edited());
    SeriObject obj = parse(text);
    EXPECT_EQ(obj.keys(), kMemberKeys);

    QovExtMarkerParam back;
    ASSERT_EQ(loadText(back, text), 0u);
    // Equal text shows that load and save agree, but a field that save leaves out would go
    // unnoticed, so the vector is also checked directly below.
    EXPECT_EQ(saved(back), text);
    EXPECT_EQ(back.rotDivPar.vDivStep, (std::vector<float>{1.5f, 2.5f}));
}

TEST(QovExtMarkerParam, MissingMemberKeepsItsValue) {
    testing_fakes::ScriptedErrorHandler handler;
    // The text comes from a default record and the target is an edited one, so a member that was
    // read goes back to its default (circleCount 9 to 5) while the removed one keeps its edit
    // (ringThick 6).
    SeriObject obj = parse(saved(QovExtMarkerParam()));
    obj.remove("ringPar");
    QovExtMarkerParam p = edited();
    ASSERT_EQ(p.load(obj), 0u);
    EXPECT_EQ(p.ringPar.ringThick, 6.0f);
    EXPECT_EQ(p.rotAnglePar.circleCount, 5) << "the other members are read";
    EXPECT_EQ(handler.codes(), std::vector<SdkError>{err::kJsonKeyAbsent});
}

TEST(QovExtMarkerParam, ModeRecordKeys) {
    // Keys are compared in stored order, so moving a field within a record fails here too.
    struct Case {
        const char* member;
        std::vector<std::string> keys;
    } cases[] = {
        {"rotAnglePar",
         {"markCount", "bContinuousMark", "bSelectMark", "bInportMark", "moveStep", "markGpi", "axisId", "mainDir",
          "rotType", "circleCount", "angleGap", "bToZero"}},
        {"ringPar",
         {"markCount", "bContinuousMark", "bSelectMark", "bInportMark", "moveStep", "ringThick", "ringAxisrLen",
          "ringAngle", "bRingInner", "markGpi", "axisId", "mainDir", "diameter", "bPathHeadOn", "bToZero",
          "bRedMarkToZero"}},
        {"projectPar",
         {"markCount", "bContinuousMark", "bSelectMark", "bInportMark", "markGpi", "nProjectType", "diameter",
          "fFocus"}},
        {"supRulerPar",
         {"rType", "axisId", "mainDir", "tickCount", "minSpace", "diameter", "bToZero", "bRedMarkToZero"}},
        {"rotMovePar",
         {"axisId", "nProjectType", "fAccSpeed", "fSpeedMotor", "fAccSpeedMotor", "fSpeedScan", "fAccSpeedScan",
          "fSamePosFilter", "fSharpArcFilter", "fSpeedStep", "bChangePower", "bToZero", "bMarkToZero",
          "bRedMarkToZero", "bSortRevt"}},
        {"axisZParExt", {"setting", "runData"}},
    };
    SeriObject obj = parse(saved(QovExtMarkerParam()));
    for (const Case& c : cases) {
        SeriObject child(utils::JsonLoad{});
        ASSERT_EQ(obj.getSeriObject(c.member, child), 0u) << c.member;
        EXPECT_EQ(child.keys(), c.keys) << c.member;
    }
}

TEST(QovExtMarkerParam, RequestReceivesTheLibraryRecordOnly) {
    QovRingCtrlData ring;
    ring.diameter = 33.0f;
    ring.ringThick = 9.0f;
    ring.markCount = 4;
    ExtParamProxy request;
    request.setExtParam(ring);
    const ExtParam* held = request.get();
    ASSERT_NE(held, nullptr);
    // The two casts look at the dynamic type of the held record: the ring settings go in as
    // QovRingCtrlData, but what is held is an AxRingCtrlData, so ringThick and markCount are
    // absent from the keys below.
    EXPECT_EQ(dynamic_cast<const QovRingCtrlData*>(held), nullptr);
    ASSERT_NE(dynamic_cast<const AxRingCtrlData*>(held), nullptr);
    SeriObject out(utils::JsonSave{});
    ASSERT_EQ(held->save(out), 0u);
    EXPECT_EQ(out.keys(), (std::vector<std::string>{"axisId", "mainDir", "diameter", "bPathHeadOn", "bToZero",
                                                    "bRedMarkToZero"}));
}

TEST(QovExtMarkerParam, CopiesAreDeep) {
    QovExtMarkerParam source = edited();
    QovExtMarkerParam copy = source;
    copy.rotDivPar.vDivStep.push_back(9.0f);
    // A vector shared between the two would have 3 elements here.
    EXPECT_EQ(source.rotDivPar.vDivStep.size(), 2u);
}
