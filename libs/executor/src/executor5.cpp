// The operations of V5 cards: motion and pauses, identification, mode and state, run control,
// laser and lens, the paired extension axes, ports, stand-alone memory and the EEPROM chunks.
// Each checks its arguments, converts them to the card's units and hands them to the V5 encoders.
#include "executor/executor5.h"

#include "axisProfile.h"
#include "cardNumbers.h"
#include "protocol5.h"

#include "param/axisParam.h"
#include "param/penParam.h"
#include "param/tolmParam.h"
#include "utils/logger.h"
#include "utils/thread.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

using namespace protocol5;
using cardnum::fitsU16;
using cardnum::roundAway;

namespace {

// 1 MiB, the size getOfflineRamSize reports without asking the card.
constexpr uint32_t kV5RamSize = 1048576;
constexpr uint32_t kWriteRoom = 65536;

// Keeps the two's-complement bits, so a signed step fits the card's unsigned field: -1 becomes
// 65535 and -100 becomes 65436.
uint16_t low16(int32_t v) { return uint16_t(uint32_t(v) & 0xFFFF); }

}  // namespace

// For commands whose reply holds nothing the caller needs: true means only that the exchange
// worked. Operations that depend on what the card said, such as setReset or setSoftTiggerMark,
// call exchange themselves and test the reply.
bool Executor5::simple(std::unique_ptr<QovCmd> cmd) {
    Reply reply;
    return exchange(*cmd, reply);
}

// ---- motion ----

bool Executor5::queueMotion(uint16_t opcode, uint16_t moveTime, uint16_t x, uint16_t y, uint16_t delay) {
    return addCmd(motion(opcode, moveTime, x, y, delay));
}

// The result is a duration, move time plus delay, not a success flag. A move time of 0 is raised
// to 1 first, so the result counts the 1 that is really sent.
int Executor5::sendAbs(uint16_t opcode, Point2dConcept<int> p, uint16_t moveTime, uint16_t delay) {
    if (moveTime == 0) moveTime = 1;
    // The card's field runs 0..65535; a point outside is held at the edge, never wrapped across.
    queueMotion(opcode, moveTime, uint16_t(std::clamp(p.x, 0, 0xFFFF)), uint16_t(std::clamp(p.y, 0, 0xFFFF)), delay);
    return int(moveTime) + delay;
}

int Executor5::sendRel(uint16_t opcode, Point2dConcept<int> p, uint16_t moveTime, uint16_t delay) {
    // Only a step of nothing may keep a move time of 0.
    if (moveTime == 0 && (p.x != 0 || p.y != 0)) moveTime = 1;
    // A step carries ±32767 at most; a longer one goes as equal parts along the same line, the
    // delay with the last, so that no part turns into a step the other way.
    const int64_t longest = std::max(std::llabs(p.x), std::llabs(p.y));
    // Rounds up, and a step of nothing still makes one part so that its delay is sent. For 70000
    // this gives (70000 + 32766) / 32767 = 3 parts.
    const int64_t parts = std::max<int64_t>(1, (longest + kMaxStep - 1) / kMaxStep);
    int64_t doneX = 0, doneY = 0;
    for (int64_t i = 1; i <= parts; ++i) {
        // Each part is the difference between two points on the line, not a rounded share, so
        // rounding errors don't add up: 70000 in 3 parts passes 23333, 46666 and 70000 and sends
        // 23333, 23333 and 23334. The product is 64-bit because p.x * i can overflow an int.
        const int64_t x = int64_t(p.x) * i / parts;
        const int64_t y = int64_t(p.y) * i / parts;
        queueMotion(opcode, moveTime, low16(int32_t(x - doneX)), low16(int32_t(y - doneY)), i == parts ? delay : 0);
        doneX = x;
        doneY = y;
    }
    return int(moveTime) + delay;
}

int Executor5::sendMoveToAbs(Point2dConcept<int> p, uint16_t moveTime, uint16_t delay) { return sendAbs(kOpMoveAbs, p, moveTime, delay); }
int Executor5::sendLineToAbs(Point2dConcept<int> p, uint16_t moveTime, uint16_t delay) { return sendAbs(kOpLineAbs, p, moveTime, delay); }
int Executor5::sendMoveToRel(Point2dConcept<int> p, uint16_t moveTime, uint16_t delay) { return sendRel(kOpMoveRel, p, moveTime, delay); }
int Executor5::sendLineToRel(Point2dConcept<int> p, uint16_t moveTime, uint16_t delay) { return sendRel(kOpLineRel, p, moveTime, delay); }

// A time of 0 queues nothing and succeeds. The queue call stands left of "&& ok" so that it still
// runs after an earlier one was refused; swapping the operands would drop the remaining jumps.
bool Executor5::sendDelayTime(uint32_t t) {
    // No pause command: jumps by nothing whose delay fields add up to the time.
    bool ok = true;
    const uint32_t full = t / 65535;
    for (uint32_t i = 0; i < full; ++i) ok = queueMotion(kOpMoveRel, 1, 0, 0, kMaxDelayChunk) && ok;
    const uint32_t rest = t % 65535;
    // The jump's own move time of 1 is part of the pause, so the delay field carries one less. For
    // t = 70000 there is one full chunk and a rest of 4465, sent as 1 + 4464.
    if (rest > 0) ok = queueMotion(kOpMoveRel, 1, 0, 0, uint16_t(rest - 1)) && ok;
    return ok;
}

// ---- identification, mode and state ----

bool Executor5::getDevType(BOARD_TYPE& type, BOARD_TYPE_SUB& sub, DevSysInfo& info) {
    // Any reply that decodes makes the card a V5. A version that boardKindOf doesn't know still
    // succeeds but leaves sub as the caller passed it. The capability flags are only ever raised
    // here, so info must come in with them cleared if an earlier card's flags are not to stay.
    Reply reply;
    std::array<uint8_t, 4> v{};
    if (!exchange(*plain(kOpIdent), reply) || !decodeIdent(reply.view(), v)) return false;
    info.boardCode[0] = info.boardCode[1] = 0;
    // The FPGA version takes the second four bytes of info.version; the first four are left alone.
    for (size_t i = 0; i < 4; ++i) info.version[4 + i] = v[i];
    utils::Logger(utils::kLogInfo, kLogModule).printf("GetSSVersion FPGA:%d.%d.%d.%d", v[0], v[1], v[2], v[3]);
    type = BOARD_TYPE_V5;
    BoardKind kind;
    if (boardKindOf(v, kind)) {
        sub = BOARD_TYPE_SUB(kind.sub);
        if (kind.standAlone) info.bStandAloneCap = true;
        if (kind.longCmd) info.bLongCmd = true;
        if (kind.reMark) info.bReMarkCap = true;
    }
    return true;
}

// A virtual card answers 2 without any exchange; 0 stands for no usable reply.
uint32_t Executor5::getBoardMode() {
    if (isVirtual()) return 2;
    Reply reply;
    uint32_t mode = 0;
    if (!exchange(*modeQuery(), reply) || !decodeMode(reply.view(), mode)) return 0;
    return mode;
}

bool Executor5::setBootMode() { return simple(withParam0(kOpModeSwitch, kModeSwitchKey)); }
bool Executor5::setAppMode() { return simple(withParam0(kOpModeSwitch, kModeSwitchKey)); }

// Runs a full state query, so it also refreshes the cached state and the running mark count. The
// first argument is left untouched.
bool Executor5::getDevHeartState(uint16_t&, bool& ok) {
    DevBaseState s;
    const bool r = getDevState(s, true);
    ok = s.online;
    return r;
}

bool Executor5::getDevState(DevBaseState& out, bool query) {
    if (isVirtual()) return virtualState(out);
    // Without a query the caller gets the cached state as it stands and true, even if the card was
    // last found offline; out.online tells the two apart.
    if (!query) {
        utils::LockGuard g(m_stateMutex);
        out = m_baseState;
        return true;
    }
    Reply reply;
    const bool answered = exchange(*plain(kOpState), reply);
    // Taken only after the exchange, so that threads reading the cached state don't wait for the
    // card's reply. Everything below changes m_baseState, m_extState and m_lastCounter and must
    // stay under this lock.
    utils::LockGuard g(m_stateMutex);
    DevBaseState& s = m_baseState;
    uint16_t c = 0;
    if (!answered || !decodeState(reply.view(), s, m_extState, c)) {
        // The caller still gets the cached fields, marked offline, along with the false result.
        s.online = false;
        out = s;
        return false;
    }
    // The card counts marks in 16 bits; the executor keeps the running total across wraps.
    if (c != m_lastCounter) {
        // A count below the last one means the 16-bit counter wrapped once: from 65530 to 4 adds 4
        // + 65536 - 65530 = 10. More than one wrap between two queries can't be seen, so the state
        // has to be polled often enough.
        s.markCount += c >= m_lastCounter ? uint32_t(c - m_lastCounter) : uint32_t(c) + 65536u - m_lastCounter;
        m_lastCounter = c;
    }
    s.online = true;
    out = s;
    return true;
}

bool Executor5::getDevExtState(DevExtState& out, bool query) {
    // A disabled executor is treated like a call without a query: the cached state and true. After
    // a failed query the caller also gets the cached state, but with false.
    if (!query || !isEnable()) {
        utils::LockGuard g(m_stateMutex);
        out = m_extState;
        return true;
    }
    Reply reply;
    const bool answered = exchange(*plain(kOpExtState), reply);
    utils::LockGuard g(m_stateMutex);
    const bool ok = answered && decodeExtState(reply.view(), m_extState);
    out = m_extState;
    return ok;
}

// Axes 0 and 1 share one reply and axes 2 and 3 another, so each pair is asked for at most once,
// and only if a requested axis lies in it. The cached list is replaced as a whole, with an empty
// one if nothing answered. True means that at least one pair was read.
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
            Reply reply;
            if (!exchange(*plain(pair == 0 ? kOpAxes01 : kOpAxes23), reply) || !decodeAxisPair(reply.view())) continue;
            counted = true;
            for (const AxisSetting& s : settings) {
                // The test for a negative id is needed besides the pair test: -1 / 2 is 0 in C++,
                // so axis -1 would otherwise pass as a member of the first pair. Axis 3 is pair 1
                // and, being odd, the second half of the reply.
                if (s.axisId / 2 != pair || s.axisId < 0 || s.axisId >= 4) continue;
                AxisState a;
                a.axisId = uint32_t(s.axisId);
                decodeAxis(reply.view(), s.axisId % 2 == 1, s.bRevRot, readPos, a);
                states.push_back(a);
            }
        }
    }
    utils::LockGuard g(m_stateMutex);
    m_axisStates = states;
    out = m_axisStates;
    return counted;
}

// ---- run control ----

bool Executor5::setResetCount() {
    Reply reply;
    const bool took = exchange(*plain(kOpResetCount), reply) && isTaken(reply.view());
    utils::LockGuard g(m_stateMutex);
    // Once the card has restarted its counter, the last value seen must be 0 too. If it stayed at
    // 500, a next count of 3 would look like a wrap in getDevState and add 3 + 65536 - 500 = 65039
    // marks.
    m_lastCounter = took ? 0 : uint16_t(m_baseState.markCount);
    m_baseState.markCount = 0;
    return took;
}

bool Executor5::sendCountOnce() { return addCmd(plain(kOpCountOnce)); }

bool Executor5::setClearCache() {
    // Between sendReMarkStart and sendReMarkEnd, and while m_offline is set, nothing is sent and
    // the call still reports success.
    if (m_offline || m_reMark) return true;
    return simple(plain(kOpClearCache));
}

bool Executor5::setReset() {
    Reply reply;
    if (!exchange(*plain(kOpReset), reply) || !isTaken(reply.view())) return false;
    // Raised only after the card took the reset; setReady and setRun lower it again once their own
    // command went through.
    m_stopRun = true;
    if (isVirtual()) holdVirtualCard(false);  // a reset ends a pause, as on a card
    return true;
}

bool Executor5::setReady() {
    if (!simple(plain(kOpReady))) return false;
    m_stopRun = false;
    return true;
}

bool Executor5::setRun() {
    if (!simple(plain(kOpRun))) return false;
    m_stopRun = false;
    return true;
}

bool Executor5::setPauseMark() { return isVirtual() ? holdVirtualCard(true) : simple(pause(true)); }
bool Executor5::setResumeMark() { return isVirtual() ? holdVirtualCard(false) : simple(pause(false)); }
bool Executor5::setDevOffline() { return simple(offline(true)); }
bool Executor5::setDevOnline() { return simple(offline(false)); }

// A card without the capability gets nothing and the call reports success, so callers need not ask
// first. Otherwise m_reMark stays set until sendReMarkEnd, which keeps setClearCache from sending
// in between.
bool Executor5::sendReMarkStart() {
    if (!m_sysInfo.bReMarkCap) return true;
    addCmd(plain(kOpReMarkStart));
    exeCurCmd(true);
    m_reMark = true;
    return true;
}

bool Executor5::sendReMarkEnd() {
    if (!m_sysInfo.bReMarkCap) return true;
    addCmd(plain(kOpReMarkEnd));
    exeCurCmd(true);
    m_reMark = false;
    return true;
}

bool Executor5::sendHardwareBlock(uint32_t, bool) { return addCmd(plain(kOpHwBlock)); }

// The exchange alone is not enough here: the reply itself must say that the trigger was accepted.
bool Executor5::setSoftTiggerMark() {
    Reply reply;
    return exchange(*plain(kOpSoftTrigger), reply) && isAccepted(reply.view());
}

// ---- EEPROM chunks ----

std::unique_ptr<QovCmd> Executor5::makeChunkCmd() { return chunkWrite(); }

// The command comes from the caller and is refilled for each chunk. A busy card is reported apart
// from a failed exchange or an unreadable reply, so the caller can tell a chunk worth trying again
// from a broken link.
Executor::ChunkReply Executor5::writeChunk(QovCmd& cmd, uint16_t addr, const uint8_t* data, size_t n) {
    fillChunk(cmd, addr, data, n);
    Reply reply;
    bool busy = false;
    if (!exchange(cmd, reply) || !decodeChunkWrite(reply.view(), busy)) return ChunkReply::kFailed;
    return busy ? ChunkReply::kBusy : ChunkReply::kWritten;
}

// The name is qualified with the namespace because the method hides the encoder of the same name.
// An answer that decodePrepare turns down counts as busy, not as a failure.
Executor::PrepReply Executor5::prepareRead(uint16_t addr, uint16_t len) {
    Reply reply;
    if (!exchange(*protocol5::prepareRead(addr, len), reply)) return PrepReply::kFailed;
    return decodePrepare(reply.view()) ? PrepReply::kReady : PrepReply::kBusy;
}

// The reply buffer belongs to the caller, so what it holds is still there after the return. -1
// means that the exchange failed; any other result is decodeFetch's own.
int Executor5::fetchChunk(Reply& reply, const uint8_t*& data) {
    if (!exchange(*plain(kOpEeFetch), reply)) return -1;
    return decodeFetch(reply.bytes, reply.len, data);
}

// ---- laser and lens ----

bool Executor5::sendLenPara(const TolmParam& tolm, bool red, int32_t markType) {
    const GalvoParam& g = tolm.galvoParam;
    const LaserParam& l = tolm.laserParam;
    // With a correction file in use, the axis swap comes from the file's terms and bXYFlip is
    // ignored.
    const bool swap = g.bUseCorFile ? g.corTerms().fileXYFlip != 0 : g.bXYFlip;
    uint8_t kind = 0x00;
    int32_t moOn = 0;
    bool inverse = false;
    // Types that set no moOn or inverse here send 0 and false. A type without a case goes out as
    // kind 0x00, the same as a fibre laser.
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
    bool ok = addCmd(lensKind(kind, red, markType == 100, inverse, swap, uint16_t(moOn)));
    m_centre = g.nHalfRange;
    return addCmd(lensRange(low16(g.nResolution))) && ok;
}

bool Executor5::sendPortPara(const IOParam& io) { return addCmd(triggerPort(uint8_t(io.triggerMarkGpi.index))); }

// The command is queued for every laser type; one that isn't CO2 sends the settings a fresh
// Co2Preion holds. For CO2 each field is checked before it is narrowed to 16 bits, and one bad
// value means nothing is queued.
bool Executor5::sendCO2PreionFPS(const LaserParam& laser, float freq, float power) {
    Co2Preion p;
    if (laser.laserType == kLaserCO2) {
        const LaserParamCO2& c = laser.co2Par;
        if (!validFreq(freq)) return refuse("laser frequency", freq);
        if (c.preionEnable && !validFreq(c.preionFreq)) return refuse("pre-ionisation frequency", c.preionFreq);
        // With pre-ionisation switched off its frequency may be unusable; the period is then 0
        // instead of a division by it.
        const double preion = validFreq(c.preionFreq) ? roundAway(48000.0 / c.preionFreq) : 0;
        // Periods are in ticks of a 48 MHz clock with the frequency in kHz: 20 kHz gives 2400
        // ticks.
        const double T = roundAway(48000.0 / freq);
        const float P = float(calcPower(c.powerMap, power));
        // The start width is a share of the period and never exceeds the laser power itself. At
        // 2400 ticks, a power of 50 % and a start power of 30 %, it is 2400 * 30 / 100 = 720; a
        // step of 5 % is 120.
        const double start = std::trunc(double(std::min(P, c.fpsStartPower) * float(T)) / 100);
        const double step = std::trunc(double(float(T) * c.fpsPowerStep) / 100);
        const double pw = roundAway(c.preionPw * 48.0);
        if (!fitsU16(preion) || !fitsU16(pw) || !fitsU16(start) || !fitsU16(step))
            return refuse("pre-ionisation setting", c.preionFreq);
        p.preion = c.preionEnable;
        p.fps = c.fpsEnable;
        p.period = uint16_t(preion);
        p.width = uint16_t(pw);
        p.start = uint16_t(start);
        p.step = uint16_t(step);
    }
    return addCmd(co2Preion(p));
}

bool Executor5::sendPreionFPS(const LaserParam& laser) {
    const bool yag = laser.laserType == kLaserYAG && laser.yagPar.fpsEnable;
    const bool uv = laser.laserType == kLaserUV && laser.uvPar.fpsEnable;
    // Nothing to configure counts as success; only YAG and UV lasers with the option enabled send
    // the command.
    if (!yag && !uv) return true;
    const bool endOpen = yag ? laser.yagPar.fpsEndOpenPwm : laser.uvPar.fpsEndOpenPwm;
    return addCmd(fps(endOpen, uint16_t(yag ? laser.yagPar.fpsTime : laser.uvPar.fpsTime)));
}

bool Executor5::sendLightOnDelay(const PenParam& pen) {
    return addCmd(lightOnDelay(uint16_t(pen.openBehind), uint16_t(pen.openDelay)));
}

bool Executor5::sendMOSignal(bool on, uint16_t) { return addCmd(moSignal(on)); }

bool Executor5::sendSpiPower(uint16_t a, uint16_t b, uint8_t c, uint8_t d, bool e) {
    if (!validPercent(a) || !validPercent(b)) return refuse("SPI power", std::max(a, b));
    return addCmd(spiPower(uint16_t(roundAway(a * kDaScale)), uint16_t(roundAway(b * kDaScale)), c, d, e));
}

bool Executor5::sendFiberPower(int32_t kind, double freq, double width, uint16_t power, uint16_t value) {
    if (!validFreq(freq)) return refuse("laser frequency", freq);
    if (!validPercent(power)) return refuse("laser power", power);
    if (!std::isfinite(width) || width < 0) return refuse("pulse width", width);
    // The QCW source counts at 50 MHz, the others at 48 MHz.
    const bool qcw = kind == kLaserQCW;
    // A width of 10 gives 480 ticks, or 500 on the QCW source. At 50 kHz the period is 960, or
    // 1000 - 1 = 999 on the QCW source. Low frequencies overflow the 16-bit field and are refused:
    // 0.5 kHz would need 96000 ticks.
    const double ticks = qcw ? roundAway(width * 50 + 0.01) : roundAway(width * 48);
    const double period = qcw ? roundAway(50000.0 / freq - 1) : roundAway(48000.0 / freq);
    if (!fitsU16(ticks) || !fitsU16(period)) return refuse("laser frequency", freq);
    // The power percentage is scaled to a byte with the fraction cut off: 50 becomes 127 and 100
    // becomes 255.
    return addCmd(fiberPower(uint16_t(period), uint16_t(ticks), uint8_t(uint32_t(power) * 255 / 100), value));
}

bool Executor5::sendDASignal(double percent, bool, bool) {
    if (!validPercent(percent)) return refuse("analog value", percent);
    return addCmd(analog(uint16_t(roundAway(percent * kDaScale))));
}

bool Executor5::sendMOPALaser(uint16_t value) { return addCmd(mopa(value)); }

// Boards of another subtype have nothing to set and report success. On the right one the order is
// fixed: open the transfer, pause, hand over the mode text, send it, pause, close. These are
// direct exchanges, not queued commands, so the pauses really fall between them.
bool Executor5::setSPIMode(uint8_t mode) {
    if (int(m_boardSubType) != kSpiBoard) return true;
    if (mode > 9) return refuse("SPI mode", mode);
    if (!simple(spiStart(true))) return false;
    utils::Thread::sleep(m_spiPauseMs);
    if (!simple(spiModeText(mode))) return false;
    if (!simple(plain(kOpSpiSend))) return false;
    utils::Thread::sleep(m_spiPauseMs);
    return simple(spiStart(false));
}

// ---- extension-axis pulse moves ----

bool Executor5::pairMove(uint16_t moveOp, const Pair& pair, const std::array<double, 2>& distances,
                         const std::array<bool, 2>& directions, bool home) {
    std::array<PairSlot, 2> slots;
    for (size_t k = 0; k < 2; ++k) {
        const ExtAxisPar& a = pair[k];
        const AxisSetting& s = a.setting;
        PairSlot& slot = slots[k];
        double pulses = 0;
        if (home) {
            // While homing, only an axis in mode 1 gets search pulses; its partner keeps 0 pulses
            // and no home flag, so it stays where it is.
            if (a.mvMode == 1) {
                const AxisProfile prof(a, true);
                if (!prof.valid()) return refuse("axis pulses per mm", prof.ppm);
                pulses = AxisProfile::searchPulses(a, prof.ppm);
                slot.home = true;
            }
            // Two flags that each flip the direction cancel out: the slot is reversed only if
            // exactly one of them is set.
            slot.reverse = s.bRevRot != s.zeroRevert;
            slot.signal = s.signalValidType == 1;
        } else {
            pulses = roundAway(distances[k]);
            slot.reverse = s.bRevRot != directions[k];
        }
        // Must come before the cast, since converting a double outside the int32 range is
        // undefined. The condition is written as a negated "inside" test so that NaN, which fails
        // both comparisons, is refused as well.
        if (!(pulses >= -2147483648.0 && pulses <= 2147483647.0)) return refuse("axis distance", distances[k]);
        slot.pulses = int32_t(pulses);
    }
    return addCmd(protocol5::pairMove(moveOp, slots));
}

// Both axes of the pair must give a valid profile, even if only one of them moves, because the
// command always carries two slots.
bool Executor5::pairSpeeds(uint16_t opcode, const Pair& pair, bool home) {
    std::array<SpeedSlot, 2> slots;
    for (size_t k = 0; k < 2; ++k) {
        const AxisProfile prof(pair[k], home);
        if (!prof.valid()) return refuse("axis pulses per mm", prof.ppm);
        slots[k] = SpeedSlot{prof.startPulses(), prof.runPulses(), prof.rampByte()};
    }
    return addCmd(protocol5::pairSpeeds(opcode, slots));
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
    std::array<uint16_t, 2> distances = {0, 0};
    if (!home) {
        for (size_t k = 0; k < 2; ++k) {
            const ExtAxisPar& a = pair[k];
            const double ppm = double(float(a.setting.pitchPulse) / a.setting.screwPitch);
            const AxisRunData& r = a.runData;
            // Distance covered while speeding up: mean speed times ramp time, in pulses. With 1000
            // pulses per 10 mm, start 10, run 50 and acceleration 200, it is 100 * 60 * 0.2 * 0.5
            // = 600. Homing passes send 0 for both axes.
            const double d = ppm * (double(r.startSpeed) + r.runSpeed) * ((double(r.runSpeed) - r.startSpeed) / r.accSpeed) * 0.5;
            distances[k] = AxisProfile::speed16(std::trunc(d));
        }
    }
    return addCmd(ramp(distances));
}

bool Executor5::sendAxis_0233() { return addCmd(plain(kOpAxisGo)); }

bool Executor5::sendAxis_0236(bool on) { return addCmd(pairB(on)); }

// One complete pass for a pair: distances, ramp if wanted, speeds, then the go command, which must
// come last because it acts on what was sent before it. A refused move ends the pass at once, with
// no go.
bool Executor5::sendPairPass(bool pairB, const Pair& pair, const std::array<double, 2>& distances,
                             const std::array<bool, 2>& directions, bool home, bool withRamp) {
    bool ok = pairB ? sendAxis_0234(pair, distances, directions, home) : sendAxis_0230(pair, distances, directions, home);
    if (!ok) return false;
    if (withRamp) ok = sendAxis_0232(pair, home);
    ok = (pairB ? sendAxis_0235(pair, home) : sendAxis_0231(pair, home)) && ok;
    return sendAxis_0233() && ok;
}

// The pair is taken by value because precise homing rewrites its settings between passes; the
// caller's axes stay as they were. A plain move or plain homing is a single pass.
bool Executor5::sendPair(bool pairB, Pair pair, std::array<double, 2> distances, std::array<bool, 2> directions,
                         bool home, bool precise, std::array<bool, 2> homing) {
    if (pairB && !sendAxis_0236(true)) return false;
    if (!sendPairPass(pairB, pair, distances, directions, home, true)) return false;
    if (!home || !precise) return true;
    // Precise homing: slow approach the other way, the switch's other edge, then half speed
    // the original way without the ramp distances.
    const std::array<AxisSetting, 2> saved = {pair[0].setting, pair[1].setting};
    // Example for one axis with run speed 20, precise speed 4, no revert and signal type 0. The
    // first pass used just these; the second runs at 4 reverted, the third the same with signal
    // type 1, and the last at 2 with revert and signal type back to their saved values. An axis
    // that isn't homing is skipped throughout.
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

// Works in raw pulses and pulses per second, without an axis profile, and only on the first pair.
// The unused axis keeps its default slot in each command.
bool Executor5::sendMovePulse(int axis, bool home, bool signal, int32_t pulses, bool reverse, float start, float run,
                              uint16_t rampMs) {
    if (axis < 0 || axis > 1) {
        utils::Logger(utils::kLogError, kLogModule).printf("轴ID必须小于4, 因为协议层不支持");
        return false;
    }
    if (!AxisProfile::usableSpeed(start)) return refuse("axis start speed", start);
    if (!AxisProfile::usableSpeed(run)) return refuse("axis run speed", run);
    const size_t k = size_t(axis);
    std::array<PairSlot, 2> move;
    move[k] = PairSlot{pulses, reverse, home, home && signal};
    bool ok = addCmd(protocol5::pairMove(kOpPairAMove, move));
    std::array<SpeedSlot, 2> speeds;
    // The ramp time has one byte, so longer times are held at 255; a plain cast would turn 300
    // into 44.
    speeds[k] = SpeedSlot{AxisProfile::speed16(start), AxisProfile::speed16(run), uint8_t(std::min<uint16_t>(rampMs, 255))};
    ok = addCmd(protocol5::pairSpeeds(kOpPairASpeed, speeds)) && ok;
    std::array<uint16_t, 2> rampDistances = {0, 0};
    // Mean speed times ramp time in seconds: start 1000, run 5000 and 200 ms give 6000 * 200 /
    // 1000 * 0.5 = 600 pulses.
    rampDistances[k] = AxisProfile::speed16((double(start) + run) * rampMs / 1000 * 0.5);
    ok = addCmd(ramp(rampDistances)) && ok;
    return sendAxis_0233() && ok;
}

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
    if (!AxisProfile::distancePulses(axis, distance, direction, pulses)) return refuse("axis distance", distance);
    if (!AxisProfile::speedsUsable(axis, axis.mvMode == 1)) return refuse("axis speeds of axis", axis.setting.axisId);
    // Homing is let through because its travel comes from the search distance, not from the
    // distance passed in.
    if (!home && roundAway(pulses) == 0) return true;  // nothing to move
    // The id picks both pair and slot: axis 3 goes to the second pair, slot 1. The other slot
    // keeps default settings and no movement.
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
    // All axes are checked and sorted into their pairs before anything is queued, so an unusable
    // last entry can't leave the first ones already moving. Axes sharing a pair end up in the same
    // commands and start together.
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
        if (!AxisProfile::distancePulses(a, distances[i], d, pulses)) return refuse("axis distance", distances[i]);
        if (!AxisProfile::speedsUsable(a, a.mvMode == 1)) return refuse("axis speeds of axis", id);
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
        // The first pair is sent before the second, and a failure there keeps the second from
        // being sent.
        if (j.taken && !sendPair(p == 1, j.pair, j.dist, j.dir, j.home, j.precise, j.homing)) return false;
    }
    return true;
}

// ---- ports ----

bool Executor5::sendMarkInport(uint32_t inputMask, uint32_t levelMask, uint16_t filterTime, bool flag) {
    return addCmd(markInport(inputMask, levelMask, filterTime, flag));
}

bool Executor5::getOutPortState(unsigned& bits, bool query) {
    if (query) {
        Reply reply;
        uint32_t v = 0;
        if (!exchange(*plain(kOpOutQuery), reply) || !decodeOutputs(reply.view(), v)) return false;
        // This guard ends with the block, so the lock is free again before it is taken below. A
        // failed query returns earlier and leaves both bits and the cache unchanged.
        utils::LockGuard g(m_stateMutex);
        m_baseState.outPorts = v;
    }
    utils::LockGuard g(m_stateMutex);
    bits = m_baseState.outPorts;
    return true;
}

bool Executor5::setOutPortStateAll(uint32_t mask, uint32_t levels) {
    // Every output is tried; a single refused one makes the whole call fail.
    bool ok = true;
    // Bit b of the mask selects output b and the same bit of levels gives its state: mask 5 with
    // levels 4 sets output 0 low and output 2 high. Outputs outside the mask are not touched.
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
    return simple(outputNow(port, level));
}

bool Executor5::sendOutPortState(uint32_t port, bool level, uint32_t outTime) {
    if (port > 31) return refuse("output port", port);
    // Multiplied in 64 bits so that a long time is seen as too large and refused instead of
    // wrapping to a short pulse.
    const uint64_t ticks = uint64_t(outTime) * kPulseTicksPerUnit;
    if (ticks > 0xFFFFFFFFu) return refuse("output time", outTime);
    bool ok = addCmd(outputQueued(port, outTime != 0, level, uint32_t(ticks)));
    // A timed output takes two commands, the setting and then the go; a time of 0 just sets the
    // level and needs no go.
    if (outTime != 0) ok = addCmd(plain(kOpOutPulseGo)) && ok;
    return ok;
}

// ---- stand-alone memory ----

bool Executor5::getOfflineRamSize(uint32_t& size) {
    size = kV5RamSize;
    return true;
}

bool Executor5::sendOfflineParam(std::vector<OfflineParam> table) {
    // Pads a short table with default entries and cuts a long one, so the loop can read eight
    // entries. Each command carries two documents: k = 1 holds documents 2 and 3.
    table.resize(size_t(kOfflineDocs));
    bool ok = true;
    for (size_t k = 0; k < 4; ++k) {
        const OfflineParam& e = table[2 * k];
        const OfflineParam& f = table[2 * k + 1];
        ok = addCmd(docTable(k, e.inputMask, e.startOffset, f.inputMask, f.startOffset)) && ok;
    }
    // Measured right after the tables were added, so the size covers everything listed up to here.
    // sendSramBack sends this value, so it has to be called after this method.
    getOfflineCmdSize(m_paramBlockSize);
    return ok;
}

bool Executor5::sendOfflineBlock(uint16_t filterTime, uint32_t inputMask, bool flag) {
    return addCmd(offlineBlock(filterTime, inputMask, flag));
}

bool Executor5::sendSramBack() { return addCmd(sramBack(m_paramBlockSize)); }

bool Executor5::setOfflineClearFile(uint32_t addr) {
    // Only the first address of a sector is accepted, up to the last sector.
    if (addr > kFlashLastSector || addr % kFlashSector != 0) return false;
    return simple(eraseSector(addr));
}

bool Executor5::setOfflineWriteOnePage(uint16_t, uint16_t, uint32_t addr, const uint8_t* data, uint16_t len) {
    // Address and length must both be whole pages. An empty write may come with a null pointer;
    // any other may not.
    if (addr % kFlashPage != 0 || addr > kFlashLastPage || len % kFlashPage != 0 || (len > 0 && data == nullptr))
        return false;
    const auto cmd = writePage(addr, data, len);
    waitForEnoughCache(kWriteRoom);
    Reply reply;
    return exchange(*cmd, reply, false);
}

void Executor5::modifyOfflineAddr(QovCmd& cmd, const std::vector<uint32_t>& docStarts) {
    if (docStarts.size() != size_t(kOfflineDocs)) return;
    // The four table commands have consecutive opcodes, so the offset from the first tells which
    // two documents a command holds. Any other command is left unchanged, which allows calling
    // this for each command of a list.
    const int k = int(cmd.opcode()) - kOpDocTable;
    if (k < 0 || k > 3) return;
    patchDocTable(cmd, docStarts[size_t(2 * k)], docStarts[size_t(2 * k + 1)]);
}

bool Executor5::getOfflineCmdSize(uint32_t& size) {
    // Every listed command takes the same space, set by the bLongCmd flag. getDevType raises that
    // flag, so the card must be identified before sizes are worked out.
    size = uint32_t(m_offlineList.size()) * (m_sysInfo.bLongCmd ? kLongCmd : kShortCmd);
    return true;
}
