// V5 command layouts, reply decoders and the board sub-type table. Parameter-form fields are
// big-endian at command offsets 2-11; some fields straddle the parameter boundaries.
#include "protocol5.h"

#include "cardNumbers.h"
#include "chunkCommand.h"

#include <utility>

namespace protocol5 {

namespace {

// Mode words that decodeMode compares with reply data 8-9: this one gives mode 2, the next gives
// mode 1.
constexpr uint16_t kModeApp = 0xAA55;
constexpr uint16_t kModeBoot = 0x55AA;
constexpr uint16_t kPauseOn = 0x5500;
constexpr uint16_t kOfflineOn = 0x0100;
constexpr uint16_t kRefused = 0xFFFF;  // reply data 0-1 of a command the card did not take
constexpr uint16_t kSpiOpen = 0x8080;
constexpr uint16_t kMopaKey = 0xA501;
constexpr uint16_t kPairBOn = 0x0100;
constexpr uint16_t kInportFlag = 0x0100;

// Reply lengths (data bytes after the echoed opcode) each decoder needs.
constexpr size_t kIdentData = 4;
// Ten bytes are needed because the mode word occupies data 8-9.
constexpr size_t kModeData = 10;
// The last field decodeState reads is the counter at data 7-8, hence nine.
constexpr size_t kStateData = 9;
constexpr size_t kExtStateData = 10;
// Sized for the second axis, whose 4-byte position sits at data 6-9. The first axis has data 2-5.
constexpr size_t kAxesData = 10;

// EEPROM chunk command: 38 bytes, address at 2-3, length − 1 at 4, data from 6.
constexpr ChunkLayout kChunk{kOpEeWrite, 34, 2, 4, 6};
// The count byte is at data 0, and the payload starts two bytes into the reply data.
constexpr size_t kFetchDataAt = 2;

// Lens command: laser kind at 2, mode at 3, flags at 4, MO time at 6-7.
constexpr uint8_t kLensBase = 0x41;
constexpr uint8_t kLensInverse = 0x02;
constexpr uint8_t kLensSwap = 0x08;
constexpr uint8_t kModeRed = 0x22;
constexpr uint8_t kModeFly = 0x11;

constexpr uint8_t kFlashEraseSector = 0x20;
constexpr uint8_t kFlashProgramPage = 0x02;

// Writes the n low-order bytes of v big-endian at a command offset (the parameter form's fields
// do not all sit on parameter boundaries).
void putAt(QovCmd& c, size_t offset, uint64_t v, size_t n) {
    // The highest of the n bytes goes out first: v = 0x1234 with n = 2 writes 0x12 at offset and
    // 0x34 at offset + 1. Bits of v above the n bytes are dropped without notice, so callers must
    // pass values that fit.
    for (size_t i = 0; i < n; ++i) c.setByte(offset + i, uint8_t(v >> (8 * (n - 1 - i))));
}

// Also used as the top of the c ranges. Version parts are single bytes, so 255 covers them fully.
constexpr uint8_t kAnyB = 255;  // as the top of a range: every value from the bottom up

// Version a.b.c.d to sub-type, first matching row first. Versions no row names leave the
// sub-type unknown: 7.5 from build 10, 7.x other than 5, 5.7 outside builds 1-99, 5.8 other
// than .16/.17, 5.10 and 5.11 other than .1.
constexpr SubTypeRule kSubTypes[] = {
    // a  b low-high   c low-high  d      sub standAlone longCmd reMark
    {7, 5, 5, 0, 9, kAnyD, 11, false, false, false},
    {8, 0, kAnyB, 0, kAnyB, kAnyD, 18, false, false, false},
    {5, 0, 0, 20, kAnyB, kAnyD, 1, false, false, false},
    {5, 0, 0, 0, 19, kAnyD, 0, false, false, false},
    {5, 2, 2, 0, kAnyB, kAnyD, 1, false, false, false},
    {5, 5, 5, 119, kAnyB, 13, 5, false, true, false},
    {5, 5, 5, 0, 118, 13, 4, true, true, false},
    {5, 5, 5, 73, kAnyB, 12, 3, true, false, false},
    {5, 5, 5, 70, 72, 12, 3, false, false, false},
    {5, 5, 5, 33, 69, 12, 4, true, false, false},
    {5, 5, 5, 0, 32, 12, 4, false, false, false},
    {5, 5, 5, 90, 100, 1, 13, false, false, true},
    {5, 5, 5, 0, kAnyB, kAnyD, 2, false, false, false},
    {5, 6, 6, 0, kAnyB, 14, 6, true, true, false},
    {5, 6, 6, 0, kAnyB, kAnyD, 6, false, false, false},
    {5, 7, 7, 1, 99, kAnyD, 14, false, false, true},
    {5, 8, 8, 0, kAnyB, 17, 8, true, true, false},
    {5, 8, 8, 0, kAnyB, 16, 7, true, false, false},
    {5, 9, 9, 0, kAnyB, 19, 16, false, false, false},
    {5, 9, 9, 0, kAnyB, kAnyD, 12, false, false, true},
    {5, 10, 10, 0, kAnyB, 1, 17, false, false, false},
    {5, 11, 11, 0, kAnyB, 1, 9, true, true, false},
    {5, 16, 16, 0, kAnyB, kAnyD, 12, false, true, true},
    {5, 17, 17, 0, kAnyB, kAnyD, 10, false, false, false},
    {5, 18, 18, 0, kAnyB, kAnyD, 13, false, true, true},
    // The remaining 5.b versions: plain boards.
    {5, 1, 1, 0, kAnyB, kAnyD, 0, false, false, false},
    {5, 3, 4, 0, kAnyB, kAnyD, 0, false, false, false},
    {5, 12, 15, 0, kAnyB, kAnyD, 0, false, false, false},
    {5, 19, kAnyB, 0, kAnyB, kAnyD, 0, false, false, false},
};

}  // namespace

bool boardKindOf(const std::array<uint8_t, 4>& v, BoardKind& kind) {
    for (const SubTypeRule& rule : kSubTypes) {
        // Both ends of the b and c ranges are inclusive: 5.0.19 gives sub-type 0 and 5.0.20 gives
        // 1.
        if (v[0] != rule.a || v[1] < rule.bLow || v[1] > rule.bHigh || v[2] < rule.cLow || v[2] > rule.cHigh) continue;
        if (rule.d != kAnyD && v[3] != rule.d) continue;
        kind = BoardKind{rule.sub, rule.standAlone, rule.longCmd, rule.reMark};
        return true;
    }
    // kind keeps whatever the caller had in it, so it is meaningful only after a true result.
    return false;
}

// ---- commands ----

Cmd plain(uint16_t opcode) { return std::make_unique<QovCmd>(opcode, true); }

Cmd withParam0(uint16_t opcode, uint16_t param0) {
    auto cmd = plain(opcode);
    cmd->setParam0(param0);
    return cmd;
}

// Fills parameters 0, 1, 2 and 4. Parameter 3 is skipped, so the delay lands at offsets 10-11.
Cmd motion(uint16_t opcode, uint16_t moveTime, uint16_t x, uint16_t y, uint16_t delay) {
    auto cmd = withParam0(opcode, moveTime);
    cmd->setParam1(x);
    cmd->setParam2(y);
    cmd->setParam4(delay);
    return cmd;
}

Cmd modeQuery() {
    auto cmd = plain(kOpMode);
    cmd->setParam4(1);
    return cmd;
}

// The on value sits in the high byte, so offset 2 carries 0x55 and offset 3 is zero. Off sends a
// zero word.
Cmd pause(bool on) { return withParam0(kOpPause, on ? kPauseOn : 0); }
Cmd offline(bool on) { return withParam0(kOpOffline, on ? kOfflineOn : 0); }

// Tests a whole word, unlike isAccepted, which wants a zero first byte. A reply too short to hold
// the word counts as not taken.
bool isTaken(const QovStateEx& r) { return r.has(0, 2) && r.get2Char(0) != kRefused; }
bool isAccepted(const QovStateEx& r) { return r.has(0, 1) && r.getChar(0) == 0; }

// The length is checked before the first write, so a failed call leaves version untouched.
bool decodeIdent(const QovStateEx& r, std::array<uint8_t, 4>& version) {
    if (!r.has(0, kIdentData)) return false;
    for (size_t i = 0; i < 4; ++i) version[i] = r.getChar(i);
    return true;
}

bool decodeMode(const QovStateEx& r, uint32_t& mode) {
    if (!r.has(0, kModeData)) return false;
    const uint16_t word = r.get2Char(8);
    // The word at data 8-9 decides when it is one of the two known values. With any other word,
    // bit 0 of data 0 decides: set gives 2, clear gives 1.
    if (word == kModeApp) mode = 2;
    else if (word == kModeBoot) mode = 1;
    else mode = r.getBit(0, 0) ? 2 : 1;
    return true;
}

// Fills s and the counter, but only axisStatus in ext. The other ext fields decoded here come from
// decodeExtState, so a full picture takes both replies.
bool decodeState(const QovStateEx& r, DevBaseState& s, DevExtState& ext, uint16_t& counter) {
    if (!r.has(0, kStateData)) return false;
    const uint8_t b0 = r.getChar(0);
    // With bits 3 and 4 both clear the state is 0 whatever bit 5 says. Otherwise bit 5 picks 1 or
    // 3: 0x28 gives 1, 0x08 gives 3, 0x20 gives 0.
    if ((b0 & 0x18) == 0) s.boardState = 0;
    else s.boardState = (b0 & 0x20) ? 1 : 3;
    s.offlineMode = (b0 >> 7) & 1;
    s.flashBusy = (b0 >> 6) & 1;
    s.status2 = (b0 >> 1) & 1;
    s.readyFlag = (b0 >> 5) & 1;
    s.inPorts = r.getChar(3);
    // The byte counts units of 4 KB: 200 means 800 KB, and the largest report is 1020 KB.
    s.cacheFreeKB = uint32_t(r.getChar(4)) * 4;
    s.auxWord1 = r.getChar(5);
    const uint8_t b6 = r.getChar(6);
    // The bits of the two axes are interleaved: axis 0 takes bits 1 and 2, axis 1 takes bits 0 and
    // 3, each packed into bits 0 and 1 of its status. So 0x06 gives 3 and 0, and 0x09 gives 0 and
    // 3.
    ext.axisStatus[0] = uint8_t(((b6 >> 1) & 1) | (((b6 >> 2) & 1) << 1));
    ext.axisStatus[1] = uint8_t((b6 & 1) | (((b6 >> 3) & 1) << 1));
    counter = r.get2Char(7);
    return true;
}

bool decodeExtState(const QovStateEx& r, DevExtState& s) {
    if (!r.has(0, kExtStateData)) return false;
    // Only the low four bits hold the laser state; the high four are discarded.
    s.laserState = r.getChar(0) & 0x0F;
    s.extValue4 = r.get4Char(2);
    s.extValue6 = r.get4Char(6);
    return true;
}

// Run this before decodeAxis, which reads the same reply without a length check of its own.
bool decodeAxisPair(const QovStateEx& r) { return r.has(0, kAxesData) && r.getChar(0) == 0; }

// Call once per axis on a reply that decodeAxisPair accepted.
void decodeAxis(const QovStateEx& r, bool second, bool reversed, bool readPos, AxisState& a) {
    // Byte 1: moving bits 0-1, second state bits 2-3, limits at 4-5 and 6-7 (first, second axis).
    const uint8_t bits = r.getChar(1);
    // All the bits here are active low: a clear bit makes the field true.
    a.state0 = ((bits >> (second ? 1 : 0)) & 1) == 0;
    a.state1 = ((bits >> (second ? 3 : 2)) & 1) == 0;
    bool la = ((bits >> (second ? 6 : 4)) & 1) == 0;
    bool lb = ((bits >> (second ? 7 : 5)) & 1) == 0;
    // On a reversed axis the two limits trade places, so limitA and limitB follow the axis
    // direction the caller uses.
    if (reversed) std::swap(la, lb);
    a.limitA = la;
    a.limitB = lb;
    if (readPos) {
        a.rawPos = r.get4Char(second ? 6 : 2);
        a.pos = cardnum::axisPosition(a.rawPos, reversed);
    } else {
        // Without a position read, the fields get the origin and zero rather than keeping stale
        // values.
        a.rawPos = cardnum::kAxisOrigin;
        a.pos = 0;
    }
}

// A word of 0xFFFF counts as a refusal through isTaken, and bits is then left unchanged.
bool decodeOutputs(const QovStateEx& r, uint32_t& bits) {
    if (!isTaken(r)) return false;
    bits = r.get2Char(0);
    return true;
}

// ---- EEPROM chunks ----

Cmd chunkWrite() { return makeChunkCommand(kChunk); }

// Works with the same layout as chunkWrite, so cmd must be a command built there.
void fillChunk(QovCmd& cmd, uint16_t addr, const uint8_t* data, size_t n) { fillChunkCommand(kChunk, cmd, addr, data, n); }

// The result says only whether the reply was long enough; the busy bit comes back separately.
// decodePrepare instead folds the same bit into its result.
bool decodeChunkWrite(const QovStateEx& r, bool& busy) {
    if (!r.has(0, 1)) return false;
    busy = r.getBit(0, 0) != 0;
    return true;
}

Cmd prepareRead(uint16_t addr, uint16_t len) {
    auto cmd = withParam0(kOpEePrepare, addr);
    // The length travels as length − 1, so len must be at least 1: 32 is sent as 31, while 0 would
    // wrap to 65535.
    cmd->setParam1(uint16_t(len - 1));
    return cmd;
}

bool decodePrepare(const QovStateEx& r) { return r.has(0, 1) && r.getBit(0, 0) == 0; }

// Returns the count the card reports, or -1 when even the count byte is absent. A non-negative
// result is not enough: data must also be non-null. It points into reply, so it lives only as long
// as that buffer. len must not be negative.
int decodeFetch(const uint8_t* reply, int len, const uint8_t*& data) {
    const QovStateEx r(reply, size_t(len));
    if (!r.has(0, 1)) return -1;
    const size_t n = r.getChar(0);
    // With n = 32 a reply of 36 bytes passes, since 32 + 4 = 36; at 35 data becomes null while the
    // count is still returned.
    data = n + 4 <= size_t(len) ? reply + QovStateEx::kHeadLen + kFetchDataAt : nullptr;
    return int(n);
}

// ---- laser and lens ----

Cmd lensKind(uint8_t kind, bool red, bool fly, bool inverse, bool swapXY, uint16_t moOn) {
    auto cmd = plain(kOpLensKind);
    cmd->setByte(2, kind);
    // Red takes precedence when both red and fly are set.
    cmd->setByte(3, red ? kModeRed : (fly ? kModeFly : 0x00));
    // The base bits are always sent: inverse and swap together give 0x41 | 0x02 | 0x08 = 0x4B.
    cmd->setByte(4, uint8_t(kLensBase | (inverse ? kLensInverse : 0) | (swapXY ? kLensSwap : 0)));
    putAt(*cmd, 6, moOn, 2);
    return cmd;
}

Cmd lensRange(uint16_t resolution) {
    auto cmd = plain(kOpLensRange);
    // The one resolution goes into both parameters, at offsets 6-7 and 8-9.
    cmd->setParam2(resolution);
    cmd->setParam3(resolution);
    return cmd;
}

Cmd triggerPort(uint8_t input) {
    auto cmd = plain(kOpTriggerPort);
    cmd->setByte(7, input);
    return cmd;
}

Cmd co2Preion(const Co2Preion& p) {
    auto cmd = plain(kOpCO2Preion);
    // The two switches share a byte: preion is bit 0 and fps is bit 1, so both on gives 3.
    cmd->setByte(2, uint8_t((p.preion ? 1 : 0) | (p.fps ? 2 : 0)));
    cmd->setParam1(p.period);
    cmd->setParam2(p.width);
    cmd->setParam3(p.start);
    cmd->setParam4(p.step);
    return cmd;
}

Cmd fps(bool endOpen, uint16_t time) {
    auto cmd = plain(kOpFps);
    cmd->setByte(2, endOpen ? 3 : 7);
    // Offsets 3-4 straddle parameters 0 and 1, so the setParam calls cannot write this field.
    putAt(*cmd, 3, time, 2);
    return cmd;
}

Cmd lightOnDelay(uint16_t openBehind, uint16_t openDelay) {
    auto cmd = withParam0(kOpLightOn, openBehind);
    cmd->setParam1(openDelay);
    return cmd;
}

// The state is carried by the opcode itself: on is the opcode right after off.
Cmd moSignal(bool on) { return plain(uint16_t(kOpMOOff + (on ? 1 : 0))); }

// Fields occupy offsets 2-7 and 9; offset 8 is not written here.
Cmd spiPower(uint16_t a, uint16_t b, uint8_t c, uint8_t d, bool e) {
    auto cmd = plain(kOpSpiPower);
    putAt(*cmd, 2, a, 2);
    putAt(*cmd, 4, b, 2);
    cmd->setByte(6, c);
    cmd->setByte(7, d);
    cmd->setByte(9, e ? 1 : 0);
    return cmd;
}

// Fields run without a gap from offset 5 to 11, so period and width both straddle parameters.
Cmd fiberPower(uint16_t period, uint16_t width, uint8_t power, uint16_t value) {
    auto cmd = plain(kOpFiber);
    putAt(*cmd, 5, period, 2);
    putAt(*cmd, 7, width, 2);
    cmd->setByte(9, power);
    putAt(*cmd, 10, value, 2);
    return cmd;
}

Cmd analog(uint16_t value) { return withParam0(kOpDA, value); }

Cmd mopa(uint16_t value) {
    auto cmd = withParam0(kOpMopa, kMopaKey);
    cmd->setParam1(value);
    return cmd;
}

// Closing sends the bare opcode with no parameter written.
Cmd spiStart(bool open) { return open ? withParam0(kOpSpiStart, kSpiOpen) : plain(kOpSpiStart); }

Cmd spiModeText(uint8_t mode) {
    // The text "SM <mode>\r\n" preceded by its length and a zero byte.
    auto cmd = plain(kOpSpiText);
    // The 6 counts the characters after the zero byte. mode must be 0-9 to come out as one digit:
    // 3 becomes '3'.
    const uint8_t bytes[8] = {6, 0, 'S', 'M', ' ', uint8_t('0' + mode), '\r', '\n'};
    for (size_t i = 0; i < 8; ++i) cmd->setByte(2 + i, bytes[i]);
    return cmd;
}

// ---- extension-axis pulse moves ----

Cmd pairMove(uint16_t opcode, const std::array<PairSlot, 2>& slots) {
    // Pulses at 2 + 4k; reverse bits at 10; home bits (k) and signal bits (2 + k) at 11.
    auto cmd = plain(opcode);
    uint8_t reverse = 0, flags = 0;
    for (size_t k = 0; k < 2; ++k) {
        const PairSlot& s = slots[k];
        putAt(*cmd, 2 + 4 * k, uint32_t(s.pulses), 4);
        if (s.reverse) reverse = uint8_t(reverse | (1u << k));
        if (s.home) flags = uint8_t(flags | (1u << k));
        // 4u << k is bit 2 for the first slot and bit 3 for the second. Home on both slots plus
        // signal on the second gives 1 | 2 | 8 = 0x0B.
        if (s.signal) flags = uint8_t(flags | (4u << k));
    }
    cmd->setByte(10, reverse);
    cmd->setByte(11, flags);
    return cmd;
}

Cmd pairSpeeds(uint16_t opcode, const std::array<SpeedSlot, 2>& slots) {
    auto cmd = plain(opcode);
    for (size_t k = 0; k < 2; ++k) {
        // Each slot takes five bytes, so the first fills offsets 2-6 and the second 7-11.
        putAt(*cmd, 2 + 5 * k, slots[k].start, 2);
        putAt(*cmd, 4 + 5 * k, slots[k].run, 2);
        cmd->setByte(6 + 5 * k, slots[k].ramp);
    }
    return cmd;
}

Cmd ramp(const std::array<uint16_t, 2>& distances) {
    auto cmd = plain(kOpRamp);
    for (size_t k = 0; k < 2; ++k) cmd->setParam(int(k), distances[k]);
    return cmd;
}

Cmd pairB(bool on) { return withParam0(kOpPairB, on ? kPairBOn : 0); }

// ---- ports ----

Cmd markInport(uint32_t inputMask, uint32_t levelMask, uint16_t filterTime, bool flag) {
    // Only the low 16 bits of each mask are sent.
    auto cmd = withParam0(kOpMarkInport, uint16_t(inputMask));
    cmd->setParam1(uint16_t(levelMask));
    cmd->setParam2(filterTime);
    cmd->setParam3(flag ? kInportFlag : 0);
    return cmd;
}

Cmd outputNow(uint32_t port, bool level) {
    auto cmd = plain(kOpOutSet);
    cmd->setByte(2, uint8_t(port));
    // The level is at offset 5 here but at offset 4 in outputQueued, so the two layouts are not
    // interchangeable.
    cmd->setByte(5, level ? 1 : 0);
    return cmd;
}

Cmd outputQueued(uint32_t port, bool timed, bool level, uint32_t ticks) {
    auto cmd = plain(kOpOutQueued);
    cmd->setByte(2, uint8_t(port));
    cmd->setByte(3, timed ? 1 : 0);
    cmd->setByte(4, level ? 1 : 0);
    putAt(*cmd, 5, ticks, 4);
    return cmd;
}

// ---- stand-alone memory ----

Cmd docTable(size_t k, uint32_t maskA, uint32_t startA, uint32_t maskB, uint32_t startB) {
    // Each table index has its own opcode, counted up from kOpDocTable; k is not range-checked.
    auto cmd = plain(uint16_t(kOpDocTable + k));
    cmd->setByte(2, uint8_t(maskA));
    cmd->setByte(6, uint8_t(maskB));
    patchDocTable(*cmd, startA, startB);
    return cmd;
}

// Rewrites only the two start fields, so it can be applied again to a command from docTable
// without disturbing its masks.
void patchDocTable(QovCmd& cmd, uint32_t startA, uint32_t startB) {
    // Starts in 16-bit words, 24 bits each.
    putAt(cmd, 3, (startA / 2) & 0xFFFFFF, 3);
    putAt(cmd, 7, (startB / 2) & 0xFFFFFF, 3);
}

Cmd offlineBlock(uint16_t filterTime, uint32_t inputMask, bool flag) {
    auto cmd = plain(kOpOfflineBlock);
    putAt(*cmd, 2, filterTime, 2);
    // Only inputs 0-7 fit here, whereas markInport carries 16.
    cmd->setByte(4, uint8_t(inputMask));
    cmd->setByte(5, flag ? 1 : 0);
    return cmd;
}

Cmd sramBack(uint32_t size) {
    auto cmd = plain(kOpSramBack);
    // The size is sent in 16-bit words too, at offsets 3-5.
    putAt(*cmd, 3, (size / 2) & 0xFFFFFF, 3);
    return cmd;
}

Cmd eraseSector(uint32_t addr) {
    auto cmd = plain(kOpErase);
    cmd->setByte(2, kFlashEraseSector);
    // Flash addresses go out as given, not halved like the memory starts above; only the low 24
    // bits are sent.
    putAt(*cmd, 3, addr, 3);
    return cmd;
}

Cmd writePage(uint32_t addr, const uint8_t* data, uint16_t len) {
    auto cmd = std::make_unique<QovCmd>(kOpPage, false);
    // Eight bytes precede the page data, so a 256-byte page needs room for 264.
    cmd->setDataMaxLen(size_t(len) + 8, false);
    cmd->setByte(2, kFlashProgramPage);
    putAt(*cmd, 3, addr, 3);
    cmd->setData(8, data, len, true);
    return cmd;
}

}  // namespace protocol5
