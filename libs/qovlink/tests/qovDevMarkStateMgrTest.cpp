// The device mark-state table: off until switched on, the piece count it accumulates across
// jobs of one mark type, and refreshes only from a registered, valid, marking device.
#include "qovlink/qovDevMarkStateMgr.h"
#include "qovlink/qovDevMgr.h"

#include "fakeDevices.h"

#include <gtest/gtest.h>

namespace {

using qov_test::FakeControl;
using qov_test::FakeCreator;
using qov_test::fakeControl;
using qov_test::netCard;
using State = QovDevDocMarkState;

class MarkStateTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Off, as in a process where no multi-device request came yet, whatever ran before.
        table.setEnabled(false);
        table.clear();
        QovDevMgr::instance()->reset();
        QovDevMgr::instance()->setCurrentDev(nullptr);
        ASSERT_EQ(QovDevMgr::instance()->init(netCard("02-00-00-00-00-0a"), BOARD_TYPE_V7, &creator), 0u);
        dev = QovDevMgr::instance()->getCurrentDev();
        ctrl = fakeControl(dev);
        ASSERT_NE(ctrl, nullptr);
        id = dev->uuid();
    }
    void TearDown() override {
        table.clear();
        QovDevMgr::instance()->reset();
    }

    // The controller reports a job of the type with the state and its piece count.
    void report(int32_t state, int32_t jobCount, int32_t markType = 1) {
        ctrl->state.markState = state;
        ctrl->state.markedCount = jobCount;
        ctrl->state.totalCount = 1000 + jobCount;  // the controller's own total, never kept
        ctrl->state.elapsedTime = 77;
        ctrl->job.markType = markType;
    }
    int32_t total() { return table.getDevMarkState(id).stateData[State::kTotalCount]; }

    QovDevMarkStateMgr& table = *QovDevMarkStateMgr::instance();
    FakeCreator creator;
    std::shared_ptr<QovDev> dev;
    FakeControl* ctrl = nullptr;
    std::string id;
};

bool isEmpty(const State& s) {
    for (int32_t v : s.stateData)
        if (v != 0) return false;
    return !s.dev && !s.doc && s.markType == 0;
}

// The table is off until switched on, and then keeps what the jobs report.
TEST_F(MarkStateTest, OffUntilSwitchedOnThenAccumulates) {
    report(5, 3);
    State record;
    record.stateData[0] = 3;
    table.setDevMarkState(id, record);
    table.onMarkStart(id);
    table.onMarkEnd(id);
    EXPECT_TRUE(isEmpty(table.getDevMarkState(id))) << "off: nothing is kept";

    table.setEnabled(true);
    // The multi-device path writes the document's record (mark type 0) before the job starts.
    record.dev = dev;
    table.setDevMarkState(id, record);
    report(5, 0, 1);
    table.onMarkStart(id);  // another mark type than the record's: the count starts at 0
    State s = table.getDevMarkState(id);
    EXPECT_EQ(s.markType, 1);
    EXPECT_EQ(s.stateData[State::kState], 5);
    EXPECT_EQ(s.stateData[State::kTotalCount], 0);
    EXPECT_EQ(s.dev, dev) << "the start keeps the record's device";

    struct Step {
        const char* name;
        int32_t state;
        int32_t jobCount;
        int32_t markType;
        enum { kRead, kStart, kEnd } event;
        int32_t total;
    };
    const Step steps[] = {
        {"first job: 3 pieces", 5, 3, 1, Step::kRead, 3},
        {"first job: 5 pieces", 5, 5, 1, Step::kRead, 5},
        {"first job ends", 5, 6, 1, Step::kEnd, 6},
        {"not marking: no refresh", 0, 9, 1, Step::kRead, 6},
        {"second job of the same type goes on", 5, 0, 1, Step::kStart, 6},
        {"second job: 2 pieces", 5, 2, 1, Step::kRead, 8},
        {"counter restarted below the stored count: total kept", 5, 1, 1, Step::kRead, 8},
        {"and counts on from there", 5, 4, 1, Step::kRead, 11},
        {"second job ends", 0, 4, 1, Step::kEnd, 11},
        {"a job of another type starts again from 0", 5, 0, 2, Step::kStart, 0},
        {"third job: 2 pieces", 5, 2, 2, Step::kRead, 2},
    };
    for (const Step& step : steps) {
        report(step.state, step.jobCount, step.markType);
        if (step.event == Step::kStart) table.onMarkStart(id);
        if (step.event == Step::kEnd) table.onMarkEnd(id);
        EXPECT_EQ(total(), step.total) << step.name;
    }
    s = table.getDevMarkState(id);
    EXPECT_EQ(s.stateData[State::kJobCount], 2);
    EXPECT_EQ(s.stateData[State::kTimerCount], 77) << "the other values as the controller gives them";

    // An ended job's state is 0 even when the last refresh is skipped.
    report(0, 2, 2);
    table.onMarkEnd(id);
    EXPECT_EQ(table.getDevMarkState(id).stateData[State::kState], 0);
    EXPECT_EQ(total(), 2);
}

TEST_F(MarkStateTest, DevicesThatAreNotRefreshed) {
    table.setEnabled(true);
    struct Case {
        const char* name;
        std::string id;
        std::function<void()> prepare;
    };
    const Case cases[] = {
        {"no device with that id", "not-registered", [] {}},
        {"an invalid device", id, [this] { ctrl->setEnabled(false); }},
    };
    for (const Case& c : cases) {
        c.prepare();
        report(5, 4);
        State record;
        record.stateData = {5, 1, 9, 0, 0, 0, 0};
        table.setDevMarkState(c.id, record);
        table.onMarkStart(c.id);  // no device: the start changes nothing
        EXPECT_EQ(table.getDevMarkState(c.id).stateData, record.stateData) << c.name << ": stored, never refreshed";
        table.onMarkEnd(c.id);
        EXPECT_EQ(table.getDevMarkState(c.id).stateData[State::kState], 0) << c.name;
        EXPECT_EQ(table.getDevMarkState(c.id).stateData[State::kTotalCount], 9) << c.name;
    }
    // An end for an id without an entry makes an all-zero one; shutdown empties the table.
    table.onMarkEnd("fresh");
    EXPECT_TRUE(isEmpty(table.getDevMarkState("fresh")));
    table.clear();
    EXPECT_TRUE(isEmpty(table.getDevMarkState("not-registered")));
    EXPECT_TRUE(table.isEnabled());
}

}  // namespace
