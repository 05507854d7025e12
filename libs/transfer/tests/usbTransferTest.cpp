// The USB transport over a fake backend: listing, opening by index, endpoints, time-outs, and the
// lock that keeps two threads' exchanges apart.
#include "transfer/usbTransfer.h"

#include "boardsim/boardSim.h"

#include <gtest/gtest.h>

#include <cstring>
#include <mutex>
#include <thread>

namespace {

using Bytes = std::vector<uint8_t>;

// What the fake USB devices look like and what was done to them, shared by every fake backend.
struct FakeBus {
    // Guards the records that transfers write. `speed` and `writeDelayUs` are read without it, so
    // tests set them only while no exchange is running.
    std::mutex mutex;
    std::vector<UsbDeviceDesc> devices;
    UsbLinkSpeed speed = USB_SPEED_HIGH;
    int listResult = 0;
    // One record per bulk transfer. For a read, `length` is the room the caller offered, while
    // `bytes` is the reply that was made up.
    struct Call { uint8_t endpoint; int length; unsigned timeout; Bytes bytes; };
    std::vector<Call> calls;
    std::pair<int, int> opened{-1, -1};
    // Kept once for both channels, so a write by another thread between a write and its read would
    // change the reply.
    Bytes lastWritten;
    unsigned writeDelayUs = 0;
};
// Global because the factory builds each backend without arguments; a test arranges the bus and
// inspects the calls here.
FakeBus g_bus;

class FakeBackend : public UsbBackend {
public:
    int init() override { return 0; }
    int listDevices(std::vector<UsbDeviceDesc>& devices) override {
        std::lock_guard<std::mutex> g(g_bus.mutex);
        // Fails before `devices` is touched, so the caller gets an error and no entries.
        if (g_bus.listResult < 0) return g_bus.listResult;
        devices = g_bus.devices;
        return 0;
    }
    int open(uint8_t bus, uint8_t address) override {
        std::lock_guard<std::mutex> g(g_bus.mutex);
        g_bus.opened = {bus, address};
        m_open = true;
        return 0;
    }
    bool isOpen() const override { return m_open; }
    UsbLinkSpeed speed() override { return g_bus.speed; }
    void claimInterface(int) override {}
    void close() override { m_open = false; }
    int bulkTransfer(uint8_t endpoint, uint8_t* data, int length, int& transferred, unsigned timeoutMs) override {
        // Bit 7 of an endpoint address gives the direction: 0x88 is a read, 0x06 a write.
        const bool in = endpoint & 0x80;
        // Sleeps before taking the lock. Otherwise the fake's own mutex would hold the other
        // thread back and hide an interleaved exchange.
        if (!in && g_bus.writeDelayUs) std::this_thread::sleep_for(std::chrono::microseconds(g_bus.writeDelayUs));
        // Covers this one transfer, not the write together with its read; keeping that pair
        // together is left to the transport under test.
        std::lock_guard<std::mutex> g(g_bus.mutex);
        if (!in) {
            g_bus.lastWritten.assign(data, data + length);
            g_bus.calls.push_back({endpoint, length, timeoutMs, g_bus.lastWritten});
            transferred = length;
            return 0;
        }
        // The card answers the last frame written: the same sequence byte, opcode or acknowledgement.
        const Bytes& w = g_bus.lastWritten;
        // A write of at least eight bytes has to come first, since bytes 4, 6 and 7 of the last
        // frame are used. The command channel echoes bytes 6 and 7; the data channel answers 0xFA,
        // 0x01.
        Bytes payload = endpoint == UsbTransfer::kCmdIn ? Bytes{w[6], w[7]} : Bytes{0xFA, 0x01};
        payload.resize(12, 0);
        Bytes reply = boardsim::BoardSim::buildFrame(w[4], 0, payload);
        // Copies the whole reply whatever `length` says, so the receiving buffer needs room for
        // all of it; the tests pass 64 bytes.
        std::memcpy(data, reply.data(), reply.size());
        transferred = int(reply.size());
        g_bus.calls.push_back({endpoint, length, timeoutMs, reply});
        return 0;
    }
    std::string errorName(int code) const override { return "LIBUSB_ERROR_" + std::to_string(code); }

private:
    bool m_open = false;
};

class UsbTest : public ::testing::Test {
protected:
    // Two entries share the vendor and product that the transport accepts; the third differs only
    // in its vendor. `speed` is not reset here, so a test that changes it puts it back.
    void SetUp() override {
        g_bus.devices = {{1, 3, 0x04B4, 0x1004, 0}, {1, 4, 0x04B4, 0x1004, 0}, {2, 5, 0x1234, 0x1004, 0}};
        g_bus.calls.clear();
        g_bus.opened = {-1, -1};
        g_bus.listResult = 0;
        g_bus.writeDelayUs = 0;
        UsbBackend::setFactory([] { return std::make_unique<FakeBackend>(); });
    }
    // Takes the fake factory away again so that tests outside this fixture do not get it.
    void TearDown() override { UsbBackend::setFactory(nullptr); }
};

}  // namespace

TEST_F(UsbTest, ListsOnlyTheControllerCards) {
    DevMap devices;
    // This key is the one the listing builds for bus 1, device 3, so the entry shows whether old
    // contents are replaced rather than kept.
    devices["04b4:1004 (bus 1, device 3)"].mac = "stale";
    devices["keep"] = DevPar();
    ASSERT_EQ(Transfer::getDeviceList(COMM_USB, devices, false, 0), 3);
    const DevPar& d = devices["04b4:1004 (bus 1, device 4)"];
    EXPECT_EQ(d.commType, COMM_USB);
    // The index holds the bus in the high byte and the address in the low one: 1 * 256 + 4 = 260.
    EXPECT_EQ(d.usbIndex, 260);
    EXPECT_EQ(d.usbPath, "04b4:1004 (bus 1, device 4)");
    EXPECT_FALSE(d.bindFlag);
    EXPECT_EQ(d.protocol, PROTOCOL_V7);
    EXPECT_EQ(d.ip, "0.0.0.0");
    EXPECT_EQ(d.port, 2000);
    EXPECT_EQ(d.localPort, 32767);
    EXPECT_EQ(devices["04b4:1004 (bus 1, device 3)"].mac, "00-00-00-00-00-00") << "overwritten";
    EXPECT_EQ(Transfer::getDeviceCount(COMM_USB, 0), 2);

    // Spoils one of the two matching cards, which is enough to make the whole listing report a
    // descriptor failure.
    g_bus.devices[1].descriptorError = -1;
    DevMap more;
    EXPECT_EQ(UsbTransfer::getDeviceList(more, false), UsbTransfer::kListDescriptorFail);
    // The descriptor error is still set, but `listDevices` now fails before it hands over any
    // device, so the list failure is what gets reported.
    g_bus.listResult = -5;
    EXPECT_EQ(UsbTransfer::getDeviceList(more, false), UsbTransfer::kListGetFail);
}

TEST_F(UsbTest, VirtualAndUnknownListings) {
    DevMap devices;
    EXPECT_EQ(Transfer::getDeviceList(COMM_VIRTUAL, devices, false, 0), 1);
    devices["Single Virtual Card"].ip = "1.2.3.4";
    EXPECT_EQ(Transfer::getDeviceList(COMM_VIRTUAL, devices, false, 0), 1);
    EXPECT_EQ(devices.size(), 1u);
    // Comparing with a default `DevPar` shows that listing again resets the whole entry, including
    // the address changed above.
    EXPECT_TRUE(devices["Single Virtual Card"] == DevPar());
    // 7 is no known type: the result is -1 and the map keeps its single entry.
    EXPECT_EQ(Transfer::getDeviceList(CommType(7), devices, false, 0), -1);
    EXPECT_EQ(devices.size(), 1u);
}

TEST_F(UsbTest, OpensByBusAndAddressAndUsesTheChannelsEndpoints) {
    UsbControlParam param(UsbTransfer::indexOf(1, 4));
    auto transfer = Transfer::create(COMM_USB, &param, PROTOCOL_V7);
    ASSERT_TRUE(transfer);
    ASSERT_TRUE(transfer->openDev());
    EXPECT_EQ(g_bus.opened, std::make_pair(1, 4));
    EXPECT_EQ(transfer->getUsbSpeedType(), 1);
    EXPECT_FALSE(transfer->openDev()) << "already open";

    const uint8_t out[2] = {0x01, 0x02};
    uint8_t reply[64];
    int len = sizeof reply;
    ASSERT_TRUE(transfer->writeAndReadCmd(out, 2, reply, len, true));
    // `len` goes in as the buffer's capacity and comes back as the reply's length, so it is set
    // again before the second exchange.
    len = sizeof reply;
    ASSERT_TRUE(transfer->writeAndReadData(out, 2, reply, len, false));
    ASSERT_EQ(g_bus.calls.size(), 4u);
    // Write then read for each exchange: 0x06 and 0x88 for the command, 0x02 and 0x84 for the
    // data.
    const uint8_t endpoints[4] = {0x06, 0x88, 0x02, 0x84};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(g_bus.calls[i].endpoint, endpoints[i]) << i;
        EXPECT_EQ(g_bus.calls[i].timeout, 100u) << i;
    }
    EXPECT_EQ(g_bus.calls[0].length, 20) << "a V7 frame";
    transfer->closeDev();
    EXPECT_FALSE(transfer->isOpen());

    g_bus.speed = USB_SPEED_FULL;
    // The same object can be opened again after `closeDev`, and the type it reports follows the
    // changed link speed: 1 for high, 2 for full.
    ASSERT_TRUE(transfer->openDev());
    EXPECT_EQ(transfer->getUsbSpeedType(), 2);
    transfer->closeDev();
    g_bus.speed = USB_SPEED_HIGH;
}

TEST_F(UsbTest, RefusesAnotherDeviceAndForgetsTheIndex) {
    struct Case { const char* name; int16_t index; };
    // Three ways to miss: index 517 (2 * 256 + 5) is on the bus under another vendor, 769 (3 * 256
    // + 1) is not on the bus, and -1 names no device.
    for (const Case& c : {Case{"other vendor", UsbTransfer::indexOf(2, 5)}, Case{"absent", UsbTransfer::indexOf(3, 1)},
                          Case{"none", -1}}) {
        UsbControlParam param(c.index);
        UsbTransfer t(&param);
        EXPECT_FALSE(t.openDev()) << c.name;
        EXPECT_FALSE(t.isOpen()) << c.name;
        EXPECT_EQ(t.getDevIndex(), -1) << c.name;
    }
    // Still the value from `SetUp`, so the transport turned these devices down without ever
    // calling the backend's `open`.
    EXPECT_EQ(g_bus.opened, std::make_pair(-1, -1));

    UsbControlParam none(-1);
    UsbTransfer v(&none);
    // A virtual transfer opens even with index -1, which fails for a real one above.
    v.setVirtual(true);
    EXPECT_TRUE(v.openDev());
    EXPECT_TRUE(v.isOpen());
}

TEST_F(UsbTest, V5CardExchangesUnframedBytes) {
    UsbControlParam param(UsbTransfer::indexOf(1, 3));
    auto transfer = Transfer::create(COMM_USB, &param, PROTOCOL_V5);
    ASSERT_TRUE(transfer);
    EXPECT_FALSE(transfer->isHeadTail());
    ASSERT_TRUE(transfer->openDev());
    // The last four of the twelve bytes are zero by initialisation and are sent too.
    const uint8_t cmd[12] = {0xFE, 0xFF, 0x00, 0x0C, 0x80, 0x00, 0x01, 0x23};
    uint8_t reply[64];
    int len = sizeof reply;
    ASSERT_TRUE(transfer->writeAndReadCmd(cmd, 12, reply, len, false));
    EXPECT_EQ(g_bus.calls[0].bytes, Bytes(cmd, cmd + 12)) << "sent as given";
    EXPECT_EQ(len, 20) << "the reply comes back whole, from offset 0";
    // The first byte of the frame built by the fake, so no header has been stripped from the
    // reply.
    EXPECT_EQ(reply[0], 0xFE);
    transfer->closeDev();
}

TEST_F(UsbTest, TwoThreadsNeverInterleaveFrames) {
    UsbControlParam param(UsbTransfer::indexOf(1, 3));
    auto transfer = Transfer::create(COMM_USB, &param, PROTOCOL_V7);
    ASSERT_TRUE(transfer->openDev());
    g_bus.writeDelayUs = 200;  // widens the window in which another thread could slip in
    auto worker = [&](uint8_t op, bool dataChannel) {
        for (int i = 0; i < 40; ++i) {
            const uint8_t out[2] = {op, uint8_t(i)};
            uint8_t reply[64];
            int len = sizeof reply;
            bool ok = dataChannel ? transfer->writeAndReadData(out, 2, reply, len, false)
                                  : transfer->writeAndReadCmd(out, 2, reply, len, true);
            EXPECT_TRUE(ok);
        }
    };
    std::thread a(worker, 0x11, false), b(worker, 0x22, true);
    // Both threads have to end before `calls` is read below, because the test reads it without the
    // mutex.
    a.join();
    b.join();
    transfer->closeDev();
    // 2 threads * 40 rounds * 2 transfers = 160.
    ASSERT_EQ(g_bus.calls.size(), 160u);
    // Steps by pairs: an even entry has to be a write and the next one the read of the same
    // channel. Two writes in a row, or a read from the other channel, would mean that the
    // exchanges had mixed.
    for (size_t i = 0; i < g_bus.calls.size(); i += 2) {
        const auto& w = g_bus.calls[i];
        const auto& r = g_bus.calls[i + 1];
        ASSERT_FALSE(w.endpoint & 0x80) << i;
        ASSERT_TRUE(r.endpoint & 0x80) << i;
        EXPECT_EQ(r.endpoint, w.endpoint == 0x06 ? 0x88 : 0x84) << i << ": a read of the other channel slipped in";
    }
}
