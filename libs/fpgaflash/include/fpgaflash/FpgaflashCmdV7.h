// The firmware update of a V7 card: the V5 flash commands go out wrapped in an F8 22 00 00 prefix,
// mode query and switch have their own opcodes, and network cards are found and bound first.
#pragma once

#include "fpgaflash/FpgaflashCmdV5.h"

class FpgaflashCmdV7 : public FpgaflashCmdV5 {
public:
    static constexpr uint8_t kWrap[4] = {0xF8, 0x22, 0x00, 0x00};
    static constexpr uint16_t kWrapFirst = 0x0130;  // the V5 flash and information commands
    static constexpr uint16_t kWrapLast = 0x0144;
    static constexpr uint16_t kOpVersionV7 = 0xF0F0;
    static constexpr uint16_t kOpModeQueryV7 = 0xFFF1;
    static constexpr uint16_t kOpToBoot = 0xFFF2;
    static constexpr uint16_t kOpToApp = 0xFFF3;
    static constexpr uint16_t kOpFindCard = 0xF013;
    static constexpr uint16_t kOpBindCard = 0xF0FA;
    static constexpr int kReplyLenV7 = 128;
    static constexpr uint8_t kBootMode = 3;
    static constexpr uint8_t kBusyStatus = 2;
    static constexpr unsigned kSwitchWaitMs = 5000;
    static constexpr unsigned kSwitchWaitLargeMs = 20000;
    static constexpr unsigned kNetPollMs = 2000;
    static constexpr unsigned kFindPauseMs = 100;

    explicit FpgaflashCmdV7(FPGAProtocolType type);

    uint8_t GetFpgaVersion(FPGAVersionInfo& version, int wide) override;
    uint8_t GetFpgaInfo(FPGAInfo& info) override;
    bool DoSend(uint16_t opcode, int length) override;
    uint8_t SetFpgaInfo(FPGAInfo& info) override;
    uint8_t UpgradeStart() override;
    uint8_t FpgaSwitchModel(bool toBoot) override;
    uint8_t IsBootModel(bool& boot) override;
    uint8_t WaitFlashIdle(uint32_t timeoutMs) override;

    uint8_t BindCard(const CardNetInfo& card);
    uint8_t FindCard(CardNetInfo& card);

    const CardNetInfo& netInfo() const { return m_net; }

protected:
    uint8_t pollFlash() override;

private:
    unsigned switchWaitMs() const { return m_type == FPGA_PROTOCOL_V7_LARGE ? kSwitchWaitLargeMs : kSwitchWaitMs; }

    CardNetInfo m_net;
    uint8_t m_wrapped[kBufferSize + sizeof kWrap] = {};
};
