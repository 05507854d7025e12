// The FPGA configuration flash of a simulated card and the commands that reach it: version and
// information replies, boot/application mode, sector erase (to FF), page program (AND into the
// flash), a status that stays busy for a few polls, and the F8 22 wrapper of V7 cards. It answers
// command payloads, so it can sit behind the network simulator (attach) or a fake USB device (handle).
#pragma once

#include "boardsim/boardSim.h"

#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <vector>

namespace boardsim {

class FlashSim {
public:
    static constexpr size_t kAddressSpace = 0x1000000;  // the commands carry 24-bit addresses
    static constexpr uint32_t kSectorSize = 0x10000;
    static constexpr uint16_t kOpVersionV5 = 0x0110;
    static constexpr uint16_t kOpStatus = 0x0130;
    static constexpr uint16_t kOpErase = 0x0131;
    static constexpr uint16_t kOpWrite = 0x0132;
    static constexpr uint16_t kOpModeV5 = 0x0140;
    static constexpr uint16_t kOpStoreInfo = 0x0142;
    static constexpr uint16_t kOpInfoPrepare = 0x0143;
    static constexpr uint16_t kOpInfoFetch = 0x0144;
    static constexpr uint16_t kOpSwitchV5 = 0x2483;
    static constexpr uint16_t kOpVersionV7 = 0xF0F0;
    static constexpr uint16_t kOpModeV7 = 0xFFF1;
    static constexpr uint16_t kOpToBootV7 = 0xFFF2;
    static constexpr uint16_t kOpToAppV7 = 0xFFF3;
    static constexpr uint16_t kOpWrap = 0xF822;
    static constexpr size_t kWrapLen = 4;
    static constexpr size_t kVersionV7At = 42;

    struct Config {
        bool v7 = true;
        int busyPolls = 2;                   // status polls that answer busy after erase, write, prepare
        bool boot = false;                   // starts in boot mode
        uint8_t version[6] = {1, 2, 3, 4, 5, 6};  // V5 reply bytes 2-7; V7 bytes 42-45 take the first four
        uint8_t info[6] = {3, 14, 1, 2, 0x01, 0x2C};  // verMajor, verMinor, platform, protocol, hardware (BE)
    };

    explicit FlashSim(Config config);

    // Answers one command as the card does; false when the card sends no reply.
    bool handle(const std::vector<uint8_t>& command, std::vector<uint8_t>& reply);
    // Installs its commands on the network simulator. The 12-byte bind request of the updater
    // (F0 FA 01 .. card IP) is answered here; the transport's bind requests go on to the simulator.
    void attach(BoardSim& sim);

    // Called (without the lock) after every mode switch the card carries out, with the new mode.
    void setOnSwitch(std::function<void(bool boot)> hook);
    void setStuckBusy(bool on);     // the flash never turns idle
    void setIgnoreSwitch(bool on);  // mode switches are answered but change nothing

    std::vector<uint8_t> flash(uint32_t address, size_t n) const;
    std::vector<uint32_t> erased() const;   // sector addresses, in order
    std::vector<uint32_t> written() const;  // page addresses, in order
    std::vector<size_t> writeLengths() const;
    bool inBoot() const;
    int switches() const;
    int outOfBoot() const;  // flash commands refused because the card was in application mode
    std::vector<uint8_t> storedInfo() const;

private:
    bool handleLocked(const std::vector<uint8_t>& cmd, std::vector<uint8_t>& reply, bool& switched);
    static uint32_t addressOf(const std::vector<uint8_t>& cmd);

    mutable std::mutex m_mutex;
    Config m_config;
    // Sectors that were ever erased or programmed; every other byte reads FF, as a blank flash does.
    std::map<uint32_t, std::vector<uint8_t>> m_sectors;
    std::vector<uint8_t>& sectorAt(uint32_t address);
    int m_busyLeft = 0;
    bool m_stuck = false;
    bool m_ignoreSwitch = false;
    int m_switches = 0;
    int m_outOfBoot = 0;
    std::vector<uint32_t> m_erased;
    std::vector<uint32_t> m_written;
    std::vector<size_t> m_writeLengths;
    std::function<void(bool)> m_onSwitch;
};

}  // namespace boardsim
