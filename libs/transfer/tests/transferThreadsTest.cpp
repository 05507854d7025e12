// A network transport shared by threads as the application shares it: one thread exchanges
// commands and data blocks while another reads the counters and the open state and finally
// closes the card (what the heartbeat and a USB monitor do). Run under ThreadSanitizer too.
#include "transfer/udpTransfer.h"

#include "boardsim/boardSim.h"
#include "boardsim/loopback.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

namespace {

// The simulator answers at once, from a thread of a sanitized program on a machine that may be
// busy: a slower reply is resent and, after three, the exchanges would end before the close.
constexpr uint32_t kReplyWaitMs = 400;

}  // namespace

TEST(TransferThreadsTest, ReadersAndCloseMeetExchangesOnlyBetweenThem) {
    boardsim::BoardSim::Config config;
    config.record = false;
    boardsim::BoardSim sim(config);
    ASSERT_TRUE(sim.begin());
    boardsim::useLoopbackNetwork(sim.port());
    std::unique_ptr<Transfer> transfer = boardsim::loopbackTransfer(sim.port(), PROTOCOL_V7, kReplyWaitMs);
    ASSERT_TRUE(transfer && transfer->openDev());

    // Exchanges until the card is closed under it, and a few more after that.
    std::atomic<int> succeeded{0};
    std::atomic<bool> exchangerDone{false};
    std::vector<bool> results;
    std::thread exchanger([&] {
        const uint8_t cmd[2] = {0x01, 0x07};
        const uint8_t block[3] = {0x40, 0x41, 0x42};
        int failures = 0;
        for (int i = 0; failures < 3; ++i) {
            uint8_t reply[64];
            int len = sizeof reply;
            const bool ok = i % 2 ? transfer->writeAndReadData(block, 3, reply, len, false)
                                  : transfer->writeAndReadCmd(cmd, 2, reply, len, true);
            results.push_back(ok);
            if (ok) ++succeeded;
            else ++failures;
        }
        exchangerDone = true;
    });
    // Watches the counters and the open state meanwhile: every value it reads is whole, and
    // the card once seen closed stays closed.
    std::atomic<bool> stop{false};
    int badReads = 0;
    std::atomic<int> reads{0};
    std::thread watcher([&] {
        bool seenClosed = false;
        while (!stop) {
            const int seqCmd = transfer->getSeqCmd(), seqData = transfer->getSeqData();
            if (seqCmd < 0 || seqCmd > Transfer::kMaxSeq || seqData < 0 || seqData > Transfer::kMaxSeq) ++badReads;
            if (transfer->getErrCount() < 0) ++badReads;
            const bool open = transfer->isOpen();
            if (open && seenClosed) ++badReads;
            seenClosed = !open;
            ++reads;
            std::this_thread::yield();
        }
    });

    // The close comes once the watcher has read at least once, whenever its thread gets a core.
    while ((succeeded < 100 && !exchangerDone) || reads == 0) std::this_thread::yield();
    transfer->closeDev();
    exchanger.join();
    stop = true;
    watcher.join();

    EXPECT_FALSE(transfer->isOpen());
    EXPECT_EQ(badReads, 0);
    EXPECT_GT(reads, 0);
    // The close waits for the exchange in progress, so none is cut in two: the exchanges that
    // succeeded come first, and every one after the close fails without reaching the card.
    const auto firstFailure = std::find(results.begin(), results.end(), false);
    EXPECT_EQ(std::count(firstFailure, results.end(), true), 0);
    const int before = int(firstFailure - results.begin());
    EXPECT_GE(before, 100);
    EXPECT_EQ(sim.dataBlockCount(), before / 2) << "one new block for each odd exchange";
}
