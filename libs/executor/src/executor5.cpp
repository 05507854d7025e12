// Protocol V5 encoding: motion and pauses, identification, mode and state queries, run control
// and the EEPROM chunk commands.
#include "executor/executor5.h"

#include "param/axisParam.h"
#include "utils/logger.h"

#include <algorithm>
#include <cstdlib>

namespace {

constexpr uint16_t kOpMoveAbs = 0x0241;
constexpr uint16_t kOpMoveRel = 0x0242;
constexpr uint16_t kOpLineAbs = 0x0243;
constexpr uint16_t kOpLineRel = 0x0244;
constexpr uint16_t kOpIdent = 0x0110;
constexpr uint16_t kOpMode = 0x0140;
constexpr uint16_t kOpModeSwitch = 0x0141;
constexpr uint16_t kOpState = 0x0101;
constexpr uint16_t kOpExtState = 0x0103;
constexpr uint16_t kOpRun = 0x0104;
constexpr uint16_t kOpReset = 0x0105;
constexpr uint16_t kOpClearCache = 0x0106;
constexpr uint16_t kOpReady = 0x0107;
constexpr uint16_t kOpResetCount = 0x010D;
constexpr uint16_t kOpOffline = 0x0118;
constexpr uint16_t kOpSoftTrigger = 0x0120;
constexpr uint16_t kOpPause = 0x0125;
constexpr uint16_t kOpAxes01 = 0x1667;
constexpr uint16_t kOpAxes23 = 0x1668;
constexpr uint16_t kOpReMarkStart = 0x2F90;
constexpr uint16_t kOpReMarkEnd = 0x2F92;
constexpr uint16_t kOpCountOnce = 0x0205;
constexpr uint16_t kOpHwBlock = 0x0202;
constexpr uint16_t kOpEeWrite = 0x0183;
constexpr uint16_t kOpEePrepare = 0x0181;
constexpr uint16_t kOpEeFetch = 0x0182;

constexpr uint16_t kModeSwitchKey = 0x55D5;
constexpr uint16_t kModeApp = 0xAA55;
constexpr uint16_t kModeBoot = 0x55AA;
constexpr uint16_t kPauseOn = 0x5500;
constexpr uint16_t kOfflineOn = 0x0100;
constexpr uint16_t kRefused = 0xFFFF;  // reply data 0-1 of a command the card did not take

// Reply lengths (data bytes after the echoed opcode) each decoder needs.
constexpr size_t kIdentData = 4;
constexpr size_t kModeData = 10;
constexpr size_t kStateData = 9;
constexpr size_t kExtStateData = 10;
constexpr size_t kAxesData = 10;
constexpr uint32_t kAxisOrigin = 0x40000000;

// EEPROM chunk command: 38 bytes, address at 2-3, length − 1 at 4, data from 6.
constexpr size_t kChunkCmdData = 34;
constexpr size_t kChunkAddrAt = 2;
constexpr size_t kChunkLenAt = 4;
constexpr size_t kChunkDataAt = 6;
constexpr size_t kFetchDataAt = 2;

uint16_t low16(int32_t v) { return uint16_t(uint32_t(v) & 0xFFFF); }

}  // namespace

// ---- motion ----

bool Executor5::queueMotion(uint16_t opcode, uint16_t speed, uint16_t x, uint16_t y, uint16_t delay) {
    auto cmd = std::make_unique<QovCmd>(opcode, true);
    cmd->setParam0(speed);
    cmd->setParam1(x);
    cmd->setParam2(y);
    cmd->setParam4(delay);
    return addCmd(std::move(cmd));
}

int Executor5::sendAbs(uint16_t opcode, Point2dConcept<int> p, uint16_t speed, uint16_t delay) {
    if (speed == 0) speed = 1;
    // The card's field runs 0..65535; a point outside is held at the edge, never wrapped across.
    queueMotion(opcode, speed, uint16_t(std::clamp(p.x, 0, 0xFFFF)), uint16_t(std::clamp(p.y, 0, 0xFFFF)), delay);
    return int(speed) + delay;
}

int Executor5::sendRel(uint16_t opcode, Point2dConcept<int> p, uint16_t speed, uint16_t delay) {
    if (speed == 0 && (p.x != 0 || p.y != 0)) speed = 1;
    // A step carries ±32767 at most; a longer one goes as equal parts along the same line, the
    // delay with the last, so that no part turns into a step the other way.
    const int64_t longest = std::max(std::llabs(p.x), std::llabs(p.y));
    const int64_t parts = std::max<int64_t>(1, (longest + kMaxStep - 1) / kMaxStep);
    int64_t doneX = 0, doneY = 0;
    for (int64_t i = 1; i <= parts; ++i) {
        const int64_t x = int64_t(p.x) * i / parts;
        const int64_t y = int64_t(p.y) * i / parts;
        queueMotion(opcode, speed, low16(int32_t(x - doneX)), low16(int32_t(y - doneY)), i == parts ? delay : 0);
        doneX = x;
        doneY = y;
    }
    return int(speed) + delay;
}

int Executor5::sendMoveToAbs(Point2dConcept<int> p, uint16_t speed, uint16_t delay) { return sendAbs(kOpMoveAbs, p, speed, delay); }
int Executor5::sendLineToAbs(Point2dConcept<int> p, uint16_t speed, uint16_t delay) { return sendAbs(kOpLineAbs, p, speed, delay); }
int Executor5::sendMoveToRel(Point2dConcept<int> p, uint16_t speed, uint16_t delay) { return sendRel(kOpMoveRel, p, speed, delay); }
int Executor5::sendLineToRel(Point2dConcept<int> p, uint16_t speed, uint16_t delay) { return sendRel(kOpLineRel, p, speed, delay); }

bool Executor5::sendDelayTime(uint32_t t) {
    // No pause command: jumps by nothing whose delay fields add up to the time.
    bool ok = true;
    const uint32_t full = t / 65535;
    for (uint32_t i = 0; i < full; ++i) ok = queueMotion(kOpMoveRel, 1, 0, 0, kMaxDelayChunk) && ok;
    const uint32_t rest = t % 65535;
    if (rest > 0) ok = queueMotion(kOpMoveRel, 1, 0, 0, uint16_t(rest - 1)) && ok;
    return ok;
}

// ---- identification, mode and state ----

bool Executor5::getDevType(BOARD_TYPE& type, BOARD_TYPE_SUB& sub, DevSysInfo& info) {
    QovCmd cmd(kOpIdent, true);
    Reply reply;
    if (!exchange(cmd, reply) || !reply.view().has(0, kIdentData)) return false;
    const QovStateEx r = reply.view();
    const unsigned r0 = r.getChar(0), r1 = r.getChar(1), r2 = r.getChar(2), r3 = r.getChar(3);
    info.boardCode[0] = info.boardCode[1] = 0;
    info.version[4] = uint16_t(r0);
    info.version[5] = uint16_t(r1);
    info.version[6] = uint16_t(r2);
    info.version[7] = uint16_t(r3);
    utils::Logger(utils::kLogInfo, kLogModule).printf("GetSSVersion FPGA:%d.%d.%d.%d", r0, r1, r2, r3);
    type = BOARD_TYPE_V5;
    auto set = [&sub](int v) { sub = BOARD_TYPE_SUB(v); };
    if (r0 == 7) {
        if (r1 == 5 && r2 <= 9) set(11);
    } else if (r0 == 8) {
        set(18);
    } else if (r0 == 5) {
        switch (r1) {
        case 0: set(r2 >= 20 ? 1 : 0); break;
        case 2: set(1); break;
        case 5:
            set(2);
            if (r3 == 13) {
                info.bLongCmd = true;
                if (r2 >= 119) set(5);
                else {
                    set(4);
                    info.bStandAloneCap = true;
                }
            } else if (r3 == 12) {
                if (r2 >= 70) {
                    set(3);
                    if (r2 >= 73) info.bStandAloneCap = true;
                } else {
                    set(4);
                    if (r2 >= 33) info.bStandAloneCap = true;
                }
            } else if (r3 == 1 && r2 >= 90 && r2 <= 100) {
                set(13);
                info.bReMarkCap = true;
            }
            break;
        case 6:
            set(6);
            if (r3 == 14) info.bStandAloneCap = info.bLongCmd = true;
            break;
        case 7:
            if (r2 >= 1 && r2 <= 99) {
                set(14);
                info.bReMarkCap = true;
            }
            break;
        case 8:
            if (r3 == 17) {
                set(8);
                info.bStandAloneCap = info.bLongCmd = true;
            } else if (r3 == 16) {
                set(7);
                info.bStandAloneCap = true;
            }
            break;
        case 9:
            if (r3 == 19) set(16);
            else {
                set(12);
                info.bReMarkCap = true;
            }
            break;
        case 10: if (r3 == 1) set(17); break;
        case 11:
            if (r3 == 1) {
                set(9);
                info.bStandAloneCap = info.bLongCmd = true;
            }
            break;
        case 16:
            set(12);
            info.bReMarkCap = info.bLongCmd = true;
            break;
        case 17: set(10); break;
        case 18:
            set(13);
            info.bReMarkCap = info.bLongCmd = true;
            break;
        default: set(0); break;  // 1, 3, 4, 12 to 15 and above 18
        }
    }
    return true;
}

uint32_t Executor5::getBoardMode() {
    if (isVirtual()) return 2;
    QovCmd cmd(kOpMode, true);
    cmd.setParam4(1);
    Reply reply;
    if (!exchange(cmd, reply) || !reply.view().has(0, kModeData)) return 0;
    const QovStateEx r = reply.view();
    const uint16_t word = r.get2Char(8);
    if (word == kModeApp) return 2;
    if (word == kModeBoot) return 1;
    return r.getBit(0, 0) ? 2 : 1;
}

bool Executor5::setBootMode() { return simple(kOpModeSwitch, kModeSwitchKey, true); }
bool Executor5::setAppMode() { return simple(kOpModeSwitch, kModeSwitchKey, true); }

bool Executor5::simple(uint16_t opcode, uint16_t param0, bool setParam0) {
    QovCmd cmd(opcode, true);
    if (setParam0) cmd.setParam0(param0);
    Reply reply;
    return exchange(cmd, reply);
}

bool Executor5::getDevHeartState(uint16_t&, bool& ok) {
    DevBaseState s;
    const bool r = getDevState(s, true);
    ok = s.online;
    return r;
}

bool Executor5::getDevState(DevBaseState& out, bool query) {
    if (isVirtual()) {
        std::lock_guard<std::mutex> g(m_stateMutex);
        m_baseState.online = true;
        out = m_baseState;
        return true;
    }
    if (!query) {
        std::lock_guard<std::mutex> g(m_stateMutex);
        out = m_baseState;
        return true;
    }
    QovCmd cmd(kOpState, true);
    Reply reply;
    const bool ok = exchange(cmd, reply) && reply.view().has(0, kStateData);
    std::lock_guard<std::mutex> g(m_stateMutex);
    if (!ok) {
        m_baseState.online = false;
        out = m_baseState;
        return false;
    }
    const QovStateEx r = reply.view();
    DevBaseState& s = m_baseState;
    const uint8_t b0 = r.getChar(0);
    if ((b0 & 0x18) == 0) s.boardState = 0;
    else s.boardState = (b0 & 0x20) ? 1 : 3;
    s.offlineMode = (b0 >> 7) & 1;
    s.flashBusy = (b0 >> 6) & 1;
    s.status2 = (b0 >> 1) & 1;
    s.readyFlag = (b0 >> 5) & 1;
    s.inPorts = r.getChar(3);
    s.cacheFreeKB = uint32_t(r.getChar(4)) * 4;
    s.auxWord1 = r.getChar(5);
    const uint8_t b6 = r.getChar(6);
    m_extState.axisStatus[0] = uint8_t(((b6 >> 1) & 1) | (((b6 >> 2) & 1) << 1));
    m_extState.axisStatus[1] = uint8_t((b6 & 1) | (((b6 >> 3) & 1) << 1));
    // The card counts marks in 16 bits; the executor keeps the running total across wraps.
    const uint16_t c = r.get2Char(7);
    if (c != m_lastCounter) {
        s.markCount += c >= m_lastCounter ? uint32_t(c - m_lastCounter) : uint32_t(c) + 65536u - m_lastCounter;
        m_lastCounter = c;
    }
    s.online = true;
    out = s;
    return true;
}

bool Executor5::getDevExtState(DevExtState& out, bool query) {
    if (!query || !isEnable()) {
        std::lock_guard<std::mutex> g(m_stateMutex);
        out = m_extState;
        return true;
    }
    QovCmd cmd(kOpExtState, true);
    Reply reply;
    const bool ok = exchange(cmd, reply) && reply.view().has(0, kExtStateData);
    std::lock_guard<std::mutex> g(m_stateMutex);
    if (ok) {
        const QovStateEx r = reply.view();
        m_extState.laserState = r.getChar(0) & 0x0F;
        m_extState.extValue4 = r.get4Char(2);
        m_extState.extValue6 = r.get4Char(6);
    }
    out = m_extState;
    return ok;
}

bool Executor5::getAxisStates(const std::vector<AxisSetting>& settings, std::vector<AxisState>& out, bool readPos) {
    std::vector<AxisState> states;
    bool counted = false;
    if (!settings.empty()) {
        const int count = std::min<int>(m_sysInfo.axisCount, 4);
        for (int pair = 0; pair < 2; ++pair) {
            bool wanted = false;
            for (const AxisSetting& s : settings)
                wanted = wanted || (s.axisId / 2 == pair && s.axisId >= 0 && s.axisId < count);
            if (!wanted) continue;
            QovCmd cmd(pair == 0 ? kOpAxes01 : kOpAxes23, true);
            Reply reply;
            if (!exchange(cmd, reply) || !reply.view().has(0, kAxesData) || reply.view().getChar(0) != 0) continue;
            counted = true;
            const QovStateEx r = reply.view();
            const uint8_t bits = r.getChar(1);
            for (const AxisSetting& s : settings) {
                if (s.axisId / 2 != pair || s.axisId < 0 || s.axisId >= 4) continue;
                const bool second = s.axisId % 2 == 1;
                AxisState a;
                a.axisId = uint32_t(s.axisId);
                a.state0 = ((bits >> (second ? 1 : 0)) & 1) == 0;
                a.state1 = ((bits >> (second ? 3 : 2)) & 1) == 0;
                bool la = ((bits >> (second ? 6 : 4)) & 1) == 0;
                bool lb = ((bits >> (second ? 7 : 5)) & 1) == 0;
                if (s.bRevRot) std::swap(la, lb);
                a.limitA = la;
                a.limitB = lb;
                if (readPos) {
                    a.rawPos = r.get4Char(second ? 6 : 2);
                    const int64_t diff = int64_t(a.rawPos) - kAxisOrigin;
                    a.pos = int32_t(s.bRevRot ? diff : -diff);
                } else {
                    a.rawPos = kAxisOrigin;
                    a.pos = 0;
                }
                states.push_back(a);
            }
        }
    }
    std::lock_guard<std::mutex> g(m_stateMutex);
    m_axisStates = states;
    out = m_axisStates;
    return counted;
}

// ---- run control ----

bool Executor5::setResetCount() {
    QovCmd cmd(kOpResetCount, true);
    Reply reply;
    const bool took = exchange(cmd, reply) && reply.view().has(0, 2) && reply.view().get2Char(0) != kRefused;
    std::lock_guard<std::mutex> g(m_stateMutex);
    m_lastCounter = took ? 0 : uint16_t(m_baseState.markCount);
    m_baseState.markCount = 0;
    return took;
}

bool Executor5::sendCountOnce() { return addCmd(new QovCmd(kOpCountOnce, true)); }

bool Executor5::setClearCache() {
    if (m_offline || m_reMark) return true;
    return simple(kOpClearCache, 0, false);
}

bool Executor5::setReset() {
    // The card answers FF FF in the data of a command it did not take.
    QovCmd cmd(kOpReset, true);
    Reply reply;
    if (!exchange(cmd, reply) || !reply.view().has(0, 2) || reply.view().get2Char(0) == kRefused) return false;
    m_stopRun = true;
    return true;
}

bool Executor5::setReady() {
    if (!simple(kOpReady, 0, false)) return false;
    m_stopRun = false;
    return true;
}

bool Executor5::setRun() {
    if (!simple(kOpRun, 0, false)) return false;
    m_stopRun = false;
    return true;
}

bool Executor5::setPauseMark() { return simple(kOpPause, kPauseOn, true); }
bool Executor5::setResumeMark() { return simple(kOpPause, 0, true); }
bool Executor5::setDevOffline() { return simple(kOpOffline, kOfflineOn, true); }
bool Executor5::setDevOnline() { return simple(kOpOffline, 0, true); }

bool Executor5::sendReMarkStart() {
    if (!m_sysInfo.bReMarkCap) return true;
    addCmd(new QovCmd(kOpReMarkStart, true));
    exeCurCmd(true);
    m_reMark = true;
    return true;
}

bool Executor5::sendReMarkEnd() {
    if (!m_sysInfo.bReMarkCap) return true;
    addCmd(new QovCmd(kOpReMarkEnd, true));
    exeCurCmd(true);
    m_reMark = false;
    return true;
}

bool Executor5::sendHardwareBlock(uint32_t, bool) { return addCmd(new QovCmd(kOpHwBlock, true)); }

bool Executor5::setSoftTiggerMark() {
    QovCmd cmd(kOpSoftTrigger, true);
    Reply reply;
    return exchange(cmd, reply) && reply.view().has(0, 1) && reply.view().getChar(0) == 0;
}

// ---- EEPROM chunks ----

std::unique_ptr<QovCmd> Executor5::makeChunkCmd() {
    auto cmd = std::make_unique<QovCmd>(kOpEeWrite, true);
    cmd->setDataMaxLen(kChunkCmdData, false);
    return cmd;
}

Executor::ChunkReply Executor5::writeChunk(QovCmd& cmd, uint16_t addr, const uint8_t* data, size_t n) {
    cmd.setByte(kChunkAddrAt, uint8_t(addr >> 8));
    cmd.setByte(kChunkAddrAt + 1, uint8_t(addr));
    cmd.setByte(kChunkLenAt, uint8_t(n - 1));
    for (size_t i = 0; i < n; ++i) cmd.setByte(kChunkDataAt + i, data[i]);
    Reply reply;
    if (!exchange(cmd, reply) || !reply.view().has(0, 1)) return ChunkReply::kFailed;
    return reply.view().getBit(0, 0) ? ChunkReply::kBusy : ChunkReply::kWritten;
}

Executor::PrepReply Executor5::prepareRead(uint16_t addr, uint16_t len) {
    QovCmd cmd(kOpEePrepare, true);
    cmd.setParam0(addr);
    cmd.setParam1(uint16_t(len - 1));
    Reply reply;
    if (!exchange(cmd, reply)) return PrepReply::kFailed;
    const QovStateEx r = reply.view();
    return r.has(0, 1) && r.getBit(0, 0) == 0 ? PrepReply::kReady : PrepReply::kBusy;
}

int Executor5::fetchChunk(Reply& reply, const uint8_t*& data) {
    QovCmd cmd(kOpEeFetch, true);
    if (!exchange(cmd, reply) || !reply.view().has(0, 1)) return -1;
    const size_t n = reply.view().getChar(0);
    data = n + 4 <= size_t(reply.len) ? reply.bytes + QovStateEx::kHeadLen + kFetchDataAt : nullptr;
    return int(n);
}
