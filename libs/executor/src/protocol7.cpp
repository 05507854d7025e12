// V7 command layouts and reply decoders. Every multi-byte field is big-endian unless the
// comment says otherwise; offsets count from the first data byte after the 4-byte head.
#include "protocol7.h"

#include "cardNumbers.h"
#include "chunkCommand.h"

#include "executor/executor7.h"

#include "param/axisParam.h"
#include "param/boardParam.h"

#include <algorithm>
#include <cstring>

namespace protocol7 {

namespace {

constexpr uint16_t kPauseOn = 0x0500;
constexpr uint16_t kOfflineOn = 0x0100;
constexpr uint16_t kMopaKey = 0xA501;

// Motion: 14 data bytes: move time, delay, x and y (24 bits each), four zero bytes.
constexpr size_t kMotionData = 14;
// Limits of a signed 24-bit number, -8388608 to 8388607; motion clamps both coordinates to them.
constexpr int32_t kMin24 = -0x800000;
constexpr int32_t kMax24 = 0x7FFFFF;

// Reply lengths (data bytes after the echoed opcode) each decoder needs.
constexpr size_t kIdentData = 50;
constexpr size_t kStateData = 30;
constexpr size_t kExtStateData = 42;
constexpr size_t kHeartData = 4;

// EEPROM chunk command: 40 bytes, address at 4-5, length − 1 at 6, data from 8.
constexpr ChunkLayout kChunk{kOpEeWrite, 36, 4, 6, 8};
// The fetch reply carries its byte count at data byte 2 and the EEPROM bytes from data byte 4.
constexpr size_t kFetchCountAt = 2;
constexpr size_t kFetchDataAt = 4;

constexpr size_t kPwmData = 26;
// Slot data of the pulse command: pulses at 2 + 4k, speeds and ramp at 10 + 5k, ramp distance at 20 + 2k.
constexpr size_t kPulseData = 24;
// These go into data byte 0 of each equal-scale command, so one 10-byte layout serves the begin,
// point and end steps. The point value is 0, not the next number after begin.
constexpr uint8_t kEquiBegin = 1, kEquiPoint = 0, kEquiEnd = 2;
constexpr size_t kTransmitHead = 4;
constexpr uint8_t kFlashEraseSector = 0x20;  // the serial flash's sector-erase instruction

// Both shifts work on a promoted int, and the cast drops what moved above 16 bits: 0x1234 gives
// 0x3412.
uint16_t swap16(uint16_t v) { return uint16_t(v << 8 | v >> 8); }
// Reverses all four bytes: 0x11223344 gives 0x44332211.
uint32_t swap32(uint32_t v) {
    return (v >> 24) | ((v >> 8) & 0xFF00) | ((v << 8) & 0xFF0000) | (v << 24);
}
// Swaps the bytes inside each 16-bit half and leaves the halves in place: 0x11223344 gives
// 0x22114433.
uint32_t swapHalves(uint32_t v) { return uint32_t(swap16(uint16_t(v >> 16))) << 16 | swap16(uint16_t(v)); }
// Used for port masks, so that port 0 is bit 0 of the field's first byte. Mask 0x00000001 becomes
// 0x01000000 and goes out as 01 00 00 00.
uint32_t le32(uint32_t v) { return swap32(v); }  // written big-endian, lands least significant byte first

// A queued data-form command of n data bytes.
Cmd dataCmd(uint16_t opcode, size_t n) {
    // The false marks the command as queued; query passes true for an immediate one. Which of the
    // two helpers a builder starts from therefore decides how its command runs.
    auto cmd = std::make_unique<QovCmd>(opcode, false);
    cmd->setDataMaxLen(n, true);
    return cmd;
}

// A queued command of n data bytes whose one field, width bytes wide, starts the data.
Cmd numberCmd(uint16_t opcode, size_t n, uint64_t value, size_t width) {
    // The command may be longer than its field: boundary writes 3 bytes into 4, flagCmd 1 into 2,
    // and the rest is not written here.
    auto cmd = dataCmd(opcode, n);
    cmd->setNumber(0, value, width);
    return cmd;
}

Cmd flagCmd(uint16_t opcode, bool on) { return numberCmd(opcode, 2, on ? 1 : 0, 1); }

}  // namespace

// ---- motion and waits ----

Cmd motion(uint16_t opcode, Point2dConcept<int> p, uint16_t moveTime, uint16_t delay) {
    auto cmd = dataCmd(opcode, kMotionData);
    cmd->setNumber(0, moveTime, 2);
    cmd->setNumber(2, delay, 2);
    // Coordinates beyond 24 bits are held at the edge: cut to 24 bits they would jump across the field.
    cmd->setNumber(4, uint32_t(std::clamp(p.x, kMin24, kMax24)) & 0xFFFFFF, 3);
    // The mask keeps the low 24 bits of the two's complement form, so -2 goes out as FF FF FE. It
    // loses nothing because the clamp comes first.
    cmd->setNumber(7, uint32_t(std::clamp(p.y, kMin24, kMax24)) & 0xFFFFFF, 3);
    return cmd;
}

// The card gets twice the tick count, so 500 ticks go out as 1000. The product is formed in 64
// bits so that doubling does not wrap before it reaches setNumber.
Cmd delay(uint32_t ticks) { return numberCmd(kOpDelay, 4, uint64_t(ticks) * 2, 4); }

Cmd distanceClear() { return dataCmd(kOpDistClear, 2); }

// Both distances are signed and go out as 32-bit two's complement, -1 as FF FF FF FF.
Cmd distanceWait(int32_t a, int32_t b) {
    auto cmd = dataCmd(kOpDistWait, 8);
    cmd->setNumber(0, uint32_t(a), 4);
    cmd->setNumber(4, uint32_t(b), 4);
    return cmd;
}

Cmd timeClear() { return dataCmd(kOpTimeClear, 2); }

Cmd timeWait(uint32_t us) { return numberCmd(kOpTimeWait, 4, us, 4); }

// ---- identification, mode, state and run control ----

Cmd query(uint16_t opcode) { return std::make_unique<QovCmd>(opcode, true); }

// The counter is byte-swapped before it is set, 0x1234 as 0x3412, and decodeHeart swaps the echoed
// one back. The two must change together, or a caller comparing counters would see a mismatch.
Cmd heartbeat(uint16_t counter) {
    auto cmd = query(kOpHeart);
    cmd->setParam1(swap16(counter));
    return cmd;
}

Cmd runControl(uint16_t step) {
    auto cmd = query(kOpRunCtl);
    cmd->setParam0(step);
    return cmd;
}

// Both directions share one opcode. Resuming leaves parameter 0 as query made it; only pausing
// writes a value there. The offline switch works the same way.
Cmd pause(bool on) {
    auto cmd = query(kOpPause);
    if (on) cmd->setParam0(kPauseOn);
    return cmd;
}

Cmd offline(bool on) {
    auto cmd = query(kOpOffline);
    if (on) cmd->setParam0(kOfflineOn);
    return cmd;
}

Cmd led(uint8_t status) {
    auto cmd = query(kOpLed);
    cmd->setByte(4, status);
    return cmd;
}

// The first word selects the bit and the second gives its new state, so switching off sends the
// selection with a zero state. Both go least significant byte first: bit 9 is 0x200 and goes out
// as 00 02 00 00. The bit must be below 32, the width of the shifted word.
Cmd hardwareBlock(uint32_t bit, bool on) {
    auto cmd = dataCmd(kOpHwBlock, 8);
    cmd->setNumber(0, swap32(1u << bit), 4);
    cmd->setNumber(4, swap32(uint32_t(on ? 1 : 0) << bit), 4);
    return cmd;
}

// A zero status byte means the card took the command. An empty reply counts as refused.
bool isAccepted(const QovStateEx& r) { return r.has(0, 1) && r.getChar(0) == 0; }

// The length is checked once for the highest offset read, byte 49, so a short reply returns false
// with info untouched. A field added beyond that byte needs a larger kIdentData.
bool decodeIdent(const QovStateEx& r, DevSysInfo& info) {
    if (!r.has(0, kIdentData)) return false;
    info.boardCode[0] = r.getChar(2);
    info.boardCode[1] = r.getChar(3);
    for (int i = 0; i < 8; ++i) info.version[i] = r.getChar(36 + size_t(i));
    info.hwInfo1 = r.get2Char(44);
    info.hwInfo2 = r.get2Char(46);
    info.hwInfo3 = r.getChar(48);
    info.hwInfo4 = r.getChar(49);
    return true;
}

// Only bit 2 of the first data byte decides between the two modes. With no data byte the result is
// false and mode keeps its old value.
bool decodeMode(const QovStateEx& r, uint32_t& mode) {
    if (!r.has(0, 1)) return false;
    mode = r.getBit(0, 2) ? 2 : 1;
    return true;
}

bool decodeHeart(const QovStateEx& r, uint16_t& counter) {
    if (!r.has(0, kHeartData)) return false;
    counter = swap16(r.get2Char(2));
    return true;
}

// A reply shorter than 30 data bytes leaves s unchanged. The board code is needed because one
// board reports its output ports in another byte order.
bool decodeState(const QovStateEx& r, uint16_t boardCode, DevBaseState& s) {
    if (!r.has(0, kStateData)) return false;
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
    // A temporary DevInfo with just the board code is enough, since adjustDataByDevInfo reads no
    // other field of it. The correction is made on a local word before it is stored in s.
    DevInfo info;
    info.boardCode = boardCode;
    adjustDataByDevInfo(info, kOpState, &outPorts, nullptr);
    s.outPorts = outPorts;
    s.auxWord1 = r.get2Char(22);
    s.auxWord2 = r.get2Char(24);
    s.markCount = r.get2Char(26);
    s.auxWord3 = r.get2Char(28);
    return true;
}

bool decodeExtState(const QovStateEx& r, DevExtState& s) {
    if (!r.has(0, kExtStateData)) return false;
    s.extValue1 = r.get4Char(2);
    s.extValue2 = r.get4Char(6);
    for (int i = 0; i < 3; ++i) s.axisPos[i] = r.get4Char(10 + 4 * size_t(i));
    s.extValue4 = r.get4Char(26);
    s.extValue5 = r.get4Char(30);
    s.extValue6 = r.get4Char(34);
    // Axis states are packed four bits each: byte 38 holds axis 0 in its low half and axis 1 in
    // its high half, and byte 39 holds axis 2 in its low half.
    s.axisStatus[0] = r.getChar(38) & 0x0F;
    s.axisStatus[1] = r.getChar(38) >> 4;
    s.axisStatus[2] = r.getChar(39) & 0x0F;
    // Byte 40 is shared: the low six bits are the laser state and the top two go to extBits. A
    // byte of 0xC5 gives 5 and 3.
    s.laserState = r.getChar(40) & 0x3F;
    s.extBits = r.getChar(40) >> 6;
    s.extByte = r.getChar(41);
    return true;
}

// The four bits are active low, so a clear bit reads as true. For 0x0E only state0 is true; a
// status of 0 sets all four.
void decodeAxisBits(uint8_t bits, AxisState& a) {
    a.state0 = (bits & 1) == 0;
    a.state1 = (bits & 2) == 0;
    a.limitA = (bits & 4) == 0;
    a.limitB = (bits & 8) == 0;
}

// The reply must cover all kMotionAxes axes even when fewer settings are passed. If it is too
// short, out keeps its old contents, because it is cleared only after the check.
bool decodeAxisStatesEx(const QovStateEx& r, const std::vector<AxisSetting>& settings, bool readPos,
                        std::vector<AxisState>& out) {
    // Five bytes per axis from data byte 2: status, then the raw position.
    if (!r.has(0, 2 + 5 * size_t(Executor7::kMotionAxes))) return false;
    out.clear();
    for (const AxisSetting& set : settings) {
        // Settings for axes outside the card's range are skipped, so out can be shorter than
        // settings. Match entries by axisId and not by index.
        if (set.axisId < 0 || set.axisId >= Executor7::kMotionAxes) continue;
        // The reply is indexed by axis number, not by position in settings: axis 2 starts at data
        // byte 12.
        const size_t at = 2 + 5 * size_t(set.axisId);
        const uint8_t s = r.getChar(at);
        AxisState a;
        a.axisId = uint32_t(set.axisId);
        decodeAxisBits(s, a);
        // First byte: bit 4 clear; second byte: bit 7.
        uint8_t valid[2] = {uint8_t((s & 0x10) == 0 ? 1 : 0), uint8_t((s >> 7) & 1)};
        // Two bytes are written from the address of valid on, so the layout of AxisState at that
        // place matters here. A status of 0x80 gives 1, 1 and a status of 0x10 gives 0, 0.
        std::memcpy(&a.valid, valid, sizeof valid);
        // Without readPos, rawPos and pos stay as AxisState initialises them. The raw value is
        // kept beside the converted one, which takes the axis's reversed rotation into account.
        if (readPos) {
            a.rawPos = r.get4Char(at + 1);
            a.pos = cardnum::axisPosition(a.rawPos, set.bRevRot);
        }
        out.push_back(a);
    }
    return true;
}

// ---- EEPROM chunks ----

Cmd chunkWrite() { return makeChunkCommand(kChunk); }

// Fills a command made by chunkWrite, using the same layout. With data from byte 8 of a 40-byte
// command, n can be at most 32; the length is sent less one, so n must be at least 1.
void fillChunk(QovCmd& cmd, uint16_t addr, const uint8_t* data, size_t n) { fillChunkCommand(kChunk, cmd, addr, data, n); }

// Separates two outcomes: false means refused or too short, with busy left alone, while true with
// busy set means the card answered but is still occupied.
bool decodeChunkWrite(const QovStateEx& r, bool& busy) {
    if (!isAccepted(r) || !r.has(2, 1)) return false;
    busy = r.getBit(2, 0) != 0;
    return true;
}

Cmd prepareRead(uint16_t addr, uint16_t len) {
    auto cmd = query(kOpEePrepare);
    cmd->setParam1(addr);
    // The length travels less one, so 32 bytes are asked for as 31. A len of 0 would wrap to
    // 0xFFFF, so callers must ask for at least one byte.
    cmd->setParam2(uint16_t(len - 1));
    return cmd;
}

// Unlike decodeChunkWrite, this folds a set bit 0 of byte 2 into the same false as a refusal, so a
// caller cannot tell the two apart.
bool decodePrepare(const QovStateEx& r) { return r.has(0, 3) && r.getChar(0) == 0 && r.getBit(2, 0) == 0; }

// Returns the count the card announces, or -1 when the reply is refused or too short for its fixed
// part. On success data points into reply and is valid only as long as that buffer.
int decodeFetch(const uint8_t* reply, int len, const uint8_t*& data) {
    const QovStateEx r(reply, size_t(len));
    if (!isAccepted(r) || !r.has(0, kFetchDataAt)) return -1;
    const size_t n = r.getChar(kFetchCountAt);
    // A reply that announces more bytes than arrived still returns its count, but with a null data
    // pointer, so callers must test both. A count of 32 needs a len of at least 38: 6 bytes in
    // front of the data, then the data.
    data = n + 6 <= size_t(len) ? reply + QovStateEx::kHeadLen + kFetchDataAt : nullptr;
    return int(n);
}

// ---- laser and lens ----

Cmd redLight(bool queued, bool on) {
    if (queued) return flagCmd(kOpRedQueued, on);
    auto cmd = query(kOpRedNow);
    cmd->setByte(2, on ? 1 : 0);
    return cmd;
}

// For example, rx of 0x012345 puts 0x2345 at bytes 0-1 and 0x01 at byte 6. Keeping the high bytes
// apart leaves the 16-bit fields at fixed places.
Cmd lens(uint32_t rx, uint32_t ry, bool swapXY) {
    // Resolutions of up to 24 bits: the low 16 bits at 0 and 2, the high bytes at 6 and 7.
    auto cmd = dataCmd(kOpLens, 8);
    cmd->setNumber(0, rx & 0xFFFF, 2);
    cmd->setNumber(2, ry & 0xFFFF, 2);
    cmd->setNumber(4, swapXY ? 1 : 0, 1);
    cmd->setNumber(6, (rx >> 16) & 0xFF, 1);
    cmd->setNumber(7, (ry >> 16) & 0xFF, 1);
    return cmd;
}

// The two uses exclude each other and co2 wins when both are set. With neither set, the command
// goes out with no field written.
Cmd preion(const Preion& p) {
    auto cmd = dataCmd(kOpPreion, 8);
    if (p.co2) {
        cmd->setBit(0, 0, true);
        cmd->setNumber(2, p.period, 2);
        cmd->setNumber(4, p.width, 2);
    } else if (p.fps) {
        cmd->setBit(0, 1, true);
        cmd->setBit(0, 2, p.fpsEndOpen);
        cmd->setNumber(6, p.fpsTime, 2);
    }
    return cmd;
}

Cmd lightOnDelay(uint16_t openBehind, uint16_t openDelay) {
    auto cmd = dataCmd(kOpLightOn, 4);
    cmd->setNumber(0, openBehind, 2);
    cmd->setNumber(2, openDelay, 2);
    return cmd;
}

Cmd moSignal(bool on, uint16_t value) {
    auto cmd = dataCmd(kOpMO, 4);
    cmd->setNumber(0, on ? 1 : 0, 1);
    cmd->setNumber(2, value, 2);
    return cmd;
}

Cmd apSignal(bool on) { return flagCmd(kOpAP, on); }

Cmd repetition(uint32_t ticks) {
    auto cmd = dataCmd(kOpPRR, 8);
    // The period is sent twice, each copy held at the top of its own width: 70000 ticks give 65535
    // in the 16-bit field and 70000 in the 24-bit one. Plain truncation would turn 65536 into 0.
    cmd->setNumber(0, std::min<uint32_t>(ticks, 0xFFFF), 2);
    cmd->setNumber(2, std::min<uint32_t>(ticks, kMax24u), 3);
    return cmd;
}

Cmd fiberPower(uint16_t power, uint16_t value) {
    auto cmd = dataCmd(kOpFiber, 6);
    cmd->setNumber(0, power, 2);
    cmd->setNumber(2, 1, 1);
    cmd->setNumber(4, value, 2);
    return cmd;
}

// Shared by every opcode that takes this layout. Bytes 14-17 and 22-25 belong to the 26-byte
// command but are not written here.
Cmd pwm(uint16_t opcode, const Pwm& p) {
    auto cmd = dataCmd(opcode, kPwmData);
    cmd->setBit(0, 0, p.enabled);
    cmd->setBit(0, 2, p.fps);
    cmd->setBit(0, 3, p.flag);
    cmd->setNumber(2, p.period, 4);
    cmd->setNumber(6, p.start, 4);
    cmd->setNumber(10, p.high, 4);
    cmd->setNumber(18, p.step, 4);
    return cmd;
}

Cmd analog(uint16_t opcode, uint16_t value, bool on, bool b1, bool b2) {
    auto cmd = dataCmd(opcode, 16);
    cmd->setNumber(2, value, 2);
    cmd->setBit(6, 0, on);
    cmd->setBit(6, 1, b1);
    cmd->setBit(6, 2, b2);
    return cmd;
}

Cmd mopa(uint16_t value) {
    auto cmd = dataCmd(kOpMopa, 4);
    // The fixed key goes in front of each value, so the value itself starts at byte 2.
    cmd->setNumber(0, kMopaKey, 2);
    cmd->setNumber(2, value, 2);
    return cmd;
}

Cmd effectTime(uint16_t t) { return numberCmd(kOpEffect, 2, t, 2); }

// The flag byte follows three values of the given width: at byte 6 of 8 for 2-byte values, at byte
// 12 of 14 for 4-byte ones.
Cmd stepProgramme(uint16_t opcode, uint32_t v1, uint32_t v2, uint32_t v3, bool on, size_t width) {
    auto cmd = dataCmd(opcode, width == 2 ? 8 : 14);
    cmd->setNumber(0, v1, width);
    cmd->setNumber(width, v2, width);
    cmd->setNumber(2 * width, v3, width);
    cmd->setBit(3 * width, 0, on);
    return cmd;
}

// ---- extension-axis pulse moves ----

Cmd axisPulse(const std::array<PulseSlot, 2>& slots) {
    auto cmd = dataCmd(kOpAxisPulse, kPulseData);
    // Slot 1 uses bits 1 and 3 of byte 0 and bit 1 of byte 1; its numbers are the pulses at 6,
    // speeds at 15 and 17, ramp at 19 and ramp distance at 22. The two slots interleave, so
    // widening one field shifts the others.
    for (size_t k = 0; k < 2; ++k) {
        const PulseSlot& s = slots[k];
        cmd->setBit(0, int(k), s.reverse);
        cmd->setBit(0, int(k) + 2, s.home);
        cmd->setBit(1, int(k), s.signal);
        cmd->setNumber(2 + 4 * k, uint32_t(s.pulses), 4);
        cmd->setNumber(10 + 5 * k, s.start, 2);
        cmd->setNumber(12 + 5 * k, s.run, 2);
        cmd->setNumber(14 + 5 * k, s.ramp, 1);
        cmd->setNumber(20 + 2 * k, s.rampDistance, 2);
    }
    return cmd;
}

Cmd follow(const Follow& f) {
    auto cmd = dataCmd(kOpFollow, 18);
    cmd->setNumber(0, f.steps, 3);
    // The position is signed and cut to 24 bits, so -1 goes out as FF FF FF.
    cmd->setNumber(5, uint32_t(f.position) & kMax24u, 3);
    // The bit is inverted: it is set when the follow does not use X.
    cmd->setBit(8, 0, !f.useX);
    cmd->setBit(8, 2, true);
    cmd->setBit(8, 4, f.hasValue);
    // The output kind bits count only together with a value. Without hasValue, bits 4 to 6 stay
    // clear and bytes 14-17 are not written.
    cmd->setBit(8, 5, f.hasValue && f.isDa);
    cmd->setBit(8, 6, f.hasValue && f.isPwm);
    cmd->setBit(8, 7, f.power);
    // The nibble fills the upper half and low sets bit 0: nibble 3 with low set gives 0x31. A
    // nibble above 15 would lose its upper bits in the cast.
    cmd->setNumber(9, uint8_t(f.nibble * 16 + (f.low ? 1 : 0)), 1);
    cmd->setNumber(10, f.count, 4);
    if (f.hasValue) cmd->setNumber(14, f.value, 4);
    return cmd;
}

// ---- fly marking, watchdog, galvo box, equal scale, bitmap ----

Cmd flyStart(bool on) { return flagCmd(kOpFlyStart, on); }

Cmd boundary(uint32_t n) { return numberCmd(kOpBoundary, 4, n, 3); }

Cmd encoder(int32_t resolution, uint8_t index, bool on, bool flagA, bool flagB, int32_t speed) {
    auto cmd = dataCmd(kOpEncoder, 12);
    cmd->setNumber(0, uint32_t(resolution), 4);
    cmd->setNumber(4, index, 1);
    cmd->setBit(6, 0, on);
    cmd->setBit(6, 1, flagA);
    cmd->setBit(6, 2, flagB);
    cmd->setNumber(7, uint32_t(speed), 4);
    return cmd;
}

// Each mode becomes two bits, one for in use and one for mode 2. Start mode 2 with stop mode 1
// gives 0x07 in byte 0, plus 0x10 when bit is set. A position is written only if its mode is on,
// while the offset is always sent.
Cmd trigger(const Trigger& t) {
    auto cmd = dataCmd(kOpTrigger, 12);
    cmd->setBit(0, 0, t.startMode != 0);
    cmd->setBit(0, 1, t.startMode == 2);
    cmd->setBit(0, 2, t.stopMode != 0);
    cmd->setBit(0, 3, t.stopMode == 2);
    cmd->setBit(0, 4, t.bit);
    if (t.startMode != 0) cmd->setNumber(1, uint32_t(t.start) & kMax24u, 3);
    if (t.stopMode != 0) cmd->setNumber(4, uint32_t(t.stop), 4);
    cmd->setNumber(8, uint32_t(t.offset), 4);
    return cmd;
}

Cmd watchDog(bool on, uint16_t t) {
    auto cmd = query(kOpWatchDog);
    cmd->setByte(4, on ? 1 : 0);
    cmd->setParam2(t);
    return cmd;
}

Cmd galvoBox(const int32_t (&terms)[10]) {
    auto cmd = dataCmd(kOpGalvoBox, 20);
    // Each term is cut to its low 16 bits, so -1 goes out as FF FF. Terms outside 16 bits lose
    // their upper part and must be kept in range by the caller.
    for (size_t i = 0; i < 10; ++i) cmd->setNumber(2 * i, uint16_t(uint32_t(terms[i])), 2);
    return cmd;
}

Cmd equiBegin(uint16_t opcode) {
    auto cmd = dataCmd(opcode, 10);
    cmd->setNumber(0, kEquiBegin, 1);
    return cmd;
}

// One table entry, whose set and actual values are cut to 24 bits. Bytes 8-9 are written only when
// a slope is given.
Cmd equiPoint(uint16_t opcode, uint32_t set, uint32_t actual, bool hasSlope, uint16_t slope) {
    auto cmd = dataCmd(opcode, 10);
    cmd->setNumber(0, kEquiPoint, 1);
    cmd->setNumber(2, set & kMax24u, 3);
    cmd->setNumber(5, actual & kMax24u, 3);
    if (hasSlope) cmd->setNumber(8, slope, 2);
    return cmd;
}

Cmd equiEnd(uint16_t opcode) {
    auto cmd = dataCmd(opcode, 10);
    cmd->setNumber(0, kEquiEnd, 1);
    return cmd;
}

Cmd bitmapMode(bool on) { return flagCmd(kOpBitmapMode, on); }

Cmd bitmapLight(const uint8_t* levels, size_t n) {
    auto cmd = dataCmd(kOpBitmapLight, 10);
    // Levels become single bits, lowest bit first, and any nonzero level counts as on: levels[9]
    // is bit 1 of byte 1. The 10 data bytes hold at most 80 levels.
    for (size_t i = 0; i < n; ++i) cmd->setBit(i / 8, int(i % 8), levels[i] != 0);
    return cmd;
}

// ---- motion axes and linkage ----

namespace {

// Axis 0 is bit 2, so axes 0, 1 and 2 give 0x04, 0x08 and 0x10. Axis 5 would land on 0x80, the bit
// motionAxisMove uses for the direction.
uint8_t axisMask(int axisId) { return uint8_t(1u << (axisId + 2)); }

}  // namespace

Cmd motionAxisSetPar(int axisId, bool signal, const uint32_t (&speeds)[3]) {
    auto cmd = dataCmd(kOpMaSetPar, 16);
    cmd->setNumber(0, axisMask(axisId), 1);
    cmd->setNumber(1, signal ? 1 : 0, 1);
    for (size_t i = 0; i < 3; ++i) cmd->setNumber(6 + 3 * i, speeds[i], 3);
    return cmd;
}

Cmd motionAxisMove(uint16_t opcode, int axisId, bool negative, uint32_t size, uint32_t u1, uint32_t u2, uint32_t u3,
                   uint32_t u4) {
    auto cmd = dataCmd(opcode, 16);
    // The direction is a flag and size is a plain magnitude: axis 1 moving negative gives 0x88. A
    // caller must therefore pass the absolute distance.
    cmd->setNumber(0, axisMask(axisId) | (negative ? 0x80 : 0), 1);
    cmd->setNumber(1, size, 3);
    cmd->setNumber(4, u1, 3);
    cmd->setNumber(7, u2, 3);
    cmd->setNumber(10, u4, 3);  // the card takes the fourth value before the third
    cmd->setNumber(13, u3, 3);
    return cmd;
}

Cmd motionAxisRcvFlag(bool on) {
    auto cmd = dataCmd(kOpMaRcvFlag, 2);
    cmd->setBit(0, 0, on);
    return cmd;
}

Cmd motionAxisJoinEnergy(uint32_t a, uint32_t b, uint32_t c, uint8_t d, uint32_t e) {
    auto cmd = dataCmd(kOpMaJoinEnergy, 14);
    cmd->setNumber(0, a, 3);
    cmd->setNumber(3, b, 3);
    cmd->setNumber(6, c, 3);
    cmd->setNumber(9, d, 1);
    cmd->setNumber(10, e, 3);
    return cmd;
}

Cmd motionAxisRunFlag(uint8_t value) { return numberCmd(kOpMaRunFlag, 2, value, 1); }

// All four values are sent even for axes that are off; the bits of byte 16 tell which ones count.
Cmd linkage(uint16_t opcode, const AxisMoveParam (&p)[4]) {
    auto cmd = dataCmd(opcode, 18);
    for (size_t i = 0; i < 4; ++i) {
        cmd->setNumber(4 * i, uint32_t(p[i].value), 4);
        cmd->setBit(16, int(i), p[i].on);
    }
    return cmd;
}

Cmd linkageParam(uint32_t ticks, const bool (&flags)[3], uint16_t v1, uint16_t v2) {
    auto cmd = dataCmd(kOpLinkParam, 10);
    cmd->setNumber(0, ticks, 4);
    for (int i = 0; i < 3; ++i) cmd->setBit(4, i, flags[i]);
    cmd->setNumber(6, v1, 2);
    cmd->setNumber(8, v2, 2);
    return cmd;
}

Cmd linkageToZero(uint16_t opcode, const AxisMoveZeroParam (&z)[4]) {
    auto cmd = dataCmd(opcode, 18);
    for (size_t i = 0; i < 4; ++i) {
        cmd->setNumber(4 * i, uint32_t(z[i].value), 4);
        cmd->setBit(16, int(i), z[i].on);
        // Byte 17 carries one bit per axis that is set for mode 1 only; every other mode value
        // sends 0.
        cmd->setBit(17, int(i), z[i].mode == 1);
    }
    return cmd;
}

Cmd linkageToZeroTime(uint32_t ticks) { return numberCmd(kOpLinkZeroTime, 4, ticks, 4); }

// Both forms use the same layout, with the first group of eight in byte 0 and the second in byte
// 2; bytes 1 and 3 are not written.
Cmd enableAxis(bool queued, const AxisEnableParam& p) {
    auto cmd = queued ? dataCmd(kOpEnableAxisQ, 4) : query(kOpEnableAxisNow);
    for (int i = 0; i < 8; ++i) {
        cmd->setBit(0, i, p.groups[0][i]);
        cmd->setBit(2, i, p.groups[1][i]);
    }
    return cmd;
}

Cmd immediateBits(uint16_t opcode, const bool* bits, size_t n) {
    auto cmd = query(opcode);
    for (size_t i = 0; i < n; ++i) cmd->setBit(i / 8, int(i % 8), bits[i]);
    return cmd;
}

Cmd linkageStopParam(const AxisStopParam& p) {
    auto cmd = std::make_unique<QovCmd>(kOpLinkStopParam, false);
    cmd->setDataMaxLen(18, false);
    // The values start at byte 2, so the eighth ends at byte 17 and fills the 18 data bytes
    // exactly.
    for (size_t i = 0; i < 8; ++i) cmd->setNumber(2 + 2 * i, p.values[i], 2);
    return cmd;
}

Cmd handwheel(bool on, uint32_t n) {
    auto cmd = query(kOpHandwheel);
    cmd->setBit(0, 0, on);
    cmd->setNumber(1, n, 4);
    return cmd;
}

Cmd sweepChannel(bool on) {
    auto cmd = query(kOpSweep);
    cmd->setBit(0, 0, on);
    return cmd;
}

Cmd transmit(const uint8_t* data, size_t n, bool flag) {
    auto cmd = std::make_unique<QovCmd>(kOpTransmit, false);
    cmd->setDataMaxLen(n, true);
    cmd->setData(0, data, n, true);
    cmd->setByte(3, flag ? 1 : 0);
    return cmd;
}

// Returns the length the answer announces, or -1 if the answer is shorter than its head or its
// announced data. An answer of 10 bytes may announce at most 6.
int decodeTransmit(const uint8_t* answer, int len, uint8_t* reply, size_t max) {
    // Head: echoed opcode, the answer's length, one spare byte.
    if (len < int(kTransmitHead)) return -1;
    const size_t k = answer[2];
    if (size_t(len) - kTransmitHead < k) return -1;
    // At most max bytes are copied, yet the full length is returned, so a result above max tells
    // the caller that the reply was cut. A null reply asks for the length alone.
    if (reply != nullptr) std::memcpy(reply, answer + kTransmitHead, std::min(k, max));
    return int(k);
}

// ---- ports ----

Cmd markInport(uint32_t inputMask, uint32_t levelMask, uint16_t filterTime, bool flag) {
    auto cmd = dataCmd(kOpMarkInport, 12);
    cmd->setNumber(0, le32(inputMask), 4);
    cmd->setNumber(4, le32(levelMask), 4);
    cmd->setNumber(8, filterTime, 2);
    cmd->setBit(10, 0, flag);
    return cmd;
}

// Builds the 12 bytes that gpo sends in either form: flags, index at 2, delay at 4 and output time
// at 8. The last two are laid out big-endian by hand because this is a plain array and not a
// QovCmd.
std::array<uint8_t, 12> gpoRecord(const GpoPar& gpo, double unitsPerMm) {
    std::array<uint8_t, 12> r{};
    const bool timed = gpo.delayMode == 1;
    // A timed delay is scaled by 1000, so 2 becomes 2000; otherwise the delay is a length in
    // millimetres turned into position units and rounded.
    const double delay = timed ? double(gpo.delayValue) * 1000 : cardnum::roundAway(gpo.delayValue * unitsPerMm);
    // The product is formed in 64 bits but stored in 32, so output times up to 4294967 keep their
    // full value.
    const uint32_t d = uint32_t(delay), t = uint32_t(uint64_t(gpo.outTime) * 1000);
    // An enabled, timed output with a low level gives 1 + 2 = 3.
    r[0] = uint8_t((gpo.bEnable ? 1 : 0) | (timed ? 2 : 0) | (gpo.bLevel ? 4 : 0));
    r[2] = uint8_t(gpo.index);
    for (int i = 0; i < 4; ++i) {
        r[size_t(4 + i)] = uint8_t(d >> (24 - 8 * i));
        r[size_t(8 + i)] = uint8_t(t >> (24 - 8 * i));
    }
    return r;
}

Cmd gpo(bool queued, const std::array<uint8_t, 12>& record) {
    Cmd cmd;
    if (queued) {
        cmd = dataCmd(kOpGpoQueued, 12);
    } else {
        cmd = query(kOpGpoNow);
        // dataCmd has already set the length for the queued form; the immediate command from query
        // needs it set here before the record goes in.
        cmd->setDataMaxLen(12, false);
    }
    cmd->setData(0, record.data(), record.size(), true);
    return cmd;
}

// Board differences are not handled here: for kOpOutAllNow, adjustDataByDevInfo reorders the two
// words beforehand. On such a board 0x11223344 then leaves as 33 44 11 22 instead of 44 33 22 11.
Cmd outPortsAll(bool queued, uint32_t mask, uint32_t levels) {
    auto cmd = queued ? dataCmd(kOpOutAllQueued, 8) : query(kOpOutAllNow);
    cmd->setNumber(0, le32(mask), 4);
    cmd->setNumber(4, le32(levels), 4);
    return cmd;
}

Cmd buzzer(uint32_t port, bool on) {
    auto cmd = query(kOpBuzzer);
    cmd->setNumber(0, le32(1u << port), 4);
    cmd->setNumber(4, le32(on ? 1 : 0), 4);
    return cmd;
}

// The input mask goes least significant byte first but the filter time is big-endian, so only the
// mask passes through le32. The input number must be below 32.
Cmd gpiFilter(uint32_t input, uint32_t filterTime) {
    auto cmd = query(kOpGpiFilter);
    cmd->setNumber(0, le32(1u << input), 4);
    cmd->setNumber(4, filterTime, 4);
    return cmd;
}

// ---- stand-alone memory ----

bool decodeRamSize(const QovStateEx& r, uint32_t& size) {
    if (!r.has(2, 4)) return false;
    size = r.get4Char(2);
    return true;
}

Cmd docTable(size_t k, uint32_t maskA, uint32_t startA, uint32_t maskB, uint32_t startB) {
    // Each of the consecutive opcodes from kOpDocTable on carries two documents, so k picks the
    // pair.
    auto cmd = dataCmd(uint16_t(kOpDocTable + k), 16);
    cmd->setNumber(0, le32(maskA), 4);
    cmd->setNumber(8, le32(maskB), 4);
    // The starts are written by the same function that can later replace them in a finished
    // command, so both paths agree on offsets and units and the masks stay untouched.
    patchDocTable(*cmd, startA, startB);
    return cmd;
}

void patchDocTable(QovCmd& cmd, uint32_t startA, uint32_t startB) {
    // Starts in 16-bit words.
    cmd.setNumber(4, startA / 2, 4);
    cmd.setNumber(12, startB / 2, 4);
}

Cmd offlineBlock(uint32_t inputMask, uint16_t filterTime, bool flag) {
    auto cmd = dataCmd(kOpOfflineBlock, 8);
    cmd->setNumber(0, le32(inputMask), 4);
    cmd->setNumber(4, filterTime, 2);
    cmd->setBit(6, 0, flag);
    return cmd;
}

Cmd offlineStopIo(uint32_t first, uint32_t second) {
    auto cmd = dataCmd(kOpStopIo, 8);
    cmd->setNumber(0, le32(first), 4);
    cmd->setNumber(4, le32(second), 4);
    return cmd;
}

Cmd offlineWarnIo(const uint32_t (&v)[4]) {
    auto cmd = dataCmd(kOpWarnIo, 16);
    for (size_t i = 0; i < 4; ++i) cmd->setNumber(4 * i, le32(v[i]), 4);
    return cmd;
}

// The size is sent in 16-bit words, like the starts in patchDocTable: 4096 bytes go out as 2048,
// and an odd size loses its last byte.
Cmd sramBack(uint32_t size) { return numberCmd(kOpSramBack, 4, size / 2, 4); }

Cmd eraseSector(uint32_t addr) {
    auto cmd = query(kOpErase);
    cmd->setByte(4, kFlashEraseSector);
    cmd->setNumber(1, addr, 3);
    return cmd;
}

Cmd writePage(uint16_t pageCount, uint16_t pageNo, const uint8_t* data, uint16_t len) {
    auto cmd = std::make_unique<QovCmd>(kOpPage, false);
    // The 4 extra bytes hold the page count and page number in front of the data.
    cmd->setDataMaxLen(size_t(len) + 4, false);
    cmd->setNumber(0, pageCount, 2);
    cmd->setNumber(2, pageNo, 2);
    cmd->setData(4, data, len, true);
    return cmd;
}

}  // namespace protocol7

// Reorders the words in place for boards whose port bytes are arranged differently; any other
// pairing of opcode and board code leaves them alone. Either pointer may be null, as in
// decodeState, which has just one word to correct.
void adjustDataByDevInfo(const DevInfo& info, uint16_t opcode, uint32_t* a, uint32_t* b) {
    using namespace protocol7;
    const uint16_t code = info.boardCode;
    // The output command swaps bytes within each half on both boards, while the state reply
    // reverses the whole word and only on kCode1700. The two cases are not interchangeable.
    if (opcode == kOpOutAllNow && (code == kCode1700 || code == kCode1579)) {
        if (a) *a = swapHalves(*a);
        if (b) *b = swapHalves(*b);
    } else if (opcode == kOpState && code == kCode1700 && a) {
        *a = swap32(*a);
    }
}
