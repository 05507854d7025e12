// Transfer::readPort over a transport that hands back canned datagrams: what a framed reply must
// be before its payload is passed on, with the frame check on and off.
#include "transfer/transfer.h"

#include "boardsim/boardSim.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

// Answers each read with the next queued datagram, exactly as received; sends nowhere.
class CannedTransfer : public Transfer {
public:
    CannedTransfer() { setHeadTail(true, true); }
    std::deque<Bytes> datagrams;

    bool isOpen() const override { return true; }
    bool openDev() override { return true; }
    void closeDev() override {}
    bool readPortCore(PortType, TransferPackage* package) override {
        if (datagrams.empty()) return false;
        const Bytes d = datagrams.front();
        datagrams.pop_front();
        if (d.empty()) package->setPackageLenCore(0);
        else package->setData(d.data(), d.size());
        return true;
    }
    bool writePortCore(PortType, TransferPackage*) override { return true; }
};

}  // namespace

// The firmware updater reads its replies with the frame check off: a datagram shorter than the
// frame's own overhead must then be refused, not read with a negative payload length.
TEST(ReadPortTest, ShortRepliesAreRefusedWithOrWithoutTheFrameCheck) {
    const Bytes valid = boardsim::BoardSim::buildFrame(0x85, 0, {0x01, 0x23, 0x45});
    const Bytes emptyPayload = boardsim::BoardSim::buildFrame(0x83, 0, {0x01});
    struct Case {
        const char* name;
        Bytes datagram;
        bool check;
        bool ok;
        int received;  // -1: left as it was
        int seq;
    };
    const Case cases[] = {
        {"empty datagram, check off", {}, false, false, -1, -1},
        {"one byte, check off", {0xFE}, false, false, -1, -1},
        {"header and length only, check off", Bytes(valid.begin(), valid.begin() + 4), false, false, -1, -1},
        {"one byte short of a frame, check off", Bytes(valid.begin(), valid.begin() + 7), false, false, -1, -1},
        {"one byte short of a frame, check on", Bytes(valid.begin(), valid.begin() + 7), true, false, -1, -1},
        {"overhead alone, check off", Bytes(emptyPayload.begin(), emptyPayload.begin() + 8), false, true, 0, 3},
        {"whole frame, check off", valid, false, true, 3, 5},
        {"whole frame, check on", valid, true, true, 3, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CannedTransfer t;
        t.datagrams.push_back(c.datagram);
        uint8_t buf[16];
        std::fill(std::begin(buf), std::end(buf), 0xEE);
        int received = -1;
        uint8_t seq = 0xFF;
        bool ok = !c.ok;
        ASSERT_TRUE(t.readPort(Transfer::PORT_CMD, buf, int(sizeof buf), received, seq, ok, c.check))
            << "a datagram came, whatever it holds";
        EXPECT_EQ(ok, c.ok);
        EXPECT_EQ(received, c.received);
        if (c.seq >= 0) {
            EXPECT_EQ(seq, c.seq);
        }
        if (c.received > 0) {
            EXPECT_EQ(Bytes(buf, buf + c.received), (Bytes{0x01, 0x23, 0x45}));
        }
        if (!c.ok) {
            EXPECT_EQ(buf[0], 0xEE) << "nothing of a refused reply is copied out";
        }
    }
}
