// The V7 wire protocol: opcodes, the byte layout of every command the V7 executor sends and the
// decoders of the replies it reads. Encoders take values already in the card's units and lay
// them out; what a value means and whether it is allowed is the operation's business.
#pragma once

#include "executor/devInfo.h"
#include "executor/devState.h"
#include "executor/qovCmd.h"
#include "executor/qovStateEx.h"

#include "geometry/geometryConcept.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

struct AxisMoveParam;
struct AxisMoveZeroParam;
struct AxisEnableParam;
struct AxisSetting;
struct AxisStopParam;
struct GpoPar;

namespace protocol7 {

using Cmd = std::unique_ptr<QovCmd>;

// ---- opcodes ----
// Motion and waits.
constexpr uint16_t kOpMoveAbs = 0x0241;
constexpr uint16_t kOpMoveRel = 0x0242;
constexpr uint16_t kOpLineAbs = 0x0245;
constexpr uint16_t kOpLineRel = 0x0246;
constexpr uint16_t kOpDelay = 0x0A00;
constexpr uint16_t kOpDistClear = 0x022A;
constexpr uint16_t kOpDistWait = 0x022B;
constexpr uint16_t kOpTimeClear = 0x022C;
constexpr uint16_t kOpTimeWait = 0x022D;
// Identification, mode, state and run control.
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
// EEPROM chunks.
constexpr uint16_t kOpEeWrite = 0xAAD3;
constexpr uint16_t kOpEePrepare = 0xAAD1;
constexpr uint16_t kOpEeFetch = 0xAAD2;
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
// Extension axes, fly marking, galvo field, bitmap.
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

// ---- the card's units and limits ----
constexpr uint32_t kMaxDelayTicks = 0x7FFFFFFF;  // the card counts half units: 2·t must fit 32 bits
constexpr double kTicksPerUs = 48.0;              // the card counts at 48 MHz
constexpr double kTicksPerMs = 48000.0;           // a frequency f (kHz) is a period of 48000 / f ticks
constexpr double kDaScale = 40.95;                // 100 % is 4095 on the 12-bit analog scale
constexpr double kLinkTick = 20.8333;             // linkage times are counted in ticks of 20.8333 ns
constexpr double kBoxUnit = 16384.0;              // galvo box terms in units of 1/16384
constexpr double kSlopeUnit = 4096.0;             // equal-scale slopes in units of 1/4096
constexpr uint32_t kMax24u = 0xFFFFFF;
constexpr size_t kMaxBitmapLevels = 80;
constexpr int kMaxMaskAxis = 5;                   // the axis mask is bit axisId + 2 of one byte
constexpr uint16_t kCode1700 = 0x1700;            // board codes that change some byte orders
constexpr uint16_t kCode1579 = 0x1579;

// ---- motion and waits ----
// 14 data bytes: move time, delay, x and y (24 bits each, held at the edge of the 24-bit range).
Cmd motion(uint16_t opcode, Point2dConcept<int> p, uint16_t moveTime, uint16_t delay);
Cmd delay(uint32_t ticks);  // ticks ≤ kMaxDelayTicks
Cmd distanceClear();
Cmd distanceWait(int32_t a, int32_t b);
Cmd timeClear();
Cmd timeWait(uint32_t us);

// ---- identification, mode, state and run control ----
Cmd query(uint16_t opcode);  // an immediate command without fields
Cmd heartbeat(uint16_t counter);
Cmd runControl(uint16_t step);
Cmd pause(bool on);
Cmd offline(bool on);
Cmd led(uint8_t status);
Cmd hardwareBlock(uint32_t bit, bool on);  // bit ≤ 31
// Replies whose data byte 0 is 0 are accepted; the decoders also need the bytes they read.
bool isAccepted(const QovStateEx& r);
bool decodeIdent(const QovStateEx& r, DevSysInfo& info);
bool decodeMode(const QovStateEx& r, uint32_t& mode);  // 1 boot, 2 application
bool decodeHeart(const QovStateEx& r, uint16_t& counter);
// The output word of some boards arrives in another byte order (adjustDataByDevInfo).
bool decodeState(const QovStateEx& r, uint16_t boardCode, DevBaseState& s);
bool decodeExtState(const QovStateEx& r, DevExtState& s);
// The four status bits of an axis (cleared bit: condition present).
void decodeAxisBits(uint8_t bits, AxisState& a);
// Motion-axis states of the 0xAA08 reply for the axes of settings (ids 0-7).
bool decodeAxisStatesEx(const QovStateEx& r, const std::vector<AxisSetting>& settings, bool readPos,
                        std::vector<AxisState>& out);

// ---- EEPROM chunks ----
// The write command is made once and refilled per chunk of at most 32 bytes.
Cmd chunkWrite();
void fillChunk(QovCmd& cmd, uint16_t addr, const uint8_t* data, size_t n);
bool decodeChunkWrite(const QovStateEx& r, bool& busy);
Cmd prepareRead(uint16_t addr, uint16_t len);
bool decodePrepare(const QovStateEx& r);  // the data is ready to fetch
// The fetched byte count, and the bytes when the reply holds them all (else nullptr).
int decodeFetch(const uint8_t* reply, int len, const uint8_t*& data);

// ---- laser and lens ----
Cmd redLight(bool queued, bool on);
Cmd lens(uint32_t rx, uint32_t ry, bool swapXY);
// Pre-ionisation of CO2 sources or the first-pulse suppression of YAG and UV sources.
struct Preion {
    bool co2 = false;
    uint16_t period = 0, width = 0;  // ticks
    bool fps = false, fpsEndOpen = false;
    uint16_t fpsTime = 0;
};
Cmd preion(const Preion& p);
Cmd lightOnDelay(uint16_t openBehind, uint16_t openDelay);
Cmd moSignal(bool on, uint16_t value);
Cmd apSignal(bool on);
Cmd repetition(uint32_t ticks);
Cmd fiberPower(uint16_t power, uint16_t value);  // power on the 16-bit scale
struct Pwm {
    bool enabled = false, fps = false, flag = false;
    uint32_t period = 0, start = 0, high = 0, step = 0;  // ticks
};
Cmd pwm(uint16_t opcode, const Pwm& p);
Cmd analog(uint16_t opcode, uint16_t value, bool on, bool b1, bool b2);
Cmd mopa(uint16_t value);
Cmd effectTime(uint16_t t);
// Step programme of an analog (width 2) or PWM (width 4) output.
Cmd stepProgramme(uint16_t opcode, uint32_t v1, uint32_t v2, uint32_t v3, bool on, size_t width);

// ---- extension-axis pulse moves ----
struct PulseSlot {
    bool reverse = false, home = false, signal = false;
    int32_t pulses = 0;
    uint16_t start = 0, run = 0;  // pulses per second
    uint8_t ramp = 0;             // ms
    uint16_t rampDistance = 0;    // pulses
};
Cmd axisPulse(const std::array<PulseSlot, 2>& slots);
// Galvo-and-axis follow.
struct Follow {
    uint32_t steps = 0;
    int32_t position = 0;
    bool useX = true, power = false, hasValue = false, isDa = false, isPwm = false;
    uint8_t nibble = 0;
    bool low = false;
    uint32_t count = 0, value = 0;
};
Cmd follow(const Follow& f);

// ---- fly marking, watchdog, galvo box, equal scale, bitmap ----
Cmd flyStart(bool on);
Cmd boundary(uint32_t n);
Cmd encoder(int32_t resolution, uint8_t index, bool on, bool flagA, bool flagB, int32_t speed);
struct Trigger {
    int32_t startMode = 0, stopMode = 0;
    bool bit = false;
    int32_t start = 0, stop = 0, offset = 0;
};
Cmd trigger(const Trigger& t);
Cmd watchDog(bool on, uint16_t t);
Cmd galvoBox(const int32_t (&terms)[10]);
// One list of equal-scale points: a begin mark, the points, an end mark.
Cmd equiBegin(uint16_t opcode);
Cmd equiPoint(uint16_t opcode, uint32_t set, uint32_t actual, bool hasSlope, uint16_t slope);
Cmd equiEnd(uint16_t opcode);
Cmd bitmapMode(bool on);
Cmd bitmapLight(const uint8_t* levels, size_t n);  // n ≤ kMaxBitmapLevels

// ---- motion axes and linkage ----
Cmd motionAxisSetPar(int axisId, bool signal, const uint32_t (&speeds)[3]);
Cmd motionAxisMove(uint16_t opcode, int axisId, bool negative, uint32_t size, uint32_t u1, uint32_t u2, uint32_t u3,
                   uint32_t u4);
Cmd motionAxisRcvFlag(bool on);
Cmd motionAxisJoinEnergy(uint32_t a, uint32_t b, uint32_t c, uint8_t d, uint32_t e);
Cmd motionAxisRunFlag(uint8_t value);
Cmd linkage(uint16_t opcode, const AxisMoveParam (&p)[4]);
Cmd linkageParam(uint32_t ticks, const bool (&flags)[3], uint16_t v1, uint16_t v2);
Cmd linkageToZero(uint16_t opcode, const AxisMoveZeroParam (&z)[4]);
Cmd linkageToZeroTime(uint32_t ticks);
Cmd enableAxis(bool queued, const AxisEnableParam& p);
Cmd immediateBits(uint16_t opcode, const bool* bits, size_t n);
Cmd linkageStopParam(const AxisStopParam& p);
Cmd handwheel(bool on, uint32_t n);
Cmd sweepChannel(bool on);
Cmd transmit(const uint8_t* data, size_t n, bool flag);
// Bytes of an accessory's answer: its length, or −1 when the reply is short.
int decodeTransmit(const uint8_t* answer, int len, uint8_t* reply, size_t max);

// ---- ports ----
Cmd markInport(uint32_t inputMask, uint32_t levelMask, uint16_t filterTime, bool flag);
// The 12-byte output-pulse record: flags, port, delay (µs or distance units) and pulse time (µs).
std::array<uint8_t, 12> gpoRecord(const GpoPar& gpo, double unitsPerMm);
Cmd gpo(bool queued, const std::array<uint8_t, 12>& record);
Cmd outPortsAll(bool queued, uint32_t mask, uint32_t levels);
Cmd buzzer(uint32_t port, bool on);
Cmd gpiFilter(uint32_t input, uint32_t filterTime);

// ---- stand-alone memory ----
bool decodeRamSize(const QovStateEx& r, uint32_t& size);
Cmd docTable(size_t k, uint32_t maskA, uint32_t startA, uint32_t maskB, uint32_t startB);
void patchDocTable(QovCmd& cmd, uint32_t startA, uint32_t startB);
Cmd offlineBlock(uint32_t inputMask, uint16_t filterTime, bool flag);
Cmd offlineStopIo(uint32_t first, uint32_t second);
Cmd offlineWarnIo(const uint32_t (&v)[4]);
Cmd sramBack(uint32_t size);
Cmd eraseSector(uint32_t addr);
Cmd writePage(uint16_t pageCount, uint16_t pageNo, const uint8_t* data, uint16_t len);

}  // namespace protocol7
