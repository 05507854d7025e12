// Discovery, bind and set-IP packets of network cards.
#include "transfer/netCommand.h"

#include "utils/ipv4Helper.h"

#include <cstdio>
#include <cstring>

namespace netcmd {

namespace {

// Turns device settings into framed requests and card replies into DevPar records. Each builder
// starts from a zeroed payload with the opcode low byte first, puts addresses at fixed payload
// offsets and lets finish() frame it through TransferPackage. A builder that fails returns before
// finish(), leaving the package untouched. For replies, the frame checks come before any field is
// read; the offsets below count from the start of the frame, not of the payload.
constexpr size_t kReplyIpOffset = 10;
constexpr size_t kReplyMaskOffset = 14;
constexpr size_t kReplyGatewayOffset = 18;
constexpr size_t kReplyMacOffset = 22;
constexpr size_t kReplyStateOffset = 29;
constexpr size_t kReplyBindIpOffset = 30;

std::string dotted(const uint8_t* p) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%d.%d.%d.%d", p[0], p[1], p[2], p[3]);
    return buf;
}

bool putIp(const std::string& text, uint8_t* out) {
    uint32_t v = 0;
    if (!utils::IPv4Helper::strIP2HostInt(text, v)) return false;
    // Most significant byte first: 0xC0A8000A is stored as C0 A8 00 0A.
    out[0] = uint8_t(v >> 24);
    out[1] = uint8_t(v >> 16);
    out[2] = uint8_t(v >> 8);
    out[3] = uint8_t(v);
    return true;
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    // Callers have to test for -1 before combining digits.
    return -1;
}

// The channel and sequence byte is set after init(), which clears the whole buffer. With channel
// 1, sequence 0 and retry 0 it becomes 0x80.
void finish(const uint8_t* payload, size_t n, bool broadcast, bool enlarge, TransferPackage& package) {
    package.init(payload, int(n), enlarge);
    package.setSeqReCh(1, 0, 0);
    if (broadcast) package.setBroadCast();
}

}  // namespace

SdkError parseMac(const std::string& text, uint8_t mac[6]) {
    // Six digit pairs and five dashes make 17 characters, so the indexing below stays inside the
    // text.
    if (text.size() != 17) return err::kIllegalParam;
    uint8_t out[6];
    for (size_t i = 0; i < 6; ++i) {
        // Pair i starts at i * 3: for i = 1 the digits are characters 3 and 4 and the dash is
        // character 5. The digits 1 and b give 1 * 16 + 11 = 0x1b.
        int hi = hexDigit(text[i * 3]), lo = hexDigit(text[i * 3 + 1]);
        if (hi < 0 || lo < 0 || (i < 5 && text[i * 3 + 2] != '-')) return err::kIllegalParam;
        out[i] = uint8_t(hi * 16 + lo);
    }
    // Copied only when all six pairs are valid, so a bad text leaves mac unchanged.
    std::memcpy(mac, out, 6);
    return err::kOk;
}

std::string formatMac(const uint8_t mac[6]) {
    char buf[18];
    // Lower case with dashes, a form parseMac() reads back.
    std::snprintf(buf, sizeof buf, "%02x-%02x-%02x-%02x-%02x-%02x", mac[0], mac[1], mac[2], mac[3], mac[4], mac[5]);
    return buf;
}

void buildDiscoverRequest(TransferPackage& package, bool broadcast) {
    uint8_t payload[kDiscoverPayloadLen] = {uint8_t(kOpDiscover), uint8_t(kOpDiscover >> 8)};
    // Discovery uses the padded payload form; bind and set-IP are framed at their exact length.
    finish(payload, sizeof payload, broadcast, true, package);
}

SdkError buildBindRequest(const DevPar& dev, bool bind, bool broadcast, TransferPackage& package) {
    uint8_t payload[kBindPayloadLenV5] = {uint8_t(kOpBind), uint8_t(kOpBind >> 8), uint8_t(bind ? 1 : 0), 0};
    const bool v7 = dev.protocol == PROTOCOL_V7;
    if (parseMac(dev.mac, payload + 4) != err::kOk || !putIp(dev.linkIP, payload + 10)) return err::kIllegalParam;
    // Only the V5 form carries dev.ip, so for V7 that field is not parsed and may be empty.
    if (!v7 && !putIp(dev.ip, payload + 14)) return err::kIllegalParam;
    finish(payload, v7 ? kBindPayloadLenV7 : kBindPayloadLenV5, broadcast, false, package);
    return err::kOk;
}

SdkError buildSetIpRequest(const DevPar& dev, const std::string& newIP, const std::string& netmask,
                           const std::string& gateway, bool broadcast, TransferPackage& package) {
    uint8_t payload[kSetIpPayloadLen] = {uint8_t(kOpSetIp), uint8_t(kOpSetIp >> 8), 1, 0};
    // The MAC fills payload bytes 4 to 9, followed by address, mask and gateway. One text that
    // does not parse stops the whole request.
    if (parseMac(dev.mac, payload + 4) != err::kOk || !putIp(newIP, payload + 10) || !putIp(netmask, payload + 14) ||
        !putIp(gateway, payload + 18))
        return err::kIllegalParam;
    finish(payload, sizeof payload, broadcast, false, package);
    return err::kOk;
}

ReplyFault parseDiscoverReply(const uint8_t* bytes, size_t n, const std::string& linkIP, uint16_t cardPort,
                              DevPar& dev, uint16_t* command) {
    // Every field is read from this reply alone, so a short one is refused rather than completed
    // from whatever an earlier reply left behind.
    if (bytes == nullptr || n < kDiscoverReplyLen || n > kReplyMax || bytes[2] != 0) return kReplyLength;
    TransferPackage package;
    package.setData(bytes, n);
    // The frame's own length field must equal n, so a reply with extra bytes at the end is refused
    // too.
    if (!package.isPackageOK()) return kReplyFrame;
    const uint16_t op = uint16_t(bytes[6] | (bytes[7] << 8));
    // Reported before the opcode test, so the caller also learns which other command arrived.
    if (command != nullptr) *command = op;
    if (op != kOpDiscover) return kReplyCommand;

    DevPar d;
    d.commType = COMM_UDP;
    d.ip = dotted(bytes + kReplyIpOffset);
    d.netmask = dotted(bytes + kReplyMaskOffset);
    d.gateway = dotted(bytes + kReplyGatewayOffset);
    d.mac = formatMac(bytes + kReplyMacOffset);
    const uint8_t state = bytes[kReplyStateOffset];
    // State 0 means V7 unbound, 1 V7 bound, 2 V5 unbound and 3 V5 bound. Higher values count as V5
    // unbound.
    d.bindFlag = state == 1 || state == 3;
    d.protocol = state <= 1 ? PROTOCOL_V7 : PROTOCOL_V5;
    d.bindIP = dotted(bytes + kReplyBindIpOffset);
    d.linkIP = linkIP;
    d.port = cardPort;
    d.localPort = 0;
    d.usbIndex = -1;
    d.usbPath.clear();
    d.reserved.clear();
    // The caller's record is replaced as a whole, and only here, after every check has passed.
    dev = d;
    return kReplyOk;
}

bool isBindAck(const uint8_t* bytes, size_t n) {
    if (bytes == nullptr || n < TransferPackage::kFrameOverhead + 3 || n > kReplyMax) return false;  // opcode and result byte
    TransferPackage package;
    package.setData(bytes, n);
    // The opcode has to be the bind one, low byte first, and a zero result byte is taken as
    // success.
    return package.isPackageOK() && bytes[6] == uint8_t(kOpBind) && bytes[7] == uint8_t(kOpBind >> 8) &&
           package.getPara0() == 0;
}

}  // namespace netcmd
