// Framing and checks of the packets exchanged with a controller card.
#include "transfer/transferPackage.h"

#include "utils/logger.h"

#include <algorithm>
#include <cstring>

namespace {

// Builds and checks frames in one byte buffer whose first m_packageLen bytes are the current
// frame. For sending, init() writes header, length, payload and checksum, and setSeqReCh() then
// fills the sequence byte. For receiving, setData() takes the raw bytes, isPackageOK() checks
// length, header and checksum, and the acknowledgement tests compare the start of the payload with
// the codes below. setCapacity() never shrinks the buffer, so bytes past m_packageLen may be left
// from earlier content.
const char* const kLogModule = "transfer";

// Reply codes at payload offsets 0-1. V5 repeats its byte over the 12-byte pattern and V7 follows
// it with ten zeros, but only these two bytes are compared.
constexpr uint8_t kCodesV5[3][2] = {{0xFC, 0xFC}, {0xFB, 0xFB}, {0xFA, 0xFA}};
// Rows in both tables are indexed by AckKind, so their order has to follow that enum.
constexpr uint8_t kCodesV7[3][2] = {{0xFA, 0x03}, {0xFA, 0x01}, {0xFA, 0x02}};

}  // namespace

TransferPackage::TransferPackage() : m_buffer(kDefaultCapacity, 0) {}

void TransferPackage::init() {
    std::fill(m_buffer.begin(), m_buffer.end(), 0);
    m_packageLen = 0;
    // setData() also sets m_packageLen, so an empty package is as long as its header until
    // setPackageLen() runs.
    setData(kHeader, sizeof kHeader);
}

// On failure before the length is set, the package is left cleared, with just its header. The len
// bytes must not point into this package's own buffer, which is cleared first.
bool TransferPackage::init(const uint8_t* data, int len, bool enlarge) {
    init();
    if (data == nullptr || len <= 0) return false;
    size_t n = size_t(len);
    if (enlarge) {
        // Rounds up to an even length, so 13 becomes 14, and then raises short payloads to the
        // minimum. The added bytes are zero because init() cleared the buffer.
        n += n & 1;
        n = std::max(n, kMinPaddedPayload);
    }
    // Beyond this the 16-bit length field would wrap and describe another frame.
    if (n > kMaxPayload) {
        utils::Logger(utils::kLogError, kLogModule).printf("TransferPackage init failed payload=%d exceeds %d", len,
                                                          int(kMaxPayload));
        return false;
    }
    // The length comes first: it grows the buffer, which the positioned setData() does not do, and
    // calcCheckSum() needs it to find its bytes.
    setPackageLen(uint16_t(n + kFrameOverhead));
    bool ok = setData(data, size_t(len), kPayloadOffset);
    calcCheckSum();
    return ok;
}

// Replaces the frame from byte 0 and makes n its length. The overload with a position changes
// neither length nor capacity.
bool TransferPackage::setData(const void* src, size_t n) {
    if (src == nullptr || n == 0 || n > kMaxFrameLen) {
        utils::Logger(utils::kLogError, kLogModule).printf("TransferPackage setData failed datasize=%d", int(n));
        return false;
    }
    setCapacity(n);
    std::memcpy(m_buffer.data(), src, n);
    m_packageLen = uint16_t(n);
    return true;
}

bool TransferPackage::setData(const void* src, size_t n, size_t pos) {
    // pos is tested before the subtraction, which would otherwise wrap around for a position past
    // the end.
    if (src == nullptr || n == 0 || pos > m_buffer.size() || n > m_buffer.size() - pos) {
        utils::Logger(utils::kLogError, kLogModule).printf("TransferPackage setData failed datasize=%d", int(n));
        return false;
    }
    std::memcpy(m_buffer.data() + pos, src, n);
    return true;
}

bool TransferPackage::getData(void* dst, size_t n) const { return getData(dst, n, 0); }

bool TransferPackage::getData(void* dst, size_t n, size_t pos) const {
    // The limit is the buffer, not the frame, so callers bound n by the package length themselves,
    // as readPort() does.
    if (dst == nullptr || n == 0 || pos > m_buffer.size() || n > m_buffer.size() - pos) return false;
    std::memcpy(dst, m_buffer.data() + pos, n);
    return true;
}

void TransferPackage::incCapacity(size_t need) {
    if (need <= m_buffer.size()) return;
    // Rounds the shortage up to whole steps: one missing byte adds one step, and one byte more
    // than a step adds two.
    size_t grow = (need - m_buffer.size() + kCapacityStep - 1) / kCapacityStep * kCapacityStep;
    setCapacity(m_buffer.size() + grow);
}

void TransferPackage::setCapacity(size_t size) {
    if (size > m_buffer.size()) m_buffer.resize(size, 0);
}

bool TransferPackage::setPackageLen(uint16_t len) {
    if (len < kMinFrameLen) return false;
    m_packageLen = len;
    setCapacity(len);
    // High byte first: a length of 300, 0x012C, is stored as 01 2C.
    m_buffer[kLengthOffset] = uint8_t(len >> 8);
    m_buffer[kLengthOffset + 1] = uint8_t(len);
    return true;
}

bool TransferPackage::setPackageLenCore(uint16_t len) {
    setCapacity(len);  // keeps every offset below packageLen inside the buffer
    m_packageLen = len;
    return true;
}

bool TransferPackage::checkData(const void* p, size_t n, size_t pos) const {
    if (p == nullptr || n == 0 || pos > m_buffer.size() || n > m_buffer.size() - pos) return false;
    return std::memcmp(m_buffer.data() + pos, p, n) == 0;
}

bool TransferPackage::setHeader(uint16_t header) {
    const uint8_t bytes[2] = {uint8_t(header), uint8_t(header >> 8)};
    // Low byte first, so 0xFFFE becomes FE FF. This setData() also cuts the package length to 2,
    // so the length has to be set afterwards. The bytes are written whatever the result says.
    setData(bytes, 2);
    return header == 0xFFFE;
}

bool TransferPackage::isHeaderOK() const { return at(0) == kHeader[0] && at(1) == kHeader[1]; }

bool TransferPackage::isPackageLenOK() const {
    if (m_packageLen < kMinFrameLen) return false;
    return ((uint16_t(at(kLengthOffset)) << 8) | at(kLengthOffset + 1)) == m_packageLen;
}

uint8_t TransferPackage::checksumOf() const {
    const size_t L = m_packageLen;
    // The sum is kept modulo 256: FC + FC + 00 + 00 is 0x1F8 and gives F8. L must be at least 4 or
    // the offsets wrap, so callers check the length first.
    return uint8_t(at(6) + at(7) + at(L - 4) + at(L - 3));
}

void TransferPackage::calcCheckSum() {
    if (m_packageLen == 0) {
        utils::Logger(utils::kLogError, kLogModule).printf("TransferPackage::calcCheckSum m_usPackageLen failed");
        return;
    }
    if (!isPackageLenOK()) return;
    // The checksum is the frame's last byte. It has to be computed again when one of the four
    // summed bytes or the length changes.
    m_buffer[m_packageLen - 1] = checksumOf();
}

bool TransferPackage::isPackageOK() const {
    // The order matters: isPackageLenOK() rejects short frames before checksumOf() subtracts from
    // the length.
    return isPackageLenOK() && isHeaderOK() && at(m_packageLen - 1) == checksumOf();
}

void TransferPackage::setSeqReCh(uint8_t channel, uint8_t seq, uint8_t retry) {
    // Bit 7 is the channel, bits 4 to 6 the retry number and bits 0 to 3 the sequence. Channel 1,
    // sequence 5 and retry 2 give 0x80 + 0x20 + 0x05 = 0xA5.
    m_buffer[kSeqOffset] = uint8_t((channel << 7) | ((retry << 4) & 0x70) | (seq & 0x0F));
}

void TransferPackage::setMsgChannel(uint8_t channel, uint8_t retry) {
    // Keeps the sequence number and replaces channel and retry.
    m_buffer[kSeqOffset] = uint8_t((m_buffer[kSeqOffset] & 0x0F) | (channel << 7) | ((retry & 7) << 4));
}

void TransferPackage::incrementRetryNum() {
    uint8_t b = m_buffer[kSeqOffset];
    // The retry number wraps from 7 to 0 without touching the channel bit: 0xF5 becomes 0x85.
    m_buffer[kSeqOffset] = uint8_t((b & 0x8F) | ((((b >> 4) + 1) & 7) << 4));
}

const uint8_t* TransferPackage::ackCode(AckKind kind, bool enlarge) {
    return enlarge ? kCodesV7[kind] : kCodesV5[kind];
}

bool TransferPackage::hasAckCode(AckKind kind, bool enlarge) const {
    // checkData() looks at the buffer, not the frame length, so callers test kAckFrameLen first to
    // avoid matching leftover bytes.
    return checkData(ackCode(kind, enlarge), 2, kPayloadOffset);
}

bool TransferPackage::isMsgReceivedFirst(bool enlarge) const {
    if (getRetryNum() != 0) return false;
    if (m_packageLen < kAckFrameLen) {
        utils::Logger(utils::kLogError, kLogModule)
            .printf("isMsgReceivedFirst check package size failed: need size=%d recv size=%d", int(kMinPaddedPayload),
                    int(m_packageLen) - int(kFrameOverhead));
        return false;
    }
    if (hasAckCode(kAckFirst, enlarge)) return true;
    utils::Logger(utils::kLogError, kLogModule).printf("isMsgReceivedFirst checkData failed");
    return false;
}

bool TransferPackage::isMsgReceivedNotFirst(bool enlarge) const {
    if (getRetryNum() == 0) {
        utils::Logger(utils::kLogError, kLogModule).printf("isMsgReceivedNotFirst check retry_send flag failed");
        return false;
    }
    if (m_packageLen < kAckFrameLen) {
        utils::Logger(utils::kLogError, kLogModule)
            .printf("isMsgReceivedNotFirst check package size failed: need size=%d recv size=%d",
                    int(kMinPaddedPayload), int(m_packageLen) - int(kFrameOverhead));
        return false;
    }
    // A resend is acknowledged by the repeat code when the card had the first copy, and by the
    // first-receipt code when that copy was lost. Anything else (a resend request above all) is not
    // an acknowledgement.
    if (hasAckCode(kAckRepeat, enlarge) || hasAckCode(kAckFirst, enlarge)) return true;
    utils::Logger(utils::kLogError, kLogModule).printf("isMsgReceivedNotFirst checkData failed");
    return false;
}

bool TransferPackage::isMsgReceived(bool enlarge) const {
    // The retry bits inside the packet itself pick the rule: 0 accepts the first-receipt code
    // alone, other values accept the repeat code as well.
    return getRetryNum() == 0 ? isMsgReceivedFirst(enlarge) : isMsgReceivedNotFirst(enlarge);
}

bool TransferPackage::isMsgAskResend(bool enlarge) const {
    // Looks at length and code only; the retry number plays no part, and a mismatch is not logged.
    return m_packageLen >= kAckFrameLen && hasAckCode(kAckResend, enlarge);
}
