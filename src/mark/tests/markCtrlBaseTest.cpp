// The command layer: the simulated path, the checks every operation passes (simulation,
// enabled card, V7 command set, port ranges) and the mapping onto the executor.
#include "mark/markCtrlBase.h"
#include "mark/markErrors.h"
#include "mark/markMath.h"

#include "recordingExecutor.h"

#include "boardsim/recordingTransfer.h"
#include "boardsim/simCard.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>

namespace {

// The command layer with its inputs open to the test.
class TestLayer : public MarkCtrlBase {
public:
    // Waits in the command layer return at once, so the tests spend no real time on them.
    TestLayer() { setSleeper([](unsigned) {}); }
    using MarkCtrlBase::setExecutor;
    // Edits the job's control data as a job start does, flags included.
    void editJob(const std::function<void(MarkCtrlData&)>& edit) {
        // The flags are published after the edit so that they match the new data. A test that
        // changed the control data without publishing could leave the checks working with the old
        // flags.
        edit(m_ctrlData);
        publishJobFlags();
    }
    // These accessors return references to the live members, so a test can set up or inspect the
    // layer between commands without going through a job.
    TolmParam& board() { return m_tolmParam; }
    UnitPath& simulated() { return m_simulatePath; }
    std::atomic<int32_t>& startSpace() { return m_startCacheSpace; }
};

// A layer over a recording executor of either generation on a simulated card (not initialised:
// the executor is valid and enabled once it has its transport).
struct Layer {
    // The same flag selects the simulated card, the head and tail setting of the transport and the
    // executor class, so the three agree on one generation. The transport is opened before the
    // executor receives it.
    explicit Layer(bool v7 = true) : card(v7), transfer(card, COMM_USB) {
        transfer.openDev();
        transfer.setHeadTail(v7, v7);
        if (v7) executor = std::make_unique<RecordingExecutor7>();
        else executor = std::make_unique<RecordingExecutor5>();
        // A cross-cast: the recording executors are both an Executor and a CallRecorder. The
        // result points into the object that executor owns and must not be deleted.
        rec = dynamic_cast<CallRecorder*>(executor.get());
        executor->setTransfer(&transfer);
        executor->setBufferSize(1 << 16);  // as init would: commands gather before a block goes
        layer.setExecutor(executor.get());
    }
    boardsim::SimCard card;
    boardsim::RecordingTransfer transfer;
    std::unique_ptr<Executor> executor;
    CallRecorder* rec = nullptr;
    // Declared last and so destroyed first, while the executor it points to still exists. The
    // executor in turn goes before the transport, and the transport before the card.
    TestLayer layer;
};

using Points = std::vector<std::pair<double, double>>;
struct SimPath {
    uint8_t kind;
    Points points;
};

// Reduces the recorded path to its kind and plain coordinates, so the expected values can be
// written as short lists and the other fields of a point do not matter.
std::vector<SimPath> recorded(const UnitPath& path) {
    std::vector<SimPath> out;
    for (const PathData& p : path.paths) {
        SimPath s{p.pathType, {}};
        for (const MPointF2d& m : p.points) s.points.emplace_back(m.x, m.y);
        out.push_back(s);
    }
    return out;
}

// Needed by the vector comparison in EXPECT_EQ. The coordinates are compared exactly, without a
// tolerance.
bool operator==(const SimPath& a, const SimPath& b) { return a.kind == b.kind && a.points == b.points; }

TEST(SimulatedPath, MovesAndLinesRecordJumpAndLinePaths) {
    using Op = std::function<void(MarkCtrlBase&)>;
    // The coordinates are captured by value because the operation runs later, after this lambda
    // has returned. The helpers for jumps and absolute lines fix the time at 10, while lineRel
    // takes its time from the row.
    auto move = [](double x, double y) { return Op([=](MarkCtrlBase& c) { c.moveToAbs(PointF2d(x, y), 10, 0); }); };
    auto line = [](double x, double y) { return Op([=](MarkCtrlBase& c) { c.lineToAbs(PointF2d(x, y), 10, 0); }); };
    auto moveRel = [](double x, double y) { return Op([=](MarkCtrlBase& c) { c.moveToRel(PointF2d(x, y), 10, 0); }); };
    auto lineRel = [](double x, double y, int t) {
        return Op([=](MarkCtrlBase& c) { c.lineToRel(PointF2d(x, y), t, 0); });
    };
    struct Case {
        const char* name;
        std::vector<Op> ops;
        std::vector<SimPath> expected;
    };
    // Kind 1 is a line path and kind 2 a jump path. In the first row the jumps record (0,0) and
    // (5,5); the line to (10,5) then moves (5,5) out of the jump path and opens a line path with
    // it. If the jump path held just that point, as in the row with time 1, it disappears. An
    // offset of 0.00005 counts as no movement, so the time alone decides whether such a line is
    // kept.
    const Case cases[] = {
        {"a line takes the end of the jump before it",
         {move(0, 0), move(5, 5), line(10, 5), line(10, 10)},
         {{2, {{0, 0}}}, {1, {{5, 5}, {10, 5}, {10, 10}}}}},
        {"a line first stands alone", {line(3, 4)}, {{1, {{3, 4}}}}},
        {"a jump after a line opens a new path",
         {line(1, 1), move(2, 2), line(3, 3)},
         {{1, {{1, 1}}}, {1, {{2, 2}, {3, 3}}}}},
        {"relative moves count from the last point", {move(1, 1), moveRel(2, 3)}, {{2, {{1, 1}, {3, 4}}}}},
        {"a null relative line without time is dropped", {move(1, 1), lineRel(0.00005, 0, 0)}, {{2, {{1, 1}}}}},
        {"a null relative line with time is kept", {move(1, 1), lineRel(0.00005, 0, 1)}, {{1, {{1, 1}, {1.00005, 1}}}}},
        {"a relative line first starts at its own offset", {lineRel(2, 0, 5)}, {{1, {{2, 0}}}}},
    };
    for (const Case& c : cases) {
        Layer rig;
        rig.layer.editJob([](MarkCtrlData& d) { d.bSimulateMark = true; });
        for (const Op& op : c.ops) op(rig.layer);
        EXPECT_EQ(recorded(rig.layer.simulated()), c.expected) << c.name;
        // Recording adds points but leaves the bounds empty, so code that reads the path straight
        // from the layer must not rely on them.
        EXPECT_TRUE(rig.layer.simulated().bound.isEmpty()) << c.name;
        EXPECT_EQ(rig.layer.pieceTimeRecord().accumulatedTime, 0) << c.name << ": simulation takes no card time";
        EXPECT_FALSE(rig.rec->called("jump") || rig.rec->called("line")) << c.name << ": nothing reached the card";
    }
}

// The common checks, in order: simulation first, then an enabled card, then the V7 command set.
TEST(CommandChecks, EachOperationPassesItsColumns) {
    using Call = std::function<SdkError(MarkCtrlBase&)>;
    struct Case {
        const char* name;
        Call call;
        SdkError noExecutor, simulated, v5, v7;
    };
    constexpr SdkError kOff = markerr::kNotEnabled, kV7 = markerr::kNeedsV7;
    // Receives the input bits from the getGpiState row. It is captured by reference, so it has to
    // outlive the table; its value is not checked.
    unsigned long long bits = 0;
    // The last four columns are the codes expected without an executor, in simulation, on V5 and
    // on V7. In simulation 0 means that the call is accepted without an enabled card, while kOff
    // marks operations that simulation does not cover, such as reading the inputs or clearing the
    // cache. The V7 operations return kOff and not kV7 in the first column, because the enabled
    // check comes before the check of the generation.
    const Case cases[] = {
        {"moveToAbs", [](MarkCtrlBase& c) { return c.moveToAbs(PointF2d(1, 1), 10, 0); }, kOff, 0, 0, 0},
        {"lineToRel", [](MarkCtrlBase& c) { return c.lineToRel(PointF2d(1, 1), 10, 0); }, kOff, 0, 0, 0},
        {"setDevStop", [](MarkCtrlBase& c) { return c.setDevStop(); }, kOff, 0, 0, 0},
        {"setDevRun", [](MarkCtrlBase& c) { return c.setDevRun(); }, kOff, 0, 0, 0},
        {"clearCache", [](MarkCtrlBase& c) { return c.clearCache(); }, kOff, kOff, 0, 0},
        {"pauseMark", [](MarkCtrlBase& c) { return c.pauseMark(); }, kOff, kOff, 0, 0},
        {"getGpiState", [&](MarkCtrlBase& c) { return c.getGpiState(bits); }, kOff, kOff, 0, 0},
        {"sendCmdlist", [](MarkCtrlBase& c) { return c.sendCmdlist(); }, kOff, 0, 0, 0},
        {"sendDelayTime", [](MarkCtrlBase& c) { return c.sendDelayTime(10); }, kOff, 0, 0, 0},
        {"setGpoValue", [](MarkCtrlBase& c) { return c.setGpoValue(3, true); }, kOff, 0, 0, 0},
        {"setGpoMaskValue", [](MarkCtrlBase& c) { return c.setGpoMaskValue(3, 1); }, kOff, 0, kV7, 0},
        {"sendGpoMaskValue", [](MarkCtrlBase& c) { return c.sendGpoMaskValue(3, 1); }, kOff, 0, kV7, 0},
        {"setGpiFilter", [](MarkCtrlBase& c) { return c.setGpiFilter(2, 10); }, kOff, 0, kV7, 0},
        {"setWatchDog", [](MarkCtrlBase& c) { return c.setWatchDog(true, 500); }, kOff, 0, kV7, 0},
        {"setConfigLedStatus", [](MarkCtrlBase& c) { return c.setConfigLedStatus(1); }, kOff, kOff, kV7, 0},
        {"updateDevBaseState", [](MarkCtrlBase& c) { return c.updateDevBaseState(true); }, kOff, 0, 0, 0},
    };
    for (const Case& c : cases) {
        // A layer that was never given an executor, as before a card has been opened.
        TestLayer bare;
        EXPECT_EQ(c.call(bare), c.noExecutor) << c.name << " without executor";
        // The simulated layer sits on a valid V7 executor, so a kOff in this column is due to the
        // simulation flag and not to a missing card.
        Layer sim;
        sim.layer.editJob([](MarkCtrlData& d) { d.bSimulateMark = true; });
        EXPECT_EQ(c.call(sim.layer), c.simulated) << c.name << " simulated";
        Layer v5(false);
        EXPECT_EQ(c.call(v5.layer), c.v5) << c.name << " on V5";
        Layer v7(true);
        EXPECT_EQ(c.call(v7.layer), c.v7) << c.name << " on V7";
    }
}

TEST(CommandChecks, SimulationStillStopsTheCard) {
    Layer rig;
    rig.layer.editJob([](MarkCtrlData& d) { d.bSimulateMark = true; });
    // With simulation on, the layer reports itself as not enabled even though its executor is. The
    // stop below must reach the card all the same, so it cannot depend on this check alone.
    EXPECT_FALSE(rig.layer.isEnabled());
    EXPECT_EQ(rig.layer.setDevStop(), 0u);
    EXPECT_TRUE(rig.rec->called("reset"));
    // A stop leaves the device status at 1. The start buffer test below shows 2 for a job that is
    // ready and 3 for one that runs.
    EXPECT_EQ(rig.layer.devBosSta(), 1);
}

TEST(CommandChecks, OutOfRangePortsSendNothing) {
    struct Case {
        const char* name;
        int32_t index;
        bool enabled;
        bool pulseSent, levelSent;
    };
    // Pulses go out on ports up to 7 and levels on ports up to 31, so 7, 8, 31 and 32 sit on the
    // two limits. A port out of range, like a disabled output, is skipped with code 0, so a caller
    // cannot tell from the result that nothing was sent.
    const Case cases[] = {
        {"pulse port 7 and level port 7", 7, true, true, true},
        {"port 8: no pulse output, a level output", 8, true, false, true},
        {"port 31", 31, true, false, true},
        {"port 32", 32, true, false, false},
        {"the default index -1", -1, true, false, false},
        {"a disabled output", 3, false, false, false},
    };
    for (const Case& c : cases) {
        Layer rig;
        GpoPar gpo;
        gpo.bEnable = c.enabled;
        gpo.index = c.index;
        EXPECT_EQ(rig.layer.setGpoPulse(gpo), 0u) << c.name;
        EXPECT_EQ(rig.layer.sendGpoPulse(gpo), 0u) << c.name;
        // Both forms are checked, the set and the send call, since each has to apply the limits.
        EXPECT_EQ(rig.rec->called("setGpoPar") && rig.rec->called("sendGpoPar"), c.pulseSent) << c.name;
        EXPECT_EQ(rig.layer.setGpoState(gpo, true), 0u) << c.name;
        EXPECT_EQ(rig.layer.sendGpoState(gpo, true), 0u) << c.name;
        EXPECT_EQ(rig.rec->called("setOut(") && rig.rec->called("sendOut("), c.levelSent) << c.name;
    }
}

TEST(CommandChecks, OutputLevelFollowsTheActiveLevel) {
    Layer rig;
    GpoPar low;
    low.bEnable = true;
    low.index = 4;
    low.bLevel = false;  // active low: on drives the port low
    rig.layer.setGpoState(low, true);
    rig.layer.setGpoState(low, false);
    // The level sent is high when the requested state equals the active level. Here that level is
    // low, so on gives 0 and off gives 1.
    EXPECT_EQ(rig.rec->calls("setOut("), (std::vector<std::string>{"setOut(4,0,0)", "setOut(4,1,0)"}));
}

TEST(AxisCommands, NegativePulsesMoveInReverseAndHomingUsesTheSearchDistance) {
    Layer rig;
    AxisSetting axis;
    axis.axisId = 1;
    axis.pitchPulse = 1000;
    axis.screwPitch = 5.f;
    // The homing distance is not set directly: it follows from the timeout and the homing speed,
    // here 10 x 2 = 20 units of travel.
    axis.zeroTimeout = 10;
    axis.zeroRunSpeed = 2.f;
    axis.zeroEnable = true;
    // The executor gets the pulse count without its sign, and the direction as a separate last
    // argument: -200 becomes 200 with 1, and 300 keeps 0.
    EXPECT_EQ(rig.layer.sendAxisMovePulse(axis, AxisRunData(), -200), 0u);
    EXPECT_EQ(rig.layer.sendAxisMovePulse(axis, AxisRunData(), 300), 0u);
    EXPECT_EQ(rig.layer.sendAxisZero(axis, AxisRunData()), 0u);
    // 1000 pulses per turn x (10 x 2) travel / 5 per turn = 4000, homing (mode 1), reverse.
    EXPECT_EQ(rig.rec->calls(), (std::vector<std::string>{"axisPulse(1,0,200,1)", "axisPulse(1,0,300,0)",
                                                           "axisPulse(1,1,4000,1)"}));
}

TEST(AxisCommands, HomingWithoutScrewPitchIsRefused) {
    Layer rig;
    AxisSetting axis;
    axis.zeroEnable = true;
    // The pitch is the divisor when travel is turned into pulses, so 0 has to be refused before
    // the calculation.
    axis.screwPitch = 0.f;
    EXPECT_EQ(rig.layer.sendAxisZero(axis, AxisRunData()), err::kIllegalParam);
    axis.screwPitch = 10.f;
    axis.zeroTimeout = 0;  // no travel: a homing of 0 pulses is still a homing
    EXPECT_EQ(rig.layer.sendAxisZero(axis, AxisRunData()), 0u);
    // One command for two calls: the refused homing sent nothing, and the one with no travel was
    // still sent.
    EXPECT_EQ(rig.rec->count("axisPulse"), 1);
}

TEST(AxisCommands, ComputedCountsConvertOnlyWhenTheyFit) {
    struct Case {
        double value;
        bool fits;
        int32_t expected;
    };
    // The limit is tested on both sides: 2147483647 is the largest 32-bit value and fits, one more
    // does not. A double holds both exactly. Values that fit are cut towards zero, so 1.9 gives 1
    // and -1.9 gives -1.
    const Case cases[] = {{1.9, true, 1}, {-1.9, true, -1}, {2147483647.0, true, 2147483647},
                          {2147483648.0, false, 7}, {1.0 / 0.0, false, 7}, {std::nan(""), false, 7}};
    for (const Case& c : cases) {
        // Starts at 7 so that a failed conversion can be seen to leave the output as it was.
        // Callers must therefore look at the result before they use the number.
        int32_t out = 7;
        EXPECT_EQ(truncateToInt32(c.value, out), c.fits) << c.value;
        EXPECT_EQ(out, c.expected) << c.value;
    }
}

TEST(LaserCommands, LeakSettingsFollowTheLaserKind) {
    struct Case {
        int laserType;
        LeakType expected;
        int on, off;
    };
    // The fiber and CO2 blocks hold different values, so a row shows which block was read. The CO2
    // row must give an off time of 0 and not the 222 of the fiber block. Laser type 5 has neither
    // block and must give no leak and zero times.
    const Case cases[] = {
        {kLaserFiber, kLaserLeak, 111, 222},
        {kLaserCO2, kOnceLeak, 333, 0},
        {5, kNoneLeak, 0, 0},  // a kind without a block of its own
    };
    for (const Case& c : cases) {
        Layer rig;
        LaserParam& laser = rig.layer.board().laserParam;
        laser.fiberPar.leakType = kLaserLeak;
        laser.fiberPar.moOnTime = 111;
        laser.fiberPar.moOffTime = 222;
        laser.co2Par.leakType = kOnceLeak;
        laser.co2Par.moOnTime = 333;
        laser.laserType = LaserType(c.laserType);
        LeakType type = kLaserLeak;
        // The value -1 appears in no row, so the call has to write both times to pass, even when
        // the result is zero.
        int on = -1, off = -1;
        rig.layer.getLaserLeakParam(type, on, off);
        EXPECT_EQ(type, c.expected) << c.laserType;
        EXPECT_EQ(on, c.on) << c.laserType;
        EXPECT_EQ(off, c.off) << c.laserType;
    }
    Layer rig;
    rig.layer.board().laserParam.laserType = LaserType(5);
    EXPECT_EQ(rig.layer.sendNoLeakMoState(true), 0u);
    EXPECT_EQ(rig.layer.sendStrictLeakMoState(true), 0u);
    // With no leak kind set, the first call switches the oscillator on with a time of 0 and the
    // strict call sends nothing. Both still return success.
    EXPECT_EQ(rig.rec->calls(), (std::vector<std::string>{"mo(1,0)"}));
}

TEST(LaserCommands, RedLightPreviewSendsNoOscillatorAndJumpsItsLines) {
    Layer rig;
    rig.layer.editJob([](MarkCtrlData& d) { d.bRedLightMark = true; });
    // The request is accepted with code 0 but does not appear among the recorded calls, since the
    // preview must not turn the laser on.
    EXPECT_EQ(rig.layer.sendMoStatus(true, 500), 0u);
    rig.layer.lineToAbs(PointF2d(1, 2), 30, 5);
    EXPECT_EQ(rig.rec->calls(), (std::vector<std::string>{"jumpAbs(1,2,30,5)"}));
    // A line sent as a jump still costs its time and its delay: 30 + 5 = 35.
    EXPECT_EQ(rig.layer.pieceTimeRecord().accumulatedTime, 35);
    rig.rec->clearCalls();
    // When the red light comes from the laser source, the preview needs real line commands, so the
    // next line must stay a line.
    rig.layer.board().redParam.bInnerSrc = true;  // the laser source makes the red light itself
    rig.layer.lineToAbs(PointF2d(3, 4), 30, 5);
    rig.layer.editJob([](MarkCtrlData& d) { d.bRedLightMark = false; });
    // The red light flag is cleared first, so the jump that follows is due to the no-light mode
    // alone. It happens although bInnerSrc is still set, which shows that this setting matters
    // just for the red light.
    rig.layer.editJob([](MarkCtrlData& d) { d.bNoLightMode = true; });
    rig.layer.lineToRel(PointF2d(1, 0), 10, 0);
    EXPECT_EQ(rig.rec->calls(), (std::vector<std::string>{"lineAbs(3,4,30,5)", "jumpRel(1,0,10,0)"}));
}

// A point the executor cannot map is refused with a code and takes no card time; the move
// before it stands.
TEST(MotionCommands, APointTheExecutorRefusesFailsItsMove) {
    const double nan = std::nan("");
    using Move = std::function<SdkError(MarkCtrlBase&, PointF2d)>;
    // The four moves take the same time and delay, 10 and 5, so one expected total of 15 serves
    // them all.
    const std::pair<const char*, Move> moves[] = {
        {"moveToAbs", [](MarkCtrlBase& c, PointF2d p) { return c.moveToAbs(p, 10, 5); }},
        {"moveToRel", [](MarkCtrlBase& c, PointF2d p) { return c.moveToRel(p, 10, 5); }},
        {"lineToAbs", [](MarkCtrlBase& c, PointF2d p) { return c.lineToAbs(p, 10, 5); }},
        {"lineToRel", [](MarkCtrlBase& c, PointF2d p) { return c.lineToRel(p, 10, 5); }},
    };
    for (const auto& [name, move] : moves) {
        Layer rig;
        // This move has to succeed first, so that the check of the time can show that the failed
        // one neither adds to it nor takes it back.
        ASSERT_EQ(move(rig.layer, PointF2d(1, 1)), 0u) << name;
        EXPECT_EQ(move(rig.layer, PointF2d(nan, 2)), markerr::kExecutorFailed) << name;
        // Still 15 and not 30: the time may be counted only after the executor has accepted the
        // point.
        EXPECT_EQ(rig.layer.pieceTimeRecord().accumulatedTime, 15) << name;
        EXPECT_TRUE(rig.rec->called("refused")) << name;
    }
}

TEST(StartBuffer, RatioIsClampedAndAReadyJobStartsOnceTheCacheHasFilled) {
    Layer rig;
    rig.layer.setStartMarkBuffRatio(150);
    EXPECT_EQ(rig.layer.startMarkBuffRatio(), 100);
    // Besides testing the lower limit, this leaves the ratio at 0 for the start below.
    rig.layer.setStartMarkBuffRatio(-3);
    EXPECT_EQ(rig.layer.startMarkBuffRatio(), 0);

    // Ratio 0: the first state update of a ready job starts it.
    ASSERT_EQ(rig.layer.setDevReadyRun(), 0u);
    EXPECT_EQ(rig.layer.devBosSta(), 2);
    ASSERT_EQ(rig.layer.updateDevBaseState(true), 0u);
    EXPECT_EQ(rig.layer.devBosSta(), 3);

    // Ratio 50 with 1,000,000 bytes free at the start: the job starts once the free cache
    // less a 20,000-byte margin has dropped to 500,000 bytes.
    Layer ratio;
    // Sets the free space that the fill level is measured against: with a ratio of 50, half of
    // 1,000,000 gives the limit of 500,000 bytes.
    ratio.layer.startSpace() = 1000000;
    ratio.layer.setStartMarkBuffRatio(50);
    ASSERT_EQ(ratio.layer.setDevReadyRun(), 0u);
    DevBaseState filling;
    filling.cacheFreeKB = 600;  // 614,400 - 20,000 > 500,000: keeps waiting
    DevBaseState filled;
    filled.cacheFreeKB = 500;  // 512,000 - 20,000 <= 500,000: starts
    // The scripted states are handed out in order, one for each update below, so the first update
    // sees the cache still filling and the second sees it filled.
    ratio.rec->scriptStates({{true, filling}, {true, filled}});
    ASSERT_EQ(ratio.layer.updateDevBaseState(true), 0u);
    EXPECT_EQ(ratio.layer.devBosSta(), 2);
    EXPECT_FALSE(ratio.rec->called("run"));
    ASSERT_EQ(ratio.layer.updateDevBaseState(true), 0u);
    EXPECT_EQ(ratio.layer.devBosSta(), 3);
    EXPECT_TRUE(ratio.rec->called("run"));
}

TEST(DeviceState, FailedQueriesAndRefusedOperationsGiveCodes) {
    Layer rig;
    // A single failed answer is scripted, which the next line uses up.
    rig.rec->scriptStates({{false, DevBaseState()}});
    EXPECT_EQ(rig.layer.updateDevBaseState(true), markerr::kExecutorFailed);
    DevBaseState s;
    // Called with false, the function succeeds even after the failed query, so the caller has to
    // look at the online field to learn that the card is gone.
    EXPECT_EQ(rig.layer.getDevBaseState(s, false), 0u);
    EXPECT_FALSE(s.online);
    rig.rec->setHeartAnswers(false);
    EXPECT_EQ(rig.layer.updateDevHeartState(), markerr::kExecutorFailed);
    TestLayer bare;
    EXPECT_EQ(bare.updateDevHeartState(), markerr::kNotEnabled);
    // These two return plain values and have no room for an error code, so without an executor
    // they answer 0 and false.
    EXPECT_EQ(bare.getCacheFreeSpace(), 0u);
    EXPECT_FALSE(bare.isBind());
}

}  // namespace
