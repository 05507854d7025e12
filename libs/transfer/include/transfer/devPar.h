// The record of one controller card as listed and as passed to transfer creation, and the
// enumerations that name transports and protocol generations.
#pragma once

#include <cstdint>
#include <map>
#include <string>

enum CommType : int32_t {
    COMM_UDP = 0,        // network card
    COMM_USB = 1,        // USB card
    COMM_VIRTUAL = 100,  // the virtual card, opened as a USB transfer in virtual mode
};

enum BOARD_PROTOCOL : int32_t {
    PROTOCOL_V5 = 0,
    PROTOCOL_V7 = 1,
};

struct DevPar {
    CommType commType = COMM_VIRTUAL;
    std::string ip = "0.0.0.0";
    std::string netmask = "255.255.255.0";
    std::string gateway = "0.0.0.0";
    std::string mac = "00-00-00-00-00-00";  // six lowercase hex groups joined by hyphens
    std::string bindIP = "0.0.0.0";         // host the card is bound to
    std::string linkIP = "0.0.0.0";         // host interface through which the card answered
    uint16_t port = 2000;
    uint16_t localPort = 32767;
    bool bindFlag = true;
    int16_t usbIndex = -1;                  // bus number × 256 + device address
    std::string usbPath;
    BOARD_PROTOCOL protocol = PROTOCOL_V7;
    std::string reserved;

    // Whether other names the same card, decided by this record's comm type: a network card by
    // its MAC, a USB card by its USB path, the virtual card by its USB index. A network card
    // keeps its identity when its address changes.
    bool isSame(const DevPar& other) const {
        if (this == &other) return true;
        if (commType == COMM_UDP) return mac == other.mac;
        if (commType == COMM_USB) return usbPath == other.usbPath;
        return usbIndex == other.usbIndex;
    }

    bool operator==(const DevPar& o) const {
        return commType == o.commType && ip == o.ip && netmask == o.netmask && gateway == o.gateway &&
               mac == o.mac && bindIP == o.bindIP && linkIP == o.linkIP && port == o.port &&
               localPort == o.localPort && bindFlag == o.bindFlag && usbIndex == o.usbIndex &&
               usbPath == o.usbPath && protocol == o.protocol && reserved == o.reserved;
    }
};

// Cards by key: IP text for network listings, USB description for USB listings.
using DevMap = std::map<std::string, DevPar>;

// Base of the parameter records Transfer::create takes; the creator keeps ownership.
class TransferParamBase {
public:
    virtual ~TransferParamBase() = default;
};
