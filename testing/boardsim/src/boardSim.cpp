// The simulated card: one thread polling its sockets and answering as a card does.
#include "boardsim/boardSim.h"

#include "boardsim/loopback.h"

#include "transfer/udpTransfer.h"
#include "utils/ipv4Helper.h"

#include <poll.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <ctime>

namespace boardsim {

namespace {

// Acknowledgement codes of data blocks. Plain arrays: a card outlives the program that drives
// it, so the simulator may still answer while that program's static objects are destroyed.
using Ack = std::array<uint8_t, 12>;
// 0xFA means a repeat on V5 but opens both V7 codes, where the second byte tells first receipt
// (01) from repeat (02).
constexpr Ack kFirstV5 = {0xFB, 0xFB, 0xFB, 0xFB, 0xFB, 0xFB, 0xFB, 0xFB, 0xFB, 0xFB, 0xFB, 0xFB};
constexpr Ack kRepeatV5 = {0xFA, 0xFA, 0xFA, 0xFA, 0xFA, 0xFA, 0xFA, 0xFA, 0xFA, 0xFA, 0xFA, 0xFA};
constexpr Ack kFirstV7 = {0xFA, 0x01, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
constexpr Ack kRepeatV7 = {0xFA, 0x02, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};

// Appends four bytes, highest first: a host-order value of 0x01020304 goes out as 01 02 03 04.
void putIp(std::vector<uint8_t>& out, const std::string& text) {
    uint32_t v = 0;
    utils::IPv4Helper::strIP2HostInt(text, v);
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(uint8_t(v >> shift));
}

// Reads four bytes from at without a bounds check, so callers verify the payload length first.
std::string ipAt(const std::vector<uint8_t>& p, size_t at) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%d.%d.%d.%d", p[at], p[at + 1], p[at + 2], p[at + 3]);
    return buf;
}

// Leaves mac untouched unless all six hex pairs parse; onDiscover relies on this to report a
// zeroed MAC for text that does not parse.
bool parseMac(const std::string& text, uint8_t mac[6]) {
    unsigned v[6];
    if (std::sscanf(text.c_str(), "%2x-%2x-%2x-%2x-%2x-%2x", &v[0], &v[1], &v[2], &v[3], &v[4], &v[5]) != 6) return false;
    for (int i = 0; i < 6; ++i) mac[i] = uint8_t(v[i]);
    return true;
}

// What settle() sends the card: no frame (the first bytes are no frame head), and nothing a
// host sends; then the card's number and the marker's, big-endian. Cards that share a broadcast
// address all hear a marker sent there; each takes only its own.
constexpr char kSettleMarker[] = "boardsim:settle";
// Without the terminating zero the text is 15 bytes, so a settle datagram has 23: the card's
// number at offset 15 and the marker's at 19.
constexpr size_t kSettleMarkerLen = sizeof kSettleMarker - 1;
constexpr size_t kSettleDatagramLen = kSettleMarkerLen + 8;

// Atomic because cards may be constructed on different threads, and two cards with one number
// would take each other's markers.
std::atomic<uint32_t> g_nextSimId{1};

void putU32(std::vector<uint8_t>& out, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(uint8_t(v >> shift));
}

uint32_t getU32(const uint8_t* p) {
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
}

// CPU time of the calling thread, which stands still while the thread sleeps or waits, so
// busySeconds() leaves out reply delays and idle polling.
int64_t threadCpuNs() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return int64_t(ts.tv_sec) * 1000000000 + ts.tv_nsec;
}

}  // namespace

// The built-in handlers lock m_mutex themselves, so handleDatagram must release it before calling
// them. They capture this and sit in the same table as custom ones, so setHandler can replace
// them.
BoardSim::BoardSim(Config config) : m_config(std::move(config)), m_simId(g_nextSimId++) {
    m_handlers[kOpDiscover] = [this](const SimFrame& f, std::vector<uint8_t>& r) { return onDiscover(f, r); };
    m_handlers[kOpBind] = [this](const SimFrame& f, std::vector<uint8_t>& r) { return onBind(f, r); };
    m_handlers[kOpSetIp] = [this](const SimFrame& f, std::vector<uint8_t>& r) { return onSetIp(f, r); };
}

// The thread uses the sockets, the handlers and the mutex, so it must end before these members are
// destroyed.
BoardSim::~BoardSim() { stopAndJoin(); }

bool BoardSim::begin() {
    // A card that goes silent makes the host's transport count the cards with a search: in a
    // program with simulated cards that search stays on loopback, as every datagram of a test
    // does, unless the test has pointed it at a network of its own.
    if (!UdpTransfer::getNetworkEnv().interfaces) useLoopbackNetwork(UdpTransfer::kCardPort);
    if (m_socket.open() != err::kOk || m_socket.bind(utils::SocketAddr(m_config.ip, m_config.port)) != err::kOk)
        return false;
    // Read back because a configured port 0 lets the system choose; the broadcast socket below
    // needs the same number.
    m_port = m_socket.localAddr().port();
    if (!m_config.broadcastIP.empty()) {
        // Several simulated cards share the broadcast address and port, as cards share port 2000.
        if (m_broadcastSocket.open() != err::kOk || m_broadcastSocket.setReuseAddress(true) != err::kOk ||
            m_broadcastSocket.bind(utils::SocketAddr(m_config.broadcastIP, m_port)) != err::kOk)
            return false;
    }
    if (m_otherSocket.open() != err::kOk || m_otherSocket.bind(utils::SocketAddr(m_config.ip, 0)) != err::kOk)
        return false;
    return start();
}

void BoardSim::setHandler(uint16_t opcode, Handler handler) {
    std::lock_guard<std::mutex> g(m_mutex);
    m_handlers[opcode] = std::move(handler);
}

// Returns a copy, or an empty handler when the opcode has no entry; the default handler is not
// consulted.
BoardSim::Handler BoardSim::handler(uint16_t opcode) const {
    std::lock_guard<std::mutex> g(m_mutex);
    auto it = m_handlers.find(opcode);
    return it != m_handlers.end() ? it->second : Handler();
}

void BoardSim::setBinding(bool bound, const std::string& bindIP) {
    std::lock_guard<std::mutex> g(m_mutex);
    m_config.bound = bound;
    m_config.bindIP = bindIP;
}

void BoardSim::setRawHandler(RawHandler handler) {
    std::lock_guard<std::mutex> g(m_mutex);
    m_rawHandler = std::move(handler);
}

void BoardSim::setDefaultHandler(Handler handler) {
    std::lock_guard<std::mutex> g(m_mutex);
    m_defaultHandler = std::move(handler);
}

void BoardSim::setDataHook(DataHook hook) {
    std::lock_guard<std::mutex> g(m_mutex);
    m_dataHook = std::move(hook);
}

// Sets the count rather than adding to it. Framed and unframed datagrams both use it up, while
// settle markers do not.
void BoardSim::dropNext(int requests) {
    std::lock_guard<std::mutex> g(m_mutex);
    m_dropNext = requests;
}

// Unlike dropNext, the request is fully carried out and only its answer disappears, so a block
// sent again after this is seen as a repeat.
void BoardSim::loseRepliesNext(int replies) {
    std::lock_guard<std::mutex> g(m_mutex);
    m_loseReplies = replies;
}

void BoardSim::setReplyDelay(unsigned ms) {
    std::lock_guard<std::mutex> g(m_mutex);
    m_delayMs = ms;
}

// Switching this off affects later replies only; those already held stay until
// releaseHeldReplies(). A release in turn does not end the holding.
void BoardSim::holdReplies(bool on) {
    std::lock_guard<std::mutex> g(m_mutex);
    m_holding = on;
}

// The flag is set in a scope of its own because settle() takes the same mutex. The result is that
// of settle(), false if the card did not get through in time.
bool BoardSim::releaseHeldReplies() {
    {
        std::lock_guard<std::mutex> g(m_mutex);
        m_releaseHeld = true;
    }
    // The card sends what it held before it takes the marker.
    return settle();
}

int BoardSim::heldReplies() const {
    std::lock_guard<std::mutex> g(m_mutex);
    return int(m_held.size());
}

void BoardSim::setDuplicateReplies(bool on) {
    std::lock_guard<std::mutex> g(m_mutex);
    m_duplicate = on;
}

void BoardSim::setReplyFromOtherPort(bool on) {
    std::lock_guard<std::mutex> g(m_mutex);
    m_fromOtherPort = on;
}

std::vector<SimFrame> BoardSim::frames() const {
    std::lock_guard<std::mutex> g(m_mutex);
    return m_frames;
}

// Index 1 is the command channel and 0 the data channel. Frames that dropNext discards are counted
// too.
int BoardSim::frameCount(bool cmdChannel) const {
    std::lock_guard<std::mutex> g(m_mutex);
    return m_frameCount[cmdChannel ? 1 : 0];
}

int BoardSim::rejectedCount() const {
    std::lock_guard<std::mutex> g(m_mutex);
    return m_rejected;
}

std::vector<std::vector<uint8_t>> BoardSim::dataBlocks() const {
    std::lock_guard<std::mutex> g(m_mutex);
    return m_blocks;
}

int BoardSim::dataBlockCount() const {
    std::lock_guard<std::mutex> g(m_mutex);
    return m_blockCount;
}

int BoardSim::repliesSent() const {
    std::lock_guard<std::mutex> g(m_mutex);
    return m_repliesSent;
}

// A copy of the live configuration, including what bind and set-IP commands have changed since the
// start.
BoardSim::Config BoardSim::state() const {
    std::lock_guard<std::mutex> g(m_mutex);
    return m_config;
}

// Waits until the card has handled what was queued before the call. A marker is queued behind
// earlier datagrams, and as the two sockets have separate queues, each gets its own. Do not call
// it from a handler or hook: the card's thread would wait for itself until the limit passes.
bool BoardSim::settle(std::chrono::milliseconds limit) {
    uint32_t marker = 0;
    std::string broadcastIP;
    {
        std::lock_guard<std::mutex> g(m_mutex);
        marker = ++m_settleAsked;
        broadcastIP = m_config.broadcastIP;
    }
    std::vector<uint8_t> bytes(kSettleMarker, kSettleMarker + kSettleMarkerLen);
    putU32(bytes, m_simId);
    putU32(bytes, marker);
    // From a socket of its own: the card's sockets belong to its thread.
    utils::UdpSocket socket;
    if (socket.open() != err::kOk || socket.sendto(bytes.data(), bytes.size(), m_socket.localAddr()) != err::kOk)
        return false;
    const bool hearsBroadcasts = m_broadcastSocket.isOpen();
    if (hearsBroadcasts) {
        socket.setBroadcast(true);
        if (socket.sendto(bytes.data(), bytes.size(), utils::SocketAddr(broadcastIP, m_port)) != err::kOk)
            return false;
    }
    std::unique_lock<std::mutex> g(m_mutex);
    // Compares with >= because markers only grow: if another caller's later marker has been taken,
    // this wait is over as well.
    return m_settledChanged.wait_for(
        g, limit, [&] { return m_settled[0] >= marker && (!hearsBroadcasts || m_settled[1] >= marker); });
}

double BoardSim::busySeconds() const { return double(m_busyNs.load()) * 1e-9; }

// Recorded data blocks, the block count and the count of sent replies are kept.
void BoardSim::clearFrames() {
    std::lock_guard<std::mutex> g(m_mutex);
    m_frames.clear();
    m_frameCount[0] = m_frameCount[1] = 0;
    m_rejected = 0;
}

// The length covers the whole frame and is stored high byte first in 16 bits, so a frame must not
// exceed 0xFFFF bytes. The byte before the checksum stays 0, which isWellFormed insists on.
std::vector<uint8_t> BoardSim::buildFrame(uint8_t seqByte, uint8_t flags, const std::vector<uint8_t>& payload) {
    const size_t L = payload.size() + kOverhead;
    std::vector<uint8_t> f(L, 0);
    f[0] = 0xFE;
    f[1] = 0xFF;
    f[2] = uint8_t(L >> 8);
    f[3] = uint8_t(L);
    f[4] = seqByte;
    f[5] = flags;
    for (size_t i = 0; i < payload.size(); ++i) f[6 + i] = payload[i];
    // Sums only the first two and last two payload bytes, modulo 256. With the two-byte payload F0
    // 13 both pairs are the same bytes: 2 * 0x103 = 0x206, stored as 06.
    f[L - 1] = uint8_t(f[6] + f[7] + f[L - 4] + f[L - 3]);
    return f;
}

// Requires at least one payload byte and a length field equal to the datagram size, so a truncated
// frame or one with trailing bytes is rejected before its checksum is looked at.
bool BoardSim::isWellFormed(const uint8_t* b, size_t n) {
    if (n < kOverhead + 1 || n > 0xFFFF) return false;
    if (b[0] != 0xFE || b[1] != 0xFF || size_t(b[2] << 8 | b[3]) != n || b[n - 2] != 0) return false;
    return b[n - 1] == uint8_t(b[6] + b[7] + b[n - 4] + b[n - 3]);
}

void BoardSim::run() {
    std::vector<uint8_t> buf(0x10000);
    while (!shouldStop()) {
        deliverReleased();
        pollfd fds[2] = {{m_socket.nativeHandle(), POLLIN, 0}, {m_broadcastSocket.nativeHandle(), POLLIN, 0}};
        const nfds_t count = m_broadcastSocket.isOpen() ? 2 : 1;
        // The 20 ms timeout bounds how long a stop request or a release of held replies goes
        // unnoticed when no datagram arrives.
        if (::poll(fds, count, 20) <= 0) continue;
        for (nfds_t i = 0; i < count; ++i) {
            if (!(fds[i].revents & POLLIN)) continue;
            utils::UdpSocket& s = i == 0 ? m_socket : m_broadcastSocket;
            size_t n = 0;
            utils::SocketAddr from;
            if (s.recvfrom(buf.data(), buf.size(), n, from, 0) != err::kOk) continue;
            const int64_t start = threadCpuNs();
            handleDatagram(int(i), buf.data(), n, from);
            m_busyNs += threadCpuNs() - start;
        }
    }
}

// Takes one datagram from receipt to reply. State is read and changed under the lock, but
// handlers, hooks and sending run without it, as they may lock again. The socket index matters
// only to settle markers, which are checked first so that they touch neither the frame counts nor
// the fault counters.
void BoardSim::handleDatagram(int socketIndex, const uint8_t* bytes, size_t n, const utils::SocketAddr& from) {
    // Replies released meanwhile go before anything that came after the release.
    deliverReleased();
    if (n == kSettleDatagramLen && std::memcmp(bytes, kSettleMarker, kSettleMarkerLen) == 0) {
        if (getU32(bytes + kSettleMarkerLen) != m_simId) return;  // another card's marker
        {
            std::lock_guard<std::mutex> g(m_mutex);
            uint32_t& settled = m_settled[socketIndex];
            // Keeps the highest number seen, so with concurrent settle() calls marker 5 arriving
            // after 6 does not set the value back.
            settled = std::max(settled, getU32(bytes + kSettleMarkerLen + 4));
        }
        m_settledChanged.notify_all();
        return;
    }
    std::vector<uint8_t> reply;
    bool answer = false;
    unsigned delay = 0;
    bool duplicate = false;
    {
        std::unique_lock<std::mutex> g(m_mutex);
        delay = m_delayMs;
        duplicate = m_duplicate;
        if (!isWellFormed(bytes, n)) {
            ++m_rejected;
            if (m_dropNext > 0) {
                --m_dropNext;
                return;
            }
            // Copied under the lock, so that a setRawHandler during the call cannot replace the
            // function while it runs. With no raw handler an unframed datagram gets no answer.
            RawHandler raw = m_rawHandler;
            g.unlock();
            if (raw) answer = raw(std::vector<uint8_t>(bytes, bytes + n), reply);
        } else {
            SimFrame f;
            f.raw.assign(bytes, bytes + n);
            f.payload.assign(bytes + 6, bytes + n - 2);
            // Byte 4 packs channel, retry count and sequence number: 0x93 is the command channel,
            // retry 1, sequence 3.
            f.cmdChannel = (bytes[4] & 0x80) != 0;
            f.retry = (bytes[4] >> 4) & 0x07;
            f.seq = bytes[4] & 0x0F;
            f.broadcast = (bytes[5] & 0x10) != 0;
            f.from = from;
            ++m_frameCount[f.cmdChannel ? 1 : 0];
            if (m_config.record) m_frames.push_back(f);
            if (m_dropNext > 0) {  // recorded as received, then lost
                --m_dropNext;
                return;
            }
            std::vector<uint8_t> payload;
            bool send = false;
            if (!f.cmdChannel) {
                // Every new block reaches the card, whether or not a copy is kept.
                const int blocks = m_blockCount;
                send = onData(f, payload);
                DataHook hook = m_blockCount > blocks ? m_dataHook : DataHook();
                g.unlock();
                if (hook) hook(f);
            } else {
                auto it = m_handlers.find(f.opcode());
                // The default handler serves only opcodes without an entry. An entry holding an
                // empty function does not reach it and gets the echo below.
                Handler handler = it != m_handlers.end() ? it->second : m_defaultHandler;
                const bool v7 = m_config.v7;
                g.unlock();  // handlers may call back into the simulator
                if (handler) {
                    send = handler(f, payload);
                } else {
                    // No handler of its own: echo the opcode.
                    payload = {uint8_t(f.opcode() >> 8), uint8_t(f.opcode())};
                    send = true;
                }
                if (send && v7) {
                    // V7 replies are padded with zeros to an even length and at least 12 bytes: 3
                    // bytes become 4, then 12, and 13 become 14.
                    payload.resize(payload.size() + (payload.size() & 1));
                    if (payload.size() < 12) payload.resize(12, 0);
                }
            }
            if (send) {
                // The request's byte 4 is returned unchanged, so the reply carries the same
                // channel, retry and sequence number.
                reply = buildFrame(bytes[4], 0, payload);
                answer = true;
            }
        }
    }
    if (!answer) return;
    {
        std::lock_guard<std::mutex> g(m_mutex);
        // Checked before holding, so a lost reply never enters the held list and cannot be
        // released later.
        if (m_loseReplies > 0) {
            --m_loseReplies;
            return;
        }
        if (m_holding) {
            // The duplicate setting is stored as it was on receipt. The reply delay is not, so
            // held replies go out without it.
            m_held.push_back(HeldReply{reply, from, duplicate});
            return;
        }
    }
    // Sleeps on the card's own thread, so later datagrams wait in the socket; the lock is free, so
    // setters and counters still respond.
    if (delay > 0) sleep(delay);
    deliver(reply, from, duplicate);
}

void BoardSim::deliverReleased() {
    std::vector<HeldReply> held;
    {
        std::lock_guard<std::mutex> g(m_mutex);
        if (!m_releaseHeld) return;
        m_releaseHeld = false;
        // Takes the whole list under the lock and sends afterwards, because deliver() locks the
        // same mutex. Replies leave in the order they were held.
        held.swap(m_held);
    }
    for (const HeldReply& r : held) deliver(r.bytes, r.to, r.duplicate);
}

// Sends junk and decoy first, then the replayed previous reply, then the real one and its
// duplicate, so the host must get past the wrong datagrams to find its answer. The last reply is
// remembered even with replay off, so replay works from the first reply after it is switched on.
void BoardSim::deliver(const std::vector<uint8_t>& reply, const utils::SocketAddr& from, bool duplicate) {
    std::vector<uint8_t> previous;
    {
        std::lock_guard<std::mutex> g(m_mutex);
        if (m_replayPrevious) previous = m_lastReply;
        m_lastReply = reply;
    }
    sendHostileDatagrams(reply, from);
    if (!previous.empty()) sendReply(previous, from);
    sendReply(reply, from);
    if (duplicate) sendReply(reply, from);
}

void BoardSim::setReplayPrevious(bool on) {
    std::lock_guard<std::mutex> g(m_mutex);
    m_replayPrevious = on;
}

void BoardSim::setOversizedDecoys(bool on) {
    std::lock_guard<std::mutex> g(m_mutex);
    m_oversizedDecoys = on;
}

void BoardSim::setJunkBeforeReply(int count) {
    std::lock_guard<std::mutex> g(m_mutex);
    m_junkBeforeReply = count;
}

void BoardSim::sendHostileDatagrams(const std::vector<uint8_t>& reply, const utils::SocketAddr& to) {
    bool decoy = false;
    int junk = 0;
    {
        std::lock_guard<std::mutex> g(m_mutex);
        decoy = m_oversizedDecoys;
        junk = m_junkBeforeReply;
    }
    const bool framed = isWellFormed(reply.data(), reply.size());
    for (int i = 0; i < junk; ++i) {
        std::vector<uint8_t> bytes;
        // The three kinds take turns: a count of 4 sends short, overlong, bad checksum, short.
        switch (i % 3) {
        case 0: bytes = {0x13, 0x37, uint8_t(i)}; break;  // too short to be a frame
        case 1:                                            // a frame's head with a length it does not have
            bytes = reply;
            bytes.push_back(0);
            break;
        default:  // the reply with a broken checksum
            bytes = reply;
            bytes.back() = uint8_t(bytes.back() + 1);
            break;
        }
        // An unframed reply has no length field or checksum to spoil, so the short datagram stands
        // in for every kind.
        if (!framed) bytes = {0x13, 0x37, uint8_t(i)};
        m_socket.sendto(bytes.data(), bytes.size(), to);
    }
    if (decoy && framed) {
        // The decoy copies the real reply's byte 4, flags and first two payload bytes, and its
        // length and checksum are valid for kDecoyFrameLen. The excess is added after framing, so
        // only the datagram's size gives it away.
        std::vector<uint8_t> payload(kDecoyFrameLen - kOverhead, kDecoyFill);
        payload[0] = reply[6];
        payload[1] = reply[7];
        std::vector<uint8_t> bytes = buildFrame(reply[4], reply[5], payload);
        bytes.resize(kDecoyFrameLen + kDecoyExcess, kDecoyFill);
        m_socket.sendto(bytes.data(), bytes.size(), to);
    }
}

void BoardSim::sendReply(const std::vector<uint8_t>& bytes, const utils::SocketAddr& to) {
    bool other;
    {
        std::lock_guard<std::mutex> g(m_mutex);
        other = m_fromOtherPort;
    }
    (other ? m_otherSocket : m_socket).sendto(bytes.data(), bytes.size(), to);
    // Counted once sent: on loopback the datagram is in the host's socket by now.
    std::lock_guard<std::mutex> g(m_mutex);
    // Counts datagrams, not requests: a duplicated reply adds 2 and a replayed one adds 1, while
    // junk and decoys bypass this method.
    ++m_repliesSent;
}

// Called with m_mutex held, unlike the command handlers, so it must not lock.
bool BoardSim::onData(const SimFrame& f, std::vector<uint8_t>& reply) {
    // A resend of the block last stored is a repeat; anything else is a new block.
    const bool repeat = f.retry > 0 && f.seq == m_lastDataSeq;
    if (!repeat) {
        ++m_blockCount;
        if (m_config.record) m_blocks.push_back(f.payload);
        m_lastDataSeq = f.seq;
    }
    const Ack& ack = m_config.v7 ? (repeat ? kRepeatV7 : kFirstV7) : (repeat ? kRepeatV5 : kFirstV5);
    reply.assign(ack.begin(), ack.end());
    return true;
}

// False as well when the payload is too short or the configured MAC does not parse; such a card
// ignores bind and set-IP requests.
bool BoardSim::macMatches(const std::vector<uint8_t>& payload, size_t at) const {
    uint8_t mac[6];
    if (payload.size() < at + 6 || !parseMac(m_config.mac, mac)) return false;
    for (int i = 0; i < 6; ++i)
        if (payload[at + i] != mac[i]) return false;
    return true;
}

bool BoardSim::onDiscover(const SimFrame&, std::vector<uint8_t>& reply) {
    std::lock_guard<std::mutex> g(m_mutex);
    // The reply has 28 bytes: IP, netmask and gateway at 4 to 15, MAC at 16 to 21, a zero, the
    // state at 23 and the bind IP at 24 to 27.
    reply = {0xF0, 0x13, 0, 0};
    putIp(reply, m_config.ip);
    putIp(reply, m_config.netmask);
    putIp(reply, m_config.gateway);
    uint8_t mac[6] = {};
    parseMac(m_config.mac, mac);
    reply.insert(reply.end(), mac, mac + 6);
    reply.push_back(0);
    // V7 cards report 0 or 1 and V5 cards 2 or 3, the odd value meaning bound.
    reply.push_back(uint8_t((m_config.v7 ? 0 : 2) + (m_config.bound ? 1 : 0)));
    putIp(reply, m_config.bindIP);
    return true;
}

bool BoardSim::onBind(const SimFrame& f, std::vector<uint8_t>& reply) {
    std::lock_guard<std::mutex> g(m_mutex);
    // The V5 request is four bytes longer, but both forms hold the MAC at 4 to 9 and the host IP
    // at 10 to 13.
    const size_t expected = m_config.v7 ? 14 : 18;
    if (f.payload.size() != expected || !macMatches(f.payload, 4)) return false;  // meant for another card
    // Any value other than 1 unbinds, and the bind IP is overwritten in either case.
    m_config.bound = f.payload[2] == 1;
    m_config.bindIP = ipAt(f.payload, 10);
    reply = {0xF0, 0xFA, 0};
    return true;
}

// Changes only the configuration, which the next discovery reports. The sockets stay bound to the
// address used in begin(), so the card is still reached there.
bool BoardSim::onSetIp(const SimFrame& f, std::vector<uint8_t>&) {
    std::lock_guard<std::mutex> g(m_mutex);
    if (f.payload.size() != 22 || !macMatches(f.payload, 4)) return false;
    m_config.ip = ipAt(f.payload, 10);
    m_config.netmask = ipAt(f.payload, 14);
    m_config.gateway = ipAt(f.payload, 18);
    return false;  // no answer is awaited
}

}  // namespace boardsim
