// Protocol V7 encoding: motion and delays, identification, mode and state queries, run control
// and the EEPROM chunk commands.
#include "executor/executor7.h"

#include "param/axisParam.h"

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
