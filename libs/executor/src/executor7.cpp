// Protocol V7 encoding: motion and delays, identification, mode and state queries, run control
// and the EEPROM chunk commands.
#include "executor/executor7.h"

#include "axisProfile.h"

#include "param/axisParam.h"
#include "param/penParam.h"
#include "param/tolmParam.h"
#include "utils/logger.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// Opcodes.
constexpr uint16_t kOpMoveAbs = 0x0241;
constexpr uint16_t kOpMoveRel = 0x0242;
constexpr uint16_t kOpLineAbs = 0x0245;
constexpr uint16_t kOpLineRel = 0x0246;
constexpr uint16_t kOpDelay = 0x0A00;
constexpr uint16_t kOpDistClear = 0x022A;
constexpr uint16_t kOpDistWait = 0x022B;
constexpr uint16_t kOpTimeClear = 0x022C;
constexpr uint16_t kOpTimeWait = 0x022D;
constexpr uint16_t kOpIdent = 0xF0F0;
constexpr uint16_t kOpMode = 0xFFF1;
constexpr uint16_t kOpBoot = 0xFFF2;
constexpr uint16_t kOpApp = 0xFFF3;
constexpr uint16_t kOpHeart = 0xAA01;
constexpr uint16_t kOpState = 0xAA05;
constexpr uint16_t kOpExtState = 0xAA07;
constexpr uint16_t kOpRunCtl = 0xAA10;
constexpr uint16_t kOpClearCache = 0xAA18;
constexpr uint16_t kOpPause = 0xAA2C;
constexpr uint16_t kOpSoftTrigger = 0xAA30;
constexpr uint16_t kOpResetCount = 0xAA34;
constexpr uint16_t kOpOffline = 0xAAA6;
constexpr uint16_t kOpLed = 0xAAC5;
constexpr uint16_t kOpCountOnce = 0x0205;
constexpr uint16_t kOpHwBlock = 0x0202;
constexpr uint16_t kOpEeWrite = 0xAAD3;
constexpr uint16_t kOpEePrepare = 0xAAD1;
constexpr uint16_t kOpEeFetch = 0xAAD2;

constexpr uint16_t kRunReset = 1;
constexpr uint16_t kRunReady = 2;
constexpr uint16_t kRunRun = 3;
constexpr uint16_t kPauseOn = 0x0500;
constexpr uint16_t kOfflineOn = 0x0100;

// Motion: 14 data bytes: speed, delay, x and y (24 bits each), four zero bytes.
constexpr size_t kMotionData = 14;
constexpr int32_t kMin24 = -0x800000;
constexpr int32_t kMax24 = 0x7FFFFF;
constexpr uint32_t kMaxDelayTicks = 0x7FFFFFFF;  // the card counts half units: 2·t must fit 32 bits

// Reply lengths (data bytes after the echoed opcode) each decoder needs.
constexpr size_t kIdentData = 50;
constexpr size_t kStateData = 30;
constexpr size_t kExtStateData = 42;
constexpr size_t kHeartData = 4;

constexpr uint16_t kCode1700 = 0x1700;
constexpr uint16_t kCode1579 = 0x1579;
constexpr uint32_t kAxisOrigin = 0x40000000;

// EEPROM chunk command: 40 bytes, address at 4-5, length − 1 at 6, data from 8.
constexpr size_t kChunkCmdData = 36;
constexpr size_t kChunkAddrAt = 4;
constexpr size_t kChunkLenAt = 6;
constexpr size_t kChunkDataAt = 8;
constexpr size_t kFetchCountAt = 2;
constexpr size_t kFetchDataAt = 4;

int32_t clamp24(int32_t v) { return std::clamp(v, kMin24, kMax24); }

uint16_t swap16(uint16_t v) { return uint16_t(v << 8 | v >> 8); }
uint32_t swap32(uint32_t v) {
    return (v >> 24) | ((v >> 8) & 0xFF00) | ((v << 8) & 0xFF0000) | (v << 24);
}
uint32_t swapHalves(uint32_t v) { return uint32_t(swap16(uint16_t(v >> 16))) << 16 | swap16(uint16_t(v)); }

double roundAway(double v) { return v < 0 ? -std::floor(-v + 0.5) : std::floor(v + 0.5); }

// Laser and lens.
constexpr uint16_t kOpRedQueued = 0x0212;
constexpr uint16_t kOpRedNow = 0xAA2E;
constexpr uint16_t kOpLens = 0x0221;
constexpr uint16_t kOpPreion = 0x021B;
constexpr uint16_t kOpLightOn = 0x0208;
constexpr uint16_t kOpMO = 0x0210;
constexpr uint16_t kOpAP = 0x0211;
constexpr uint16_t kOpPRR = 0x0213;
constexpr uint16_t kOpFiber = 0x0214;
constexpr uint16_t kOpMopa = 0x0216;
constexpr uint16_t kOpPWM2 = 0x0217;
constexpr uint16_t kOpPWM1 = 0x0218;
constexpr uint16_t kOpDA2 = 0x0219;
constexpr uint16_t kOpDA1 = 0x021A;
constexpr uint16_t kOpEffect = 0x0220;
constexpr uint16_t kOpDA1Sisd = 0x0250;
constexpr uint16_t kOpDA2Sisd = 0x0251;
constexpr uint16_t kOpPWM1Sisd = 0x0252;
constexpr uint16_t kOpPWM2Sisd = 0x0253;
constexpr uint16_t kOpPowerSisd = 0x0254;
constexpr uint16_t kMopaKey = 0xA501;
constexpr double kTicksPerUs = 48.0;     // the card counts at 48 MHz
constexpr double kTicksPerMs = 48000.0;  // a frequency f (kHz) is a period of 48000 / f ticks
constexpr double kDaScale = 40.95;       // 100 % is 4095 on the 12-bit analog scale
constexpr size_t kPwmData = 26;

// Axes, fly marking, galvo field, bitmap.
constexpr uint16_t kOpAxisPulse = 0x03A0;
constexpr uint16_t kOpFollow = 0x03B1;
constexpr uint16_t kOpFlyStart = 0x0203;
constexpr uint16_t kOpBoundary = 0x0206;
constexpr uint16_t kOpEncoder = 0x0222;
constexpr uint16_t kOpTrigger = 0x0223;
constexpr uint16_t kOpWatchDog = 0xAA24;
constexpr uint16_t kOpGalvoBox = 0x0224;
constexpr uint16_t kOpEquiScale = 0x02A0;  // + 1 for the second list pair
constexpr uint16_t kOpBitmapMode = 0x022E;
constexpr uint16_t kOpBitmapLight = 0x022F;
constexpr size_t kMaxBitmapLevels = 80;
constexpr double kBoxUnit = 16384.0;  // box terms in units of 1/16384
constexpr double kSlopeUnit = 4096.0;
constexpr uint8_t kEquiBegin = 1, kEquiPoint = 0, kEquiEnd = 2;

// Motion axes and linkage.
constexpr uint16_t kOpMaSetPar = 0x0300;
constexpr uint16_t kOpMaJoinMove = 0x0301;
constexpr uint16_t kOpMaAloneMove = 0x0302;
constexpr uint16_t kOpMaRcvFlag = 0x0310;
constexpr uint16_t kOpMaJoinEnergy = 0x0313;
constexpr uint16_t kOpMaRunFlag = 0x0340;
constexpr uint16_t kOpLinkXYZR = 0x0401;
constexpr uint16_t kOpLinkABCD = 0x0402;
constexpr uint16_t kOpLinkParam = 0x0403;
constexpr uint16_t kOpEnableAxisQ = 0x0404;
constexpr uint16_t kOpLinkXYZRZero = 0x040A;
constexpr uint16_t kOpLinkABCDZero = 0x040B;
constexpr uint16_t kOpLinkZeroTime = 0x040C;
constexpr uint16_t kOpAxisStatesEx = 0xAA08;
constexpr uint16_t kOpClearPulse = 0xAA46;
constexpr uint16_t kOpLinkStopParam = 0xAA47;
constexpr uint16_t kOpLinkStop = 0xAA48;
constexpr uint16_t kOpAxisConfig = 0xAA49;
constexpr uint16_t kOpEnableAxisNow = 0xAA4A;
constexpr uint16_t kOpHandwheel = 0xAA50;
constexpr uint16_t kOpSweep = 0xAAB8;
constexpr uint16_t kOpTransmit = 0xAAC0;
constexpr double kLinkTick = 20.8333;  // linkage times are counted in ticks of 20.8333 ns
constexpr uint32_t kMax24u = 0xFFFFFF;
constexpr size_t kTransmitReply = 1464;

// Ports.
constexpr uint16_t kOpMarkInport = 0x0290;
constexpr uint16_t kOpOutAllNow = 0xAA22;
constexpr uint16_t kOpGpoNow = 0xAA23;
constexpr uint16_t kOpOutAllQueued = 0x0228;
constexpr uint16_t kOpGpoQueued = 0x0229;
constexpr uint16_t kOpBuzzer = 0xAA21;
constexpr uint16_t kOpGpiFilter = 0xAA20;

// Stand-alone memory.
constexpr uint16_t kOpRamSize = 0xAAA2;
constexpr uint16_t kOpDocTable = 0x0260;  // + 0 … 3, two documents each
constexpr uint16_t kOpOfflineBlock = 0x0291;
constexpr uint16_t kOpSramBack = 0x0292;
constexpr uint16_t kOpStopIo = 0x0293;
constexpr uint16_t kOpWarnIo = 0x0294;
constexpr uint16_t kOpErase = 0xAAA4;
constexpr uint16_t kOpPage = 0xAAA0;
constexpr uint8_t kFlashEraseSector = 0x20;  // the serial flash's sector-erase instruction
constexpr uint32_t kWriteRoom = 65536;

uint32_t le32(uint32_t v) { return swap32(v); }  // written big-endian, lands least significant byte first
uint16_t tick16(double v) { return uint16_t(uint32_t(int64_t(roundAway(v)))); }
bool fitsI32(double v) { return std::isfinite(v) && v >= -2147483648.0 && v <= 2147483647.0; }
bool fitsU32(double v) { return std::isfinite(v) && v >= 0 && v <= 4294967295.0; }

}  // namespace

void adjustDataByDevInfo(const DevInfo& info, uint16_t opcode, uint32_t* a, uint32_t* b) {
    const uint16_t code = info.boardCode;
    if (opcode == 0xAA22 && (code == kCode1700 || code == kCode1579)) {
        if (a) *a = swapHalves(*a);
        if (b) *b = swapHalves(*b);
    } else if (opcode == kOpState && code == kCode1700 && a) {
        *a = swap32(*a);
    }
}

bool Executor7::accepted(const QovCmd& cmd, Reply& reply) {
    if (!exchange(cmd, reply)) return false;
    const QovStateEx r = reply.view();
    return r.has(0, 1) && r.getChar(0) == 0;
}

// ---- motion ----

int Executor7::sendMotion(uint16_t opcode, Point2dConcept<int> p, uint16_t speed, uint16_t delay) {
    auto cmd = std::make_unique<QovCmd>(opcode, false);
    cmd->setDataMaxLen(kMotionData, true);
    cmd->setNumber(0, speed, 2);
    cmd->setNumber(2, delay, 2);
    // Coordinates beyond 24 bits are held at the edge: cut to 24 bits they would jump across the field.
    cmd->setNumber(4, uint32_t(clamp24(p.x)) & 0xFFFFFF, 3);
    cmd->setNumber(7, uint32_t(clamp24(p.y)) & 0xFFFFFF, 3);
    addCmd(std::move(cmd));
    return int(speed) + delay;
}

int Executor7::sendMoveToAbs(Point2dConcept<int> p, uint16_t speed, uint16_t delay) {
    return sendMotion(kOpMoveAbs, p, speed == 0 ? 1 : speed, delay);
}

int Executor7::sendLineToAbs(Point2dConcept<int> p, uint16_t speed, uint16_t delay) {
    return sendMotion(kOpLineAbs, p, speed == 0 ? 1 : speed, delay);
}

int Executor7::sendMoveToRel(Point2dConcept<int> p, uint16_t speed, uint16_t delay) {
    if (speed == 0 && (p.x != 0 || p.y != 0)) speed = 1;
    return sendMotion(kOpMoveRel, p, speed, delay);
}

int Executor7::sendLineToRel(Point2dConcept<int> p, uint16_t speed, uint16_t delay) {
    if (speed == 0 && (p.x != 0 || p.y != 0)) speed = 1;
    return sendMotion(kOpLineRel, p, speed, delay);
}

bool Executor7::sendDelayTime(uint32_t t) {
    // A pause longer than one command can carry is queued as several.
    bool ok = true;
    while (t > 0) {
        const uint32_t part = std::min(t, kMaxDelayTicks);
        auto cmd = std::make_unique<QovCmd>(kOpDelay, false);
        cmd->setDataMaxLen(4, true);
        cmd->setNumber(0, uint64_t(part) * 2, 4);
        ok = addCmd(std::move(cmd)) && ok;
        t -= part;
    }
    return ok;
}

bool Executor7::sendDelayDistanceClear() {
    auto cmd = std::make_unique<QovCmd>(kOpDistClear, false);
    cmd->setDataMaxLen(2, true);
    return addCmd(std::move(cmd));
}

bool Executor7::sendDelayDistanceWait(float a, float b) {
    const double ua = roundAway(double(a) * m_unitsPerMm);
    const double ub = roundAway(double(b) * m_unitsPerMm);
    if (!(std::fabs(ua) <= 2147483647.0) || !(std::fabs(ub) <= 2147483647.0)) return false;
    auto cmd = std::make_unique<QovCmd>(kOpDistWait, false);
    cmd->setDataMaxLen(8, true);
    cmd->setNumber(0, uint32_t(int32_t(ua)), 4);
    cmd->setNumber(4, uint32_t(int32_t(ub)), 4);
    return addCmd(std::move(cmd));
}

bool Executor7::sendDelayTimeClear() {
    auto cmd = std::make_unique<QovCmd>(kOpTimeClear, false);
    cmd->setDataMaxLen(2, true);
    return addCmd(std::move(cmd));
}

bool Executor7::sendDelayTimeWait(uint32_t t) {
    if (uint64_t(t) * 1000 > 0xFFFFFFFFu) return false;  // would wrap to a short wait
    auto cmd = std::make_unique<QovCmd>(kOpTimeWait, false);
    cmd->setDataMaxLen(4, true);
    cmd->setNumber(0, uint64_t(t) * 1000, 4);
    return addCmd(std::move(cmd));
}

// ---- identification, mode and state ----

bool Executor7::getDevType(BOARD_TYPE& type, BOARD_TYPE_SUB&, DevSysInfo& info) {
    QovCmd cmd(kOpIdent, true);
    Reply reply;
    if (!accepted(cmd, reply)) return false;
    const QovStateEx r = reply.view();
    if (!r.has(0, kIdentData)) return false;
    info.boardCode[0] = r.getChar(2);
    info.boardCode[1] = r.getChar(3);
    for (int i = 0; i < 8; ++i) info.version[i] = r.getChar(36 + size_t(i));
    info.hwInfo1 = r.get2Char(44);
    info.hwInfo2 = r.get2Char(46);
    info.hwInfo3 = r.getChar(48);
    info.hwInfo4 = r.getChar(49);
    type = BOARD_TYPE_V7;
    return true;
}

uint32_t Executor7::getBoardMode() {
    if (isVirtual()) return 2;
    QovCmd cmd(kOpMode, true);
    Reply reply;
    if (!exchange(cmd, reply) || !reply.view().has(0, 1)) return 0;
    return reply.view().getBit(0, 2) ? 2 : 1;
}

bool Executor7::setBootMode() {
    QovCmd cmd(kOpBoot, true);
    Reply reply;
    return accepted(cmd, reply);
}

bool Executor7::setAppMode() {
    QovCmd cmd(kOpApp, true);
    Reply reply;
    return accepted(cmd, reply);
}

bool Executor7::getDevHeartState(uint16_t& counter, bool& ok) {
    QovCmd cmd(kOpHeart, true);
    cmd.setParam1(swap16(counter));
    Reply reply;
    if (!accepted(cmd, reply) || !reply.view().has(0, kHeartData)) return false;
    const uint16_t r = swap16(reply.view().get2Char(2));
    ok = r == uint16_t(counter + 1);
    counter = r;
    return true;
}

bool Executor7::getDevState(DevBaseState& out, bool query) {
    if (isVirtual()) {
        std::lock_guard<std::mutex> g(m_stateMutex);
        m_baseState.online = true;
        out = m_baseState;
        return true;
    }
    if (!query || !isEnable()) {
        std::lock_guard<std::mutex> g(m_stateMutex);
        out = m_baseState;
        return true;
    }
    QovCmd cmd(kOpState, true);
    Reply reply;
    const bool ok = accepted(cmd, reply) && reply.view().has(0, kStateData);
    std::lock_guard<std::mutex> g(m_stateMutex);
    if (!ok) {
        m_baseState.online = false;
        out = m_baseState;
        return false;
    }
    const QovStateEx r = reply.view();
    DevBaseState& s = m_baseState;
    s.boardState = r.getChar(2);
    s.offlineMode = r.getBit(3, 0);
    s.flashBusy = r.getBit(3, 1);
    s.status2 = r.getBit(3, 2);
    s.status3 = r.getBit(3, 3);
    s.status4 = r.getBit(3, 4);
    s.status5 = r.getBit(3, 5);
    s.status6 = r.getBit(3, 6);
    s.statusByte = r.getChar(4);
    s.statusWord = r.get2Char(6);
    s.readyFlag = r.getBit(10, 0);
    s.linkFlag = r.getBit(10, 1);
    s.cacheFreeKB = r.get3Char(11);
    s.inPorts = r.get4Char(14);
    uint32_t outPorts = r.get4Char(18);
    DevInfo info;
    info.boardCode = m_sysInfo.code();
    adjustDataByDevInfo(info, kOpState, &outPorts, nullptr);
    s.outPorts = outPorts;
    s.auxWord1 = r.get2Char(22);
    s.auxWord2 = r.get2Char(24);
    s.markCount = r.get2Char(26);
    s.auxWord3 = r.get2Char(28);
    s.online = true;
    out = s;
    return true;
}

bool Executor7::getDevExtState(DevExtState& out, bool query) {
    if (!query || !isEnable()) {
        std::lock_guard<std::mutex> g(m_stateMutex);
        out = m_extState;
        return true;
    }
    QovCmd cmd(kOpExtState, true);
    Reply reply;
    const bool ok = accepted(cmd, reply) && reply.view().has(0, kExtStateData);
    std::lock_guard<std::mutex> g(m_stateMutex);
    if (ok) {
        const QovStateEx r = reply.view();
        DevExtState& s = m_extState;
        s.extValue1 = r.get4Char(2);
        s.extValue2 = r.get4Char(6);
        for (int i = 0; i < 3; ++i) s.axisPos[i] = r.get4Char(10 + 4 * size_t(i));
        s.extValue4 = r.get4Char(26);
        s.extValue5 = r.get4Char(30);
        s.extValue6 = r.get4Char(34);
        s.axisStatus[0] = r.getChar(38) & 0x0F;
        s.axisStatus[1] = r.getChar(38) >> 4;
        s.axisStatus[2] = r.getChar(39) & 0x0F;
        s.laserState = r.getChar(40) & 0x3F;
        s.extBits = r.getChar(40) >> 6;
        s.extByte = r.getChar(41);
    }
    out = m_extState;
    return ok;
}

bool Executor7::getAxisStates(const std::vector<AxisSetting>& settings, std::vector<AxisState>& out, bool readPos) {
    DevExtState ext;
    if (!getDevExtState(ext, true)) return false;
    std::lock_guard<std::mutex> g(m_stateMutex);
    m_axisStates.clear();
    for (const AxisSetting& set : settings) {
        if (set.axisId < 0 || set.axisId >= int32_t(m_sysInfo.axisCount) || set.axisId >= 4) continue;
        const uint8_t bits = ext.axisStatus[set.axisId];
        AxisState a;
        a.axisId = uint32_t(set.axisId);
        a.state0 = (bits & 1) == 0;
        a.state1 = (bits & 2) == 0;
        a.limitA = (bits & 4) == 0;
        a.limitB = (bits & 8) == 0;
        a.rawPos = readPos ? ext.axisPos[set.axisId] : kAxisOrigin;
        const int64_t diff = int64_t(a.rawPos) - kAxisOrigin;
        a.pos = readPos ? int32_t(set.bRevRot ? diff : -diff) : 0;
        m_axisStates.push_back(a);
    }
    out = m_axisStates;
    return true;
}

bool Executor7::setLedStatus(uint8_t status) {
    QovCmd cmd(kOpLed, true);
    cmd.setByte(4, status);
    Reply reply;
    return accepted(cmd, reply);
}

// ---- run control ----

bool Executor7::setResetCount() {
    QovCmd cmd(kOpResetCount, true);
    Reply reply;
    const bool took = accepted(cmd, reply);
    std::lock_guard<std::mutex> g(m_stateMutex);
    m_baseState.markCount = 0;
    return took;
}

bool Executor7::sendCountOnce() { return addCmd(new QovCmd(kOpCountOnce, false)); }

bool Executor7::setClearCache() {
    if (m_offline || m_reMark) return true;
    QovCmd cmd(kOpClearCache, true);
    Reply reply;
    return exchange(cmd, reply);
}

bool Executor7::runControl(uint16_t param0) {
    QovCmd cmd(kOpRunCtl, true);
    cmd.setParam0(param0);
    Reply reply;
    return accepted(cmd, reply);
}

bool Executor7::setReset() {
    if (!runControl(kRunReset)) return false;
    m_stopRun = true;
    return true;
}

bool Executor7::setReady() {
    if (!runControl(kRunReady)) return false;
    m_stopRun = false;
    return true;
}

bool Executor7::setRun() {
    if (!runControl(kRunRun)) return false;
    m_stopRun = false;
    return true;
}

bool Executor7::setPauseMark() {
    QovCmd cmd(kOpPause, true);
    cmd.setParam0(kPauseOn);
    Reply reply;
    return accepted(cmd, reply);
}

bool Executor7::setResumeMark() {
    QovCmd cmd(kOpPause, true);
    Reply reply;
    return accepted(cmd, reply);
}

bool Executor7::setDevOffline() {
    QovCmd cmd(kOpOffline, true);
    cmd.setParam0(kOfflineOn);
    Reply reply;
    return accepted(cmd, reply);
}

bool Executor7::setDevOnline() {
    QovCmd cmd(kOpOffline, true);
    Reply reply;
    return accepted(cmd, reply);
}

bool Executor7::sendHardwareBlock(uint32_t bit, bool on) {
    if (bit > 31) return false;
    auto cmd = std::make_unique<QovCmd>(kOpHwBlock, false);
    cmd->setDataMaxLen(8, true);
    cmd->setNumber(0, swap32(1u << bit), 4);
    cmd->setNumber(4, swap32(uint32_t(on ? 1 : 0) << bit), 4);
    return addCmd(std::move(cmd));
}

bool Executor7::setSoftTiggerMark() {
    QovCmd cmd(kOpSoftTrigger, true);
    Reply reply;
    return accepted(cmd, reply);
}

// ---- EEPROM chunks ----

std::unique_ptr<QovCmd> Executor7::makeChunkCmd() {
    auto cmd = std::make_unique<QovCmd>(kOpEeWrite, true);
    cmd->setDataMaxLen(kChunkCmdData, false);
    return cmd;
}

Executor::ChunkReply Executor7::writeChunk(QovCmd& cmd, uint16_t addr, const uint8_t* data, size_t n) {
    cmd.setByte(kChunkAddrAt, uint8_t(addr >> 8));
    cmd.setByte(kChunkAddrAt + 1, uint8_t(addr));
    cmd.setByte(kChunkLenAt, uint8_t(n - 1));
    for (size_t i = 0; i < n; ++i) cmd.setByte(kChunkDataAt + i, data[i]);
    Reply reply;
    if (!accepted(cmd, reply) || !reply.view().has(2, 1)) return ChunkReply::kFailed;
    return reply.view().getBit(2, 0) ? ChunkReply::kBusy : ChunkReply::kWritten;
}

Executor::PrepReply Executor7::prepareRead(uint16_t addr, uint16_t len) {
    QovCmd cmd(kOpEePrepare, true);
    cmd.setParam1(addr);
    cmd.setParam2(uint16_t(len - 1));
    Reply reply;
    if (!exchange(cmd, reply)) return PrepReply::kFailed;
    const QovStateEx r = reply.view();
    const bool ready = r.has(0, 3) && r.getChar(0) == 0 && r.getBit(2, 0) == 0;
    return ready ? PrepReply::kReady : PrepReply::kBusy;
}

int Executor7::fetchChunk(Reply& reply, const uint8_t*& data) {
    QovCmd cmd(kOpEeFetch, true);
    if (!accepted(cmd, reply) || !reply.view().has(0, kFetchDataAt)) return -1;
    const size_t n = reply.view().getChar(kFetchCountAt);
    data = n + 6 <= size_t(reply.len) ? reply.bytes + QovStateEx::kHeadLen + kFetchDataAt : nullptr;
    return int(n);
}

// ---- laser and lens ----

std::unique_ptr<QovCmd> Executor7::dataCmd(uint16_t opcode, size_t n) const {
    auto cmd = std::make_unique<QovCmd>(opcode, false);
    cmd->setDataMaxLen(n, true);
    return cmd;
}

bool Executor7::sendRedSignal(bool on) {
    auto cmd = dataCmd(kOpRedQueued, 2);
    cmd->setNumber(0, on ? 1 : 0, 1);
    return addCmd(std::move(cmd));
}

bool Executor7::setRedSignal(bool on) {
    QovCmd cmd(kOpRedNow, true);
    cmd.setByte(2, on ? 1 : 0);
    Reply reply;
    return accepted(cmd, reply);
}

bool Executor7::sendLenPara(const TolmParam& tolm, bool, int32_t markType) {
    const GalvoParam& g = tolm.galvoParam;
    const bool swap = g.bUseCorFile ? g.corTerms.fileXYFlip != 0 : g.bXYFlip;
    uint32_t rx = uint32_t(g.nResolution), ry = rx;
    if (g.galvoSize > 0) {
        m_unitsPerMm = double(g.nResolution) / g.galvoSize;
        if (markType >= 100 && markType <= 199) {
            rx = uint32_t(std::min<double>(g.nResolution, std::ceil(g.nResolution * g.workSize.x / g.galvoSize)));
            ry = uint32_t(std::min<double>(g.nResolution, std::ceil(g.nResolution * g.workSize.y / g.galvoSize)));
        }
    }
    m_centre = g.nHalfRange;
    auto cmd = dataCmd(kOpLens, 8);
    cmd->setNumber(0, rx & 0xFFFF, 2);
    cmd->setNumber(2, ry & 0xFFFF, 2);
    cmd->setNumber(4, swap ? 1 : 0, 1);
    cmd->setNumber(6, (rx >> 16) & 0xFF, 1);
    cmd->setNumber(7, (ry >> 16) & 0xFF, 1);
    return addCmd(std::move(cmd));
}

bool Executor7::sendPreionFPS(const LaserParam& laser) {
    auto cmd = dataCmd(kOpPreion, 8);
    const LaserParamCO2& co2 = laser.co2Par;
    if (laser.laserType == kLaserCO2 && co2.preionEnable) {
        if (!validFreq(co2.preionFreq)) return refuse("pre-ionisation frequency", co2.preionFreq);
        cmd->setBit(0, 0, true);
        cmd->setNumber(2, tick16(kTicksPerMs / co2.preionFreq), 2);
        cmd->setNumber(4, tick16(co2.preionPw * kTicksPerUs), 2);
    } else if ((laser.laserType == kLaserYAG && laser.yagPar.fpsEnable) ||
               (laser.laserType == kLaserUV && laser.uvPar.fpsEnable)) {
        const bool yag = laser.laserType == kLaserYAG;
        cmd->setBit(0, 1, true);
        cmd->setBit(0, 2, yag ? laser.yagPar.fpsEndOpenPwm : laser.uvPar.fpsEndOpenPwm);
        cmd->setNumber(6, uint16_t(yag ? laser.yagPar.fpsTime : laser.uvPar.fpsTime), 2);
    }
    return addCmd(std::move(cmd));
}

bool Executor7::sendLightOnDelay(const PenParam& pen) {
    auto cmd = dataCmd(kOpLightOn, 4);
    cmd->setNumber(0, uint16_t(pen.openBehind), 2);
    cmd->setNumber(2, uint16_t(pen.openDelay), 2);
    return addCmd(std::move(cmd));
}

bool Executor7::sendMOSignal(bool on, uint16_t value) {
    auto cmd = dataCmd(kOpMO, 4);
    cmd->setNumber(0, on ? 1 : 0, 1);
    cmd->setNumber(2, value, 2);
    return addCmd(std::move(cmd));
}

bool Executor7::sendAPSignal(bool on) {
    auto cmd = dataCmd(kOpAP, 2);
    cmd->setNumber(0, on ? 1 : 0, 1);
    return addCmd(std::move(cmd));
}

bool Executor7::sendPRRSignal(int32_t kind, float freq, double factor) {
    if (kind != kLaserFiber && kind != kLaserMopa) return true;
    if (!validFreq(freq)) return refuse("repetition frequency", freq);
    const double v = roundAway(kTicksPerMs / freq * factor);
    if (!fitsU32(v)) return refuse("repetition factor", factor);
    auto cmd = dataCmd(kOpPRR, 8);
    cmd->setNumber(0, std::min<uint32_t>(uint32_t(v), 0xFFFF), 2);
    cmd->setNumber(2, std::min<uint32_t>(uint32_t(v), kMax24u), 3);
    return addCmd(std::move(cmd));
}

bool Executor7::sendFiberPower(int32_t kind, double, double, uint16_t power, uint16_t value) {
    if (kind != kLaserFiber && kind != kLaserMopa) return true;
    if (!validPercent(power)) return refuse("laser power", power);
    auto cmd = dataCmd(kOpFiber, 6);
    cmd->setNumber(0, uint32_t(power) * 65535 / 100, 2);
    cmd->setNumber(2, 1, 1);
    cmd->setNumber(4, value, 2);
    return addCmd(std::move(cmd));
}

bool Executor7::sendPWMSignal(const LaserParam& laser, double freq, double width, bool fps, bool flag) {
    const int32_t kind = laser.laserType;
    const bool enabled = (kind == kLaserCO2 && laser.co2Par.pwmEnable) || (kind == kLaserUV && laser.uvPar.pwmEnable) ||
                         (kind == kLaserYAG && laser.yagPar.pwmEnable) || (kind == kLaserQCW && laser.qcwPar.pwmEnable);
    uint32_t period = 0, start = 0, step = 0, high = 0;
    bool fpsBit = false;
    if (enabled) {
        if (!validFreq(freq)) return refuse("PWM frequency", freq);
        if (!std::isfinite(width) || width < 0) return refuse("PWM pulse width", width);
        const double p = roundAway(kTicksPerMs / freq);
        if (!fitsU32(p)) return refuse("PWM frequency", freq);
        period = uint32_t(p);
        const bool inverted = (kind == kLaserUV && laser.uvPar.pwmPulseInverse) ||
                              (kind == kLaserYAG && laser.yagPar.pwmPulseInverse);
        if (inverted) {
            const double P = 1000.0 / freq;
            double m = P - width;
            if (m >= P) m = P - 1;
            else if (m <= 0) m = 1;
            high = uint32_t(std::max(0.0, roundAway(m * kTicksPerUs)));
        } else {
            const double h = roundAway(width * kTicksPerUs);
            if (!fitsU32(h)) return refuse("PWM pulse width", width);
            high = uint32_t(h);
            if (kind == kLaserCO2 && laser.co2Par.fpsEnable) {
                const float T = float(period);
                const float s0 = laser.co2Par.fpsStartPower * T / 100;
                const float st = T * laser.co2Par.fpsPowerStep / 100;
                start = std::min(s0 > 0 ? uint32_t(s0) : 0u, high);
                step = st > 0 ? uint32_t(st) : 0u;
                fpsBit = fps;
            }
        }
    }
    auto cmd = dataCmd(kOpPWM1, kPwmData);
    cmd->setBit(0, 0, enabled);
    cmd->setBit(0, 2, fpsBit);
    cmd->setBit(0, 3, flag);
    cmd->setNumber(2, period, 4);
    cmd->setNumber(6, start, 4);
    cmd->setNumber(10, high, 4);
    cmd->setNumber(18, step, 4);
    return addCmd(std::move(cmd));
}

bool Executor7::sendPWM2Signal(const LaserParam& laser, double freq, double width, bool, bool flag) {
    const bool enabled = laser.laserType == kLaserQCW && laser.qcwPar.pwm2Enable;
    uint32_t period = 0, high = 0;
    if (enabled) {
        if (!validFreq(freq)) return refuse("PWM frequency", freq);
        const double p = roundAway(kTicksPerMs / freq), h = roundAway(width * kTicksPerUs);
        if (!fitsU32(p) || !fitsU32(h)) return refuse("PWM pulse width", width);
        period = uint32_t(p);
        high = uint32_t(h);
    }
    auto cmd = dataCmd(kOpPWM2, kPwmData);
    cmd->setBit(0, 0, enabled);
    cmd->setBit(0, 3, flag);
    cmd->setNumber(2, period, 4);
    cmd->setNumber(10, high, 4);
    return addCmd(std::move(cmd));
}

bool Executor7::sendDA(uint16_t opcode, double percent, bool b1, bool b2) {
    if (!validPercent(percent)) return refuse("analog value", percent);
    auto cmd = dataCmd(opcode, 16);
    cmd->setNumber(2, tick16(percent * kDaScale), 2);
    cmd->setBit(6, 0, percent != 0);
    cmd->setBit(6, 1, b1);
    cmd->setBit(6, 2, b2);
    return addCmd(std::move(cmd));
}

bool Executor7::sendDASignal(double percent, bool b1, bool b2) { return sendDA(kOpDA1, percent, b1, b2); }
bool Executor7::sendDA2Signal(double percent, bool b1, bool b2) { return sendDA(kOpDA2, percent, b1, b2); }

bool Executor7::sendMOPALaser(uint16_t value) {
    auto cmd = dataCmd(kOpMopa, 4);
    cmd->setNumber(0, kMopaKey, 2);
    cmd->setNumber(2, value, 2);
    return addCmd(std::move(cmd));
}

bool Executor7::sendLaserEffectTime(uint16_t t) {
    auto cmd = dataCmd(kOpEffect, 2);
    cmd->setNumber(0, t, 2);
    return addCmd(std::move(cmd));
}

bool Executor7::sendSisd(uint16_t opcode, uint32_t v1, uint32_t v2, uint32_t v3, bool on, size_t width) {
    auto cmd = dataCmd(opcode, width == 2 ? 8 : 14);
    cmd->setNumber(0, v1, width);
    cmd->setNumber(width, v2, width);
    cmd->setNumber(2 * width, v3, width);
    cmd->setBit(3 * width, 0, on);
    return addCmd(std::move(cmd));
}

bool Executor7::sendDA1SISD(DASISDPara p) { return sendSisd(kOpDA1Sisd, p.value1, p.value2, p.value3, p.bOn, 2); }
bool Executor7::sendDA2SISD(DASISDPara p) { return sendSisd(kOpDA2Sisd, p.value1, p.value2, p.value3, p.bOn, 2); }
bool Executor7::sendPowerSISD(PowerSISDPara p) { return sendSisd(kOpPowerSisd, p.value1, p.value2, p.value3, p.bOn, 2); }
bool Executor7::sendPWM1SISD(PWMSISDPara p) { return sendSisd(kOpPWM1Sisd, p.value1, p.value2, p.value3, p.bOn, 4); }
bool Executor7::sendPWM2SISD(PWMSISDPara p) { return sendSisd(kOpPWM2Sisd, p.value1, p.value2, p.value3, p.bOn, 4); }

// ---- extension-axis pulse moves ----

namespace {

// Slot data of the pulse command: pulses at 2 + 4k, speeds and ramp at 10 + 5k, ramp distance at 20 + 2k.
constexpr size_t kPulseData = 24;

}  // namespace

bool Executor7::sendMovePulse(int axis, bool home, bool signal, int32_t pulses, bool reverse, float start, float run,
                              uint16_t rampMs) {
    if (axis < 0 || axis >= kMoveAxes) {
        utils::Logger(utils::kLogError, kLogModule).printf("不支持的轴ID");
        return false;
    }
    const size_t k = size_t(axis);
    auto cmd = dataCmd(kOpAxisPulse, kPulseData);
    cmd->setBit(0, int(k), reverse);
    cmd->setBit(0, int(k) + 2, home);
    cmd->setBit(1, int(k), signal);
    cmd->setNumber(2 + 4 * k, uint32_t(pulses), 4);
    cmd->setNumber(10 + 5 * k, AxisProfile::speed16(start), 2);
    cmd->setNumber(12 + 5 * k, AxisProfile::speed16(run), 2);
    cmd->setNumber(14 + 5 * k, std::min<uint16_t>(rampMs, 255), 1);
    cmd->setNumber(20 + 2 * k, AxisProfile::speed16((double(start) + run) * rampMs / 1000 * 0.5), 2);
    return addCmd(std::move(cmd));
}

bool Executor7::sendAxis_03A0(const std::array<ExtAxisPar, 2>& pair, const std::array<double, 2>& distances,
                              const std::array<bool, 2>& directions) {
    auto cmd = dataCmd(kOpAxisPulse, kPulseData);
    for (size_t k = 0; k < 2; ++k) {
        const ExtAxisPar& a = pair[k];
        const AxisSetting& s = a.setting;
        const bool homing = a.mvMode == 1;
        if (homing && !s.zeroEnable) {
            utils::Logger(utils::kLogError, kLogModule).printf("%d轴零点没有使能，无法回零", int(k));
            return false;
        }
        const AxisProfile prof(a, homing);
        if (!prof.valid()) return refuse("axis pulses per mm", prof.ppm);
        const bool reverse = (homing ? s.zeroRevert : directions[k]) != s.bRevRot;
        const double pulses = homing ? AxisProfile::searchPulses(a, prof.ppm) : roundAway(distances[k]);
        if (!fitsI32(pulses)) return refuse("axis distance", distances[k]);
        cmd->setBit(0, int(k), reverse);
        cmd->setBit(0, int(k) + 2, homing);
        cmd->setBit(1, int(k), s.signalValidType == 1);
        cmd->setNumber(2 + 4 * k, uint32_t(int32_t(pulses)), 4);
        cmd->setNumber(10 + 5 * k, prof.startPulses(), 2);
        cmd->setNumber(12 + 5 * k, prof.runPulses(), 2);
        cmd->setNumber(14 + 5 * k, prof.rampByte(), 1);
        cmd->setNumber(20 + 2 * k, prof.rampDistance(), 2);
    }
    return addCmd(std::move(cmd));
}

namespace {

// The three precise-homing passes on the homing slots of a pair: slow approach the other way,
// the switch's other edge, then half speed the original way.
template <typename Send>
bool precisePasses(std::array<ExtAxisPar, 2>& pair, const std::array<bool, 2>& homing, Send send) {
    std::array<AxisSetting, 2> saved = {pair[0].setting, pair[1].setting};
    for (size_t k = 0; k < 2; ++k) {
        if (!homing[k]) continue;
        pair[k].setting.zeroRunSpeed = saved[k].zeroPreciseRunSpeed;
        pair[k].setting.zeroRevert = !saved[k].zeroRevert;
    }
    if (!send(0)) return false;
    for (size_t k = 0; k < 2; ++k)
        if (homing[k]) pair[k].setting.signalValidType = saved[k].signalValidType == 0 ? 1 : 0;
    if (!send(1)) return false;
    for (size_t k = 0; k < 2; ++k) {
        if (!homing[k]) continue;
        pair[k].setting.signalValidType = saved[k].signalValidType;
        pair[k].setting.zeroRevert = saved[k].zeroRevert;
        pair[k].setting.zeroRunSpeed = pair[k].setting.zeroRunSpeed / 2;
    }
    return send(2);
}

}  // namespace

// A negative distance moves the other way by its size; a rotary axis turns by its gear ratio.
static bool axisDistance(const ExtAxisPar& a, double distance, bool& direction, double& pulses) {
    double d = distance;
    if (a.setting.bRotAxis && a.setting.gearRatio > 0) d *= a.setting.gearRatio;
    if (!std::isfinite(d)) return false;
    if (d < 0) direction = !direction;
    pulses = std::fabs(d);
    return true;
}

bool Executor7::sendAxisMovePulse(const ExtAxisPar& axis, double distance, bool direction) {
    const int id = axis.setting.axisId;
    if (id < 0 || id >= kMoveAxes) {
        utils::Logger(utils::kLogError, kLogModule).printf("不支持的轴ID");
        return false;
    }
    double pulses = 0;
    if (!axisDistance(axis, distance, direction, pulses)) return refuse("axis distance", distance);
    const bool home = axis.mvMode == 1;
    if (!home && roundAway(pulses) == 0) return true;  // nothing to move
    std::array<ExtAxisPar, 2> pair;
    std::array<double, 2> dist = {0, 0};
    std::array<bool, 2> dir = {false, false};
    pair[size_t(id)] = axis;
    dist[size_t(id)] = pulses;
    dir[size_t(id)] = direction;
    if (!sendAxis_03A0(pair, dist, dir)) return false;
    if (!home || !axis.runData.bPreciseZero) return true;
    std::array<bool, 2> homing = {false, false};
    homing[size_t(id)] = true;
    return precisePasses(pair, homing, [&](int) { return sendAxis_03A0(pair, dist, dir); });
}

bool Executor7::sendAxisMovePulse(const ExtAxisParArray& axes, std::vector<double> distances,
                                  std::vector<bool> directions) {
    if (axes.size() != distances.size() || axes.size() != directions.size() || axes.size() > size_t(kMoveAxes)) {
        utils::Logger(utils::kLogError, kLogModule).printf("Executor7::sendAxisMovePulse %zu axes, %zu distances, %zu directions",
                                                           axes.size(), distances.size(), directions.size());
        return false;
    }
    std::array<ExtAxisPar, 2> pair;
    std::array<double, 2> dist = {0, 0};
    std::array<bool, 2> dir = {false, false};
    std::array<bool, 2> homing = {false, false};
    bool taken = false, precise = false;
    for (size_t i = 0; i < axes.size(); ++i) {
        const ExtAxisPar& a = axes[i];
        const int id = a.setting.axisId;
        // Refused as a whole: moving only some of the axes asked for would leave the job out of place.
        if (id < 0 || id >= kMoveAxes) {
            utils::Logger(utils::kLogError, kLogModule).printf("不支持的轴ID");
            return false;
        }
        if (a.mvMode == 1 && !a.setting.zeroEnable) {
            utils::Logger(utils::kLogError, kLogModule).printf("零点没有使能，无法回零");
            return false;
        }
        bool d = directions[i];
        double pulses = 0;
        if (!axisDistance(a, distances[i], d, pulses)) return refuse("axis distance", distances[i]);
        const size_t k = size_t(id);
        pair[k] = a;
        dist[k] = pulses;
        dir[k] = d;
        homing[k] = a.mvMode == 1;
        if (homing[k]) precise = a.runData.bPreciseZero;
        taken = true;
    }
    if (!taken) return true;
    if (!sendAxis_03A0(pair, dist, dir)) return false;
    if (!precise) return true;
    // The passes carry the homing axes only: a plain move of the same call is not repeated.
    std::array<double, 2> none = {0, 0};
    std::array<ExtAxisPar, 2> passPair = pair;
    for (size_t k = 0; k < 2; ++k)
        if (!homing[k]) passPair[k] = ExtAxisPar();
    return precisePasses(passPair, homing, [&](int) { return sendAxis_03A0(passPair, none, dir); });
}

// ---- fly marking, watchdog, galvo box, equal scale, bitmap ----

bool Executor7::sendStartFlyMark(bool on) {
    auto cmd = dataCmd(kOpFlyStart, 2);
    cmd->setNumber(0, on ? 1 : 0, 1);
    return addCmd(std::move(cmd));
}

bool Executor7::sendBoundaryLength(uint32_t n) {
    if (n > kMax24u) return refuse("boundary length", n);
    auto cmd = dataCmd(kOpBoundary, 4);
    cmd->setNumber(0, n, 3);
    return addCmd(std::move(cmd));
}

bool Executor7::sendEncoderParam(const FlyParam& fly) {
    const size_t e = fly.encoderIndex == 0 || fly.encoderIndex == 1 ? size_t(fly.encoderIndex) : 0;
    const double res = roundAway(double(fly.encoderRes[e]) / 1000 * m_unitsPerMm * 65536);
    const double speed = roundAway(double(fly.refSpeed) * m_unitsPerMm * 32768 * 1000 / 120000000);
    if (!fitsI32(res) || !fitsI32(speed)) return refuse("encoder resolution or speed", fly.encoderRes[e]);
    auto cmd = dataCmd(kOpEncoder, 12);
    cmd->setNumber(0, uint32_t(int32_t(res)), 4);
    cmd->setNumber(4, e + 1, 1);
    cmd->setBit(6, 0, fly.encoderOn != 0);
    cmd->setBit(6, 1, fly.encoderFlagA[e]);
    cmd->setBit(6, 2, fly.encoderFlagB[e]);
    cmd->setNumber(7, uint32_t(int32_t(speed)), 4);
    return addCmd(std::move(cmd));
}

bool Executor7::sendTriggerParam(const FlyParam& fly) {
    const double start = fly.startMode == 2 ? double(std::round(fly.startTime * 1000.f))
                                            : roundAway(double(fly.startDist) * m_unitsPerMm);
    const double stop = fly.stopMode == 2 ? double(std::round(fly.stopTime * 1000.f))
                                          : roundAway(double(fly.stopDist) * m_unitsPerMm);
    const double offset = roundAway(double(fly.trigOffset) * m_unitsPerMm);
    if (!fitsI32(start) || !fitsI32(stop) || !fitsI32(offset)) return refuse("trigger distance", fly.trigOffset);
    auto cmd = dataCmd(kOpTrigger, 12);
    cmd->setBit(0, 0, fly.startMode != 0);
    cmd->setBit(0, 1, fly.startMode == 2);
    cmd->setBit(0, 2, fly.stopMode != 0);
    cmd->setBit(0, 3, fly.stopMode == 2);
    cmd->setBit(0, 4, fly.trigBit);
    if (fly.startMode != 0) cmd->setNumber(1, uint32_t(int32_t(start)) & kMax24u, 3);
    if (fly.stopMode != 0) cmd->setNumber(4, uint32_t(int32_t(stop)), 4);
    cmd->setNumber(8, uint32_t(int32_t(offset)), 4);
    return addCmd(std::move(cmd));
}

bool Executor7::setWatchDog(bool on, uint16_t t) {
    QovCmd cmd(kOpWatchDog, true);
    cmd.setByte(4, on ? 1 : 0);
    cmd.setParam2(t);
    Reply reply;
    return accepted(cmd, reply);  // a card that answers with a refusal has no watchdog running
}

bool Executor7::sendGalvoBoxParam(const GalvoParam& galvo) {
    const GalvoBox& b = galvo.boxCorPar;
    const float unit = float(kBoxUnit);
    float t[10] = {};
    t[0] = (float(b.trapeX) - 1) * unit;
    t[1] = (float(b.trapeY) - 1) * unit;
    t[2] = (float(b.bucketX) - 1) * unit;
    t[3] = (float(b.bucketY) - 1) * unit;
    const float sx = galvo.bXInvert ? -1.f : 1.f, sy = galvo.bYInvert ? -1.f : 1.f;
    const float u = galvo.bXYFlip ? 0.f : 1.f, w = galvo.bXYFlip ? 1.f : 0.f;
    const float SX = float(b.scaleX) / 100, SY = float(b.scaleY) / 100;
    const float px = float(b.prrlX) - 1, py = float(b.prrlY) - 1;
    const float ux = sx * u, wx = sx * w, wy = sy * w, uy = sy * u;
    t[4] = (SX * ux + px * SY * wx) * unit;
    t[5] = (SY * wx + py * SX * ux) * unit;
    t[6] = (SX * wy + px * SY * uy) * unit;
    t[7] = (SY * uy + py * SX * wy) * unit;
    auto cmd = dataCmd(kOpGalvoBox, 20);
    for (size_t i = 0; i < 10; ++i) {
        if (!fitsI32(t[i])) return refuse("galvo box term", t[i]);
        cmd->setNumber(2 * i, uint16_t(uint32_t(int32_t(t[i]))), 2);
    }
    return addCmd(std::move(cmd));
}

void RevertEquiscaleData(GalvoEquiScale& scale, bool y) {
    for (double& v : y ? scale.setValY : scale.setValX) v = -v;
    for (double& v : y ? scale.actualValY : scale.actualValX) v = -v;
}

namespace {

constexpr double kEquiTolerance = 0.001;

struct EquiPoint {
    double s = 0, a = 0;
};

bool apart(const EquiPoint& p, const EquiPoint& q) {
    return std::fabs(p.s - q.s) > kEquiTolerance && std::fabs(p.a - q.a) > kEquiTolerance;
}

// One pair of lists; each pair starts its walk afresh, so the X lists never steer the Y lists.
void checkEquiPair(std::vector<double>& set, std::vector<double>& actual, double h) {
    std::vector<EquiPoint> out;
    // An edge point can coincide with a listed point; a point twice would give a slope of 0/0.
    auto append = [&out](EquiPoint p) {
        if (out.empty() || std::fabs(out.back().s - p.s) > kEquiTolerance ||
            std::fabs(out.back().a - p.a) > kEquiTolerance)
            out.push_back(p);
    };
    EquiPoint last, below;
    bool belowPending = false;
    for (size_t i = 0; i < set.size() && i < actual.size(); ++i) {
        const EquiPoint p{set[i], actual[i]};
        if (p.s < -h || p.a < -h) {
            belowPending = true;
            below = p;
        } else if (p.s > h || p.a > h) {
            if (apart(p, last)) {
                const double m = float((p.s - last.s) / (p.a - last.a));
                double t = (h - last.a) * m + last.s, u = h;
                if (t > h) {
                    t = h;
                    u = last.a + (h - last.s) / m;
                }
                append({t, u});
            }
            break;
        } else {
            if (belowPending) {
                belowPending = false;
                if (apart(p, below)) {
                    const double m = float((p.s - below.s) / (p.a - below.a));
                    double t = (-h - p.a) * m + p.s, u = -h;
                    if (t < -h) {
                        t = -h;
                        u = p.a + (-h - p.s) / m;
                    }
                    append({t, u});
                }
            }
            if (apart(p, last)) append(p);
        }
        last = p;
    }
    set.clear();
    actual.clear();
    for (const EquiPoint& p : out) {
        set.push_back(p.s);
        actual.push_back(p.a);
    }
}

}  // namespace

void CheckEquiscaleData(GalvoEquiScale& scale, double size) {
    const double h = size / 2;
    checkEquiPair(scale.setValX, scale.actualValX, h);
    checkEquiPair(scale.setValY, scale.actualValY, h);
}

bool Executor7::sendEquiScaleLists(uint16_t opcode, const std::vector<double>& set, const std::vector<double>& actual,
                                   const GalvoParam& galvo) {
    auto units = [&galvo](double v) {
        const double u = v * galvo.unitsPerMm + galvo.nHalfRange + 0.01;
        return uint32_t(std::clamp(std::isfinite(u) ? std::trunc(u) : 0.0, 0.0, double(galvo.nResolution)));
    };
    auto begin = dataCmd(opcode, 10);
    begin->setNumber(0, kEquiBegin, 1);
    bool ok = addCmd(std::move(begin));
    for (size_t i = 0; i < set.size() && i < actual.size(); ++i) {
        auto cmd = dataCmd(opcode, 10);
        cmd->setNumber(0, kEquiPoint, 1);
        cmd->setNumber(2, units(set[i]) & kMax24u, 3);
        cmd->setNumber(5, units(actual[i]) & kMax24u, 3);
        if (i > 0) {
            const double da = actual[i] - actual[i - 1];
            const float slope = std::fabs(da) > 1e-12 ? float((set[i] - set[i - 1]) / da) : 1.f;
            const double v = std::trunc(double(slope) * kSlopeUnit);
            cmd->setNumber(8, uint16_t(uint32_t(int32_t(std::clamp(v, -32768.0, 65535.0)))), 2);
        }
        ok = addCmd(std::move(cmd)) && ok;
    }
    auto end = dataCmd(opcode, 10);
    end->setNumber(0, kEquiEnd, 1);
    return addCmd(std::move(end)) && ok;
}

bool Executor7::sendGalvoEquiScaleParam(const GalvoParam& galvo) {
    if (!galvo.equiCorPar.bEquiScaleCor) return true;
    GalvoEquiScale scale = galvo.equiCorPar;
    if (galvo.bXInvert) RevertEquiscaleData(scale, false);
    if (galvo.bYInvert) RevertEquiscaleData(scale, true);
    CheckEquiscaleData(scale, galvo.galvoSize);
    const uint16_t flip = galvo.bXYFlip ? 1 : 0;
    bool ok = sendEquiScaleLists(uint16_t(kOpEquiScale + flip), scale.setValX, scale.actualValX, galvo);
    ok = sendEquiScaleLists(uint16_t(kOpEquiScale + 1 - flip), scale.setValY, scale.actualValY, galvo) && ok;
    return ok;
}

bool Executor7::sendBitmapMode(bool on) {
    auto cmd = dataCmd(kOpBitmapMode, 2);
    cmd->setNumber(0, on ? 1 : 0, 1);
    return addCmd(std::move(cmd));
}

bool Executor7::sendBitmapLight(const uint8_t* levels, size_t n) {
    if (n > kMaxBitmapLevels || (n > 0 && levels == nullptr)) return refuse("bitmap levels", double(n));
    auto cmd = dataCmd(kOpBitmapLight, 10);
    for (size_t i = 0; i < n; ++i) cmd->setBit(i / 8, int(i % 8), levels[i] != 0);
    return addCmd(std::move(cmd));
}

// ---- motion axes, linkage and follow ----

namespace {

constexpr int kMaxMaskAxis = 5;  // the axis mask is bit axisId + 2 of one byte

bool motionAxisOk(const AxisSetting& s) { return s.axisId >= 0 && s.axisId <= kMaxMaskAxis; }
uint8_t axisMask(const AxisSetting& s) { return uint8_t(1u << (s.axisId + 2)); }

}  // namespace

bool Executor7::sendMotionAxisSetPar(const AxisSetting& s) {
    if (!motionAxisOk(s)) return refuse("motion axis", s.axisId);
    const double ppm = double(float(s.pitchPulse) / s.screwPitch);
    const double v[3] = {std::trunc(s.maxStartSpeed * ppm), std::trunc(s.maxRunSpeed * ppm),
                         std::trunc(s.maxAccSpeed * ppm)};
    for (double x : v)
        if (!(x >= 0 && x <= kMax24u)) return refuse("motion axis speed", x);
    auto cmd = dataCmd(kOpMaSetPar, 16);
    cmd->setNumber(0, axisMask(s), 1);
    cmd->setNumber(1, s.signalValidType == 1 ? 1 : 0, 1);
    for (size_t i = 0; i < 3; ++i) cmd->setNumber(6 + 3 * i, uint32_t(v[i]), 3);
    return addCmd(std::move(cmd));
}

bool Executor7::sendMotionAxisMove(uint16_t opcode, const AxisSetting& s, int32_t d, uint32_t u1, uint32_t u2,
                                   uint32_t u3, uint32_t u4, bool neg) {
    if (!motionAxisOk(s)) return refuse("motion axis", s.axisId);
    int64_t dist = d;
    if (neg) dist = -dist;
    if (s.bRevRot) dist = -dist;
    const uint64_t size = uint64_t(dist < 0 ? -dist : dist);
    if (size > kMax24u) return refuse("motion axis distance", double(d));
    for (uint32_t u : {u1, u2, u3, u4})
        if (u > kMax24u) return refuse("motion axis speed", u);
    auto cmd = dataCmd(opcode, 16);
    cmd->setNumber(0, axisMask(s) | (dist < 0 ? 0x80 : 0), 1);
    cmd->setNumber(1, uint32_t(size), 3);
    cmd->setNumber(4, u1, 3);
    cmd->setNumber(7, u2, 3);
    cmd->setNumber(10, u4, 3);  // the card takes the fourth value before the third
    cmd->setNumber(13, u3, 3);
    return addCmd(std::move(cmd));
}

bool Executor7::sendMotionAxisJoinMove(const AxisSetting& s, int32_t d, uint32_t u1, uint32_t u2, uint32_t u3,
                                       uint32_t u4, bool neg) {
    return sendMotionAxisMove(kOpMaJoinMove, s, d, u1, u2, u3, u4, neg);
}

bool Executor7::sendMotionAxisAloneMove(const AxisSetting& s, int32_t d, uint32_t u1, uint32_t u2, uint32_t u3,
                                        uint32_t u4, bool neg) {
    return sendMotionAxisMove(kOpMaAloneMove, s, d, u1, u2, u3, u4, neg);
}

bool Executor7::sendMotionAxisRcvFlag(bool on) {
    auto cmd = dataCmd(kOpMaRcvFlag, 2);
    cmd->setBit(0, 0, on);
    return addCmd(std::move(cmd));
}

bool Executor7::sendMotionAxisJoinEnergy(uint32_t a, uint32_t b, uint32_t c, uint8_t d, uint32_t e) {
    for (uint32_t v : {a, b, c, e})
        if (v > kMax24u) return refuse("axis energy value", v);
    auto cmd = dataCmd(kOpMaJoinEnergy, 14);
    cmd->setNumber(0, a, 3);
    cmd->setNumber(3, b, 3);
    cmd->setNumber(6, c, 3);
    cmd->setNumber(9, d, 1);
    cmd->setNumber(10, e, 3);
    return addCmd(std::move(cmd));
}

bool Executor7::sendMotionAxisRunFlag(uint8_t a, bool b, uint32_t n) {
    auto cmd = dataCmd(kOpMaRunFlag, 2);
    cmd->setNumber(0, uint8_t(a + (b ? 2 : 0) + ((n * 4) & 0x7C)), 1);
    return addCmd(std::move(cmd));
}

bool Executor7::sendLinkage(uint16_t opcode, const AxisMoveParam (&p)[4]) {
    auto cmd = dataCmd(opcode, 18);
    for (size_t i = 0; i < 4; ++i) {
        cmd->setNumber(4 * i, uint32_t(p[i].value), 4);
        cmd->setBit(16, int(i), p[i].on);
    }
    return addCmd(std::move(cmd));
}

bool Executor7::sendAxisLinkageXYZR(AxisMoveParam p0, AxisMoveParam p1, AxisMoveParam p2, AxisMoveParam p3) {
    const AxisMoveParam p[4] = {p0, p1, p2, p3};
    return sendLinkage(kOpLinkXYZR, p);
}

bool Executor7::sendAxisLinkageABCD(AxisMoveParam p0, AxisMoveParam p1, AxisMoveParam p2, AxisMoveParam p3) {
    const AxisMoveParam p[4] = {p0, p1, p2, p3};
    return sendLinkage(kOpLinkABCD, p);
}

bool Executor7::sendAxisLinkageParam(AxisLinkageParam p) {
    const double ticks = std::trunc(double(p.time) / kLinkTick);
    if (!fitsU32(ticks)) return refuse("linkage time", p.time);
    auto cmd = dataCmd(kOpLinkParam, 10);
    cmd->setNumber(0, uint32_t(ticks), 4);
    for (int i = 0; i < 3; ++i) cmd->setBit(4, i, p.flags[i]);
    cmd->setNumber(6, p.value1, 2);
    cmd->setNumber(8, p.value2, 2);
    return addCmd(std::move(cmd));
}

bool Executor7::sendEnableAxis(AxisEnableParam p) {
    auto cmd = dataCmd(kOpEnableAxisQ, 4);
    for (int i = 0; i < 8; ++i) {
        cmd->setBit(0, i, p.groups[0][i]);
        cmd->setBit(2, i, p.groups[1][i]);
    }
    return addCmd(std::move(cmd));
}

bool Executor7::sendLinkageToZero(uint16_t opcode, const AxisMoveZeroParam (&z)[4]) {
    auto cmd = dataCmd(opcode, 18);
    for (size_t i = 0; i < 4; ++i) {
        cmd->setNumber(4 * i, uint32_t(z[i].value), 4);
        cmd->setBit(16, int(i), z[i].on);
        cmd->setBit(17, int(i), z[i].mode == 1);
    }
    return addCmd(std::move(cmd));
}

bool Executor7::sendAxisLinkageXYZRToZero(AxisMoveZeroParam z0, AxisMoveZeroParam z1, AxisMoveZeroParam z2,
                                          AxisMoveZeroParam z3) {
    const AxisMoveZeroParam z[4] = {z0, z1, z2, z3};
    return sendLinkageToZero(kOpLinkXYZRZero, z);
}

bool Executor7::sendAxisLinkageABCDToZero(AxisMoveZeroParam z0, AxisMoveZeroParam z1, AxisMoveZeroParam z2,
                                          AxisMoveZeroParam z3) {
    const AxisMoveZeroParam z[4] = {z0, z1, z2, z3};
    return sendLinkageToZero(kOpLinkABCDZero, z);
}

bool Executor7::sendAxisLinkageToZeroTime(float t) {
    const double ticks = std::trunc(double(t) / kLinkTick);
    if (!fitsU32(ticks)) return refuse("linkage time", t);
    auto cmd = dataCmd(kOpLinkZeroTime, 4);
    cmd->setNumber(0, uint32_t(ticks), 4);
    return addCmd(std::move(cmd));
}

bool Executor7::immediateBits(uint16_t opcode, const bool* bits, size_t n) {
    QovCmd cmd(opcode, true);
    for (size_t i = 0; i < n; ++i) cmd.setBit(i / 8, int(i % 8), bits[i]);
    Reply reply;
    return accepted(cmd, reply);
}

bool Executor7::setClearAxisPulse(AxisClearParam p) { return immediateBits(kOpClearPulse, p.axes, 8); }
bool Executor7::setAxisConfig(AxisConfigParam p) { return immediateBits(kOpAxisConfig, &p.groups[0][0], 32); }

bool Executor7::setEnableAxis(AxisEnableParam p) {
    QovCmd cmd(kOpEnableAxisNow, true);
    for (int i = 0; i < 8; ++i) {
        cmd.setBit(0, i, p.groups[0][i]);
        cmd.setBit(2, i, p.groups[1][i]);
    }
    Reply reply;
    return accepted(cmd, reply);
}

bool Executor7::setAxisLinkageStopParam(AxisStopParam p) {
    QovCmd cmd(kOpLinkStopParam, false);
    cmd.setDataMaxLen(18, false);
    for (size_t i = 0; i < 8; ++i) cmd.setNumber(2 + 2 * i, p.values[i], 2);
    Reply reply;
    return accepted(cmd, reply);
}

bool Executor7::setAxisLinkageStop() {
    QovCmd cmd(kOpLinkStop, true);
    Reply reply;
    return accepted(cmd, reply);
}

bool Executor7::setHandwheelParam(bool on, uint32_t n) {
    QovCmd cmd(kOpHandwheel, true);
    cmd.setBit(0, 0, on);
    cmd.setNumber(1, n, 4);
    Reply reply;
    return accepted(cmd, reply);
}

bool Executor7::setSwitchSweepChannel(bool on) {
    QovCmd cmd(kOpSweep, true);
    cmd.setBit(0, 0, on);
    Reply reply;
    return accepted(cmd, reply);
}

bool Executor7::getAxisStatesEx(const std::vector<AxisSetting>& settings, std::vector<AxisState>& out, bool readPos) {
    if (!isEnable()) return false;
    QovCmd cmd(kOpAxisStatesEx, true);
    Reply reply;
    if (!accepted(cmd, reply) || !reply.view().has(0, 2 + 5 * size_t(kMotionAxes))) return false;
    const QovStateEx r = reply.view();
    out.clear();
    for (const AxisSetting& set : settings) {
        if (set.axisId < 0 || set.axisId >= kMotionAxes) continue;
        const size_t at = 2 + 5 * size_t(set.axisId);
        const uint8_t s = r.getChar(at);
        AxisState a;
        a.axisId = uint32_t(set.axisId);
        a.state0 = (s & 1) == 0;
        a.state1 = (s & 2) == 0;
        a.limitA = (s & 4) == 0;
        a.limitB = (s & 8) == 0;
        // First byte: bit 4 clear; second byte: bit 7.
        uint8_t valid[2] = {uint8_t((s & 0x10) == 0 ? 1 : 0), uint8_t((s >> 7) & 1)};
        std::memcpy(&a.valid, valid, sizeof valid);
        if (readPos) {
            a.rawPos = r.get4Char(at + 1);
            const int64_t diff = int64_t(a.rawPos) - kAxisOrigin;
            a.pos = int32_t(set.bRevRot ? diff : -diff);
        }
        out.push_back(a);
    }
    return true;
}

int Executor7::setDataTransmit(const uint8_t* data, size_t n, bool flag, uint8_t* reply, size_t max) {
    if (n > kMaxTransmit || max > kMaxTransmit || (n > 0 && data == nullptr) || m_transfer == nullptr) return -1;
    QovCmd cmd(kOpTransmit, false);
    cmd.setDataMaxLen(n, true);
    cmd.setData(0, data, n, true);
    cmd.setByte(3, flag ? 1 : 0);
    std::vector<uint8_t> answer(kTransmitReply, 0);
    int len = int(answer.size());
    if (!m_transfer->writeAndReadCmd(cmd.buffer(), cmd.length(), answer.data(), len, true) || len < 4) return -1;
    const size_t k = answer[2];
    if (size_t(len) - 4 < k) return -1;
    if (reply != nullptr) std::memcpy(reply, answer.data() + 4, std::min(k, max));
    return int(k);
}

bool Executor7::sendAxis_03B1(int nibble, uint32_t count, bool low, bool useX, bool power, Point2dConcept<int> point,
                              uint32_t steps, bool powerOn, float scale, const PenParam& pen, const LaserParam& laser) {
    if (steps > kMax24u) return refuse("follow steps", steps);
    uint32_t value = 0;
    bool hasValue = false, isDa = false, isPwm = false;
    if (power && powerOn) {
        if (!validFreq(pen.laserFreq)) return refuse("laser frequency", pen.laserFreq);
        const float s = scale;
        const float P = float(pen.laserPower) * s;
        const double period = 1000.0 / pen.laserFreq;
        auto pwmFromWidth = [&](double w) {
            double o = s * w;
            if (o > period || std::fabs(o - period) < 0.001) o = period - 1;
            else if (o < 1) o = 1;
            return roundAway(o * kTicksPerUs);
        };
        double v = 0;
        switch (laser.laserType) {
        case kLaserCO2:
            if (laser.co2Par.daEnable) {
                v = roundAway(calcPower(laser.co2Par.daPowerMap, P) * kDaScale);
                isDa = true;
            } else {
                v = roundAway(calcPower(laser.co2Par.powerMap, P) / 100.0 * period * kTicksPerUs);
                isPwm = true;
            }
            break;
        case kLaserYAG:
            if (laser.yagPar.daEnable) {
                v = roundAway(calcCurrentPower(laser.yagPar.daCurrentMap, s * pen.current) * kDaScale);
                isDa = true;
            } else {
                const double w = laser.yagPar.pwmPulseInverse ? period - pen.pulseWidth : pen.pulseWidth;
                v = pwmFromWidth(w);
                isPwm = true;
            }
            break;
        case kLaserFiber:
            v = double(uint32_t(calcPower(laser.fiberPar.powerMap, P)) * 65535 / 100);
            break;
        case kLaserMopa:
            v = double(uint32_t(calcPower(laser.mopaPar.powerMap, P)) * 65535 / 100);
            break;
        case kLaserUV:
            if (laser.uvPar.daEnable) {
                v = roundAway(calcCurrentPower(laser.uvPar.daCurrentMap, s * pen.current) * kDaScale);
                isDa = true;
            } else {
                double w = laser.uvPar.powerEnable ? pen.laserPower / 100.0 * period : pen.pulseWidth;
                if (laser.uvPar.pwmPulseInverse) w = period - w;
                v = pwmFromWidth(w);
                isPwm = true;
            }
            break;
        case 5:
            v = roundAway(std::trunc(float(pen.mopaPulse) * s) / 100 * period * kTicksPerUs);
            isPwm = true;
            break;
        case kLaserQCW:
            if (laser.qcwPar.daEnable) {
                v = roundAway(calcPower(laser.qcwPar.daPowerMap, P) * kDaScale);
                isDa = true;
            } else {
                v = roundAway(double(s) * pen.pulseWidth * kTicksPerUs);
                isPwm = true;
            }
            break;
        default: break;
        }
        if (!fitsU32(v)) return refuse("follow power value", v);
        value = uint32_t(v);
        // Sent only when it changed for this card: the card keeps the last value it was given.
        hasValue = value != m_lastFollowPower;
        if (hasValue) m_lastFollowPower = value;
    }
    auto cmd = dataCmd(kOpFollow, 18);
    cmd->setNumber(0, steps, 3);
    cmd->setNumber(5, uint32_t(useX ? point.x : point.y) & kMax24u, 3);
    cmd->setBit(8, 0, !useX);
    cmd->setBit(8, 2, true);
    cmd->setBit(8, 4, hasValue);
    cmd->setBit(8, 5, hasValue && isDa);
    cmd->setBit(8, 6, hasValue && isPwm);
    cmd->setBit(8, 7, power);
    cmd->setNumber(9, uint8_t(nibble * 16 + (low ? 1 : 0)), 1);
    cmd->setNumber(10, count, 4);
    if (hasValue) cmd->setNumber(14, value, 4);
    return addCmd(std::move(cmd));
}

// ---- ports ----

bool Executor7::sendMarkInport(uint32_t inputMask, uint32_t levelMask, uint16_t filterTime, bool flag) {
    auto cmd = dataCmd(kOpMarkInport, 12);
    cmd->setNumber(0, le32(inputMask), 4);
    cmd->setNumber(4, le32(levelMask), 4);
    cmd->setNumber(8, filterTime, 2);
    cmd->setBit(10, 0, flag);
    return addCmd(std::move(cmd));
}

std::array<uint8_t, 12> Executor7::gpoRecord(const GpoPar& gpo) const {
    std::array<uint8_t, 12> r{};
    const bool timed = gpo.delayMode == 1;
    const double delay = timed ? double(gpo.delayValue) * 1000 : roundAway(gpo.delayValue * m_unitsPerMm);
    const uint32_t d = uint32_t(delay), t = uint32_t(uint64_t(gpo.outTime) * 1000);
    r[0] = uint8_t((gpo.bEnable ? 1 : 0) | (timed ? 2 : 0) | (gpo.bLevel ? 4 : 0));
    r[2] = uint8_t(gpo.index);
    for (int i = 0; i < 4; ++i) {
        r[size_t(4 + i)] = uint8_t(d >> (24 - 8 * i));
        r[size_t(8 + i)] = uint8_t(t >> (24 - 8 * i));
    }
    return r;
}

namespace {

// Ranges of an output-pulse record: a port of the 32-bit word, times that fit once scaled.
bool gpoFits(const GpoPar& gpo, double unitsPerMm) {
    const double delay = gpo.delayMode == 1 ? double(gpo.delayValue) * 1000 : gpo.delayValue * unitsPerMm + 0.5;
    return gpo.index >= 0 && gpo.index <= 31 && delay <= 4294967295.0 && uint64_t(gpo.outTime) * 1000 <= 0xFFFFFFFFu;
}

}  // namespace

bool Executor7::setGpoPar(const GpoPar& gpo) {
    if (!gpoFits(gpo, m_unitsPerMm)) return refuse("output pulse of port", gpo.index);
    QovCmd cmd(kOpGpoNow, true);
    cmd.setDataMaxLen(12, false);
    const auto rec = gpoRecord(gpo);
    cmd.setData(0, rec.data(), rec.size(), true);
    Reply reply;
    return exchange(cmd, reply);
}

bool Executor7::sendGpoPar(const GpoPar& gpo) {
    if (!gpoFits(gpo, m_unitsPerMm)) return refuse("output pulse of port", gpo.index);
    auto cmd = dataCmd(kOpGpoQueued, 12);
    const auto rec = gpoRecord(gpo);
    cmd->setData(0, rec.data(), rec.size(), true);
    return addCmd(std::move(cmd));
}

bool Executor7::setOutPortStateAll(uint32_t mask, uint32_t levels) {
    DevInfo info;
    info.boardCode = m_sysInfo.code();
    adjustDataByDevInfo(info, kOpOutAllNow, &mask, &levels);
    QovCmd cmd(kOpOutAllNow, true);
    cmd.setNumber(0, le32(mask), 4);
    cmd.setNumber(4, le32(levels), 4);
    Reply reply;
    return exchange(cmd, reply);
}

bool Executor7::sendOutPortStateAll(uint32_t mask, uint32_t levels) {
    auto cmd = dataCmd(kOpOutAllQueued, 8);
    cmd->setNumber(0, le32(mask), 4);
    cmd->setNumber(4, le32(levels), 4);
    return addCmd(std::move(cmd));
}

namespace {

GpoPar pulseOf(uint32_t port, bool level, uint32_t outTime) {
    GpoPar g;
    g.bEnable = true;
    g.index = int32_t(port);
    g.bLevel = level;
    g.outTime = outTime;
    g.delayMode = 1;
    g.delayValue = 0;
    return g;
}

}  // namespace

bool Executor7::setOutPortState(uint32_t port, bool level, uint32_t outTime) {
    if (port > 31) return refuse("output port", port);
    if (outTime != 0) return setGpoPar(pulseOf(port, level, outTime));
    return setOutPortStateAll(1u << port, uint32_t(level ? 1 : 0) << port);
}

bool Executor7::sendOutPortState(uint32_t port, bool level, uint32_t outTime) {
    if (port > 31) return refuse("output port", port);
    if (outTime != 0) return sendGpoPar(pulseOf(port, level, outTime));
    return sendOutPortStateAll(1u << port, uint32_t(level ? 1 : 0) << port);
}

bool Executor7::setOutPortBuzzer(uint32_t port, bool on) {
    if (port > 31) return refuse("buzzer port", port);
    QovCmd cmd(kOpBuzzer, true);
    cmd.setNumber(0, le32(1u << port), 4);
    cmd.setNumber(4, le32(on ? 1 : 0), 4);
    Reply reply;
    return exchange(cmd, reply);
}

bool Executor7::setGpiFilter(uint32_t input, uint32_t filterTime) {
    if (input > 31) return refuse("input port", input);
    QovCmd cmd(kOpGpiFilter, true);
    cmd.setNumber(0, le32(1u << input), 4);
    cmd.setNumber(4, filterTime, 4);
    Reply reply;
    return accepted(cmd, reply);
}

// ---- stand-alone memory ----

bool Executor7::getOfflineRamSize(uint32_t& size) {
    QovCmd cmd(kOpRamSize, true);
    Reply reply;
    if (!accepted(cmd, reply) || !reply.view().has(2, 4)) return false;
    size = reply.view().get4Char(2);
    return true;
}

bool Executor7::sendOfflineParam(std::vector<OfflineParam> table) {
    table.resize(size_t(kOfflineDocs));
    bool ok = true;
    for (size_t k = 0; k < 4; ++k) {
        const OfflineParam& e = table[2 * k];
        const OfflineParam& f = table[2 * k + 1];
        auto cmd = dataCmd(uint16_t(kOpDocTable + k), 16);
        cmd->setNumber(0, le32(e.inputMask), 4);
        cmd->setNumber(4, e.startOffset / 2, 4);
        cmd->setNumber(8, le32(f.inputMask), 4);
        cmd->setNumber(12, f.startOffset / 2, 4);
        ok = addCmd(std::move(cmd)) && ok;
    }
    getOfflineCmdSize(m_paramBlockSize);
    return ok;
}

bool Executor7::sendOfflineBlock(uint16_t filterTime, uint32_t inputMask, bool flag) {
    auto cmd = dataCmd(kOpOfflineBlock, 8);
    cmd->setNumber(0, le32(inputMask), 4);
    cmd->setNumber(4, filterTime, 2);
    cmd->setBit(6, 0, flag);
    return addCmd(std::move(cmd));
}

bool Executor7::sendOfflineStopIo(uint32_t first, uint32_t second) {
    auto cmd = dataCmd(kOpStopIo, 8);
    cmd->setNumber(0, le32(first), 4);
    cmd->setNumber(4, le32(second), 4);
    return addCmd(std::move(cmd));
}

bool Executor7::sendOfflineWarnIo(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
    auto cmd = dataCmd(kOpWarnIo, 16);
    const uint32_t v[4] = {a, b, c, d};
    for (size_t i = 0; i < 4; ++i) cmd->setNumber(4 * i, le32(v[i]), 4);
    return addCmd(std::move(cmd));
}

bool Executor7::sendSramBack() {
    auto cmd = dataCmd(kOpSramBack, 4);
    cmd->setNumber(0, m_paramBlockSize / 2, 4);
    return addCmd(std::move(cmd));
}

bool Executor7::setOfflineClearFile(uint32_t addr) {
    if (addr > kFlashLastSector || addr % kFlashSector != 0) return false;
    QovCmd cmd(kOpErase, true);
    cmd.setByte(4, kFlashEraseSector);
    cmd.setNumber(1, addr, 3);
    Reply reply;
    return accepted(cmd, reply);
}

bool Executor7::setOfflineWriteOnePage(uint16_t pageCount, uint16_t pageNo, uint32_t addr, const uint8_t* data,
                                       uint16_t len) {
    if (addr % kFlashPage != 0 || addr > kFlashLastPage || len % kFlashPage != 0 || (len > 0 && data == nullptr))
        return false;
    QovCmd cmd(kOpPage, false);
    cmd.setDataMaxLen(size_t(len) + 4, false);
    cmd.setNumber(0, pageCount, 2);
    cmd.setNumber(2, pageNo, 2);
    cmd.setData(4, data, len, true);
    waitForEnoughCache(kWriteRoom);
    Reply reply;
    // A card that refuses the page says so in its status byte.
    return exchange(cmd, reply, false) && reply.view().getChar(0) == 0;
}

void Executor7::modifyOfflineAddr(QovCmd& cmd, const std::vector<uint32_t>& docStarts) {
    if (docStarts.size() != size_t(kOfflineDocs)) return;
    const int k = int(cmd.opcode()) - kOpDocTable;
    if (k < 0 || k > 3) return;
    cmd.setNumber(4, docStarts[size_t(2 * k)] / 2, 4);
    cmd.setNumber(12, docStarts[size_t(2 * k + 1)] / 2, 4);
}

bool Executor7::getOfflineCmdSize(uint32_t& size) {
    size = uint32_t(m_offlineList.sizeBuf());
    return true;
}
