// The firmware update of a V5 card, and the procedure that V7 cards share: boot mode, erase the
// sectors the configuration occupies, program it bit-reversed page by page, back to application mode.
//
// Commands are 12 bytes unless named: opcode big-endian in bytes 0-1. Flash addresses are 24-bit,
// big-endian in bytes 3-5 (byte 2 = 0); a page write carries 256 data bytes from byte 6.
#pragma once

#include "fpgaflash/FpgaflashCmdBase.h"

#include <cstdint>
#include <vector>

class FpgaflashCmdV5 : public FpgaflashCmdBase {
public:
    static constexpr uint16_t kOpVersion = 0x0110;
    static constexpr uint16_t kOpFlashStatus = 0x0130;
    static constexpr uint16_t kOpEraseSector = 0x0131;
    static constexpr uint16_t kOpWritePage = 0x0132;
    static constexpr uint16_t kOpModeQuery = 0x0140;
    static constexpr uint16_t kOpStoreInfo = 0x0142;
    static constexpr uint16_t kOpInfoPrepare = 0x0143;
    static constexpr uint16_t kOpInfoFetch = 0x0144;
    static constexpr uint8_t kModeSwitch[4] = {0x24, 0x83, 0x80, 0xA9};

    static constexpr int kCmdLen = 12;
    static constexpr int kBufferSize = 512;
    static constexpr int kReplyLenV5 = 12;
    static constexpr int kReads = 3;
    static constexpr uint32_t kSectorSize = 65536;
    static constexpr uint32_t kPageSize = 256;
    static constexpr int kPageHeader = 6;
    static constexpr uint32_t kAddressLimit = 0x1000000;  // the command's address field is 24 bits wide
    static constexpr uint32_t kBaseSmall = 0x100000;      // types 1 and 2
    static constexpr uint32_t kBaseLarge = 0x810000;      // type 3
    static constexpr uint32_t kSectorsSmall = 16;
    static constexpr uint32_t kSectorsLarge = 128;
    // A time-out of 1 to kMinIdleWaitMs is raised to it. 0 asks for the longest wait, kIdleLimitMs
    // (far beyond a sector erase): a flash that never turns idle must not hang the update.
    static constexpr uint32_t kMinIdleWaitMs = 500;
    static constexpr uint32_t kIdleLimitMs = 10000;
    static constexpr uint32_t kInfoIdleWaitMs = 2000;
    static constexpr unsigned kSwitchReplyWaitMs = 2000;
    static constexpr unsigned kSwitchSettleMs = 5000;
    static constexpr unsigned kFlashPauseMs = 2;
    static constexpr unsigned kStagePauseMs = 50;

    explicit FpgaflashCmdV5(FPGAProtocolType type = FPGA_PROTOCOL_V5);

    uint8_t GetFpgaVersion(FPGAVersionInfo& version, int wide) override;
    uint8_t GetFpgaInfo(FPGAInfo& info) override;
    uint8_t UpgradeByXrbf(const wchar_t* path) override;
    uint8_t UpgradeByRbf(const wchar_t* path) override;

    virtual bool DoSend(uint16_t opcode, int length);
    void ResetData();
    // Refuses (4) an empty configuration or one that does not fit the type's flash area before the
    // card is touched.
    uint8_t Upgrade(const std::vector<uint8_t>& data);
    virtual uint8_t SetFpgaInfo(FPGAInfo& info);
    virtual uint8_t UpgradeStart();
    uint8_t EnterBoot() { return FpgaSwitchModel(true); }
    uint8_t EnterApp() { return FpgaSwitchModel(false); }
    virtual uint8_t FpgaSwitchModel(bool toBoot);
    virtual uint8_t IsBootModel(bool& boot);
    virtual uint8_t WaitFlashIdle(uint32_t timeoutMs);
    uint8_t EraseFlash(uint32_t offset);
    uint8_t WriteFlash(uint32_t offset, const uint8_t* data, uint32_t length);
    static uint8_t DataReverse(uint8_t b);

    // The wait that 0 asks for; tests shorten it.
    void setIdleLimitMs(uint32_t ms) { m_idleLimitMs = ms; }

    FPGAProtocolType type() const { return m_type; }
    uint32_t flashBase() const { return m_type == FPGA_PROTOCOL_V7_LARGE ? kBaseLarge : kBaseSmall; }
    uint32_t sectorLimit() const { return m_type == FPGA_PROTOCOL_V7_LARGE ? kSectorsLarge : kSectorsSmall; }

protected:
    // The flash command at base + offset: 01 3x 00 A2 A1 A0. False when the address overflows.
    bool putAddress(uint32_t offset);
    // One status poll: 0 idle, 9 busy, 6 no reply.
    virtual uint8_t pollFlash();
    bool modeIs(bool toBoot, uint8_t& rc);

    FPGAProtocolType m_type;
    uint32_t m_idleLimitMs = kIdleLimitMs;
    uint8_t m_command[kBufferSize] = {};
    uint8_t m_reply[kBufferSize] = {};
};
