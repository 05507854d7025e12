// One simulated card wired as the device wiring wires a real one: a recording transport on a
// simulated card, a recording executor and a controller, made through the MarkCreatorMgr
// factory; with an event log, a scripted job-event sink and a fast sleeper.
#pragma once

#include "recordingExecutor.h"

#include "mark/markControl.h"
#include "mark/markCreatorMgr.h"

#include "boardsim/boardSim.h"
#include "boardsim/loopback.h"
#include "boardsim/recordingTransfer.h"
#include "boardsim/simCard.h"

#include <chrono>
#include <cstdio>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace marktest {

// Every wait of the controller at 1/50 of its length: heartbeats and retries run in
// microseconds while the threads still take turns.
inline void fastSleep(unsigned ms) { std::this_thread::sleep_for(std::chrono::microseconds(ms * 20)); }

// Polls pred every millisecond, up to the limit; whether it came true.
inline bool waitFor(const std::function<bool()>& pred, std::chrono::milliseconds limit = std::chrono::seconds(10)) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!pred()) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

inline std::string hex(unsigned code) {
    char text[16];
    std::snprintf(text, sizeof text, "%x", code);
    return text;
}

// The device messages, in order: "link:1", "state:5<2", "error:300050", "counters".
class EventLog : public DevMsgEvent {
public:
    void sendDevLink(const DevPar&, bool linked) override { add("link:" + std::to_string(int(linked))); }
    void sendMarkState(const DevPar&, MarkState n, MarkState o, const char* text) override {
        add("state:" + std::to_string(int(n)) + "<" + std::to_string(int(o)) + (text ? std::string(" ") + text : ""));
    }
    void sendMarkError(const DevPar&, int code, const char*) override { add("error:" + hex(unsigned(code))); }
    void sendMarkDataChanged(const DevPar&, MarkDataType) override { add("counters"); }

    std::vector<std::string> events() const {
        std::lock_guard<std::mutex> g(m_mutex);
        return m_events;
    }
    // Events that start with prefix.
    std::vector<std::string> matching(const std::string& prefix) const {
        std::vector<std::string> out;
        for (const std::string& e : events())
            if (e.compare(0, prefix.size(), prefix) == 0) out.push_back(e);
        return out;
    }
    void clear() {
        std::lock_guard<std::mutex> g(m_mutex);
        m_events.clear();
    }

private:
    void add(const std::string& e) {
        std::lock_guard<std::mutex> g(m_mutex);
        m_events.push_back(e);
    }
    mutable std::mutex m_mutex;
    std::vector<std::string> m_events;
};

// Job events whose results come from per-stage scripts (0 once a script is used up).
class ScriptedJobEvents : public MarkCtrlEvent {
public:
    enum Stage { kStart, kEnter, kCheck, kSend, kLeave, kEnd, kStages };

    void script(Stage stage, std::vector<SdkError> results) {
        std::lock_guard<std::mutex> g(m_mutex);
        m_scripts[stage].assign(results.begin(), results.end());
    }
    int calls(Stage stage) const {
        std::lock_guard<std::mutex> g(m_mutex);
        return m_calls[stage];
    }
    int heartbeats() const { return m_heartbeats.load(); }

    SdkError onMarkStart(MarkControl*) override { return next(kStart); }
    SdkError onEnterMarkOnce(MarkControl*) override { return next(kEnter); }
    SdkError onCheckNextData(MarkControl*) override { return next(kCheck); }
    SdkError onSendData(MarkControl*) override { return next(kSend); }
    SdkError onLeaveMarkOnce(MarkControl*) override { return next(kLeave); }
    SdkError onMarkEnd(MarkControl*) override { return next(kEnd); }
    SdkError onStatusHeart(MarkControl* ctrl) override {
        ++m_heartbeats;
        std::function<void(MarkControl*)> hook;
        {
            std::lock_guard<std::mutex> g(m_mutex);
            hook = m_onHeart;
        }
        if (hook) hook(ctrl);
        return 0;
    }

    // Run inside every status update (with the controller's settings lock held).
    void setOnHeart(std::function<void(MarkControl*)> hook) {
        std::lock_guard<std::mutex> g(m_mutex);
        m_onHeart = std::move(hook);
    }

private:
    SdkError next(Stage stage) {
        std::lock_guard<std::mutex> g(m_mutex);
        ++m_calls[stage];
        std::deque<SdkError>& s = m_scripts[stage];
        if (s.empty()) return 0;
        const SdkError r = s.front();
        s.pop_front();
        return r;
    }
    mutable std::mutex m_mutex;
    std::deque<SdkError> m_scripts[kStages];
    int m_calls[kStages] = {};
    std::atomic<int> m_heartbeats{0};
    std::function<void(MarkControl*)> m_onHeart;
};

// How long the network rig's transport waits for one reply: the simulator answers at once, but
// from a thread of a sanitized program on a machine that may be running a build besides.
constexpr uint32_t kNetworkReplyWaitMs = 400;

struct RigOptions {
    bool v7 = true;
    CommType link = COMM_USB;
    bool virtualCard = false;  // the transport in virtual mode: nothing reaches the card
    bool network = false;      // the card on a loopback UDP socket instead of in process
};

// The factory of the test card: a recording transport on the rig's simulated card (or a UDP
// transport to it on loopback), the recording executor of the card's generation and the
// controller the test asks for.
class RecordingCreator : public MarkCreatorMgr {
public:
    using MakeCtrl = std::function<std::unique_ptr<MarkControl>()>;

    RecordingCreator(boardsim::SimCard& card, RigOptions options, MakeCtrl makeCtrl, uint16_t networkPort = 0)
        : m_card(card), m_options(options), m_makeCtrl(std::move(makeCtrl)), m_networkPort(networkPort) {}

    std::unique_ptr<MarkControl> createCtrl(const DevPar&, BOARD_TYPE) override {
        return m_makeCtrl ? m_makeCtrl() : std::make_unique<MarkControl>();
    }
    std::unique_ptr<Executor> createExecutor(const DevPar& devPar, BOARD_TYPE) override {
        if (devPar.protocol == PROTOCOL_V7) return std::make_unique<RecordingExecutor7>();
        return std::make_unique<RecordingExecutor5>();
    }
    std::unique_ptr<Transfer> createTransfer(const DevPar&, BOARD_TYPE) override {
        if (m_options.network)
            return boardsim::loopbackTransfer(m_networkPort, m_options.v7 ? PROTOCOL_V7 : PROTOCOL_V5,
                                              kNetworkReplyWaitMs);
        auto t = std::make_unique<boardsim::RecordingTransfer>(m_card, m_options.link);
        t->openDev();
        t->setHeadTail(m_options.link == COMM_UDP || m_options.v7, m_options.v7);
        if (m_options.virtualCard) t->setVirtual(true);
        return t;
    }

private:
    boardsim::SimCard& m_card;
    RigOptions m_options;
    MakeCtrl m_makeCtrl;
    uint16_t m_networkPort;
};

// One card, owned as the device wiring owns it; the controller goes first when it ends.
class MarkRig {
public:
    explicit MarkRig(RigOptions options = RigOptions(), RecordingCreator::MakeCtrl makeCtrl = nullptr)
        : card(options.v7) {
        uint16_t port = 0;
        if (options.network) {
            boardsim::BoardSim::Config config;
            config.v7 = options.v7;
            sim = std::make_unique<boardsim::BoardSim>(config);
            card.attach(*sim);
            if (sim->begin()) port = sim->port();
            boardsim::useLoopbackNetwork(port);
            options.link = COMM_UDP;
        }
        m_creator = std::make_unique<RecordingCreator>(card, options, std::move(makeCtrl), port);
        devPar.commType = options.link;
        devPar.protocol = options.v7 ? PROTOCOL_V7 : PROTOCOL_V5;
        devPar.bindFlag = true;
        devPar.bindIP = devPar.linkIP = "127.0.0.1";
        devPar.ip = "127.0.0.1";
        devPar.mac = "02-00-00-00-00-01";
        transfer = m_creator->createTransfer(devPar, BOARD_TYPE_V7);
        executor = m_creator->createExecutor(devPar, BOARD_TYPE_V7);
        ctrl = m_creator->createCtrl(devPar, BOARD_TYPE_V7);
        rec = dynamic_cast<CallRecorder*>(executor.get());
        executor->setTransfer(transfer.get());
        ctrl->setSleeper([this](unsigned ms) {
            {
                std::lock_guard<std::mutex> g(m_sleepMutex);
                ++m_sleeps[ms];
            }
            fastSleep(ms);
        });
        ctrl->setMsgEvent(&events);
        ctrl->setCtrlEvent(&jobEvents);
    }
    ~MarkRig() { ctrl.reset(); }

    SdkError open() { return ctrl->init(devPar, executor.get()); }
    // Until the job (asynchronous or stopped) has ended.
    bool waitIdle() {
        return waitFor([&] { return ctrl->isMarkEnd(); });
    }

    // Waits of the given length the controller asked for.
    int sleeps(unsigned ms) const {
        std::lock_guard<std::mutex> g(m_sleepMutex);
        auto it = m_sleeps.find(ms);
        return it == m_sleeps.end() ? 0 : it->second;
    }

    // A job of the given kind and count, run on the caller's thread unless asynchronous.
    static MarkCtrlData job(uint32_t count, bool async = false) {
        MarkCtrlData d;
        d.markType = 1;
        d.bAsyn = async;
        d.bOnline = true;
        d.markCount = count;
        d.pointTime = 100;
        return d;
    }

    boardsim::SimCard card;
    std::unique_ptr<boardsim::BoardSim> sim;  // the card's socket, for a network rig
    DevPar devPar;
    EventLog events;
    ScriptedJobEvents jobEvents;
    std::unique_ptr<Transfer> transfer;
    std::unique_ptr<Executor> executor;
    std::unique_ptr<MarkControl> ctrl;
    CallRecorder* rec = nullptr;

private:
    mutable std::mutex m_sleepMutex;
    std::map<unsigned, int> m_sleeps;
    std::unique_ptr<RecordingCreator> m_creator;
};

}  // namespace marktest
