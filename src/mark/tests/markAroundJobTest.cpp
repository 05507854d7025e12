// Around a job: the laser test (mark type 3), the focus trace (mark type 4), the rest position
// after a job, the axis jog and the simulated path.
#include "staticRig.h"

#include "mark/markErrors.h"

#include "shape/polylineEntity.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <functional>
#include <limits>
#include <thread>

namespace {

using namespace marktest;

// Starts from an ordinary job of one mark and replaces its type, so the other settings stay those
// of a normal job.
MarkCtrlData ofType(int type, bool async = false) {
    MarkCtrlData d = MarkRig::job(1, async);
    d.markType = type;
    return d;
}

// One item of two paths: its shot point is the start of the second.
MarkData twoPaths() {
    // The two paths start at different points, (1,1) and (3,3), so the jump target shows which
    // path was chosen.
    MarkData d = pathItem({{1, 1}, {2, 2}});
    PathData second;
    second.points = {{3, 3}, {4, 4}};
    d.units[0].paths.push_back(second);
    return d;
}

// The board parameters are edited and handed over before the card is opened, so a test cannot
// change them through this hook later. The constructor uses EXPECT because ASSERT returns from the
// function, which a constructor does not allow.
struct AroundRig : StaticRig {
    explicit AroundRig(const std::function<void(TolmParam&)>& edit = nullptr) {
        TolmParam board;
        if (edit) edit(board);
        ctrl->setTolmParam(board);
        EXPECT_EQ(open(), 0u);
    }
};

TEST(LaserTest, FiresTheFirstPenAtTheStartOfTheFirstItemsLastPath) {
    AroundRig rig;
    PenArray table(3);
    // Just the first pen gets an id of its own, so penPara(7) in the log can be traced to the head
    // of the table.
    table[0].penId = 7;
    rig.ctrl->setPenParam(table);
    MarkCtrlData test = ofType(MarkControl::kLaserTestType);
    test.pointTime = 120;  // ms
    ASSERT_EQ(rig.run({twoPaths(), pathItem({{9, 9}, {9, 8}})}, test), 0u);
    const std::vector<std::string> calls = rig.rec->calls();
    // Gives the position of the first call with this prefix, or the length of the log when there
    // is none. A call missing on the left of the comparisons below thus ranks last and fails them.
    auto at = [&](const std::string& prefix) {
        return std::find_if(calls.begin(), calls.end(),
                            [&](const std::string& c) { return c.compare(0, prefix.size(), prefix) == 0; }) -
               calls.begin();
    };
    // The expected order is oscillator on, then pen, then jump to the shot point, so the beam is
    // prepared before the head moves.
    EXPECT_LT(at("mo(1,5000)"), at("penPara(7)"));
    EXPECT_LT(at("penPara(7)"), at("jumpAbs(3,3,"));
    // One jump in all means that neither the first path of the first item nor the second item was
    // visited.
    EXPECT_EQ(rig.jumps().size(), 1u);
    // A shot is a line of zero length that lasts for the point time. The 120 ms are 120,000
    // microseconds, sent in steps of at most 50,000: 50,000 + 50,000 + 20,000.
    EXPECT_EQ(rig.rec->calls("lineRel"),
              (std::vector<std::string>{"lineRel(0,0,0,50000)", "lineRel(0,0,0,50000)", "lineRel(0,0,0,20000)"}));
    // The oscillator may go off only after the last step, or the shot would be cut short.
    EXPECT_LT(at("lineRel(0,0,0,20000)"), at("mo(0,100)"));
    EXPECT_TRUE(rig.events.matching("error").empty());
}

TEST(LaserTest, DefaultsWithoutPensOrGeometry) {
    AroundRig rig;
    rig.ctrl->setPenParam(PenArray());
    // A timer item carries no path, so the test has an item but no point to take from it.
    MarkDataInfoTimer noGeometry;
    ASSERT_EQ(rig.run({specialItem(noGeometry)}, ofType(MarkControl::kLaserTestType)), 0u);
    EXPECT_EQ(rig.rec->calls("penPara"), (std::vector<std::string>{"penPara(0)"})) << "the default pen";
    EXPECT_EQ(rig.jumps(), (std::vector<std::string>{"jumpAbs(0,0,1,100)"})) << "fires at the origin";
}

// From shapes the test converts them itself: the piece loop that would do so does not run.
TEST(LaserTest, ShapesAreConvertedBeforeTheShot) {
    AroundRig rig;
    auto line = std::make_shared<PolylineEntity>("line");
    line->changePaths(PathsF2d{PathF2d{PointF2d(6, 2), PointF2d(8, 2)}});
    line->generateLogicPath();
    rig.ctrl->setShapeList(ShapeList{line});
    // Drops the calls made while the card was opened, so the jump counted below belongs to the
    // shot.
    rig.rec->clearCalls();
    // This form of doMark takes no data list; the geometry has to come from the shape list set
    // above.
    ASSERT_EQ(rig.ctrl->doMark(ofType(MarkControl::kLaserTestType)), 0u);
    ASSERT_EQ(rig.jumps().size(), 1u);
    // Comparing the first 12 characters covers the coordinates and leaves the time and delay of
    // the jump open.
    EXPECT_EQ(rig.jumps()[0].compare(0, 12, "jumpAbs(6,2,"), 0) << rig.jumps()[0];
}

TEST(FocusTrace, TracesEveryItemWithTheOffsetUntilStopped) {
    AroundRig rig([](TolmParam& t) {
        // The offset (1,2) is added to each point, so the items that start at (0,0) and (5,5) are
        // traced from (1,2) and (6,7).
        t.redParam.focusOffset = {1, 2};
        t.ioParam.redFocusGpo.bEnable = true;
        t.ioParam.redFocusGpo.index = 4;
        t.ioParam.redFocusGpo.bLevel = true;
    });
    // The job must be asynchronous: the trace goes round until it is stopped, and this thread is
    // the one that stops it.
    ASSERT_EQ(rig.run({pathItem({{0, 0}, {1, 0}}), pathItem({{5, 5}, {5, 6}})}, ofType(MarkControl::kFocusType, true)),
              0u);
    auto traced = [&](const char* start) {
        const std::vector<std::string> jumps = rig.jumps();
        return std::count_if(jumps.begin(), jumps.end(),
                             [&](const std::string& j) { return j.compare(0, std::string(start).size(), start) == 0; });
    };
    // Waits on the second item. Since the items are traced in order, three starts of the second
    // imply three of the first, which is what the next check relies on.
    ASSERT_TRUE(waitFor([&] { return traced("jumpAbs(6,7,") >= 3; })) << "traced again and again";
    EXPECT_GE(traced("jumpAbs(1,2,"), 3) << "both items, moved by the focus offset";
    EXPECT_TRUE(rig.rec->called("setOut(4,1,0)")) << "the focus output goes on with the trace";
    EXPECT_EQ(rig.ctrl->stopMark(), 0u);
    ASSERT_TRUE(rig.waitIdle());
    EXPECT_TRUE(rig.events.matching("error").empty());
    // The output must fall back once the trace has ended, so it is checked after the marking
    // thread is idle.
    EXPECT_TRUE(rig.rec->called("setOut(4,0,0)"));
}

// The trace polls the card like the piece loop: a card lost meanwhile ends it with a report.
TEST(FocusTrace, ALostCardEndsTheTraceWithAReport) {
    AroundRig rig;
    ASSERT_EQ(rig.run({pathItem({{0, 0}, {1, 0}})}, ofType(MarkControl::kFocusType, true)), 0u);
    // Three lines from an item that has one show that the trace is already repeating before the
    // card is lost.
    ASSERT_TRUE(waitFor([&] { return rig.lines().size() >= 3; }));
    // A steady state answers the queries from now on, and false makes them fail, so the card stays
    // lost.
    rig.rec->setSteadyState(CallRecorder::BoardStep{false, DevBaseState()});
    ASSERT_TRUE(waitFor([&] { return !rig.events.matching("error").empty(); }));
    ASSERT_TRUE(rig.waitIdle());
    // The whole list is compared, so a second report of the same loss would fail the test too.
    EXPECT_EQ(rig.events.matching("error"), (std::vector<std::string>{"error:300002"}));
    EXPECT_EQ(rig.events.matching("link"), (std::vector<std::string>{"link:1", "link:0"}));
}

TEST(RestPosition, FollowsTheModeAroundTheDataRectangle) {
    struct Case {
        AMPosMode mode;
        std::string last;  // the last jump of the job; empty: no move after the items
    };
    // The item's line runs from (2,3) to (6,8), so left is 2, right 6, bottom 3 and top 8, with y
    // growing upwards. The centre mode goes to (0,0), not to the middle of that rectangle, which
    // would be (4,5.5).
    const Case cases[] = {
        {kAmNoMove, ""},
        {kAmCenter, "jumpAbs(0,0,"},
        {kAmLeftTop, "jumpAbs(2,8,"},
        {kAmRightTop, "jumpAbs(6,8,"},
        {kAmRightBottom, "jumpAbs(6,3,"},
        {kAmLeftBottom, "jumpAbs(2,3,"},
        {kAmSpecified, "jumpAbs(-7,9,"},
    };
    for (const Case& c : cases) {
        AroundRig rig([&](TolmParam& t) {
            t.markParam.afterMarkPosMode = c.mode;
            t.markParam.afterMarkPos = {-7, 9};
        });
        ASSERT_EQ(rig.run({pathItem({{2, 3}, {6, 8}})}), 0u) << c.mode;
        const std::vector<std::string> jumps = rig.jumps();
        // The first jump leads to the start of the item's line. A second one appears when the mode
        // asks for a move to rest.
        EXPECT_EQ(jumps.size(), c.last.empty() ? 1u : 2u) << c.mode;
        if (!c.last.empty()) EXPECT_EQ(jumps.back().compare(0, c.last.size(), c.last), 0) << jumps.back();
    }
}

TEST(RestPosition, ModeZeroReturnsToTheOriginOnlyAfterAStop) {
    // The position mode is left at its default here, in contrast to the table above.
    AroundRig rig;
    MarkCtrlData continuous = MarkRig::job(1, true);
    continuous.bContinuousMark = true;
    ASSERT_EQ(rig.run({pathItem({{2, 3}, {6, 8}})}, continuous), 0u);
    // The item has one line, so a second one shows that the job is repeating and that the stop
    // below really interrupts it.
    ASSERT_TRUE(waitFor([&] { return rig.lines().size() >= 2; }));
    rig.ctrl->stopMark();
    ASSERT_TRUE(rig.waitIdle());
    EXPECT_EQ(rig.jumps().back().compare(0, 12, "jumpAbs(0,0,"), 0) << rig.jumps().back();
}

TEST(AxisJog, MovesOrHomesOutsideAJob) {
    AroundRig rig;
    ExtAxisPar axis;
    axis.setting.axisId = 1;
    axis.setting.zeroEnable = true;
    // Removes what opening the card has logged, so the state list below holds the jog alone.
    rig.events.clear();
    EXPECT_EQ(rig.ctrl->doMoveAxisPulse(axis, -300), 0u);
    // The sign of -300 is split off: the card gets 300 pulses and a reverse flag of 1.
    EXPECT_EQ(rig.rec->calls("axisPulse"), (std::vector<std::string>{"axisPulse(1,0,300,1)"}));
    EXPECT_TRUE(rig.rec->called("waitForFinish"));
    // Each entry gives the new state and then the old one: the jog leaves idle (0) for state 5 and
    // returns to 0 before the call comes back.
    EXPECT_EQ(rig.events.matching("state"), (std::vector<std::string>{"state:5<0", "state:0<5"}));

    rig.rec->clearCalls();
    axis.mvMode = 1;
    EXPECT_EQ(rig.ctrl->doMoveAxisPulse(axis, 999), 0u);
    const std::vector<std::string> homing = rig.rec->calls("axisPulse");
    ASSERT_EQ(homing.size(), 1u);
    EXPECT_EQ(homing[0].compare(0, 12, "axisPulse(1,"), 0);
    // The distance of a homing move comes from the axis settings, so the 999 passed in must not
    // turn up in the command.
    EXPECT_EQ(homing[0].find("999"), std::string::npos) << "homing ignores the pulse count";

    MarkCtrlData continuous = MarkRig::job(1, true);
    continuous.bContinuousMark = true;
    ASSERT_EQ(rig.run({pathItem({{0, 0}, {1, 0}})}, continuous), 0u);
    // Waits for a line so that the job is known to be active when the jog is tried.
    ASSERT_TRUE(waitFor([&] { return !rig.lines().empty(); }));
    EXPECT_EQ(rig.ctrl->doMoveAxisPulse(axis, 10), markerr::kResetWhileActive);
    rig.ctrl->stopMark();
    ASSERT_TRUE(rig.waitIdle());

    // A plain StaticRig is used because AroundRig opens the card in its constructor, and this
    // check needs a card that was never opened.
    StaticRig closed;
    EXPECT_EQ(closed.ctrl->doMoveAxisPulse(axis, 10), markerr::kNotEnabled);
}

// A jog or homing move whose speeds have no value, are infinite or not positive is refused
// with the illegal-parameter code before anything reaches the card.
TEST(AxisJog, SpeedsMustBeFiniteAndPositive) {
    const float nan = std::nanf(""), inf = std::numeric_limits<float>::infinity();
    struct Case {
        const char* name;
        std::function<void(ExtAxisPar&)> edit;
    };
    // Each row spoils one value of an otherwise usable axis. The rows with mvMode 1 spoil the
    // homing speeds, which are separate fields from the run speeds that a plain jog uses.
    const Case cases[] = {
        {"run NaN", [&](ExtAxisPar& a) { a.runData.runSpeed = nan; }},
        {"start +inf", [&](ExtAxisPar& a) { a.runData.startSpeed = inf; }},
        {"acceleration -inf", [&](ExtAxisPar& a) { a.runData.accSpeed = -inf; }},
        {"run 0", [](ExtAxisPar& a) { a.runData.runSpeed = 0; }},
        {"homing run NaN",
         [&](ExtAxisPar& a) {
             a.mvMode = 1;
             a.setting.zeroRunSpeed = nan;
         }},
        {"homing acceleration 0",
         [](ExtAxisPar& a) {
             a.mvMode = 1;
             a.setting.zeroAcc = 0;
         }},
    };
    for (const Case& c : cases) {
        AroundRig rig;
        ExtAxisPar axis;
        axis.setting.axisId = 1;
        axis.setting.zeroEnable = true;
        c.edit(axis);
        rig.rec->clearCalls();
        EXPECT_EQ(rig.ctrl->doMoveAxisPulse(axis, 300), err::kIllegalParam) << c.name;
        EXPECT_FALSE(rig.rec->called("axisPulse")) << c.name;
        // A refused move must leave the controller idle, otherwise the next job or jog would be
        // turned away.
        EXPECT_EQ(rig.ctrl->getMarkState(), kMarkIdle) << c.name;
    }
}

TEST(SimulatedPath, EmptyDuringAJobAndTheRecordedPathAfter) {
    AroundRig rig;
    MarkCtrlData simulated = MarkRig::job(1);
    simulated.bSimulateMark = true;
    ASSERT_EQ(rig.run({pathItem({{0, 0}, {1, 0}})}, simulated), 0u);
    const UnitPath after = rig.ctrl->getSimulatePath();
    ASSERT_EQ(after.paths.size(), 1u);
    // The jump to (0,0) and the line to (1,0) end up in a single path, because a line takes over
    // the end point of the jump before it.
    EXPECT_EQ(after.paths[0].pathType, kSimLinePath);
    EXPECT_EQ(after.paths[0].points.size(), 2u);
    EXPECT_TRUE(rig.rec->calls("line").empty()) << "nothing reached the card";

    // A pen-switch hook holds the next simulated job in its first switch.
    struct Hold : MarkPenSwitchEvent {
        SdkError onPenSwitch(MarkControl*, const PenParam&, const PenParam&) override {
            // Set before the loop starts, so the test thread can tell that the job is inside the
            // hook and will stay there until released.
            entered = true;
            while (!released) std::this_thread::sleep_for(std::chrono::milliseconds(1));
            return 0;
        }
        // Atomic because the marking thread and the test thread both use them.
        std::atomic<bool> entered{false}, released{false};
    };
    auto hold = std::make_shared<Hold>();
    rig.ctrl->SetMarkPenSwitchEvent(hold);
    // A synchronous job would deadlock: doMark would wait for the hook, and the hook waits for
    // this thread to release it.
    simulated.bAsyn = true;
    ASSERT_EQ(rig.run({pathItem({{0, 0}, {1, 0}})}, simulated), 0u);
    ASSERT_TRUE(waitFor([&] { return hold->entered.load(); }));
    // Read while the job is held in the hook. The answer must be an empty path, neither the
    // half-recorded one nor the one left by the job before.
    const UnitPath during = rig.ctrl->getSimulatePath();
    EXPECT_TRUE(during.paths.empty());
    EXPECT_EQ(during.bound, RectF2d(0, 0, -1, -1));
    hold->released = true;
    ASSERT_TRUE(rig.waitIdle());
    // One path and not two: the second job has replaced the first recording instead of adding to
    // it.
    EXPECT_EQ(rig.ctrl->getSimulatePath().paths.size(), 1u);
}

}  // namespace
