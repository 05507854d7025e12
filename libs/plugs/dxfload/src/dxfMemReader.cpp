// The buffer behind dxflib's stream reader. Lines alternate between a group code and its
// value, as dxflib pairs them; the buffer keeps the same count, so it knows which value
// belongs to which code without parsing anything but the codes.
#include "dxfload/dxfMemReader.h"

#include <dxflib/dl_dxf.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <istream>
#include <locale>

namespace {

// Read first: dxflib keeps the version of the file's writer from a comment "dxflib x.y.z.w"
// and reads MTEXT angles in radians for versions up to 2.0.2.0; a reader that was never told
// compares an uninitialised number. This comment settles it for files that do not say.
constexpr char kPreamble[] = "999\ndxflib 3.26.4.0\n";

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// strtol's reading of the start of [p, end), as dxflib's toInt takes it (then cut to int).
long readLong(const char* p, const char* end) {
    while (p < end && isBlank(*p)) ++p;
    bool negative = false;
    if (p < end && (*p == '+' || *p == '-')) negative = *p++ == '-';
    unsigned long value = 0;
    bool overflow = false;
    for (; p < end && isDigit(*p); ++p) {
        const unsigned digit = unsigned(*p - '0');
        if (value > (ULONG_MAX - digit) / 10) overflow = true;
        if (!overflow) value = value * 10 + digit;
    }
    if (negative) return overflow || value > (unsigned long)LONG_MAX + 1 ? LONG_MIN : -(long)value;
    return overflow || value > (unsigned long)LONG_MAX ? LONG_MAX : (long)value;
}

int readInt(const char* p, const char* end) { return static_cast<int>(readLong(p, end)); }

// The end of the line at begin: after its line feed, or the end of the data without one.
// Lines of a drawing are mostly shorter than a word: eight bytes are looked at in one step.
const char* lineEnd(const char* begin, const char* dataEnd) {
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
    constexpr uint64_t kOnes = 0x0101010101010101ull, kHigh = 0x8080808080808080ull;
    const char* p = begin;
    for (; dataEnd - p >= 8; p += 8) {
        uint64_t word;
        std::memcpy(&word, p, 8);
        const uint64_t x = word ^ (kOnes * '\n');
        // The lowest flagged byte is the first line feed (flags above it may be false).
        const uint64_t feeds = (x - kOnes) & ~x & kHigh;
        if (feeds != 0) return p + (__builtin_ctzll(feeds) >> 3) + 1;
    }
    begin = p;
#endif
    const void* feed = std::memchr(begin, '\n', size_t(dataEnd - begin));
    return feed ? static_cast<const char*>(feed) + 1 : dataEnd;
}

// The group code of the line at begin as readInt reads it (strtol's reading stops at the line
// end and at a zero byte alike), and the line's end.
int readCode(const char* begin, const char* dataEnd, const char*& end) {
    // Most writers put codes right-aligned in three columns ("  0", " 10", "100").
    if (dataEnd - begin >= 4 && begin[3] == '\n') {
        const unsigned d0 = unsigned(begin[0] - '0'), d1 = unsigned(begin[1] - '0'), d2 = unsigned(begin[2] - '0');
        if (d2 < 10) {
            if (d1 < 10) {
                if (d0 < 10) {
                    end = begin + 4;
                    return int(d0 * 100 + d1 * 10 + d2);
                }
                if (begin[0] == ' ') {
                    end = begin + 4;
                    return int(d1 * 10 + d2);
                }
            } else if (begin[0] == ' ' && begin[1] == ' ') {
                end = begin + 4;
                return int(d2);
            }
        }
    }
    // Else a few digits after spaces are read in one pass.
    const char* p = begin;
    while (p < dataEnd && *p == ' ') ++p;
    const char* digits = p;
    int code = 0;
    while (p < dataEnd && p - digits < 6 && isDigit(*p)) code = code * 10 + (*p++ - '0');
    if (p > digits && p < dataEnd) {
        if (*p == '\n') {
            end = p + 1;
            return code;
        }
        if (*p == '\r' && p + 1 < dataEnd && p[1] == '\n') {
            end = p + 2;
            return code;
        }
    }
    end = lineEnd(begin, dataEnd);
    return readInt(begin, end);
}

// What dxflib sees of the line [begin, end): without its line feed and carriage returns, and
// up to a zero byte (it handles lines as C strings).
const char* contentOf(const char* begin, const char* end) {
    size_t n = end > begin ? size_t(end - begin) : 0;
    if (n > 0 && begin[n - 1] == '\n') --n;
    if (const void* zero = std::memchr(begin, '\0', n)) n = size_t(static_cast<const char*>(zero) - begin);
    while (n > 0 && begin[n - 1] == '\r') --n;
    return begin + n;
}

// The codes dxflib reads as reals.
bool isRealCode(int code) {
    return (code >= 10 && code <= 59) || (code >= 110 && code <= 149) || (code >= 210 && code <= 239) ||
           (code >= 1010 && code <= 1059);
}

}  // namespace

bool dxfLocaleNeedsRewrite() {
    return std::use_facet<std::numpunct<char>>(std::locale()).decimal_point() != '.';
}

std::string dxfLocaleProofReal(const char* p, const char* end) {
    const char* start = p;
    while (p < end && isBlank(*p)) ++p;
    std::string out;
    if (p < end && (*p == '+' || *p == '-')) out += *p++;
    std::string digits;
    long exponent = 0;
    for (; p < end && isDigit(*p); ++p) digits += *p;
    if (p < end && (*p == '.' || *p == ',')) {
        for (++p; p < end && isDigit(*p); ++p, --exponent) digits += *p;
    }
    if (digits.empty()) return std::string(start, end);  // no number: every locale reads 0
    if (p < end && (*p == 'e' || *p == 'E')) {
        const char* q = p + 1;
        bool negative = false;
        if (q < end && (*q == '+' || *q == '-')) negative = *q++ == '-';
        if (q < end && isDigit(*q)) {
            long e = 0;
            for (; q < end && isDigit(*q); ++q) e = std::min(e * 10 + (*q - '0'), 100000L);  // beyond any double
            exponent += negative ? -e : e;
        }
    }
    return out + digits + "e" + std::to_string(exponent);
}

DxfLineBuf::DxfLineBuf(MYFILE& file, const DxfReadGuard& guard, bool localeProofReals)
    : m_file(file), m_guard(guard), m_localeProofReals(localeProofReals) {}

DxfLineBuf::int_type DxfLineBuf::underflow() {
    if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
    if (!nextLine()) return traits_type::eof();
    return traits_type::to_int_type(*gptr());
}

void DxfLineBuf::present(const char* begin, const char* end) {
    // The stream only reads through the get area; nothing is ever written to the buffer.
    char* b = const_cast<char*>(begin);
    setg(b, b, b + (end - begin));
}

bool DxfLineBuf::nextLine() {
    if (!m_preambleDone) {
        m_preambleDone = true;
        m_scratch = kPreamble;
        present(m_scratch.data(), m_scratch.data() + m_scratch.size());
        return true;
    }
    if (m_guard.failure != nullptr && *m_guard.failure != 0) return false;
    if (m_budgetRefused || m_file.data == nullptr) return false;
    if (m_scratchPending) {
        m_scratchPending = false;
        present(m_scratch.data(), m_scratch.data() + m_scratch.size());
        return true;
    }
    if (m_file.pos >= m_file.size) return false;
    // A run of lines goes out as they are, up to the first that must be rewritten (it follows
    // the run on its own), a count (checked against the budget when dxflib asks for it) or the
    // value that starts an object: dxflib reports what it has read there, and a failure it
    // reports ends the read before the next line.
    const char* base = reinterpret_cast<const char*>(m_file.data);
    const char* dataEnd = base + m_file.size;
    const char* run = base + m_file.pos;
    const char* begin = run;
    while (begin < dataEnd) {
        const bool valueLine = m_valueNext;
        if (valueLine && begin != run && isCount()) break;
        const char* end = nullptr;
        const bool rewritten = takeLine(begin, dataEnd, end);
        if (m_budgetRefused) return false;
        if (rewritten) {
            m_file.pos = static_cast<int32_t>(end - base);
            if (begin == run) {
                present(m_scratch.data(), m_scratch.data() + m_scratch.size());
            } else {
                m_scratchPending = true;
                present(run, begin);
            }
            return true;
        }
        begin = end;
        if (valueLine && m_code == 0) break;
    }
    m_file.pos = static_cast<int32_t>(begin - base);
    present(run, begin);
    return true;
}

bool DxfLineBuf::takeLine(const char* begin, const char* dataEnd, const char*& end) {
    const bool valueLine = m_valueNext;
    m_valueNext = !valueLine;
    bool rewritten = false;
    if (!valueLine) {
        m_code = readCode(begin, dataEnd, end);
        if (m_object == Object::LwPolyline) rewritten = guardCode();
    } else {
        end = lineEnd(begin, dataEnd);
        // Only these values are ever looked at; the rest pass as they are.
        if (m_code == 0 || m_code == 9 || m_object != Object::Other || m_localeProofReals) {
            m_file.pos = static_cast<int32_t>(end - reinterpret_cast<const char*>(m_file.data));
            rewritten = rewriteValue(begin, end);
        }
    }
    if (!rewritten && size_t(end - begin) > kMaxLineBytes) {
        // Cut: the rest of the line is passed over, its line end kept.
        m_scratch.assign(begin, kMaxLineBytes);
        m_scratch += '\n';
        rewritten = true;
    }
    return rewritten;
}

bool DxfLineBuf::isCount() const {
    return (m_object == Object::LwPolyline && m_code == 90) ||
           (m_object == Object::Spline && (m_code == 72 || m_code == 73 || m_code == 74)) ||
           (m_object == Object::Leader && m_code == 76);
}

bool DxfLineBuf::guardCode() {
    if (m_object != Object::LwPolyline) return false;
    // dxflib's vertex index is -1 from a vertex count until the first vertex, and it stores a
    // bulge at that index unchecked: a bulge there would be written in front of the array.
    if (m_code == 90) m_beforeFirstVertex = true;
    if (m_code == 10) m_beforeFirstVertex = false;
    if (m_code != 42 || !m_beforeFirstVertex) return false;
    m_code = kIgnoredCode;
    m_scratch = std::to_string(kIgnoredCode) + "\n";
    return true;
}

bool DxfLineBuf::rewriteValue(const char* begin, const char* end) {
    if (m_code == 0 || m_code == 9) {
        const char* contentEnd = contentOf(begin, end);
        // dxflib starts a new object with every such pair; its kind decides what the counts mean.
        const size_t n = size_t(contentEnd - begin);
        auto is = [&](const char* name) { return n == std::strlen(name) && std::memcmp(begin, name, n) == 0; };
        m_object = is("LWPOLYLINE") ? Object::LwPolyline
                   : is("SPLINE")   ? Object::Spline
                   : is("LEADER")   ? Object::Leader
                                    : Object::Other;
        return false;
    }
    if (isCount()) {
        const int count = readInt(begin, end);
        if (count <= 0) return false;  // dxflib allocates nothing
        // A count the rest of the file cannot hold is lowered to what it can; what is left
        // then still has to fit the budget.
        const size_t fits = std::min(size_t(count), size_t(m_file.size - m_file.pos) / kMinItemBytes);
        if (m_guard.points != nullptr && fits > m_guard.points->left()) {
            m_budgetRefused = true;
            return false;
        }
        if (fits == size_t(count)) return false;
        m_scratch = std::to_string(fits) + "\n";
        return true;
    }
    if (m_localeProofReals && isRealCode(m_code)) {
        m_scratch = dxfLocaleProofReal(begin, contentOf(begin, end)) + "\n";
        return true;
    }
    return false;
}

bool dxfReadMemory(DL_Dxf& dxf, MYFILE& file, DL_CreationInterface* creationInterface, const DxfReadGuard& guard,
                   bool& budgetRefused) {
    DxfLineBuf buffer(file, guard, dxfLocaleNeedsRewrite());
    std::istream stream(&buffer);
    dxf.in(stream, creationInterface);
    budgetRefused = buffer.budgetRefused();
    return true;
}
