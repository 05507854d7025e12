// Binary correction files (magic "QORMEFT", little-endian, sections at fixed offsets) and the older
// INI-style text correction files. Loads work on a copy of the record and replace it only on success.
#include "vrexcal/bcdFile.h"

#include "atomicFile.h"
#include "numberText.h"
#include "vrexcal/calibAlg.h"
#include "vrexcal/cfgFile.h"
#include "vrexcal/stringUtil.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace vrexcal {

namespace {

// Binary layout.
constexpr char kMagic[] = "QORMEFT";
constexpr size_t kMagicSize = 7;
// The byte after the magic. The writer leaves bytes 7 to 9 as zero gap, so a file it makes does
// not carry the refused value.
constexpr size_t kFormatByteOffset = 7;
constexpr uint8_t kRefusedFormat = 0x33;  // files of format '3' are not ours to read
// Header doubles start at offsets such as 10, 18 and 54, which are not multiples of 8, so they are
// assembled byte by byte and not read through a cast pointer.
constexpr size_t kGalvoSizeOffset = 10;
constexpr size_t kCalibSizeOffset = 18;
constexpr size_t kLineCountOffset = 34;  // also the count that GetBasePara reports
constexpr size_t kResolutionOffset = 38;
constexpr size_t kSwapWordOffset = 42;
constexpr size_t kXMirrorWordOffset = 46;
constexpr size_t kYMirrorWordOffset = 50;
constexpr size_t kFormatMarkOffset = 54;
constexpr double kFormatMark = 4.0;
constexpr size_t kHeaderEnd = 62;
constexpr size_t kTermsOffset = 256;
// Nine points of four floats take 144 bytes and leave 456 bytes, which is 57 doubles. A change to
// the stored terms must keep this total, or the size check in decodeBinary no longer matches what
// readTerms consumes.
constexpr size_t kTermsSize = 600;
constexpr size_t kLineScaleOffset = 4096;
constexpr size_t kLineEntriesOffset = 4100;
constexpr size_t kLineEntrySize = 32;
constexpr size_t kGridCountOffset = 60000;
constexpr size_t kGridSizesOffset = 60004;
constexpr size_t kGridTablesOffset = 64000;
constexpr size_t kGridHeaderSize = 8;
constexpr size_t kGridPointSize = 16;
constexpr int kMaxGrids = 6;
// A table of this side takes 8 + 65 * 65 * 16 = 67608 bytes, so six of them after offset 64000
// bring the read limit below to 469648 bytes.
constexpr int kMaxGridSide = 65;
// Nothing the reader uses lies beyond six tables of the largest grid.
constexpr size_t kMaxFileSize =
    kGridTablesOffset + kMaxGrids * (kGridHeaderSize + kMaxGridSide * kMaxGridSide * kGridPointSize);
// Files whose stored resolution is lower were made for the 16-bit range.
constexpr int32_t kMinResolution = 65535;
// Sizes at or below this are not stored field sizes.
constexpr double kMinFieldSize = 1.0;

// Base-parameter file: the same header positions, the format mark at 26.
constexpr size_t kBaseMarkOffset = 26;
constexpr size_t kBaseCountOffset = 34;
// The count at 34 is the last field, four bytes long, so the file is 38 bytes. The field sizes and
// the count share their offsets with the correction file, which lets GetBasePara read either kind.
constexpr size_t kBaseEnd = 38;

// Text layout.
constexpr int kTextGridSizes[] = {5, 9, 17, 33, 65, 25};
constexpr float kDefaultY2xAngle = 1.5707964f;
constexpr float kUnmeasured = -100000.0f;

// The order of the size list does not matter here, but it does in GetCalOrder, which indexes it,
// and in decodeText, which loads tables in that order.
bool isGridSize(int32_t n) {
    return std::find(std::begin(kTextGridSizes), std::end(kTextGridSizes), n) != std::end(kTextGridSizes);
}

// Little-endian values at fixed offsets of a growing buffer; gaps stay zero.
class ByteWriter {
public:
    // Sections may be written in any order, and the buffer ends at the highest byte written. The
    // decoder relies on that length to recognise a file without grid tables, so a write past the
    // last section changes how the file is read.
    void bytes(size_t at, const void* p, size_t n) {
        if (m_buf.size() < at + n) m_buf.resize(at + n, 0);
        std::memcpy(m_buf.data() + at, p, n);
    }
    void u32(size_t at, uint32_t v) {
        // Shifting the bytes out fixes the file order whatever the byte order of the host.
        const uint8_t b[4] = {uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16), uint8_t(v >> 24)};
        bytes(at, b, 4);
    }
    void i32(size_t at, int32_t v) { u32(at, static_cast<uint32_t>(v)); }
    void f32(size_t at, float v) {
        uint32_t u;
        // Copies the bit pattern, so the value survives a save and load exactly: 1.0f is
        // 0x3F800000 and is stored as 00 00 80 3F.
        std::memcpy(&u, &v, 4);
        u32(at, u);
    }
    void f64(size_t at, double v) {
        uint64_t u;
        std::memcpy(&u, &v, 8);
        // Low word first, which keeps the whole eight bytes little-endian.
        u32(at, static_cast<uint32_t>(u));
        u32(at + 4, static_cast<uint32_t>(u >> 32));
    }
    const std::vector<uint8_t>& data() const { return m_buf; }

private:
    std::vector<uint8_t> m_buf;
};

// Reads of a whole file; every section is checked with has() before its fields are read.
class ByteReader {
public:
    explicit ByteReader(std::vector<uint8_t> buf) : m_buf(std::move(buf)) {}
    size_t size() const { return m_buf.size(); }
    // Comparing n with the bytes left, rather than at + n with the size, avoids wrap-around for
    // large arguments. With 100 bytes, at 96 and n 8, the test is 8 <= 4 and fails.
    bool has(size_t at, size_t n) const { return at <= m_buf.size() && n <= m_buf.size() - at; }
    uint8_t u8(size_t at) const { return has(at, 1) ? m_buf[at] : 0; }
    uint32_t u32(size_t at) const {
        // A read past the end yields 0, which looks like a stored zero. Callers therefore need
        // has() to tell a short file from a real value.
        if (!has(at, 4)) return 0;
        const uint8_t* p = m_buf.data() + at;
        return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
    }
    int32_t i32(size_t at) const { return static_cast<int32_t>(u32(at)); }
    float f32(size_t at) const {
        const uint32_t u = u32(at);
        float v;
        std::memcpy(&v, &u, 4);
        return v;
    }
    double f64(size_t at) const {
        // The two halves are checked separately, so a double cut off in the middle would come back
        // with a zero high word instead of failing.
        const uint64_t u = uint64_t(u32(at)) | uint64_t(u32(at + 4)) << 32;
        double v;
        std::memcpy(&v, &u, 8);
        return v;
    }

private:
    std::vector<uint8_t> m_buf;
};

// The doubles of the terms section, in file order after the nine points.
template <class Terms, class Visit>
void forEachStoredDouble(Terms& t, Visit visit) {
    // The visiting order is the file format, and reading and writing share it so that they cannot
    // drift apart. Moving or inserting a member shifts all later values and makes existing files
    // load wrongly. Terms is a template parameter so that the same list serves a const record on
    // save and a mutable one on load.
    for (auto& v : t.coefX) visit(v);
    for (auto& v : t.coefY) visit(v);
    for (auto* v : {&t.axisXL, &t.axisXR, &t.axisYT, &t.axisYB, &t.oX, &t.oY, &t.sXL, &t.sXR, &t.sX, &t.sYT,
                    &t.sYB, &t.sY, &t.tXL, &t.tXR, &t.tYT, &t.tYB, &t.pLX, &t.pLY, &t.y2xAngle}) {
        visit(*v);
    }
    for (auto& v : t.k) visit(v);
    for (auto& v : t.s) visit(v);
}

void writeTerms(ByteWriter& w, const tagCorTerms& t) {
    size_t at = kTermsOffset;
    for (const tagCalData& p : t.cal3) {
        for (float v : {p.xSet, p.ySet, p.xReal, p.yReal}) {
            w.f32(at, v);
            at += 4;
        }
    }
    // The offset is captured by reference and carries on from the points, so the first double
    // lands at 256 + 144 = 400.
    forEachStoredDouble(t, [&](double v) {
        w.f64(at, v);
        at += 8;
    });
}

// Does no bounds check of its own. The caller must have confirmed kTermsSize bytes, or missing
// terms would silently become zero.
void readTerms(const ByteReader& r, tagCorTerms& t) {
    size_t at = kTermsOffset;
    for (tagCalData& p : t.cal3) {
        for (float* v : {&p.xSet, &p.ySet, &p.xReal, &p.yReal}) {
            *v = r.f32(at);
            at += 4;
        }
    }
    forEachStoredDouble(t, [&](double& v) {
        v = r.f64(at);
        at += 8;
    });
}

// Encoder and decoder both take the number of entries from here, so they agree on where the
// section ends even when the stored count is negative or larger than the tables. The count itself
// is stored and loaded unclamped.
int lineEntries(int32_t lineCount) {
    return lineCount > 0 ? std::min(lineCount, kLineTableSize) : 0;
}

// The flag words keep the parameter flag in their low byte and the file flag in the next.
uint32_t flagWord(int32_t param, int32_t file) {
    // Parameter 1 with file 0 gives 1, parameter 0 with file 1 gives 256, and both set give 257.
    // Both flags must lie in 0..255, because a larger or negative parameter flag would spill into
    // the file byte.
    return static_cast<uint32_t>(file) << 8 | static_cast<uint32_t>(param);
}

void splitFlagWord(uint32_t word, int32_t& param, int32_t& file) {
    param = static_cast<int32_t>(word & 0xFF);
    file = static_cast<int32_t>(word >> 8 & 0xFF);
}

// The first `limit` bytes of a file; what lies beyond is never read.
bool readFile(const char* path, size_t limit, std::vector<uint8_t>& out) {
    // Opening at the end makes tellg report the file size before anything is read.
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) return false;
    const std::streamoff end = in.tellg();
    if (end < 0) return false;
    // The limit also bounds the allocation, so a huge file costs no more memory than the largest
    // one the reader can use.
    out.resize(std::min(static_cast<size_t>(end), limit));
    in.seekg(0);
    in.read(reinterpret_cast<char*>(out.data()), static_cast<std::streamsize>(out.size()));
    // A short read sets eof and fail but not bad, so it is accepted here and the buffer is trimmed
    // to the bytes that arrived. The section checks then decide whether that is enough.
    if (in.bad()) return false;
    out.resize(static_cast<size_t>(in.gcount()));
    return true;
}

// Fills the record as it goes and may return false with some fields already replaced, so it must
// be given a scratch copy. Each section is checked for size before its fields are taken.
bool decodeBinary(const ByteReader& f, tagLenPar& lens) {
    if (!f.has(0, kHeaderEnd)) return false;
    const double galvoSize = f.f64(kGalvoSizeOffset);
    // A stored 0.0 keeps the size the record already had. NaN does too, because the comparison is
    // false for it.
    if (galvoSize > kMinFieldSize) lens.galvoSize = galvoSize;
    const double calibSize = f.f64(kCalibSizeOffset);
    if (calibSize > kMinFieldSize) lens.calibSize = calibSize;
    tagCorTables& lines = lens.corTables;
    lines.lineCount = f.i32(kLineCountOffset);
    lens.nResolution = std::max(f.i32(kResolutionOffset), kMinResolution);
    // 65535 gives 32768. The addition is unsigned because the largest int32_t plus one would
    // overflow as a signed value.
    lens.nHalfRange = static_cast<int32_t>((static_cast<uint32_t>(lens.nResolution) + 1) >> 1);
    // The cast comes before the multiplication, since 65535 squared does not fit in 32 bits.
    lens.dRangeSq = static_cast<double>(lens.nResolution) * lens.nResolution;
    tagCorTerms& terms = lens.corTerms;
    splitFlagWord(f.u32(kSwapWordOffset), lens.nXYFlip, terms.fileXYFlip);
    splitFlagWord(f.u32(kXMirrorWordOffset), lens.nXInvert, terms.fileXInvert);
    splitFlagWord(f.u32(kYMirrorWordOffset), lens.nYInvert, terms.fileYInvert);

    if (!f.has(kTermsOffset, kTermsSize)) return false;
    readTerms(f, terms);

    const size_t entries = static_cast<size_t>(lineEntries(lines.lineCount));
    const size_t linesEnd = kLineEntriesOffset + entries * kLineEntrySize;
    // Three entries need 4100 + 3 * 32 = 4196 bytes. This check also covers the line-scale word,
    // which lies just before the entries.
    if (f.size() < linesEnd) return false;
    lines.bLineScaleCor = f.i32(kLineScaleOffset);
    // Table entries past the count keep what the copied record held.
    for (size_t i = 0; i < entries; ++i) {
        const size_t at = kLineEntriesOffset + i * kLineEntrySize;
        lines.lineSetX[i] = f.f64(at);
        lines.lineSetY[i] = f.f64(at + 8);
        lines.lineActualX[i] = f.f64(at + 16);
        lines.lineActualY[i] = f.f64(at + 24);
    }

    // Without grid tables the writer ends the file right after the line entries.
    if (!f.has(kGridCountOffset, 4)) return f.size() == linesEnd;
    const int32_t count = f.i32(kGridCountOffset);
    // A zero or negative count means no tables. The record's list is left as it is, which is why
    // LoadBcdFile empties it beforehand.
    if (count <= 0) return true;
    if (count > kMaxGrids || !f.has(kGridSizesOffset, 4 * static_cast<size_t>(count))) return false;
    std::vector<tagStack> stacks(static_cast<size_t>(count));
    for (int32_t i = 0; i < count; ++i) {
        // The size list is checked for valid values but does not position anything; a bad entry
        // refuses the file.
        if (!isGridSize(f.i32(kGridSizesOffset + 4 * static_cast<size_t>(i)))) return false;
    }
    // Tables are packed one after another, so each start depends on the sizes before it. A table
    // of side 5 takes 8 + 25 * 16 = 408 bytes, which puts the next one at 64408.
    size_t at = kGridTablesOffset;
    for (tagStack& table : stacks) {
        if (!f.has(at, kGridHeaderSize)) return false;
        // The table's own header decides its size.
        table.nSize = f.i32(at);
        table.bEnable = f.i32(at + 4);
        // Must come before the multiplication below: a negative side converted to size_t would
        // give a huge point count.
        if (!isGridSize(table.nSize)) return false;
        const size_t points = static_cast<size_t>(table.nSize) * static_cast<size_t>(table.nSize);
        at += kGridHeaderSize;
        // Checked before the resize, so memory is reserved for points the file really contains.
        if (!f.has(at, points * kGridPointSize)) return false;
        table.points.resize(points);
        for (tagCalData& p : table.points) {
            p = {f.f32(at), f.f32(at + 4), f.f32(at + 8), f.f32(at + 12)};
            at += kGridPointSize;
        }
    }
    // Handed over after the last table has been read, so a file that breaks off among the tables
    // does not leave a partial list.
    lens.stacks = std::move(stacks);
    return true;
}

bool encodeBinary(const tagLenPar& lens, ByteWriter& w) {
    // The same limits that decodeBinary enforces are applied before the first byte is written, so
    // a record whose tables could not be loaded again is refused.
    if (lens.stacks.size() > static_cast<size_t>(kMaxGrids)) return false;
    for (const tagStack& table : lens.stacks) {
        if (!isGridSize(table.nSize) ||
            table.points.size() != static_cast<size_t>(table.nSize) * static_cast<size_t>(table.nSize)) {
            return false;
        }
    }
    const tagCorTerms& terms = lens.corTerms;
    const tagCorTables& lines = lens.corTables;
    w.bytes(0, kMagic, kMagicSize);
    w.f64(kGalvoSizeOffset, lens.galvoSize);
    w.f64(kCalibSizeOffset, lens.calibSize);
    w.i32(kLineCountOffset, lines.lineCount);
    w.i32(kResolutionOffset, lens.nResolution);
    w.u32(kSwapWordOffset, flagWord(lens.nXYFlip, terms.fileXYFlip));
    w.u32(kXMirrorWordOffset, flagWord(lens.nXInvert, terms.fileXInvert));
    w.u32(kYMirrorWordOffset, flagWord(lens.nYInvert, terms.fileYInvert));
    w.f64(kFormatMarkOffset, kFormatMark);
    writeTerms(w, terms);
    w.i32(kLineScaleOffset, lines.bLineScaleCor);
    const int entries = lineEntries(lines.lineCount);
    for (int i = 0; i < entries; ++i) {
        const size_t at = kLineEntriesOffset + static_cast<size_t>(i) * kLineEntrySize;
        w.f64(at, lines.lineSetX[i]);
        w.f64(at + 8, lines.lineSetY[i]);
        w.f64(at + 16, lines.lineActualX[i]);
        w.f64(at + 24, lines.lineActualY[i]);
    }
    // Nothing may be written after the line entries in this case, because the decoder accepts a
    // file without a grid count when its size equals the end of those entries.
    if (lens.stacks.empty()) return true;
    w.i32(kGridCountOffset, static_cast<int32_t>(lens.stacks.size()));
    size_t at = kGridSizesOffset;
    for (const tagStack& table : lens.stacks) {
        w.i32(at, table.nSize);
        at += 4;
    }
    at = kGridTablesOffset;
    for (const tagStack& table : lens.stacks) {
        // The side is written twice, in the size list and here. The decoder takes this one.
        w.i32(at, table.nSize);
        w.i32(at + 4, table.bEnable);
        at += kGridHeaderSize;
        for (const tagCalData& p : table.points) {
            w.f32(at, p.xSet);
            w.f32(at + 4, p.ySet);
            w.f32(at + 8, p.xReal);
            w.f32(at + 12, p.yReal);
            at += kGridPointSize;
        }
    }
    return true;
}

// One text point: four numbers separated by single spaces.
bool parseTextPoint(const std::string& value, tagCalData& point) {
    // Returns false with the point unchanged when the text is empty or does not split into four
    // parts. Two spaces in a row produce an empty fifth part and are refused, while one trailing
    // space is tolerated because split drops an empty last part.
    if (value.empty()) return false;
    std::vector<std::string> parts;
    StringUtil::split(value, " ", parts);
    if (parts.size() != 4) return false;
    point.xSet = numberText::toFloat(numberText::lenientDouble(parts[0]));
    point.ySet = numberText::toFloat(numberText::lenientDouble(parts[1]));
    point.xReal = numberText::toFloat(numberText::lenientDouble(parts[2]));
    point.yReal = numberText::toFloat(numberText::lenientDouble(parts[3]));
    return true;
}

std::string pointKey(int i) {
    return StringUtil::format("PNT%d", i);
}

// Keys other than the nine points have defaults, so a missing point is what makes a text file
// fail. Grid tables are appended to the record's list and not put in place of it.
bool decodeText(const CCfgFile& cfg, tagLenPar& lens) {
    const double galvoSize = lens.galvoSize;  // the text form has no key for it
    tagCorTerms& t = lens.corTerms;
    tagCorTables& lines = lens.corTables;

    const std::string coefs = "CalCoefs";
    lens.calibSize = cfg.GetDouble(coefs, "ValSize", 100.0f);
    lens.nResolution = cfg.GetInt(coefs, "Resolution", 65535);
    // The text form has one value per flag, so it goes to both the parameter side and the file
    // side, which the binary form keeps apart.
    lens.nXYFlip = t.fileXYFlip = cfg.GetInt(coefs, "LEN_XYFLIP", 0);
    lens.nXInvert = t.fileXInvert = cfg.GetInt(coefs, "LEN_XINVERT", 0);
    lens.nYInvert = t.fileYInvert = cfg.GetInt(coefs, "LEN_YINVERT", 0);
    // The largest grid size whose table is marked enabled.
    const int32_t order = numberText::truncToInt(cfg.GetFloat(coefs, "order", 3.0f));
    // Widened to 64 bits because the resolution is taken from the text without a lower or upper
    // limit, and adding one to the largest int32_t would overflow.
    lens.nHalfRange = static_cast<int32_t>((static_cast<int64_t>(lens.nResolution) + 1) / 2);
    lens.dRangeSq = static_cast<double>(lens.nResolution) * lens.nResolution;

    const std::string cal3 = "Cal3";
    for (int i = 0; i < 9; ++i) {
        if (!parseTextPoint(cfg.GetString(cal3, pointKey(i), ""), t.cal3[i])) return false;
    }
    lines.bLineScaleCor = cfg.GetInt(cal3, "grid", 0);
    // Default half-axis length: a calibration size of 80 gives 40 for each of the four axes
    // without a key.
    const float halfSide = numberText::toFloat(lens.calibSize * 0.5);
    t.axisXL = cfg.GetDouble(cal3, "AxisXL", halfSide);
    t.axisXR = cfg.GetDouble(cal3, "AxisXR", halfSide);
    t.axisYT = cfg.GetDouble(cal3, "AxisYT", halfSide);
    t.axisYB = cfg.GetDouble(cal3, "AxisYB", halfSide);
    t.tXL = cfg.GetDouble(cal3, "TXL", 1.0f);
    t.tXR = cfg.GetDouble(cal3, "TXR", 1.0f);
    t.tYT = cfg.GetDouble(cal3, "TYT", 1.0f);
    t.tYB = cfg.GetDouble(cal3, "TYB", 1.0f);
    t.sXL = cfg.GetDouble(cal3, "SXL", 1.0f);
    t.sXR = cfg.GetDouble(cal3, "SXR", 1.0f);
    t.sYT = cfg.GetDouble(cal3, "SYT", 1.0f);
    t.sYB = cfg.GetDouble(cal3, "SYB", 1.0f);
    t.oX = cfg.GetDouble(cal3, "OX", 0.0f);
    t.oY = cfg.GetDouble(cal3, "OY", 0.0f);
    t.pLX = cfg.GetDouble(cal3, "PLX", 0.0f);
    t.pLY = cfg.GetDouble(cal3, "PLY", 0.0f);
    t.y2xAngle = cfg.GetDouble(cal3, "Y2XAngle", kDefaultY2xAngle);
    for (int i = 0; i < 20; ++i) t.k[i] = cfg.GetDouble(cal3, StringUtil::format("k%d", i), 1.0f);
    for (int i = 0; i < 8; ++i) t.s[i] = cfg.GetDouble(cal3, StringUtil::format("s%d", i), 0.0f);
    lines.lineCount = cfg.GetInt(cal3, "LineCount", 0);
    // With fewer than two lines there is no spacing, and a count of 1 would divide by zero below.
    if (lines.lineCount >= 2) {
        const int n = std::min(lines.lineCount, kLineTableSize);
        // Uses the full count and not the capped n, so the spacing stays right when the tables
        // cannot hold all lines. A field of 100 with 5 lines gives a step of 25 and nominal
        // positions -50, -25, 0, 25 and 50.
        const double step = galvoSize / (static_cast<double>(lines.lineCount) - 1);
        for (int i = 0; i < n; ++i) {
            const float nominal = numberText::toFloat(-galvoSize / 2 + i * step);
            lines.lineSetX[i] = cfg.GetDouble(cal3, StringUtil::format("XT%d", i), nominal);
            lines.lineSetY[i] = cfg.GetDouble(cal3, StringUtil::format("YT%d", i), nominal);
            // A missing measured position gets the unmeasured marker and not the nominal value, so
            // it stays distinguishable from a point measured without error.
            lines.lineActualX[i] = cfg.GetDouble(cal3, StringUtil::format("XA%d", i), kUnmeasured);
            lines.lineActualY[i] = cfg.GetDouble(cal3, StringUtil::format("YA%d", i), kUnmeasured);
            lines.lineRatioX[i] = cfg.GetDouble(cal3, StringUtil::format("XR%d", i), 1.0f);
            lines.lineRatioY[i] = cfg.GetDouble(cal3, StringUtil::format("YR%d", i), 1.0f);
        }
    }

    // A grid with a missing or malformed point is left out; the others still load.
    for (int n : kTextGridSizes) {
        const std::string section = StringUtil::format("Cal%d", n);
        tagStack table;
        table.nSize = n;
        // Compared by value and not by list position: an order of 25 enables 5, 9, 17 and 25 but
        // not 33 or 65. The default order of 3 enables none.
        table.bEnable = n <= order ? 1 : 0;
        table.points.resize(static_cast<size_t>(n) * n);
        bool complete = true;
        for (int i = 0; i < n * n && complete; ++i) {
            complete = parseTextPoint(cfg.GetString(section, pointKey(i), ""), table.points[static_cast<size_t>(i)]);
        }
        if (complete) lens.stacks.push_back(std::move(table));
    }
    return true;
}

}  // namespace

bool CBcdFile::LoadBcdFile(const char* path, tagLenPar& lens) {
    if (!path) return false;
    std::vector<uint8_t> bytes;
    if (!readFile(path, kMaxFileSize, bytes)) return false;
    // Starts from the caller's values because both decoders keep some of them, such as the field
    // size that the text form lacks.
    tagLenPar scratch = lens;
    scratch.stacks.clear();
    const ByteReader f(std::move(bytes));
    bool magic = f.has(0, kMagicSize);
    for (size_t i = 0; magic && i < kMagicSize; ++i) magic = f.u8(i) == static_cast<uint8_t>(kMagic[i]);
    if (!magic) {
        // No binary magic: the older text form, whose fit results are computed rather than stored.
        if (!LoadCorFile(path, scratch) || !CCalibAlg::MVLSMCoef(scratch)) return false;
    } else {
        // A file that ends right after the magic is refused here as well.
        if (!f.has(kFormatByteOffset, 1) || f.u8(kFormatByteOffset) == kRefusedFormat) return false;
        if (!decodeBinary(f, scratch)) return false;
    }
    lens = std::move(scratch);
    return true;
}

// The whole file is built in memory first, so a record that encodeBinary refuses leaves the
// existing file as it was. Terms are stored as they stand; no fit is run here.
bool CBcdFile::SaveBcdFile(const char* path, const tagLenPar& lens) {
    if (!path) return false;
    ByteWriter w;
    if (!encodeBinary(lens, w)) return false;
    return AtomicFile::write(path, w.data().data(), w.data().size());
}

bool CBcdFile::LoadCorFile(const char* path, tagLenPar& lens) {
    if (!path) return false;
    CCfgFile cfg;
    // The outcome of reading is not tested at this point. A configuration without items fails in
    // decodeText at the first of the nine points.
    cfg.loadItems(path);
    tagLenPar scratch = lens;
    if (!decodeText(cfg, scratch)) return false;
    lens = std::move(scratch);
    return true;
}

// Does not look at the magic and returns the sizes as stored, without the minimum that
// decodeBinary applies. The outputs are assigned after the length check, so a short file leaves
// them alone.
bool CBcdFile::GetBasePara(const char* path, double& galvoSize, double& calibSize, int32_t& count) {
    if (!path) return false;
    std::vector<uint8_t> bytes;
    if (!readFile(path, kBaseEnd, bytes)) return false;
    const ByteReader f(std::move(bytes));
    if (!f.has(0, kBaseEnd)) return false;
    galvoSize = f.f64(kGalvoSizeOffset);
    calibSize = f.f64(kCalibSizeOffset);
    count = f.i32(kBaseCountOffset);
    return true;
}

bool CBcdFile::SaveBasePara(const char* path, const tagLenPar& lens) {
    if (!path) return false;
    ByteWriter w;
    w.f64(kGalvoSizeOffset, lens.galvoSize);
    w.f64(kCalibSizeOffset, lens.calibSize);
    w.f64(kBaseMarkOffset, kFormatMark);
    // Bytes 0 to 9 stay zero, so LoadBcdFile does not take this file for a binary correction file.
    w.i32(kBaseCountOffset, lens.equiCorNum);
    return AtomicFile::write(path, w.data().data(), w.data().size());
}

int CBcdFile::GetCalOrder(int index) {
    // Index 1 gives 5, index 5 gives 65 and index 6 gives 25, so a higher index does not always
    // mean a larger grid. Other indexes, including 0 and negatives, give 3.
    if (index >= 1 && index <= 6) return kTextGridSizes[index - 1];
    return 3;
}

}  // namespace vrexcal
