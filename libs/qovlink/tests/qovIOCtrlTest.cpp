// The input and output supervision on cards of the board simulator, polled one heartbeat at a
// time with scripted port words: the safety inputs (door, flame, focus, focus failure), the stop
// and pause inputs, the edge-triggered start inputs, the laser alarm with its output, the word
// events, the single-button mode measured on an injected clock, the end-of-job outputs, and
// devices supervised apart from each other.
#include "qovlink/qovIOCtrl.h"

#include "qovlink/qovClientMgr.h"
#include "qovlink/qovMsg.h"
#include "qovlink/qovParamMgr.h"

#include "simDevice.h"
#include "supervisedCard.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <functional>
#include <future>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace qov_test;
using Lines = std::vector<std::string>;
using EntryEdit = std::function<void(QovTolmParam&)>;

constexpr uint16_t kBuzzerOpcode = 0xAA21;  // the card's buzzer command

std::string hex(unsigned v) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%x", v);
    return text;
}

// The supervision's events as lines: "msg 0x10000041 doorOpen MT_FLAT_STC", "door 1",
// "focus 0", "flame 1", "focusFail 1", "gpio 0 0x5", "laserio 0x1".
class SupervisionJournal : public QovMsg {
public:
    void devMsg(const DevPar&, int code, const char* name, const char* text) override {
        note("msg " + hex(unsigned(code)) + " " + name + " " + text);
        if (onMsg) onMsg();
    }
    void doorStatus(const DevPar&, int open) override { note("door " + std::to_string(open)); }
    void focusStatus(const DevPar&, int state) override { note("focus " + std::to_string(state)); }
    void flameStatus(const DevPar&, int state) override { note("flame " + std::to_string(state)); }
    void fcousFailStatus(const DevPar&, int state) override { note("focusFail " + std::to_string(state)); }
    void gpio_changed(const DevPar&, int which, unsigned long long bits) override {
        note("gpio " + std::to_string(which) + " " + hex(unsigned(bits)));
    }
    void laserio_changed(const DevPar&, unsigned long long bits) override { note("laserio " + hex(unsigned(bits))); }

    // The lines since the last take; without the door's closed status and the word events,
    // which most polls raise, unless all is set.
    Lines take(bool all = false) {
        std::lock_guard<std::mutex> guard(m_mutex);
        Lines out;
        for (const std::string& line : m_lines)
            if (all || (line != "door 0" && line.compare(0, 5, "gpio ") != 0)) out.push_back(line);
        m_lines.clear();
        return out;
    }

    std::function<void()> onMsg;  // run after a device message is noted

private:
    void note(const std::string& line) {
        std::lock_guard<std::mutex> guard(m_mutex);
        m_lines.push_back(line);
    }
    std::mutex m_mutex;
    Lines m_lines;
};

GpiPar input(int index, bool level = true) {
    GpiPar gpi;
    gpi.bEnable = true;
    gpi.index = index;
    gpi.bLevel = level;
    return gpi;
}

GpoPar output(int index) {
    GpoPar gpo;
    gpo.bEnable = true;
    gpo.index = index;
    return gpo;
}

QovIOPortExtParam& io(QovTolmParam& entry) { return entry.tolmExtParam.IOExtPara; }

// Parameter set 0 is the process's: each test restores it (the marking mode is the device's).
// The journal is the first (and only) registered client, so the supervision acts through it.
class IoSupervision : public ::testing::Test {
protected:
    void SetUp() override {
        m_client = QovClientMgr::instance()->createClient(&journal, ExtInfo());
        ASSERT_EQ(QovClientMgr::instance()->getClientList().front(), m_client);
    }
    void TearDown() override {
        QovClientMgr::instance()->removeClient(m_client);
        QovParamMgr::instance()->setQovParam(m_savedSet0, 0);
        QovIOCtrl::instance()->setClock({});
    }

    // Edits the "default" entry of parameter set 0 (the entry of every device here) and,
    // when given, the rest of the set.
    void configure(const EntryEdit& entry, const std::function<void(QovParam&)>& set = {}) {
        QovParam param = QovParamMgr::instance()->getQovParam(0);
        if (entry) entry(param.tolmPars.getParam(QovTolmParamArray::kDefaultName));
        if (set) set(param);
        ASSERT_EQ(QovParamMgr::instance()->setQovParam(param, 0), 0u);
    }

    // A first poll with parameter set 0 as the test found it, idle, with nothing on the ports:
    // it takes the alarm output to its starting state, and what it raises is dropped.
    void settle(SupervisedCard& card) {
        card.poll(0);
        card.control().take();
        journal.take(true);
    }

    // Settles the card, watches the door on input 3 and has the card report a running job.
    void startJobWithDoorInput(SupervisedCard& card) {
        settle(card);
        configure([](QovTolmParam& e) { io(e).doorGpi = input(3); });
        card.control().setJob(kMarkMarking);
        card.control().take();
    }

    // The controller calls since the last look, with "buzzer" for each buzzer command the card
    // received meanwhile.
    Lines calls(SupervisedCard& card) {
        Lines out = card.control().take();
        const int buzzer = card.simCard().count(kBuzzerOpcode);
        for (; m_buzzerSeen < buzzer; ++m_buzzerSeen) out.push_back("buzzer");
        return out;
    }

    SupervisionJournal journal;
    std::shared_ptr<QovClientProcess> m_client;
    const QovParam m_savedSet0 = QovParamMgr::instance()->getQovParam(0);
    int m_buzzerSeen = 0;
};

// One heartbeat: the job the controller reports, the port and laser-state words on the card,
// an optional change of the entry made before it, and what it must raise and ask for.
struct Step {
    uint32_t inputs;
    MarkState job;
    Lines events;
    Lines calls;
    bool red = false;
    uint8_t laser = 0;
    EntryEdit change = nullptr;
};

struct PollCase {
    const char* name;
    EntryEdit entry;
    std::vector<Step> steps;
    int32_t markType = 1;
    std::function<void(QovParam&)> set = nullptr;
};

const std::string kDoorOpen = "msg 0x10000041 doorOpen MT_FLAT_STC";
const std::string kMarkSig = "msg 0x1 markSigTrip MT_FLAT_STC";
const std::string kRedSig = "msg 0x1 redSigTrip MT_FLAT_STC";
const std::string kPause = "msg 0x10000043 pauseTriger MT_FLAT_STC";
const std::string kResume = "msg 0x10000043 resumeTriger MT_FLAT_STC";
const std::string kLaserAlarm = "msg 0x10000044 laserAlarm MT_FLAT_STC";
std::string stopMsg(int index) { return "msg 0x10000042 " + std::to_string(index) + " MT_FLAT_STC"; }

// The stop output of the "default" entry, pulsed when an input stops a job.
void withStopOutput(QovTolmParam& entry) { io(entry).stopMarkGpo = output(2); }

TEST_F(IoSupervision, PollScripts) {
    const PollCase cases[] = {
        {"door opening during a job stops every device once and announces it once",
         [](QovTolmParam& e) { io(e).doorGpi = input(3); },
         {{0, kMarkMarking, {}, {}},
          {1u << 3, kMarkMarking, {kDoorOpen, "door 1"}, {"stop"}},
          {1u << 3, kMarkMarking, {"door 1"}, {}},
          {0, kMarkMarking, {}, {}},
          {1u << 3, kMarkMarking, {kDoorOpen, "door 1"}, {"stop"}}}},
        {"door open while idle or in a preview only reports its status",
         [](QovTolmParam& e) { io(e).doorGpi = input(3); },
         {{1u << 3, kMarkIdle, {"door 1"}, {}}, {1u << 3, kMarkRedLight, {"door 1"}, {}, true}}},
        {"door supervision switched off by the machine option",
         [](QovTolmParam& e) {
             io(e).doorGpi = input(3);
             e.IsradioDoor = false;
         },
         {{1u << 3, kMarkMarking, {}, {}}}},
        {"flame input at its level is quiet; at the other level an alarm stops the job as stop -1",
         [](QovTolmParam& e) {
             io(e).flameGpi = input(4);
             io(e).buzzerGpo = output(6);
             withStopOutput(e);
         },
         {{1u << 4, kMarkMarking, {}, {}},
          {0, kMarkMarking, {"flame 1", stopMsg(-1)}, {"stop", "pulse 2", "buzzer"}},
          {0, kMarkMarking, {}, {}},
          {1u << 4, kMarkMarking, {"flame 0"}, {"buzzer"}}}},
        {"flame alarm during a preview stops it without a message; no buzzer is assigned",
         [](QovTolmParam& e) { io(e).flameGpi = input(4); },
         {{0, kMarkRedLight, {"flame 1"}, {"stop"}, true}}},
        {"of two stop inputs the lower-numbered one gives the index; a held stop acts once",
         [](QovTolmParam& e) {
             io(e).stopMarkGpi[6] = input(7);
             io(e).stopMarkGpi[2] = input(5);
             withStopOutput(e);
         },
         {{(1u << 5) | (1u << 7), kMarkMarking, {stopMsg(2)}, {"stop", "pulse 2"}},
          {(1u << 5) | (1u << 7), kMarkMarking, {}, {}},
          {0, kMarkMarking, {}, {}},
          {1u << 7, kMarkMarking, {stopMsg(6)}, {"stop", "pulse 2"}}}},
        {"an active-low stop input; one held from idle into a job does not stop it again",
         [](QovTolmParam& e) { io(e).stopMarkGpi[0] = input(1, false); },
         {{1u << 1, kMarkMarking, {}, {}}, {0, kMarkIdle, {}, {}}, {0, kMarkMarking, {}, {}}}},
        {"pause input during a job announces pause, its release resume; idle only clears",
         [](QovTolmParam& e) { io(e).pauseMarkGpi = input(1); },
         {{1u << 1, kMarkMarking, {kPause}, {}},
          {1u << 1, kMarkPaused, {}, {}},
          {0, kMarkPaused, {kResume}, {}},
          {0, kMarkMarking, {}, {}},
          {1u << 1, kMarkIdle, {}, {}},
          {0, kMarkIdle, {}, {}},
          {0, kMarkMarking, {}, {}}}},
        {"start input held while idle asks once; a changed filter time while held once more",
         [](QovTolmParam& e) { io(e).startMarkGpi = input(0); },
         {{1, kMarkIdle, {kMarkSig}, {}},
          {1, kMarkIdle, {}, {}},
          {1, kMarkIdle, {}, {}},
          {1, kMarkIdle, {kMarkSig}, {}, false, 0, [](QovTolmParam& e) { io(e).startMarkGpi.fliterTime = 50; }},
          {1, kMarkIdle, {}, {}},
          {0, kMarkIdle, {}, {}},
          {1, kMarkMarking, {}, {}},
          {1, kMarkIdle, {}, {}},
          {0, kMarkIdle, {}, {}},
          {1, kMarkIdle, {kMarkSig}, {}}}},
        {"red-light start input asks for a preview",
         [](QovTolmParam& e) { io(e).startRedlightGpi = input(2); },
         {{1u << 2, kMarkIdle, {kRedSig}, {}}, {1u << 2, kMarkIdle, {}, {}}}},
        {"a rotary mode's start input fires but only flat marking is announced",
         nullptr,
         {{1, kMarkIdle, {}, {}}},
         13,
         [](QovParam& set) { set.extMarkerPar.rotAnglePar.markGpi = input(0); }},
        {"a device in the multi-file mode gives its start input to the plan, not to flat marking",
         [](QovTolmParam& e) { io(e).startMarkGpi = input(0); },
         {{1, kMarkIdle, {}, {}}, {0, kMarkIdle, {}, {}}, {1, kMarkIdle, {}, {}}},
         31},
        {"focus input reports its changes",
         [](QovTolmParam& e) { io(e).fcousGpi = input(8); },
         {{1u << 8, kMarkIdle, {"focus 1"}, {}}, {1u << 8, kMarkIdle, {}, {}}, {0, kMarkIdle, {"focus 0"}, {}}}},
        {"focus failure reports its changes and silences the buzzer",
         [](QovTolmParam& e) {
             io(e).fcousFailGpi = input(9);
             io(e).buzzerGpo = output(6);
         },
         {{1u << 9, kMarkIdle, {"focusFail 1"}, {"buzzer"}},
          {1u << 9, kMarkIdle, {}, {}},
          {0, kMarkIdle, {"focusFail 0"}, {}}}},
        {"fiber laser alarm: stop at every poll, message and alarm output once, output off when clear",
         [](QovTolmParam& e) {
             e.laserParam.laserType = kLaserFiber;
             e.tolmExtParam.laserExtPara.fiber.bIsCheckLaserFeedbackSignal = true;
             e.laserParam.checkPar.bEnable = true;
             e.laserParam.checkPar.pinState = {1, -1, -1, -1, -1, -1};
             io(e).laserAlarmGpo = output(7);
         },
         {{0, kMarkMarking, {kLaserAlarm}, {"stop", "gpo 7 on"}, false, 0x00},
          {0, kMarkMarking, {}, {"stop"}, false, 0x00},
          {0, kMarkMarking, {}, {"gpo 7 off"}, false, 0x01},
          {0, kMarkMarking, {kLaserAlarm}, {"stop", "gpo 7 on"}, false, 0x02},
          {0, kMarkMarking, {}, {"stop", "gpo 8 on"}, false, 0x02, [](QovTolmParam& e) { io(e).laserAlarmGpo.index = 8; }},
          {0, kMarkMarking, {}, {"gpo 8 off"}, false, 0x02,
           [](QovTolmParam& e) { e.laserParam.checkPar.bEnable = false; }}}},
        {"a laser kind without feedback checking raises no alarm; its new pins only switch the output off",
         [](QovTolmParam& e) {
             e.laserParam.laserType = kLaserCO2;
             e.tolmExtParam.laserExtPara.co2.bIsCheckLaserFeedbackSignal = false;
             e.laserParam.checkPar.bEnable = true;
             e.laserParam.checkPar.pinState = {1, -1, -1, -1, -1, -1};
         },
         {{0, kMarkMarking, {}, {"gpo -1 off"}}}},
        {"laser-state bits are reported on change when asked for",
         [](QovTolmParam& e) { e.tolmExtParam.bLaserState = true; },
         {{0, kMarkIdle, {}, {}, false, 0x00},
          {0, kMarkIdle, {"laserio 0x5"}, {}, false, 0x05},
          {0, kMarkIdle, {}, {}, false, 0x05}}},
    };
    for (const PollCase& c : cases) {
        SCOPED_TRACE(c.name);
        SupervisedCard card;
        ASSERT_TRUE(card.ok());
        QovClientProcess::setStartInputType(card.dev, c.markType);
        settle(card);
        configure(c.entry, c.set);
        m_buzzerSeen = 0;
        for (size_t i = 0; i < c.steps.size(); ++i) {
            const Step& step = c.steps[i];
            if (step.change) configure(step.change);
            card.control().setJob(step.job, step.red);
            card.control().take();
            journal.take(true);
            card.simCard().setLaserState(step.laser);
            card.poll(step.inputs);
            EXPECT_EQ(journal.take(), step.events) << "step " << i;
            EXPECT_EQ(calls(card), step.calls) << "step " << i;
        }
        QovParamMgr::instance()->setQovParam(m_savedSet0, 0);
        m_client->setDoorState(false);
        m_client->setStopState(false, -1);
        m_client->setPauseState(false);
        m_client->setLaserAlarmState(false);
        m_client->setFocusState(false);
        m_client->setFlameState(false);
        m_client->setFcousFailState(false);
    }
}

TEST_F(IoSupervision, StatusAndWordEvents) {
    configure([](QovTolmParam& e) { io(e).doorGpi = input(3); });
    SupervisedCard card;
    ASSERT_TRUE(card.ok());
    const struct {
        uint32_t inputs, outputs;
        Lines events;
    } polls[] = {
        {0, 0xFFFF, {"door 0"}},  // the first poll's words equal the starting ones
        {0, 0xFFFF, {"door 0"}},
        {1u << 3, 0xFFFF, {"door 1", "gpio 0 0x8"}},
        {1u << 3, 0x3, {"door 1", "gpio 1 0x3"}},
        {0, 0x3, {"door 0", "gpio 0 0x0"}},
    };
    for (const auto& poll : polls) {
        card.poll(poll.inputs, poll.outputs);
        EXPECT_EQ(journal.take(true), poll.events);
        EXPECT_EQ(m_client->doorState(), poll.inputs != 0);
    }
}

// The safety flags are what the standard job checks: each follows its input.
TEST_F(IoSupervision, SafetyFlagsFollowTheInputs) {
    configure([](QovTolmParam& e) {
        io(e).doorGpi = input(0);
        io(e).stopMarkGpi[3] = input(1);
        io(e).pauseMarkGpi = input(2);
    });
    SupervisedCard card;
    ASSERT_TRUE(card.ok());
    card.poll(0b111);
    EXPECT_TRUE(m_client->doorState());
    EXPECT_TRUE(m_client->stopState());
    EXPECT_EQ(m_client->stopValue(), 3);
    EXPECT_TRUE(m_client->pauseState());
    card.poll(0);
    EXPECT_FALSE(m_client->doorState());
    EXPECT_FALSE(m_client->stopState());
    EXPECT_EQ(m_client->stopValue(), -1);
    EXPECT_FALSE(m_client->pauseState());
}

// Single-button mode: the button (startMarkGpi's input) reads 0 while pressed; the press
// length is measured on the supervision's clock, here a hand-set one.
TEST_F(IoSupervision, SingleButtonPresses) {
    std::atomic<int64_t> now{1'000'000};
    QovIOCtrl::instance()->setClock([&now] { return now.load(); });
    configure([](QovTolmParam& e) {
        io(e).bOneKeyMode = true;
        io(e).startMarkGpi.index = 4;
        io(e).stopMarkGpi[0] = input(0);  // not looked at in this mode
    });
    const struct {
        const char* name;
        MarkState job;
        bool red;
        int64_t pressMs;
        Lines events;
        Lines calls;
        bool pausedAfter;
    } cases[] = {
        {"short press while idle previews", kMarkIdle, false, 1000, {kRedSig}, {}, false},
        {"long press while idle marks", kMarkIdle, false, 5000, {kMarkSig}, {}, false},
        {"the long press starts at 2001 ms", kMarkIdle, false, 2001, {kMarkSig}, {}, false},
        {"2000 ms is still short", kMarkIdle, false, 2000, {kRedSig}, {}, false},
        {"long press during a job does nothing", kMarkMarking, false, 5000, {}, {}, false},
        {"short press during a job pauses it", kMarkMarking, false, 1000, {}, {"pause"}, true},
        {"short press while paused resumes", kMarkPaused, false, 1000, {}, {"resume"}, false},
        {"short press during a preview stops it", kMarkRedLight, true, 300, {}, {"stop"}, false},
    };
    SupervisedCard card;
    ASSERT_TRUE(card.ok());
    const uint32_t released = 1u << 4;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        m_client->setPauseState(false);
        card.poll(released | 1u);  // the stop input is active: nothing stops
        card.poll(1u);             // pressed
        now += c.pressMs / 2;
        card.poll(1u);             // still pressed: the press keeps its start
        now += c.pressMs - c.pressMs / 2;
        card.control().setJob(c.job, c.red);  // a paused job stays paused for one poll only
        card.control().take();
        journal.take(true);
        card.poll(released | 1u);
        EXPECT_EQ(journal.take(), c.events);
        EXPECT_EQ(card.control().take(), c.calls);
        EXPECT_EQ(m_client->pauseState(), c.pausedAfter);
        EXPECT_FALSE(m_client->stopState()) << "stop inputs are not looked at";
    }
    journal.take(true);
    card.poll(released);
    card.poll(released);
    EXPECT_EQ(journal.take(true), (Lines{"door 0", "door 0"})) << "no words are reported in this mode";
}

TEST_F(IoSupervision, MarkEndOutputs) {
    configure([](QovTolmParam& e) {
        e.tolmExtParam.markCtrlPara.endMarkDelayTime = 30;
        e.ioParam.markEndGpo = output(4);
    });
    SupervisedCard card;
    ASSERT_TRUE(card.ok());
    const Lines pulse = {"send pulse 4", "cmdlist", "wait"};
    Lines delayed = {"delay 30000", "cmdlist", "delay 1", "cmdlist", "wait"};
    delayed.insert(delayed.end(), pulse.begin(), pulse.end());

    card.control().setJob(kMarkMarking);
    card.control().take();
    QovIOCtrl::instance()->markEndProcess(card.dev);
    EXPECT_EQ(card.control().take(), delayed) << "a job that was not stopped";

    card.control().setJob(kMarkStopped);
    QovIOCtrl::instance()->markEndProcess(card.dev);
    EXPECT_EQ(card.control().take(), (Lines{"send pulse 4", "cmdlist", "wait 3100 ms"}))
        << "a stopped job: only the pulse, waited for no longer than the pulse and a margin";

    configure([](QovTolmParam& e) { e.tolmExtParam.markCtrlPara.endMarkDelayTime = -5; });
    card.control().setJob(kMarkMarking);
    card.control().take();
    QovIOCtrl::instance()->markEndProcess(card.dev);
    const Lines taken = card.control().take();
    ASSERT_FALSE(taken.empty());
    EXPECT_EQ(taken.front(), "delay 0") << "a negative delay waits for nothing";

    QovIOCtrl::instance()->markEndProcess(nullptr);
    QovIOCtrl::instance()->checkIO(nullptr);
}

// Two devices are supervised apart: a start input held on both announces once on each, and
// their different input words are not taken for changes when they are polled in turn. A door
// opening on one of them stops the jobs of both.
TEST_F(IoSupervision, DevicesAreSupervisedApart) {
    configure([](QovTolmParam& e) {
        io(e).startMarkGpi = input(0);
        io(e).doorGpi = input(3);
    });
    SupervisedCard a(1), b(2);
    ASSERT_TRUE(a.ok() && b.ok());
    a.poll(1);
    EXPECT_EQ(journal.take(true), (Lines{"door 0", kMarkSig, "gpio 0 0x1"}));
    b.poll(1);
    EXPECT_EQ(journal.take(true), (Lines{"door 0", kMarkSig, "gpio 0 0x1"}));
    for (int i = 0; i < 3; ++i) {
        a.poll(1);
        b.poll(1 | (1u << 5));
    }
    EXPECT_EQ(journal.take(true), (Lines{"door 0", "door 0", "gpio 0 0x21", "door 0", "door 0", "door 0", "door 0"}));

    a.control().setJob(kMarkMarking);
    b.control().setJob(kMarkMarking);
    a.control().take();
    b.control().take();
    a.poll(1u << 3);
    EXPECT_EQ(journal.take(), (Lines{kDoorOpen, "door 1"}));
    EXPECT_EQ(a.control().take(), Lines{"stop"});
    Lines stopsOfB;
    EXPECT_TRUE(waitFor([&] {
        const Lines more = b.control().take();
        stopsOfB.insert(stopsOfB.end(), more.begin(), more.end());
        return !stopsOfB.empty();
    }));
    EXPECT_EQ(stopsOfB, Lines{"stop"});
}

// A poll that stops every device does not wait for another device's controller, which may be
// in its own heartbeat pass (holding its lock) and about to stop this device: the polled
// device stops at once, the other one as soon as its lock is free.
TEST_F(IoSupervision, AStopOfEveryDeviceWaitsForNoOtherController) {
    SupervisedCard a(1), b(2);
    ASSERT_TRUE(a.ok() && b.ok());
    settle(a);
    configure([](QovTolmParam& e) { io(e).doorGpi = input(3); });
    a.control().setJob(kMarkMarking);
    b.control().setJob(kMarkMarking);
    a.control().take();
    b.control().take();

    std::promise<void> held, release;
    std::thread heartbeatOfB([&] {
        utils::LockGuard lock(b.control().settingsLock());
        held.set_value();
        release.get_future().wait();
    });
    held.get_future().wait();
    auto poll = std::async(std::launch::async, [&] { a.poll(1u << 3); });
    const bool returned = poll.wait_for(std::chrono::seconds(5)) == std::future_status::ready;
    release.set_value();
    heartbeatOfB.join();
    poll.wait();
    EXPECT_TRUE(returned) << "the poll waited for the other device's lock";
    EXPECT_EQ(a.control().take(), Lines{"stop"});
    EXPECT_TRUE(waitFor([&] { return b.control().take() == Lines{"stop"}; }));
}

// Without a client the poll does nothing; a client that answers a message by polling the same
// device again (on the polling thread) gets no nested poll and no deadlock.
TEST_F(IoSupervision, ClientsThePollDependsOn) {
    SupervisedCard card;
    ASSERT_TRUE(card.ok());
    startJobWithDoorInput(card);
    QovClientMgr::instance()->removeClient(m_client);
    card.poll(1u << 3);
    EXPECT_TRUE(card.control().take().empty());
    EXPECT_TRUE(journal.take(true).empty());

    QovClientMgr::instance()->addClient(m_client);
    journal.onMsg = [&card] { QovIOCtrl::instance()->checkIO(card.dev); };
    card.poll(1u << 3);
    EXPECT_EQ(journal.take(), (Lines{kDoorOpen, "door 1"}));
    EXPECT_EQ(card.control().take(), Lines{"stop"});
    journal.onMsg = nullptr;
}

// A client that tells on which thread it was destroyed.
class DestructionWatch : public QovClientProcess {
public:
    using QovClientProcess::QovClientProcess;
    ~DestructionWatch() override { destroyedOn.set_value(std::this_thread::get_id()); }
    std::promise<std::thread::id> destroyedOn;
};

// A client its owner lets go of while a poll acts through it is destroyed after the poll, away
// from the polling thread (which holds the polled controller's lock).
TEST_F(IoSupervision, AClientClosedDuringAPollIsNotDestroyedOnThePollingThread) {
    SupervisedCard card;
    ASSERT_TRUE(card.ok());
    startJobWithDoorInput(card);

    QovClientMgr::instance()->removeClient(m_client);
    auto watched = std::make_shared<DestructionWatch>(&journal, ExtInfo());
    std::future<std::thread::id> destroyedOn = watched->destroyedOn.get_future();
    QovClientMgr::instance()->addClient(watched);
    journal.onMsg = [&watched] {
        QovClientMgr::instance()->removeClient(watched);
        watched.reset();
    };
    std::thread::id pollingThread;
    std::thread heartbeat([&] {
        pollingThread = std::this_thread::get_id();
        card.poll(1u << 3);
    });
    heartbeat.join();
    journal.onMsg = nullptr;
    EXPECT_EQ(journal.take(), Lines{kDoorOpen}) << "the door's status goes to registered clients only";
    ASSERT_EQ(destroyedOn.wait_for(std::chrono::seconds(5)), std::future_status::ready);
    EXPECT_NE(destroyedOn.get(), pollingThread);

    // A client closed just after a poll is not kept alive by what the poll let go of.
    auto later = std::make_shared<DestructionWatch>(&journal, ExtInfo());
    std::future<std::thread::id> laterDestroyed = later->destroyedOn.get_future();
    QovClientMgr::instance()->addClient(later);
    card.poll(0);
    QovClientMgr::instance()->removeClient(later);
    later.reset();
    EXPECT_EQ(laterDestroyed.wait_for(std::chrono::seconds(5)), std::future_status::ready);
    journal.take(true);
    QovClientMgr::instance()->addClient(m_client);
}

TEST(IoSupervisionNames, MarkTypesAndAnnouncements) {
    const std::pair<int32_t, const char*> names[] = {
        {1, "MT_FLAT_STC"},       {11, "MT_AXIS_DIVISION"}, {12, "MT_AXIS_TEXT"}, {13, "MT_AXIS_ROT_ANGLE"},
        {14, "MT_AXIS_ROT_RING"}, {15, "MT_AXIS_SUPRULER"}, {20, "MT_PROJECTION"}, {16, ""},
        {31, ""},                 {0, ""},
    };
    for (const auto& n : names) EXPECT_EQ(QovIOCtrl::getMarkType(n.first), n.second) << n.first;

    SupervisionJournal journal;
    auto client = QovClientMgr::instance()->createClient(&journal, ExtInfo());
    SupervisedCard card;
    ASSERT_TRUE(card.ok());
    EXPECT_EQ(QovIOCtrl::doStartMark(card.dev, 16, false), 0u);
    EXPECT_EQ(QovIOCtrl::doStartMark(card.dev, 16, true), 0u);
    EXPECT_EQ(QovIOCtrl::doStartMark(card.dev, 13, false), 0u);
    EXPECT_EQ(QovIOCtrl::doStartMark(nullptr, 1, false), 0u);
    EXPECT_EQ(journal.take(), (Lines{"msg 0x10 markSigTrip ", "msg 0x10 redSigTrip "}));
    QovClientMgr::instance()->removeClient(client);
}

}  // namespace
