// Device operations of the front end: stop resumes a paused job first and clears the pause
// state, the null-device forms act on the running devices of the registry only, a device that
// was never opened is refused (not dereferenced), and the buzzer needs a V7 executor.
#include "frontEndSupport.h"

#include "qovlink/qovDevMgr.h"
#include "qovlink/qovError.h"

#include "mark/markControl.h"
#include "param/axisParam.h"
#include "param/boardParam.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace qov_test;

// Each test gets its own client, so a pause state set in one does not reach the next. The client
// works either on a device handed to it or, given null, on the devices of the registry, and the
// tests check both by the calls the recording controllers noted.
class DeviceControl : public ::testing::Test {
protected:
    // The registry is one instance for the whole process; a device left in it would be picked up
    // by the null-device calls of a later test.
    void TearDown() override { QovDevMgr::instance()->reset(); }

    // A registered device with a recording controller.
    std::shared_ptr<QovDev> registered(const std::string& mac) {
        // The creator is a local, so the pointer given to init is good only until this helper
        // returns.
        RecordingCreator creator;
        creator.ident = mac;
        // EXPECT and not ASSERT: a fatal gtest assertion returns without a value, which a function
        // returning a device cannot do.
        EXPECT_EQ(QovDevMgr::instance()->init(netCard(mac), BOARD_TYPE_V7, &creator), 0u);
        return QovDevMgr::instance()->getDev(netCard(mac));
    }

    std::shared_ptr<QovClientProcess> client = std::make_shared<QovClientProcess>(nullptr, ExtInfo{});
};

TEST_F(DeviceControl, StopResumesAPausedJobFirst) {
    auto dev = recordingDev("card-1");
    RecordingControl& rec = *recorder(dev);
    // The job counts as paused by the controller's state; the client's own pause state is a
    // second, separate flag, so both are set.
    rec.state.markState = kMarkPaused;
    client->setPauseState(true);
    rec.stopResult = 0x300003;
    EXPECT_EQ(client->stopMark(dev), 0x300003u) << "the stop's own result";
    EXPECT_EQ(rec.calls, (std::vector<std::string>{"resume", "stop"}));
    EXPECT_FALSE(client->pauseState());

    // Same client flag, but the controller is marking: no resume goes out before the stop, and the
    // flag stays set.
    rec.calls.clear();
    rec.state.markState = kMarkMarking;
    client->setPauseState(true);
    EXPECT_EQ(client->stopMark(dev), 0x300003u);
    EXPECT_EQ(rec.calls, (std::vector<std::string>{"stop"}));
    EXPECT_TRUE(client->pauseState()) << "only a stop of a paused job clears the pause state";
}

TEST_F(DeviceControl, NullDeviceActsOnTheRunningDevices) {
    auto marking = registered("02-00-00-00-00-01");
    auto idle = registered("02-00-00-00-00-02");
    recorder(marking)->state.markState = kMarkMarking;
    recorder(marking)->stopResult = 0x300003;
    EXPECT_EQ(client->stopMark(nullptr), 0u) << "a failed stop is not reported";
    EXPECT_EQ(recorder(marking)->calls, (std::vector<std::string>{"stop"}));
    EXPECT_TRUE(recorder(idle)->calls.empty());

    // Stop skipped the idle device, yet pause and resume both reach it: these two do not select by
    // the marking state.
    EXPECT_EQ(client->pauseMark(nullptr), 0u);
    EXPECT_EQ(client->resumeMark(nullptr), 0u);
    EXPECT_EQ(recorder(idle)->calls, (std::vector<std::string>{"pause", "resume"}));

    // The two local pointers still hold their devices, so the 0 comes from the empty registry and
    // not from devices that are gone.
    QovDevMgr::instance()->reset();
    EXPECT_EQ(client->pauseMark(nullptr), 0u) << "no valid device: nothing to do";
}

TEST_F(DeviceControl, DevicesThatCannotTakeTheOperation) {
    const auto never = std::make_shared<QovDev>();  // never opened: no controller
    FakeCreator failing;
    // The creator makes init fail, which gives a device that exists but is not valid, unlike one
    // that was never opened.
    failing.initResult = 0x300005;
    const auto refused = std::make_shared<QovDev>();
    ASSERT_NE(refused->init(netCard("02-00-00-00-00-07"), BOARD_TYPE_V7, &failing), 0u);
    const std::shared_ptr<QovDev> none;
    GpoPar gpo;
    ExtAxisPar axis;
    // The wrappers bring calls with different arguments to one signature, so a single loop can
    // hold them all to the same rule.
    const std::pair<const char*, std::function<SdkError(std::shared_ptr<QovDev>)>> ops[] = {
        {"stopMark", [&](auto d) { return client->stopMark(d); }},
        {"pauseMark", [&](auto d) { return client->pauseMark(d); }},
        {"resumeMark", [&](auto d) { return client->resumeMark(d); }},
        {"doMoveAxisPulse", [&](auto d) { return client->doMoveAxisPulse(d, axis, 10); }},
        {"resetCount", [&](auto d) { return client->resetCount(d); }},
        {"setGpoState", [&](auto d) { return client->setGpoState(d, 3, true, true); }},
        {"setGpoState record", [&](auto d) { return client->setGpoState(d, gpo, true); }},
        {"setGpoPulse", [&](auto d) { return client->setGpoPulse(d, gpo); }},
        {"sendGpoPulse", [&](auto d) { return client->sendGpoPulse(d, gpo); }},
        {"setGpiFilter", [&](auto d) { return client->setGpiFilter(d, 1, 10); }},
        {"setOutPortBuzzer", [&](auto d) { return client->setOutPortBuzzer(d, 1, true); }},
    };
    for (const auto& op : ops) {
        EXPECT_EQ(op.second(never), qovlink::kInvalidDevice) << op.first << ": never opened";
        // The name decides the expectation: the stop, pause and resume entries contain "Mark" and
        // accept null, the others must refuse it. A new entry whose name contains "Mark" is
        // therefore expected to return 0 for null.
        const bool nullSelectsAll = std::string(op.first).find("Mark") != std::string::npos;
        EXPECT_EQ(op.second(none), nullSelectsAll ? 0u : qovlink::kInvalidDevice) << op.first << ": null";
    }
    // A device whose open failed still has its controller; the single-device forms that check
    // validity refuse it.
    EXPECT_EQ(client->resetCount(refused), qovlink::kInvalidDevice);
}

TEST_F(DeviceControl, OperationsReachTheController) {
    auto dev = recordingDev("card-1");
    RecordingControl& rec = *recorder(dev);
    // The third argument is the active level and the fourth is on or off, so "on" gives 0 with an
    // active-low port and 1 with an active-high one.
    EXPECT_EQ(client->setGpoState(dev, 3, false, true), 0u);
    EXPECT_EQ(client->setGpoState(dev, 3, true, true), 0u);
    EXPECT_EQ(rec.calls, (std::vector<std::string>{"gpo:3=0", "gpo:3=1"})) << "active-low switched on drives 0";
    rec.state.markState = kMarkMarking;
    EXPECT_EQ(client->resetCount(dev), 0x300012u) << "the controller refuses while marking";
    // The recording controller has no executor: no buzzer.
    EXPECT_EQ(client->setOutPortBuzzer(dev, 2, true), qovlink::kInvalidDevice);
}

}  // namespace
