// Records and result codes shared by the firmware file reader, the updater and the exported
// functions: the package header, the card's version, the network record of V7 cards.
#pragma once

#include <cstdint>

// Result of every exported function (except the version text).
enum FpgaflashError : uint8_t {
    FPGA_OK = 0,
    FPGA_NO_CALLBACK = 1,      // read or write callback not installed
    FPGA_NO_UPDATER = 2,       // protocol type not set or not 1, 2, 3
    FPGA_FILE_OPEN = 3,        // a file cannot be opened or created
    FPGA_BAD_DATA = 4,         // not a valid package, configuration too large, flash address overflow
    FPGA_NO_ARGUMENT = 5,      // a required argument is missing
    FPGA_NO_REPLY = 6,         // no valid reply from the card, or the transport could not be opened
    FPGA_NOT_BOOT = 7,         // the card did not enter boot mode
    FPGA_NOT_APP = 8,          // the card did not enter application mode
    FPGA_FLASH_BUSY = 9,       // the flash stayed busy past the time-out
    FPGA_NO_INFO = 10,         // the card gives no FPGA information (V7)
    FPGA_BIND_FAIL = 11,       // binding the card failed
    FPGA_NET_INFO_FAIL = 12,   // the card refused to report its network information
    FPGA_INFO_MISMATCH = 18,   // the package's information differs from the card's
};

enum FPGAProtocolType : int32_t {
    FPGA_PROTOCOL_V5 = 1,
    FPGA_PROTOCOL_V7 = 2,
    FPGA_PROTOCOL_V7_LARGE = 3,  // V7 card with the large configuration flash
};

// The numbers of a package header, also stored on V5 cards. 40 bytes, as peers exchange it.
struct FPGAInfo {
    uint8_t platform;
    uint8_t protocol;
    uint16_t hardware;
    uint8_t verMajor;
    uint8_t verMinor;
    char md5[33];  // NUL-terminated text of the "MD5" value
    uint8_t fill;
};
static_assert(sizeof(FPGAInfo) == 40, "FPGAInfo is 40 bytes");

// The free texts of a package header, each NUL-terminated (longer values are cut to 127 characters).
struct FPGAXrbfInfo {
    static constexpr int kTextSize = 128;
    char versionInfo[kTextSize];
    char platformInfo[kTextSize];
    char protocolInfo[kTextSize];
    char productInfo[kTextSize];
    char hardwareInfo[kTextSize];
};
static_assert(sizeof(FPGAXrbfInfo) == 640, "FPGAXrbfInfo is 640 bytes");

struct FPGAVersionInfo {
    enum Mode : uint16_t { kModeUnknown = 0, kModeBoot = 1, kModeApp = 2 };
    uint16_t major;
    uint16_t minor;
    uint16_t patch;
    uint16_t mode;
};

// The network record of a V7 card as it reports it.
struct CardNetInfo {
    uint8_t ip[4] = {};
    uint8_t netmask[4] = {};
    uint8_t gateway[4] = {};
    uint8_t mac[6] = {};
    uint8_t bindIP[4] = {};
    uint8_t linkIP[4] = {};
    uint16_t port = 2000;
    uint16_t localPort = 0x7FFF;
    uint8_t bindFlag = 0;
};

// The host's command channel and reporting hooks.
using FpgaWriteFunc = uint32_t (*)(void* wrParam, const uint8_t* data, uint32_t length);
using FpgaReadFunc = int32_t (*)(void* wrParam, uint8_t* buffer, uint32_t length);  // 0 or less: failure
using FpgaLogFunc = void (*)(void* logParam, const char* text, uint32_t length);    // UTF-8
using FpgaProgressFunc = void (*)(void* procParam, int total, int index);
