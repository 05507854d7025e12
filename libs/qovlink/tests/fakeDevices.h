// Devices for the SDK tests without a card: a factory (the marking library's MarkCreatorMgr)
// whose controllers open without talking to anything and report what the test sets, so that
// registry, association and mark-state tests use real QovDev objects.
#pragma once

#include <gtest/gtest.h>

#include "mark/markControl.h"
#include "mark/markCreatorMgr.h"
#include "qovlink/qovDev.h"

#include "executor/executor.h"
#include "transfer/transfer.h"

#include <functional>
#include <memory>
#include <string>

namespace qov_test {

// A controller whose open, enabled state, marking state and job the test sets.
class FakeControl : public MarkControl {
public:
    FakeControl(SdkError initResult, std::string ident) : m_initResult(initResult), m_ident(std::move(ident)) {}

    SdkError init(const DevPar& devPar, Executor*) override {
        m_devInfo.devPar = devPar;
        m_devInfo.devId = m_ident;
        m_open = m_initResult == 0;
        if (m_open && onLinked) onLinked(devPar);
        return m_initResult;
    }
    void closeDev() override { m_open = false; }
    // Called from init once the card is open, where a card reports its link.
    std::function<void(const DevPar&)> onLinked;
    bool isEnabled() const override { return m_open && m_enabled; }
    bool isRedMark() const override { return red; }
    bool isSimulateMark() const override { return simulate; }
    bool isMarkEnd() const override { return state.markState <= 0; }
    MarkStateData getMarkStateData() const override { return state; }
    const MarkCtrlData* getMarkCtrlData() const override { return &job; }

    void setEnabled(bool on) { m_enabled = on; }

    MarkStateData state;
    MarkCtrlData job;
    bool red = false;
    bool simulate = false;

private:
    SdkError m_initResult;
    std::string m_ident;
    bool m_open = false;
    bool m_enabled = true;
};

// Makes FakeControls (opening with initResult, reporting ident); transport and executor are
// the wiring's own, never opened.
class FakeCreator : public MarkCreatorMgr {
public:
    std::unique_ptr<MarkControl> createCtrl(const DevPar&, BOARD_TYPE) override {
        auto ctrl = std::make_unique<FakeControl>(initResult, ident);
        ctrl->onLinked = onLinked;
        return ctrl;
    }
    std::unique_ptr<Executor> createExecutor(const DevPar&, BOARD_TYPE) override { return nullptr; }
    std::unique_ptr<Transfer> createTransfer(const DevPar&, BOARD_TYPE) override { return nullptr; }

    SdkError initResult = 0;
    std::string ident;
    std::function<void(const DevPar&)> onLinked;  // handed to every control made
};

inline FakeControl* fakeControl(const std::shared_ptr<QovDev>& dev) {
    return dev ? dynamic_cast<FakeControl*>(dev->getMarkCtrl().get()) : nullptr;
}

// A network card record by its MAC.
inline DevPar netCard(const std::string& mac, const std::string& ip = "192.168.0.10") {
    DevPar p;
    p.commType = COMM_UDP;
    p.mac = mac;
    p.ip = ip;
    p.localPort = 0;
    return p;
}

// A valid device that reports the identification text given, not registered anywhere; its
// controller is made by a Creator (a FakeCreator or one derived from it), its MAC is macStem
// followed by the last character of ident.
template <class Creator = FakeCreator>
inline std::shared_ptr<QovDev> validDev(const std::string& ident, const std::string& macStem = "02-00-00-00-00-") {
    Creator creator;
    creator.ident = ident;
    auto dev = std::make_shared<QovDev>();
    EXPECT_EQ(dev->init(netCard(macStem + ident.substr(ident.size() - 1)), BOARD_TYPE_V7, &creator), 0u);
    return dev;
}

}  // namespace qov_test
