// Commands per second the host generates and sends: a million V7 mark commands through the
// recording transport, and over loopback to the simulator while a heartbeat polls the card.
// A card runs a mark command in about 10 µs, so the host must reach 10⁷ commands per second to
// be a hundred times faster. Also: segments in millimetres mapped, encoded and queued, with and
// without a correction table, and a 1 MiB stand-alone job written into the simulated card's flash.
#include "executor/calibFunc.h"
#include "executor/executor.h"
#include "param/markCtrlData.h"
#include "param/tolmParam.h"

#include "boardsim/boardSim.h"
#include "boardsim/loopback.h"
#include "boardsim/recordingTransfer.h"
#include "boardsim/simCard.h"
#include "transfer/udpTransfer.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <thread>

namespace {

constexpr int kCommands = 1000000;

DevPar boundRecord() {
    DevPar p;
    p.commType = COMM_UDP;
    p.bindFlag = true;
    p.bindIP = p.linkIP = "127.0.0.1";
    p.mac = "02-00-00-00-00-01";
    return p;
}

void markAll(Executor& exec) {
    for (int i = 0; i < kCommands; ++i) exec.sendLineToAbs({i & 0xFFFF, (i >> 3) & 0xFFFF}, 10, 0);
    exec.exeCurCmd(false);
}


void BM_RecordingTransfer(benchmark::State& state) {
    boardsim::SimCard card(true);
    card.setKeepBlocks(false);
    boardsim::RecordingTransfer transfer(card, COMM_UDP);
    transfer.setRecord(false);
    transfer.openDev();
    transfer.setHeadTail(true, true);
    auto exec = Executor::create(BOARD_TYPE_NONE, PROTOCOL_V7);
    exec->setTransfer(&transfer);
    exec->init(boundRecord(), false, false);
    exec->setStartMark();
    for (auto _ : state) markAll(*exec);
    state.SetItemsProcessed(state.iterations() * kCommands);
    state.counters["blocks"] = double(transfer.dataPackets());
}

void BM_LoopbackWithHeartbeat(benchmark::State& state) {
    boardsim::SimCard card(true);
    card.setKeepBlocks(false);
    boardsim::BoardSim::Config config;
    boardsim::BoardSim sim(config);
    card.attach(sim);
    if (!sim.begin()) {
        state.SkipWithError("simulator socket");
        return;
    }
    boardsim::useLoopbackNetwork(sim.port());
    auto transfer = boardsim::loopbackTransfer(sim.port(), PROTOCOL_V7);
    transfer->openDev();
    auto exec = Executor::create(BOARD_TYPE_NONE, PROTOCOL_V7);
    exec->setTransfer(transfer.get());
    exec->init(boundRecord(), false, false);
    exec->setStartMark();
    std::atomic<bool> done{false};
    std::atomic<int> beats{0}, missed{0};
    std::thread heartbeat([&] {
        uint16_t counter = 0;
        while (!done) {
            bool ok = false;
            if (!exec->getDevHeartState(counter, ok) || !ok) ++missed;
            DevBaseState s;
            exec->getDevState(s, true);
            ++beats;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    });
    for (auto _ : state) markAll(*exec);
    done = true;
    heartbeat.join();
    state.SetItemsProcessed(state.iterations() * kCommands);
    state.counters["heartbeats"] = double(beats.load());
    state.counters["missed"] = double(missed.load());
    state.counters["MB"] = double(card.blockBytes()) / 1e6;
}

// One point through the corrected mapping; "changing" alternates two galvo records, so that the
// correction record must be built again for every point.
void BM_MapPoint(benchmark::State& state) {
    GalvoParam a, b;
    b.boxCorPar.scaleX = 99;
    for (GalvoParam* g : {&a, &b}) {
        g->corStacks.resize(1);
        g->corStacks[0].nSize = 65;
        g->corStacks[0].points.resize(65 * 65);
    }
    const bool changing = state.range(0) != 0;
    RedlightParam red;
    PointI out;
    int i = 0;
    for (auto _ : state) {
        const GalvoParam& g = changing && (i & 1) ? b : a;
        CalibFunc::LP2DPEX(0, {double(i % 100) - 50, 10.0}, out, g, red, false, nullptr);
        benchmark::DoNotOptimize(out);
        ++i;
    }
    state.SetItemsProcessed(state.iterations());
}

// One marked segment per item: logical point → corrected galvo point → mark command → queue → block.
void BM_Segments(benchmark::State& state) {
    boardsim::SimCard card(true);
    card.setKeepBlocks(false);
    boardsim::RecordingTransfer transfer(card, COMM_UDP);
    transfer.setRecord(false);
    transfer.openDev();
    transfer.setHeadTail(true, true);
    auto exec = Executor::create(BOARD_TYPE_NONE, PROTOCOL_V7);
    exec->setTransfer(&transfer);
    exec->init(boundRecord(), false, false);
    exec->setStartMark();
    TolmParam tolm;
    if (state.range(0) != 0) {
        GalvoParam& g = tolm.galvoParam;
        g.bUseCorFile = true;
        g.corStacks.resize(1);
        g.corStacks[0].nSize = 65;
        g.corStacks[0].bEnable = 1;
        g.corStacks[0].points.resize(65 * 65);
    }
    MarkCtrlData ctrl;
    for (auto _ : state) {
        for (int i = 0; i < kCommands; ++i)
            exec->linetoPositionAbs(tolm, {double(i % 100) - 50, double((i >> 7) % 100) - 50}, 10, 0, ctrl);
        exec->exeCurCmd(false);
    }
    state.SetItemsProcessed(state.iterations() * kCommands);
}

// A 1 MiB stand-alone job erased and written page by page over loopback; the simulated flash is
// never busy, so no poll sleeps.
void BM_StandAloneDownload(benchmark::State& state) {
    boardsim::SimCard card(true);
    card.setFlashBusyPolls(0);
    boardsim::BoardSim::Config config;
    config.record = false;
    boardsim::BoardSim sim(config);
    card.attach(sim);
    if (!sim.begin()) {
        state.SkipWithError("simulator socket");
        return;
    }
    boardsim::useLoopbackNetwork(sim.port());
    auto transfer = boardsim::loopbackTransfer(sim.port(), PROTOCOL_V7);
    transfer->openDev();
    auto exec = Executor::create(BOARD_TYPE_NONE, PROTOCOL_V7);
    exec->setTransfer(transfer.get());
    exec->init(boundRecord(), false, false);
    exec->setSRamMaxSize(2u << 20);
    constexpr size_t kJob = 1u << 20;
    bool ok = true;
    for (auto _ : state) {
        state.PauseTiming();
        exec->setOfflineMode(true);
        for (size_t n = 0; n < kJob; n += 18) exec->sendMoveToAbs({int(n & 0xFFFF), 7}, 3, 0);
        state.ResumeTiming();
        SdkError e = 0;
        ok = exec->OfflineDownload(e) && ok;
    }
    if (!ok) state.SkipWithError("download failed");
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(kJob));
    state.counters["pages"] = double(card.writtenPages().size());
}

}  // namespace

BENCHMARK(BM_Segments)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_StandAloneDownload)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK(BM_RecordingTransfer)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_LoopbackWithHeartbeat)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK(BM_MapPoint)->Arg(0)->Arg(1);

BENCHMARK_MAIN();
