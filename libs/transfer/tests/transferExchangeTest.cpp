// Exchanges of a network transfer with the board simulator: sequence numbers, resends, silent
// cards, late and foreign replies, unframed and virtual modes.
#include "transfer/udpTransfer.h"

#include "boardsim/boardSim.h"
#include "boardsim/loopback.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <vector>

namespace {

using boardsim::BoardSim;
using Bytes = std::vector<uint8_t>;

constexpr uint32_t kLoopback = 0x7F000001;  // 127.0.0.1
// How long one receive waits. The simulator answers at once, but from a thread of a sanitized
// program on a machine that may run a build and three tests a core besides: a reply that comes
// later than this is resent, which the exact frame counts below would take for a fault. Every
// silent exchange costs this wait once per send.
constexpr uint32_t kReplyWaitMs = 400;
// The wait of a transport that no reply will reach (a silent card): how long it waits does not
// change what it sends.
constexpr uint32_t kSilentWaitMs = 20;

// Keeps every datagram on loopback, including the card count of a failed exchange.
void useLoopbackNetwork(uint16_t cardPort) {
    boardsim::useLoopbackNetwork(cardPort);
    UdpTransfer::setSearchCardTimeout(5);
}

class ExchangeTest : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        BoardSim::Config config;
        config.v7 = GetParam();
        sim = std::make_unique<BoardSim>(config);
        ASSERT_TRUE(sim->begin());
        useLoopbackNetwork(sim->port());
        transfer = boardsim::loopbackTransfer(sim->port(), GetParam() ? PROTOCOL_V7 : PROTOCOL_V5, kReplyWaitMs);
        ASSERT_TRUE(transfer);
        ASSERT_TRUE(transfer->openDev());
    }
    void TearDown() override {
        if (transfer) transfer->closeDev();
    }

    bool cmd(const Bytes& out, Bytes& reply, bool checkCmd = true) {
        reply.assign(256, 0);
        int len = int(reply.size());
        bool ok = transfer->writeAndReadCmd(out.data(), int(out.size()), reply.data(), len, checkCmd);
        reply.resize(size_t(ok ? len : 0));
        return ok;
    }
    bool data(const Bytes& out) {
        uint8_t reply[256];
        int len = sizeof reply;
        return transfer->writeAndReadData(out.data(), int(out.size()), reply, len, false);
    }

    std::unique_ptr<BoardSim> sim;
    std::unique_ptr<Transfer> transfer;
};

// Replies with the opcode and one marker byte, so a reply tells which request it answers.
BoardSim::Handler marked(uint8_t marker) {
    return [marker](const boardsim::SimFrame& f, Bytes& reply) {
        reply = {f.payload[0], f.payload[1], marker};
        return true;
    };
}

}  // namespace

TEST_P(ExchangeTest, DataSequenceRunsOneToFifteenThenOne) {
    for (int i = 0; i < 16; ++i) ASSERT_TRUE(data({0x10, uint8_t(i), 0x20})) << i;
    std::vector<int> seqs;  // of new packets; a resend (slow machine) must repeat the number before it
    for (const auto& f : sim->frames()) {
        if (f.retry == 0) seqs.push_back(f.seq);
        else EXPECT_EQ(f.seq, seqs.back());
    }
    EXPECT_EQ(seqs, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 1}));
    ASSERT_EQ(sim->dataBlocks().size(), 16u);
    EXPECT_EQ(sim->dataBlocks()[3][1], 3);
}

TEST_P(ExchangeTest, ResendKeepsItsNumberAndRaisesTheRetryField) {
    ASSERT_TRUE(data({0x01}));
    sim->clearFrames();
    sim->dropNext(2);
    ASSERT_TRUE(data({0x02}));
    std::vector<std::pair<int, int>> seqRetry;
    for (const auto& f : sim->frames()) seqRetry.emplace_back(f.seq, f.retry);
    EXPECT_EQ(seqRetry, (std::vector<std::pair<int, int>>{{2, 0}, {2, 1}, {2, 2}}));
    EXPECT_EQ(sim->dataBlocks().size(), 2u);
}

TEST_P(ExchangeTest, RepeatedBlockIsStoredOnce) {
    // The first copy arrives but its acknowledgement is lost, so the host sends it again.
    sim->loseRepliesNext(1);
    ASSERT_TRUE(data({0x07, 0x07}));
    std::vector<std::pair<int, int>> seqRetry;
    for (const auto& f : sim->frames()) seqRetry.emplace_back(f.seq, f.retry);
    EXPECT_EQ(seqRetry, (std::vector<std::pair<int, int>>{{1, 0}, {1, 1}}));
    EXPECT_EQ(sim->dataBlocks().size(), 1u);
}

TEST_P(ExchangeTest, SilentCardCostsTwoCommandSendsAndSixDataSends) {
    // A transport of its own with a short wait: nothing answers, so only the sends count.
    transfer->closeDev();
    transfer = boardsim::loopbackTransfer(sim->port(), GetParam() ? PROTOCOL_V7 : PROTOCOL_V5, kSilentWaitMs);
    ASSERT_TRUE(transfer);
    ASSERT_TRUE(transfer->openDev());
    sim->dropNext(1000);
    Bytes reply;
    EXPECT_FALSE(cmd({0x01, 0x55}, reply));
    EXPECT_FALSE(data({0x02, 0x66}));
    ASSERT_TRUE(sim->settle()) << "every send reached the card";
    int cmdSends = 0, dataSends = 0;
    for (const auto& f : sim->frames()) {
        if (f.cmdChannel && f.opcode() == 0x0155) ++cmdSends;
        if (!f.cmdChannel) ++dataSends;
    }
    EXPECT_EQ(cmdSends, 2);
    EXPECT_EQ(dataSends, 6);
    EXPECT_EQ(sim->repliesSent(), 0);
    EXPECT_EQ(transfer->getErrCount(), 2);
    // The card answers again: the first exchange that gets its reply clears the count. With the
    // short wait a loaded machine may make one more exchange fail first; each failure counts.
    sim->dropNext(0);
    int failed = 0;
    while (failed < 20 && !cmd({0x01, 0x55}, reply)) {
        ++failed;
        EXPECT_EQ(transfer->getErrCount(), 2 + failed);
    }
    ASSERT_LT(failed, 20);
    EXPECT_EQ(transfer->getErrCount(), 0);
}

TEST_P(ExchangeTest, StaleReplyDoesNotAnswerTheNextExchange) {
    sim->setHandler(0x0102, marked(0xAA));
    sim->setHandler(0x0103, marked(0xBB));
    Bytes reply;

    // A late reply that arrives just before the right one.
    ASSERT_TRUE(cmd({0x01, 0x02}, reply, false));
    EXPECT_EQ(reply[2], 0xAA);
    sim->setReplayPrevious(true);
    ASSERT_TRUE(cmd({0x01, 0x03}, reply, false));
    EXPECT_EQ(reply[2], 0xBB);
    sim->setReplayPrevious(false);

    // A duplicated reply left queued by the exchange before.
    sim->setDuplicateReplies(true);
    ASSERT_TRUE(cmd({0x01, 0x02}, reply, false));
    EXPECT_EQ(reply[2], 0xAA);
    sim->setDuplicateReplies(false);
    ASSERT_TRUE(cmd({0x01, 0x03}, reply, false));
    EXPECT_EQ(reply[2], 0xBB);

    // Replies that arrive after their exchange gave up: the card holds its replies to both sends
    // until the host has given up, then sends them. The next exchange begins once they are sent
    // (on a loaded machine a resend of an exchange above may still be on its way when this
    // begins: settled first, the counts are exact).
    ASSERT_TRUE(sim->settle());
    const int framesBefore = sim->frameCount(true);
    const int repliesBefore = sim->repliesSent();
    sim->holdReplies(true);
    EXPECT_FALSE(cmd({0x01, 0x02}, reply, false));
    ASSERT_TRUE(sim->settle());
    EXPECT_EQ(sim->heldReplies(), Transfer::kCmdSends);
    sim->holdReplies(false);
    ASSERT_TRUE(sim->releaseHeldReplies()) << "the late replies were sent";
    EXPECT_EQ(sim->frameCount(true) - framesBefore, Transfer::kCmdSends);
    EXPECT_EQ(sim->repliesSent() - repliesBefore, Transfer::kCmdSends);
    EXPECT_EQ(sim->heldReplies(), 0);
    ASSERT_TRUE(cmd({0x01, 0x03}, reply, false));
    EXPECT_EQ(reply[2], 0xBB);
}

TEST_P(ExchangeTest, ReplyFromAnotherPortIsIgnored) {
    sim->setReplyFromOtherPort(true);
    Bytes reply;
    EXPECT_FALSE(cmd({0x01, 0x02}, reply));
    EXPECT_EQ(sim->frameCount(true), 2);
}

TEST_P(ExchangeTest, CommandReplyEchoesOpcodeAndFitsTheBuffer) {
    sim->setHandler(0x0A0B, [](const boardsim::SimFrame& f, Bytes& reply) {
        reply = {0x0A, 0x0B, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14};
        return true;
    });
    uint8_t reply[4] = {};
    int len = sizeof reply;
    const uint8_t out[2] = {0x0A, 0x0B};
    ASSERT_TRUE(transfer->writeAndReadCmd(out, 2, reply, len, true));
    EXPECT_EQ(len, 4) << "cut to the buffer the caller gave";
    EXPECT_EQ(reply[3], 2);

    // Another opcode in the reply is refused only when the echo is checked.
    sim->setHandler(0x0A0C, [](const boardsim::SimFrame&, Bytes& r) {
        r = {0x0B, 0x0B, 0x00};
        return true;
    });
    Bytes got;
    EXPECT_FALSE(cmd({0x0A, 0x0C}, got, true));
    EXPECT_TRUE(cmd({0x0A, 0x0C}, got, false));
}

TEST_P(ExchangeTest, UnframedProbeReturnsRawBytes) {
    sim->setRawHandler([](const Bytes& request, Bytes& reply) {
        reply = request;
        reply.push_back(0x99);
        return true;
    });
    transfer->setHeadTail(false, false);
    Bytes probe(12, 0);
    probe[0] = 0x01;
    probe[1] = 0x23;
    Bytes reply;
    ASSERT_TRUE(cmd(probe, reply, false));
    ASSERT_EQ(reply.size(), 13u);
    EXPECT_EQ(reply[0], 0x01);
    EXPECT_EQ(reply[12], 0x99);
    EXPECT_EQ(sim->frameCount(true), 0);
    EXPECT_EQ(sim->rejectedCount(), 1);
}

TEST_P(ExchangeTest, VirtualModeSendsNothing) {
    transfer->setVirtual(true);
    EXPECT_EQ(transfer->getUsbSpeedType(), 1);
    Bytes reply;
    EXPECT_TRUE(cmd({0x01, 0x02}, reply));
    EXPECT_TRUE(data({0x03}));
    // A real exchange after them: the card takes datagrams from one sender in order, so anything
    // the virtual ones had sent would have arrived before its request.
    transfer->setVirtual(false);
    ASSERT_TRUE(cmd({0x01, 0x04}, reply));
    ASSERT_EQ(sim->frames().size(), 1u);
    EXPECT_EQ(sim->frames()[0].opcode(), 0x0104);
    EXPECT_EQ(sim->rejectedCount(), 0);
}

TEST_P(ExchangeTest, OversizedPayloadIsRefusedUnsent) {
    Bytes huge(TransferPackage::kMaxPayload + 1, 0x42);
    EXPECT_FALSE(data(huge));
    Bytes reply;
    EXPECT_FALSE(cmd(huge, reply));
    // A real exchange after them arrives after anything they had sent.
    ASSERT_TRUE(cmd({0x01, 0x04}, reply));
    ASSERT_EQ(sim->frames().size(), 1u);
    EXPECT_EQ(sim->frames()[0].opcode(), 0x0104);
    EXPECT_EQ(sim->rejectedCount(), 0);
}

TEST_P(ExchangeTest, CountsAgreeWithTheRecordedFrames) {
    for (int i = 0; i < 5; ++i) ASSERT_TRUE(data({0x30, uint8_t(i)}));
    Bytes reply;
    ASSERT_TRUE(cmd({0x01, 0x02}, reply));
    sim->loseRepliesNext(1);
    ASSERT_TRUE(data({0x31}));
    auto countOf = [this](bool cmdChannel) {
        int n = 0;
        for (const auto& f : sim->frames()) n += f.cmdChannel == cmdChannel;
        return n;
    };
    EXPECT_GE(sim->frameCount(false), 7) << "six blocks, one of them sent twice";
    EXPECT_EQ(sim->frameCount(false), countOf(false));
    EXPECT_EQ(sim->frameCount(true), countOf(true));
    EXPECT_EQ(sim->dataBlockCount(), 6);
    EXPECT_EQ(sim->dataBlocks().size(), 6u);
    sim->clearFrames();
    EXPECT_EQ(sim->frameCount(false), 0);
    EXPECT_EQ(sim->frameCount(true), 0);
    EXPECT_EQ(sim->dataBlockCount(), 6) << "the stored blocks stay";
}

// A long run keeps no copies, yet the counts and the answers stay as with recording.
TEST_P(ExchangeTest, UnrecordedSimulatorStillCountsAndAnswers) {
    BoardSim::Config config;
    config.v7 = GetParam();
    config.record = false;
    BoardSim quiet(config);
    ASSERT_TRUE(quiet.begin());
    auto t = boardsim::loopbackTransfer(quiet.port(), GetParam() ? PROTOCOL_V7 : PROTOCOL_V5, kReplyWaitMs);
    ASSERT_TRUE(t && t->openDev());
    uint8_t reply[64];
    int len = sizeof reply;
    const uint8_t block[3] = {0x40, 0x41, 0x42};
    for (int i = 0; i < 20; ++i) {
        len = sizeof reply;
        ASSERT_TRUE(t->writeAndReadData(block, 3, reply, len, false)) << i;
    }
    quiet.loseRepliesNext(1);
    len = sizeof reply;
    ASSERT_TRUE(t->writeAndReadData(block, 3, reply, len, false));
    EXPECT_EQ(t->getSeqData(), 6) << "21 blocks: 1..15, then 1..6";
    const uint8_t op[2] = {0x01, 0x07};
    len = sizeof reply;
    ASSERT_TRUE(t->writeAndReadCmd(op, 2, reply, len, true));
    t->closeDev();
    EXPECT_TRUE(quiet.frames().empty());
    EXPECT_TRUE(quiet.dataBlocks().empty());
    EXPECT_EQ(quiet.dataBlockCount(), 21) << "the resent block counts once";
    EXPECT_GE(quiet.frameCount(false), 22);
    EXPECT_GE(quiet.frameCount(true), 1);
    EXPECT_TRUE(sim->frames().empty()) << "the other simulator heard nothing";
}

// A card that answers badly on purpose, with command and data exchanges interleaved and the
// opcode echo not checked (as the protocol probe does). Every reply names its request, so a reply
// taken for another is seen; every exchange must end with its own reply. The rounds per case can
// be raised for a full-size run with HOSTILE_ROUNDS (the default keeps the suite fast).
TEST_P(ExchangeTest, HostileCardNeverAnswersAnotherRequest) {
    const char* env = std::getenv("HOSTILE_ROUNDS");
    const int rounds = env != nullptr ? std::max(1, std::atoi(env)) : 150;
    constexpr uint16_t kOp = 0x0150;
    sim->setHandler(kOp, [](const boardsim::SimFrame& f, Bytes& reply) {
        reply.assign(f.payload.begin(), f.payload.begin() + 4);  // the opcode and the request's number
        return true;
    });
    const uint8_t* ack = TransferPackage::ackCode(TransferPackage::kAckFirst, GetParam());
    struct Case {
        const char* name;
        std::function<void(bool)> arm;
    };
    const Case cases[] = {
        {"oversized decoys", [this](bool on) { sim->setOversizedDecoys(on); }},
        {"three junk datagrams", [this](bool on) { sim->setJunkBeforeReply(on ? 3 : 0); }},
        // With the two kinds of traffic alternating, the late reply is the other channel's, and
        // both channels' counters stand at the same number.
        {"late reply of the other channel", [this](bool on) { sim->setReplayPrevious(on); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(transfer->getSeqCmd(), transfer->getSeqData());
        const int blocksBefore = sim->dataBlockCount();
        c.arm(true);
        int cmdOk = 0, dataOk = 0, wrong = 0;
        for (int i = 0; i < rounds; ++i) {
            const uint8_t hi = uint8_t(i >> 8), lo = uint8_t(i);
            uint8_t reply[64] = {};
            int len = sizeof reply;
            const uint8_t block[4] = {0x50, 0x51, hi, lo};
            if (transfer->writeAndReadData(block, 4, reply, len, false)) {
                const bool own = len >= 3 && reply[0] == ack[0] && reply[1] == ack[1] &&
                                 reply[2] != BoardSim::kDecoyFill;
                own ? ++dataOk : ++wrong;
            }
            Bytes got;
            if (cmd({uint8_t(kOp >> 8), uint8_t(kOp), hi, lo}, got, false)) {
                const bool own = got.size() >= 4 && got[0] == uint8_t(kOp >> 8) && got[1] == uint8_t(kOp) &&
                                 got[2] == hi && got[3] == lo;
                own ? ++cmdOk : ++wrong;
            }
        }
        c.arm(false);
        EXPECT_EQ(wrong, 0);
        EXPECT_EQ(cmdOk, rounds);
        EXPECT_EQ(dataOk, rounds);
        EXPECT_EQ(sim->dataBlockCount() - blocksBefore, rounds) << "each block stored once";
    }
}

INSTANTIATE_TEST_SUITE_P(Protocols, ExchangeTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& i) { return i.param ? "V7" : "V5"; });

TEST(UdpTransferTest, OpenTwiceAndBindFailure) {
    UdpControlParam param;
    param.hostIP = kLoopback;
    param.devIP = kLoopback;
    UdpTransfer t(&param);
    EXPECT_FALSE(t.isOpen());
    ASSERT_TRUE(t.openDev());
    ASSERT_TRUE(t.openDev());
    EXPECT_NE(t.getHostAddr().port(), 0) << "port 0 binds a free port";
    EXPECT_EQ(t.getDevPath(), "127.0.0.1");
    t.closeDev();
    EXPECT_FALSE(t.isOpen());

    UdpControlParam foreign = param;
    foreign.hostIP = 0xC0000201;  // 192.0.2.1, owned by no interface here
    UdpTransfer f(&foreign);
    EXPECT_FALSE(f.openDev());
    EXPECT_FALSE(f.isOpen());
    TransferPackage package;
    EXPECT_FALSE(f.readPortCore(Transfer::PORT_CMD, nullptr));
    EXPECT_FALSE(f.writePortCore(Transfer::PORT_CMD, &package));
}
