// Commands per second the host generates and sends: a million V7 mark commands through the
// recording transport, and a streamed job over loopback to the simulator (a heartbeat polling the
// card) beside the bare transport's block rate on the same loopback, measured in turns within one
// run. A card runs a mark command in about 10 µs, so the host must reach 10⁷ commands per second to
// be a hundred times faster. Also: one point through the coordinate mapping with box correction
// and with one or six distorted 65 × 65 grid tables; segments in millimetres mapped, encoded and
// queued, with and without such a table; and a 1 MiB stand-alone job written into the simulated
// card's flash.
#include "executor/calibFunc.h"
#include "executor/executor.h"
#include "param/markCtrlData.h"
#include "param/tolmParam.h"

#include "boardsim/boardSim.h"
#include "boardsim/loopback.h"
#include "boardsim/recordingTransfer.h"
#include "boardsim/simCard.h"
#include "transfer/udpTransfer.h"
#include "utils/logger.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <ctime>
#include <random>
#include <thread>
#include <vector>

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

double threadCpuSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) * 1e-9;
}

// The bare transport and a streamed job, in turns, over one loopback to one simulated card that
// keeps no copies. The job's blocks per second against the bare rate is the host's share of the
// link; the host's and the simulator's CPU time per block tell where the rest goes.
void BM_StreamedJobVsBareTransport(benchmark::State& state) {
    utils::LogMgr::instance().setLogLevel(utils::kLogError);
    constexpr int kBareBlocks = 3000;
    constexpr int kJobCommands = 250000;  // about 3,000 blocks
    boardsim::SimCard card(true);
    card.setKeepBlocks(false);
    boardsim::BoardSim::Config config;
    config.record = false;
    boardsim::BoardSim sim(config);
    card.attach(sim);
    if (!sim.begin()) {
        state.SkipWithError("simulator socket");
        return;
    }
    boardsim::useLoopbackNetwork(sim.port());
    auto bare = boardsim::loopbackTransfer(sim.port(), PROTOCOL_V7);
    auto transfer = boardsim::loopbackTransfer(sim.port(), PROTOCOL_V7);
    bare->openDev();
    transfer->openDev();
    auto exec = Executor::create(BOARD_TYPE_NONE, PROTOCOL_V7);
    exec->setTransfer(transfer.get());
    exec->init(boundRecord(), false, false);
    exec->setStartMark();
    std::atomic<bool> done{false}, beating{false};
    std::atomic<int> beats{0}, missed{0};
    std::thread heartbeat([&] {
        uint16_t counter = 0;
        while (!done) {
            if (beating) {
                bool ok = false;
                if (!exec->getDevHeartState(counter, ok) || !ok) ++missed;
                DevBaseState s;
                exec->getDevState(s, true);
                ++beats;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    });
    const std::vector<uint8_t> block(Executor::kBlockV7Net, 0x5A);
    double bareSeconds = 0, jobSeconds = 0, hostCpu = 0, simCpu = 0;
    long bareBlocks = 0, jobBlocks = 0;
    bool failed = false;
    using Clock = std::chrono::steady_clock;
    for (auto _ : state) {
        Clock::time_point t0 = Clock::now();
        for (int i = 0; i < kBareBlocks && !failed; ++i) {
            uint8_t reply[64];
            int len = sizeof reply;
            failed = !bare->writeAndReadData(block.data(), int(block.size()), reply, len, false);
        }
        bareSeconds += std::chrono::duration<double>(Clock::now() - t0).count();
        bareBlocks += kBareBlocks;

        beating = true;
        const int blocksBefore = sim.dataBlockCount();
        const double simBefore = sim.busySeconds();
        const double cpuBefore = threadCpuSeconds();
        t0 = Clock::now();
        for (int i = 0; i < kJobCommands; ++i) exec->sendLineToAbs({i & 0xFFFF, (i >> 3) & 0xFFFF}, 10, 0);
        failed = !exec->exeCurCmd(false) || failed;
        jobSeconds += std::chrono::duration<double>(Clock::now() - t0).count();
        hostCpu += threadCpuSeconds() - cpuBefore;
        simCpu += sim.busySeconds() - simBefore;
        jobBlocks += sim.dataBlockCount() - blocksBefore;
        beating = false;
    }
    done = true;
    heartbeat.join();
    if (failed) state.SkipWithError("an exchange failed");
    const double bareRate = double(bareBlocks) / bareSeconds;
    const double jobRate = double(jobBlocks) / jobSeconds;
    state.counters["bare_blocks_per_s"] = bareRate;
    state.counters["job_blocks_per_s"] = jobRate;
    state.counters["job_commands_per_s"] = double(state.iterations()) * kJobCommands / jobSeconds;
    state.counters["job_share_of_bare"] = jobRate / bareRate;
    state.counters["host_cpu_us_per_block"] = hostCpu * 1e6 / double(jobBlocks);
    state.counters["sim_cpu_us_per_block"] = simCpu * 1e6 / double(jobBlocks);
    state.counters["heartbeats"] = double(beats.load());
    state.counters["missed"] = double(missed.load());
}

// A fitted barrel/pincushion of 0.3 mm at the corners over the calibrated field, as a measured
// 65 × 65 table: set points on the even grid, measured points pushed out in proportion to the
// squared radius. `share` scales it for tables that add up.
StackData distortedTable(double field, float share) {
    StackData t;
    t.nSize = 65;
    t.bEnable = 1;
    const float half = float(field / 2), pitch = float(field / 64);
    const float corner = 0.3f * share / (half * std::sqrt(2.0f));  // per mm of radius at the corner
    for (int r = 0; r < 65; ++r) {
        for (int c = 0; c < 65; ++c) {
            const float x = -half + float(c) * pitch, y = half - float(r) * pitch;
            const float k = corner * (x * x + y * y) / (2 * half * half);
            t.points.push_back({x, y, x * (1 + k), y * (1 + k)});
        }
    }
    return t;
}

// A galvo record whose correction is the box terms (grids 0) or a correction file with that many
// distorted grid tables.
GalvoParam correctedGalvo(int grids) {
    GalvoParam g;
    g.boxCorPar.bucketX = 1.01;
    g.boxCorPar.trapeY = 0.99;
    if (grids > 0) {
        g.bUseCorFile = true;
        GalvoCorData cor;
        const double field = std::max(g.workSize.x, g.workSize.y);
        for (int i = 0; i < grids; ++i) cor.stacks.push_back(distortedTable(field, 1.0f / float(grids)));
        g.setCorrection(cor);
    }
    return g;
}

// One point through the mapping, at random places of the field, the correction record prepared
// once: box correction only (0), one grid table (1), six (6).
void BM_MapPoint(benchmark::State& state) {
    const GalvoParam g = correctedGalvo(int(state.range(0)));
    std::mt19937 rng(2026);
    std::uniform_real_distribution<double> d(-50.0, 50.0);
    std::vector<PointD> points(1 << 16);
    for (PointD& p : points) p = {d(rng), d(rng)};
    RedlightParam red;
    PointI out;
    size_t i = 0;
    long refused = 0;
    for (auto _ : state) {
        refused += !CalibFunc::LP2DPEX(0, points[i++ & 0xFFFF], out, g, red, false, nullptr);
        benchmark::DoNotOptimize(out);
    }
    if (refused) state.SkipWithError("points were refused");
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
    if (state.range(0) != 0) tolm.galvoParam = correctedGalvo(1);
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

BENCHMARK(BM_Segments)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_StandAloneDownload)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK(BM_RecordingTransfer)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_StreamedJobVsBareTransport)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->UseRealTime();
BENCHMARK(BM_MapPoint)->Arg(0)->Arg(1)->Arg(6)->Repetitions(5)->ReportAggregatesOnly(true);

BENCHMARK_MAIN();
