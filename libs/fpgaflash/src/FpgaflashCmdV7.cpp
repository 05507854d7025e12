// The V7 updater: wrapped flash commands, its own mode commands, network find and bind.
#include "fpgaflash/FpgaflashCmdV7.h"

#include <cstring>

// Adapts the shared update to V7 cards by replacing the exchange, mode, status, version and
// information steps, while erasing and page writing stay those of the base class. DoSend puts a
// prefix before the flash commands, so inherited methods fill m_command as they do for V5. For a
// network card UpgradeStart finds and, if needed, binds it, keeping the addresses in m_net.
FpgaflashCmdV7::FpgaflashCmdV7(FPGAProtocolType type) : FpgaflashCmdV5(type) {}

bool FpgaflashCmdV7::DoSend(uint16_t opcode, int length) {
    m_command[0] = uint8_t(opcode >> 8);
    m_command[1] = uint8_t(opcode);
    const uint8_t* sent = m_command;
    // Replies to prefixed commands echo the first two bytes of the prefix and not the opcode, so
    // the match below compares with sent and not with m_command.
    if (opcode >= kWrapFirst && opcode <= kWrapLast) {
        std::memcpy(m_wrapped, kWrap, sizeof kWrap);
        std::memcpy(m_wrapped + sizeof kWrap, m_command, size_t(length));
        sent = m_wrapped;
        length += int(sizeof kWrap);
    }
    write(sent, uint32_t(length));
    for (int i = 0; i < kReads; ++i) {
        std::memset(m_reply, 0, sizeof m_reply);
        if (read(m_reply, kReplyLenV7) <= 0) return false;
        if (m_reply[0] == sent[0] && m_reply[1] == sent[1]) return true;
    }
    return false;
}

uint8_t FpgaflashCmdV7::IsBootModel(bool& boot) {
    if (!DoSend(kOpModeQueryV7, kCmdLen)) return FPGA_NO_REPLY;
    boot = m_reply[2] == kBootMode;
    return FPGA_OK;
}

uint8_t FpgaflashCmdV7::pollFlash() {
    if (!DoSend(kOpFlashStatus, kCmdLen)) return FPGA_NO_REPLY;
    return m_reply[2] == kBusyStatus ? FPGA_FLASH_BUSY : FPGA_OK;
}

uint8_t FpgaflashCmdV7::WaitFlashIdle(uint32_t timeoutMs) { return FpgaflashCmdV5::WaitFlashIdle(timeoutMs); }

uint8_t FpgaflashCmdV7::FpgaSwitchModel(bool toBoot) {
    uint8_t rc = FPGA_OK;
    if (modeIs(toBoot, rc)) return FPGA_OK;
    if (rc != FPGA_OK) return rc;
    const uint16_t op = toBoot ? kOpToBoot : kOpToApp;
    m_command[0] = uint8_t(op >> 8);
    m_command[1] = uint8_t(op);
    write(m_command, kCmdLen);  // the card restarts and does not answer
    bool reached = false;
    // USB waits the full switchWaitMs() and asks once. A network card is asked after each
    // kNetPollMs until it answers or the time is used up.
    if (m_usbLink) {
        sleep(switchWaitMs());
        reached = modeIs(toBoot, rc);
        if (rc != FPGA_OK) return rc;
    } else {
        for (unsigned elapsed = 0, pass = 0;; ++pass) {
            sleep(kNetPollMs);
            if (pass == 0 && !toBoot) {
                CardNetInfo card;
                // The result is not checked, since the mode query below decides whether the card
                // is back.
                FindCard(card);
                sleep(kFindPauseMs);
            }
            bool boot = false;
            rc = IsBootModel(boot);
            if (rc == FPGA_OK) {
                // An answer from the wrong mode ends the loop too and gives FPGA_NOT_BOOT or
                // FPGA_NOT_APP.
                reached = boot == toBoot;
                break;
            }
            // Counts only the poll sleeps and not the time spent in queries, so the real wait can
            // be longer than switchWaitMs().
            elapsed += kNetPollMs;
            if (elapsed >= switchWaitMs()) return rc;
        }
    }
    if (reached) return FPGA_OK;
    return toBoot ? FPGA_NOT_BOOT : FPGA_NOT_APP;
}

uint8_t FpgaflashCmdV7::GetFpgaVersion(FPGAVersionInfo& version, int /*wide*/) {
    ResetData();
    if (!DoSend(kOpVersionV7, kCmdLen)) return FPGA_NO_REPLY;
    version.major = m_reply[42];
    version.minor = m_reply[43];
    version.patch = uint16_t(m_reply[44] << 8 | m_reply[45]);
    bool boot = false;
    version.mode = IsBootModel(boot) != FPGA_OK ? FPGAVersionInfo::kModeUnknown
                   : boot                       ? FPGAVersionInfo::kModeBoot
                                                : FPGAVersionInfo::kModeApp;
    return FPGA_OK;
}

uint8_t FpgaflashCmdV7::GetFpgaInfo(FPGAInfo&) {
    PutLog(L"GetFpgaInfo, fpga information is not supported");
    return FPGA_NO_INFO;
}

// Returns FPGA_OK because UpgradeByXrbf ends with this call, and an error would turn a completed
// update into a failed one.
uint8_t FpgaflashCmdV7::SetFpgaInfo(FPGAInfo&) {
    PutLog(L"SetFpgaInfo, Setting fpga information is not supported");
    return FPGA_OK;
}

uint8_t FpgaflashCmdV7::UpgradeStart() {
    if (m_usbLink) return FPGA_OK;
    uint8_t rc = FindCard(m_net);
    if (rc != FPGA_OK) {
        PutLog(L"查询板卡网络信息失败");
        return rc;
    }
    // A nonzero flag means that the card is already bound.
    if (m_net.bindFlag != 0) return FPGA_OK;
    PutLog(L"绑定板卡");
    rc = BindCard(m_net);
    if (rc != FPGA_OK) PutLog(L"绑定板卡失败，请重新连接板卡后再操作");
    return rc;
}

// card is filled only after the reply's status byte is found to be 0, so a failed search leaves
// the caller's record as it was.
uint8_t FpgaflashCmdV7::FindCard(CardNetInfo& card) {
    if (!DoSend(kOpFindCard, kCmdLen)) return FPGA_NO_REPLY;
    if (m_reply[2] != 0) return FPGA_NET_INFO_FAIL;
    std::memcpy(card.ip, m_reply + 4, 4);
    std::memcpy(card.netmask, m_reply + 8, 4);
    std::memcpy(card.gateway, m_reply + 12, 4);
    std::memcpy(card.mac, m_reply + 16, 6);
    card.bindFlag = m_reply[23];
    std::memcpy(card.bindIP, m_reply + 24, 4);
    return FPGA_OK;
}

uint8_t FpgaflashCmdV7::BindCard(const CardNetInfo& card) {
    m_command[2] = 0x01;
    std::memcpy(m_command + 4, card.ip, 4);
    if (!DoSend(kOpBindCard, kCmdLen)) return FPGA_BIND_FAIL;
    return m_reply[2] == 0 ? FPGA_OK : FPGA_BIND_FAIL;
}
