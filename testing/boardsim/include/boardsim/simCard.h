// The command sets of a V5 or V7 controller card, decoded and answered as the card does:
// mode switches, identification, base and extended state with a command cache that fills as
// blocks arrive and empties as they run (held while paused, counting each finished piece on the
// mark counter), heartbeat, run control, an EEPROM with busy replies,
// and the unframed protocol probe. Fault knobs make it silent, wrong or slow on purpose.
// It answers payloads; BoardSim (network) or RecordingTransfer (in process) carries them.
#pragma once

#include <chrono>
#include <cstdint>
#include <deque>
#include <map>
#include <mutex>
#include <vector>

namespace boardsim {

class BoardSim;

class SimCard {
public:
    using Bytes = std::vector<uint8_t>;

    struct Faults {
        bool silent = false;        // no reply to any command
        bool wrongEcho = false;     // replies echo another opcode
        uint8_t status = 0;         // V7: data byte 0 of every reply
        size_t shortReply = 0;      // non-zero: replies cut to this many bytes
        int busyReplies = 0;        // the next EEPROM writes, prepares and fetches answer busy
        bool cacheStuck = false;    // queued blocks never run, so the cache never frees
        int heartSkew = 0;          // added to the heartbeat answer (0: counter + 1)
        bool refuseReset = false;   // V5: reset and reset-count answer FF FF
        bool dropData = false;      // data blocks are taken but never acknowledged
        int failWriteAfter = -1;    // EEPROM chunk writes answered before writes go unanswered
        int failPageAfter = -1;     // stand-alone page writes answered before writes go unanswered
        bool failFlashQuery = false;  // state queries go unanswered while the stand-alone memory is busy
    };

    static constexpr uint32_t kEepromSize = 8192;
    static constexpr uint32_t kEepromUserBase = 64;  // user area base written into the header
    static constexpr size_t kFetchChunk = 200;        // bytes one EEPROM fetch returns at most
    // Stand-alone memory: an 8 MiB serial flash of 256-byte pages and 4096-byte sectors.
    static constexpr uint32_t kFlashSize = 0x800000;
    static constexpr uint32_t kFlashPage = 256;
    static constexpr uint32_t kFlashSector = 4096;
    static constexpr int kFlashBusyPolls = 2;  // state queries that report busy after an erase or a write

    explicit SimCard(bool v7);

    // Installs the card's answers on a network simulator.
    void attach(BoardSim& sim);

    // One command payload (opcode first); false: no reply.
    bool onCommand(const Bytes& cmd, Bytes& reply);
    // An unframed datagram: the protocol probe. V5 cards echo it, V7 cards answer zeros.
    bool onRaw(const Bytes& request, Bytes& reply);
    // A block of queued commands arrived on the data channel; false: no acknowledgement.
    bool onDataBlock(const Bytes& block);

    // Splits a block into its commands: V5 commands are 12 bytes; V7 commands carry their length
    // at offset 2 (the padding after the last one is dropped).
    static std::vector<Bytes> splitBlock(const Bytes& block, bool v7);

    // ---- settings and observation (thread-safe) ----
    bool isV7() const { return m_v7; }
    void setFaults(const Faults& f);
    Faults faults() const;
    void setBootMode(bool on);
    bool bootMode() const;
    void setBoardCode(uint16_t code);
    void setV5Version(uint8_t r0, uint8_t r1, uint8_t r2, uint8_t r3);
    void setCacheKB(uint32_t capacityKB);   // capacity; the free figure follows the queued bytes
    void setDrainPerQuery(size_t bytes);    // bytes that "run" between two state queries
    // The time the scanner takes for one piece: a running card finishes no piece sooner than
    // this after the one before (or after the start). 0, the default: pieces take no time.
    void setPieceTime(std::chrono::milliseconds time);
    uint32_t cacheFreeKB() const;
    int overflows() const;  // blocks that arrived when the cache had no room for them
    void setOffline(bool on);
    void setFlashBusy(bool on);
    void setReady(bool on);
    void setCounter(uint16_t c);
    uint16_t counter() const;  // pieces finished, as the mark counter shows them
    void setPorts(uint32_t in, uint32_t out);
    void setAxis(int axis, uint8_t status, uint32_t pos);
    void setLaserState(uint8_t bits);
    bool running() const;        // after a run command, until a reset
    bool paused() const;         // after a pause command, until a resume or a reset
    // State queries the card answered while paused at a moment it would otherwise have finished
    // a piece (a count command within what it would have run and, with a piece time, that time
    // passed since the last piece): the card's own sign that a pause is holding a piece back.
    int piecesHeld() const;
    Bytes eeprom() const;
    void setEeprom(uint32_t addr, const Bytes& bytes);
    // Commands answered, by opcode, and the commands of every data block in order.
    std::vector<uint16_t> opcodes() const;
    int count(uint16_t opcode) const;
    std::vector<Bytes> blockCommands() const;
    std::vector<Bytes> commands(uint16_t opcode) const;  // immediate commands of one opcode, in order
    // Stand-alone memory: its bytes (FF where never programmed), the sectors erased and the
    // pages programmed, by address, in order.
    Bytes flash(uint32_t addr, size_t n) const;
    std::vector<uint32_t> erasedSectors() const;
    std::vector<uint32_t> writtenPages() const;
    void setFlashBusyPolls(int polls);  // busy answers after each erase or write (kFlashBusyPolls)
    void setKeepBlocks(bool on);
    uint64_t blockBytes() const;
    void clearLog();

private:
    bool answerV7(uint16_t op, const Bytes& cmd, Bytes& data);
    bool answerV5(uint16_t op, const Bytes& cmd, Bytes& data);
    uint32_t freeKBLocked() const;
    bool readyLocked() const;
    void runQueuedLocked();
    uint64_t runnableLocked(std::chrono::steady_clock::time_point now) const;
    void clearQueueLocked();
    bool takeBusyLocked();
    bool eraseLocked(uint32_t addr);
    bool programLocked(uint32_t addr, const uint8_t* data, size_t n);
    bool flashBusyLocked();

    const bool m_v7;
    mutable std::mutex m_mutex;
    Faults m_faults;
    bool m_boot = false;
    uint16_t m_boardCode = 0x1234;
    uint8_t m_v5Version[4] = {5, 5, 64, 12};
    uint32_t m_capacityKB = 1020;
    uint64_t m_queued = 0;
    uint64_t m_ranBytes = 0;                // bytes the card has worked through
    std::deque<uint64_t> m_countsQueued;    // where queued count commands end, in those bytes
    int m_overflows = 0;
    size_t m_drainPerQuery = SIZE_MAX;
    std::chrono::milliseconds m_pieceTime{0};
    std::chrono::steady_clock::time_point m_pieceBegan;  // when the piece being marked began
    bool m_offline = false;
    bool m_flashBusy = false;
    int m_flashBusyPolls = 0;
    int m_busyAfterFlashOp = kFlashBusyPolls;
    std::map<uint32_t, Bytes> m_flashSectors;  // sectors ever erased or programmed
    std::vector<uint32_t> m_erased;
    std::vector<uint32_t> m_written;
    bool m_ready = true;
    bool m_running = false;
    bool m_paused = false;
    int m_piecesHeld = 0;
    uint16_t m_counter = 0;
    uint32_t m_inPorts = 0;
    uint32_t m_outPorts = 0;
    uint8_t m_axisStatus[4] = {};
    uint32_t m_axisPos[4] = {0x40000000, 0x40000000, 0x40000000, 0x40000000};
    uint8_t m_laserState = 0;
    Bytes m_eeprom;
    uint32_t m_readAddr = 0;
    uint32_t m_readLeft = 0;
    std::vector<uint16_t> m_opcodes;
    std::map<uint16_t, std::vector<Bytes>> m_commands;
    std::vector<Bytes> m_blockCommands;
    bool m_keepBlocks = true;
    uint64_t m_blockBytes = 0;
};

}  // namespace boardsim
