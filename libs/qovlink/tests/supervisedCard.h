// A registered device on the board simulator over loopback whose heartbeat the caller drives:
// its controller runs no heartbeat or IO-monitor thread, so each poll() is one heartbeat pass
// (the card's state is read, then the device's marking events poll the input supervision) with
// the port words the caller puts on the card. The job state is what the caller sets, and the
// controller records the stops, pauses, outputs and end commands it is asked for, in order.
#pragma once

#include "loopbackCard.h"

#include "qovlink/qovDevMgr.h"

#include "mark/markControl.h"
#include "mark/markCreatorMgr.h"

#include "executor/executor.h"
#include "transfer/transfer.h"

#include "boardsim/boardSim.h"
#include "boardsim/simCard.h"

#include <chrono>
#include <cstdio>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace qov_test {

class SupervisedControl : public MarkControl {
public:
    SupervisedControl() {
        setSleeper([](unsigned ms) { std::this_thread::sleep_for(std::chrono::microseconds(ms * 20)); });
    }

    // The job the supervision sees: its state and whether it is a red-light preview.
    void setJob(MarkState state, bool red = false) {
        m_red = red;
        setMarkState(state, nullptr);
    }
    bool isRedMark() const override { return m_red; }

    SdkError stopMark() override { return note("stop"); }
    SdkError pauseMark() override { return note("pause"); }
    SdkError resumeMark() override { return note("resume"); }
    using MarkControl::sendGpoPulse;
    using MarkControl::setGpoPulse;
    using MarkControl::setGpoState;
    SdkError setGpoState(const GpoPar& gpo, bool on) override {
        return note("gpo " + std::to_string(gpo.index) + (on ? " on" : " off"));
    }
    SdkError setGpoPulse(const GpoPar& gpo) override { return note("pulse " + std::to_string(gpo.index)); }
    SdkError sendGpoPulse(const GpoPar& gpo) override { return note("send pulse " + std::to_string(gpo.index)); }
    SdkError sendDelayTime(unsigned us) override { return note("delay " + std::to_string(us)); }
    SdkError sendCmdlist() override { return note("cmdlist"); }
    SdkError waitForFinish() override { return note("wait"); }
    SdkError waitForFinishWithin(unsigned limitMs) override { return note("wait " + std::to_string(limitMs) + " ms"); }
    // A closing controller waits for the job to end: end it first.
    void closeDev() override {
        setJob(kMarkIdle);
        MarkControl::closeDev();
    }

    // The lock the controller holds through a heartbeat pass (and the supervision's poll).
    utils::RankedMutex<utils::Mutex>& settingsLock() const { return m_settingsMutex; }

    // The calls recorded since the last take, in order.
    std::vector<std::string> take() {
        std::lock_guard<std::mutex> guard(m_mutex);
        std::vector<std::string> out;
        out.swap(m_calls);
        return out;
    }

protected:
    void heartStateQuery() override {}
    void ioMonitorProc() override {}

private:
    SdkError note(const std::string& call) {
        std::lock_guard<std::mutex> guard(m_mutex);
        m_calls.push_back(call);
        return 0;
    }

    std::mutex m_mutex;
    std::vector<std::string> m_calls;
    bool m_red = false;
};

// SupervisedControls on the wiring's own transport and executor.
class SupervisedCreator : public MarkCreatorMgr {
public:
    std::unique_ptr<MarkControl> createCtrl(const DevPar&, BOARD_TYPE) override {
        return std::make_unique<SupervisedControl>();
    }
    std::unique_ptr<Executor> createExecutor(const DevPar&, BOARD_TYPE) override { return nullptr; }
    std::unique_ptr<Transfer> createTransfer(const DevPar&, BOARD_TYPE) override { return nullptr; }
};

class SupervisedCard {
public:
    // Card number n (0 to 255) has its own MAC, so several can be registered at once.
    explicit SupervisedCard(int n = 1) : m_card(true) {
        boardsim::BoardSim::Config config;
        config.record = false;
        char mac[32];
        std::snprintf(mac, sizeof mac, "02-00-00-00-05-%02x", n & 0xFF);
        config.mac = mac;
        m_sim = std::make_unique<boardsim::BoardSim>(config);
        m_card.attach(*m_sim);
        if (!m_sim->begin()) return;
        const DevPar card = loopbackCard(m_sim->port(), mac);
        SupervisedCreator creator;
        if (QovDevMgr::instance()->init(card, BOARD_TYPE_V7, &creator) != 0) return;
        dev = QovDevMgr::instance()->getDev(card);
        if (dev) control().take();
    }
    ~SupervisedCard() {
        if (dev) QovDevMgr::instance()->removeDev(dev);
        m_sim->stopAndJoin();
    }

    // Whether the device opened and is registered.
    bool ok() const { return dev != nullptr; }
    SupervisedControl& control() const { return static_cast<SupervisedControl&>(*dev->getMarkCtrl()); }
    boardsim::SimCard& simCard() { return m_card; }

    // One heartbeat pass with these words on the card's ports.
    void poll(uint32_t inputs, uint32_t outputs = 0xFFFF) {
        m_card.setPorts(inputs, outputs);
        control().updateDevBaseState(true);
    }

    std::shared_ptr<QovDev> dev;

private:
    boardsim::SimCard m_card;
    std::unique_ptr<boardsim::BoardSim> m_sim;
};

}  // namespace qov_test
