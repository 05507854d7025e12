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
    if (m_budgetRefused || m_file.pos >= m_file.size || m_file.data == nullptr) return false;
    const char* begin = reinterpret_cast<const char*>(m_file.data) + m_file.pos;
    const char* dataEnd = reinterpret_cast<const char*>(m_file.data) + m_file.size;
    const void* feed = std::memchr(begin, '\n', dataEnd - begin);
    const char* end = feed ? static_cast<const char*>(feed) + 1 : dataEnd;
    m_file.pos = static_cast<int32_t>(end - reinterpret_cast<const char*>(m_file.data));
    // What dxflib sees of the line: up to its end, without the line feed and carriage returns,
    // and up to a zero byte (it handles lines as C strings).
    const char* contentEnd = feed ? static_cast<const char*>(feed) : dataEnd;
    if (const void* zero = std::memchr(begin, '\0', contentEnd - begin)) contentEnd = static_cast<const char*>(zero);
    while (contentEnd > begin && contentEnd[-1] == '\r') --contentEnd;

    const bool valueLine = m_valueNext;
    m_valueNext = !m_valueNext;
    bool rewritten = false;
    if (!valueLine) {
        m_code = readInt(begin, contentEnd);
        rewritten = guardCode();
    } else {
        rewritten = rewriteValue(begin, contentEnd);
        if (m_budgetRefused) return false;
    }
    if (!rewritten && size_t(end - begin) > kMaxLineBytes) {
        // Cut: the rest of the line is passed over, its line end kept.
        m_scratch.assign(begin, kMaxLineBytes);
        m_scratch += '\n';
        rewritten = true;
    }
    if (rewritten) {
        present(m_scratch.data(), m_scratch.data() + m_scratch.size());
    } else {
        present(begin, end);
    }
    return true;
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

bool DxfLineBuf::rewriteValue(const char* begin, const char* contentEnd) {
    if (m_code == 0 || m_code == 9) {
        // dxflib starts a new object with every such pair; its kind decides what the counts mean.
        const size_t n = size_t(contentEnd - begin);
        auto is = [&](const char* name) { return n == std::strlen(name) && std::memcmp(begin, name, n) == 0; };
        m_object = is("LWPOLYLINE") ? Object::LwPolyline
                   : is("SPLINE")   ? Object::Spline
                   : is("LEADER")   ? Object::Leader
                                    : Object::Other;
        return false;
    }
    const bool counted = (m_object == Object::LwPolyline && m_code == 90) ||
                         (m_object == Object::Spline && (m_code == 72 || m_code == 73 || m_code == 74)) ||
                         (m_object == Object::Leader && m_code == 76);
    if (counted) {
        const int count = readInt(begin, contentEnd);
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
        m_scratch = dxfLocaleProofReal(begin, contentEnd) + "\n";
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
