// The simulated card's command sets.
#include "boardsim/simCard.h"

#include "boardsim/boardSim.h"

#include <algorithm>

namespace boardsim {

namespace {

// Reads high byte first. A word that does not fit in the buffer reads as 0, so parameters absent
// from a short command count as zero.
uint16_t be16(const SimCard::Bytes& b, size_t at) { return at + 1 < b.size() ? uint16_t(b[at] << 8 | b[at + 1]) : 0; }
// Parameters are 16-bit words after the opcode: k = 0 is bytes 2-3, k = 1 is bytes 4-5.
uint16_t param(const SimCard::Bytes& cmd, int k) { return be16(cmd, 2 + 2 * size_t(k)); }

// Stores high byte first and grows the buffer with zeros when needed, so fields may be set without
// sizing it beforehand.
void put16(SimCard::Bytes& d, size_t at, uint16_t v) {
    if (d.size() < at + 2) d.resize(at + 2, 0);
    d[at] = uint8_t(v >> 8);
    d[at + 1] = uint8_t(v);
}
void put24(SimCard::Bytes& d, size_t at, uint32_t v) {
    if (d.size() < at + 3) d.resize(at + 3, 0);
    d[at] = uint8_t(v >> 16);
    d[at + 1] = uint8_t(v >> 8);
    d[at + 2] = uint8_t(v);
}
void put32(SimCard::Bytes& d, size_t at, uint32_t v) {
    put16(d, at, uint16_t(v >> 16));
    put16(d, at + 2, uint16_t(v));
}

constexpr size_t kV5CmdLen = 12;
constexpr uint16_t kOpCountOnce = 0x0205;  // queued: one piece is finished (both protocols)
constexpr uint32_t kTop = SimCard::kEepromSize - 1;

}  // namespace

// The EEPROM starts out erased, apart from a 32-byte header that holds the first user address and
// the last valid address, followed by zeros.
SimCard::SimCard(bool v7) : m_v7(v7), m_eeprom(kEepromSize, 0xFF) {
    if (v7) m_capacityKB = 4095;
    Bytes header(32, 0);
    put32(header, 0, kEepromUserBase);
    put32(header, 4, kTop);
    std::copy(header.begin(), header.end(), m_eeprom.begin());
}

// The handlers capture this object, so the card must outlive their use. The result of onDataBlock
// is not used here, whereas RecordingTransfer lets it decide on the acknowledgement.
void SimCard::attach(BoardSim& sim) {
    sim.setDefaultHandler([this](const SimFrame& f, std::vector<uint8_t>& reply) { return onCommand(f.payload, reply); });
    sim.setRawHandler([this](const std::vector<uint8_t>& r, std::vector<uint8_t>& reply) { return onRaw(r, reply); });
    sim.setDataHook([this](const SimFrame& f) { onDataBlock(f.payload); });
    // Set-MAC has no handler of the simulator's own.
}

// An unframed request to a V7 card is answered with twelve zero bytes, without being logged or
// subject to faults. On V5 it is handled like a framed command.
bool SimCard::onRaw(const Bytes& request, Bytes& reply) {
    if (m_v7) {
        reply.assign(12, 0);
        return true;
    }
    return onCommand(request, reply);
}

// The command is logged first, then faults may suppress it, then it takes effect, and last the
// reply may be distorted. So opcodes() also lists commands that got no answer, and a distorted
// reply does not undo what the command did.
bool SimCard::onCommand(const Bytes& cmd, Bytes& reply) {
    if (cmd.size() < 2) return false;
    const uint16_t op = be16(cmd, 0);
    std::lock_guard<std::mutex> g(m_mutex);
    m_opcodes.push_back(op);
    m_commands[op].push_back(cmd);
    if (m_faults.silent) return false;
    // failWriteAfter is the number of EEPROM writes that still succeed: with 2, the third and all
    // later ones get no answer and change nothing. A negative value turns the fault off.
    if (op == (m_v7 ? 0xAAD3 : 0x0183) && m_faults.failWriteAfter >= 0) {
        if (m_faults.failWriteAfter == 0) return false;
        --m_faults.failWriteAfter;
    }
    // The same countdown for flash page writes.
    if (op == (m_v7 ? 0xAAA0 : 0x0113) && m_faults.failPageAfter >= 0) {
        if (m_faults.failPageAfter == 0) return false;
        --m_faults.failPageAfter;
    }
    // The busy count goes down only inside an answered state query. As the query is refused here,
    // the card stays silent until the fault is cleared or the count is set anew.
    if (op == (m_v7 ? 0xAA05 : 0x0101) && m_faults.failFlashQuery && m_flashBusyPolls > 0) return false;
    Bytes data;
    const bool answer = m_v7 ? answerV7(op, cmd, data) : answerV5(op, cmd, data);
    if (!answer) return false;
    // The opcode echo comes first, so index i in the data built by answerV5 or answerV7 is byte i
    // + 2 of the reply.
    reply = {uint8_t(op >> 8), uint8_t(op)};
    reply.insert(reply.end(), data.begin(), data.end());
    // The forced status replaces the one the command set, which sits in byte 2 of a V7 reply. The
    // command has been carried out all the same.
    if (m_v7 && m_faults.status != 0) {
        if (reply.size() < 3) reply.resize(3, 0);
        reply[2] = m_faults.status;
    }
    if (m_faults.wrongEcho) reply[1] = uint8_t(reply[1] ^ 0xFF);
    // The cut comes last, so it applies to the reply in its final form.
    if (m_faults.shortReply != 0 && reply.size() > m_faults.shortReply) reply.resize(m_faults.shortReply);
    return true;
}

// Uses up one busy reply. EEPROM write, read request and fetch share the count: with 2, the next
// two of them, in whatever mix, are answered as busy.
bool SimCard::takeBusyLocked() {
    if (m_faults.busyReplies <= 0) return false;
    --m_faults.busyReplies;
    return true;
}

// A running job has ended once the card has worked through everything it was sent.
bool SimCard::readyLocked() const { return m_ready || (m_running && m_queued == 0); }

// Used space is rounded up to whole KB: 1 queued byte takes 1 KB, 1025 take 2. An overfilled cache
// gives 0 instead of wrapping.
uint32_t SimCard::freeKBLocked() const {
    const uint64_t usedKB = (m_queued + 1023) / 1024;
    return usedKB >= m_capacityKB ? 0 : uint32_t(m_capacityKB - usedKB);
}

// Between two state queries a running card works through part of its cache; a paused or
// stopped card holds it (a paused one notes each query at which it holds back a piece).
// Each count command it gets through is a finished piece on the mark counter.
// With a piece time, the card gets no further than just short of the next count command
// until that time has passed since the last piece ended.
void SimCard::runQueuedLocked() {
    if (m_faults.cacheStuck || !m_running) return;
    const auto now = std::chrono::steady_clock::now();
    const uint64_t ran = runnableLocked(now);
    // m_countsQueued holds positions in the total byte stream, on the same scale as m_ranBytes. A
    // paused card only checks whether this query would have reached the next one.
    if (m_paused) {
        if (!m_countsQueued.empty() && m_countsQueued.front() <= m_ranBytes + ran) ++m_piecesHeld;
        return;
    }
    m_queued -= ran;
    m_ranBytes += ran;
    // One piece per piece time: the next one waits for the next query.
    while (!m_countsQueued.empty() && m_countsQueued.front() <= m_ranBytes) {
        ++m_counter;  // 16 bits: 65535 goes on to 0
        m_countsQueued.pop_front();
        if (m_pieceTime.count() > 0) {
            m_pieceBegan = now;
            if (!m_countsQueued.empty() && m_countsQueued.front() <= m_ranBytes) {
                // Gives back what ran past the next piece. With count commands ending at 100 and
                // 200 and m_ranBytes at 250, the first piece is counted, then 51 bytes go back and
                // m_ranBytes stands at 199. The sum of m_ranBytes and m_queued must not change, as
                // onDataBlock derives positions from it.
                const uint64_t back = m_ranBytes - (m_countsQueued.front() - 1);
                m_ranBytes -= back;
                m_queued += back;
            }
        }
    }
}

// The bytes a running card would work through at this query.
uint64_t SimCard::runnableLocked(std::chrono::steady_clock::time_point now) const {
    // With a piece time of zero pieceDone always holds, and only the queue length and
    // m_drainPerQuery limit the progress.
    uint64_t ran = std::min<uint64_t>(m_queued, m_drainPerQuery);
    const bool pieceDone = now - m_pieceBegan >= m_pieceTime;
    // Stops one byte short of the next count command: if it ends at 200 and 150 bytes have run, at
    // most 49 more may run. Positions already reached have been removed from the queue, so the
    // subtraction cannot wrap.
    if (!pieceDone && !m_countsQueued.empty()) ran = std::min<uint64_t>(ran, m_countsQueued.front() - 1 - m_ranBytes);
    return ran;
}

// Both must be cleared together. A position left behind would later be reached by the bytes of new
// blocks and count a piece that was never sent.
void SimCard::clearQueueLocked() {
    m_queued = 0;
    m_countsQueued.clear();
}

// Fills the data after the echo, with the status in d[0]. It returns true for every opcode, so a
// V7 card falls silent only through the faults in onCommand.
bool SimCard::answerV7(uint16_t op, const Bytes& cmd, Bytes& d) {
    d.assign(2, 0);  // status, spare
    switch (op) {
    case 0xFFF1: d[0] = m_boot ? 0 : 0x04; return true;
    case 0xFFF2: m_boot = true; return true;
    case 0xFFF3: m_boot = false; return true;
    case 0xF0F0:
        put16(d, 2, m_boardCode);
        d.resize(50, 0);
        for (int i = 0; i < 8; ++i) d[36 + size_t(i)] = uint8_t(i + 1);
        put16(d, 44, 0x0102);
        put16(d, 46, 0x0304);
        d[48] = 5;
        d[49] = 6;
        return true;
    case 0xAA05: {
        // The simulated card makes progress only when its state is queried. This runs before the
        // fields are filled, so that free space and counter show the progress just made.
        runQueuedLocked();
        d.resize(30, 0);
        // Pause takes precedence: a card that is both running and paused reports 6.
        d[2] = uint8_t(m_paused ? 6 : (m_running ? 3 : 1));
        // flashBusyLocked uses up one busy poll, so it must be called just once per query.
        d[3] = uint8_t((m_offline ? 1 : 0) | (flashBusyLocked() ? 2 : 0) | 0x04);
        d[10] = uint8_t(readyLocked() ? 1 : 0);
        put24(d, 11, freeKBLocked());
        put32(d, 14, m_inPorts);
        uint32_t out = m_outPorts;
        if (m_boardCode == 0x1700)  // this board sends its output word least significant byte first
            out = (out >> 24) | ((out >> 8) & 0xFF00) | ((out << 8) & 0xFF0000) | (out << 24);
        put32(d, 18, out);
        put16(d, 26, m_counter);
        return true;
    }
    case 0xAA07:
        d.resize(42, 0);
        for (int i = 0; i < 3; ++i) put32(d, 10 + 4 * size_t(i), m_axisPos[i]);
        // Two axes share a byte, axis 0 in the low half: states 3 and 1 give 0x13.
        d[38] = uint8_t((m_axisStatus[0] & 0x0F) | (m_axisStatus[1] << 4));
        d[39] = uint8_t(m_axisStatus[2] & 0x0F);
        d[40] = uint8_t(m_laserState & 0x3F);
        return true;
    case 0xAA01: {
        const uint16_t sent = uint16_t(cmd.size() > 5 ? cmd[4] | cmd[5] << 8 : 0);  // least significant first
        // The answer is the number received plus one, in 16 bits, so 0xFFFF gives 0. heartSkew
        // shifts it to a wrong value.
        const uint16_t answer = uint16_t(sent + 1 + m_faults.heartSkew);
        d.resize(4, 0);
        d[2] = uint8_t(answer);
        d[3] = uint8_t(answer >> 8);
        return true;
    }
    case 0xAA10:
        switch (param(cmd, 0)) {
        // A reset leaves the piece counter alone; that has its own command, 0xAA34.
        case 1: m_running = false; m_paused = false; m_ready = true; clearQueueLocked(); break;  // reset aborts the list
        case 2: m_ready = true; break;
        // Clearing m_ready makes readiness depend on the queue, so a job started with an empty
        // queue counts as ready at once. The time is taken here so that the first piece also needs
        // its full piece time.
        case 3: m_running = true; m_ready = false; m_pieceBegan = std::chrono::steady_clock::now(); break;
        default: d[0] = 1; break;
        }
        return true;
    case 0xAA34: m_counter = 0; return true;
    case 0xAA18: clearQueueLocked(); return true;
    // m_running is not changed, so the job goes on from the same byte when the pause ends.
    case 0xAA2C: m_paused = param(cmd, 0) != 0; return true;
    case 0xAAA6: m_offline = param(cmd, 0) != 0; return true;
    case 0xAA30: case 0xAAC5: return true;
    case 0xAAD3: {  // EEPROM write: address 4-5, length − 1 at 6, data from 8
        d.resize(3, 0);
        // A busy reply has 1 in d[2], and nothing is written.
        if (takeBusyLocked()) {
            d[2] = 1;
            return true;
        }
        const uint32_t addr = be16(cmd, 4);
        // The length byte is one less than the length: 0 means 1 byte, 255 means 256. The copy
        // stops early where the command's data or the EEPROM ends, without reporting an error.
        const size_t n = size_t(cmd.size() > 6 ? cmd[6] : 0) + 1;
        for (size_t i = 0; i < n && 8 + i < cmd.size() && addr + i < m_eeprom.size(); ++i) m_eeprom[addr + i] = cmd[8 + i];
        return true;
    }
    case 0xAAD1:
        d.resize(3, 0);
        if (takeBusyLocked()) {
            d[2] = 1;
            return true;
        }
        // Only notes the range; the data is collected by repeated 0xAAD2 fetches. The length is
        // again sent less one, so 0x00FF asks for 256 bytes.
        m_readAddr = be16(cmd, 4);
        m_readLeft = uint32_t(be16(cmd, 6)) + 1;
        return true;
    case 0xAAD2: {
        d.resize(4, 0);
        // Busy shows here as a length of 0. The read position does not move, so a repeated fetch
        // gets the same piece.
        if (takeBusyLocked()) return true;
        // A piece is limited by what is left of the request, by kFetchChunk and by the end of the
        // EEPROM. Once the request is used up, fetches answer length 0.
        const size_t n = std::min<size_t>({m_readLeft, kFetchChunk, m_eeprom.size() - std::min<size_t>(m_readAddr, m_eeprom.size())});
        d[2] = uint8_t(n);
        d.insert(d.end(), m_eeprom.begin() + m_readAddr, m_eeprom.begin() + m_readAddr + n);
        m_readAddr += uint32_t(n);
        m_readLeft -= uint32_t(n);
        return true;
    }
    case 0xAAA2: put32(d, 2, kFlashSize); return true;
    case 0xAAA4:  // sector erase: instruction at 4, address at 5-7
        if (cmd.size() < 8 || cmd[4] != 0x20 || !eraseLocked(uint32_t(cmd[5]) << 16 | uint32_t(cmd[6]) << 8 | cmd[7]))
            d[0] = 1;
        return true;
    case 0xAAA0: {  // page write: page count 4-5, page number (from 1) 6-7, data from 8
        const uint32_t page = be16(cmd, 6);
        // Pages are numbered from 1, so page 3 starts at 2 * kFlashPage. Page 0 is refused before
        // the subtraction could wrap, and the length check comes first because the later operands
        // rely on it. The page count is not evaluated.
        if (cmd.size() < 8 || page == 0 || !programLocked((page - 1) * kFlashPage, cmd.data() + 8, cmd.size() - 8))
            d[0] = 1;
        return true;
    }
    case 0xF0FA: case 0xF010: case 0xF011:
        return true;
    default:
        return true;  // unknown commands are echoed
    }
}

// V5 data has no common status byte, so each command sets its own layout, and erase and program
// report a refusal as FF FF. Like answerV7, this returns true for every opcode.
bool SimCard::answerV5(uint16_t op, const Bytes& cmd, Bytes& d) {
    d.clear();
    switch (op) {
    case 0x0123: d.assign(10, 0); return true;
    case 0x0140:
        d.assign(10, 0);
        d[0] = m_boot ? 0 : 1;
        put16(d, 8, m_boot ? 0x55AA : 0xAA55);
        return true;
    // One command toggles between boot and application, whereas V7 has one for each direction.
    case 0x0141: m_boot = !m_boot; d.assign(2, 0); return true;
    case 0x0110: d.assign(m_v5Version, m_v5Version + 4); return true;
    case 0x0101: {
        runQueuedLocked();
        d.assign(10, 0);
        uint8_t b0 = 0;
        if (m_offline) b0 |= 0x80;
        if (flashBusyLocked()) b0 |= 0x40;
        // Ready and running can both be set, namely when a running job has emptied its queue.
        // Pause does not appear in this reply.
        if (readyLocked()) b0 |= 0x20;
        if (m_running) b0 |= 0x08;
        b0 |= 0x02;
        d[0] = b0;
        d[3] = uint8_t(m_inPorts);
        // Free space is given in steps of 4 KB and capped to fit a byte: 1000 KB gives 250, and
        // 1020 KB or more gives 255.
        d[4] = uint8_t(std::min<uint32_t>(freeKBLocked() / 4, 255));
        // Axis 0 puts its bits 0 and 1 into bits 1 and 2, axis 1 into bits 0 and 3. States 1 and 2
        // therefore give 0x0A.
        d[6] = uint8_t(((m_axisStatus[0] & 1) << 1) | ((m_axisStatus[0] >> 1 & 1) << 2) | (m_axisStatus[1] & 1) |
                       ((m_axisStatus[1] >> 1 & 1) << 3));
        put16(d, 7, m_counter);
        return true;
    }
    case 0x0103: d.assign(10, 0); d[0] = uint8_t(m_laserState & 0x0F); return true;
    case 0x0104:
        m_running = true;
        m_ready = false;
        m_pieceBegan = std::chrono::steady_clock::now();
        d.assign(2, 0);
        return true;
    case 0x0105:
    case 0x010D:
        d.assign(2, 0);
        // A refusal covers both the reset and the counter command, and leaves queue, state and
        // counter as they were.
        if (m_faults.refuseReset) {
            d[0] = d[1] = 0xFF;
            return true;
        }
        // m_paused keeps its value here, while the V7 reset clears it.
        if (op == 0x0105) {  // reset: the list the card was running is aborted
            m_running = false;
            m_ready = true;
            clearQueueLocked();
        } else {
            m_counter = 0;
        }
        return true;
    case 0x0106: clearQueueLocked(); d.assign(2, 0); return true;
    case 0x0107: m_ready = true; d.assign(2, 0); return true;
    case 0x0118: m_offline = param(cmd, 0) != 0; d.assign(2, 0); return true;
    case 0x0125: m_paused = param(cmd, 0) != 0; d.assign(2, 0); return true;
    case 0x0120: d.assign(2, 0); return true;
    case 0x1667:
    case 0x1668: {
        // Each command covers a pair of axes: 0x1667 axes 0 and 1, 0x1668 axes 2 and 3.
        const int first = op == 0x1667 ? 0 : 2;
        d.assign(10, 0);
        const uint8_t a = m_axisStatus[first], b = m_axisStatus[first + 1];
        // The state bits of the two axes are interleaved: a = 5 sets bits 0 and 4, b = 8 sets bit
        // 7, together 0x91.
        d[1] = uint8_t((a & 1) | (b & 1) << 1 | (a >> 1 & 1) << 2 | (b >> 1 & 1) << 3 | (a >> 2 & 1) << 4 |
                       (a >> 3 & 1) << 5 | (b >> 2 & 1) << 6 | (b >> 3 & 1) << 7);
        put32(d, 2, m_axisPos[first]);
        put32(d, 6, m_axisPos[first + 1]);
        return true;
    }
    case 0x0183: {  // EEPROM write: address 2-3, length − 1 at 4, data from 6
        d.assign(2, 0);
        if (takeBusyLocked()) {
            d[0] = 1;
            return true;
        }
        const uint32_t addr = be16(cmd, 2);
        const size_t n = size_t(cmd.size() > 4 ? cmd[4] : 0) + 1;
        for (size_t i = 0; i < n && 6 + i < cmd.size() && addr + i < m_eeprom.size(); ++i) m_eeprom[addr + i] = cmd[6 + i];
        return true;
    }
    case 0x0181:
        d.assign(2, 0);
        if (takeBusyLocked()) {
            d[0] = 1;
            return true;
        }
        m_readAddr = be16(cmd, 2);
        m_readLeft = uint32_t(be16(cmd, 4)) + 1;
        return true;
    case 0x0182: {
        d.assign(2, 0);
        // As on V7, busy is a length of 0 with no data, and the read position stays.
        if (takeBusyLocked()) return true;
        const size_t n = std::min<size_t>({m_readLeft, kFetchChunk, m_eeprom.size() - std::min<size_t>(m_readAddr, m_eeprom.size())});
        d[0] = uint8_t(n);
        d.insert(d.end(), m_eeprom.begin() + m_readAddr, m_eeprom.begin() + m_readAddr + n);
        m_readAddr += uint32_t(n);
        m_readLeft -= uint32_t(n);
        return true;
    }
    case 0x0115:  // sector erase: instruction at 2, address at 3-5
        d.assign(2, 0);
        if (cmd.size() < 6 || cmd[2] != 0x20 || !eraseLocked(uint32_t(cmd[3]) << 16 | uint32_t(cmd[4]) << 8 | cmd[5]))
            d[0] = d[1] = 0xFF;
        return true;
    case 0x0113:  // page program: instruction at 2, address at 3-5, data from 12
        d.assign(2, 0);
        // The size is tested first, since the address bytes, the data pointer and the subtraction
        // depend on it.
        if (cmd.size() < 12 || cmd[2] != 0x02 ||
            !programLocked(uint32_t(cmd[3]) << 16 | uint32_t(cmd[4]) << 8 | cmd[5], cmd.data() + 12, cmd.size() - 12))
            d[0] = d[1] = 0xFF;
        return true;
    default:
        d.assign(2, 0);
        return true;
    }
}

// The address must be the exact start of a sector within the flash; otherwise nothing is changed
// or logged. An accepted erase starts the busy count that state queries work off.
bool SimCard::eraseLocked(uint32_t addr) {
    if (addr % kFlashSector != 0 || addr >= kFlashSize) return false;
    m_flashSectors[addr].assign(kFlashSector, 0xFF);
    m_erased.push_back(addr);
    m_flashBusyPolls = m_busyAfterFlashOp;
    return true;
}

// Programming can only clear bits, as on a real flash: an unerased page keeps its zeros.
bool SimCard::programLocked(uint32_t addr, const uint8_t* data, size_t n) {
    // Accepts exactly one whole page, aligned to its size. Since only the sector holding its first
    // byte is used, kFlashPage must divide kFlashSector.
    if (addr % kFlashPage != 0 || n != kFlashPage || addr + n > kFlashSize) return false;
    const uint32_t sector = addr - addr % kFlashSector;
    auto it = m_flashSectors.find(sector);
    if (it == m_flashSectors.end()) it = m_flashSectors.emplace(sector, Bytes(kFlashSector, 0xFF)).first;
    for (size_t i = 0; i < n; ++i) it->second[addr - sector + i] &= data[i];
    m_written.push_back(addr);
    m_flashBusyPolls = m_busyAfterFlashOp;
    return true;
}

// Not a plain test: each call uses up one poll, so a count of 3 gives busy three times and then
// free. m_flashBusy holds the flash busy without touching the count.
bool SimCard::flashBusyLocked() {
    if (m_flashBusy) return true;
    if (m_flashBusyPolls <= 0) return false;
    --m_flashBusyPolls;
    return true;
}

// Returns n bytes in every case, with 0xFF wherever no sector has been stored. The 64-bit sum
// keeps addr + i from wrapping.
SimCard::Bytes SimCard::flash(uint32_t addr, size_t n) const {
    std::lock_guard<std::mutex> g(m_mutex);
    Bytes out(n, 0xFF);
    for (size_t i = 0; i < n; ++i) {
        const uint64_t a = uint64_t(addr) + i;
        auto it = m_flashSectors.find(uint32_t(a - a % kFlashSector));
        if (it != m_flashSectors.end()) out[i] = it->second[a % kFlashSector];
    }
    return out;
}

std::vector<uint32_t> SimCard::erasedSectors() const { std::lock_guard<std::mutex> g(m_mutex); return m_erased; }
// Takes effect with the next erase or page write; a busy count already running is not changed.
void SimCard::setFlashBusyPolls(int polls) { std::lock_guard<std::mutex> g(m_mutex); m_busyAfterFlashOp = polls; }
std::vector<uint32_t> SimCard::writtenPages() const { std::lock_guard<std::mutex> g(m_mutex); return m_written; }

bool SimCard::onDataBlock(const Bytes& block) {
    std::lock_guard<std::mutex> g(m_mutex);
    if (m_faults.dropData) return false;
    // An overflow is only counted; the block is still queued in full.
    if (m_queued + block.size() > uint64_t(m_capacityKB) * 1024) ++m_overflows;
    // Where each count command ends in the stream of bytes the card works through.
    const uint64_t start = m_ranBytes + m_queued;
    size_t at = 0;
    while (at + 4 <= block.size()) {
        const size_t len = m_v7 ? block[at + 2] : kV5CmdLen;
        const uint16_t op = be16(block, at);
        // Ends the walk at padding, at a command that runs past the block, or at a length under 4.
        // A V7 length byte of 0 would otherwise keep the loop in place forever.
        if (op == 0 || len < 4 || at + len > block.size()) break;
        at += len;
        // The position is taken after the step, so it marks the command's end: as the second V5
        // command of a block starting at 1000, it ends at 1024.
        if (op == kOpCountOnce) m_countsQueued.push_back(start + at);
    }
    // Padding is queued as well, so the next block's start stays in line with the bytes the card
    // works through.
    m_queued += block.size();
    m_blockBytes += block.size();
    if (m_keepBlocks)
        for (Bytes& c : splitBlock(block, m_v7)) m_blockCommands.push_back(std::move(c));
    return true;
}

// Follows the same stopping rules as onDataBlock. A V5 block of 32 bytes yields two commands of
// 12, and the remaining 8 bytes are left out.
std::vector<SimCard::Bytes> SimCard::splitBlock(const Bytes& block, bool v7) {
    std::vector<Bytes> out;
    size_t at = 0;
    while (at + 4 <= block.size()) {
        const size_t len = v7 ? block[at + 2] : kV5CmdLen;
        const bool padding = be16(block, at) == 0;
        if (padding || len < 4 || at + len > block.size()) break;
        out.emplace_back(block.begin() + long(at), block.begin() + long(at + len));
        at += len;
    }
    return out;
}

// Replaces all faults at once, including countdowns already partly used; faults() returns them
// with what is left.
void SimCard::setFaults(const Faults& f) { std::lock_guard<std::mutex> g(m_mutex); m_faults = f; }
SimCard::Faults SimCard::faults() const { std::lock_guard<std::mutex> g(m_mutex); return m_faults; }
void SimCard::setBootMode(bool on) { std::lock_guard<std::mutex> g(m_mutex); m_boot = on; }
bool SimCard::bootMode() const { std::lock_guard<std::mutex> g(m_mutex); return m_boot; }
void SimCard::setBoardCode(uint16_t code) { std::lock_guard<std::mutex> g(m_mutex); m_boardCode = code; }
void SimCard::setV5Version(uint8_t r0, uint8_t r1, uint8_t r2, uint8_t r3) {
    std::lock_guard<std::mutex> g(m_mutex);
    m_v5Version[0] = r0;
    m_v5Version[1] = r1;
    m_v5Version[2] = r2;
    m_v5Version[3] = r3;
}
void SimCard::setCacheKB(uint32_t kb) { std::lock_guard<std::mutex> g(m_mutex); m_capacityKB = kb; }
// The amount applies to each state query. With 0 the queue stands still.
void SimCard::setDrainPerQuery(size_t bytes) { std::lock_guard<std::mutex> g(m_mutex); m_drainPerQuery = bytes; }
void SimCard::setPieceTime(std::chrono::milliseconds time) { std::lock_guard<std::mutex> g(m_mutex); m_pieceTime = time; }
int SimCard::overflows() const { std::lock_guard<std::mutex> g(m_mutex); return m_overflows; }
uint32_t SimCard::cacheFreeKB() const { std::lock_guard<std::mutex> g(m_mutex); return freeKBLocked(); }
void SimCard::setOffline(bool on) { std::lock_guard<std::mutex> g(m_mutex); m_offline = on; }
void SimCard::setFlashBusy(bool on) { std::lock_guard<std::mutex> g(m_mutex); m_flashBusy = on; }
// Setting false does not hide a running job with an empty queue, which readyLocked still reports
// as ready.
void SimCard::setReady(bool on) { std::lock_guard<std::mutex> g(m_mutex); m_ready = on; }
void SimCard::setCounter(uint16_t c) { std::lock_guard<std::mutex> g(m_mutex); m_counter = c; }
uint16_t SimCard::counter() const { std::lock_guard<std::mutex> g(m_mutex); return m_counter; }
void SimCard::setPorts(uint32_t in, uint32_t out) {
    std::lock_guard<std::mutex> g(m_mutex);
    m_inPorts = in;
    m_outPorts = out;
}
void SimCard::setAxis(int axis, uint8_t status, uint32_t pos) {
    std::lock_guard<std::mutex> g(m_mutex);
    // The index is masked to 0 to 3, so axis 5 sets axis 1.
    m_axisStatus[axis & 3] = status;
    m_axisPos[axis & 3] = pos;
}
void SimCard::setLaserState(uint8_t bits) { std::lock_guard<std::mutex> g(m_mutex); m_laserState = bits; }
bool SimCard::running() const { std::lock_guard<std::mutex> g(m_mutex); return m_running; }
bool SimCard::paused() const { std::lock_guard<std::mutex> g(m_mutex); return m_paused; }
int SimCard::piecesHeld() const { std::lock_guard<std::mutex> g(m_mutex); return m_piecesHeld; }
SimCard::Bytes SimCard::eeprom() const { std::lock_guard<std::mutex> g(m_mutex); return m_eeprom; }
// Writes directly, past the busy and failure faults. Bytes beyond the end of the EEPROM are
// dropped.
void SimCard::setEeprom(uint32_t addr, const Bytes& bytes) {
    std::lock_guard<std::mutex> g(m_mutex);
    for (size_t i = 0; i < bytes.size() && addr + i < m_eeprom.size(); ++i) m_eeprom[addr + i] = bytes[i];
}
std::vector<uint16_t> SimCard::opcodes() const { std::lock_guard<std::mutex> g(m_mutex); return m_opcodes; }
// Counts since the last clearLog(), including commands that a fault left unanswered.
int SimCard::count(uint16_t opcode) const {
    std::lock_guard<std::mutex> g(m_mutex);
    return int(std::count(m_opcodes.begin(), m_opcodes.end(), opcode));
}
std::vector<SimCard::Bytes> SimCard::blockCommands() const { std::lock_guard<std::mutex> g(m_mutex); return m_blockCommands; }
std::vector<SimCard::Bytes> SimCard::commands(uint16_t opcode) const {
    std::lock_guard<std::mutex> g(m_mutex);
    auto it = m_commands.find(opcode);
    return it == m_commands.end() ? std::vector<Bytes>() : it->second;
}
void SimCard::setKeepBlocks(bool on) { std::lock_guard<std::mutex> g(m_mutex); m_keepBlocks = on; }
uint64_t SimCard::blockBytes() const { std::lock_guard<std::mutex> g(m_mutex); return m_blockBytes; }
// Clears only the command and block records. Overflows, held pieces, the lists of erased sectors
// and written pages, and the card's state all remain.
void SimCard::clearLog() {
    std::lock_guard<std::mutex> g(m_mutex);
    m_opcodes.clear();
    m_commands.clear();
    m_blockCommands.clear();
    m_blockBytes = 0;
}

}  // namespace boardsim
