// Data blocks of 1,464 bytes through the network transfer to the simulated card, against a bare
// UDP ping-pong of the same size on the same loopback: blocks per second and p99 latency.
#include "transfer/udpTransfer.h"

#include "boardsim/boardSim.h"
#include "boardsim/loopback.h"

#include "utils/logger.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <vector>

namespace {

constexpr size_t kBlockSize = 1464;
using Clock = std::chrono::steady_clock;

// CPU time of the whole process (both ends of the exchange), in seconds.
double processCpuSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) * 1e-9;
}

void report(benchmark::State& state, std::vector<double>& latenciesUs, double seconds, double cpuSeconds) {
    std::sort(latenciesUs.begin(), latenciesUs.end());
    state.counters["blocks_per_s"] = double(latenciesUs.size()) / seconds;
    state.counters["p99_us"] = latenciesUs.empty() ? 0 : latenciesUs[latenciesUs.size() * 99 / 100];
    state.counters["both_ends_cpu_us"] = latenciesUs.empty() ? 0 : cpuSeconds * 1e6 / double(latenciesUs.size());
}

void BM_TransferBlocks(benchmark::State& state) {
    utils::LogMgr::instance().setLogLevel(utils::kLogError);
    boardsim::BoardSim::Config config;
    config.record = false;  // ten thousand copies of the blocks would cost more than the exchanges
    boardsim::BoardSim sim(config);
    if (!sim.begin()) {
        state.SkipWithError("simulator");
        return;
    }
    auto transfer = boardsim::loopbackTransfer(sim.port(), PROTOCOL_V7);
    if (!transfer || !transfer->openDev()) {
        state.SkipWithError("open");
        return;
    }
    std::vector<uint8_t> block(kBlockSize, 0x5A);
    std::vector<double> latencies;
    latencies.reserve(size_t(state.max_iterations));
    const Clock::time_point start = Clock::now();
    const double cpuStart = processCpuSeconds();
    for (auto _ : state) {
        uint8_t reply[64];
        int len = sizeof reply;
        const Clock::time_point t0 = Clock::now();
        if (!transfer->writeAndReadData(block.data(), int(block.size()), reply, len, false)) {
            state.SkipWithError("exchange failed");
            break;
        }
        latencies.push_back(std::chrono::duration<double, std::micro>(Clock::now() - t0).count());
    }
    report(state, latencies, std::chrono::duration<double>(Clock::now() - start).count(),
           processCpuSeconds() - cpuStart);
    transfer->closeDev();
    if (sim.dataBlockCount() != int(latencies.size())) state.SkipWithError("blocks lost or stored twice");
    state.counters["resends"] = sim.frameCount(false) - sim.dataBlockCount();
}

// The floor: one datagram each way between two plain sockets, echoed by a thread.
class Echo : public utils::Thread {
public:
    utils::UdpSocket socket;
    ~Echo() override { stopAndJoin(); }

protected:
    void run() override {
        std::vector<uint8_t> buf(2048);
        while (!shouldStop()) {
            size_t n = 0;
            utils::SocketAddr from;
            if (socket.recvfrom(buf.data(), buf.size(), n, from, 20) == err::kOk) socket.sendto(buf.data(), 20, from);
        }
    }
};

void BM_UdpPingPong(benchmark::State& state) {
    Echo echo;
    utils::UdpSocket client;
    // The client socket is set up as the transport sets up its own (non-blocking, bound to loopback).
    if (echo.socket.open() || echo.socket.bind(utils::SocketAddr("127.0.0.1", 0)) || client.open() ||
        client.setNonBlocking(true) || client.bind(utils::SocketAddr("127.0.0.1", 0)) || !echo.start()) {
        state.SkipWithError("sockets");
        return;
    }
    const utils::SocketAddr to = echo.socket.localAddr();
    std::vector<uint8_t> block(kBlockSize + 8, 0x5A), reply(2048);
    std::vector<double> latencies;
    latencies.reserve(size_t(state.max_iterations));
    const Clock::time_point start = Clock::now();
    const double cpuStart = processCpuSeconds();
    for (auto _ : state) {
        const Clock::time_point t0 = Clock::now();
        size_t n = 0;
        utils::SocketAddr from;
        if (client.sendto(block.data(), block.size(), to) || client.recvfrom(reply.data(), reply.size(), n, from, 1000)) {
            state.SkipWithError("ping-pong failed");
            break;
        }
        latencies.push_back(std::chrono::duration<double, std::micro>(Clock::now() - t0).count());
    }
    report(state, latencies, std::chrono::duration<double>(Clock::now() - start).count(),
           processCpuSeconds() - cpuStart);
}

}  // namespace

BENCHMARK(BM_UdpPingPong)
    ->Iterations(10000)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime();
BENCHMARK(BM_TransferBlocks)
    ->Iterations(10000)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime();
BENCHMARK_MAIN();
