// Frames byte for byte, the limits of the buffer and the checks of received frames.
#include "transfer/netCommand.h"
#include "transfer/transferPackage.h"

#include "boardsim/boardSim.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

// The copy ends at getPackageLen(), so a comparison covers header, payload and checksum, and a
// wrong length shows up as a vector of another size.
Bytes frameOf(const TransferPackage& p) { return Bytes(p.getDataPtr(), p.getDataPtr() + p.getPackageLen()); }

// Splices literal bytes with runs of padding. A run is written Bytes(10, 0) with parentheses,
// because braces would give the two bytes 10 and 0.
Bytes concat(std::initializer_list<Bytes> parts) {
    Bytes out;
    for (const Bytes& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

}  // namespace

// The length counts the whole frame: 6 bytes before the payload, the payload and 2 of checksum, so
// two payload bytes give 0x0A. The checksum adds the first two payload bytes and the last two
// bytes before itself. Unpadded these are the same pair, 0x01 + 0x23 twice = 0x48; padded, the
// last two are zeros and 0x24 remains.
TEST(TransferPackageTest, BuildsFramesByteForByte) {
    const uint8_t payload[] = {0x01, 0x23};
    struct Case { const char* name; bool enlarge; Bytes expected; };
    for (const Case& c : {Case{"plain", false, {0xFE, 0xFF, 0x00, 0x0A, 0x80, 0x00, 0x01, 0x23, 0x00, 0x48}},
                          Case{"padded", true,
                               concat({{0xFE, 0xFF, 0x00, 0x14, 0x80, 0x00, 0x01, 0x23}, Bytes(10, 0), {0x00, 0x24}})}}) {
        TransferPackage p;
        ASSERT_TRUE(p.init(payload, 2, c.enlarge)) << c.name;
        // Channel 1 sets the top bit of byte 4, hence 0x80. That byte is outside the sum, so the
        // frame still passes isPackageOK() when it is set after init().
        p.setSeqReCh(1, 0, 0);
        EXPECT_EQ(frameOf(p), c.expected) << c.name;
        EXPECT_TRUE(p.isPackageOK()) << c.name;
    }
}

// Twelve payload bytes reach the 20-byte minimum exactly (6 + 12 + 2). Thirteen would give 21, and
// one more byte of padding makes the length even.
TEST(TransferPackageTest, PaddingGivesTwentyOrTwentyTwoBytes) {
    for (int n = 1; n <= 13; ++n) {
        Bytes payload(size_t(n), 0x5A);
        TransferPackage p;
        ASSERT_TRUE(p.init(payload.data(), n, true));
        EXPECT_EQ(p.getPackageLen(), n <= 12 ? 20 : 22) << n;
        EXPECT_TRUE(p.isPackageOK()) << n;
    }
    // Without padding a single byte gives the shortest frame; its checksum adds b[6], b[7], b[5], b[6].
    const uint8_t one = 0x11;
    TransferPackage p;
    ASSERT_TRUE(p.init(&one, 1, false));
    EXPECT_EQ(frameOf(p), (Bytes{0xFE, 0xFF, 0x00, 0x09, 0x00, 0x00, 0x11, 0x00, 0x22}));
}

// Only byte 5 tells the two requests apart, 0x10 for the broadcast, and the checksum does not
// cover it. The sum 0xF0 + 0x13 is 0x103, of which the low byte 0x03 is kept.
TEST(TransferPackageTest, DiscoverRequestFrame) {
    TransferPackage broadcast, directed;
    netcmd::buildDiscoverRequest(broadcast, true);
    netcmd::buildDiscoverRequest(directed, false);
    const Bytes expected = concat({{0xFE, 0xFF, 0x00, 0x14, 0x80, 0x10, 0xF0, 0x13}, Bytes(10, 0), {0x00, 0x03}});
    EXPECT_EQ(frameOf(broadcast), expected);
    Bytes plain = expected;
    plain[5] = 0x00;
    EXPECT_EQ(frameOf(directed), plain);
}

TEST(TransferPackageTest, RefusesWhatDoesNotFit) {
    TransferPackage p;
    // The shortest frame has 9 bytes, one of them payload, so a length of 8 is refused and the
    // field stays as it was.
    EXPECT_FALSE(p.setPackageLen(8));
    EXPECT_EQ(p.getPackageLen(), 0);

    // The length field is 16 bits wide: the largest payload fills it exactly, one more would wrap.
    Bytes big(TransferPackage::kMaxPayload + 1, 0x33);
    EXPECT_TRUE(p.init(big.data(), int(TransferPackage::kMaxPayload), false));
    EXPECT_EQ(p.getPackageLen(), 0xFFFF);
    EXPECT_TRUE(p.isPackageOK());
    struct Case { const char* name; int len; bool enlarge; };
    // The largest payload is 0xFFFF - 8 = 65527 bytes, an odd number. Padding makes it 65528, and
    // the frame would then need 65536 bytes, which 16 bits cannot hold.
    for (const Case& c : {Case{"one past", int(TransferPackage::kMaxPayload) + 1, false},
                          Case{"padded past", int(TransferPackage::kMaxPayload), true}, Case{"zero", 0, false},
                          Case{"negative", -5, true}}) {
        TransferPackage q;
        EXPECT_FALSE(q.init(big.data(), c.len, c.enlarge)) << c.name;
        EXPECT_EQ(q.getPackageLen(), 2) << c.name << ": only the header";
    }

    TransferPackage r;
    const uint8_t four[4] = {1, 2, 3, 4};
    uint8_t out[4] = {9, 9, 9, 9};
    const size_t cap = r.getCapacity();
    // Offset cap - 3 overruns by one byte and cap - 4 is the last that fits. At cap + 10 the
    // offset itself is past the end, where an unsigned cap - offset would wrap to a huge
    // remainder. Neither call grows the buffer.
    EXPECT_FALSE(r.setData(four, 4, cap - 3));
    EXPECT_FALSE(r.setData(four, 4, cap + 10));
    EXPECT_TRUE(r.setData(four, 4, cap - 4));
    EXPECT_FALSE(r.getData(out, 4, cap - 3));
    EXPECT_FALSE(r.getData(out, 4, cap + 10));
    EXPECT_EQ(out[0], 9) << "a refused read copies nothing";
    EXPECT_TRUE(r.getData(out, 4, cap - 4));
    EXPECT_EQ(out[3], 4);
    EXPECT_EQ(r.getCapacity(), cap);
    Bytes huge(0x10000, 0);
    EXPECT_FALSE(r.setData(huge.data(), huge.size()));
}

TEST(TransferPackageTest, CapacityGrowsInStepsAndNeverShrinks) {
    TransferPackage p;
    // The request is rounded up, so the capacity can exceed what was asked for; a later smaller
    // request leaves it alone.
    p.incCapacity(1537);
    EXPECT_EQ(p.getCapacity(), 2048u);
    p.setCapacity(100);
    EXPECT_EQ(p.getCapacity(), 2048u);
}

TEST(TransferPackageTest, ReceiveChecks) {
    using boardsim::BoardSim;
    // Twelve payload bytes make a frame of exactly 20, the least that counts as an acknowledgement
    // or a resend request. V5 repeats one code through the payload, while V7 tells its codes apart
    // by the second byte.
    const Bytes v5First(12, 0xFB), v5Repeat(12, 0xFA), v5Resend(12, 0xFC);
    const Bytes v7First = concat({{0xFA, 0x01}, Bytes(10, 0)});
    const Bytes v7Repeat = concat({{0xFA, 0x02}, Bytes(10, 0)});
    const Bytes v7Resend = concat({{0xFA, 0x03}, Bytes(10, 0)});
    const Bytes other = Bytes(12, 0x00);
    auto badHeader = [](Bytes f) {
        f[0] = 0xFF;
        return f;
    };
    // Raises the low length byte from 0x14 to 0x15, so the frame claims 21 bytes while 20 are
    // stored.
    auto badLength = [](Bytes f) {
        f[3] += 1;
        return f;
    };
    auto badSum = [](Bytes f) {
        f.back() ^= 0x01;
        return f;
    };
    struct Case {
        const char* name;
        Bytes frame;
        // Passed on to isMsgReceived() and isMsgAskResend(), where true selects the V7 codes and
        // false the V5 ones.
        bool enlarge;
        bool frameOk;
        int netErr;
        bool acknowledged;
        bool askResend;
    };
    // The retry number sits in bits 4 to 6. It matters because a "repeat" code acknowledges only a
    // frame whose retry is not 0; a first receipt or a resend request is recognized with either
    // value.
    const uint8_t r0 = 0x03, r1 = 0x13;  // data channel, sequence 3, retry 0 / 1
    // Error bits 0x06 in byte 5 read as code 3, shifted down by one. The last three rows are
    // damaged frames that still count as acknowledged: isMsgReceived() does not check integrity,
    // so a caller has to ask isPackageOK() as well.
    const Case cases[] = {
        {"V5 first receipt", BoardSim::buildFrame(r0, 0, v5First), false, true, 0, true, false},
        {"V5 repeat needs a resend", BoardSim::buildFrame(r0, 0, v5Repeat), false, true, 0, false, false},
        {"V5 repeat of a resend", BoardSim::buildFrame(r1, 0, v5Repeat), false, true, 0, true, false},
        {"V5 first receipt of a resend", BoardSim::buildFrame(r1, 0, v5First), false, true, 0, true, false},
        {"V5 resend request", BoardSim::buildFrame(r0, 0, v5Resend), false, true, 0, false, true},
        {"V5 resend request to a resend", BoardSim::buildFrame(r1, 0, v5Resend), false, true, 0, false, true},
        {"V5 code under V7 rules", BoardSim::buildFrame(r0, 0, v5First), true, true, 0, false, false},
        {"V7 first receipt", BoardSim::buildFrame(r0, 0, v7First), true, true, 0, true, false},
        {"V7 repeat of a resend", BoardSim::buildFrame(r1, 0, v7Repeat), true, true, 0, true, false},
        {"V7 resend request", BoardSim::buildFrame(r0, 0, v7Resend), true, true, 0, false, true},
        {"V7 resend request to a resend", BoardSim::buildFrame(r1, 0, v7Resend), true, true, 0, false, true},
        {"V7 code under V5 rules", BoardSim::buildFrame(r0, 0, v7First), false, true, 0, false, false},
        {"other code to a resend", BoardSim::buildFrame(r1, 0, other), true, true, 0, false, false},
        {"under 20 bytes", BoardSim::buildFrame(r0, 0, {0xFA, 0x01, 0, 0}), true, true, 0, false, false},
        {"short resend request", BoardSim::buildFrame(r0, 0, {0xFA, 0x03, 0, 0}), true, true, 0, false, false},
        {"network error bits", BoardSim::buildFrame(r0, 0x06, v7First), true, true, 3, true, false},
        {"broadcast flag is no error", BoardSim::buildFrame(r0, 0x10, v7First), true, true, 0, true, false},
        {"length field differs", badLength(BoardSim::buildFrame(r0, 0, v7First)), true, false, 0, true, false},
        {"checksum", badSum(BoardSim::buildFrame(r0, 0, v7First)), true, false, 0, true, false},
        {"header", badHeader(BoardSim::buildFrame(r0, 0, v7First)), true, false, 0, true, false},
    };
    for (const Case& c : cases) {
        TransferPackage p;
        // The raw bytes are stored as received; init() would build a new header and checksum and
        // hide the damage.
        ASSERT_TRUE(p.setData(c.frame.data(), c.frame.size())) << c.name;
        EXPECT_EQ(p.isPackageOK(), c.frameOk) << c.name;
        EXPECT_EQ(p.getNetErrorCode(), c.netErr) << c.name;
        EXPECT_EQ(p.isMsgReceived(c.enlarge), c.acknowledged) << c.name;
        EXPECT_EQ(p.isMsgAskResend(c.enlarge), c.askResend) << c.name;
    }
}

TEST(TransferPackageTest, SequenceByteFields) {
    TransferPackage p;
    const uint8_t payload[2] = {1, 2};
    p.init(payload, 2, false);
    // Sequence 0x1F keeps its low four bits, 0x0F, and retry 9 keeps three, 1, which gives 0x10 +
    // 0x0F = 0x1F. Unmasked, the 9 would reach the channel bit.
    p.setSeqReCh(0, 0x1F, 9);  // out-of-range parts are masked, not spread into other fields
    EXPECT_EQ(p.getSeqReCh(), 0x1F);
    // Starts from 0x80 + 0x70 + 0x05 = 0xF5, the highest retry, so that the increment has to wrap
    // without carrying into the channel bit.
    p.setSeqReCh(1, 5, 7);
    p.incrementRetryNum();
    EXPECT_EQ(p.getSeqReCh(), 0x85) << "retry wraps from 7 to 0, channel and sequence kept";
    // Replaces channel and retry together, 0 and 2, and leaves sequence 5 in the low bits.
    p.setMsgChannel(0, 2);
    EXPECT_EQ(p.getSeqReCh(), 0x25);
}
