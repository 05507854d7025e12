// The command queue against the simulated card: when blocks leave, how large they are, what a
// stopped job, an over-long command, a lost block and a full cache do.
#include "executor/executor.h"
#include "simRig.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace {

QovCmd* motion(bool v7, int i) {
    // A V7 mark command is 18 bytes, a V5 one 12.
    auto* c = new QovCmd(v7 ? 0x0245 : 0x0243, !v7);
    if (v7) c->setDataMaxLen(14, true);
    c->setParam1(uint16_t(i));
    return c;
}

}  // namespace

TEST(ExecutorQueue, FirstFlushAtTheLinksBufferSize) {
    struct Case {
        const char* name;
        bool v7;
        CommType type;
        int speed;
        uint32_t buffer;
    };
    const Case cases[] = {
        {"V5 USB full speed", false, COMM_USB, 0, 2880},
        {"V5 USB high speed", false, COMM_USB, 1, 23040},
        {"V7 USB", true, COMM_USB, 0, 500},
        {"V7 network", true, COMM_UDP, 0, 1464},
        {"V5 network", false, COMM_UDP, 0, 1464},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SimRig rig(c.v7, c.type, c.speed);
        ASSERT_TRUE(rig.start());
        EXPECT_EQ(rig.exec->bufferSize(), c.buffer);
        const size_t len = c.v7 ? 18 : 12;
        const size_t fit = c.buffer / len;  // commands in one block
        size_t added = 0;
        while (rig.transfer.dataPackets() == 0 && added < fit + 2) {
            ASSERT_TRUE(rig.exec->addCmd(motion(c.v7, int(added))));
            ++added;
        }
        const auto payloads = rig.transfer.dataPayloads();
        ASSERT_EQ(payloads.size(), 1u);
        // Nothing leaves before the buffer is full, and the first block is as full as it can be.
        EXPECT_GE(added, fit);
        EXPECT_EQ(rig.card.blockBytes(), fit * len + (fit * len) % 2 * (c.v7 ? 1 : 0));
        EXPECT_EQ(rig.card.blockCommands().size(), fit);
    }
}

TEST(ExecutorQueue, StoppedJobSendsNothingAndEmptyQueueAsksNothing) {
    SimRig rig(true);
    ASSERT_TRUE(rig.init());
    rig.card.clearLog();
    rig.transfer.clear();
    ASSERT_TRUE(rig.exec->isStopRun());
    ASSERT_TRUE(rig.exec->addCmd(motion(true, 1)));
    EXPECT_TRUE(rig.exec->exeCurCmd(false));
    EXPECT_EQ(rig.transfer.dataPackets() + rig.transfer.cmdPackets(), 0u);

    ASSERT_TRUE(rig.exec->setStartMark());  // clears what a stopped job left
    EXPECT_EQ(rig.exec->queuedBytes(), 0u);
    rig.transfer.clear();
    EXPECT_TRUE(rig.exec->exeCurCmd(false));
    EXPECT_EQ(rig.transfer.dataPackets() + rig.transfer.cmdPackets(), 0u);
}

TEST(ExecutorQueue, CommandLongerThanABlockIsRefused) {
    SimRig rig(true);  // 500-byte blocks
    ASSERT_TRUE(rig.start());
    auto* huge = new QovCmd(0x0B00, false);
    huge->setDataMaxLen(600, true);
    EXPECT_FALSE(rig.exec->addCmd(huge));
    EXPECT_EQ(rig.exec->queuedBytes(), 0u);
    ASSERT_TRUE(rig.exec->addCmd(motion(true, 1)));
    EXPECT_TRUE(rig.exec->exeCurCmd(false));
    EXPECT_EQ(rig.card.blockCommands().size(), 1u);
}

TEST(ExecutorQueue, LostBlockFailsTheWholeJob) {
    SimRig rig(true);
    ASSERT_TRUE(rig.start());
    rig.exec->setBufferSize(100000);  // let three blocks' worth gather
    for (int i = 0; i < 80; ++i) ASSERT_TRUE(rig.exec->addCmd(motion(true, i)));
    auto f = rig.card.faults();
    f.dropData = true;
    rig.card.setFaults(f);
    EXPECT_FALSE(rig.exec->exeCurCmd(false));
    // Nothing of the job may follow the hole.
    EXPECT_EQ(rig.exec->queuedBytes(), 0u);
    // The card counts as lost: nothing more is queued or sent (each further block would be tried
    // six times in vain) until the card is enabled again, as the heartbeat does when it answers.
    EXPECT_TRUE(rig.exec->isLinkLost());
    EXPECT_FALSE(rig.exec->addCmd(motion(true, 0)));
    EXPECT_EQ(rig.exec->queuedBytes(), 0u);
    f.dropData = false;
    rig.card.setFaults(f);
    EXPECT_FALSE(rig.exec->exeCurCmd(false));
    rig.exec->setEnable(true);
    EXPECT_FALSE(rig.exec->isLinkLost());
    EXPECT_TRUE(rig.exec->exeCurCmd(false));
    EXPECT_TRUE(rig.card.blockCommands().empty());
}

TEST(ExecutorQueue, CacheWaitNeedsRoomAndGivesUp) {
    SimRig rig(true);
    ASSERT_TRUE(rig.start());
    rig.card.setCacheKB(100);
    rig.exec->setWaitLimits(60, 60);
    EXPECT_TRUE(rig.exec->waitForEnoughCache(2 * 40000));   // 102,400 ≥ 80,000 + 10,000
    EXPECT_FALSE(rig.exec->waitForEnoughCache(2 * 50000));  // never room: ends at the limit

    // A cache that never frees: the flush fails and drops the job rather than waiting forever.
    rig.card.setCacheKB(300);
    auto f = rig.card.faults();
    f.cacheStuck = true;
    rig.card.setFaults(f);
    rig.exec->setBufferSize(1u << 22);
    for (int i = 0; i < 30000; ++i) rig.exec->addCmd(motion(true, i));  // 540 KB
    EXPECT_FALSE(rig.exec->exeCurCmd(false));
    EXPECT_EQ(rig.exec->queuedBytes(), 0u);
    EXPECT_LT(rig.card.cacheFreeKB(), 20u);
}

// The bounded finish wait gives up on a card that holds its commands, and returns once it runs them.
TEST(ExecutorQueue, BoundedFinishWaitGivesUpOnAHeldQueue) {
    SimRig rig(true);
    ASSERT_TRUE(rig.start());
    auto f = rig.card.faults();
    f.cacheStuck = true;
    rig.card.setFaults(f);
    for (int i = 0; i < 100; ++i) rig.exec->addCmd(motion(true, i));
    ASSERT_TRUE(rig.exec->exeCurCmd(false));
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(rig.exec->waitForFinishWithin(100));
    const auto waited = std::chrono::steady_clock::now() - start;
    EXPECT_GE(waited, std::chrono::milliseconds(100));
    EXPECT_LT(waited, std::chrono::seconds(3));

    f.cacheStuck = false;
    rig.card.setFaults(f);
    EXPECT_TRUE(rig.exec->waitForFinishWithin(5000));
}

// The card's answer to one cache wait covers the blocks that fit the room it reported; it is asked
// again only when they no longer do, and never gets more than it has room for.
TEST(ExecutorQueue, FlushAsksTheCardOnlyWhenItsReportedRoomRunsOut) {
    SimRig rig(true, COMM_UDP);  // blocks of 1,458 bytes: 81 mark commands
    ASSERT_TRUE(rig.start());
    rig.card.setCacheKB(30);  // 30,720 bytes: thirteen blocks leave the 2-block-plus-10,000 margin
    rig.exec->setBufferSize(1u << 20);
    for (int i = 0; i < 40 * 81; ++i) ASSERT_TRUE(rig.exec->addCmd(motion(true, i)));
    const int before = rig.card.count(0xAA05);
    EXPECT_TRUE(rig.exec->exeCurCmd(false));
    EXPECT_EQ(rig.transfer.dataPackets(), 40u);
    EXPECT_EQ(rig.card.count(0xAA05) - before, 4) << "one state query per thirteen blocks, not one per block";
    EXPECT_EQ(rig.card.overflows(), 0);

    // A cache that does not run: the figure is only ever low, so the card is asked before it overflows.
    rig.card.setDrainPerQuery(0);
    for (int i = 0; i < 40 * 81; ++i) rig.exec->addCmd(motion(true, i));
    rig.exec->setWaitLimits(50, 50);
    EXPECT_FALSE(rig.exec->exeCurCmd(false));
    EXPECT_EQ(rig.card.overflows(), 0);
    const auto cmds = rig.card.blockCommands();
    ASSERT_GE(cmds.size(), 40u * 81);
    for (size_t i = 0; i < 40 * 81; ++i) ASSERT_EQ(uint16_t(cmds[i][4] << 8 | cmds[i][5]), uint16_t(i));
}

TEST(ExecutorQueue, CacheFallsAsBlocksArriveAndRecoversAsTheyRun) {
    SimRig rig(true);
    ASSERT_TRUE(rig.start());
    rig.card.setCacheKB(64);
    rig.card.setDrainPerQuery(0);
    rig.exec->setBufferSize(1u << 20);
    for (int i = 0; i < 1000; ++i) rig.exec->addCmd(motion(true, i));  // 18,000 bytes
    EXPECT_TRUE(rig.exec->exeCurCmd(false));
    EXPECT_LE(rig.card.cacheFreeKB(), 64u - 17u);
    rig.card.setDrainPerQuery(SIZE_MAX);
    DevBaseState s;
    ASSERT_TRUE(rig.exec->getDevState(s, true));
    EXPECT_EQ(s.cacheFreeKB, 64u);
}

TEST(ExecutorQueue, HeartbeatAndMarkingShareTheExecutor) {
    SimRig rig(true, COMM_UDP);
    ASSERT_TRUE(rig.start());
    std::atomic<bool> done{false};
    std::atomic<int> beats{0}, lost{0};
    std::thread heartbeat([&] {
        uint16_t counter = 0;
        while (!done) {
            bool ok = false;
            if (!rig.exec->getDevHeartState(counter, ok) || !ok) ++lost;
            DevBaseState s;
            if (!rig.exec->getDevState(s, true)) ++lost;
            ++beats;
        }
    });
    for (int i = 0; i < 20000; ++i) ASSERT_TRUE(rig.exec->addCmd(motion(true, i)));
    EXPECT_TRUE(rig.exec->exeCurCmd(false));
    done = true;
    heartbeat.join();
    EXPECT_EQ(lost, 0);
    EXPECT_GT(beats, 0);
    const auto cmds = rig.card.blockCommands();
    ASSERT_EQ(cmds.size(), 20000u);
    for (size_t i = 0; i < cmds.size(); ++i) ASSERT_EQ(uint16_t(cmds[i][4] << 8 | cmds[i][5]), uint16_t(i));
}

TEST(ExecutorQueue, MoveWaitEndsAtItsLimitOrWhenTheJobStops) {
    SimRig rig(true);
    ASSERT_TRUE(rig.start());
    rig.exec->setWaitLimits(60, 60);
    rig.card.setAxis(0, 0x01, 0x40000000);  // axis 0 keeps moving
    EXPECT_FALSE(rig.exec->waitForMoveFinish(0));
    rig.card.setAxis(0, 0x00, 0x40000000);
    EXPECT_TRUE(rig.exec->waitForMoveFinish(0));

    // A reset from the heartbeat side ends a cache wait that would otherwise run to its limit.
    rig.card.setCacheKB(10);
    rig.exec->setWaitLimits(20000, 20000);
    std::thread stopper([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        rig.exec->setReset();
    });
    const auto start = std::chrono::steady_clock::now();
    EXPECT_TRUE(rig.exec->waitForEnoughCache(100000));
    stopper.join();
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
}

TEST(ExecutorQueue, StartAndStopNeedTheCardBoundHere) {
    SimRig rig(true, COMM_UDP);
    DevPar other = SimRig::boundRecord();
    other.bindIP = "10.0.0.9";
    EXPECT_EQ(rig.exec->init(other, false, false), execerr::kBoundElsewhere);
    EXPECT_FALSE(rig.exec->setStartMark());
    EXPECT_FALSE(rig.exec->setStopMark());
    EXPECT_EQ(rig.card.count(0xAA10), 0);
}

// A simulated card with a piece time marks as a scanner does: whatever the host sent and however
// often it asks, the counter moves by one piece per piece time, never faster.
TEST(ExecutorQueue, ASimulatedPieceTakesItsTime) {
    for (bool v7 : {true, false}) {
        SCOPED_TRACE(v7 ? "V7" : "V5");
        SimRig rig(v7);
        ASSERT_TRUE(rig.start());
        rig.card.setPieceTime(std::chrono::milliseconds(150));
        // The card times its first piece from the run command, so the clock starts before it is
        // sent: a host slowed between sending and querying still sees no piece come early.
        const auto start = std::chrono::steady_clock::now();
        ASSERT_TRUE(rig.exec->setRun());
        for (int piece = 0; piece < 5; ++piece) {
            for (int i = 0; i < 20; ++i) ASSERT_TRUE(rig.exec->addCmd(motion(v7, i)));
            ASSERT_TRUE(rig.exec->sendCountOnce());
        }
        ASSERT_TRUE(rig.exec->exeCurCmd(false));
        DevBaseState state;
        std::vector<double> seen;  // seconds from the start at which each count was first seen
        uint16_t last = rig.card.counter();
        while (rig.card.counter() < 5 && std::chrono::steady_clock::now() - start < std::chrono::seconds(5)) {
            ASSERT_TRUE(rig.exec->getDevState(state, true));
            if (rig.card.counter() != last) {
                EXPECT_EQ(rig.card.counter(), last + 1) << "two pieces in one query";
                last = rig.card.counter();
                seen.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        ASSERT_EQ(seen.size(), 5u);
        for (size_t i = 0; i < seen.size(); ++i)
            EXPECT_GE(seen[i], 0.15 * double(i + 1) - 0.01) << "piece " << i + 1 << " came too soon";
        // Without a piece time everything sent runs at the next query.
        rig.card.setPieceTime(std::chrono::milliseconds(0));
        for (int piece = 0; piece < 3; ++piece) ASSERT_TRUE(rig.exec->sendCountOnce());
        ASSERT_TRUE(rig.exec->exeCurCmd(false));
        ASSERT_TRUE(rig.exec->getDevState(state, true));
        EXPECT_EQ(rig.card.counter(), 8);
    }
}
