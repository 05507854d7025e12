// The V5 updater and the update procedure shared with V7 cards.
#include "fpgaflash/FpgaflashCmdV5.h"

#include "fpgaflash/FpgaFileParse.h"

#include "utils/logger.h"

#include <chrono>
#include <cstdio>
#include <cstring>
#include <cwchar>

namespace {

// Updates a card's flash through command and reply exchanges: switch to boot mode, erase sectors,
// write pages, switch back to the application. Upgrade drives the sequence and the other methods
// carry out its steps, mostly through DoSend, which puts the opcode into m_command and leaves the
// matching reply in m_reply. Both buffers are shared, so arguments must be in m_command before
// DoSend runs, and a reply must be used before the next exchange overwrites it.
const char* const kLogModule = "fpgaflash";
constexpr uint8_t kV5BusyStatus = 1;

}  // namespace

FpgaflashCmdV5::FpgaflashCmdV5(FPGAProtocolType type) : m_type(type) {}

void FpgaflashCmdV5::ResetData() {
    std::memset(m_command, 0, sizeof m_command);
    std::memset(m_reply, 0, sizeof m_reply);
}

// Accepts the first of up to kReads replies whose two opcode bytes echo the command, so a late
// reply to an earlier command is skipped. An empty read gives up at once without using the
// remaining reads.
bool FpgaflashCmdV5::DoSend(uint16_t opcode, int length) {
    m_command[0] = uint8_t(opcode >> 8);
    m_command[1] = uint8_t(opcode);
    write(m_command, uint32_t(length));
    for (int i = 0; i < kReads; ++i) {
        // Cleared before each read, so a short reply is followed by zeros and not by bytes of the
        // previous one.
        std::memset(m_reply, 0, sizeof m_reply);
        if (read(m_reply, kReplyLenV5) <= 0) return false;
        if (m_reply[0] == m_command[0] && m_reply[1] == m_command[1]) return true;
    }
    return false;
}

uint8_t FpgaflashCmdV5::IsBootModel(bool& boot) {
    if (!DoSend(kOpModeQuery, kCmdLen)) return FPGA_NO_REPLY;
    // A clear bit 0 means boot mode: 0x02 is boot, 0x03 is the application.
    boot = (m_reply[2] & 0x01) == 0;
    return FPGA_OK;
}

// rc separates the two false results: FPGA_OK means the card answered from the other mode, any
// other code that the query failed.
bool FpgaflashCmdV5::modeIs(bool toBoot, uint8_t& rc) {
    bool boot = false;
    rc = IsBootModel(boot);
    return rc == FPGA_OK && boot == toBoot;
}

// The command bytes are the same for both directions, so the query before them decides whether
// they are sent at all, and the query after the restart whether the wanted mode was reached.
uint8_t FpgaflashCmdV5::FpgaSwitchModel(bool toBoot) {
    ResetData();
    uint8_t rc = FPGA_OK;
    if (modeIs(toBoot, rc)) return FPGA_OK;
    if (rc != FPGA_OK) return rc;
    std::memcpy(m_command, kModeSwitch, sizeof kModeSwitch);
    write(m_command, kCmdLen);
    sleep(kSwitchReplyWaitMs);
    read(m_reply, kReplyLenV5);  // the card answers as it restarts; what it says does not matter
    sleep(kSwitchSettleMs);
    if (modeIs(toBoot, rc)) return FPGA_OK;
    if (rc != FPGA_OK) return rc;
    return toBoot ? FPGA_NOT_BOOT : FPGA_NOT_APP;
}

uint8_t FpgaflashCmdV5::pollFlash() {
    if (!DoSend(kOpFlashStatus, kCmdLen)) return FPGA_NO_REPLY;
    return m_reply[2] == kV5BusyStatus ? FPGA_FLASH_BUSY : FPGA_OK;
}

// A limit of 0 selects m_idleLimitMs, and a smaller nonzero one is raised to kMinIdleWaitMs. The
// card is polled before the clock is checked, so at least one query is made; a failed query ends
// the wait with its own code.
uint8_t FpgaflashCmdV5::WaitFlashIdle(uint32_t timeoutMs) {
    if (timeoutMs == 0) timeoutMs = m_idleLimitMs;
    else if (timeoutMs < kMinIdleWaitMs) timeoutMs = kMinIdleWaitMs;
    using Clock = std::chrono::steady_clock;
    const Clock::time_point first = Clock::now();
    for (;;) {
        const uint8_t rc = pollFlash();
        if (rc != FPGA_FLASH_BUSY) return rc;
        if (Clock::now() - first >= std::chrono::milliseconds(timeoutMs)) return FPGA_FLASH_BUSY;
    }
}

bool FpgaflashCmdV5::putAddress(uint32_t offset) {
    // Added in 64 bits, so a large offset cannot wrap round to a small address and pass the check.
    // Base 0x100000 with offset 0x12300 gives 0x112300, sent as 11 23 00.
    const uint64_t address = uint64_t(flashBase()) + offset;
    if (address >= kAddressLimit) return false;
    m_command[2] = 0;
    m_command[3] = uint8_t(address >> 16);
    m_command[4] = uint8_t(address >> 8);
    m_command[5] = uint8_t(address);
    return true;
}

uint8_t FpgaflashCmdV5::EraseFlash(uint32_t offset) {
    if (!putAddress(offset)) return FPGA_BAD_DATA;
    return DoSend(kOpEraseSector, kCmdLen) ? FPGA_OK : FPGA_NO_REPLY;
}

uint8_t FpgaflashCmdV5::WriteFlash(uint32_t offset, const uint8_t* data, uint32_t length) {
    if (data == nullptr || length > kBufferSize - kPageHeader) return FPGA_BAD_DATA;
    if (!putAddress(offset)) return FPGA_BAD_DATA;
    std::memcpy(m_command + kPageHeader, data, length);
    return DoSend(kOpWritePage, int(kPageHeader + length)) ? FPGA_OK : FPGA_NO_REPLY;
}

// Bit i moves to bit 7 - i: 0x01 becomes 0x80 and 0x2C becomes 0x34.
uint8_t FpgaflashCmdV5::DataReverse(uint8_t b) {
    uint8_t r = 0;
    for (int i = 0; i < 8; ++i) r = uint8_t(r | (((b >> i) & 1) << (7 - i)));
    return r;
}

uint8_t FpgaflashCmdV5::UpgradeStart() { return FPGA_OK; }

uint8_t FpgaflashCmdV5::Upgrade(const std::vector<uint8_t>& data) {
    // Every check that can refuse the data comes before the card is switched or erased.
    const uint32_t sectors = uint32_t(data.size() / kSectorSize);
    // One more than the number of full pages: 5000 bytes give 19 + 1 = 20, and 512 bytes give 3,
    // the last holding only padding.
    const uint32_t total = uint32_t(data.size() / kPageSize) + 1;
    // sectors is also the index of the last sector erased and total - 1 that of the last page.
    // Both start addresses are held to the limit putAddress applies, so neither loop can stop
    // halfway on an address.
    const bool fits = sectors < sectorLimit() &&
                      uint64_t(flashBase()) + uint64_t(sectors) * kSectorSize < kAddressLimit &&
                      uint64_t(flashBase()) + uint64_t(total - 1) * kPageSize < kAddressLimit;
    if (data.empty()) {
        PutLog(L"configuration data is empty");
        return FPGA_BAD_DATA;
    }
    if (!fits) {
        wchar_t text[128];
        std::swprintf(text, sizeof text / sizeof *text, L"sector count too large, data size=%d, sectorCnt=%d",
                      int(data.size()), int(sectors + 1));
        PutLog(text);
        return FPGA_BAD_DATA;
    }

    UpgradeStart();
    PutLog(L"EnterBoot");
    uint8_t rc = EnterBoot();
    if (rc != FPGA_OK) {
        PutLog(L"切换到Boot模式失败");
        utils::Logger(utils::kLogInfo, kLogModule).printf("%s", "切换到Boot模式失败");
        return rc;
    }

    std::vector<uint8_t> reversed(data.size());
    for (size_t i = 0; i < data.size(); ++i) reversed[i] = DataReverse(data[i]);

    PutLog(L"擦除Flash");
    // The last pass, k == sectors, covers a partly filled sector, or the extra page when the data
    // ends on a sector boundary.
    for (uint32_t k = 0; k <= sectors; ++k) {
        if ((rc = EraseFlash(k * kSectorSize)) != FPGA_OK) return rc;
        if ((rc = WaitFlashIdle(0)) != FPGA_OK) return rc;
        sleep(kFlashPauseMs);
    }

    sleep(kStagePauseMs);
    PutLog(L"下发数据");
    // Index -1 announces the total before the first page; the pages then report 0 to total - 1.
    progress(int(total), -1);
    uint8_t block[kPageSize];
    for (uint32_t p = 0; p < total; ++p) {
        const size_t at = size_t(p) * kPageSize;
        // For 5000 bytes page 19 starts at 4864 and takes 136. n is 0 when the data fills its
        // pages exactly.
        const size_t n = std::min<size_t>(kPageSize, reversed.size() - std::min(at, reversed.size()));
        std::memset(block, 0xFF, sizeof block);
        if (n > 0) std::memcpy(block, reversed.data() + at, n);
        progress(int(total), int(p));
        if ((rc = WriteFlash(p * kPageSize, block, kPageSize)) != FPGA_OK) return rc;
        if ((rc = WaitFlashIdle(0)) != FPGA_OK) return rc;
        sleep(kFlashPauseMs);
    }

    sleep(kStagePauseMs);
    PutLog(L"EnterApp");
    rc = EnterApp();
    if (rc != FPGA_OK) {
        PutLog(L"切换到APP模式失败");
        return rc;
    }
    return FPGA_OK;
}

// The information is stored last, so an update that fails earlier does not label the card with the
// new version.
uint8_t FpgaflashCmdV5::UpgradeByXrbf(const wchar_t* path) {
    FPGAInfo info{};
    FPGAXrbfInfo xinfo{};
    std::vector<uint8_t> data;
    uint8_t rc = FpgaFileParse::ReadXrbf(path, info, xinfo, data);
    if (rc != FPGA_OK) return rc;
    rc = Upgrade(data);
    if (rc != FPGA_OK) return rc;
    return SetFpgaInfo(info);
}

uint8_t FpgaflashCmdV5::UpgradeByRbf(const wchar_t* path) {
    std::vector<uint8_t> data;
    const uint8_t rc = FpgaFileParse::ReadRbf(path, data);
    if (rc != FPGA_OK) return rc;
    return Upgrade(data);
}

uint8_t FpgaflashCmdV5::GetFpgaInfo(FPGAInfo& info) {
    ResetData();
    if (!DoSend(kOpInfoPrepare, kCmdLen)) return FPGA_NO_REPLY;
    if (WaitFlashIdle(kInfoIdleWaitMs) == FPGA_FLASH_BUSY) {
        PutLog(L"GetFpgaInfo, WaitFlashIdle timeout");
        return FPGA_FLASH_BUSY;
    }
    if (!DoSend(kOpInfoFetch, kCmdLen)) return FPGA_NO_REPLY;
    info.verMajor = m_reply[2];
    info.verMinor = m_reply[3];
    info.platform = m_reply[4];
    info.protocol = m_reply[5];
    // High byte first: 0x01 0x2C gives 300.
    info.hardware = uint16_t(m_reply[6] << 8 | m_reply[7]);
    return FPGA_OK;
}

uint8_t FpgaflashCmdV5::SetFpgaInfo(FPGAInfo& info) {
    ResetData();
    m_command[2] = info.verMajor;
    m_command[3] = info.verMinor;
    m_command[4] = info.platform;
    m_command[5] = info.protocol;
    m_command[6] = uint8_t(info.hardware >> 8);
    m_command[7] = uint8_t(info.hardware);
    return DoSend(kOpStoreInfo, kCmdLen) ? FPGA_OK : FPGA_NO_REPLY;
}

uint8_t FpgaflashCmdV5::GetFpgaVersion(FPGAVersionInfo& version, int wide) {
    ResetData();
    if (!DoSend(kOpVersion, kCmdLen)) return FPGA_NO_REPLY;
    if (wide) {
        version.major = uint16_t(m_reply[2] << 8 | m_reply[3]);
        version.minor = uint16_t(m_reply[4] << 8 | m_reply[5]);
        version.patch = uint16_t(m_reply[6] << 8 | m_reply[7]);
    } else {
        version.major = m_reply[2];
        version.minor = m_reply[3];
        version.patch = m_reply[4];
    }
    // The numbers are copied out before this query because it overwrites m_reply. If it fails,
    // only the mode is unknown and the version still counts as read.
    bool boot = false;
    version.mode = IsBootModel(boot) != FPGA_OK ? FPGAVersionInfo::kModeUnknown
                   : boot                       ? FPGAVersionInfo::kModeBoot
                                                : FPGAVersionInfo::kModeApp;
    return FPGA_OK;
}
