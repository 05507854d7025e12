// The static controller: markers by mark type, the trigger of an offline job, the wait for the
// card between pieces, and the centred form of an item.
#include "staticRig.h"

#include "mark/markErrors.h"
#include "mark/marker/staticDataMarker.h"

#include <gtest/gtest.h>

namespace {

using namespace marktest;

MarkDataList oneLine() { return {pathItem({{0, 0}, {1, 0}})}; }

TEST(StaticControl, MarkTypesWithoutAMarkerAreRefused) {
    StaticRig rig;
    ASSERT_EQ(rig.open(), 0u);
    for (int type : {1, 2, 3}) {  // 4, the focus trace, runs until stopped (markAroundJobTest)
        MarkCtrlData data = MarkRig::job(1);
        data.markType = type;
        EXPECT_EQ(rig.run(oneLine(), data), 0u) << type;
        EXPECT_NE(dynamic_cast<StaticDataMarker*>(rig.ctrl->getMarker().get()), nullptr) << type;
    }
    for (int type : {0, 5, 10, 17, 100}) {
        MarkCtrlData data = MarkRig::job(1);
        data.markType = type;
        EXPECT_EQ(rig.run(oneLine(), data), markerr::kNoMarker) << type;
    }
}

// An offline job waits for its trigger only when one is enabled; an enabled trigger without an
// input (index -1) is refused instead of shifting by -1.
TEST(StaticControl, TheOfflineTriggerIsSetUpOnlyWhenEnabled) {
    struct Case {
        const char* name;
        bool enable;
        int32_t index;
        bool level;
        SdkError result;
        std::vector<std::string> trigger;  // the offline calls, in order
    };
    const Case cases[] = {
        {"no trigger", false, -1, false, 0, {"sramBack"}},
        {"a disabled trigger with an input", false, 3, true, 0, {"sramBack"}},
        {"input 3 waiting for low", true, 3, false, 0,
         {"offlineParam(0)", "offlineBlock(10,8,1)", "offlineBlock(10,8,0)", "sramBack"}},
        {"input 3 waiting for high", true, 3, true, 0,
         {"offlineParam(8)", "offlineBlock(10,8,1)", "offlineBlock(10,8,0)", "sramBack"}},
        {"an enabled trigger without an input", true, -1, false, markerr::kOfflineTrigger, {}},
    };
    for (const Case& c : cases) {
        StaticRig rig;
        TolmParam board;
        board.ioParam.triggerMarkGpi.bEnable = c.enable;
        board.ioParam.triggerMarkGpi.index = c.index;
        board.ioParam.triggerMarkGpi.bLevel = c.level;
        rig.ctrl->setTolmParam(board);
        ASSERT_EQ(rig.open(), 0u) << c.name;
        MarkCtrlData offline = MarkRig::job(1);
        offline.bOnline = false;
        EXPECT_EQ(rig.run(oneLine(), offline), c.result) << c.name;
        std::vector<std::string> calls;
        for (const std::string& call : rig.rec->calls())
            if (call.compare(0, 7, "offline") == 0 && call.compare(0, 11, "offlineMode") != 0 &&
                call.compare(0, 15, "offlineDownload") != 0)
                calls.push_back(call);
            else if (call == "sramBack")
                calls.push_back(call);
        EXPECT_EQ(calls, c.trigger) << c.name;
    }
}

// Between pieces the controller waits for the card to finish the last one; not after the last
// piece (the job's end waits anyway), and never in a red-light preview.
TEST(StaticControl, PiecesWaitForTheCardExceptInRedLight) {
    StaticRig rig;
    ASSERT_EQ(rig.open(), 0u);
    ASSERT_EQ(rig.run(oneLine(), MarkRig::job(3)), 0u);
    EXPECT_EQ(rig.rec->count("waitForFinish"), 2 + 1) << "after pieces 1 and 2, and at the job's end";
    MarkCtrlData red = MarkRig::job(3);
    red.bRedLightMark = true;
    ASSERT_EQ(rig.run(oneLine(), red), 0u);
    EXPECT_EQ(rig.rec->count("waitForFinish"), 1) << "only at the job's end";
}

TEST(StaticDataMarker, AnItemCanBeCentredOnTheOrigin) {
    struct Case {
        bool x, y;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {false, false, {"lineAbs(20,18,"}},
        {true, false, {"lineAbs(5,18,"}},
        {true, true, {"lineAbs(5,4,"}},
    };
    for (const Case& c : cases) {
        StaticRig rig;
        TolmParam board;
        board.markParam.markLineMaxLen = 100;  // one line, not split
        rig.ctrl->setTolmParam(board);
        ASSERT_EQ(rig.open(), 0u);
        StaticDataMarker marker(1);
        ASSERT_EQ(marker.setControl(rig.ctrl.get()), 0u);
        rig.ctrl->setMarkState(kMarkMarking, nullptr);  // as during a job: the marker may mark
        marker.markInit();
        rig.rec->clearCalls();
        EXPECT_EQ(marker.markOneShapeData(pathItem({{10, 10}, {20, 18}}), c.x, c.y), 0u);
        const std::vector<std::string> lines = rig.lines();
        ASSERT_EQ(lines.size(), c.lines.size());
        for (size_t i = 0; i < lines.size(); ++i) EXPECT_EQ(lines[i].compare(0, c.lines[i].size(), c.lines[i]), 0) << lines[i];
        rig.ctrl->setMarkState(kMarkIdle, nullptr);
    }
}

}  // namespace
