// Discovery of 24 simulated network cards on loopback (every card one simulator on its own
// address, all on one port): one search of the card finder until all 24 are listed, next to the
// transport's discovery alone on the same cards. Each search ends with one silent reply wait,
// given as the argument in ms, so the figure is the replies' time plus that wait.
#include "qovlink/qovFindDev.h"

#include "boardsim/boardSim.h"
#include "boardsim/loopback.h"
#include "transfer/udpTransfer.h"
#include "utils/logger.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kCards = 24;

class SimulatedCards {
public:
    SimulatedCards() {
        for (int i = 0; i < kCards; ++i) {
            boardsim::BoardSim::Config config;
            config.ip = "127.0.0." + std::to_string(2 + i);
            config.port = m_cards.empty() ? 0 : m_cards.front()->port();
            config.broadcastIP = "127.255.255.255";
            config.netmask = "255.0.0.0";
            char mac[32];
            std::snprintf(mac, sizeof mac, "02-00-00-00-01-%02x", i);
            config.mac = mac;
            config.bound = true;
            config.bindIP = "127.0.0.1";
            config.record = false;
            m_cards.push_back(std::make_unique<boardsim::BoardSim>(config));
            m_ok = m_cards.back()->begin() && m_ok;
        }
        boardsim::useLoopbackNetwork(m_cards.front()->port());
    }
    ~SimulatedCards() {
        for (auto& card : m_cards) card->stopAndJoin();
    }
    bool ok() const { return m_ok; }

private:
    std::vector<std::unique_ptr<boardsim::BoardSim>> m_cards;
    bool m_ok = true;
};

void BM_FinderListsAllCards(benchmark::State& state) {
    utils::LogMgr::instance().setLogLevel(utils::kLogError);
    SimulatedCards cards;
    if (!cards.ok()) return state.SkipWithError("simulators did not start");
    UdpTransfer::setSearchCardTimeout(unsigned(state.range(0)));
    QovFindDev* finder = QovFindDev::instance();
    for (auto _ : state) {
        DevMap list;
        finder->searchCard(COMM_UDP, list, false, false, false, 0);
        if (list.size() != kCards) return state.SkipWithError("not every card was listed");
    }
    state.counters["cards"] = kCards;
    UdpTransfer::setSearchCardTimeout(200);
}

void BM_TransportDiscoveryAlone(benchmark::State& state) {
    utils::LogMgr::instance().setLogLevel(utils::kLogError);
    SimulatedCards cards;
    if (!cards.ok()) return state.SkipWithError("simulators did not start");
    for (auto _ : state) {
        DevMap list;
        UdpTransfer::getDeviceList(list, 0, unsigned(state.range(0)));
        if (list.size() != kCards) return state.SkipWithError("not every card was listed");
    }
    state.counters["cards"] = kCards;
}

}  // namespace

BENCHMARK(BM_FinderListsAllCards)->Arg(20)->Arg(200)->Unit(benchmark::kMillisecond)->Repetitions(5)
    ->ReportAggregatesOnly(true)->UseRealTime();
BENCHMARK(BM_TransportDiscoveryAlone)->Arg(20)->Arg(200)->Unit(benchmark::kMillisecond)->Repetitions(5)
    ->ReportAggregatesOnly(true)->UseRealTime();
