// A device on the board simulator over loopback, and a client that counts link events: a V7 card answering on a UDP port of
// 127.0.0.1, its record, and the factory that gives the device's controller a fast sleeper
// (transport and executor are the wiring's own, as for a real card).
#pragma once

#include "loopbackCard.h"

#include "qovlink/qovMsg.h"

#include "executor/executor.h"
#include "mark/markCreatorMgr.h"
#include "mark/staticControl.h"

#include "boardsim/boardSim.h"
#include "boardsim/simCard.h"
#include "transfer/transfer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <thread>

namespace qov_test {

// A controller whose bounded waits for the card to finish last 1/divisor of their length.
class ShortBoundControl : public StaticControl {
public:
    explicit ShortBoundControl(unsigned divisor) : m_divisor(divisor) {}
    SdkError waitForFinishWithin(unsigned limitMs) override { return StaticControl::waitForFinishWithin(limitMs / m_divisor); }

private:
    const unsigned m_divisor;
};

// Every wait of the controller at 1/50 of its length. A bounded wait for the card to finish
// ends early when the card reads ready, so it keeps its length unless boundDivisor is set: a
// test whose card never finishes (its queue held) waits that bound out in full at every stop.
class FastControlCreator : public MarkCreatorMgr {
public:
    std::unique_ptr<MarkControl> createCtrl(const DevPar&, BOARD_TYPE) override {
        auto ctrl = std::make_unique<ShortBoundControl>(boundDivisor);
        ctrl->setSleeper([](unsigned ms) { std::this_thread::sleep_for(std::chrono::microseconds(ms * 20)); });
        return ctrl;
    }
    unsigned boundDivisor = 1;
    std::unique_ptr<Executor> createExecutor(const DevPar&, BOARD_TYPE) override { return nullptr; }
    std::unique_ptr<Transfer> createTransfer(const DevPar&, BOARD_TYPE) override { return nullptr; }
};

class SimDevice {
public:
    // With record, the card keeps every command block it received (simCard().blockCommands()).
    // Cards that are to be registered together need MACs of their own (the registry knows a
    // network card by it); empty keeps the simulator's.
    explicit SimDevice(bool record = false, const std::string& mac = {}) : m_card(true) {
        boardsim::BoardSim::Config config;
        config.record = record;
        if (!mac.empty()) config.mac = mac;
        m_sim = std::make_unique<boardsim::BoardSim>(config);
        m_card.attach(*m_sim);
        EXPECT_TRUE(m_sim->begin());
        card = loopbackCard(m_sim->port(), config.mac);
    }
    ~SimDevice() {
        if (m_sim) m_sim->stopAndJoin();
    }

    // The card's own settings and counters (the mark counter the job reads, fault knobs) and,
    // with record, the commands it received.
    boardsim::SimCard& simCard() { return m_card; }
    // The card goes silent: its socket stays open but nothing answers (a card switched off).
    // It still hears, so that a test can see what the host goes on sending it.
    void silence() { m_sim->dropNext(std::numeric_limits<int>::max()); }
    // Frames the card has heard on both channels, answered or not; -1 once unplugged.
    int framesHeard() const { return m_sim ? m_sim->frameCount(true) + m_sim->frameCount(false) : -1; }
    // The card's socket closes (a card whose program ended): the host may hear it refused.
    void unplug() { m_sim.reset(); }

    DevPar card;
    FastControlCreator creator;

private:
    boardsim::SimCard m_card;
    std::unique_ptr<boardsim::BoardSim> m_sim;
};

// A client that counts the link events of the devices.
class LinkClient : public QovMsg {
public:
    void devLink(const DevPar&, bool linked) override { (linked ? up : down)++; }
    std::atomic<int> up{0};
    std::atomic<int> down{0};
};

// Polls pred every millisecond for up to the limit; whether it came true.
inline bool waitFor(const std::function<bool()>& pred, std::chrono::milliseconds limit = std::chrono::seconds(5)) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!pred()) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

}  // namespace qov_test
