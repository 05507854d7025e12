// The largest type-3 image the flash area takes (127 sectors less one byte), written through the
// exported functions and a network transfer to the simulated card with every wait stubbed: pages per
// second, command exchanges per second and the share of the wall time the updating thread spends on
// the CPU. Beside it, the floor: bare 12-byte command exchanges with the same card.
#include "fpgaflash/Fpgaflash.h"

#include "transfer/udpTransfer.h"

#include "boardsim/boardSim.h"
#include "boardsim/flashSim.h"
#include "boardsim/loopback.h"

#include "utils/logger.h"

#include <benchmark/benchmark.h>

#include <time.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
// The image is 8,323,071 bytes: 32,511 full pages of 256 bytes and a last page of 255.
constexpr size_t kImageSize = 127 * 65536 - 1;

// Write callback for InitWR: returns the whole length when the transfer accepts the command and 0
// otherwise, so there is no partial count. The pointer must be a Transfer* turned into void*.
uint32_t transferWrite(void* t, const uint8_t* d, uint32_t n) {
    return static_cast<Transfer*>(t)->writeCmd(d, int(n), 0) ? n : 0;
}

// A failed read and a reply whose ok flag stays false both come back as 0, so callers need only
// test for a positive count.
int32_t transferRead(void* t, uint8_t* b, uint32_t n) {
    int received = 0;
    uint8_t seq = 0;
    bool ok = false;
    return static_cast<Transfer*>(t)->readPort(Transfer::PORT_CMD, b, int(n), received, seq, ok, false) && ok ? received : 0;
}

// Counts the calling thread alone. Time blocked on the socket adds nothing, so its ratio to wall
// time shows how much of a run is work of that thread.
double threadCpuSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) * 1e-9;
}

// Members are destroyed in reverse order: the transfer first, then the simulator, and last the
// flash attached to it.
struct Card {
    boardsim::FlashSim flash;
    boardsim::BoardSim sim;
    std::unique_ptr<Transfer> transfer;

    Card() : flash(config()), sim(boardsim::BoardSim::Config{}) {}
    static boardsim::FlashSim::Config config() {
        boardsim::FlashSim::Config c;
        c.v7 = true;
        c.busyPolls = 1;
        return c;
    }
    bool open() {
        // The port is asked for only once begin() has succeeded. After a false return transfer may
        // be null, so callers must not use it.
        flash.attach(sim);
        if (!sim.begin()) return false;
        transfer = boardsim::loopbackTransfer(sim.port(), PROTOCOL_V7);
        return transfer && transfer->openDev();
    }
};

void BM_UpdateType3(benchmark::State& state) {
    utils::LogMgr::instance().setLogLevel(utils::kLogError);
    Card card;
    if (!card.open()) {
        state.SkipWithError("simulator");
        return;
    }
    const std::string path = "/tmp/fpgaflash_bench_" + std::to_string(::getpid()) + ".rbf";
    {
        std::vector<uint8_t> image(kImageSize);
        // Each page is the previous one with every byte raised by one: byte 0 is 0, byte 256 is
        // 33,536 + 1, which truncates to 1.
        for (size_t i = 0; i < image.size(); ++i) image[i] = uint8_t(i * 131 + (i >> 8));
        FILE* f = std::fopen(path.c_str(), "wb");
        if (f == nullptr || std::fwrite(image.data(), 1, image.size(), f) != image.size()) {
            state.SkipWithError("image file");
            return;
        }
        std::fclose(f);
    }
    const std::wstring wpath(path.begin(), path.end());
    // The sleeper belongs to the library, not to card, so it is reset after the loop; the break on
    // a failed update still reaches that reset.
    fpgaflash::setSleeper([](unsigned) {});
    InitWR(card.transfer.get(), &transferWrite, &transferRead);
    SetFpagUpdateProtocol(FPGA_PROTOCOL_V7_LARGE, true);

    double pages = 0, exchanges = 0, wall = 0, cpu = 0;
    for (auto _ : state) {
        card.sim.clearFrames();
        const double cpu0 = threadCpuSeconds();
        const Clock::time_point t0 = Clock::now();
        if (UpgradeByRbf(wpath.c_str()) != FPGA_OK) {
            state.SkipWithError("update failed");
            break;
        }
        wall += std::chrono::duration<double>(Clock::now() - t0).count();
        cpu += threadCpuSeconds() - cpu0;
        // The division drops the partial page and the 1 puts it back: 32,511 + 1 = 32,512 pages.
        pages += double(kImageSize / 256 + 1);
        exchanges += card.sim.frameCount(true);
    }
    state.counters["pages_per_s"] = pages / wall;
    state.counters["exchanges_per_s"] = exchanges / wall;
    state.counters["host_cpu_share"] = cpu / wall;
    std::remove(path.c_str());
    fpgaflash::setSleeper(nullptr);
    card.transfer->closeDev();
}

void BM_CmdExchange(benchmark::State& state) {
    utils::LogMgr::instance().setLogLevel(utils::kLogError);
    Card card;
    if (!card.open()) {
        state.SkipWithError("simulator");
        return;
    }
    const uint8_t status[12] = {0x01, 0x30};
    uint8_t reply[128];
    const Clock::time_point t0 = Clock::now();
    double n = 0;
    for (auto _ : state) {
        transferWrite(card.transfer.get(), status, sizeof status);
        if (transferRead(card.transfer.get(), reply, sizeof reply) <= 0) {
            state.SkipWithError("exchange failed");
            break;
        }
        ++n;
    }
    state.counters["exchanges_per_s"] = n / std::chrono::duration<double>(Clock::now() - t0).count();
    card.transfer->closeDev();
}

}  // namespace

// The fixed iteration count keeps the library from searching for one by itself.
BENCHMARK(BM_CmdExchange)->Iterations(20000)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_UpdateType3)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_MAIN();
