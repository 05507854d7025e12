// The controller's watch over its card on scripted board states: link loss after three bad
// polls (and only then), the watchdog, USB release, the way back, the mark counter with its
// wrap, the IO monitor, the laser alarm check and the life cycle of the threads.
#include "probeMarker.h"

#include "mark/markErrors.h"

#include <gtest/gtest.h>

namespace {

using namespace marktest;
using Step = CallRecorder::BoardStep;

// A default step counts as an answered poll; tests then change just the state fields they need.
Step answered(uint32_t markCount = 0) {
    Step s;
    s.state.markCount = markCount;
    return s;
}
Step unanswered() { return Step{false, DevBaseState()}; }

// Waits until the heartbeat has asked the card n more times.
bool waitQueries(MarkRig& rig, int n) {
    // The target is counted from the present number of queries, so polls made before the call do
    // not satisfy the wait.
    const int target = rig.rec->stateQueries() + n;
    return waitFor([&] { return rig.rec->stateQueries() >= target; });
}

TEST(Heartbeat, TwoBadPollsReportNothingAndThreeReportTheLossOnce) {
    MarkRig rig;
    ASSERT_EQ(rig.open(), 0u);
    EXPECT_EQ(rig.events.matching("link"), (std::vector<std::string>{"link:1"}));
    rig.events.clear();
    // Four of these six polls fail, but no more than two in a row: an answered poll has to start
    // the count of bad ones afresh.
    rig.rec->scriptStates({unanswered(), unanswered(), answered(), unanswered(), unanswered(), answered()});
    ASSERT_TRUE(waitFor([&] { return rig.rec->pendingStates() == 0; }));
    // An empty script means that the last step was handed out, not that the controller has dealt
    // with it. Further polls give a wrong report time to appear.
    ASSERT_TRUE(waitQueries(rig, 3));
    EXPECT_TRUE(rig.events.matching("link").empty());
    EXPECT_TRUE(rig.ctrl->isEnabled());

    // Heartbeat answers would bring the link back and add a "link:1" to the events, so they are
    // switched off before the loss is provoked.
    rig.rec->setHeartAnswers(false);
    rig.rec->scriptStates({unanswered(), unanswered(), unanswered()});
    ASSERT_TRUE(waitFor([&] { return !rig.events.matching("link").empty(); }));
    EXPECT_EQ(rig.events.matching("link"), (std::vector<std::string>{"link:0"}));
    EXPECT_FALSE(rig.ctrl->isEnabled());
}

TEST(Heartbeat, AUsbCardIsReleasedWhenLostAndANetworkCardComesBack) {
    struct Case {
        CommType link;
        bool released;
    };
    // Heartbeat answers stay on here, unlike in the test before, because the network card needs
    // them to come back.
    for (const Case& c : {Case{COMM_USB, true}, Case{COMM_UDP, false}}) {
        RigOptions options;
        options.link = c.link;
        MarkRig rig(options);
        ASSERT_EQ(rig.open(), 0u);
        rig.events.clear();
        rig.rec->scriptStates({unanswered(), unanswered(), unanswered()});
        ASSERT_TRUE(waitFor([&] { return !rig.events.matching("link:0").empty(); })) << c.link;
        EXPECT_EQ(rig.rec->called("unInit"), c.released) << c.link;
        // The return of the link is checked for the network card alone; the USB case ends with its
        // release.
        if (c.released) continue;
        // Three heartbeat answers in a row bring the network card back.
        ASSERT_TRUE(waitFor([&] { return !rig.events.matching("link:1").empty(); }));
        EXPECT_TRUE(rig.rec->called("setEnable(1)"));
        EXPECT_TRUE(rig.ctrl->isEnabled());
    }
}

TEST(Heartbeat, TheWatchdogFlagCountsAsALostLinkOnlyWhenWatched) {
    for (bool watched : {false, true}) {
        MarkRig rig;
        TolmParam board;
        board.markParam.watchDogEnable = watched;
        rig.ctrl->setTolmParam(board);
        ASSERT_EQ(rig.open(), 0u);
        // Without heartbeat answers a lost link stays lost, so the count of "link:0" events below
        // cannot grow through a recovery and a second loss.
        rig.rec->setHeartAnswers(false);
        // The poll itself is answered and just the flag is set, so a reported loss can come from
        // the watchdog and not from missing replies.
        Step barking = answered();
        barking.state.linkFlag = true;
        rig.rec->setSteadyState(barking);
        // The unwatched case has no event to wait for. Six polls are twice the three bad ones that
        // would report a loss.
        if (watched) ASSERT_TRUE(waitFor([&] { return !rig.events.matching("link:0").empty(); }));
        else ASSERT_TRUE(waitQueries(rig, 6));
        EXPECT_EQ(rig.events.matching("link:0").size(), watched ? 1u : 0u) << watched;
    }
}

// The card's counter is 16 bits: 65530 + 10 pieces reads 4.
TEST(Heartbeat, TheMarkCounterUndoesItsWrap) {
    MarkRig rig;
    ASSERT_EQ(rig.open(), 0u);
    rig.rec->setSteadyState(answered(65530));
    // The heartbeat needs time to take in the reading of 65530 before resetCount makes it the base
    // of the total.
    ASSERT_TRUE(waitQueries(rig, 2));
    ASSERT_EQ(rig.ctrl->resetCount(0), 0u);
    struct Case {
        uint32_t raw;
        int total;
    };
    // Totals are distances from 65530 modulo 65536: 4 gives 4 + 65536 - 65530 = 10, and 14 gives
    // 20. The reading of 12 after 14 is a small step back, not another wrap, so the total falls to
    // 18 instead of jumping by almost 65536.
    const Case cases[] = {{4, 10}, {14, 20}, {12, 18}};
    for (const Case& c : cases) {
        rig.rec->setSteadyState(answered(c.raw));
        ASSERT_TRUE(waitQueries(rig, 2));
        EXPECT_EQ(rig.ctrl->getMarkStateData().totalCount, c.total) << c.raw;
    }
    EXPECT_FALSE(rig.events.matching("counters").empty());
}

// The control data of a simulated job stays set after it; the card must still be watched.
TEST(Heartbeat, ASimulatedJobLeavesTheLinkAlone) {
    JobRig rig;
    ASSERT_EQ(rig.open(), 0u);
    MarkCtrlData sim = MarkRig::job(1);
    sim.bSimulateMark = true;
    ASSERT_EQ(rig.mark(sim), 0u);
    // Taken after the job has returned, so the five beats awaited next all fall after the
    // simulation, which is more than the three bad polls that would report a loss.
    const int beats = rig.jobEvents.heartbeats();
    ASSERT_TRUE(waitFor([&] { return rig.jobEvents.heartbeats() >= beats + 5; }));
    EXPECT_EQ(rig.events.matching("link"), (std::vector<std::string>{"link:1"}));
    EXPECT_TRUE(rig.ctrl->isCardEnabled());
}

// Records what the monitor thread passes in while the test thread reads it. The counters are
// therefore atomic and the list of changes is guarded by the mutex.
class InputMonitor : public DevIoMonitorBase {
public:
    bool checkState(MarkControl*, uint64_t, uint64_t) override {
        ++passes;
        return false;
    }
    bool checkChange(MarkControl*, uint64_t oldValue, uint64_t newValue) override {
        std::lock_guard<std::mutex> g(m_mutex);
        changes.emplace_back(oldValue, newValue);
        return true;
    }
    void execute(MarkControl*) override { ++executed; }
    std::atomic<int> passes{0};
    // Returns a copy made under the lock, so the caller can look through it while the monitor
    // thread goes on adding changes.
    std::vector<std::pair<uint64_t, uint64_t>> seen() {
        std::lock_guard<std::mutex> g(m_mutex);
        return changes;
    }
    std::atomic<int> executed{0};

private:
    std::mutex m_mutex;
    std::vector<std::pair<uint64_t, uint64_t>> changes;
};

TEST(IoMonitor, ChangesOfTheWatchedInputsAndLaserStateReachTheMonitors) {
    MarkRig rig;
    auto inputs = std::make_shared<InputMonitor>();
    // Mask 0x6 selects bits 1 and 2 of the input port.
    inputs->mask = 0x6;
    inputs->port = 0;
    auto laser = std::make_shared<InputMonitor>();
    laser->mask = 0x3F;
    laser->port = DevIoMonitorBase::kLaserStatePort;
    auto mgr = std::make_shared<DevIoMonitorMgr>();
    // The null entry stands before the laser monitor on purpose: it has to be skipped without
    // ending the pass, or the laser change would not be seen.
    mgr->monitors = {inputs, nullptr, laser};
    rig.ctrl->setDevIoMonitorMgr(mgr);
    // Bit 0 is high from the start but lies outside the mask, so the watched value begins at 0.
    rig.card.setPorts(0x1, 0);
    ASSERT_EQ(rig.open(), 0u);
    rig.card.setPorts(0x9, 0);  // bit 3 only: outside the mask
    ASSERT_TRUE(waitFor([&] { return inputs->passes.load() >= 2; })) << "the monitor thread runs";
    rig.card.setPorts(0x5, 0);  // bit 2 rises
    rig.card.setLaserState(0x21);
    ASSERT_TRUE(waitFor([&] { return !inputs->seen().empty() && !laser->seen().empty(); }));
    // Both values arrive masked: 0x9 & 0x6 is 0x0 and 0x5 & 0x6 is 0x4. Raw port values would show
    // bits 0 and 3 as well.
    EXPECT_EQ(inputs->seen().front(), (std::pair<uint64_t, uint64_t>(0x0, 0x4)));
    // The laser state goes through the same mechanism under its own port number; 0x21 lies wholly
    // within the mask 0x3F and arrives unchanged.
    EXPECT_EQ(laser->seen().front(), (std::pair<uint64_t, uint64_t>(0x0, 0x21)));
    EXPECT_GE(inputs->executed.load(), 1);
    rig.ctrl->closeDev();
    EXPECT_FALSE(mgr->busy);
}

TEST(LaserCheck, AlarmInputsAgainstTheirNormalLevels) {
    struct Case {
        const char* name;
        bool enabled;
        std::array<int8_t, 6> pins;
        uint8_t bits;
        SdkError expected;
    };
    // Entry i of pins belongs to bit i of the laser state: 1 expects it high, 0 expects it low and
    // -1 leaves it untested. In the mixed case 0x0A sets bits 1 and 3, which are expected high,
    // while bits 0 and 5 are low as expected and bits 2 and 4 are ignored.
    const Case cases[] = {
        {"check off", false, {0, 0, 0, 0, 0, 0}, 0x3F, 0},
        {"all untested", true, {-1, -1, -1, -1, -1, -1}, 0x3F, 0},
        {"input 0 normal high", true, {1, -1, -1, -1, -1, -1}, 0x01, 0},
        {"input 0 expected high, low", true, {1, -1, -1, -1, -1, -1}, 0x00, markerr::kLaserAlarm},
        {"input 5 expected low, high", true, {-1, -1, -1, -1, -1, 0}, 0x20, markerr::kLaserAlarm},
        {"mixed, all normal", true, {0, 1, -1, 1, -1, 0}, 0x0A, 0},
    };
    MarkRig rig;
    ASSERT_EQ(rig.open(), 0u);
    for (const Case& c : cases) {
        rig.card.setLaserState(c.bits);
        LaserCheckParam check;
        check.bEnable = c.enabled;
        check.pinState = c.pins;
        EXPECT_EQ(rig.ctrl->checkLaserState(check), c.expected) << c.name;
    }
}

TEST(Lifecycle, InitParksTheScannerAndCloseReleasesTheCard) {
    MarkRig rig;
    // Before the rig has opened the card, init has to refuse with a code.
    EXPECT_EQ(rig.ctrl->init(rig.devPar, nullptr), markerr::kNotEnabled);
    ASSERT_EQ(rig.open(), 0u);
    EXPECT_TRUE(rig.rec->called("jumpAbs(0,0,10000,100)"));
    EXPECT_EQ(rig.ctrl->getDevInfo().devPar.commType, COMM_USB);
    rig.ctrl->closeDev();
    // A deliberate close is announced with the same "link:0" event as a lost link, so a listener
    // cannot tell the two apart by this event.
    EXPECT_EQ(rig.events.matching("link"), (std::vector<std::string>{"link:1", "link:0"}));
    // The executor is gone after a close, so callers have to check the pointer for null before
    // they use it.
    EXPECT_EQ(rig.ctrl->getExecutor(), nullptr);
    EXPECT_FALSE(rig.ctrl->isEnabled());
    rig.ctrl->closeDev();  // a second close does nothing
    EXPECT_EQ(rig.events.matching("link").size(), 2u);
}

}  // namespace
