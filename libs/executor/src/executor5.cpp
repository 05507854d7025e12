// Protocol V5 encoding: motion and pauses, identification, mode and state queries, run control
// and the EEPROM chunk commands.
#include "executor/executor5.h"

#include "axisProfile.h"

#include "param/axisParam.h"
#include "param/penParam.h"
#include "param/tolmParam.h"
#include "utils/logger.h"
#include "utils/thread.h"

#include <algorithm>
#include <cmath>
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

// Laser and lens.
constexpr uint16_t kOpLensKind = 0x0211;
constexpr uint16_t kOpLensRange = 0x0212;
constexpr uint16_t kOpTriggerPort = 0x0213;
constexpr uint16_t kOpCO2Preion = 0x0217;
constexpr uint16_t kOpFps = 0x0218;
constexpr uint16_t kOpLightOn = 0x0208;
constexpr uint16_t kOpMOOff = 0x0280;  // + 1 switches it on
constexpr uint16_t kOpSpiPower = 0x02A0;
constexpr uint16_t kOpFiber = 0x0210;
constexpr uint16_t kOpDA = 0x0207;
constexpr uint16_t kOpMopa = 0x0206;
constexpr uint16_t kOpSpiStart = 0x01A2;
constexpr uint16_t kOpSpiText = 0x01A0;
constexpr uint16_t kOpSpiSend = 0x01A1;
constexpr uint16_t kSpiOpen = 0x8080;
constexpr uint16_t kMopaKey = 0xA501;
constexpr double kDaScale = 40.95;
constexpr uint8_t kLensBase = 0x41;
constexpr uint8_t kLensInverse = 0x02;
constexpr uint8_t kLensSwap = 0x08;
constexpr uint8_t kModeRed = 0x22;
constexpr uint8_t kModeFly = 0x11;

// Axes: pair A (0, 1) and pair B (2, 3).
constexpr uint16_t kOpPairAMove = 0x0230;
constexpr uint16_t kOpPairASpeed = 0x0231;
constexpr uint16_t kOpRamp = 0x0232;
constexpr uint16_t kOpAxisGo = 0x0233;
constexpr uint16_t kOpPairBMove = 0x0234;
constexpr uint16_t kOpPairBSpeed = 0x0235;
constexpr uint16_t kOpPairB = 0x0236;
constexpr uint16_t kPairBOn = 0x0100;

// Ports.
constexpr uint16_t kOpMarkInport = 0x2F90;
constexpr uint16_t kOpOutQuery = 0x0112;
constexpr uint16_t kOpOutSet = 0x0111;
constexpr uint16_t kOpOutQueued = 0x2F82;
constexpr uint16_t kOpOutPulseGo = 0x2F83;
constexpr uint16_t kInportFlag = 0x0100;
constexpr int kOutputs = 8;  // the outputs a V5 card switches one by one
constexpr uint32_t kPulseTicksPerUnit = 2000;

// Stand-alone memory.
constexpr uint32_t kV5RamSize = 1048576;
constexpr uint16_t kOpDocTable = 0x0260;
constexpr uint16_t kOpOfflineBlock = 0x2F91;
constexpr uint16_t kOpSramBack = 0x2F92;
constexpr uint16_t kOpErase = 0x0115;
constexpr uint16_t kOpPage = 0x0113;
constexpr uint8_t kFlashEraseSector = 0x20;
constexpr uint8_t kFlashProgramPage = 0x02;
constexpr uint32_t kShortCmd = 12, kLongCmd = 16;
constexpr uint32_t kWriteRoom = 65536;

double roundAway(double v) { return v < 0 ? -std::floor(-v + 0.5) : std::floor(v + 0.5); }
bool fits16(double v) { return std::isfinite(v) && v >= 0 && v <= 65535; }

// Writes the n low-order bytes of v big-endian at a command offset (the parameter form's fields
// do not all sit on parameter boundaries).
void putAt(QovCmd& c, size_t offset, uint64_t v, size_t n) {
    for (size_t i = 0; i < n; ++i) c.setByte(offset + i, uint8_t(v >> (8 * (n - 1 - i))));
}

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

// ---- laser and lens ----

bool Executor5::sendLenPara(const TolmParam& tolm, bool red, int32_t markType) {
    const GalvoParam& g = tolm.galvoParam;
    const LaserParam& l = tolm.laserParam;
    const bool swap = g.bUseCorFile ? g.corTerms.fileXYFlip != 0 : g.bXYFlip;
    uint8_t kind = 0x00;
    int32_t moOn = 0;
    bool inverse = false;
    switch (l.laserType) {
    case kLaserCO2:
    case kLaserQCW: kind = 0x22; break;
    case kLaserYAG: kind = 0x33; moOn = l.yagPar.moOnTime; inverse = l.yagPar.pwmPulseInverse; break;
    case kLaserFiber: moOn = l.fiberPar.moOnTime; break;
    case kLaserMopa: kind = 0x11; moOn = l.mopaPar.moOnTime; break;
    case kLaserUV: kind = 0x44; moOn = l.uvPar.moOnTime; inverse = l.uvPar.pwmPulseInverse; break;
    case 5: kind = 0x55; break;
    default: break;
    }
    auto cmd = std::make_unique<QovCmd>(kOpLensKind, true);
    cmd->setByte(2, kind);
    cmd->setByte(3, red ? kModeRed : (markType == 100 ? kModeFly : 0x00));
    cmd->setByte(4, uint8_t(kLensBase | (inverse ? kLensInverse : 0) | (swap ? kLensSwap : 0)));
    putAt(*cmd, 6, uint16_t(moOn), 2);
    bool ok = addCmd(std::move(cmd));
    auto range = std::make_unique<QovCmd>(kOpLensRange, true);
    range->setParam2(low16(g.nResolution));
    range->setParam3(low16(g.nResolution));
    m_centre = g.nHalfRange;
    return addCmd(std::move(range)) && ok;
}

bool Executor5::sendPortPara(const IOParam& io) {
    auto cmd = std::make_unique<QovCmd>(kOpTriggerPort, true);
    cmd->setByte(7, uint8_t(io.triggerMarkGpi.index));
    return addCmd(std::move(cmd));
}

bool Executor5::sendCO2PreionFPS(const LaserParam& laser, float freq, float power) {
    auto cmd = std::make_unique<QovCmd>(kOpCO2Preion, true);
    if (laser.laserType == kLaserCO2) {
        const LaserParamCO2& c = laser.co2Par;
        if (!validFreq(freq)) return refuse("laser frequency", freq);
        if (c.preionEnable && !validFreq(c.preionFreq)) return refuse("pre-ionisation frequency", c.preionFreq);
        const double preion = validFreq(c.preionFreq) ? roundAway(48000.0 / c.preionFreq) : 0;
        const double T = roundAway(48000.0 / freq);
        const float P = float(calcPower(c.powerMap, power));
        const double start = std::trunc(double(std::min(P, c.fpsStartPower) * float(T)) / 100);
        const double step = std::trunc(double(float(T) * c.fpsPowerStep) / 100);
        const double pw = roundAway(c.preionPw * 48.0);
        if (!fits16(preion) || !fits16(pw) || !fits16(start) || !fits16(step))
            return refuse("pre-ionisation setting", c.preionFreq);
        cmd->setByte(2, uint8_t((c.preionEnable ? 1 : 0) | (c.fpsEnable ? 2 : 0)));
        cmd->setParam1(uint16_t(preion));
        cmd->setParam2(uint16_t(pw));
        cmd->setParam3(uint16_t(start));
        cmd->setParam4(uint16_t(step));
    }
    return addCmd(std::move(cmd));
}

bool Executor5::sendPreionFPS(const LaserParam& laser) {
    const bool yag = laser.laserType == kLaserYAG && laser.yagPar.fpsEnable;
    const bool uv = laser.laserType == kLaserUV && laser.uvPar.fpsEnable;
    if (!yag && !uv) return true;
    const bool endOpen = yag ? laser.yagPar.fpsEndOpenPwm : laser.uvPar.fpsEndOpenPwm;
    auto cmd = std::make_unique<QovCmd>(kOpFps, true);
    cmd->setByte(2, endOpen ? 3 : 7);
    putAt(*cmd, 3, uint16_t(yag ? laser.yagPar.fpsTime : laser.uvPar.fpsTime), 2);
    return addCmd(std::move(cmd));
}

bool Executor5::sendLightOnDelay(const PenParam& pen) {
    auto cmd = std::make_unique<QovCmd>(kOpLightOn, true);
    cmd->setParam0(uint16_t(pen.openBehind));
    cmd->setParam1(uint16_t(pen.openDelay));
    return addCmd(std::move(cmd));
}

bool Executor5::sendMOSignal(bool on, uint16_t) { return addCmd(new QovCmd(uint16_t(kOpMOOff + (on ? 1 : 0)), true)); }

bool Executor5::sendSpiPower(uint16_t a, uint16_t b, uint8_t c, uint8_t d, bool e) {
    if (!validPercent(a) || !validPercent(b)) return refuse("SPI power", std::max(a, b));
    auto cmd = std::make_unique<QovCmd>(kOpSpiPower, true);
    putAt(*cmd, 2, uint16_t(roundAway(a * kDaScale)), 2);
    putAt(*cmd, 4, uint16_t(roundAway(b * kDaScale)), 2);
    cmd->setByte(6, c);
    cmd->setByte(7, d);
    cmd->setByte(9, e ? 1 : 0);
    return addCmd(std::move(cmd));
}

bool Executor5::sendFiberPower(int32_t kind, double freq, double width, uint16_t power, uint16_t value) {
    if (!validFreq(freq)) return refuse("laser frequency", freq);
    if (!validPercent(power)) return refuse("laser power", power);
    if (!std::isfinite(width) || width < 0) return refuse("pulse width", width);
    // The QCW source counts at 50 MHz, the others at 48 MHz.
    const bool qcw = kind == kLaserQCW;
    const double ticks = qcw ? roundAway(width * 50 + 0.01) : roundAway(width * 48);
    const double period = qcw ? roundAway(50000.0 / freq - 1) : roundAway(48000.0 / freq);
    if (!fits16(ticks) || !fits16(period)) return refuse("laser frequency", freq);
    auto cmd = std::make_unique<QovCmd>(kOpFiber, true);
    putAt(*cmd, 5, uint16_t(period), 2);
    putAt(*cmd, 7, uint16_t(ticks), 2);
    cmd->setByte(9, uint8_t(uint32_t(power) * 255 / 100));
    putAt(*cmd, 10, value, 2);
    return addCmd(std::move(cmd));
}

bool Executor5::sendDASignal(double percent, bool, bool) {
    if (!validPercent(percent)) return refuse("analog value", percent);
    auto cmd = std::make_unique<QovCmd>(kOpDA, true);
    cmd->setParam0(uint16_t(roundAway(percent * kDaScale)));
    return addCmd(std::move(cmd));
}

bool Executor5::sendMOPALaser(uint16_t value) {
    auto cmd = std::make_unique<QovCmd>(kOpMopa, true);
    cmd->setParam0(kMopaKey);
    cmd->setParam1(value);
    return addCmd(std::move(cmd));
}

bool Executor5::setSPIMode(uint8_t mode) {
    if (int(m_boardSubType) != kSpiBoard) return true;
    if (mode > 9) return refuse("SPI mode", mode);
    Reply reply;
    QovCmd open(kOpSpiStart, true);
    open.setParam0(kSpiOpen);
    if (!exchange(open, reply)) return false;
    utils::Thread::sleep(m_spiPauseMs);
    // The text "SM <mode>\r\n" preceded by its length and a zero byte.
    QovCmd text(kOpSpiText, true);
    const uint8_t bytes[8] = {6, 0, 'S', 'M', ' ', uint8_t('0' + mode), '\r', '\n'};
    for (size_t i = 0; i < 8; ++i) text.setByte(2 + i, bytes[i]);
    if (!exchange(text, reply)) return false;
    QovCmd send(kOpSpiSend, true);
    if (!exchange(send, reply)) return false;
    utils::Thread::sleep(m_spiPauseMs);
    QovCmd close(kOpSpiStart, true);
    return exchange(close, reply);
}

// ---- extension-axis pulse moves ----

bool Executor5::pairMove(uint16_t moveOp, const Pair& pair, const std::array<double, 2>& distances,
                         const std::array<bool, 2>& directions, bool home) {
    auto cmd = std::make_unique<QovCmd>(moveOp, true);
    uint8_t reverse = 0, flags = 0;
    for (size_t k = 0; k < 2; ++k) {
        const ExtAxisPar& a = pair[k];
        const AxisSetting& s = a.setting;
        double pulses = 0;
        if (home) {
            if (a.mvMode == 1) {
                const AxisProfile prof(a, true);
                if (!prof.valid()) return refuse("axis pulses per mm", prof.ppm);
                pulses = AxisProfile::searchPulses(a, prof.ppm);
                flags = uint8_t(flags | (1u << k));
            }
            if (s.bRevRot != s.zeroRevert) reverse = uint8_t(reverse | (1u << k));
            if (s.signalValidType == 1) flags = uint8_t(flags | (4u << k));
        } else {
            pulses = roundAway(distances[k]);
            if (s.bRevRot != directions[k]) reverse = uint8_t(reverse | (1u << k));
        }
        if (!(pulses >= -2147483648.0 && pulses <= 2147483647.0)) return refuse("axis distance", distances[k]);
        putAt(*cmd, 2 + 4 * k, uint32_t(int32_t(pulses)), 4);
    }
    cmd->setByte(10, reverse);
    cmd->setByte(11, flags);
    return addCmd(std::move(cmd));
}

bool Executor5::pairSpeeds(uint16_t opcode, const Pair& pair, bool home) {
    auto cmd = std::make_unique<QovCmd>(opcode, true);
    for (size_t k = 0; k < 2; ++k) {
        const AxisProfile prof(pair[k], home);
        if (!prof.valid()) return refuse("axis pulses per mm", prof.ppm);
        putAt(*cmd, 2 + 5 * k, prof.startPulses(), 2);
        putAt(*cmd, 4 + 5 * k, prof.runPulses(), 2);
        cmd->setByte(6 + 5 * k, prof.rampByte());
    }
    return addCmd(std::move(cmd));
}

bool Executor5::sendAxis_0230(const Pair& pair, const std::array<double, 2>& distances,
                              const std::array<bool, 2>& directions, bool home) {
    return pairMove(kOpPairAMove, pair, distances, directions, home);
}

bool Executor5::sendAxis_0234(const Pair& pair, const std::array<double, 2>& distances,
                              const std::array<bool, 2>& directions, bool home) {
    return pairMove(kOpPairBMove, pair, distances, directions, home);
}

bool Executor5::sendAxis_0231(const Pair& pair, bool home) { return pairSpeeds(kOpPairASpeed, pair, home); }
bool Executor5::sendAxis_0235(const Pair& pair, bool home) { return pairSpeeds(kOpPairBSpeed, pair, home); }

bool Executor5::sendAxis_0232(const Pair& pair, bool home) {
    auto cmd = std::make_unique<QovCmd>(kOpRamp, true);
    if (!home) {
        for (size_t k = 0; k < 2; ++k) {
            const ExtAxisPar& a = pair[k];
            const double ppm = double(float(a.setting.pitchPulse) / a.setting.screwPitch);
            const AxisRunData& r = a.runData;
            const double d = ppm * (double(r.startSpeed) + r.runSpeed) * ((double(r.runSpeed) - r.startSpeed) / r.accSpeed) * 0.5;
            cmd->setParam(int(k), AxisProfile::speed16(std::trunc(d)));
        }
    }
    return addCmd(std::move(cmd));
}

bool Executor5::sendAxis_0233() { return addCmd(new QovCmd(kOpAxisGo, true)); }

bool Executor5::sendAxis_0236(bool on) {
    auto cmd = std::make_unique<QovCmd>(kOpPairB, true);
    cmd->setParam0(on ? kPairBOn : 0);
    return addCmd(std::move(cmd));
}

bool Executor5::sendPairPass(bool pairB, const Pair& pair, const std::array<double, 2>& distances,
                             const std::array<bool, 2>& directions, bool home, bool withRamp) {
    bool ok = pairB ? sendAxis_0234(pair, distances, directions, home) : sendAxis_0230(pair, distances, directions, home);
    if (!ok) return false;
    if (withRamp) ok = sendAxis_0232(pair, home);
    ok = (pairB ? sendAxis_0235(pair, home) : sendAxis_0231(pair, home)) && ok;
    return sendAxis_0233() && ok;
}

bool Executor5::sendPair(bool pairB, Pair pair, std::array<double, 2> distances, std::array<bool, 2> directions,
                         bool home, bool precise, std::array<bool, 2> homing) {
    if (pairB && !sendAxis_0236(true)) return false;
    if (!sendPairPass(pairB, pair, distances, directions, home, true)) return false;
    if (!home || !precise) return true;
    // Precise homing: slow approach the other way, the switch's other edge, then half speed
    // the original way without the ramp distances.
    const std::array<AxisSetting, 2> saved = {pair[0].setting, pair[1].setting};
    for (size_t k = 0; k < 2; ++k) {
        if (!homing[k]) continue;
        pair[k].setting.zeroRunSpeed = saved[k].zeroPreciseRunSpeed;
        pair[k].setting.zeroRevert = !saved[k].zeroRevert;
    }
    if (!sendPairPass(pairB, pair, distances, directions, true, true)) return false;
    for (size_t k = 0; k < 2; ++k)
        if (homing[k]) pair[k].setting.signalValidType = saved[k].signalValidType == 0 ? 1 : 0;
    if (!sendPairPass(pairB, pair, distances, directions, true, true)) return false;
    for (size_t k = 0; k < 2; ++k) {
        if (!homing[k]) continue;
        pair[k].setting.signalValidType = saved[k].signalValidType;
        pair[k].setting.zeroRevert = saved[k].zeroRevert;
        pair[k].setting.zeroRunSpeed /= 2;
    }
    return sendPairPass(pairB, pair, distances, directions, true, false);
}

bool Executor5::sendMovePulse(int axis, bool home, bool signal, int32_t pulses, bool reverse, float start, float run,
                              uint16_t rampMs) {
    if (axis < 0 || axis > 1) {
        utils::Logger(utils::kLogError, kLogModule).printf("轴ID必须小于4, 因为协议层不支持");
        return false;
    }
    const size_t k = size_t(axis);
    auto move = std::make_unique<QovCmd>(kOpPairAMove, true);
    putAt(*move, 2 + 4 * k, uint32_t(pulses), 4);
    move->setByte(10, uint8_t(reverse ? 1u << k : 0));
    move->setByte(11, uint8_t((home ? 1u << k : 0) | (home && signal ? 4u << k : 0)));
    bool ok = addCmd(std::move(move));
    auto speeds = std::make_unique<QovCmd>(kOpPairASpeed, true);
    putAt(*speeds, 2 + 5 * k, AxisProfile::speed16(start), 2);
    putAt(*speeds, 4 + 5 * k, AxisProfile::speed16(run), 2);
    speeds->setByte(6 + 5 * k, uint8_t(std::min<uint16_t>(rampMs, 255)));
    ok = addCmd(std::move(speeds)) && ok;
    auto ramp = std::make_unique<QovCmd>(kOpRamp, true);
    ramp->setParam(int(k), AxisProfile::speed16((double(start) + run) * rampMs / 1000 * 0.5));
    ok = addCmd(std::move(ramp)) && ok;
    return sendAxis_0233() && ok;
}

namespace {

bool axisDistance(const ExtAxisPar& a, double distance, bool& direction, double& pulses) {
    double d = distance;
    if (a.setting.bRotAxis && a.setting.gearRatio > 0) d *= a.setting.gearRatio;
    if (!std::isfinite(d)) return false;
    if (d < 0) direction = !direction;
    pulses = std::fabs(d);
    return true;
}

}  // namespace

bool Executor5::sendAxisMovePulse(const ExtAxisPar& axis, double distance, bool direction) {
    const bool home = axis.mvMode == 1;
    if (home && !axis.setting.zeroEnable) {
        utils::Logger(utils::kLogError, kLogModule).printf("零点没有使能，无法回零");
        return false;
    }
    const int id = axis.setting.axisId;
    if (id < 0 || id >= kMoveAxes) {
        utils::Logger(utils::kLogError, kLogModule).printf("轴ID必须小于4, 因为协议层不支持");
        return false;
    }
    double pulses = 0;
    if (!axisDistance(axis, distance, direction, pulses)) return refuse("axis distance", distance);
    if (!home && roundAway(pulses) == 0) return true;  // nothing to move
    const size_t k = size_t(id % 2);
    Pair pair;
    std::array<double, 2> dist = {0, 0};
    std::array<bool, 2> dir = {false, false};
    std::array<bool, 2> homing = {false, false};
    pair[k] = axis;
    dist[k] = pulses;
    dir[k] = direction;
    homing[k] = home;
    return sendPair(id >= 2, pair, dist, dir, home, axis.runData.bPreciseZero, homing);
}

bool Executor5::sendAxisMovePulse(const ExtAxisParArray& axes, std::vector<double> distances,
                                  std::vector<bool> directions) {
    if (axes.size() != distances.size() || axes.size() != directions.size() || axes.size() > size_t(kMoveAxes)) {
        utils::Logger(utils::kLogError, kLogModule).printf("Executor5::sendAxisMovePulse %zu axes, %zu distances, %zu directions",
                                                           axes.size(), distances.size(), directions.size());
        return false;
    }
    struct PairJob {
        Pair pair;
        std::array<double, 2> dist = {0, 0};
        std::array<bool, 2> dir = {false, false};
        std::array<bool, 2> homing = {false, false};
        bool taken = false, home = false, precise = false;
    } jobs[2];
    for (size_t i = 0; i < axes.size(); ++i) {
        const ExtAxisPar& a = axes[i];
        const int id = a.setting.axisId;
        // Refused as a whole: moving only some of the axes asked for would leave the job out of place.
        if (id < 0 || id >= kMoveAxes) {
            utils::Logger(utils::kLogError, kLogModule).printf("轴ID必须小于4, 因为协议层不支持");
            return false;
        }
        if (a.mvMode == 1 && !a.setting.zeroEnable) {
            utils::Logger(utils::kLogError, kLogModule).printf("零点没有使能，无法回零");
            return false;
        }
        bool d = directions[i];
        double pulses = 0;
        if (!axisDistance(a, distances[i], d, pulses)) return refuse("axis distance", distances[i]);
        PairJob& j = jobs[id / 2];
        const size_t k = size_t(id % 2);
        j.pair[k] = a;
        j.dist[k] = pulses;
        j.dir[k] = d;
        j.homing[k] = a.mvMode == 1;
        j.home = a.mvMode == 1;
        if (j.homing[k]) j.precise = a.runData.bPreciseZero;
        j.taken = true;
    }
    for (int p = 0; p < 2; ++p) {
        PairJob& j = jobs[p];
        if (j.taken && !sendPair(p == 1, j.pair, j.dist, j.dir, j.home, j.precise, j.homing)) return false;
    }
    return true;
}

// ---- ports ----

bool Executor5::sendMarkInport(uint32_t inputMask, uint32_t levelMask, uint16_t filterTime, bool flag) {
    auto cmd = std::make_unique<QovCmd>(kOpMarkInport, true);
    cmd->setParam0(uint16_t(inputMask));
    cmd->setParam1(uint16_t(levelMask));
    cmd->setParam2(filterTime);
    cmd->setParam3(flag ? kInportFlag : 0);
    return addCmd(std::move(cmd));
}

bool Executor5::getOutPortState(unsigned& bits, bool query) {
    if (query) {
        QovCmd cmd(kOpOutQuery, true);
        Reply reply;
        if (!exchange(cmd, reply) || !reply.view().has(0, 2)) return false;
        const uint16_t v = reply.view().get2Char(0);
        if (v == kRefused) return false;
        std::lock_guard<std::mutex> g(m_stateMutex);
        m_baseState.outPorts = v;
    }
    std::lock_guard<std::mutex> g(m_stateMutex);
    bits = m_baseState.outPorts;
    return true;
}

bool Executor5::setOutPortStateAll(uint32_t mask, uint32_t levels) {
    // Every output is tried; a single refused one makes the whole call fail.
    bool ok = true;
    for (int b = 0; b < kOutputs; ++b)
        if (mask & (1u << b)) ok = setOutPortState(uint32_t(b), (levels >> b) & 1, 0) && ok;
    return ok;
}

bool Executor5::sendOutPortStateAll(uint32_t mask, uint32_t levels) {
    bool ok = true;
    for (int b = 0; b < kOutputs; ++b)
        if (mask & (1u << b)) ok = sendOutPortState(uint32_t(b), (levels >> b) & 1, 0) && ok;
    return ok;
}

bool Executor5::setOutPortState(uint32_t port, bool level, uint32_t outTime) {
    if (port > 31) return refuse("output port", port);
    if (outTime != 0) return false;  // timed outputs exist only inside a job
    QovCmd cmd(kOpOutSet, true);
    cmd.setByte(2, uint8_t(port));
    cmd.setByte(5, level ? 1 : 0);
    Reply reply;
    return exchange(cmd, reply);
}

bool Executor5::sendOutPortState(uint32_t port, bool level, uint32_t outTime) {
    if (port > 31) return refuse("output port", port);
    const uint64_t ticks = uint64_t(outTime) * kPulseTicksPerUnit;
    if (ticks > 0xFFFFFFFFu) return refuse("output time", outTime);
    auto cmd = std::make_unique<QovCmd>(kOpOutQueued, true);
    cmd->setByte(2, uint8_t(port));
    cmd->setByte(3, outTime != 0 ? 1 : 0);
    cmd->setByte(4, level ? 1 : 0);
    putAt(*cmd, 5, ticks, 4);
    bool ok = addCmd(std::move(cmd));
    if (outTime != 0) ok = addCmd(new QovCmd(kOpOutPulseGo, true)) && ok;
    return ok;
}

// ---- stand-alone memory ----

bool Executor5::getOfflineRamSize(uint32_t& size) {
    size = kV5RamSize;
    return true;
}

bool Executor5::sendOfflineParam(std::vector<OfflineParam> table) {
    table.resize(size_t(kOfflineDocs));
    bool ok = true;
    for (size_t k = 0; k < 4; ++k) {
        const OfflineParam& e = table[2 * k];
        const OfflineParam& f = table[2 * k + 1];
        auto cmd = std::make_unique<QovCmd>(uint16_t(kOpDocTable + k), true);
        cmd->setByte(2, uint8_t(e.inputMask));
        putAt(*cmd, 3, (e.startOffset / 2) & 0xFFFFFF, 3);
        cmd->setByte(6, uint8_t(f.inputMask));
        putAt(*cmd, 7, (f.startOffset / 2) & 0xFFFFFF, 3);
        ok = addCmd(std::move(cmd)) && ok;
    }
    getOfflineCmdSize(m_paramBlockSize);
    return ok;
}

bool Executor5::sendOfflineBlock(uint16_t filterTime, uint32_t inputMask, bool flag) {
    auto cmd = std::make_unique<QovCmd>(kOpOfflineBlock, true);
    putAt(*cmd, 2, filterTime, 2);
    cmd->setByte(4, uint8_t(inputMask));
    cmd->setByte(5, flag ? 1 : 0);
    return addCmd(std::move(cmd));
}

bool Executor5::sendSramBack() {
    auto cmd = std::make_unique<QovCmd>(kOpSramBack, true);
    putAt(*cmd, 3, (m_paramBlockSize / 2) & 0xFFFFFF, 3);
    return addCmd(std::move(cmd));
}

bool Executor5::setOfflineClearFile(uint32_t addr) {
    if (addr > kFlashLastSector || addr % kFlashSector != 0) return false;
    QovCmd cmd(kOpErase, true);
    cmd.setByte(2, kFlashEraseSector);
    putAt(cmd, 3, addr, 3);
    Reply reply;
    return exchange(cmd, reply);
}

bool Executor5::setOfflineWriteOnePage(uint16_t, uint16_t, uint32_t addr, const uint8_t* data, uint16_t len) {
    if (addr % kFlashPage != 0 || addr > kFlashLastPage || len % kFlashPage != 0 || (len > 0 && data == nullptr))
        return false;
    QovCmd cmd(kOpPage, false);
    cmd.setDataMaxLen(size_t(len) + 8, false);
    cmd.setByte(2, kFlashProgramPage);
    putAt(cmd, 3, addr, 3);
    cmd.setData(8, data, len, true);
    waitForEnoughCache(kWriteRoom);
    Reply reply;
    return exchange(cmd, reply, false);
}

void Executor5::modifyOfflineAddr(QovCmd& cmd, const std::vector<uint32_t>& docStarts) {
    if (docStarts.size() != size_t(kOfflineDocs)) return;
    const int k = int(cmd.opcode()) - kOpDocTable;
    if (k < 0 || k > 3) return;
    putAt(cmd, 3, (docStarts[size_t(2 * k)] / 2) & 0xFFFFFF, 3);
    putAt(cmd, 7, (docStarts[size_t(2 * k + 1)] / 2) & 0xFFFFFF, 3);
}

bool Executor5::getOfflineCmdSize(uint32_t& size) {
    size = uint32_t(m_offlineList.size()) * (m_sysInfo.bLongCmd ? kLongCmd : kShortCmd);
    return true;
}
