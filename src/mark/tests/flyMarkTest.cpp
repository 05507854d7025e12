// Fly marking: the trigger groups, and relative starts for every mark of a group but the first.
#include "markRig.h"

#include "mark/flyControl.h"
#include "mark/marker/flyDataMarker.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace {

using namespace marktest;

TEST(FlyTrigMgr, GroupsOfMarksPerTrigger) {
    FlyTrigMgr trig;
    for (int32_t marks : {0, -3, 1}) EXPECT_EQ(trig.setOnceTrigMarkNum(marks), 1) << marks;
    EXPECT_FALSE(trig.trigMultiMarkIsValid());
    trig.setOnceTrigMarkNum(3);
    std::vector<int32_t> counted;
    for (int i = 0; i < 4; ++i) counted.push_back(trig.countMark());
    EXPECT_EQ(counted, (std::vector<int32_t>{3, 2, 1, 3}));
    EXPECT_FALSE(trig.isOnceTrigFirstMark());
    EXPECT_FALSE(trig.needCloseFlyCompen());
    trig.countMark();
    EXPECT_TRUE(trig.isOnceTrigLastMark());
    EXPECT_TRUE(trig.needCloseFlyCompen());
}

struct FlyRig : MarkRig {
    FlyRig() : MarkRig(RigOptions(), [] { return std::make_unique<FlyControl>(); }) {}
    FlyControl& fly() { return static_cast<FlyControl&>(*ctrl); }
};

// Two parts of one trigger: the second starts where the first left off, unless each mark is
// independent. Each piece waits for the line's signal.
TEST(FlyMarking, OnlyTheFirstMarkOfAGroupStartsAbsolutely) {
    for (bool independent : {false, true}) {
        FlyRig rig;
        ASSERT_EQ(rig.open(), 0u);
        FlyMarkSettings settings;
        settings.trig.onceTrigMarkNum = 2;
        settings.trig.eachMarkIndependent = independent;
        rig.fly().setFlySettings(settings);
        MarkData item;
        PathData path;
        path.points = {{0, 0}, {1, 0}};
        item.units.resize(1);
        item.units[0].paths.push_back(path);
        MarkCtrlData job = MarkRig::job(2, true);
        job.markType = FlyDataMarker::kFlyMarkType;
        rig.rec->clearCalls();
        ASSERT_EQ(rig.ctrl->doMark(MarkDataList{item}, job), 0u);
        ASSERT_TRUE(waitFor([&] { return rig.ctrl->getMarkStateData().pieceCount == 1; }));
        // The marking thread has asked for the signal, found none and waited, twice: were it not
        // waiting for the signal it would have marked the second part before.
        const int waits = rig.sleeps(MarkControl::kBusyRetryMs);
        ASSERT_TRUE(waitFor([&] { return rig.sleeps(MarkControl::kBusyRetryMs) >= waits + 2; }));
        EXPECT_EQ(rig.rec->count("line"), 1) << "the second part waits for the line's signal";
        settings.signalCount = 1;  // the line signals the second part
        rig.fly().setFlySettings(settings);
        ASSERT_TRUE(waitFor([&] { return rig.ctrl->isMarkEnd(); }));
        const std::vector<std::string> starts = rig.rec->calls("jump");
        ASSERT_EQ(starts.size(), 2u) << independent;
        EXPECT_EQ(starts[0].compare(0, 7, "jumpAbs"), 0) << independent;
        EXPECT_EQ(starts[1].compare(0, 7, independent ? "jumpAbs" : "jumpRel"), 0) << independent;
        EXPECT_EQ(rig.rec->calls("line"), (std::vector<std::string>{"lineRel(1,0,500,100)", "lineRel(1,0,500,100)"}));
    }
}

}  // namespace
