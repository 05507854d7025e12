// The operations of V7 cards: motion and waits, identification, mode and state, run control,
// laser and lens, axes, fly marking, ports, stand-alone memory and the EEPROM chunks. Each
// checks its arguments, converts them to the card's units and hands them to the V7 encoders.
#include "executor/executor7.h"

#include "axisProfile.h"
#include "cardNumbers.h"
#include "protocol7.h"

#include "param/axisParam.h"
#include "param/penParam.h"
#include "param/tolmParam.h"
#include "utils/logger.h"

#include <algorithm>
#include <cmath>
#include <cstring>

using namespace protocol7;
using cardnum::axisPosition;
using cardnum::fitsI32;
using cardnum::fitsU32;
using cardnum::kAxisOrigin;
using cardnum::roundAway;

namespace {

// The step codes that setReset, setReady and setRun hand to runControl.
constexpr uint16_t kRunReset = 1;
constexpr uint16_t kRunReady = 2;
constexpr uint16_t kRunRun = 3;
// Size of the reply buffer that setDataTransmit allocates for one answer.
constexpr size_t kTransmitReply = 1464;
constexpr uint32_t kWriteRoom = 65536;

// Rounds and keeps the low 16 bits, going through 64 and 32-bit integers so that each narrowing is
// well defined. It wraps rather than saturates: 70000 comes out as 4464, so a caller that needs a
// limit has to check before the call.
uint16_t tick16(double v) { return uint16_t(uint32_t(int64_t(roundAway(v)))); }

}  // namespace

// True when the exchange worked and the card's reply also reads as an acceptance. Methods that
// call exchange directly treat an answer as enough, or look into the reply themselves.
bool Executor7::accepted(const QovCmd& cmd, Reply& reply) { return exchange(cmd, reply) && isAccepted(reply.view()); }

// ---- motion ----

int Executor7::sendMotion(uint16_t opcode, Point2dConcept<int> p, uint16_t moveTime, uint16_t delay) {
    // The return value is the time the command takes, move plus settling delay. It is summed as
    // int, so two large 16-bit times do not wrap.
    addCmd(motion(opcode, p, moveTime, delay));
    return int(moveTime) + delay;
}

// An absolute target says nothing about how far the mirror has to travel, so a zero move time is
// raised to one tick for every target. The relative variants can see the distance and leave a zero
// time alone when both offsets are zero.
int Executor7::sendMoveToAbs(Point2dConcept<int> p, uint16_t moveTime, uint16_t delay) {
    return sendMotion(kOpMoveAbs, p, moveTime == 0 ? 1 : moveTime, delay);
}

int Executor7::sendLineToAbs(Point2dConcept<int> p, uint16_t moveTime, uint16_t delay) {
    return sendMotion(kOpLineAbs, p, moveTime == 0 ? 1 : moveTime, delay);
}

int Executor7::sendMoveToRel(Point2dConcept<int> p, uint16_t moveTime, uint16_t delay) {
    // A real displacement gets at least one tick. With offsets (0, 0) the time stays 0 and the
    // command costs its delay alone.
    if (moveTime == 0 && (p.x != 0 || p.y != 0)) moveTime = 1;
    return sendMotion(kOpMoveRel, p, moveTime, delay);
}

int Executor7::sendLineToRel(Point2dConcept<int> p, uint16_t moveTime, uint16_t delay) {
    if (moveTime == 0 && (p.x != 0 || p.y != 0)) moveTime = 1;
    return sendMotion(kOpLineRel, p, moveTime, delay);
}

bool Executor7::sendDelayTime(uint32_t t) {
    // A pause longer than one command can carry is queued as several.
    bool ok = true;
    // Each turn takes at most kMaxDelayTicks, so twice the limit plus 5 becomes three commands,
    // the last one carrying 5. A time of 0 queues nothing and still returns true.
    while (t > 0) {
        const uint32_t part = std::min(t, kMaxDelayTicks);
        // addCmd stands on the left of && so that the remaining parts are still queued after one
        // has failed; the failure is kept in ok.
        ok = addCmd(delay(part)) && ok;
        t -= part;
    }
    return ok;
}

bool Executor7::sendDelayDistanceClear() { return addCmd(distanceClear()); }

// Both distances are in millimetres and are converted with m_unitsPerMm, which sendLenPara sets.
// The lens parameters therefore have to be sent before any wait that depends on the field scale.
bool Executor7::sendDelayDistanceWait(float a, float b) {
    const double ua = roundAway(double(a) * m_unitsPerMm);
    const double ub = roundAway(double(b) * m_unitsPerMm);
    // The comparisons are written as negated "in range" tests because NaN fails each comparison: a
    // NaN distance is refused here instead of reaching the integer cast, where it would be
    // undefined.
    if (!(std::fabs(ua) <= 2147483647.0) || !(std::fabs(ub) <= 2147483647.0)) return false;
    return addCmd(distanceWait(int32_t(ua), int32_t(ub)));
}

bool Executor7::sendDelayTimeClear() { return addCmd(timeClear()); }

bool Executor7::sendDelayTimeWait(uint32_t t) {
    // The product is formed in 64 bits so that the overflow can be seen. The largest time accepted
    // is 4294967, which becomes 4294967000.
    if (uint64_t(t) * 1000 > 0xFFFFFFFFu) return false;  // would wrap to a short wait
    return addCmd(timeWait(t * 1000));
}

// ---- identification, mode and state ----

bool Executor7::getDevType(BOARD_TYPE& type, BOARD_TYPE_SUB&, DevSysInfo& info) {
    Reply reply;
    if (!accepted(*query(kOpIdent), reply) || !decodeIdent(reply.view(), info)) return false;
    // The type is written only after the answer was accepted and decoded. The subtype argument is
    // left as the caller had it.
    type = BOARD_TYPE_V7;
    return true;
}

// Returns 0 when the exchange or the decoding fails, so 0 has to be read as "mode not known". A
// virtual card reports 2 without any exchange.
uint32_t Executor7::getBoardMode() {
    if (isVirtual()) return 2;
    Reply reply;
    uint32_t mode = 0;
    if (!exchange(*query(kOpMode), reply) || !decodeMode(reply.view(), mode)) return 0;
    return mode;
}

bool Executor7::setBootMode() {
    Reply reply;
    return accepted(*query(kOpBoot), reply);
}

bool Executor7::setAppMode() {
    Reply reply;
    return accepted(*query(kOpApp), reply);
}

bool Executor7::getDevHeartState(uint16_t& counter, bool& ok) {
    Reply reply;
    uint16_t answer = 0;
    if (!accepted(*heartbeat(counter), reply) || !decodeHeart(reply.view(), answer)) return false;
    // The card is expected to answer with the counter plus one. The cast matters at the wrap:
    // after 65535 the expected answer is 0, while the uncast sum would be 65536 and could never
    // match a 16-bit answer.
    ok = answer == uint16_t(counter + 1);
    // The card's value is taken over even when it did not match, so the next beat counts on from
    // what the card last said. The return value tells whether an answer came, and ok tells whether
    // it was the right one.
    counter = answer;
    return true;
}

bool Executor7::getDevState(DevBaseState& out, bool query) {
    if (isVirtual()) return virtualState(out);
    // Without a query, or while the card is not enabled, the last stored state is handed out and
    // the call succeeds. Callers that need fresh data have to look at the online field, not at the
    // return value alone.
    if (!query || !isEnable()) {
        utils::LockGuard g(m_stateMutex);
        out = m_baseState;
        return true;
    }
    Reply reply;
    // The exchange runs before the lock is taken, so a slow card does not hold up threads that
    // want the stored state. The namespace is spelled out because the bool parameter hides the
    // encoder of the same name.
    const bool answered = accepted(*protocol7::query(kOpState), reply);
    utils::LockGuard g(m_stateMutex);
    const bool ok = answered && decodeState(reply.view(), m_sysInfo.code(), m_baseState);
    // A failed query marks the stored state offline, and the caller still receives that state
    // together with the false result.
    m_baseState.online = ok;
    out = m_baseState;
    return ok;
}

bool Executor7::getDevExtState(DevExtState& out, bool query) {
    if (!query || !isEnable()) {
        utils::LockGuard g(m_stateMutex);
        out = m_extState;
        return true;
    }
    Reply reply;
    // Works like getDevState, with the exchange outside the lock. On failure the caller gets the
    // stored extended state and a result of false.
    const bool answered = accepted(*protocol7::query(kOpExtState), reply);
    utils::LockGuard g(m_stateMutex);
    const bool ok = answered && decodeExtState(reply.view(), m_extState);
    out = m_extState;
    return ok;
}

bool Executor7::getAxisStates(const std::vector<AxisSetting>& settings, std::vector<AxisState>& out, bool readPos) {
    DevExtState ext;
    // This call takes and releases m_stateMutex itself, so it has to come before the lock below;
    // taken the other way round, the same thread would lock the mutex twice.
    if (!getDevExtState(ext, true)) return false;
    utils::LockGuard g(m_stateMutex);
    m_axisStates.clear();
    for (const AxisSetting& set : settings) {
        // The axis id indexes the four-entry status and position data, so ids that are negative,
        // beyond the card's axis count or above 3 are skipped. The result can be shorter than the
        // settings: match entries by axisId, not by position in the list.
        if (set.axisId < 0 || set.axisId >= int32_t(m_sysInfo.axisCount) || set.axisId >= 4) continue;
        AxisState a;
        a.axisId = uint32_t(set.axisId);
        decodeAxisBits(ext.axisStatus[set.axisId], a);
        // When positions are not wanted, the raw value is set to the axis origin and the position
        // to 0, so the two fields agree with each other.
        a.rawPos = readPos ? ext.axisPos[set.axisId] : kAxisOrigin;
        a.pos = readPos ? axisPosition(a.rawPos, set.bRevRot) : 0;
        m_axisStates.push_back(a);
    }
    out = m_axisStates;
    return true;
}

bool Executor7::setLedStatus(uint8_t status) {
    Reply reply;
    return accepted(*led(status), reply);
}

// ---- run control ----

bool Executor7::setResetCount() {
    Reply reply;
    const bool took = accepted(*query(kOpResetCount), reply);
    utils::LockGuard g(m_stateMutex);
    // The stored count is cleared whatever the card answered. The return value speaks for the card
    // alone.
    m_baseState.markCount = 0;
    return took;
}

bool Executor7::sendCountOnce() { return addCmd(new QovCmd(kOpCountOnce, false)); }

bool Executor7::setClearCache() {
    // An offline or re-mark job reports success without contacting the card, so callers can clear
    // the cache unconditionally at the start of a job.
    if (m_offline || m_reMark) return true;
    Reply reply;
    return exchange(*query(kOpClearCache), reply);
}

bool Executor7::runControl(uint16_t step) {
    Reply reply;
    // The qualified name picks the encoder; unqualified, the call would resolve to this method.
    return accepted(*protocol7::runControl(step), reply);
}

// m_stopRun follows the card: it changes only after the card has accepted the step. A reset sets
// it, while setReady and setRun clear it, and a refused step leaves it as it was.
bool Executor7::setReset() {
    if (!runControl(kRunReset)) return false;
    m_stopRun = true;
    if (isVirtual()) holdVirtualCard(false);  // a reset ends a pause, as on a card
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
    // A virtual card has no one to answer the pause command, so the hold is applied to the
    // simulation. setResumeMark releases it the same way.
    if (isVirtual()) return holdVirtualCard(true);
    Reply reply;
    return accepted(*pause(true), reply);
}

bool Executor7::setResumeMark() {
    if (isVirtual()) return holdVirtualCard(false);
    Reply reply;
    return accepted(*pause(false), reply);
}

bool Executor7::setDevOffline() {
    Reply reply;
    return accepted(*offline(true), reply);
}

bool Executor7::setDevOnline() {
    Reply reply;
    return accepted(*offline(false), reply);
}

bool Executor7::sendHardwareBlock(uint32_t bit, bool on) {
    // The bit number addresses one of 32 positions, 0 to 31.
    if (bit > 31) return false;
    return addCmd(hardwareBlock(bit, on));
}

bool Executor7::setSoftTiggerMark() {
    Reply reply;
    return accepted(*query(kOpSoftTrigger), reply);
}

// ---- EEPROM chunks ----

std::unique_ptr<QovCmd> Executor7::makeChunkCmd() { return chunkWrite(); }

// Refills a command that makeChunkCmd built, so one command object can serve a whole series of
// chunks. Busy is kept apart from failed because the card did answer in that case and the same
// chunk can be offered again.
Executor::ChunkReply Executor7::writeChunk(QovCmd& cmd, uint16_t addr, const uint8_t* data, size_t n) {
    fillChunk(cmd, addr, data, n);
    Reply reply;
    bool busy = false;
    if (!exchange(cmd, reply) || !decodeChunkWrite(reply.view(), busy)) return ChunkReply::kFailed;
    return busy ? ChunkReply::kBusy : ChunkReply::kWritten;
}

// A missing answer counts as failed. An answer that does not decode as prepared counts as busy,
// which a caller can meet by asking again.
Executor::PrepReply Executor7::prepareRead(uint16_t addr, uint16_t len) {
    Reply reply;
    if (!exchange(*protocol7::prepareRead(addr, len), reply)) return PrepReply::kFailed;
    return decodePrepare(reply.view()) ? PrepReply::kReady : PrepReply::kBusy;
}

// The caller supplies the reply because data is set from its bytes: keep the reply alive, and do
// not reuse it, for as long as data is read. A failed exchange returns -1.
int Executor7::fetchChunk(Reply& reply, const uint8_t*& data) {
    if (!exchange(*query(kOpEeFetch), reply)) return -1;
    return decodeFetch(reply.bytes, reply.len, data);
}

// ---- laser and lens ----

bool Executor7::sendRedSignal(bool on) { return addCmd(redLight(true, on)); }

bool Executor7::setRedSignal(bool on) {
    Reply reply;
    // The first argument of redLight is false for the immediate command and true for the queued
    // one in sendRedSignal.
    return accepted(*redLight(false, on), reply);
}

bool Executor7::sendLenPara(const TolmParam& tolm, bool, int32_t markType) {
    const GalvoParam& g = tolm.galvoParam;
    // An active correction file brings its own axis swap, and the bXYFlip setting is then ignored.
    // Applying both would swap the axes twice.
    const bool swap = g.bUseCorFile ? g.corTerms().fileXYFlip != 0 : g.bXYFlip;
    uint32_t rx = uint32_t(g.nResolution), ry = rx;
    if (g.galvoSize > 0) {
        // This scale is used later by the distance waits, fly marking and output pulses. When
        // galvoSize is 0 or less it keeps its previous value, and the division is avoided.
        m_unitsPerMm = double(g.nResolution) / g.galvoSize;
        if (markType >= 100 && markType <= 199) {
            // Mark types 100 to 199 announce only the part of the field that the work area covers,
            // rounded up and capped at the full resolution. With 65536 units over 200 mm and a
            // work width of 110 mm, 36044.8 becomes 36045.
            rx = uint32_t(std::min<double>(g.nResolution, std::ceil(g.nResolution * g.workSize.x / g.galvoSize)));
            ry = uint32_t(std::min<double>(g.nResolution, std::ceil(g.nResolution * g.workSize.y / g.galvoSize)));
        }
    }
    m_centre = g.nHalfRange;
    return addCmd(lens(rx, ry, swap));
}

// At most one of the two features is filled in, the CO2 pre-ionisation being tried first. When
// neither applies, the command is still queued with the defaults of Preion, so the card does not
// keep settings from an earlier laser.
bool Executor7::sendPreionFPS(const LaserParam& laser) {
    Preion p;
    const LaserParamCO2& co2 = laser.co2Par;
    if (laser.laserType == kLaserCO2 && co2.preionEnable) {
        if (!validFreq(co2.preionFreq)) return refuse("pre-ionisation frequency", co2.preionFreq);
        p.co2 = true;
        // Ticks per millisecond divided by a frequency in kHz gives the period in ticks. The
        // frequency is checked first because it is the divisor.
        p.period = tick16(kTicksPerMs / co2.preionFreq);
        p.width = tick16(co2.preionPw * kTicksPerUs);
    } else if ((laser.laserType == kLaserYAG && laser.yagPar.fpsEnable) ||
               (laser.laserType == kLaserUV && laser.uvPar.fpsEnable)) {
        const bool yag = laser.laserType == kLaserYAG;
        p.fps = true;
        p.fpsEndOpen = yag ? laser.yagPar.fpsEndOpenPwm : laser.uvPar.fpsEndOpenPwm;
        p.fpsTime = uint16_t(yag ? laser.yagPar.fpsTime : laser.uvPar.fpsTime);
    }
    return addCmd(preion(p));
}

bool Executor7::sendLightOnDelay(const PenParam& pen) {
    return addCmd(lightOnDelay(uint16_t(pen.openBehind), uint16_t(pen.openDelay)));
}

bool Executor7::sendMOSignal(bool on, uint16_t value) { return addCmd(moSignal(on, value)); }

bool Executor7::sendAPSignal(bool on) { return addCmd(apSignal(on)); }

bool Executor7::sendPRRSignal(int32_t kind, float freq, double factor) {
    // Other laser kinds have no use for this command. The call then queues nothing and reports
    // success, so callers need not test the kind themselves; sendFiberPower does the same.
    if (kind != kLaserFiber && kind != kLaserMopa) return true;
    if (!validFreq(freq)) return refuse("repetition frequency", freq);
    const double v = roundAway(kTicksPerMs / freq * factor);
    if (!fitsU32(v)) return refuse("repetition factor", factor);
    return addCmd(repetition(uint32_t(v)));
}

bool Executor7::sendFiberPower(int32_t kind, double, double, uint16_t power, uint16_t value) {
    if (kind != kLaserFiber && kind != kLaserMopa) return true;
    if (!validPercent(power)) return refuse("laser power", power);
    // Percent to the full 16-bit range in integer arithmetic, rounded down: 50 gives 32767 and 100
    // gives 65535. The validPercent check above is what keeps the result within 16 bits.
    return addCmd(fiberPower(uint16_t(uint32_t(power) * 65535 / 100), value));
}

// Queues a command even when the laser has no PWM enabled: p.enabled is then false and the
// frequency and width are neither checked nor used. Frequencies are in kHz and widths in
// microseconds.
bool Executor7::sendPWMSignal(const LaserParam& laser, double freq, double width, bool fps, bool flag) {
    const int32_t kind = laser.laserType;
    Pwm p;
    p.enabled = (kind == kLaserCO2 && laser.co2Par.pwmEnable) || (kind == kLaserUV && laser.uvPar.pwmEnable) ||
                (kind == kLaserYAG && laser.yagPar.pwmEnable) || (kind == kLaserQCW && laser.qcwPar.pwmEnable);
    p.flag = flag;
    if (p.enabled) {
        if (!validFreq(freq)) return refuse("PWM frequency", freq);
        if (!std::isfinite(width) || width < 0) return refuse("PWM pulse width", width);
        const double period = roundAway(kTicksPerMs / freq);
        // A very low frequency passes validFreq but can still give a period that does not fit 32
        // bits.
        if (!fitsU32(period)) return refuse("PWM frequency", freq);
        p.period = uint32_t(period);
        const bool inverted = (kind == kLaserUV && laser.uvPar.pwmPulseInverse) ||
                              (kind == kLaserYAG && laser.yagPar.pwmPulseInverse);
        if (inverted) {
            // For inverted output the card is given the rest of the period. At 20 kHz the period
            // is 50 us, so a width of 10 is sent as 40. A width of 0 gives 49 and a width of 50 or
            // more gives 1, so the signal does not stay at one level.
            const double P = 1000.0 / freq;
            double m = P - width;
            if (m >= P) m = P - 1;
            else if (m <= 0) m = 1;
            // Above 1000 kHz the period is shorter than 1 us and P - 1 is negative. The max turns
            // that into 0 before the unsigned cast.
            p.high = uint32_t(std::max(0.0, roundAway(m * kTicksPerUs)));
        } else {
            const double h = roundAway(width * kTicksPerUs);
            if (!fitsU32(h)) return refuse("PWM pulse width", width);
            p.high = uint32_t(h);
            if (kind == kLaserCO2 && laser.co2Par.fpsEnable) {
                // Start and step are percentages of the period, rounded down to ticks. The start
                // is capped at the pulse width: with a period of 1000 ticks and a start power of
                // 30 it is 300, but only 200 if the pulse itself is 200 ticks wide.
                const float T = float(p.period);
                const float s0 = laser.co2Par.fpsStartPower * T / 100;
                const float st = T * laser.co2Par.fpsPowerStep / 100;
                p.start = std::min(s0 > 0 ? uint32_t(s0) : 0u, p.high);
                p.step = st > 0 ? uint32_t(st) : 0u;
                p.fps = fps;
            }
        }
    }
    return addCmd(pwm(kOpPWM1, p));
}

// The second PWM output is switched on for QCW lasers alone. For other kinds the command goes out
// with enabled false and no period or width.
bool Executor7::sendPWM2Signal(const LaserParam& laser, double freq, double width, bool, bool flag) {
    Pwm p;
    p.enabled = laser.laserType == kLaserQCW && laser.qcwPar.pwm2Enable;
    p.flag = flag;
    if (p.enabled) {
        if (!validFreq(freq)) return refuse("PWM frequency", freq);
        const double period = roundAway(kTicksPerMs / freq), high = roundAway(width * kTicksPerUs);
        if (!fitsU32(period) || !fitsU32(high)) return refuse("PWM pulse width", width);
        p.period = uint32_t(period);
        p.high = uint32_t(high);
    }
    return addCmd(pwm(kOpPWM2, p));
}

bool Executor7::sendDA(uint16_t opcode, double percent, bool b1, bool b2) {
    if (!validPercent(percent)) return refuse("analog value", percent);
    // The nonzero flag is taken from the percentage, not from the rounded level, so a very small
    // percentage still counts as nonzero when its level rounds to 0.
    return addCmd(analog(opcode, tick16(percent * kDaScale), percent != 0, b1, b2));
}

bool Executor7::sendDASignal(double percent, bool b1, bool b2) { return sendDA(kOpDA1, percent, b1, b2); }
bool Executor7::sendDA2Signal(double percent, bool b1, bool b2) { return sendDA(kOpDA2, percent, b1, b2); }

bool Executor7::sendMOPALaser(uint16_t value) { return addCmd(mopa(value)); }

bool Executor7::sendLaserEffectTime(uint16_t t) { return addCmd(effectTime(t)); }

// Common path of the five step programmes below. They differ in the opcode and in the width passed
// to the encoder, which is 2 for the analog and power outputs and 4 for the PWM ones.
bool Executor7::sendSisd(uint16_t opcode, uint32_t v1, uint32_t v2, uint32_t v3, bool on, size_t width) {
    return addCmd(stepProgramme(opcode, v1, v2, v3, on, width));
}

bool Executor7::sendDA1SISD(DASISDPara p) { return sendSisd(kOpDA1Sisd, p.value1, p.value2, p.value3, p.bOn, 2); }
bool Executor7::sendDA2SISD(DASISDPara p) { return sendSisd(kOpDA2Sisd, p.value1, p.value2, p.value3, p.bOn, 2); }
bool Executor7::sendPowerSISD(PowerSISDPara p) { return sendSisd(kOpPowerSisd, p.value1, p.value2, p.value3, p.bOn, 2); }
bool Executor7::sendPWM1SISD(PWMSISDPara p) { return sendSisd(kOpPWM1Sisd, p.value1, p.value2, p.value3, p.bOn, 4); }
bool Executor7::sendPWM2SISD(PWMSISDPara p) { return sendSisd(kOpPWM2Sisd, p.value1, p.value2, p.value3, p.bOn, 4); }

// ---- extension-axis pulse moves ----

bool Executor7::sendMovePulse(int axis, bool home, bool signal, int32_t pulses, bool reverse, float start, float run,
                              uint16_t rampMs) {
    // The command has two slots and the axis number is the slot index, so kMoveAxes must not grow
    // beyond the size of the array below. The slot of the other axis keeps its default values.
    if (axis < 0 || axis >= kMoveAxes) {
        utils::Logger(utils::kLogError, kLogModule).printf("不支持的轴ID");
        return false;
    }
    if (!AxisProfile::usableSpeed(start)) return refuse("axis start speed", start);
    if (!AxisProfile::usableSpeed(run)) return refuse("axis run speed", run);
    std::array<PulseSlot, 2> slots;
    PulseSlot& s = slots[size_t(axis)];
    s.reverse = reverse;
    s.home = home;
    s.signal = signal;
    s.pulses = pulses;
    s.start = AxisProfile::speed16(start);
    s.run = AxisProfile::speed16(run);
    // The ramp travels in one byte and saturates: 300 ms is sent as 255, where a plain cast would
    // send 44.
    s.ramp = uint8_t(std::min<uint16_t>(rampMs, 255));
    // Pulses covered while ramping, as mean speed times ramp time. From 1000 to 5000 pulses per
    // second in 200 ms that is 6000 * 0.2 * 0.5 = 600.
    s.rampDistance = AxisProfile::speed16((double(start) + run) * rampMs / 1000 * 0.5);
    return addCmd(axisPulse(slots));
}

// Builds both slots before anything is queued, so a bad value in either one sends nothing at all.
// The distances are already in pulses. The slot of an axis that does not move holds a default
// ExtAxisPar and goes through the same checks.
bool Executor7::sendAxis_03A0(const std::array<ExtAxisPar, 2>& pair, const std::array<double, 2>& distances,
                              const std::array<bool, 2>& directions) {
    std::array<PulseSlot, 2> slots;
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
        // A homing axis ignores its entry in distances: its travel is the search length worked out
        // from the axis parameters.
        const double pulses = homing ? AxisProfile::searchPulses(a, prof.ppm) : roundAway(distances[k]);
        if (!fitsI32(pulses)) return refuse("axis distance", distances[k]);
        PulseSlot& slot = slots[k];
        // The comparison works as an exclusive or: an axis whose rotation is marked as reversed
        // turns the requested direction round, and reversing both cancels out.
        slot.reverse = (homing ? s.zeroRevert : directions[k]) != s.bRevRot;
        slot.home = homing;
        slot.signal = s.signalValidType == 1;
        slot.pulses = int32_t(pulses);
        slot.start = prof.startPulses();
        slot.run = prof.runPulses();
        slot.ramp = prof.rampByte();
        slot.rampDistance = prof.rampDistance();
    }
    return addCmd(axisPulse(slots));
}

namespace {

// The three precise-homing passes on the homing slots of a pair: slow approach the other way,
// the switch's other edge, then half speed the original way.
template <typename Send>
bool precisePasses(std::array<ExtAxisPar, 2>& pair, const std::array<bool, 2>& homing, Send send) {
    // The originals are kept because every pass is derived from them while the pair is being
    // changed. The pair must be the very object that send reads, captured by reference; with a
    // copy all three passes would be identical.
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
        // This halves the precise speed set for the first pass, not the original search speed.
        // With a precise speed of 4, the passes run at 4, 4 and 2.
        pair[k].setting.zeroRunSpeed = pair[k].setting.zeroRunSpeed / 2;
    }
    return send(2);
}

}  // namespace

bool Executor7::sendAxisMovePulse(const ExtAxisPar& axis, double distance, bool direction) {
    const int id = axis.setting.axisId;
    if (id < 0 || id >= kMoveAxes) {
        utils::Logger(utils::kLogError, kLogModule).printf("不支持的轴ID");
        return false;
    }
    double pulses = 0;
    // Distance and speeds are checked before the first command is queued, so a refused call leaves
    // no half-finished homing behind.
    if (!AxisProfile::distancePulses(axis, distance, direction, pulses)) return refuse("axis distance", distance);
    if (!AxisProfile::speedsUsable(axis, axis.mvMode == 1)) return refuse("axis speeds of axis", axis.setting.axisId);
    const bool home = axis.mvMode == 1;
    // A plain move that rounds to no pulses is a success with nothing sent. Homing goes on, since
    // its travel does not come from the distance.
    if (!home && roundAway(pulses) == 0) return true;  // nothing to move
    std::array<ExtAxisPar, 2> pair;
    std::array<double, 2> dist = {0, 0};
    std::array<bool, 2> dir = {false, false};
    pair[size_t(id)] = axis;
    dist[size_t(id)] = pulses;
    dir[size_t(id)] = direction;
    if (!sendAxis_03A0(pair, dist, dir)) return false;
    // The fine passes follow an ordinary search that has already been queued, and only when the
    // axis asks for them.
    if (!home || !axis.runData.bPreciseZero) return true;
    std::array<bool, 2> homing = {false, false};
    homing[size_t(id)] = true;
    return precisePasses(pair, homing, [&](int) { return sendAxis_03A0(pair, dist, dir); });
}

bool Executor7::sendAxisMovePulse(const ExtAxisParArray& axes, std::vector<double> distances,
                                  std::vector<bool> directions) {
    // The three lists run in parallel, one entry per axis, so their lengths have to agree. An
    // empty set of lists passes and ends further down as a success with nothing sent.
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
        // vector<bool> hands out a proxy object, so the element is copied into a real bool that
        // both distancePulses and the slot then use.
        bool d = directions[i];
        double pulses = 0;
        if (!AxisProfile::distancePulses(a, distances[i], d, pulses)) return refuse("axis distance", distances[i]);
        if (!AxisProfile::speedsUsable(a, a.mvMode == 1)) return refuse("axis speeds of axis", id);
        const size_t k = size_t(id);
        // Slots are chosen by axis id, not by list order. A second entry with the same id replaces
        // the first.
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

bool Executor7::sendStartFlyMark(bool on) { return addCmd(flyStart(on)); }

bool Executor7::sendBoundaryLength(uint32_t n) {
    // The encoder carries the length in 24 bits; a larger value is refused instead of being cut.
    if (n > kMax24u) return refuse("boundary length", n);
    return addCmd(boundary(n));
}

bool Executor7::sendEncoderParam(const FlyParam& fly) {
    // An index other than 0 or 1 falls back to the first encoder. The card counts encoders from 1,
    // hence e + 1 below.
    const size_t e = fly.encoderIndex == 0 || fly.encoderIndex == 1 ? size_t(fly.encoderIndex) : 0;
    // Fixed point with 16 fraction bits, so 65536 stands for one field unit. A resolution of 10 at
    // 100 units per mm gives 0.01 * 100 * 65536 = 65536.
    const double res = roundAway(double(fly.encoderRes[e]) / 1000 * m_unitsPerMm * 65536);
    // Computed in double from the first factor on, so the large intermediate products cannot
    // overflow. A speed of 1000 at 300 units per mm gives 81920.
    const double speed = roundAway(double(fly.refSpeed) * m_unitsPerMm * 32768 * 1000 / 120000000);
    if (!fitsI32(res) || !fitsI32(speed)) return refuse("encoder resolution or speed", fly.encoderRes[e]);
    return addCmd(encoder(int32_t(res), uint8_t(e + 1), fly.encoderOn != 0, fly.encoderFlagA[e], fly.encoderFlagB[e],
                          int32_t(speed)));
}

bool Executor7::sendTriggerParam(const FlyParam& fly) {
    // Mode 2 starts by time, scaled by 1000, so 1.5 becomes 1500. The other modes start by
    // distance, in field units. The stop value below follows its own mode, so the two can be
    // mixed.
    const double start = fly.startMode == 2 ? double(std::round(fly.startTime * 1000.f))
                                            : roundAway(double(fly.startDist) * m_unitsPerMm);
    const double stop = fly.stopMode == 2 ? double(std::round(fly.stopTime * 1000.f))
                                          : roundAway(double(fly.stopDist) * m_unitsPerMm);
    const double offset = roundAway(double(fly.trigOffset) * m_unitsPerMm);
    if (!fitsI32(start) || !fitsI32(stop) || !fitsI32(offset)) return refuse("trigger distance", fly.trigOffset);
    Trigger t;
    t.startMode = fly.startMode;
    t.stopMode = fly.stopMode;
    t.bit = fly.trigBit;
    t.start = int32_t(start);
    t.stop = int32_t(stop);
    t.offset = int32_t(offset);
    return addCmd(trigger(t));
}

bool Executor7::setWatchDog(bool on, uint16_t t) {
    Reply reply;
    return accepted(*watchDog(on, t), reply);  // a card that answers with a refusal has no watchdog running
}

// Turns the box correction into ten terms: four distortion terms as deviations from 1, a 2 by 2
// matrix, and two that stay 0. A factor of 1 means no distortion and gives a term of 0.
bool Executor7::sendGalvoBoxParam(const GalvoParam& galvo) {
    const GalvoBox& b = galvo.boxCorPar;
    const float unit = float(kBoxUnit);
    float t[10] = {};
    t[0] = (float(b.trapeX) - 1) * unit;
    t[1] = (float(b.trapeY) - 1) * unit;
    t[2] = (float(b.bucketX) - 1) * unit;
    t[3] = (float(b.bucketY) - 1) * unit;
    const float sx = galvo.bXInvert ? -1.f : 1.f, sy = galvo.bYInvert ? -1.f : 1.f;
    // u and w select the straight or the swapped matrix entries. With 100 % scale and no skew or
    // inversion, the terms t[4] to t[7] are unit, 0, 0, unit; with the axes flipped they are 0,
    // unit, unit, 0.
    const float u = galvo.bXYFlip ? 0.f : 1.f, w = galvo.bXYFlip ? 1.f : 0.f;
    const float SX = float(b.scaleX) / 100, SY = float(b.scaleY) / 100;
    const float px = float(b.prrlX) - 1, py = float(b.prrlY) - 1;
    const float ux = sx * u, wx = sx * w, wy = sy * w, uy = sy * u;
    t[4] = (SX * ux + px * SY * wx) * unit;
    t[5] = (SY * wx + py * SX * ux) * unit;
    t[6] = (SX * wy + px * SY * uy) * unit;
    t[7] = (SY * uy + py * SX * wy) * unit;
    int32_t terms[10] = {};
    for (size_t i = 0; i < 10; ++i) {
        // Checked before the cast because converting an out-of-range float to an integer is
        // undefined.
        if (!fitsI32(t[i])) return refuse("galvo box term", t[i]);
        terms[i] = int32_t(t[i]);
    }
    return addCmd(galvoBox(terms));
}

void RevertEquiscaleData(GalvoEquiScale& scale, bool y) {
    // The conditional yields a reference to the list itself, so the values change in place. Set
    // and actual values are negated together, which leaves the slope between two points as it was.
    for (double& v : y ? scale.setValY : scale.setValX) v = -v;
    for (double& v : y ? scale.actualValY : scale.actualValX) v = -v;
}

namespace {

// Two coordinates closer than this count as the same position.
constexpr double kEquiTolerance = 0.001;

struct EquiPoint {
    double s = 0, a = 0;
};

// Both coordinates have to differ, because the edge calculation divides by the change in actual
// and, in its second form, by the slope as well. A zero change in either would divide by zero.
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
    // last starts at (0, 0), so a list whose first point already lies beyond the upper edge is cut
    // on the line from the origin to that point.
    EquiPoint last, below;
    bool belowPending = false;
    for (size_t i = 0; i < set.size() && i < actual.size(); ++i) {
        const EquiPoint p{set[i], actual[i]};
        if (p.s < -h || p.a < -h) {
            // Of several points below the range, only the last is remembered. It is needed to find
            // where the line crosses the lower edge once a point inside the range turns up.
            belowPending = true;
            below = p;
        } else if (p.s > h || p.a > h) {
            if (apart(p, last)) {
                const double m = float((p.s - last.s) / (p.a - last.a));
                // Finds where the line meets actual = h, and if the set value would leave the
                // range there, takes the crossing with set = h instead. For h = 50, from (40, 40)
                // to (60, 50) the slope is 2: the first try gives set 60, so the point becomes
                // (50, 45).
                double t = (h - last.a) * m + last.s, u = h;
                if (t > h) {
                    t = h;
                    u = last.a + (h - last.s) / m;
                }
                append({t, u});
            }
            // The walk ends at the first point above the range, so the list is expected to rise;
            // points after it are dropped.
            break;
        } else {
            if (belowPending) {
                belowPending = false;
                if (apart(p, below)) {
                    const double m = float((p.s - below.s) / (p.a - below.a));
                    // The mirror image of the upper edge. For h = 50, from (-60, -50) to (-40,
                    // -40) the slope is 2 and the first try gives set -60, so the point appended
                    // is (-50, -45).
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
    // Both lists are rebuilt from the same points, so they come out equally long even if they went
    // in with different lengths.
    set.clear();
    actual.clear();
    for (const EquiPoint& p : out) {
        set.push_back(p.s);
        actual.push_back(p.a);
    }
}

}  // namespace

void CheckEquiscaleData(GalvoEquiScale& scale, double size) {
    // The field is centred on 0, so the lists are cut at half the size on either side.
    const double h = size / 2;
    checkEquiPair(scale.setValX, scale.actualValX, h);
    checkEquiPair(scale.setValY, scale.actualValY, h);
}

bool Executor7::sendEquiScaleLists(uint16_t opcode, const std::vector<double>& set, const std::vector<double>& actual,
                                   const GalvoParam& galvo) {
    auto units = [&galvo](double v) {
        // Shifts from centred millimetres to card units counted from the field's edge. The 0.01
        // keeps a result that floating point left just under a whole number from being cut to the
        // one below: 32767.9999 becomes 32768. Values outside the field are clamped, and
        // non-finite ones become 0.
        const double u = v * galvo.unitsPerMm + galvo.nHalfRange + 0.01;
        return uint32_t(std::clamp(std::isfinite(u) ? std::trunc(u) : 0.0, 0.0, double(galvo.nResolution)));
    };
    bool ok = addCmd(equiBegin(opcode));
    for (size_t i = 0; i < set.size() && i < actual.size(); ++i) {
        uint16_t slope = 0;
        // The slope describes the segment that ends at this point, so the first point has none and
        // says so through the i > 0 argument.
        if (i > 0) {
            const double da = actual[i] - actual[i - 1];
            // Change in set over change in actual: 10 over 8 gives 1.25, sent in steps of
            // kSlopeUnit. A segment with no change in actual is given slope 1 instead of a
            // division by zero.
            const float s = std::fabs(da) > 1e-12 ? float((set[i] - set[i - 1]) / da) : 1.f;
            const double v = std::trunc(double(s) * kSlopeUnit);
            // The clamp bounds the value before any integer cast. The step through int32_t is
            // needed because casting a negative double straight to an unsigned type is undefined.
            slope = uint16_t(uint32_t(int32_t(std::clamp(v, -32768.0, 65535.0))));
        }
        ok = addCmd(equiPoint(opcode, units(set[i]), units(actual[i]), i > 0, slope)) && ok;
    }
    // The end command is queued even after a point has failed, so a list that was begun is also
    // closed.
    return addCmd(equiEnd(opcode)) && ok;
}

bool Executor7::sendGalvoEquiScaleParam(const GalvoParam& galvo) {
    if (!galvo.equiCorPar.bEquiScaleCor) return true;
    // Works on a copy, because inversion and clipping rewrite the lists and the stored parameters
    // have to stay as the user set them.
    GalvoEquiScale scale = galvo.equiCorPar;
    if (galvo.bXInvert) RevertEquiscaleData(scale, false);
    if (galvo.bYInvert) RevertEquiscaleData(scale, true);
    CheckEquiscaleData(scale, galvo.galvoSize);
    const uint16_t flip = galvo.bXYFlip ? 1 : 0;
    // With the axes flipped, the X lists go out under the second opcode and the Y lists under the
    // first; otherwise the order is direct.
    bool ok = sendEquiScaleLists(uint16_t(kOpEquiScale + flip), scale.setValX, scale.actualValX, galvo);
    ok = sendEquiScaleLists(uint16_t(kOpEquiScale + 1 - flip), scale.setValY, scale.actualValY, galvo) && ok;
    return ok;
}

bool Executor7::sendBitmapMode(bool on) { return addCmd(bitmapMode(on)); }

bool Executor7::sendBitmapLight(const uint8_t* levels, size_t n) {
    // An empty set of levels is allowed, with or without a pointer. A null pointer is refused as
    // soon as n is above 0.
    if (n > kMaxBitmapLevels || (n > 0 && levels == nullptr)) return refuse("bitmap levels", double(n));
    return addCmd(bitmapLight(levels, n));
}

// ---- motion axes, linkage and follow ----

namespace {

bool motionAxisOk(const AxisSetting& s) { return s.axisId >= 0 && s.axisId <= kMaxMaskAxis; }

}  // namespace

bool Executor7::sendMotionAxisSetPar(const AxisSetting& s) {
    if (!motionAxisOk(s)) return refuse("motion axis", s.axisId);
    // Pulses per millimetre from pulses and travel per screw turn: 3200 pulses at a pitch of 5 mm
    // give 640, so a speed of 50 mm/s becomes 32000.
    const double ppm = double(float(s.pitchPulse) / s.screwPitch);
    const double v[3] = {std::trunc(s.maxStartSpeed * ppm), std::trunc(s.maxRunSpeed * ppm),
                         std::trunc(s.maxAccSpeed * ppm)};
    // The negated test also catches NaN and infinity, which a screw pitch of 0 produces, before
    // the values are cast to integers.
    for (double x : v)
        if (!(x >= 0 && x <= kMax24u)) return refuse("motion axis speed", x);
    const uint32_t speeds[3] = {uint32_t(v[0]), uint32_t(v[1]), uint32_t(v[2])};
    return addCmd(motionAxisSetPar(s.axisId, s.signalValidType == 1, speeds));
}

bool Executor7::sendMotionAxisMove(uint16_t opcode, const AxisSetting& s, int32_t d, uint32_t u1, uint32_t u2,
                                   uint32_t u3, uint32_t u4, bool neg) {
    if (!motionAxisOk(s)) return refuse("motion axis", s.axisId);
    // Widened to 64 bits because the most negative 32-bit distance has no positive counterpart in
    // 32 bits.
    int64_t dist = d;
    if (neg) dist = -dist;
    // neg and bRevRot each turn the sign round, so together they cancel. The command carries sign
    // and size separately: a distance of -500 with neg set is sent as forward 500.
    if (s.bRevRot) dist = -dist;
    const uint64_t size = uint64_t(dist < 0 ? -dist : dist);
    if (size > kMax24u) return refuse("motion axis distance", double(d));
    for (uint32_t u : {u1, u2, u3, u4})
        if (u > kMax24u) return refuse("motion axis speed", u);
    return addCmd(motionAxisMove(opcode, s.axisId, dist < 0, uint32_t(size), u1, u2, u3, u4));
}

bool Executor7::sendMotionAxisJoinMove(const AxisSetting& s, int32_t d, uint32_t u1, uint32_t u2, uint32_t u3,
                                       uint32_t u4, bool neg) {
    return sendMotionAxisMove(kOpMaJoinMove, s, d, u1, u2, u3, u4, neg);
}

bool Executor7::sendMotionAxisAloneMove(const AxisSetting& s, int32_t d, uint32_t u1, uint32_t u2, uint32_t u3,
                                        uint32_t u4, bool neg) {
    return sendMotionAxisMove(kOpMaAloneMove, s, d, u1, u2, u3, u4, neg);
}

bool Executor7::sendMotionAxisRcvFlag(bool on) { return addCmd(motionAxisRcvFlag(on)); }

bool Executor7::sendMotionAxisJoinEnergy(uint32_t a, uint32_t b, uint32_t c, uint8_t d, uint32_t e) {
    for (uint32_t v : {a, b, c, e})
        if (v > kMax24u) return refuse("axis energy value", v);
    return addCmd(motionAxisJoinEnergy(a, b, c, d, e));
}

bool Executor7::sendMotionAxisRunFlag(uint8_t a, bool b, uint32_t n) {
    // Packs the byte from bit 0 up: a, then b at bit 1, then the low five bits of n. a = 1, b set
    // and n = 3 give 1 + 2 + 12 = 15. a is added unmasked, so it has to be 0 or 1 to stay out of
    // b's bit.
    return addCmd(motionAxisRunFlag(uint8_t(a + (b ? 2 : 0) + ((n * 4) & 0x7C))));
}

bool Executor7::sendAxisLinkageXYZR(AxisMoveParam p0, AxisMoveParam p1, AxisMoveParam p2, AxisMoveParam p3) {
    const AxisMoveParam p[4] = {p0, p1, p2, p3};
    return addCmd(linkage(kOpLinkXYZR, p));
}

bool Executor7::sendAxisLinkageABCD(AxisMoveParam p0, AxisMoveParam p1, AxisMoveParam p2, AxisMoveParam p3) {
    const AxisMoveParam p[4] = {p0, p1, p2, p3};
    return addCmd(linkage(kOpLinkABCD, p));
}

bool Executor7::sendAxisLinkageParam(AxisLinkageParam p) {
    // Whole ticks, rounded down; a time that does not fit 32 bits is refused.
    const double ticks = std::trunc(double(p.time) / kLinkTick);
    if (!fitsU32(ticks)) return refuse("linkage time", p.time);
    return addCmd(linkageParam(uint32_t(ticks), p.flags, p.value1, p.value2));
}

bool Executor7::sendEnableAxis(AxisEnableParam p) { return addCmd(enableAxis(true, p)); }

bool Executor7::sendAxisLinkageXYZRToZero(AxisMoveZeroParam z0, AxisMoveZeroParam z1, AxisMoveZeroParam z2,
                                          AxisMoveZeroParam z3) {
    const AxisMoveZeroParam z[4] = {z0, z1, z2, z3};
    return addCmd(linkageToZero(kOpLinkXYZRZero, z));
}

bool Executor7::sendAxisLinkageABCDToZero(AxisMoveZeroParam z0, AxisMoveZeroParam z1, AxisMoveZeroParam z2,
                                          AxisMoveZeroParam z3) {
    const AxisMoveZeroParam z[4] = {z0, z1, z2, z3};
    return addCmd(linkageToZero(kOpLinkABCDZero, z));
}

bool Executor7::sendAxisLinkageToZeroTime(float t) {
    const double ticks = std::trunc(double(t) / kLinkTick);
    if (!fitsU32(ticks)) return refuse("linkage time", t);
    return addCmd(linkageToZeroTime(uint32_t(ticks)));
}

bool Executor7::setClearAxisPulse(AxisClearParam p) {
    Reply reply;
    return accepted(*immediateBits(kOpClearPulse, p.axes, 8), reply);
}

bool Executor7::setAxisConfig(AxisConfigParam p) {
    Reply reply;
    // The groups are read as one run of 32 flags starting at the first element, so their storage
    // has to stay contiguous and add up to 32.
    return accepted(*immediateBits(kOpAxisConfig, &p.groups[0][0], 32), reply);
}

bool Executor7::setEnableAxis(AxisEnableParam p) {
    Reply reply;
    return accepted(*enableAxis(false, p), reply);
}

bool Executor7::setAxisLinkageStopParam(AxisStopParam p) {
    Reply reply;
    return accepted(*linkageStopParam(p), reply);
}

bool Executor7::setAxisLinkageStop() {
    Reply reply;
    return accepted(*query(kOpLinkStop), reply);
}

bool Executor7::setHandwheelParam(bool on, uint32_t n) {
    Reply reply;
    return accepted(*handwheel(on, n), reply);
}

bool Executor7::setSwitchSweepChannel(bool on) {
    Reply reply;
    return accepted(*sweepChannel(on), reply);
}

bool Executor7::getAxisStatesEx(const std::vector<AxisSetting>& settings, std::vector<AxisState>& out, bool readPos) {
    // Unlike getAxisStates there is no stored state to fall back on and none is updated: a card
    // that is not enabled gives false straight away.
    if (!isEnable()) return false;
    Reply reply;
    return accepted(*query(kOpAxisStatesEx), reply) && decodeAxisStatesEx(reply.view(), settings, readPos, out);
}

int Executor7::setDataTransmit(const uint8_t* data, size_t n, bool flag, uint8_t* reply, size_t max) {
    if (n > kMaxTransmit || max > kMaxTransmit || (n > 0 && data == nullptr) || m_transfer == nullptr) return -1;
    const auto cmd = transmit(data, n, flag);
    std::vector<uint8_t> answer(kTransmitReply, 0);
    // len goes in as the buffer size, and decodeTransmit works from the value it has after the
    // transfer. The answer is read into a local buffer first, and decodeTransmit is given max as
    // the limit for the caller's buffer.
    int len = int(answer.size());
    if (!m_transfer->writeAndReadCmd(cmd->buffer(), cmd->length(), answer.data(), len, true)) return -1;
    return decodeTransmit(answer.data(), len, reply, max);
}

bool Executor7::sendAxis_03B1(int nibble, uint32_t count, bool low, bool useX, bool power, Point2dConcept<int> point,
                              uint32_t steps, bool powerOn, float scale, const PenParam& pen, const LaserParam& laser) {
    if (steps > kMax24u) return refuse("follow steps", steps);
    Follow f;
    f.steps = steps;
    f.position = useX ? point.x : point.y;
    f.useX = useX;
    f.power = power;
    f.nibble = uint8_t(nibble);
    f.low = low;
    f.count = count;
    // The laser value is worked out only when power following is wanted and switched on. Otherwise
    // the command carries the motion part, and the remembered value is left alone.
    if (power && powerOn) {
        if (!validFreq(pen.laserFreq)) return refuse("laser frequency", pen.laserFreq);
        const float s = scale;
        const float P = float(pen.laserPower) * s;
        const double period = 1000.0 / pen.laserFreq;
        auto pwmFromWidth = [&](double w) {
            double o = s * w;
            // Keeps the scaled width between 1 us and 1 us less than the period, so the output
            // keeps pulsing. With a period of 50, a scaled width of 50 becomes 49 and one of 0.3
            // becomes 1.
            if (o > period || std::fabs(o - period) < 0.001) o = period - 1;
            else if (o < 1) o = 1;
            return roundAway(o * kTicksPerUs);
        };
        double v = 0;
        switch (laser.laserType) {
        case kLaserCO2:
            if (laser.co2Par.daEnable) {
                v = roundAway(calcPower(laser.co2Par.daPowerMap, P) * kDaScale);
                f.isDa = true;
            } else {
                // The mapped power is the duty cycle in percent: 50 % at 20 kHz is 25 us of a 50
                // us period, then converted to ticks.
                v = roundAway(calcPower(laser.co2Par.powerMap, P) / 100.0 * period * kTicksPerUs);
                f.isPwm = true;
            }
            break;
        case kLaserYAG:
            if (laser.yagPar.daEnable) {
                v = roundAway(calcCurrentPower(laser.yagPar.daCurrentMap, s * pen.current) * kDaScale);
                f.isDa = true;
            } else {
                // The complement is taken before the scale is applied. With a period of 50, an
                // inverted width of 10 and a scale of 0.5, the width is 40 and 20 us is sent.
                const double w = laser.yagPar.pwmPulseInverse ? period - pen.pulseWidth : pen.pulseWidth;
                v = pwmFromWidth(w);
                f.isPwm = true;
            }
            break;
        case kLaserFiber:
            // The mapped power is cut to whole percent before scaling, so 50.9 counts as 50 and
            // gives 32767. Neither isDa nor isPwm is set for fiber and MOPA lasers.
            v = double(uint32_t(calcPower(laser.fiberPar.powerMap, P)) * 65535 / 100);
            break;
        case kLaserMopa:
            v = double(uint32_t(calcPower(laser.mopaPar.powerMap, P)) * 65535 / 100);
            break;
        case kLaserUV:
            if (laser.uvPar.daEnable) {
                v = roundAway(calcCurrentPower(laser.uvPar.daCurrentMap, s * pen.current) * kDaScale);
                f.isDa = true;
            } else {
                // With powerEnable the width is the laser power as a share of the period; without
                // it the pen's pulse width is used as it stands.
                double w = laser.uvPar.powerEnable ? pen.laserPower / 100.0 * period : pen.pulseWidth;
                if (laser.uvPar.pwmPulseInverse) w = period - w;
                v = pwmFromWidth(w);
                f.isPwm = true;
            }
            break;
        case 5:
            // Here mopaPulse serves as a duty cycle in percent, scaled and cut to a whole number:
            // 41 at a scale of 0.5 gives 20 %, or 10 us of a 50 us period.
            v = roundAway(std::trunc(float(pen.mopaPulse) * s) / 100 * period * kTicksPerUs);
            f.isPwm = true;
            break;
        case kLaserQCW:
            if (laser.qcwPar.daEnable) {
                v = roundAway(calcPower(laser.qcwPar.daPowerMap, P) * kDaScale);
                f.isDa = true;
            } else {
                v = roundAway(double(s) * pen.pulseWidth * kTicksPerUs);
                f.isPwm = true;
            }
            break;
        default: break;
        }
        if (!fitsU32(v)) return refuse("follow power value", v);
        f.value = uint32_t(v);
        // Sent only when it changed for this card: the card keeps the last value it was given.
        f.hasValue = f.value != m_lastFollowPower;
        if (f.hasValue) m_lastFollowPower = f.value;
    }
    return addCmd(follow(f));
}

// ---- ports ----

bool Executor7::sendMarkInport(uint32_t inputMask, uint32_t levelMask, uint16_t filterTime, bool flag) {
    return addCmd(markInport(inputMask, levelMask, filterTime, flag));
}

namespace {

// Ranges of an output-pulse record: a port of the 32-bit word, times that fit once scaled.
bool gpoFits(const GpoPar& gpo, double unitsPerMm) {
    // Delay mode 1 is a time, scaled by 1000. Other modes are a distance in field units, with 0.5
    // added for rounding. Both are checked before the record is built, so nothing wraps to a short
    // pulse: the longest outTime accepted is 4294967.
    const double delay = gpo.delayMode == 1 ? double(gpo.delayValue) * 1000 : gpo.delayValue * unitsPerMm + 0.5;
    return gpo.index >= 0 && gpo.index <= 31 && delay <= 4294967295.0 && uint64_t(gpo.outTime) * 1000 <= 0xFFFFFFFFu;
}

}  // namespace

bool Executor7::setGpoPar(const GpoPar& gpo) {
    if (!gpoFits(gpo, m_unitsPerMm)) return refuse("output pulse of port", gpo.index);
    Reply reply;
    return exchange(*protocol7::gpo(false, gpoRecord(gpo, m_unitsPerMm)), reply);
}

bool Executor7::sendGpoPar(const GpoPar& gpo) {
    if (!gpoFits(gpo, m_unitsPerMm)) return refuse("output pulse of port", gpo.index);
    return addCmd(protocol7::gpo(true, gpoRecord(gpo, m_unitsPerMm)));
}

bool Executor7::setOutPortStateAll(uint32_t mask, uint32_t levels) {
    DevInfo info;
    info.boardCode = m_sysInfo.code();
    // Takes pointers to both words so that it can adapt them to the board. They are this method's
    // own copies, so the caller's values do not change.
    adjustDataByDevInfo(info, kOpOutAllNow, &mask, &levels);
    Reply reply;
    return exchange(*outPortsAll(false, mask, levels), reply);
}

bool Executor7::sendOutPortStateAll(uint32_t mask, uint32_t levels) { return addCmd(outPortsAll(true, mask, levels)); }

namespace {

GpoPar pulseOf(uint32_t port, bool level, uint32_t outTime) {
    GpoPar g;
    g.bEnable = true;
    g.index = int32_t(port);
    g.bLevel = level;
    g.outTime = outTime;
    // A time delay of 0 starts the pulse at once and keeps it independent of the field scale.
    g.delayMode = 1;
    g.delayValue = 0;
    return g;
}

}  // namespace

bool Executor7::setOutPortState(uint32_t port, bool level, uint32_t outTime) {
    // The check also protects the shifts below, since shifting a 32-bit value by 32 or more is
    // undefined.
    if (port > 31) return refuse("output port", port);
    // A nonzero time asks for a pulse; 0 sets a lasting level. Port 3 gives mask 8 with levels 8
    // or 0, so the other ports are not selected. sendOutPortState makes the same choice for the
    // queued commands.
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
    Reply reply;
    return exchange(*buzzer(port, on), reply);
}

bool Executor7::setGpiFilter(uint32_t input, uint32_t filterTime) {
    if (input > 31) return refuse("input port", input);
    Reply reply;
    return accepted(*gpiFilter(input, filterTime), reply);
}

// ---- stand-alone memory ----

bool Executor7::getOfflineRamSize(uint32_t& size) {
    Reply reply;
    return accepted(*query(kOpRamSize), reply) && decodeRamSize(reply.view(), size);
}

bool Executor7::sendOfflineParam(std::vector<OfflineParam> table) {
    // A short table is filled up with default entries and a long one is cut. The loop below reads
    // entries 0 to 7, two per command, so kOfflineDocs must not drop below 8.
    table.resize(size_t(kOfflineDocs));
    bool ok = true;
    for (size_t k = 0; k < 4; ++k) {
        const OfflineParam& e = table[2 * k];
        const OfflineParam& f = table[2 * k + 1];
        ok = addCmd(docTable(k, e.inputMask, e.startOffset, f.inputMask, f.startOffset)) && ok;
    }
    // Notes the size of the offline list at this point. sendSramBack sends that number later, so
    // the table has to be sent first.
    getOfflineCmdSize(m_paramBlockSize);
    return ok;
}

bool Executor7::sendOfflineBlock(uint16_t filterTime, uint32_t inputMask, bool flag) {
    return addCmd(offlineBlock(inputMask, filterTime, flag));
}

bool Executor7::sendOfflineStopIo(uint32_t first, uint32_t second) { return addCmd(offlineStopIo(first, second)); }

bool Executor7::sendOfflineWarnIo(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
    const uint32_t v[4] = {a, b, c, d};
    return addCmd(offlineWarnIo(v));
}

bool Executor7::sendSramBack() { return addCmd(sramBack(m_paramBlockSize)); }

bool Executor7::setOfflineClearFile(uint32_t addr) {
    // Erasing works on whole sectors, so the address has to be the start of one and no higher than
    // the last.
    if (addr > kFlashLastSector || addr % kFlashSector != 0) return false;
    Reply reply;
    return accepted(*eraseSector(addr), reply);
}

bool Executor7::setOfflineWriteOnePage(uint16_t pageCount, uint16_t pageNo, uint32_t addr, const uint8_t* data,
                                       uint16_t len) {
    // Address and length both have to be whole pages. A length of 0 passes, and then no data
    // pointer is needed.
    if (addr % kFlashPage != 0 || addr > kFlashLastPage || len % kFlashPage != 0 || (len > 0 && data == nullptr))
        return false;
    const auto cmd = writePage(pageCount, pageNo, data, len);
    // Waits for room in the card's cache before the exchange.
    waitForEnoughCache(kWriteRoom);
    Reply reply;
    // A card that refuses the page says so in its status byte.
    return exchange(*cmd, reply, false) && reply.view().getChar(0) == 0;
}

void Executor7::modifyOfflineAddr(QovCmd& cmd, const std::vector<uint32_t>& docStarts) {
    if (docStarts.size() != size_t(kOfflineDocs)) return;
    // The four table commands have consecutive opcodes, so the offset gives the pair of documents:
    // offset 2 patches documents 4 and 5. Other commands are left untouched, which lets a caller
    // run this over a whole list.
    const int k = int(cmd.opcode()) - kOpDocTable;
    if (k < 0 || k > 3) return;
    patchDocTable(cmd, docStarts[size_t(2 * k)], docStarts[size_t(2 * k + 1)]);
}

bool Executor7::getOfflineCmdSize(uint32_t& size) {
    size = uint32_t(m_offlineList.sizeBuf());
    return true;
}
