// The V5 wire protocol: opcodes, the byte layout of every command the V5 executor sends (the
// 12-byte parameter form almost throughout), the decoders of its replies and the table that
// names a board's sub-type from its FPGA version.
#pragma once

#include "executor/devInfo.h"
#include "executor/devState.h"
#include "executor/qovCmd.h"
#include "executor/qovStateEx.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>

struct AxisSetting;

namespace protocol5 {

using Cmd = std::unique_ptr<QovCmd>;

// ---- opcodes ----
// Motion.
constexpr uint16_t kOpMoveAbs = 0x0241;
constexpr uint16_t kOpMoveRel = 0x0242;
constexpr uint16_t kOpLineAbs = 0x0243;
constexpr uint16_t kOpLineRel = 0x0244;
// Identification, mode, state and run control.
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
// EEPROM chunks.
constexpr uint16_t kOpEeWrite = 0x0183;
constexpr uint16_t kOpEePrepare = 0x0181;
constexpr uint16_t kOpEeFetch = 0x0182;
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
// Extension axes: pair A (0, 1) and pair B (2, 3).
constexpr uint16_t kOpPairAMove = 0x0230;
constexpr uint16_t kOpPairASpeed = 0x0231;
constexpr uint16_t kOpRamp = 0x0232;
constexpr uint16_t kOpAxisGo = 0x0233;
constexpr uint16_t kOpPairBMove = 0x0234;
constexpr uint16_t kOpPairBSpeed = 0x0235;
constexpr uint16_t kOpPairB = 0x0236;
// Ports.
constexpr uint16_t kOpMarkInport = 0x2F90;
constexpr uint16_t kOpOutQuery = 0x0112;
constexpr uint16_t kOpOutSet = 0x0111;
constexpr uint16_t kOpOutQueued = 0x2F82;
constexpr uint16_t kOpOutPulseGo = 0x2F83;
// Stand-alone memory.
constexpr uint16_t kOpDocTable = 0x0260;  // + 0 … 3, two documents each
constexpr uint16_t kOpOfflineBlock = 0x2F91;
constexpr uint16_t kOpSramBack = 0x2F92;
constexpr uint16_t kOpErase = 0x0115;
constexpr uint16_t kOpPage = 0x0113;

// ---- the card's units and limits ----
constexpr uint16_t kModeSwitchKey = 0x55D5;  // parameter of both mode switches
constexpr double kDaScale = 40.95;           // 100 % is 4095 on the 12-bit analog scale
constexpr int kOutputs = 8;                  // the outputs a V5 card switches one by one
constexpr uint32_t kPulseTicksPerUnit = 2000;
constexpr uint32_t kShortCmd = 12, kLongCmd = 16;  // bytes of a stand-alone command by board

// ---- board sub-types ----
// What the FPGA version a.b.c.d says about a board: its sub-type and capabilities. The table is
// read top down; the first row whose version ranges hold wins. No row: the sub-type is unknown.
struct SubTypeRule {
    uint8_t a;
    uint8_t bLow, bHigh;
    uint8_t cLow, cHigh;
    int16_t d;  // kAnyD: any
    int sub;
    bool standAlone, longCmd, reMark;
};
constexpr int16_t kAnyD = -1;
struct BoardKind {
    int sub = -1;
    bool standAlone = false, longCmd = false, reMark = false;
};
// False when no row names the version.
bool boardKindOf(const std::array<uint8_t, 4>& version, BoardKind& kind);

// ---- commands ----
// An immediate or queued command in parameter form, with parameter 0 set when given.
Cmd plain(uint16_t opcode);
Cmd withParam0(uint16_t opcode, uint16_t param0);
Cmd motion(uint16_t opcode, uint16_t moveTime, uint16_t x, uint16_t y, uint16_t delay);
Cmd modeQuery();
Cmd pause(bool on);
Cmd offline(bool on);

// Replies: data bytes 0-1 are FF FF when the card did not take the command; some commands
// answer a zero status byte instead.
bool isTaken(const QovStateEx& r);
bool isAccepted(const QovStateEx& r);
bool decodeIdent(const QovStateEx& r, std::array<uint8_t, 4>& version);
bool decodeMode(const QovStateEx& r, uint32_t& mode);  // 1 boot, 2 application
// The state reply: the base state, the two axes' status bits and the card's raw 16-bit counter.
bool decodeState(const QovStateEx& r, DevBaseState& s, DevExtState& ext, uint16_t& counter);
bool decodeExtState(const QovStateEx& r, DevExtState& s);
// One pair's reply to the axis query: whether it holds the pair, then the state of one of its
// axes (second: the pair's second axis).
bool decodeAxisPair(const QovStateEx& r);
void decodeAxis(const QovStateEx& r, bool second, bool reversed, bool readPos, AxisState& a);
bool decodeOutputs(const QovStateEx& r, uint32_t& bits);

// ---- EEPROM chunks ----
Cmd chunkWrite();
void fillChunk(QovCmd& cmd, uint16_t addr, const uint8_t* data, size_t n);
bool decodeChunkWrite(const QovStateEx& r, bool& busy);
Cmd prepareRead(uint16_t addr, uint16_t len);
bool decodePrepare(const QovStateEx& r);
int decodeFetch(const uint8_t* reply, int len, const uint8_t*& data);

// ---- laser and lens ----
Cmd lensKind(uint8_t kind, bool red, bool fly, bool inverse, bool swapXY, uint16_t moOn);
Cmd lensRange(uint16_t resolution);
Cmd triggerPort(uint8_t input);
struct Co2Preion {
    bool preion = false, fps = false;
    uint16_t period = 0, width = 0, start = 0, step = 0;  // ticks
};
Cmd co2Preion(const Co2Preion& p);  // all zero: the command of the other sources
Cmd fps(bool endOpen, uint16_t time);
Cmd lightOnDelay(uint16_t openBehind, uint16_t openDelay);
Cmd moSignal(bool on);
Cmd spiPower(uint16_t a, uint16_t b, uint8_t c, uint8_t d, bool e);
Cmd fiberPower(uint16_t period, uint16_t width, uint8_t power, uint16_t value);
Cmd analog(uint16_t value);  // on the 12-bit scale
Cmd mopa(uint16_t value);
Cmd spiStart(bool open);
Cmd spiModeText(uint8_t mode);  // mode ≤ 9

// ---- extension-axis pulse moves ----
struct PairSlot {
    int32_t pulses = 0;
    bool reverse = false, home = false, signal = false;
};
Cmd pairMove(uint16_t opcode, const std::array<PairSlot, 2>& slots);
struct SpeedSlot {
    uint16_t start = 0, run = 0;
    uint8_t ramp = 0;
};
Cmd pairSpeeds(uint16_t opcode, const std::array<SpeedSlot, 2>& slots);
Cmd ramp(const std::array<uint16_t, 2>& distances);
Cmd pairB(bool on);

// ---- ports ----
Cmd markInport(uint32_t inputMask, uint32_t levelMask, uint16_t filterTime, bool flag);
Cmd outputNow(uint32_t port, bool level);
Cmd outputQueued(uint32_t port, bool timed, bool level, uint32_t ticks);

// ---- stand-alone memory ----
Cmd docTable(size_t k, uint32_t maskA, uint32_t startA, uint32_t maskB, uint32_t startB);
void patchDocTable(QovCmd& cmd, uint32_t startA, uint32_t startB);
Cmd offlineBlock(uint16_t filterTime, uint32_t inputMask, bool flag);
Cmd sramBack(uint32_t size);
Cmd eraseSector(uint32_t addr);
Cmd writePage(uint32_t addr, const uint8_t* data, uint16_t len);

}  // namespace protocol5
