// One IO poll of 8 devices, each a card of its own on a loopback simulator, with a machine's
// usual supervision settings (door, two stop inputs, pause, start and red-light inputs, flame,
// focus): one heartbeat pass per device (the card's state read, then the supervision's poll),
// next to the same heartbeat passes with the supervision left out (the device's marking events
// swapped for the marking library's silent sink), and the supervision's polls alone on the
// state already read. The argument of the supervised forms switches the laser alarm check on
// (1), which asks each card for its laser-state bits at every poll.
#include "qovlink/qovClientMgr.h"
#include "qovlink/qovIOCtrl.h"
#include "qovlink/qovMsg.h"
#include "qovlink/qovParamMgr.h"

#include "supervisedCard.h"
#include "utils/logger.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

constexpr int kDevices = 8;

GpiPar input(int index) {
    GpiPar gpi;
    gpi.bEnable = true;
    gpi.index = index;
    gpi.bLevel = true;
    return gpi;
}

// The devices, a client that takes every event and does nothing, and the settings.
class Machine {
public:
    explicit Machine(bool laserCheck) {
        utils::LogMgr::instance().setLogLevel(utils::kLogError);
        m_client = QovClientMgr::instance()->createClient(&m_sink, ExtInfo());
        QovParam set = QovParamMgr::instance()->getQovParam(0);
        QovTolmParam& entry = set.tolmPars.getParam(QovTolmParamArray::kDefaultName);
        QovIOPortExtParam& io = entry.tolmExtParam.IOExtPara;
        io.doorGpi = input(0);
        io.stopMarkGpi[0] = input(1);
        io.stopMarkGpi[1] = input(2);
        io.pauseMarkGpi = input(3);
        io.startMarkGpi = input(4);
        io.startRedlightGpi = input(5);
        io.flameGpi = input(6);
        io.fcousGpi = input(7);
        entry.laserParam.checkPar.bEnable = laserCheck;
        entry.laserParam.checkPar.pinState = {0, -1, -1, -1, -1, -1};
        QovParamMgr::instance()->setQovParam(set, 0);
        for (int i = 0; i < kDevices; ++i) m_cards.push_back(std::make_unique<qov_test::SupervisedCard>(i + 1));
        for (auto& card : m_cards) {
            m_ok = m_ok && card->ok();
            if (card->ok()) card->simCard().setPorts(1u << 6, 0xFFFF);  // flame input at its quiet level
        }
    }
    ~Machine() {
        m_cards.clear();
        QovClientMgr::instance()->removeClient(m_client);
    }

    bool ok() const { return m_ok; }
    const std::vector<std::unique_ptr<qov_test::SupervisedCard>>& cards() const { return m_cards; }

private:
    QovMsg m_sink;
    std::shared_ptr<QovClientProcess> m_client;
    std::vector<std::unique_ptr<qov_test::SupervisedCard>> m_cards;
    bool m_ok = true;
};

void BM_HeartbeatWithSupervision(benchmark::State& state) {
    Machine machine(state.range(0) != 0);
    if (!machine.ok()) return state.SkipWithError("a device did not open");
    for (auto _ : state)
        for (const auto& card : machine.cards()) card->control().updateDevBaseState(true);
    state.counters["devices"] = kDevices;
}

void BM_HeartbeatAlone(benchmark::State& state) {
    Machine machine(false);
    if (!machine.ok()) return state.SkipWithError("a device did not open");
    std::vector<MarkCtrlEvent*> events;
    for (const auto& card : machine.cards()) {
        events.push_back(card->control().ctrlEvent());
        card->control().setCtrlEvent(nullptr);
    }
    for (auto _ : state)
        for (const auto& card : machine.cards()) card->control().updateDevBaseState(true);
    for (size_t i = 0; i < events.size(); ++i) machine.cards()[i]->control().setCtrlEvent(events[i]);
    state.counters["devices"] = kDevices;
}

void BM_SupervisionPollsAlone(benchmark::State& state) {
    Machine machine(state.range(0) != 0);
    if (!machine.ok()) return state.SkipWithError("a device did not open");
    for (const auto& card : machine.cards()) card->control().updateDevBaseState(true);
    for (auto _ : state)
        for (const auto& card : machine.cards()) QovIOCtrl::instance()->checkIO(card->dev);
    state.counters["devices"] = kDevices;
}

}  // namespace

BENCHMARK(BM_HeartbeatWithSupervision)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->Repetitions(5)
    ->ReportAggregatesOnly(true)->UseRealTime();
BENCHMARK(BM_HeartbeatAlone)->Unit(benchmark::kMicrosecond)->Repetitions(5)
    ->ReportAggregatesOnly(true)->UseRealTime();
BENCHMARK(BM_SupervisionPollsAlone)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->Repetitions(5)
    ->ReportAggregatesOnly(true)->UseRealTime();
