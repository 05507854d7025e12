// Encoders and parsers of the network cards' discovery, bind and set-IP packets (UDP port 2000).
//
// Discovery reply (frame offsets): 6-7 F0 13 | 10-13 IP | 14-17 netmask | 18-21 gateway | 22-27 MAC |
// 29 state | 30-33 IP of the host the card is bound to | 00 | checksum.
#pragma once

#include "transfer/devPar.h"
#include "transfer/transferPackage.h"

#include "utils/sdkError.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace netcmd {

constexpr uint16_t kOpDiscover = 0x13F0;  // the opcodes go out low byte first: F0 13
constexpr uint16_t kOpBind = 0xFAF0;
constexpr uint16_t kOpSetIp = 0x10F0;
constexpr size_t kDiscoverPayloadLen = 12;
constexpr size_t kBindPayloadLenV7 = 14;  // V5 adds the card's own IP: 18
constexpr size_t kBindPayloadLenV5 = 18;
constexpr size_t kSetIpPayloadLen = 22;
constexpr size_t kReplyMax = 64;          // discovery and bind replies are read into this much
constexpr size_t kDiscoverReplyLen = 36;  // up to byte 33, then the 00 and the checksum

// "aa-bb-cc-dd-ee-ff" (hex, either case) to six bytes; kIllegalParam (mac unchanged) for anything else.
SdkError parseMac(const std::string& text, uint8_t mac[6]);
std::string formatMac(const uint8_t mac[6]);

// The request with byte 4 = 80 (command channel, retry 0, sequence 0) and, when asked, the broadcast flag.
void buildDiscoverRequest(TransferPackage& package, bool broadcast);
// kIllegalParam when the record's MAC, linkIP or (V5) ip does not parse; nothing is then built.
SdkError buildBindRequest(const DevPar& dev, bool bind, bool broadcast, TransferPackage& package);
SdkError buildSetIpRequest(const DevPar& dev, const std::string& newIP, const std::string& netmask,
                           const std::string& gateway, bool broadcast, TransferPackage& package);

enum ReplyFault {
    kReplyOk,
    kReplyLength,    // not one whole frame of the expected size (or a length of 256 and more)
    kReplyFrame,     // header, length field or checksum wrong
    kReplyCommand,   // another command's reply
};
// Fills a card record from a discovery reply; the record is changed only when the result is kReplyOk.
ReplyFault parseDiscoverReply(const uint8_t* bytes, size_t n, const std::string& linkIP, uint16_t cardPort,
                              DevPar& dev, uint16_t* command = nullptr);
// A bind acknowledgement with the success byte 0.
bool isBindAck(const uint8_t* bytes, size_t n);

}  // namespace netcmd
