// Light-source switching on a simulated card: the dual-light controller made by a device's
// controller factory, a real job with the pen-switch hook, and the switch commands read back
// from the blocks the card received.
#include "qovlink/qovCivilControl.h"
#include "qovlink/qovCivilCtrlData.h"
#include "qovlink/qovMarkPenSwitchEvent.h"
#include "qovlink/qovPenParam.h"

#include "boardsim/recordingTransfer.h"
#include "boardsim/simCard.h"
#include "executor/executor.h"
#include "mark/devAdaptor.h"

#include "penSwitchSupport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

using pen_switch_test::lightPen;
using pen_switch_test::lineItem;

namespace {

constexpr uint16_t kQueuedOutputs = 0x0228;  // output levels in the command stream: mask, levels
constexpr uint16_t kQueuedDelay = 0x0A00;   // a delay, in half microseconds

unsigned bigEndian(const std::vector<uint8_t>& c, size_t at, size_t n) {
    unsigned v = 0;
    for (size_t i = 0; i < n; ++i) v = v << 8 | c[at + i];
    return v;
}

unsigned littleEndian32(const std::vector<uint8_t>& c, size_t at) {
    return unsigned(c[at]) | unsigned(c[at + 1]) << 8 | unsigned(c[at + 2]) << 16 | unsigned(c[at + 3]) << 24;
}

// The factory of a device that marks with two light sources: the dual-light controller on a
// simulated V7 card reached in process.
class DualLightCreator : public MarkCreatorMgr {
public:
    explicit DualLightCreator(boardsim::SimCard& card) : m_card(card) {}
    std::unique_ptr<MarkControl> createCtrl(const DevPar&, BOARD_TYPE) override {
        auto ctrl = std::make_unique<QovCivilControl>();
        ctrl->setSleeper([](unsigned ms) { std::this_thread::sleep_for(std::chrono::microseconds(ms * 20)); });
        return ctrl;
    }
    std::unique_ptr<Executor> createExecutor(const DevPar&, BOARD_TYPE) override { return nullptr; }
    std::unique_ptr<Transfer> createTransfer(const DevPar&, BOARD_TYPE) override {
        auto t = std::make_unique<boardsim::RecordingTransfer>(m_card, COMM_USB);
        t->openDev();
        t->setHeadTail(true, true);
        return t;
    }

private:
    boardsim::SimCard& m_card;
};

}  // namespace

TEST(QovCivilCard, TheCardReceivesEachSwitch) {
    boardsim::SimCard card(true);
    DualLightCreator creator(card);
    DevAdaptor device;
    DevPar par;
    par.commType = COMM_USB;
    par.protocol = PROTOCOL_V7;
    ASSERT_EQ(device.init(par, boardtype::kV7, &creator), 0u);
    std::shared_ptr<MarkControl> ctrl = device.getMarkCtrl();
    ASSERT_NE(dynamic_cast<QovCivilControl*>(ctrl.get()), nullptr) << "the factory's controller is used";

    QovCivilCtrlData rec;
    rec.dualLightGpo.bEnable = true;
    rec.dualLightGpo.index = 5;
    rec.dualLightGpo.bLevel = true;  // active high: light 0 sets the port
    rec.dualGalvoPar[0].galvoSize = 80.0;
    rec.dualGalvoPar[1].galvoSize = 90.0;
    rec.switchDelay = 321;
    auto hook = std::make_shared<QovMarkPenSwitchEvent>();
    hook->setExtParam(ExtParamProxy(rec));
    ctrl->SetMarkPenSwitchEvent(hook);
    ctrl->setPenParam(PenArray{lightPen(0, 1), lightPen(1, 0)});
    ctrl->setTolmParam(TolmParam());

    MarkCtrlData job;
    job.markType = 1;
    job.bOnline = true;
    job.markCount = 1;
    card.clearLog();
    ASSERT_EQ(ctrl->doMark(MarkDataList{lineItem(0, 0.0), lineItem(1, 1.0)}, job), 0u);

    // Output 5 cleared for light 1, then set for light 0, each followed by the settling delay.
    std::vector<std::string> switches;
    for (const std::vector<uint8_t>& c : card.blockCommands()) {
        const uint16_t op = uint16_t(bigEndian(c, 0, 2));
        if (op == kQueuedOutputs && littleEndian32(c, 4) == 1u << 5)
            switches.push_back(littleEndian32(c, 8) == 1u << 5 ? "port 5 set" : "port 5 clear");
        if (op == kQueuedDelay && bigEndian(c, 4, 4) == 2 * 321) switches.push_back("delay");
    }
    EXPECT_EQ(switches, (std::vector<std::string>{"port 5 clear", "delay", "port 5 set", "delay"}));
    EXPECT_EQ(ctrl->getTolmParam()->galvoParam.galvoSize, 80.0) << "the job ends on light 0's galvo record";
    device.closeDev();
}
