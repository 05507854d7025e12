/*
 * Checks the network helpers from plain values up to live sockets, and the thread base class. Byte
 * order and IPv4 text conversions are tested on fixed values, while the interface list is read
 * from the machine and checked with the same IPv4 parser. Two UDP sockets then exchange a datagram
 * over loopback, each bound to a port the system picks and addressed through localAddr(). Last, a
 * small counting thread shows that a stopped thread does no more work and can be started again.
 */
#include "utils/byteOrder.h"
#include "utils/ipv4Helper.h"
#include "utils/network.h"
#include "utils/socketAddr.h"
#include "utils/thread.h"
#include "utils/udpSocket.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>

using utils::IPv4Helper;

TEST(ByteOrderTest, NetworkOrderPutsTheHighByteFirst) {
    uint32_t l = utils::ut_htonl(0x01020304u);
    uint16_t s = utils::ut_htons(0x0102);
    EXPECT_EQ(reinterpret_cast<const uint8_t*>(&l)[0], 0x01);
    EXPECT_EQ(reinterpret_cast<const uint8_t*>(&s)[0], 0x01);
    // Converting twice gives the value back, since the conversion either swaps the bytes or does
    // nothing, depending on the host.
    EXPECT_EQ(utils::ut_htonl(l), 0x01020304u);
}

TEST(IPv4HelperTest, ParsesOnlyStrictDottedText) {
    struct Case { const char* text; bool ok; uint32_t value; };
    for (const Case& c : {Case{"192.168.1.20", true, 0xC0A80114u}, Case{"0.0.0.0", true, 0},
                          Case{"255.255.255.255", true, 0xFFFFFFFFu}, Case{"256.1.1.1", false, 0},
                          Case{"1.2.3", false, 0}, Case{"1.2.3.4.5", false, 0}, Case{"1.2.3.4 ", false, 0},
                          Case{"", false, 0}, Case{"a.b.c.d", false, 0}, Case{"1..2.3", false, 0},
                          Case{"0001.2.3.4", false, 0}}) {
        uint32_t v = 0x12345678u;
        EXPECT_EQ(IPv4Helper::strIP2HostInt(c.text, v), c.ok) << c.text;
        EXPECT_EQ(v, c.ok ? c.value : 0x12345678u) << c.text;
    }
    EXPECT_EQ(IPv4Helper::hostInt2StrIP(0xC0A80114u), "192.168.1.20");
    uint32_t n = 0;
    ASSERT_TRUE(IPv4Helper::strIP2NetworkInt("10.1.2.3", n));
    EXPECT_EQ(IPv4Helper::networkInt2StrIP(n), "10.1.2.3");
}

TEST(IPv4HelperTest, SameSubnetFollowsTheMask) {
    EXPECT_TRUE(IPv4Helper::isSameSubnet("10.0.1.5", "10.0.2.9", "255.255.0.0"));
    EXPECT_FALSE(IPv4Helper::isSameSubnet("10.0.1.5", "10.0.2.9", "255.255.255.0"));
    // Under a last mask byte of 128, 5 gives 0 and 200 gives 128, so the two hosts are in
    // different halves of 192.168.1.
    EXPECT_FALSE(IPv4Helper::isSameSubnet("192.168.1.5", "192.168.1.200", "255.255.255.128"));
    // Equal texts do not count as one subnet when they are no addresses.
    EXPECT_FALSE(IPv4Helper::isSameSubnet("bad", "bad", "255.255.255.0"));
}

TEST(NetworkTest, InterfaceListReadsAndKeepsOnlyDottedAddresses) {
    std::vector<utils::NetworkInterface> all;
    ASSERT_EQ(utils::getNetworkInterfaces(all, false), err::kOk);
    bool loopback = false;
    for (const auto& ni : all) {
        uint32_t v;
        EXPECT_TRUE(IPv4Helper::strIP2HostInt(ni.ip, v)) << ni.ip;
        loopback = loopback || ni.ip == "127.0.0.1";
    }
    EXPECT_TRUE(loopback);
    std::vector<utils::NetworkInterface> outside;
    ASSERT_EQ(utils::getNetworkInterfaces(outside, true), err::kOk);
    for (const auto& ni : outside) EXPECT_NE(ni.ip, "127.0.0.1");
}

TEST(UdpSocketTest, DatagramRoundTripOnLoopbackAndTimeout) {
    utils::UdpSocket a, b;
    ASSERT_EQ(a.open(), err::kOk);
    ASSERT_EQ(b.open(), err::kOk);
    EXPECT_EQ(a.open(), err::kAlreadyOpened);
    // Port 0 lets the system choose a free port, so runs side by side do not collide.
    ASSERT_EQ(a.bind(utils::SocketAddr("127.0.0.1", 0)), err::kOk);
    ASSERT_EQ(b.bind(utils::SocketAddr("127.0.0.1", 0)), err::kOk);
    const uint8_t msg[3] = {1, 2, 3};
    ASSERT_EQ(a.sendto(msg, 3, b.localAddr()), err::kOk);
    // One byte shorter than the message, to force a cut. The reported length can therefore exceed
    // the buffer, and a caller must compare the two before using n as a count of valid bytes.
    uint8_t buf[2];
    size_t n = 0;
    utils::SocketAddr from;
    ASSERT_EQ(b.recvfrom(buf, sizeof buf, n, from, 1000), err::kOk);
    EXPECT_EQ(n, 3u) << "a cut datagram reports its whole length";
    EXPECT_EQ(buf[1], 2);
    EXPECT_EQ(from, a.localAddr());

    auto t0 = std::chrono::steady_clock::now();
    // The cut datagram was consumed whole, so nothing is queued and the call has to wait. The
    // check below allows a few milliseconds less than the 30 asked for.
    EXPECT_EQ(b.recvfrom(buf, sizeof buf, n, from, 30), err::kTimeout);
    EXPECT_GE(std::chrono::steady_clock::now() - t0, std::chrono::milliseconds(25));
    EXPECT_EQ(b.sendto(msg, 3, utils::SocketAddr("bad", 1)), err::kIllegalParam);
    b.close();
    EXPECT_EQ(b.recvfrom(buf, sizeof buf, n, from, 0), err::kNotOpened);
}

namespace {
class Counter : public utils::Thread {
public:
    // The join belongs in this destructor: run() uses loops, which is destroyed before the base
    // class destructor begins.
    ~Counter() override { stopAndJoin(); }
    std::atomic<int> loops{0};

protected:
    void run() override {
        while (!shouldStop()) {
            ++loops;
            sleep(1);
        }
    }
};
}  // namespace

TEST(ThreadTest, RunsUntilStoppedAndRestarts) {
    Counter c;
    ASSERT_TRUE(c.start());
    EXPECT_FALSE(c.start());
    while (c.loops.load() < 2) utils::Thread::sleep(1);
    c.stopAndJoin();
    EXPECT_FALSE(c.isRunning());
    int after = c.loops.load();
    utils::Thread::sleep(5);
    // The thread has been joined, so the count can no longer move, however long the wait.
    EXPECT_EQ(c.loops.load(), after);
    ASSERT_TRUE(c.start());
    c.stopAndJoin();
}
