// Search, bind and set-IP commands against simulated cards on loopback addresses.
#include "transfer/netCommand.h"
#include "transfer/udpTransfer.h"

#include "boardsim/boardSim.h"
#include "boardsim/loopback.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using boardsim::BoardSim;

// Long enough for both simulated cards to answer on a loaded machine: a search ends at its first
// silent wait.
constexpr unsigned kAnswerWaitMs = 1000;
// A wait that no answer is expected to end.
constexpr unsigned kNoAnswerWaitMs = 20;
// The process-wide wait as the library starts, before any test sets its own.
const unsigned kSearchWaitAtStart = UdpTransfer::getSearchCardTimeout();

// Two cards (127.0.0.2 V7 bound to this host, 127.0.0.3 V5 unbound) on one port that stands for
// port 2000, both hearing broadcasts to 127.255.255.255.
class DiscoveryTest : public ::testing::Test {
protected:
    void SetUp() override {
        BoardSim::Config a;
        a.ip = "127.0.0.2";
        a.broadcastIP = "127.255.255.255";
        a.netmask = "255.0.0.0";
        a.gateway = "127.0.0.254";
        a.mac = "02-1a-2b-3c-4d-5e";
        a.v7 = true;
        a.bound = true;
        a.bindIP = "127.0.0.1";
        cardA = std::make_unique<BoardSim>(a);
        ASSERT_TRUE(cardA->begin());
        BoardSim::Config b = a;
        b.ip = "127.0.0.3";
        b.port = cardA->port();
        b.netmask = "255.255.0.0";
        b.gateway = "0.0.0.0";
        b.mac = "02-ff-ee-dd-cc-bb";
        b.v7 = false;
        b.bound = false;
        b.bindIP = "0.0.0.0";
        cardB = std::make_unique<BoardSim>(b);
        ASSERT_TRUE(cardB->begin());

        boardsim::useLoopbackNetwork(cardA->port());
        UdpTransfer::setSearchCardTimeout(kAnswerWaitMs);
    }

    DevPar expectedA() const {
        DevPar d;
        d.commType = COMM_UDP;
        d.ip = "127.0.0.2";
        d.netmask = "255.0.0.0";
        d.gateway = "127.0.0.254";
        d.mac = "02-1a-2b-3c-4d-5e";
        d.bindIP = "127.0.0.1";
        d.linkIP = "127.0.0.1";
        d.port = cardA->port();
        d.localPort = 0;
        d.bindFlag = true;
        d.usbIndex = -1;
        d.usbPath = "";
        d.protocol = PROTOCOL_V7;
        d.reserved = "";
        return d;
    }
    DevPar expectedB() const {
        DevPar d = expectedA();
        d.ip = "127.0.0.3";
        d.netmask = "255.255.0.0";
        d.gateway = "0.0.0.0";
        d.mac = "02-ff-ee-dd-cc-bb";
        d.bindIP = "0.0.0.0";
        d.bindFlag = false;
        d.protocol = PROTOCOL_V5;
        return d;
    }

    // The frames a card took of everything sent to it so far. Each card hears on two sockets,
    // broadcasts on one and its own address on the other; once it has settled both, nothing sent
    // to it before is still on its way.
    static std::vector<boardsim::SimFrame> framesTaken(BoardSim& card) {
        EXPECT_TRUE(card.settle());
        return card.frames();
    }

    std::unique_ptr<BoardSim> cardA, cardB;
};

}  // namespace

TEST_F(DiscoveryTest, BroadcastFindsBothCardsWithEveryField) {
    DevMap devices;
    ASSERT_EQ(UdpTransfer::getDeviceList(devices, 0), 2);
    ASSERT_EQ(devices.count("127.0.0.2"), 1u);
    ASSERT_EQ(devices.count("127.0.0.3"), 1u);
    EXPECT_TRUE(devices["127.0.0.2"] == expectedA());
    EXPECT_TRUE(devices["127.0.0.3"] == expectedB());
    EXPECT_EQ(devices["127.0.0.3"].mac, expectedB().mac);
    ASSERT_FALSE(cardA->frames().empty());
    EXPECT_TRUE(cardA->frames()[0].broadcast);

    // A card already listed keeps its record; the count includes what was there.
    DevMap kept;
    kept["127.0.0.2"].mac = "marker";
    kept["other"] = DevPar();
    EXPECT_EQ(UdpTransfer::getDeviceList(kept, 0), 3);
    EXPECT_EQ(kept["127.0.0.2"].mac, "marker");
}

TEST_F(DiscoveryTest, RepliesFromAnotherPortOrShortRepliesAreNotCards) {
    cardA->setReplyFromOtherPort(true);
    // Card B answers with a reply cut after the MAC: nothing of it may be filled from elsewhere.
    cardB->setHandler(BoardSim::kOpDiscover, [](const boardsim::SimFrame&, std::vector<uint8_t>& reply) {
        reply = {0xF0, 0x13, 0, 0, 127, 0, 0, 3, 255, 0, 0, 0, 0, 0, 0, 0, 2, 0xff, 0xee, 0xdd, 0xcc, 0xbb};
        return true;
    });
    const int repliesA = cardA->repliesSent(), repliesB = cardB->repliesSent();
    DevMap devices;
    EXPECT_EQ(UdpTransfer::getDeviceList(devices, 0), 0);
    // Both cards did answer: what the search found no card in was sent.
    ASSERT_TRUE(cardA->settle());
    ASSERT_TRUE(cardB->settle());
    EXPECT_EQ(cardA->repliesSent(), repliesA + 1);
    EXPECT_EQ(cardB->repliesSent(), repliesB + 1);
}

// Discovery replies read alone, framed by the simulator's own encoder: only a whole reply of the
// discovery command fills the record; anything else leaves it as it was.
TEST(DiscoveryReplyTest, OnlyAWholeDiscoveryReplyFillsTheRecord) {
    const std::vector<uint8_t> whole = {0xF0, 0x13, 0, 0, 127, 0, 0, 3, 255, 255, 0, 0, 127, 0, 0, 254,
                                        2, 0xff, 0xee, 0xdd, 0xcc, 0xbb, 0, 1, 127, 0, 0, 1};
    auto cut = [&whole](size_t n) { return std::vector<uint8_t>(whole.begin(), whole.begin() + ptrdiff_t(n)); };
    std::vector<uint8_t> bind = whole;
    bind[1] = 0xFA;
    struct Case {
        const char* name;
        std::vector<uint8_t> frame;
        netcmd::ReplyFault expected;
    };
    std::vector<uint8_t> badSum = BoardSim::buildFrame(0x80, 0, whole);
    badSum.back() ^= 1;
    std::vector<uint8_t> longer = BoardSim::buildFrame(0x80, 0, whole);
    longer.resize(netcmd::kReplyMax + 1);
    const Case cases[] = {
        {"the whole reply", BoardSim::buildFrame(0x80, 0, whole), netcmd::kReplyOk},
        {"a well-formed frame cut after the MAC", BoardSim::buildFrame(0x80, 0, cut(22)), netcmd::kReplyLength},
        {"a well-formed frame one byte short", BoardSim::buildFrame(0x80, 0, cut(27)), netcmd::kReplyLength},
        {"more than a reply can be", longer, netcmd::kReplyLength},
        {"a wrong checksum", badSum, netcmd::kReplyFrame},
        {"the bind command's reply", BoardSim::buildFrame(0x80, 0, bind), netcmd::kReplyCommand},
    };
    for (const Case& c : cases) {
        DevPar dev;
        dev.mac = "kept";
        EXPECT_EQ(netcmd::parseDiscoverReply(c.frame.data(), c.frame.size(), "127.0.0.1", 2000, dev), c.expected)
            << c.name << " (" << c.frame.size() << " bytes)";
        if (c.expected == netcmd::kReplyOk) {
            EXPECT_EQ(dev.ip, "127.0.0.3") << c.name;
            EXPECT_EQ(dev.mac, "02-ff-ee-dd-cc-bb") << c.name;
            EXPECT_EQ(dev.bindIP, "127.0.0.1") << c.name;
            EXPECT_TRUE(dev.bindFlag) << c.name;
        } else {
            EXPECT_EQ(dev.mac, "kept") << c.name;
        }
    }
}

TEST_F(DiscoveryTest, DirectedAndAddressListSearches) {
    DevMap devices;
    EXPECT_EQ(UdpTransfer::getDeviceList("127.0.0.1", "127.0.0.3", devices, 0), 1);
    EXPECT_TRUE(devices["127.0.0.3"] == expectedB());

    DevMap listed;
    // 10.1.1.1 lies outside the interface's subnet and is never contacted.
    EXPECT_EQ(UdpTransfer::getDeviceListByIP({"10.1.1.1", "127.0.0.2"}, listed, 0), 1);
    EXPECT_TRUE(listed["127.0.0.2"] == expectedA());
    EXPECT_FALSE(cardA->frames().back().broadcast);
}

// The tests set waits of their own; a card on a real network is given 200 ms to answer.
TEST(UdpNetworkTest, SearchWaitStartsAtTwoHundredMs) {
    EXPECT_EQ(kSearchWaitAtStart, 200u);
}

TEST(UdpNetworkTest, SameNetworkFollowsTheMask) {
    struct Case { const char* a; const char* b; const char* mask; bool same; };
    for (const Case& c : {Case{"192.168.1.10", "192.168.1.200", "255.255.255.0", true},
                          Case{"192.168.1.10", "192.168.2.10", "255.255.255.0", false},
                          Case{"192.168.1.10", "192.168.2.10", "255.255.0.0", true},
                          Case{"10.0.0.1", "10.0.0.200", "255.255.255.128", false},
                          Case{"not an ip", "not an ip", "255.255.255.0", false}}) {
        EXPECT_EQ(UdpTransfer::isSameNetwork(c.a, c.b, c.mask), c.same) << c.a << " " << c.b << " " << c.mask;
    }
    EXPECT_TRUE(UdpTransfer::isSameNetwork("10.2.3.4", "10.2.3.99"));
}

// Whether a frame carries the MAC "aa-bb-cc-dd-ee-ff" among its bytes.
static bool namesMac(const boardsim::SimFrame& frame, const std::string& mac) {
    std::vector<uint8_t> bytes;
    for (size_t i = 0; i + 1 < mac.size(); i += 3) bytes.push_back(uint8_t(std::stoi(mac.substr(i, 2), nullptr, 16)));
    return std::search(frame.raw.begin(), frame.raw.end(), bytes.begin(), bytes.end()) != frame.raw.end();
}

TEST_F(DiscoveryTest, BindByBroadcastSendsTheProtocolsFrameAndUpdatesTheRecord) {
    struct Case { const char* name; BoardSim* card; DevPar dev; size_t frameLen; };
    DevPar a = expectedA();
    a.bindFlag = false;  // not bound yet
    for (const Case& c : {Case{"V7", cardA.get(), a, 22}, Case{"V5", cardB.get(), expectedB(), 26}}) {
        c.card->clearFrames();
        DevPar dev = c.dev;
        ASSERT_TRUE(UdpTransfer::setBindByBroadcast(dev, true, 0)) << c.name;
        EXPECT_TRUE(dev.bindFlag) << c.name;
        EXPECT_EQ(dev.bindIP, "127.0.0.1") << c.name;
        EXPECT_TRUE(c.card->state().bound) << c.name;
        // Both cards hear every broadcast, and a slow card may record the previous case's
        // request only now: count the requests that name this card.
        auto frames = c.card->frames();
        frames.erase(std::remove_if(frames.begin(), frames.end(),
                                    [&](const boardsim::SimFrame& f) { return !namesMac(f, c.dev.mac); }),
                     frames.end());
        ASSERT_EQ(frames.size(), 1u) << c.name;
        EXPECT_EQ(frames[0].raw.size(), c.frameLen) << c.name;
        EXPECT_EQ(frames[0].raw[4], 0x80) << c.name;
        EXPECT_EQ(frames[0].raw[5], 0x10) << c.name;

        // Bound by this host already: nothing is sent.
        c.card->clearFrames();
        ASSERT_TRUE(UdpTransfer::setBindByBroadcast(dev, true, 0)) << c.name;
        EXPECT_TRUE(UdpTransfer::setBind(dev, c.dev.ip, true, 0)) << c.name;
        EXPECT_TRUE(framesTaken(*c.card).empty()) << c.name;
    }
}

TEST_F(DiscoveryTest, BindGoesOnlyToTheNamedCard) {
    DevPar dev = expectedB();
    dev.mac = "02-00-00-00-00-99";  // no card has it
    // No card answers, so the host's wait for an acknowledgement may be short: that nothing
    // answered is read from the cards once they have taken the request.
    const int repliesA = cardA->repliesSent(), repliesB = cardB->repliesSent();
    UdpTransfer::setSearchCardTimeout(kNoAnswerWaitMs);
    EXPECT_FALSE(UdpTransfer::setBindByBroadcast(dev, true, 0));
    UdpTransfer::setSearchCardTimeout(kAnswerWaitMs);
    EXPECT_FALSE(dev.bindFlag);
    ASSERT_TRUE(cardA->settle());
    ASSERT_TRUE(cardB->settle());
    EXPECT_EQ(cardA->repliesSent(), repliesA);
    EXPECT_EQ(cardB->repliesSent(), repliesB);
    EXPECT_FALSE(cardB->state().bound);

    // The named card answering from another port is no acknowledgement either.
    cardB->setReplyFromOtherPort(true);
    dev = expectedB();
    EXPECT_FALSE(UdpTransfer::setBindByBroadcast(dev, true, 0));
    EXPECT_FALSE(dev.bindFlag);
    ASSERT_TRUE(cardB->settle());
    EXPECT_EQ(cardB->repliesSent(), repliesB + 1) << "the card did answer, from another port";
    cardB->setReplyFromOtherPort(false);

    cardA->clearFrames();
    cardB->clearFrames();
    for (const char* mac : {"02-ff-ee-dd-cc", "zz-ff-ee-dd-cc-bb", "02:ff:ee:dd:cc:bb"}) {
        dev = expectedB();
        dev.mac = mac;
        EXPECT_FALSE(UdpTransfer::setBindByBroadcast(dev, true, 0)) << mac;
        EXPECT_FALSE(UdpTransfer::setBind(dev, "127.0.0.3", true, 0)) << mac;
        EXPECT_FALSE(UdpTransfer::setIPAddr(dev, "127.0.0.3", "127.0.0.9", 0)) << mac;
    }
    EXPECT_TRUE(framesTaken(*cardA).empty());
    EXPECT_TRUE(framesTaken(*cardB).empty());
}

TEST_F(DiscoveryTest, UnbindNeedsABindingOfThisHost) {
    DevPar dev = expectedA();
    dev.bindIP = "127.0.0.50";  // bound by another host
    EXPECT_FALSE(UdpTransfer::setBindByBroadcast(dev, false, 0));
    EXPECT_FALSE(UdpTransfer::setBind(dev, "127.0.0.2", false, 0));
    dev = expectedA();
    ASSERT_TRUE(UdpTransfer::setBindByBroadcast(dev, false, 0));
    EXPECT_FALSE(dev.bindFlag);
    EXPECT_FALSE(cardA->state().bound);
}

TEST_F(DiscoveryTest, SetAddressOnlyForABoundCard) {
    DevPar unbound = expectedB();
    EXPECT_FALSE(UdpTransfer::setIPAddr(unbound, "127.0.0.3", "127.0.0.7", 0));
    EXPECT_FALSE(UdpTransfer::setIPAddrAllByBroadcast(unbound, "127.0.0.7", "255.0.0.0", "127.0.0.1", 0));
    EXPECT_TRUE(framesTaken(*cardB).empty());
    EXPECT_TRUE(framesTaken(*cardA).empty());
    cardA->clearFrames();

    DevPar bound = expectedA();
    ASSERT_TRUE(UdpTransfer::setIPAddrAll(bound, "127.0.0.2", "127.0.0.8", "255.255.0.0", "127.0.0.1", 0));
    EXPECT_EQ(bound.ip, "127.0.0.2") << "the record is not changed";
    // The card takes the new address on its own thread.
    ASSERT_TRUE(cardA->settle());
    EXPECT_EQ(cardA->state().netmask, "255.255.0.0");
    EXPECT_EQ(cardA->state().ip, "127.0.0.8");
    EXPECT_EQ(cardA->state().gateway, "127.0.0.1");
    auto frames = cardA->frames();
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0].raw.size(), 30u);
    EXPECT_EQ(cardB->state().ip, "127.0.0.3") << "another card's MAC";
}
