// The simulated card's configuration flash and its update commands.
#include "boardsim/flashSim.h"

#include "utils/ipv4Helper.h"

#include <algorithm>

namespace boardsim {

namespace {

constexpr uint8_t kBusyV5 = 1;
constexpr uint8_t kBusyV7 = 2;
constexpr uint8_t kModeAppV5 = 1;  // bit 0 set: application
constexpr uint8_t kModeBootV7 = 3;
constexpr uint8_t kModeAppV7 = 1;
constexpr size_t kPageHeader = 6;
constexpr size_t kCmdLen = 12;
constexpr size_t kVersionReplyV7 = 48;

// The opcode is sent high byte first. A command shorter than two bytes gives 0 instead of reading
// past its end.
uint16_t opcodeOf(const std::vector<uint8_t>& c) { return c.size() >= 2 ? uint16_t(c[0] << 8 | c[1]) : 0; }

}  // namespace

FlashSim::FlashSim(Config config) : m_config(config) {}

// The mask rounds the address down to its sector start, which needs kSectorSize to be a power of
// two. A sector is created on first touch, filled with 0xFF, so flash that was never written reads
// as erased.
std::vector<uint8_t>& FlashSim::sectorAt(uint32_t address) {
    std::vector<uint8_t>& sector = m_sectors[address & ~(kSectorSize - 1)];
    if (sector.empty()) sector.assign(kSectorSize, 0xFF);
    return sector;
}

// Bytes 3 to 5 hold the address, high byte first: 01 20 00 gives 0x012000. The length is not
// checked here, so callers go through flashCommand first.
uint32_t FlashSim::addressOf(const std::vector<uint8_t>& c) { return uint32_t(c[3] << 16 | c[4] << 8 | c[5]); }

// The command runs under the lock, but the hook is copied and called after the lock is released.
// m_mutex is not recursive, so a hook that called inBoot() or flash() under the lock would
// deadlock.
bool FlashSim::handle(const std::vector<uint8_t>& command, std::vector<uint8_t>& reply) {
    bool switched = false;
    bool answer;
    std::function<void(bool)> hook;
    bool boot;
    {
        std::lock_guard<std::mutex> g(m_mutex);
        answer = handleLocked(command, reply, switched);
        hook = m_onSwitch;
        boot = m_config.boot;
    }
    if (switched && hook) hook(boot);
    return answer;
}

// The caller holds m_mutex. The result tells whether the card answers at all, and switched tells
// handle() to call the hook.
bool FlashSim::handleLocked(const std::vector<uint8_t>& cmd, std::vector<uint8_t>& reply, bool& switched) {
    const uint16_t op = opcodeOf(cmd);
    const bool v7 = m_config.v7;
    reply = {uint8_t(op >> 8), uint8_t(op)};  // most commands are answered by their echo
    // Gate for erase and write. The length check also keeps addressOf in range and cmd.size() -
    // kPageHeader from wrapping. Only commands of full length that arrive in application mode
    // count in m_outOfBoot.
    auto flashCommand = [&]() {
        if (cmd.size() < kCmdLen) return false;
        if (!m_config.boot) {
            ++m_outOfBoot;
            return false;
        }
        return true;
    };
    switch (op) {
    case kOpWrap: {
        if (!v7 || cmd.size() < kWrapLen + 2) return false;
        // The wrapped command is run like a plain one by a recursive call, if its opcode lies in
        // the range tested below. Its reply starts with at least the two echo bytes, so they can
        // be overwritten with the wrapper's own echo.
        std::vector<uint8_t> inner(cmd.begin() + kWrapLen, cmd.end());
        const uint16_t innerOp = opcodeOf(inner);
        if (innerOp < kOpStatus || innerOp > kOpInfoFetch) return false;
        std::vector<uint8_t> innerReply;
        if (!handleLocked(inner, innerReply, switched)) return false;
        reply = innerReply;
        reply[0] = 0xF8;
        reply[1] = 0x22;
        return true;
    }
    case kOpVersionV5:
        reply.insert(reply.end(), m_config.version, m_config.version + 6);
        return true;
    case kOpVersionV7:
        reply.resize(kVersionReplyV7, 0);
        std::copy(m_config.version, m_config.version + 4, reply.begin() + kVersionV7At);
        return true;
    case kOpInfoPrepare:
        m_busyLeft = m_config.busyPolls;
        return true;
    case kOpInfoFetch:
        reply.insert(reply.end(), m_config.info, m_config.info + 6);
        return true;
    case kOpStoreInfo:
        if (cmd.size() < 8) return false;
        std::copy(cmd.begin() + 2, cmd.begin() + 8, m_config.info);
        return true;
    case kOpModeV5:
        reply.push_back(m_config.boot ? 0 : kModeAppV5);
        return true;
    case kOpModeV7:
        reply.push_back(m_config.boot ? kModeBootV7 : kModeAppV7);
        return true;
    case kOpSwitchV5:
    case kOpToBootV7:
    case kOpToAppV7:
        // With m_ignoreSwitch set, the mode, the counter and the hook stay untouched, yet a V5
        // switch is still echoed.
        if (!m_ignoreSwitch) {
            // The V5 command toggles the mode, while the V7 ones name their target. A repeated
            // kOpToBootV7 therefore stays in boot but still counts as a switch.
            m_config.boot = op == kOpSwitchV5 ? !m_config.boot : op == kOpToBootV7;
            ++m_switches;
            switched = true;
        }
        return op == kOpSwitchV5;  // a V7 card restarts without a word
    case kOpStatus:
        // The busy state is reported before the count goes down: with busyPolls 2, the next two
        // status queries answer busy and the third answers 0. m_stuck keeps the answer busy
        // whatever the count.
        reply.push_back(m_stuck || m_busyLeft > 0 ? (v7 ? kBusyV7 : kBusyV5) : 0);
        if (m_busyLeft > 0) --m_busyLeft;
        return true;
    case kOpErase: {
        if (!flashCommand()) return false;
        std::vector<uint8_t>& sector = sectorAt(addressOf(cmd));
        std::fill(sector.begin(), sector.end(), 0xFF);
        // The log keeps the address as it was sent, not rounded to the sector start.
        m_erased.push_back(addressOf(cmd));
        m_busyLeft = m_config.busyPolls;
        return true;
    }
    case kOpWrite: {
        if (!flashCommand()) return false;
        const uint32_t at = addressOf(cmd);
        // Bytes past the end of the address space are dropped, while m_writeLengths below still
        // records the full length sent.
        const size_t n = std::min(cmd.size() - kPageHeader, kAddressSpace - at);
        for (size_t i = 0; i < n;) {  // a page may run into the next sector
            const size_t a = at + i;
            std::vector<uint8_t>& sector = sectorAt(uint32_t(a));
            // A write that starts 96 bytes before a sector's end puts 96 bytes there and goes on
            // at offset 0 of the next sector.
            const size_t chunk = std::min(n - i, kSectorSize - a % kSectorSize);
            // Writing can only clear bits: 0xF0 written over 0x3C leaves 0x30. Without an erase
            // first, old zeros remain.
            for (size_t k = 0; k < chunk; ++k) sector[a % kSectorSize + k] &= cmd[kPageHeader + i + k];
            i += chunk;
        }
        m_written.push_back(at);
        m_writeLengths.push_back(cmd.size() - kPageHeader);
        m_busyLeft = m_config.busyPolls;
        return true;
    }
    default:
        return false;
    }
}

// The handlers capture this object and sim by address, so both must outlive their use.
void FlashSim::attach(BoardSim& sim) {
    for (uint16_t op : {kOpVersionV5, kOpStatus, kOpErase, kOpWrite, kOpModeV5, kOpStoreInfo, kOpInfoPrepare,
                        kOpInfoFetch, kOpSwitchV5, kOpVersionV7, kOpModeV7, kOpToBootV7, kOpToAppV7, kOpWrap}) {
        sim.setHandler(op, [this](const SimFrame& f, std::vector<uint8_t>& reply) { return handle(f.payload, reply); });
    }
    // The handler in place is fetched before it is replaced, so that bind requests of another form
    // can still be passed on to it.
    BoardSim::Handler transportBind = sim.handler(BoardSim::kOpBind);
    sim.setHandler(BoardSim::kOpBind, [&sim, transportBind](const SimFrame& f, std::vector<uint8_t>& reply) {
        if (f.payload.size() != kCmdLen || f.payload[2] != 0x01)
            return transportBind ? transportBind(f, reply) : false;
        uint32_t own = 0;
        utils::IPv4Helper::strIP2HostInt(sim.state().ip, own);
        const uint32_t asked = uint32_t(f.payload[4]) << 24 | f.payload[5] << 16 | f.payload[6] << 8 | f.payload[7];
        // Only a request that names the card's own address binds it, to the sender. Either way an
        // answer goes out, ending in 0 for a match and 1 otherwise.
        const bool mine = asked == own;
        if (mine) sim.setBinding(true, f.from.ipText());
        reply = {0xF0, 0xFA, uint8_t(mine ? 0 : 1)};
        return true;
    });
}

void FlashSim::setOnSwitch(std::function<void(bool boot)> hook) {
    std::lock_guard<std::mutex> g(m_mutex);
    m_onSwitch = std::move(hook);
}

void FlashSim::setStuckBusy(bool on) {
    std::lock_guard<std::mutex> g(m_mutex);
    m_stuck = on;
}

void FlashSim::setIgnoreSwitch(bool on) {
    std::lock_guard<std::mutex> g(m_mutex);
    m_ignoreSwitch = on;
}

// Reads without creating sectors, and stops at the end of the address space, so the result can be
// shorter than n or empty.
std::vector<uint8_t> FlashSim::flash(uint32_t address, size_t n) const {
    std::lock_guard<std::mutex> g(m_mutex);
    std::vector<uint8_t> out;
    const size_t end = std::min(kAddressSpace, size_t(address) + n);
    // The inner min keeps the subtraction from wrapping when the address lies past the end.
    out.reserve(end - std::min<size_t>(address, end));
    for (size_t a = address; a < end; ++a) {
        auto it = m_sectors.find(uint32_t(a & ~size_t(kSectorSize - 1)));
        out.push_back(it == m_sectors.end() ? 0xFF : it->second[a % kSectorSize]);
    }
    return out;
}

std::vector<uint32_t> FlashSim::erased() const {
    std::lock_guard<std::mutex> g(m_mutex);
    return m_erased;
}

std::vector<uint32_t> FlashSim::written() const {
    std::lock_guard<std::mutex> g(m_mutex);
    return m_written;
}

std::vector<size_t> FlashSim::writeLengths() const {
    std::lock_guard<std::mutex> g(m_mutex);
    return m_writeLengths;
}

bool FlashSim::inBoot() const {
    std::lock_guard<std::mutex> g(m_mutex);
    return m_config.boot;
}

int FlashSim::switches() const {
    std::lock_guard<std::mutex> g(m_mutex);
    return m_switches;
}

int FlashSim::outOfBoot() const {
    std::lock_guard<std::mutex> g(m_mutex);
    return m_outOfBoot;
}

std::vector<uint8_t> FlashSim::storedInfo() const {
    std::lock_guard<std::mutex> g(m_mutex);
    return std::vector<uint8_t>(m_config.info, m_config.info + 6);
}

}  // namespace boardsim
