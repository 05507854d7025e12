// The protocol-independent part of the command generator: factory, protocol probe, init,
// binding and addresses, the command queue with its block cutting and waits, and the user data
// kept in the card's EEPROM.
#include "executor/executor.h"

#include "executor/calibFunc.h"
#include "executor/executor5.h"
#include "executor/executor7.h"

#include "param/axisParam.h"
#include "param/markCtrlData.h"
#include "param/penParam.h"
#include "param/tolmParam.h"

#include "utils/crc.h"
#include "utils/ipv4Helper.h"
#include "utils/logger.h"
#include "utils/thread.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

// Commands enter through addCmd, gather in a queue, and go out through exeCurCmd as blocks, once
// the card reports enough cache. In offline mode they gather in a separate list that
// OfflineDownload turns into a page image. Work starts with setTransfer and then init, which sets
// the block size, the binding and the card's mode. m_stopRun, m_linkLost and isEnable steer the
// queue and its waits. For user data, getUserRamInfo must come first because it sets the area's
// base and limit; getUserDataSize then loads the length, CRC and offset that readUserData relies
// on.
const char* const Executor::kLogModule = "executor";

namespace {

using Clock = std::chrono::steady_clock;

// Goes out as the bytes 01 23, which getProtocol looks for at the start of the reply.
constexpr uint16_t kOpProbe = 0x0123;
constexpr uint8_t kOpNetHigh = 0xF0;
constexpr uint8_t kOpBindLow = 0xFA;
constexpr uint8_t kOpSetIpLow = 0x10;
constexpr uint8_t kOpSetMacLow = 0x11;
// Counts the readings of the board mode in init, the first one included, so the loop there adds up
// to four.
constexpr unsigned kModePolls = 5;
constexpr unsigned kCacheBudget = 3;  // cache waits one block may take
constexpr unsigned kCachePollMs = 10;
constexpr unsigned kMovePollMs = 20;
constexpr unsigned kFinishPollMs = 5;

// EEPROM layout: a 32-byte header at 0 (user base, top address), then at base + 32 the 32-byte
// record of the user data (length, CRC, mark, then the offset of the data behind base + 64).
constexpr uint32_t kHeaderLen = 32;
constexpr uint32_t kRecordAt = 32;
constexpr uint32_t kDataAt = 64;
constexpr uint32_t kRecordLen = 32;
// Largest piece one chunk command writes; the user data record is exactly this long and so goes
// out in one command.
constexpr uint32_t kChunk = 32;
constexpr uint8_t kRecordMark[4] = {0x12, 0x34, 0x56, 0x78};
constexpr uint32_t kAddressSpace = 0x10000;  // EEPROM addresses are 16 bits wide
// Busy replies tolerated over one whole setEepromData call, not per chunk; the next one after
// these ends the write.
constexpr int kMaxBusyWrites = 101;
constexpr int kMaxBusyFetches = 101;
// Failed fetches tolerated over one whole getEepromData call; the fifth ends the read.
constexpr int kMaxFetchErrors = 4;
constexpr int kPrepareTries = 3;
constexpr unsigned kChunkPauseMs = 18;
constexpr unsigned kPreparePauseMs = 10;

// The casts to uint32_t come before the shifts: a byte of 0x80 or more, promoted to int and
// shifted by 24, would reach the sign bit.
uint32_t be32(const uint8_t* p) { return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3]; }
void putBe32(uint8_t* p, uint32_t v) {
    p[0] = uint8_t(v >> 24);
    p[1] = uint8_t(v >> 16);
    p[2] = uint8_t(v >> 8);
    p[3] = uint8_t(v);
}

// The CRC helper returns hexadecimal text, which is parsed back into the number that the user data
// record stores.
uint32_t crcOf(const uint8_t* data, uint32_t len) {
    const std::string hex = utils::algorithm::crc::crcHexString(data, len, 0);
    return uint32_t(std::strtoul(hex.c_str(), nullptr, 16));
}

// Six groups of exactly two hexadecimal digits joined by hyphens, and nothing else.
bool parseMacStrict(const std::string& text, uint8_t mac[6]) {
    // Six pairs and five hyphens make 17 characters, so group i starts at 3·i, and the checks
    // below cannot read beyond the text.
    if (text.size() != 17) return false;
    for (int i = 0; i < 6; ++i) {
        const char* g = text.c_str() + i * 3;
        if (!std::isxdigit(static_cast<unsigned char>(g[0])) || !std::isxdigit(static_cast<unsigned char>(g[1])))
            return false;
        if (i < 5 && g[2] != '-') return false;
        // Both characters are known to be digits here, so strtoul takes exactly these two. When a
        // later group fails, mac is left partly filled, and callers must not use it after a false
        // result.
        mac[i] = uint8_t(std::strtoul(std::string(g, 2).c_str(), nullptr, 16));
    }
    return true;
}

// A card's own address: no zero, broadcast or group (multicast) address.
bool isUsableMac(const uint8_t mac[6]) {
    bool allZero = true, allOnes = true;
    for (int i = 0; i < 6; ++i) {
        allZero = allZero && mac[i] == 0;
        allOnes = allOnes && mac[i] == 0xFF;
    }
    // Bit 0 of the first byte marks a group address: 0x02 passes, 0x03 is refused.
    return !allZero && !allOnes && (mac[0] & 0x01) == 0;
}

// Takes the address in host order, so the first octet is the top byte. Refused are first octets 0,
// 127 (loopback) and 224 upwards, which covers multicast, the reserved range and broadcast.
bool isUsableIp(uint32_t host) {
    const uint32_t first = host >> 24;
    return host != 0 && host != 0xFFFFFFFFu && first != 0 && first != 127 && !(first >= 224);
}

// Appends the highest byte first, whatever the byte order of the host: 0x0A0B0C0D becomes 0A 0B 0C
// 0D.
void putIp(std::vector<uint8_t>& out, uint32_t host) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(uint8_t(host >> shift));
}

}  // namespace

// The protocol version is fixed for the life of the object; init, setBind and OfflineDownload
// branch on it. The card record starts out unbound.
Executor::Executor(int protVer) : m_protVer(protVer) {
    m_devPar.commType = CommType(0);
    m_devPar.bindFlag = false;
}

Executor::~Executor() {
    m_queue.clear();
    m_offlineList.clear();
}

// The board type plays no part in the choice. A protocol other than V5 and V7 gives a null
// pointer, which the caller must check.
std::unique_ptr<Executor> Executor::create(BOARD_TYPE, BOARD_PROTOCOL protocol) {
    if (protocol == PROTOCOL_V7) return std::make_unique<Executor7>();
    if (protocol == PROTOCOL_V5) return std::make_unique<Executor5>();
    return nullptr;
}

// Finds the protocol by sending one probe and looking for its echo, then sets the transfer's
// framing to match. On false, protocol is left untouched; if it was the probe that failed, head
// and tail stay switched off.
bool Executor::getProtocol(Transfer* transfer, BOARD_PROTOCOL& protocol) {
    if (transfer == nullptr) return false;
    if (!transfer->isOpen() && !transfer->openDev()) return false;
    // The protocol is not yet known, so the probe goes out without head and tail.
    transfer->setHeadTail(false, false);
    QovCmd probe(kOpProbe, true);
    uint8_t reply[kReplySize] = {};
    int len = sizeof reply;
    // The echo check is off because a reply without the echo is a valid answer here: it means V7.
    if (!transfer->writeAndReadCmd(probe.buffer(), probe.length(), reply, len, false)) return false;
    // A reply that begins with the probe's own bytes 01 23 means V5; one that is different or
    // shorter than two bytes means V7.
    protocol = (len >= 2 && reply[0] == 0x01 && reply[1] == 0x23) ? PROTOCOL_V5 : PROTOCOL_V7;
    transfer->setHeadTail(transfer->isTypeUDP() || protocol == PROTOCOL_V7, protocol == PROTOCOL_V7);
    return true;
}

// Keeps the bare pointer, which the destructor does not delete, so the transfer must outlive its
// use here. Clearing m_linkLost lets addCmd take commands again after a lost link.
void Executor::setTransfer(Transfer* transfer) {
    m_transfer = transfer;
    m_valid = true;
    m_enable = true;
    m_linkLost = false;
}

void Executor::interruptExchanges(bool on) {
    if (m_transfer != nullptr) m_transfer->interruptExchanges(on);
}

bool Executor::holdVirtualCard(bool paused) {
    utils::LockGuard g(m_stateMutex);
    m_virtualPaused = paused;
    return true;
}

// Answers from the cached state without any exchange. The pause is put into the copy alone, so
// m_baseState keeps its own board state and shows it again once the pause ends.
bool Executor::virtualState(DevBaseState& out) {
    constexpr uint32_t kPausedBoardState = 6;
    utils::LockGuard g(m_stateMutex);
    m_baseState.online = true;
    out = m_baseState;
    if (m_virtualPaused) out.boardState = kPausedBoardState;
    return true;
}

// The job's commands cannot reach the card any more: the rest of the queue is dropped, and the
// state read last says so, for whoever judges the link from it while the job runs.
void Executor::loseLink(const char* what) {
    utils::Logger(utils::kLogError, kLogModule).printf("Executor: %s went unanswered, the card is lost", what);
    // From here on addCmd refuses commands and exeCurCmd returns false, until the flag is cleared
    // as setTransfer does.
    m_linkLost = true;
    m_queue.clear();
    utils::LockGuard g(m_stateMutex);
    m_baseState.online = false;
}

// Switching in either direction starts afresh: the offline list and the recorded document starts
// are dropped, so a job must be downloaded before the mode is switched off.
void Executor::setOfflineMode(bool on) {
    m_offline = on;
    m_offlineDocStarts.assign(kOfflineDocs, 0);
    m_offlineList.clear();
    m_paramBlockSize = 0;
}

// The waits work out their deadline when they begin, so new limits apply from the next wait and do
// not stretch one already running.
void Executor::setWaitLimits(unsigned cacheMs, unsigned moveMs) {
    m_cacheWaitMs = cacheMs;
    m_moveWaitMs = moveMs;
}

// Brings a card from an open port to a known idle state: block size, binding, board mode, device
// type, reset, then the optional steps. Returns 0 on success, 1 for a card in the wrong mode or
// not enabled, and an execerr code for failures of transfer, opening or binding.
SdkError Executor::init(const DevPar& devPar, bool leaveStandAlone, bool centre) {
    if (m_transfer == nullptr) {
        utils::Logger(utils::kLogError, kLogModule).printf("Executor::init m_transfer null");
        return execerr::kNoTransfer;
    }
    if (!m_transfer->isOpen() && !m_transfer->openDev()) {
        utils::Logger(utils::kLogError, kLogModule).printf("Executor::init openDev fail");
        m_valid = false;
        return execerr::kOpenFailed;
    }
    const bool net = m_transfer->isTypeUDP();
    const bool high = m_transfer->getUsbSpeedType() == 1;
    // The block size depends on protocol and link. It must be set before commands are queued,
    // since addCmd and exeCurCmd measure against it.
    if (m_protVer == 7) m_packetSize = net ? kBlockV7Net : kBlockV7Usb;
    else m_packetSize = net ? kBlockV5Net : (high ? kBlockV5UsbHigh : kBlockV5UsbFull);
    // The queue holds about one block before addCmd sends it.
    m_bufferSize = m_packetSize;
    m_devPar = devPar;
    // Forgets the pulse sent last, so that the next MOPA pen with a pulse other than 0 sends its
    // value to the card again.
    m_lastMopaPulse = 0;
    // A card that is bound already is not bound again here; whether that binding belongs to this
    // host is the next check.
    if (!isBind() && !setBind(true)) {
        utils::Logger(utils::kLogError, kLogModule).printf("Executor::init setBind fail");
        return execerr::kNotBound;
    }
    if (!isBindByMe()) {
        utils::Logger(utils::kLogError, kLogModule).printf("Executor::init isBindByMe fail");
        return execerr::kBoundElsewhere;
    }
    uint32_t mode = getBoardMode();
    // Gives the card time to reach mode 2, pausing before each further reading and stopping as
    // soon as the mode is seen. The log text below calls the other modes factory mode.
    for (unsigned i = 1; i < kModePolls && mode != 2; ++i) {
        utils::Thread::sleep(m_modePollMs);
        mode = getBoardMode();
    }
    if (mode != 2) {
        utils::Thread::sleep(m_modePollMs);
        mode = getBoardMode();
        if (mode != 2) utils::Thread::sleep(m_modePollMs);
        getDevType(m_boardType, m_boardSubType, m_sysInfo);
        utils::Logger(utils::kLogError, kLogModule).printf("板卡异常,初始化时仍然处于工厂模式 uMode=%u", mode);
        m_valid = false;
        return 1;
    }
    getDevType(m_boardType, m_boardSubType, m_sysInfo);
    utils::Thread::sleep(2);
    setReset();
    setResetCount();
    DevBaseState state;
    getDevState(state, true);
    // Runs only for a card that has the stand-alone ability and reports offline mode, so the state
    // query above must come first. A card that stays offline is logged, but init goes on.
    if (leaveStandAlone && m_sysInfo.bStandAloneCap && state.offlineMode) {
        setDevOnline();
        setReset();
        utils::Thread::sleep(100);
        if (getDevOfflineState(true))
            utils::Logger(utils::kLogError, kLogModule).printf("板卡异常,切换在线模式失败");
    }
    if (centre) {
        // The move is queued between a start and a reset; exeCurCmd(true) sends it and waits for
        // the card, so that the reset does not cut it short.
        setStartMark();
        sendMoveToCenter(10000, 500);
        exeCurCmd(true);
        setReset();
    }
    return isEnable() ? 0 : 1;
}

// Releases a network card that this host has bound, then closes the port. The unbind must come
// first because it needs the open port; a failure of it does not stop the closing.
bool Executor::unInit() {
    if (m_transfer != nullptr) {
        if (!isVirtual() && m_transfer->isTypeUDP() && m_devPar.bindFlag && isBindByMe()) setBind(false);
        if (m_transfer->isOpen()) m_transfer->closeDev();
    }
    m_valid = false;
    return true;
}

// Queues the move only; the caller has to flush the queue, as init does. A move time of 0 is
// refused.
bool Executor::sendMoveToCenter(uint16_t moveTime, uint16_t delay) {
    if (moveTime == 0) return false;
    sendMoveToAbs(Point2dConcept<int>{m_centre, m_centre}, moveTime, delay);
    return true;
}

// ---- binding and addresses ----

bool Executor::isBind() const {
    // USB and virtual links count as bound without any record; for a network card the record
    // decides, and also when there is no transfer.
    if (m_transfer != nullptr && (m_transfer->isVirtual() || m_transfer->isTypeUSB())) return true;
    return m_devPar.bindFlag;
}

bool Executor::isBindByMe() const {
    if (m_transfer != nullptr && (m_transfer->isVirtual() || m_transfer->isTypeUSB())) return true;
    if (!m_devPar.bindFlag) return false;
    // The binding is this host's own when the address stored at binding equals the address of the
    // link now in use. A bound card with another bindIP is therefore bound, but not by this host.
    return m_devPar.bindIP == m_devPar.linkIP;
}

bool Executor::parseDevMac(uint8_t mac[6]) const { return parseMacStrict(m_devPar.mac, mac); }

// Binds or releases a network card; USB and virtual links need no exchange and succeed at once.
// The card record changes only after the exchange has succeeded, so a failure leaves it as it was.
bool Executor::setBind(bool bind) {
    if (m_transfer == nullptr) return false;
    if (m_transfer->isVirtual() || m_transfer->isTypeUSB()) return true;
    if (isBindByMe()) {
        // A repeated bind is logged but counts as success, and the card is not asked again.
        if (bind) {
            utils::Logger(utils::kLogError, kLogModule).printf("Executor::setBind repeat bind");
            return true;
        }
    } else if (!bind) {
        utils::Logger(utils::kLogError, kLogModule).printf("Executor::setBind unbind fail not BindByMe");
        return false;
    }
    uint8_t mac[6];
    uint32_t host = 0, card = 0;
    // The addresses are parsed before the command is built, so a bad record sends nothing. The
    // card's own address is needed for protocols other than V7 only.
    if (!parseDevMac(mac) || !utils::IPv4Helper::strIP2HostInt(m_devPar.linkIP, host) ||
        (m_protVer != 7 && !utils::IPv4Helper::strIP2HostInt(m_devPar.ip, card))) {
        utils::Logger(utils::kLogError, kLogModule)
            .printf("Executor::setBind bad card record, err=%x", unsigned(err::kIllegalParam));
        return false;
    }
    // Opcode, bind flag and a zero byte are followed by the MAC and the host address: 14 bytes for
    // V7, and 18 otherwise, with the card's address at the end.
    std::vector<uint8_t> cmd = {kOpNetHigh, kOpBindLow, uint8_t(bind ? 1 : 0), 0};
    cmd.insert(cmd.end(), mac, mac + 6);
    putIp(cmd, host);
    if (m_protVer != 7) putIp(cmd, card);
    uint8_t reply[kReplySize] = {};
    int len = sizeof reply;
    if (!m_transfer->writeAndReadCmd(cmd.data(), int(cmd.size()), reply, len, true)) return false;
    if (bind) {
        m_devPar.bindIP = m_devPar.linkIP;
        m_devPar.bindFlag = true;
    } else {
        m_devPar.bindIP.clear();
        m_devPar.bindFlag = false;
    }
    return true;
}

// Changes the address of a network card that this host has bound. On USB and virtual links it
// returns true without sending anything and without storing newIP.
bool Executor::setIPAddr(const std::string& newIP) {
    if (m_transfer == nullptr) return false;
    if (m_transfer->isVirtual() || m_transfer->isTypeUSB()) return true;
    if (!isBindByMe()) {
        utils::Logger(utils::kLogError, kLogModule).printf("Executor::setIPAddr fail not BindByMe");
        return false;
    }
    uint8_t mac[6];
    uint32_t ip = 0, mask = 0, gateway = 0;
    // Mask and gateway come from the card record and must parse too; the usability check applies
    // to the new address alone.
    if (!utils::IPv4Helper::strIP2HostInt(newIP, ip) || !isUsableIp(ip) || !parseDevMac(mac) ||
        !utils::IPv4Helper::strIP2HostInt(m_devPar.netmask, mask) ||
        !utils::IPv4Helper::strIP2HostInt(m_devPar.gateway, gateway)) {
        utils::Logger(utils::kLogError, kLogModule)
            .printf("Executor::setIPAddr bad address \"%s\", err=%x", newIP.c_str(), unsigned(err::kIllegalParam));
        return false;
    }
    // The MAC names the card, followed by the new address, mask and gateway, 22 bytes in all.
    std::vector<uint8_t> cmd = {kOpNetHigh, kOpSetIpLow, 0, 0};
    cmd.insert(cmd.end(), mac, mac + 6);
    putIp(cmd, ip);
    putIp(cmd, mask);
    putIp(cmd, gateway);
    uint8_t reply[kReplySize] = {};
    int len = sizeof reply;
    if (!m_transfer->writeAndReadCmd(cmd.data(), int(cmd.size()), reply, len, true)) return false;
    m_devPar.ip = newIP;
    return true;
}

// Follows the same steps as setIPAddr: own binding, strict parsing, exchange, and only then the
// change of the record.
bool Executor::setMacAddr(const std::string& newMac) {
    if (m_transfer == nullptr) return false;
    if (m_transfer->isVirtual() || m_transfer->isTypeUSB()) return true;
    if (!isBindByMe()) {
        utils::Logger(utils::kLogError, kLogModule).printf("Executor::setMacAddr fail not BindByMe");
        return false;
    }
    uint8_t mac[6], fresh[6];
    if (!parseDevMac(mac) || !parseMacStrict(newMac, fresh) || !isUsableMac(fresh)) {
        utils::Logger(utils::kLogError, kLogModule)
            .printf("Executor::setMacAddr bad address \"%s\", err=%x", newMac.c_str(), unsigned(err::kIllegalParam));
        return false;
    }
    // The present MAC comes first to name the card and the new one follows; swapping them would
    // address the wrong card.
    std::vector<uint8_t> cmd = {kOpNetHigh, kOpSetMacLow, 0, 0};
    cmd.insert(cmd.end(), mac, mac + 6);
    cmd.insert(cmd.end(), fresh, fresh + 6);
    uint8_t reply[kReplySize] = {};
    int len = sizeof reply;
    if (!m_transfer->writeAndReadCmd(cmd.data(), int(cmd.size()), reply, len, true)) return false;
    // Later bind and address commands take the card's MAC from this record, so it must follow the
    // change.
    m_devPar.mac = newMac;
    return true;
}

bool Executor::writeUPort(const uint8_t* bytes, int& len) {
    return m_transfer != nullptr && m_transfer->writeCmd(bytes, len, 0);
}

// On entry len is the room in bytes, on return the number received. It is left alone when the port
// read fails, but is updated when the read works and the ok flag is false.
bool Executor::readUPort(uint8_t* bytes, int& len) {
    if (m_transfer == nullptr) return false;
    int received = 0;
    uint8_t seq = 0;
    bool ok = true;
    if (!m_transfer->readPort(Transfer::PORT_CMD, bytes, len, received, seq, ok, true)) return false;
    len = received;
    return ok;
}

// ---- device information and cached state ----

std::string Executor::getDevID() const { return m_sysInfo.devId; }

bool Executor::getDevInfo(DevInfo& info) const {
    info.devPar = m_devPar;
    info.boardCode = m_sysInfo.code();
    // The four version numbers handed out are entries 4 to 7 of the system information.
    for (size_t i = 0; i < 4; ++i) info.version[i] = m_sysInfo.version[4 + i];
    info.devId = m_sysInfo.devId;
    info.devId2 = m_sysInfo.devId2;
    info.bReMarkCap = m_sysInfo.bReMarkCap;
    info.bStandAloneCap = m_sysInfo.bStandAloneCap;
    info.bLongCmd = m_sysInfo.bLongCmd;
    info.boardType = m_boardType;
    info.boardSubType = m_boardSubType;
    return true;
}

// With query set, the card is asked first; the answer is then taken from the cached state, so
// getDevState has to refresh m_baseState. False may mean either "not offline" or a failed query.
bool Executor::getDevOfflineState(bool query) {
    DevBaseState s;
    if (query && !getDevState(s, true)) return false;
    // The lock is taken after the query, so it is not held here while the card is being asked.
    utils::LockGuard g(m_stateMutex);
    return m_baseState.offlineMode;
}

bool Executor::getDevFlashState(bool query) {
    DevBaseState s;
    if (query && !getDevState(s, true)) return false;
    utils::LockGuard g(m_stateMutex);
    return m_baseState.flashBusy;
}

bool Executor::getMarkCount(bool query, unsigned long& count) {
    DevBaseState s;
    if (query && !getDevState(s, true)) {
        count = 0;
        return false;
    }
    utils::LockGuard g(m_stateMutex);
    count = m_baseState.markCount;
    return true;
}

bool Executor::getInPortState(unsigned& bits, bool query) {
    DevBaseState s;
    if (query && !getDevState(s, true)) {
        // After a failed query the inputs read as 16 set bits, while getOutPortState gives 0; the
        // return value tells this apart from a real reading.
        bits = 0xFFFF;
        return false;
    }
    utils::LockGuard g(m_stateMutex);
    bits = m_baseState.inPorts;
    return true;
}

bool Executor::getOutPortState(unsigned& bits, bool query) {
    DevBaseState s;
    if (query && !getDevState(s, true)) {
        bits = 0;
        return false;
    }
    utils::LockGuard g(m_stateMutex);
    bits = m_baseState.outPorts;
    return true;
}

bool Executor::getLaserState(unsigned char& bits) {
    DevExtState s;
    if (!getDevExtState(s, true)) return false;
    bits = s.laserState;
    return true;
}

// A disabled port setting returns false without a log entry, and an index outside 0 to 31 is
// refused with one. sendGpoPar applies the same checks but hands the setting to sendOutPortState.
bool Executor::setGpoPar(const GpoPar& gpo) {
    if (!gpo.bEnable) return false;
    if (gpo.index < 0 || gpo.index > 31) return refuse("output port", gpo.index);
    return setOutPortState(uint32_t(gpo.index), gpo.bLevel, gpo.outTime);
}

bool Executor::sendGpoPar(const GpoPar& gpo) {
    if (!gpo.bEnable) return false;
    if (gpo.index < 0 || gpo.index > 31) return refuse("output port", gpo.index);
    return sendOutPortState(uint32_t(gpo.index), gpo.bLevel, gpo.outTime);
}

// Logs the rejected value and returns false, so that callers can refuse in a single return
// statement.
bool Executor::refuse(const char* what, double value) {
    utils::Logger(utils::kLogError, kLogModule).printf("Executor refused %s %g, err=%x", what, value,
                                                       unsigned(err::kIllegalParam));
    return false;
}

bool Executor::setStartMark() {
    if (!isBindByMe()) {
        utils::Logger(utils::kLogError, kLogModule).printf("Executor::setStartMark fail not BindByMe");
        return false;
    }
    // exeCurCmd sends nothing while m_stopRun is set, so commands may have piled up since the
    // stop; they must not run as part of the new job.
    if (m_stopRun) m_queue.clear();
    return setRun();
}

bool Executor::setStopMark() {
    if (!isBindByMe()) {
        utils::Logger(utils::kLogError, kLogModule).printf("Executor::setStopMark fail not BindByMe");
        return false;
    }
    // The queue is emptied before the reset, so that its commands cannot follow the reset to the
    // card.
    m_queue.clear();
    return setReset();
}

// One command and its reply. The buffer is zeroed first, so bytes the card did not send read as 0.
bool Executor::exchange(const QovCmd& cmd, Reply& reply, bool checkEcho) {
    if (m_transfer == nullptr) return false;
    std::memset(reply.bytes, 0, sizeof reply.bytes);
    reply.len = sizeof reply.bytes;
    if (!m_transfer->writeAndReadCmd(cmd.buffer(), cmd.length(), reply.bytes, reply.len, checkEcho)) return false;
    // Holds the reported length within the buffer, so that code reading reply.bytes up to len
    // stays inside it.
    reply.len = std::clamp(reply.len, 0, int(sizeof reply.bytes));
    return true;
}

// ---- the command queue ----

bool Executor::addCmd(QovCmd* raw) {
    std::unique_ptr<QovCmd> cmd(raw);
    if (!cmd || m_transfer == nullptr || !isEnable() || m_linkLost) return false;
    const size_t len = cmd->length();
    if (m_offline) {
        // The job tail that V7 adds is not counted here; OfflineDownload checks the size again
        // with it.
        if (m_offlineList.sizeBuf() + len > m_sramMaxSize) return false;
        m_offlineList.add(std::move(cmd));
        return true;
    }
    // A command longer than a block could never be sent.
    if (m_packetSize != 0 && len > m_packetSize) {
        utils::Logger(utils::kLogError, kLogModule)
            .printf("Executor::addCmd command %04X of %zu bytes longer than a block of %u", cmd->opcode(), len,
                    m_packetSize);
        return false;
    }
    // The queue is sent first when the new command would overfill it. If that fails, the new
    // command is dropped as well.
    if (m_queue.sizeBuf() + len > m_bufferSize && !exeCurCmd(false)) return false;
    const size_t queued = m_queue.add(std::move(cmd));
    if (queued >= m_bufferSize) return exeCurCmd(false);
    return true;
}

// Cuts the queue into blocks and sends them while the card has room. It returns true without
// sending when offline, stopped, not enabled or without a transfer, so true alone does not prove
// that commands reached the card.
bool Executor::exeCurCmd(bool waitFinish) {
    if (m_offline || m_stopRun || m_transfer == nullptr || !isEnable()) return true;
    if (m_linkLost) {
        m_queue.clear();
        return false;
    }
    if (!isBindByMe()) {
        utils::Logger(utils::kLogError, kLogModule).printf("Executor::exeCurCmd not bind");
        return false;
    }
    bool ok = true;
    for (;;) {
        uint32_t blockLen = 0;
        if (m_queue.isEmpty()) break;
        std::vector<uint8_t> block = m_queue.movecmd(blockLen, m_packetSize);
        if (blockLen == 0) {
            // The front command can never be cut into a block: the job cannot go on.
            utils::Logger(utils::kLogError, kLogModule).printf("Executor::exeCurCmd command longer than a block");
            m_queue.clear();
            ok = false;
            break;
        }
        // Asks for room for two blocks plus the reserve: a block of 1000 bytes needs 2000 +
        // kCacheReserve. The room is kept from the last query, so a card with plenty is not asked
        // before each block.
        bool room = m_cacheRoom >= 2 * uint64_t(blockLen) + kCacheReserve;
        unsigned budget = kCacheBudget;
        // Up to three waits, each with its own time limit, so a full cache can hold this loop for
        // three times m_cacheWaitMs. A lost link ends it early.
        while (budget > 0 && !room && !m_linkLost) {
            --budget;
            room = waitForEnoughCache(2 * blockLen);
        }
        if (!room) {
            utils::Logger(utils::kLogError, kLogModule).printf("Executor::exeCurCmd waitForEnoughCache fail");
            m_queue.clear();  // the rest of the job would run with a hole in it
            ok = false;
            break;
        }
        // The wait also reports room when the job is stopped, so the flag must be tested again
        // before anything is sent.
        if (m_stopRun) continue;  // a stopped job drains its queue unsent
        uint8_t reply[kReplySize];
        int len = sizeof reply;
        const bool sent = m_transfer->writeAndReadData(block.data(), int(blockLen), reply, len, false);
        const uint64_t left = m_cacheRoom;
        // Lowers the estimate by what was just sent, stopping at 0 because an unsigned difference
        // would wrap to a huge value. With 5000 bytes known free, a block of 1000 leaves 4000.
        m_cacheRoom = left > blockLen ? left - blockLen : 0;
        if (!sent) {
            utils::Logger(utils::kLogError, kLogModule).printf("Executor::exeCurCmd ReadAndWriteData fail");
            loseLink("a data block");  // the rest of the job would run with a hole in it
            ok = false;
            break;
        }
    }
    // Runs after a failed block as well; its result does not change the return value.
    if (waitFinish) waitForFinish();
    return ok;
}

void Executor::clearCmdList() { m_queue.clear(); }

// Polls the card until need bytes plus the reserve are free. True can also mean that the job was
// stopped or the executor disabled, so callers test m_stopRun afterwards; false means a lost link
// or a timeout.
bool Executor::waitForEnoughCache(uint32_t need) {
    if (isVirtual() || m_stopRun) return true;
    const auto deadline = Clock::now() + std::chrono::milliseconds(m_cacheWaitMs.load());
    for (;;) {
        if (!isEnable()) return true;
        DevBaseState s;
        if (!getDevState(s, true)) {
            utils::Logger(utils::kLogError, kLogModule).printf("Executor::waitForEnoughCache getDevState fail");
            loseLink("the query for room in the cache");
            return false;
        }
        // The card reports kilobytes; the product is formed in 64 bits so that it cannot wrap.
        m_cacheRoom = uint64_t(s.cacheFreeKB) * 1024;
        if (m_cacheRoom >= uint64_t(need) + kCacheReserve) return true;
        if (m_stopRun) return true;
        if (Clock::now() >= deadline) {
            utils::Logger(utils::kLogError, kLogModule)
                .printf("Executor::waitForEnoughCache no room for %u bytes after %u ms", need, m_cacheWaitMs.load());
            return false;
        }
        utils::Thread::sleep(kCachePollMs);
        if (m_stopRun) return true;
    }
}

// Polls one axis until it stands still, the job is stopped or the time limit is reached. Offline
// or in re-mark mode nothing is asked.
bool Executor::waitForMoveFinish(uint8_t axis) {
    if (isVirtual()) {
        utils::Thread::sleep(5);
        return true;
    }
    if (m_offline || m_reMark) return true;
    const auto deadline = Clock::now() + std::chrono::milliseconds(m_moveWaitMs.load());
    while (!m_stopRun) {
        if (!isEnable()) break;
        DevExtState s;
        // Bit 0 of the status is set while the axis moves, and the mask keeps the index within 0
        // to 3. A failed query counts as still moving and is repeated until the deadline.
        if (getDevExtState(s, true) && (s.axisStatus[axis & 3] & 1) == 0) break;
        if (Clock::now() >= deadline) {
            utils::Logger(utils::kLogError, kLogModule)
                .printf("Executor::waitForMoveFinish axis %u still moving after %u ms", axis, m_moveWaitMs.load());
            return false;
        }
        utils::Thread::sleep(kMovePollMs);
    }
    return isEnable();
}

// Has no time limit; waitForFinishWithin is the form that gives up and returns false.
bool Executor::waitForFinish() { return waitUntilFinished(std::nullopt); }

bool Executor::waitForFinishWithin(unsigned limitMs) {
    return waitUntilFinished(Clock::now() + std::chrono::milliseconds(limitMs));
}

bool Executor::waitUntilFinished(std::optional<std::chrono::steady_clock::time_point> deadline) {
    if (isVirtual()) {
        utils::Thread::sleep(5);
        return true;
    }
    if (m_offline || m_reMark) return true;
    while (!m_stopRun) {
        if (!isEnable()) break;
        DevBaseState s;
        const bool answered = getDevState(s, true);
        if (!answered || !s.online) break;
        // The card counts as finished when it reports ready or a board state below 2. This is
        // tested before the deadline, so a card that is done by the last reading still succeeds.
        if (s.readyFlag || s.boardState < 2) break;
        if (deadline && Clock::now() >= *deadline) {
            utils::Logger(utils::kLogWarn, kLogModule).printf("Executor::waitForFinish card still busy at the time limit");
            return false;
        }
        utils::Thread::sleep(kFinishPollMs);
    }
    return isEnable();
}

// ---- EEPROM and user data ----

bool Executor::setEepromData(uint16_t addr, const uint8_t* data, uint16_t len) {
    // A virtual card has no EEPROM: nothing is asked and nothing waited for.
    if (isVirtual()) {
        utils::Logger(utils::kLogInfo, kLogModule).printf("EEPROM write: a virtual card has no EEPROM");
        return false;
    }
    // The sum is formed in 32 bits: 0xFFF0 + 0x20 gives 0x10010 and is refused, where 16 bits
    // would wrap to 0x10.
    if (uint32_t(addr) + len > std::min(m_eepromLimit, kAddressSpace)) {
        utils::Logger(utils::kLogError, kLogModule).printf("EEPROM write range too big");
        return false;
    }
    if (len > 0 && data == nullptr) return false;
    // One command object is made by the protocol class and refilled by writeChunk for each piece.
    std::unique_ptr<QovCmd> cmd = makeChunkCmd();
    uint32_t offset = 0;
    int busy = 0;
    bool ok = true;
    while (offset < len) {
        // 70 bytes go out as pieces of 32, 32 and 6.
        const size_t n = std::min<uint32_t>(len - offset, kChunk);
        const ChunkReply r = writeChunk(*cmd, uint16_t(addr + offset), data + offset, n);
        // A failed transfer ends the write at once, and the pieces already accepted stay in the
        // EEPROM.
        if (r == ChunkReply::kFailed) {
            utils::Logger(utils::kLogError, kLogModule).printf("EEPROM write transfer fail");
            ok = false;
            break;
        }
        if (r == ChunkReply::kWritten) {
            // The offset moves on only for a written piece, so after a busy reply the same piece
            // is sent again.
            offset += uint32_t(n);
        } else if (busy >= kMaxBusyWrites) {
            utils::Logger(utils::kLogError, kLogModule).printf("EEPROM write fail too many count");
            ok = false;
            break;
        } else {
            ++busy;
        }
        utils::Thread::sleep(kChunkPauseMs);
    }
    // The number counts busy replies and is logged after a successful write too.
    utils::Logger(utils::kLogInfo, kLogModule).printf("EEPROM write fail count:%d", busy);
    return ok;
}

bool Executor::getEepromData(uint16_t addr, uint8_t* buf, uint16_t len) {
    // A virtual transfer answers every fetch with nothing, which would read as a card busy 101
    // times over: a virtual card has no EEPROM, so the read ends at once.
    if (isVirtual()) {
        utils::Logger(utils::kLogInfo, kLogModule).printf("EEPROM read: a virtual card has no EEPROM");
        return false;
    }
    // The same 32-bit range check as for writing.
    if (uint32_t(addr) + len > std::min(m_eepromLimit, kAddressSpace)) {
        utils::Logger(utils::kLogError, kLogModule).printf("EEPROM read range too max");
        return false;
    }
    if (len == 0) return true;
    if (buf == nullptr) return false;
    bool ready = false;
    // The card must first prepare the range. A busy answer is tried again, three attempts in all,
    // while a transfer failure ends the read at once.
    for (int attempt = 0; attempt < kPrepareTries && !ready; ++attempt) {
        if (attempt > 0) utils::Thread::sleep(kPreparePauseMs);
        const PrepReply r = prepareRead(addr, len);
        if (r == PrepReply::kFailed) {
            utils::Logger(utils::kLogError, kLogModule).printf("EEPROM pre read transfer fail");
            return false;
        }
        ready = r == PrepReply::kReady;
    }
    if (!ready) {
        utils::Thread::sleep(kPreparePauseMs);
        utils::Logger(utils::kLogError, kLogModule).printf("EEPROM pre read fail");
        return false;
    }
    utils::Thread::sleep(kChunkPauseMs);
    uint32_t received = 0;
    int errors = 0, busy = 0;
    bool ok = false;
    // The fetches name no address, so pieces are stored in the order in which they arrive. The
    // counters for errors and busy replies run over the whole read and are not reset by a good
    // piece.
    while (received < len) {
        Reply reply;
        const uint8_t* bytes = nullptr;
        const int n = fetchChunk(reply, bytes);
        if (n < 0) {
            if (errors >= kMaxFetchErrors) {
                utils::Logger(utils::kLogError, kLogModule).printf("EEPROM read transfer err too many");
                return false;
            }
            ++errors;
            utils::Thread::sleep(kChunkPauseMs);
            continue;
        }
        if (n == 0) {
            if (busy >= kMaxBusyFetches) {
                utils::Logger(utils::kLogError, kLogModule).printf("EEPROM read fail too many");
                return false;
            }
            ++busy;
            utils::Thread::sleep(kPreparePauseMs);
            continue;
        }
        // A positive length without a data pointer means that the reply claims more than it can
        // hold, so nothing is copied.
        if (bytes == nullptr) {
            utils::Logger(utils::kLogError, kLogModule).printf("EEPROM return data size too max");
            return false;
        }
        // The last piece may be longer than what is still wanted: for a read of 40 bytes that
        // arrives as 32 and 32, only 8 of the second are copied.
        const uint32_t take = std::min<uint32_t>(uint32_t(n), len - received);
        std::memcpy(buf + received, bytes, take);
        received += take;
        ok = true;
        utils::Thread::sleep(kChunkPauseMs);
    }
    return ok;
}

// Reads the header and sets m_userBase and m_eepromLimit, on which the user data methods rely.
// Both keep their old values if the read or the check fails.
bool Executor::getUserRamInfo(uint32_t& dataAddr, uint32_t& size) {
    uint8_t header[kHeaderLen];
    if (!getEepromData(0, header, kHeaderLen)) return false;
    const uint32_t base = be32(header);
    const uint32_t top = be32(header + 4);
    // The card's figures must describe an area inside the 16-bit address space that holds the
    // header, the record and at least the record's own data start.
    if (top >= kAddressSpace || base < kHeaderLen || uint64_t(base) + kDataAt > uint64_t(top) + 1) {
        utils::Logger(utils::kLogError, kLogModule)
            .printf("EEPROM header out of range, base=%u top=%u", base, top);
        return false;
    }
    m_userBase = base;
    // top is the last valid address, so the limit is one beyond it: base 32 and top 0x7FFF give
    // the limit 0x8000 and user data from address 96.
    m_eepromLimit = top + 1;
    dataAddr = base + kDataAt;
    size = top;
    return true;
}

// False means that the record could not be read; a record that was read but lacks the mark returns
// true with valid set to false.
bool Executor::readUserRecord(uint32_t& len, uint32_t& crc, uint32_t& offset, bool& valid) {
    // Also makes the cast to 16 bits below lossless.
    if (m_userBase + kRecordAt + kRecordLen > kAddressSpace) return false;
    uint8_t rec[kRecordLen];
    if (!getEepromData(uint16_t(m_userBase + kRecordAt), rec, kRecordLen)) return false;
    len = be32(rec);
    crc = be32(rec + 4);
    offset = be32(rec + 12);
    valid = std::memcmp(rec + 8, kRecordMark, 4) == 0;
    return true;
}

bool Executor::writeUserRecord(uint32_t len, uint32_t crc, uint32_t offset) {
    if (m_userBase + kRecordAt + kRecordLen > kAddressSpace) return false;
    uint8_t rec[kRecordLen] = {};
    putBe32(rec, len);
    putBe32(rec + 4, crc);
    // The mark is what makes readUserRecord accept the record; bytes 16 to 31 stay 0.
    std::memcpy(rec + 8, kRecordMark, 4);
    putBe32(rec + 12, offset);
    return setEepromData(uint16_t(m_userBase + kRecordAt), rec, kRecordLen);
}

// Writes just the record, pointing at the start of the data area; m_userLength, m_userCrc and
// m_userOffset are not updated.
bool Executor::setEepromDataSize(uint32_t len, uint32_t crc) { return writeUserRecord(len, crc, 0); }

// Loads the record into the members that readUserData uses, so it must come before a read unless
// writeUserData has just set them.
bool Executor::getUserDataSize(uint32_t& len) {
    uint32_t n = 0, crc = 0, offset = 0;
    bool valid = false;
    if (!readUserRecord(n, crc, offset, valid)) return false;
    const uint64_t end = uint64_t(m_userBase) + kDataAt + offset + n;
    // A record without the mark, or one reaching beyond the limit, counts as empty: the length is
    // 0 and the call still succeeds.
    if (!valid || end > std::min(m_eepromLimit, kAddressSpace)) {
        n = 0;
        offset = 0;
    }
    m_userLength = n;
    m_userCrc = crc;
    m_userOffset = offset;
    len = n;
    return true;
}

// The new data never goes over the data the record points at: it is written beside it, and the
// record is switched to it last, so a write that stops part way leaves the old data readable.
bool Executor::writeUserData(const uint8_t* data, uint32_t len) {
    if (len > 0 && data == nullptr) return false;
    const uint64_t areaStart = uint64_t(m_userBase) + kDataAt;
    const uint64_t limit = std::min(m_eepromLimit, kAddressSpace);
    // Since areaStart is at least 64 and limit at most 0x10000, a length that passes also fits the
    // 16-bit cast further down.
    if (areaStart + len > limit) {
        utils::Logger(utils::kLogError, kLogModule).printf("EEPROM write range too big");
        return false;
    }
    uint32_t oldLen = 0, oldCrc = 0, oldOffset = 0;
    bool valid = false;
    if (!readUserRecord(oldLen, oldCrc, oldOffset, valid)) return false;
    const uint64_t area = limit - areaStart;
    uint64_t offset = 0;
    if (valid && oldLen > 0 && uint64_t(oldOffset) + oldLen <= area) {
        // With an area of 1000 bytes and 300 stored at offset 0, 400 new bytes go to offset 300. A
        // following 250 fit in front, at 0. After that, 800 fit neither way (250 + 800 > 1000), so
        // the record is withdrawn first.
        if (len <= oldOffset) {
            offset = 0;  // fits in front of the stored data
        } else if (uint64_t(oldOffset) + oldLen + len <= area) {
            offset = uint64_t(oldOffset) + oldLen;  // behind it
        } else {
            // The old and the new data do not fit side by side: withdraw the old data first so
            // that a failed write is never read as valid data.
            utils::Logger(utils::kLogWarn, kLogModule).printf("EEPROM user data written in place");
            if (!writeUserRecord(0, 0, 0)) return false;
            offset = 0;
        }
    }
    // Data first, record second: until the record is written, it still describes the old data or
    // none.
    if (!setEepromData(uint16_t(areaStart + offset), data, uint16_t(len))) return false;
    const uint32_t crc = crcOf(data, len);
    if (!writeUserRecord(len, crc, uint32_t(offset))) return false;
    m_userLength = len;
    m_userCrc = crc;
    m_userOffset = uint32_t(offset);
    return true;
}

// Reads the data the record points at and checks its CRC. len must be the stored length, as the
// CRC covers the whole data; buf is filled even when the check fails.
bool Executor::readUserData(uint8_t* buf, uint32_t len) {
    if (len > 0 && buf == nullptr) return false;
    const uint64_t start = uint64_t(m_userBase) + kDataAt + m_userOffset;
    if (start + len > std::min(m_eepromLimit, kAddressSpace)) {
        utils::Logger(utils::kLogError, kLogModule).printf("EEPROM read range too max");
        return false;
    }
    // The protocol class sets the longest single read, and 0 means no splitting. With a split of
    // 1000, 2500 bytes are read as 1000, 1000 and 500.
    const uint32_t split = readSplit();
    uint32_t done = 0;
    while (done < len) {
        const uint32_t n = split != 0 ? std::min(split, len - done) : len - done;
        if (!getEepromData(uint16_t(start + done), buf + done, uint16_t(n))) return false;
        done += n;
    }
    if (crcOf(buf, len) == m_userCrc) {
        utils::Logger(utils::kLogInfo, kLogModule).printf("EEPROM read data crc OK");
        return true;
    }
    utils::Logger(utils::kLogError, kLogModule).printf("EEPROM read data crc fail");
    return false;
}

// ---- shared operations ----

namespace {

// Entry i of a map belongs to 10·i % (or i A); x is held within the table.
uint16_t interpolate(const PowerMap& t, float x, float step) {
    int i = 0;
    if (!(x >= 0)) {  // below 0, or not a number
        x = 0;
    } else if (x > 10 * step) {
        x = 10 * step;
        i = 9;
    } else {
        // Picks the segment whose right end is at or above x. With step 10, x = 35 gives i = 3,
        // and x = 30 gives i = 2 and lands on entry 3 exactly.
        i = std::min(9, std::max(0, int(std::ceil(x / step)) - 1));
    }
    // A straight line between two neighbours: at x = 35, entries 28 and 40 give 28 + 5 · 12 / 10 =
    // 34.
    const float v = t[size_t(i)] + (x - step * float(i)) * (t[size_t(i) + 1] - t[size_t(i)]) / step;
    // Adding nearly a half before the cast cuts off the fraction rounds to the nearest whole
    // number: 34.6 becomes 35.
    const float r = v < 0 ? v - 0.49999997f : v + 0.49999997f;
    // The step through int32_t gives negative results a defined conversion; casting a negative
    // float straight to an unsigned type is undefined.
    return uint16_t(int32_t(r));
}

}  // namespace

// Entries lie 10 % apart, so the eleven of them span 0 to 100 %; calcCurrentPower reads the same
// kind of table at 1 A steps, up to 10 A.
uint16_t Executor::calcPower(const PowerMap& table, float percent) { return interpolate(table, percent, 10.f); }

uint16_t Executor::calcCurrentPower(const PowerMap& table, float amps) { return interpolate(table, amps, 1.f); }

// Works out the power, pulse width and analog value for the laser type, checks them, then queues
// the commands. A negative power means that the pen's own power is used, as sendPenPara does with
// -1.
bool Executor::setPower(const LaserParam& laser, const PenParam& pen, short power, unsigned short waitTime) {
    const bool usePen = power < 0;
    const double percent = usePen ? pen.laserPower : power;
    if (!validPercent(percent)) return refuse("laser power", percent);
    if (!validFreq(pen.laserFreq)) return refuse("laser frequency", pen.laserFreq);
    // The frequency has been checked above, before it is used as the divisor; a frequency of 20
    // gives a period of 50.
    const double period = 1000.0 / pen.laserFreq;
    const int32_t kind = laser.laserType;
    // Every value is worked out first, so that a refused one leaves nothing half sent.
    double p = percent, width = 0;
    bool spi = false;
    switch (kind) {
    case kLaserCO2:
        p = calcPower(laser.co2Par.powerMap, float(percent));
        // The width follows the mapped power, not the requested one: 40 % mapped at a period of 50
        // gives 20.
        width = p / 100 * period;
        break;
    case kLaserFiber: p = calcPower(laser.fiberPar.powerMap, float(percent)); break;
    case kLaserMopa: p = calcPower(laser.mopaPar.powerMap, float(percent)); break;
    case kLaserQCW: width = pen.pulseWidth; break;
    case kLaserYAG:
    case kLaserUV: {
        const double c = usePen && !laser.uvPar.powerEnable ? double(pen.pulseWidth) : percent / 100 * period;
        // Keeps the pulse shorter than the period and no shorter than 1. At a period of 50, a
        // width of 50 becomes 49 and one of 0.5 becomes 1.
        if (c > period || std::fabs(c - period) < 0.001) width = period - 1;
        else if (c < 1) width = 1;
        else width = c;
        break;
    }
    case 5:
        spi = true;
        width = (usePen ? pen.mopaPulse : percent) / 100 * period;
        break;
    default: break;
    }
    double g = 0;
    // The analog value has its own maps and stays 0 when the laser's analog output is not enabled
    // or its type has none.
    switch (kind) {
    case kLaserCO2:
        if (laser.co2Par.daEnable) g = calcPower(laser.co2Par.daPowerMap, float(percent));
        break;
    case kLaserYAG:
        if (laser.yagPar.daEnable)
            g = usePen ? calcCurrentPower(laser.yagPar.daCurrentMap, pen.current)
                       : calcPower(laser.yagPar.daCurrentMap, float(percent));
        break;
    case kLaserUV:
        if (laser.uvPar.daEnable)
            g = power > 0 ? calcPower(laser.uvPar.daCurrentMap, float(power))
                          : calcCurrentPower(laser.uvPar.daCurrentMap, pen.current);
        break;
    case kLaserQCW:
        if (laser.qcwPar.daEnable) g = calcPower(laser.qcwPar.daPowerMap, float(percent));
        break;
    default: break;
    }
    // A map may give more than 100 %, which the power and analog fields cannot carry.
    if (!validPercent(p)) return refuse("mapped laser power", p);
    if (!validPercent(g)) return refuse("mapped analog value", g);
    bool ok = true;
    // The send stands before "&& ok", so the later commands are still queued after a failed one,
    // and the result reports any failure. The calls below follow the same pattern.
    if (spi) ok = sendSpiPower(uint16_t(percent), 0, 1, 0, false) && ok;
    else ok = sendFiberPower(kind, pen.laserFreq, width, uint16_t(p), waitTime) && ok;
    ok = sendPWMSignal(laser, pen.laserFreq, width, usePen, false) && ok;
    ok = sendDASignal(g, false, false) && ok;
    return ok;
}

// Queues the settings of a pen. Frequency and power are checked up front so that a bad pen queues
// nothing, though setPower may still refuse a mapped value after the first three commands.
bool Executor::sendPenPara(const LaserParam& laser, const PenParam& pen) {
    if (!validFreq(pen.laserFreq)) return refuse("laser frequency", pen.laserFreq);
    if (!validPercent(pen.laserPower)) return refuse("laser power", pen.laserPower);
    bool ok = sendCO2PreionFPS(laser, pen.laserFreq, float(pen.laserPower));
    ok = sendLightOnDelay(pen) && ok;
    ok = sendPRRSignal(laser.laserType, pen.laserFreq, 1.0) && ok;
    ok = setPower(laser, pen, -1, uint16_t(pen.effectWaitTime)) && ok;
    // The pulse is sent only when it differs from the last one; init sets that to 0.
    if (laser.laserType == kLaserMopa && uint16_t(pen.mopaPulse) != m_lastMopaPulse) {
        m_lastMopaPulse = uint16_t(pen.mopaPulse);
        const bool leak = laser.mopaPar.leakType == kLaserLeak;
        // The MO signal is switched off around the change of pulse and on again afterwards, except
        // for the leak type, which keeps it untouched.
        if (!leak) ok = sendMOSignal(false, uint16_t(laser.mopaPar.moOffTime)) && ok;
        ok = sendMOPALaser(m_lastMopaPulse) && ok;
        if (!leak) ok = sendMOSignal(true, uint16_t(laser.mopaPar.moOnTime)) && ok;
    }
    return ok;
}

// Queues the settings that hold for a whole marking and flushes them without waiting for the card
// to finish. The return value is that of the flush.
bool Executor::sendMarkPara(const TolmParam& tolm, bool red, int32_t markType) {
    if (!isEnable()) return false;
    sendRedSignal(red);
    sendLenPara(tolm, red, markType);
    sendPortPara(tolm.ioParam);
    sendPreionFPS(tolm.laserParam);
    return exeCurCmd(false);
}

// The common body of the four goto and lineto methods. Relative targets build on the last accepted
// point, so calls must arrive in path order.
bool Executor::positionTo(bool line, bool relative, const TolmParam& tolm, Point2dConcept<double> p, uint16_t moveTime,
                          uint16_t delay, const MarkCtrlData& ctrl) {
    // The MR parameters may sit in either of the two pointers; if neither holds them, mr stays
    // null.
    const MRPara* mr = dynamic_cast<const MRPara*>(ctrl.mrPara.get());
    if (mr == nullptr) mr = dynamic_cast<const MRPara*>(ctrl.extParam.get());
    const PointD target = relative ? PointD{m_lastPos.x + p.x, m_lastPos.y + p.y} : p;
    PointI g{0, 0};
    // A point without a place in the field queues nothing: the clamped stand-in would be a real
    // position (NaN becomes the field corner) and the beam would go there.
    if (!CalibFunc::LP2DPEX(ctrl.markType, target, g, tolm.galvoParam, tolm.redParam, ctrl.bRedLightMark, mr)) {
        utils::Logger(utils::kLogError, kLogModule)
            .printf("Executor refused unmappable point (%g, %g), err=%x", target.x, target.y,
                    unsigned(err::kIllegalParam));
        return false;
    }
    // With the last galvo point at (100, 100) and the target mapped to (107, 95), the command
    // carries (7, -5).
    if (relative) {
        // Differences of mapped points: relative moves never gather rounding errors.
        const PointI d{g.x - m_lastGalvo.x, g.y - m_lastGalvo.y};
        line ? sendLineToRel(d, moveTime, delay) : sendMoveToRel(d, moveTime, delay);
    } else {
        line ? sendLineToAbs(g, moveTime, delay) : sendMoveToAbs(g, moveTime, delay);
    }
    // Updated for absolute moves too, so that a relative move can follow one. A refused point
    // returns earlier and leaves both values as they were.
    m_lastPos = target;
    m_lastGalvo = g;
    return true;
}

bool Executor::gotoPositionAbs(const TolmParam& tolm, Point2dConcept<double> p, uint16_t moveTime, uint16_t delay,
                               const MarkCtrlData& ctrl) {
    return positionTo(false, false, tolm, p, moveTime, delay, ctrl);
}
bool Executor::gotoPositionRel(const TolmParam& tolm, Point2dConcept<double> d, uint16_t moveTime, uint16_t delay,
                               const MarkCtrlData& ctrl) {
    return positionTo(false, true, tolm, d, moveTime, delay, ctrl);
}
bool Executor::linetoPositionAbs(const TolmParam& tolm, Point2dConcept<double> p, uint16_t moveTime, uint16_t delay,
                                 const MarkCtrlData& ctrl) {
    return positionTo(true, false, tolm, p, moveTime, delay, ctrl);
}
bool Executor::linetoPositionRel(const TolmParam& tolm, Point2dConcept<double> d, uint16_t moveTime, uint16_t delay,
                                 const MarkCtrlData& ctrl) {
    return positionTo(true, true, tolm, d, moveTime, delay, ctrl);
}

// Starts one axis and, if asked, flushes the queue and waits for the axis. Without wait, the pulse
// command is not flushed here.
bool Executor::moveAxis(const ExtAxisPar& axis, int steps, bool direction, bool wait) {
    if (!sendAxisMovePulse(axis, double(steps), direction)) return false;
    if (!wait) return true;
    sendMoveToRel(Point2dConcept<int>{0, 0}, 0, 1);  // the wait starts once the card has reached this point
    exeCurCmd(true);
    return waitForMoveFinish(uint8_t(axis.setting.axisId));
}

bool Executor::moveAxis(const ExtAxisParArray& axes, const std::vector<int>& steps,
                        const std::vector<bool>& directions, bool wait) {
    if (!sendAxisMovePulse(axes, std::vector<double>(steps.begin(), steps.end()), directions)) return false;
    if (!wait) return true;
    sendMoveToRel(Point2dConcept<int>{0, 0}, 0, 1);
    exeCurCmd(true);
    bool ok = true;
    // Waits for the remaining axes even after one has failed. Each wait has the full time limit,
    // so three stuck axes can take three times m_moveWaitMs.
    for (size_t i = 0; i < axes.size(); ++i) ok = waitForMoveFinish(uint8_t(axes[i].setting.axisId)) && ok;
    return ok;
}

// ---- stand-alone download ----

uint32_t Executor::setOfflineDocIndex(uint32_t doc) {
    uint32_t n = 0;
    getOfflineCmdSize(n);
    if (m_offlineDocStarts.size() != size_t(kOfflineDocs)) m_offlineDocStarts.assign(kOfflineDocs, 0);
    m_offlineDocStarts[doc % kOfflineDocs] = n;
    return n;
}

// Polls the card until its stand-alone memory is idle. A failed query is a failure, never
// "idle": a page written while the card is still busy would be lost.
bool Executor::waitFlashIdle() {
    // The limit applies to each wait, so it starts anew for every erase and every page.
    const auto deadline = Clock::now() + std::chrono::milliseconds(m_flashWaitMs.load());
    for (;;) {
        DevBaseState s;
        if (!getDevState(s, true)) {
            utils::Logger(utils::kLogError, kLogModule).printf("Executor::OfflineDownload state query fail");
            return false;
        }
        if (!s.flashBusy) return true;
        if (Clock::now() >= deadline) {
            utils::Logger(utils::kLogError, kLogModule).printf("Executor::OfflineDownload flash still busy");
            return false;
        }
        utils::Thread::sleep(kCachePollMs);
    }
}

// Turns the collected commands into one image, pads it to whole pages and writes it page by page.
// Each failure sets error, and success sets it to 0; a failure during writing leaves the earlier
// pages in place.
bool Executor::OfflineDownload(SdkError& error) {
    if (!m_offline) {
        error = execerr::kNotOffline;
        return false;
    }
    if (m_transfer == nullptr || !isEnable()) {
        utils::Logger(utils::kLogError, kLogModule).printf("Executor::OfflineDownload no transfer");
        error = execerr::kNoTransfer;
        return false;
    }
    if (!isBindByMe()) {
        utils::Logger(utils::kLogError, kLogModule).printf("Executor::OfflineDownload not bind");
        error = execerr::kNotBound;
        return false;
    }
    // Addresses are adjusted only now, when the start of each document is known.
    for (size_t i = 0; i < m_offlineList.size(); ++i) modifyOfflineAddr(m_offlineList.at(i), m_offlineDocStarts);
    const uint32_t tail = m_protVer == 7 ? kV7JobTail : 0;
    // The tail is part of what the card's memory must hold.
    if (uint64_t(m_offlineList.sizeBuf()) + tail > m_sramMaxSize) {
        utils::Logger(utils::kLogError, kLogModule).printf("Executor::OfflineDownload cmdlist size big than sram size");
        error = execerr::kJobTooLarge;
        return false;
    }
    uint32_t len = 0;
    // The whole list is taken out as a single block, so a repeated download needs the job to be
    // queued again.
    std::vector<uint8_t> image =
        m_offlineList.isEmpty() ? std::vector<uint8_t>() : m_offlineList.movecmd(len, uint32_t(m_offlineList.sizeBuf()));
    if (len == 0) {
        utils::Logger(utils::kLogError, kLogModule).printf("Executor::OfflineDownload no data to download");
        error = execerr::kNothingToDownload;
        return false;
    }
    image.resize(len);
    // The tail and the padding both consist of 0xFF bytes, but only the tail counts towards len.
    image.insert(image.end(), tail, 0xFF);
    len += tail;
    // Rounds up: a job one byte longer than a page takes two pages.
    const uint32_t pages = std::max<uint32_t>(1, (len + kFlashPage - 1) / kFlashPage);
    image.resize(size_t(pages) * kFlashPage, 0xFF);
    // The page count and page number are passed as 16-bit values.
    if (pages > 0xFFFF) {
        error = execerr::kJobTooLarge;
        return false;
    }
    for (uint32_t i = 1; i <= pages; ++i) {
        const uint32_t offset = (i - 1) * kFlashPage;
        // A sector is erased when its first page comes up, before that page is written; erasing
        // later would wipe pages already stored.
        if (offset % kFlashSector == 0 && !(setOfflineClearFile(offset) && waitFlashIdle())) {
            utils::Logger(utils::kLogError, kLogModule).printf("Executor::OfflineDownload erase fail at %x", offset);
            error = err::kWriteError;
            return false;
        }
        // Page numbers run from 1 to pages while offsets start at 0. The card must be idle again
        // before the next page or erase.
        if (!(setOfflineWriteOnePage(uint16_t(pages), uint16_t(i), offset, image.data() + offset, kFlashPage) &&
              waitFlashIdle())) {
            utils::Logger(utils::kLogError, kLogModule).printf("Executor::OfflineDownload page %u write fail", i);
            error = err::kWriteError;
            return false;
        }
    }
    error = 0;
    return true;
}
