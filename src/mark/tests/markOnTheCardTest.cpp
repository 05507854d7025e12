// A plain job (mark type 1) the whole way: the static controller and its marker, the real V7
// and V5 executors with a correction file loaded, the UDP transport and the simulated card on a
// loopback socket. What the card received is what the marker asked the executor for, mapped
// through the correction.
#include "cardCommands.h"
#include "staticRig.h"

#include "executor/calibFunc.h"
#include "testing/correctionGrid.h"
#include "testing/tempDir.h"

#include <gtest/gtest.h>

namespace {

using namespace marktest;

// Polylines of two pens with corners, splits and a bridged gap, dots, and a delay item; every
// coordinate the marker makes from them prints exactly.
MarkDataList job() {
    MarkDataInfoTimer pause;
    pause.delay = 2;
    return {pathItem({{-20, -10}, {-16, -10}, {-16, -7}, {-20, -10}}, 1),
            pathItem({{-19.99, -10}, {-10, 0}}, 1),
            specialItem(pause),
            pathItem({{5, 5}, {25, 5}, {25, 25}}, 2),
            pathItem({{30, -30}, {31, -30}, {32, -29}}, 2, DataMarker::kDotPath)};
}

TEST(MarkOnTheCard, ThePlainJobReachesTheCardThroughTheCorrection) {
    const testing_fakes::TempDir dir("markOnTheCard");
    const std::string correction = dir.file("field.cor");
    GalvoParam measured = testing_fakes::gridCorrection(9, 110, 0.5f);
    ASSERT_TRUE(CalibFunc::saveUcf(correction.c_str(), measured));
    for (bool v7 : {true, false}) {
        SCOPED_TRACE(v7 ? "V7" : "V5");
        RigOptions options;
        options.v7 = v7;
        options.network = true;
        StaticRig rig(options);
        ASSERT_NE(rig.sim, nullptr);
        TolmParam board;
        ASSERT_TRUE(CalibFunc::loadUcf(correction.c_str(), board.galvoParam));
        board.galvoParam.bUseCorFile = true;
        rig.ctrl->setTolmParam(board);
        ASSERT_EQ(rig.open(), 0u);
        rig.card.clearLog();

        ASSERT_EQ(rig.run(job(), MarkRig::job(2)), 0u);
        EXPECT_TRUE(rig.events.matching("error").empty());
        const std::vector<CardMotion> expected =
            expectedMotions(rig.rec->calls(), *rig.ctrl->getTolmParam(), 1, v7);
        const std::vector<CardMotion> received = cardMotions(rig.card.blockCommands(), v7);
        ASSERT_GT(expected.size(), 40u);
        EXPECT_EQ(received, expected);

        // The correction moved the points: plain scaling would put them elsewhere.
        TolmParam plain;
        const std::vector<CardMotion> uncorrected = expectedMotions(rig.rec->calls(), plain, 1, v7);
        EXPECT_NE(uncorrected, expected);
    }
}

}  // namespace
