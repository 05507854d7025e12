// JSON text of the value tree. The parser works without recursion and refuses nesting beyond
// kMaxJsonDepth before it builds anything deeper, so a crafted file cannot exhaust the stack
// here or in whatever later walks the tree. The writer gives the bytes the files have always
// had: compact or indented, keys in order, the shortest round-trip digits of a double.
#include "jsonTree.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <locale.h>
#include <new>
#include <vector>

namespace utils::json_tree {

namespace {

constexpr unsigned char kBom[3] = {0xEF, 0xBB, 0xBF};

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// What a member of a wide object adds to its hash index, counted against the budget: the index
// has between two and four slots of 4 bytes a member.
constexpr size_t kIndexBytes = 4 * sizeof(uint32_t);
// The most the parser charges for a byte of text: a member as short as `"":0,` (5 bytes) costs
// its key's cell and index slots, its value's cell and its two cells on the member stack,
// charged twice over as the stack doubles (see Parser::stackRoom).
constexpr size_t kMostChargePerByte = (sizeof(Cell) + kIndexBytes + sizeof(Cell) + 4 * sizeof(Cell)) / 5 + 1;

// Length of the well-formed UTF-8 sequence at p (lead byte >= 0x80), or 0.
size_t utf8Length(const unsigned char* p, const unsigned char* end) {
    const unsigned char lead = *p;
    size_t n;
    unsigned char lo = 0x80, hi = 0xBF;  // range of the second byte
    if (lead >= 0xC2 && lead <= 0xDF) n = 2;
    else if (lead == 0xE0) n = 3, lo = 0xA0;
    else if ((lead >= 0xE1 && lead <= 0xEC) || lead == 0xEE || lead == 0xEF) n = 3;
    else if (lead == 0xED) n = 3, hi = 0x9F;
    else if (lead == 0xF0) n = 4, lo = 0x90;
    else if (lead >= 0xF1 && lead <= 0xF3) n = 4;
    else if (lead == 0xF4) n = 4, hi = 0x8F;
    else return 0;
    if (size_t(end - p) < n || p[1] < lo || p[1] > hi) return 0;
    for (size_t i = 2; i < n; ++i)
        if (p[i] < 0x80 || p[i] > 0xBF) return 0;
    return n;
}

void appendUtf8(std::string& out, uint32_t cp) {
    if (cp < 0x80) {
        out.push_back(char(cp));
    } else if (cp < 0x800) {
        out.push_back(char(0xC0 | cp >> 6));
        out.push_back(char(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(char(0xE0 | cp >> 12));
        out.push_back(char(0x80 | (cp >> 6 & 0x3F)));
        out.push_back(char(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(char(0xF0 | cp >> 18));
        out.push_back(char(0x80 | (cp >> 12 & 0x3F)));
        out.push_back(char(0x80 | (cp >> 6 & 0x3F)));
        out.push_back(char(0x80 | (cp & 0x3F)));
    }
}

// strtod in the classic locale, for the rare number from_chars reports out of range.
double classicStrtod(const char* text, size_t n) {
    static const locale_t classic = newlocale(LC_ALL_MASK, "C", locale_t(0));
    std::string copy(text, n);
    return strtod_l(copy.c_str(), nullptr, classic);
}

// Bytes the parser will surely charge for text, or some figure past stopAt: each comma
// separates at least one more value (16 bytes), each colon follows a key (32), each bracket
// opens a container (32). Texts are skipped, what is in them being no values.
size_t treeFloor(const char* p, const char* end, size_t stopAt) {
    size_t floor = 0;
    while (p != end) {
        const char c = *p++;
        if (c == ',') {
            floor += sizeof(Cell);
        } else if (c == ':') {
            floor += sizeof(Cell) + kIndexBytes;  // a member's key
        } else if (c == '[' || c == '{') {
            floor += sizeof(Cell) + sizeof(ArrayBody);
        } else if (c == '"') {
            // To the closing quote: one with an even run of backslashes before it.
            for (;;) {
                const char* quote = static_cast<const char*>(std::memchr(p, '"', size_t(end - p)));
                if (!quote) return floor;
                const char* q = quote;
                while (q != p && q[-1] == '\\') --q;
                p = quote + 1;
                if ((quote - q) % 2 == 0) break;
            }
        }
        if (floor > stopAt) return floor;
    }
    return floor;
}

class Parser {
public:
    Parser(const char* text, size_t n, size_t budget) : m_p(text), m_end(text + n), m_budget(budget) {}
    ~Parser() {
        for (Cell& c : m_stack) destroy(c);
        for (Frame& f : m_frames) destroy(f.array);
    }

    bool overBudget() const { return m_overBudget; }

    bool run(Cell& out) {
        if (m_end - m_p >= 3 && std::memcmp(m_p, kBom, 3) == 0) m_p += 3;
        Cell value;
        for (;;) {
            // A value is expected here.
            skipSpace();
            if (m_p == m_end) return false;
            const char c = *m_p;
            if (c == '{' || c == '[') {
                if (m_frames.size() >= kMaxJsonDepth) return false;
                if (!charge(sizeof(Cell) + sizeof(ArrayBody))) return false;
                ++m_p;
                const bool object = c == '{';
                m_frames.push_back(Frame{m_stack.size(), makeArray(), object});
                skipSpace();
                if (m_p != m_end && *m_p == (object ? '}' : ']')) {
                    ++m_p;
                    value = close();
                } else {
                    if (object && !key()) return false;
                    continue;
                }
            } else if (!charge(sizeof(Cell)) || !scalar(value)) {
                return false;
            }
            // A value is complete: it goes into the open container, which may close in turn.
            for (;;) {
                if (m_frames.empty()) {
                    skipSpace();
                    if (m_p != m_end) {
                        destroy(value);
                        return false;
                    }
                    out = value;
                    return true;
                }
                Frame& frame = m_frames.back();
                store(frame, value);
                if (!frame.object) numberRun(frame.array);
                skipSpace();
                if (m_p == m_end) return false;
                if (*m_p == ',') {
                    ++m_p;
                    if (frame.object) {
                        skipSpace();
                        if (!key()) return false;
                    }
                    break;
                }
                if (*m_p != (frame.object ? '}' : ']')) return false;
                ++m_p;
                value = close();
            }
        }
    }

private:
    struct Frame {
        size_t start;  // an object's first cell on the stack: key, value, key, value...
        Cell array;    // an array's elements so far, in the block it will keep
        bool object;
    };

    // Counts bytes the tree is about to take; false, before anything is allocated, once the
    // budget is spent, so a small text of tiny values cannot claim many times its size.
    bool charge(size_t bytes) {
        if (bytes > m_budget - m_used) {
            m_overBudget = true;
            return false;
        }
        m_used += bytes;
        return true;
    }

    // Room on the member stack for a key and its value. The stack holds each member of the open
    // objects until its object closes, besides the object's own block, and grows by doubling,
    // the old block and the new held together while it moves: each growth is charged the new
    // block's size in full, which sums to no less than that peak.
    bool stackRoom() {
        if (m_stack.capacity() - m_stack.size() >= 2) return true;
        const size_t grown = std::max<size_t>(kFirstStack, 2 * m_stack.capacity());
        if (!charge(grown * sizeof(Cell))) return false;
        m_stack.reserve(grown);
        return true;
    }
    static constexpr size_t kFirstStack = 4;

    // Arrays grow in their own block (realloc, which moves a large block by remapping it),
    // so a long array of numbers is neither copied off a stack nor moved as it grows.
    void store(Frame& frame, Cell value) {
        try {
            if (frame.object) m_stack.push_back(value);
            else appendElement(frame.array, value);
        } catch (const std::bad_alloc&) {
            destroy(value);  // not stored (a value too many is freed by appendElement)
            throw;
        }
    }

    // The numbers that follow in an array, taken without a round of the main loop each (a point
    // list is mostly such a run). Anything else is left at its comma for the main loop.
    void numberRun(Cell& array) {
        while (m_p != m_end && *m_p == ',') {
            const char* comma = m_p++;
            skipSpace();
            if (m_p == m_end || !(isDigit(*m_p) || *m_p == '-') || sizeof(Cell) > m_budget - m_used) {
                m_p = comma;
                return;
            }
            ShortNumber n;
            Cell v;
            if (shortNumber(n)) {
                m_used += sizeof(Cell);
                if (appendPacked(array, n)) continue;
                v = shortCell(n);
            } else if (longNumber(v)) {
                m_used += sizeof(Cell);
            } else {
                m_p = comma;
                return;
            }
            if (!appendInPlace(array, v)) appendElement(array, v);
        }
    }

    // A number without exponent whose digits a double holds exactly: an integer of up to 18
    // digits, a decimal of up to 15. Its value is digits / 10^places; -0 has digits 0.
    struct ShortNumber {
        uint64_t digits;
        unsigned places;
        bool negative;
    };
    static constexpr double kPow10[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};

    // Reads a short number in one pass; false, having read nothing, for any other number (or no
    // valid one), which longNumber() then reads or refuses.
    bool shortNumber(ShortNumber& out) {
        const bool negative = *m_p == '-';
        const char* first = m_p + negative;
        const char* q = first;
        uint64_t v = 0;
        while (q != m_end && isDigit(*q) && q - first < 19) v = v * 10 + uint64_t(*q++ - '0');
        const size_t whole = size_t(q - first);
        if (whole == 0 || whole > 18 || (whole > 1 && *first == '0')) return false;
        size_t places = 0;
        if (q != m_end && *q == '.') {
            const char* fraction = ++q;
            while (q != m_end && isDigit(*q) && q - first < 17) v = v * 10 + uint64_t(*q++ - '0');
            places = size_t(q - fraction);
            if (places == 0 || whole + places > 15 || (q != m_end && isDigit(*q))) return false;
        }
        if (q != m_end && (*q == 'e' || *q == 'E')) return false;
        m_p = q;
        out = ShortNumber{v, unsigned(places), negative};
        return true;
    }

    // A short number straight into an array of packed numbers with room, in the array's form,
    // without a cell: an integer that fits it, or a decimal of up to four places as a count of
    // ten-thousandths (its digits scaled, which reads back as the nearest double to its text,
    // as the text itself does). False, with nothing done, for any other case.
    static bool appendPacked(Cell& array, const ShortNumber& n) {
        ArrayBody* body = arrayOf(array);
        if (!body || body->size == body->capacity) return false;
        unsigned char* at = body->bytes();
        const size_t i = body->size;
        const ArrayForm form = body->form;
        if (n.places == 0) {
            const int64_t v = n.negative ? -static_cast<int64_t>(n.digits) : static_cast<int64_t>(n.digits);
            switch (form) {
                case ArrayForm::Int8: return v == int8_t(v) && putPacked(body, at + i, int8_t(v));
                case ArrayForm::Int16: return v == int16_t(v) && putPacked(body, at + 2 * i, int16_t(v));
                case ArrayForm::Int32: return v == int32_t(v) && putPacked(body, at + 4 * i, int32_t(v));
                case ArrayForm::Int64: return putPacked(body, at + 8 * i, v);
                default: return false;
            }
        }
        static constexpr uint32_t kScale[] = {10000, 1000, 100, 10, 1};
        static constexpr uint64_t kMost[] = {INT32_MAX / 10000, INT32_MAX / 1000, INT32_MAX / 100, INT32_MAX / 10, INT32_MAX};
        if (form != ArrayForm::TenThousandths || n.places > 4 || n.digits > kMost[n.places]) return false;
        const int32_t count = static_cast<int32_t>(n.digits * kScale[n.places]);
        return putPacked(body, at + 4 * i, !n.negative ? count : count != 0 ? -count : kNegativeZero);
    }

    template <class T>
    static bool putPacked(ArrayBody* body, unsigned char* at, T v) {
        std::memcpy(at, &v, sizeof v);
        ++body->size;
        return true;
    }

    void skipSpace() {
        while (m_p != m_end && isSpace(*m_p)) ++m_p;
    }

    Cell close() {
        Frame& frame = m_frames.back();
        Cell c;
        if (frame.object) {
            Cell* items = m_stack.data() + frame.start;
            const size_t n = m_stack.size() - frame.start;
            c = adoptMembers(reinterpret_cast<Member*>(items), n / 2);
            m_stack.resize(frame.start);
        } else {
            c = frame.array;
            fitElements(c);
        }
        m_frames.pop_back();
        return c;
    }

    // A member's key and the colon after it.
    bool key() {
        Cell k;
        if (m_p == m_end || *m_p != '"' || !charge(sizeof(Cell) + kIndexBytes) || !stackRoom() || !text(k)) return false;
        try {
            m_stack.push_back(k);
        } catch (const std::bad_alloc&) {
            destroy(k);
            throw;
        }
        skipSpace();
        if (m_p == m_end || *m_p != ':') return false;
        ++m_p;
        return true;
    }

    bool scalar(Cell& out) {
        switch (*m_p) {
            case '"': return text(out);
            case 't': return literal("true", makeBool(true), out);
            case 'f': return literal("false", makeBool(false), out);
            case 'n': return literal("null", makeNull(), out);
            default: return number(out);
        }
    }

    bool literal(std::string_view word, Cell value, Cell& out) {
        if (size_t(m_end - m_p) < word.size() || std::memcmp(m_p, word.data(), word.size()) != 0) return false;
        m_p += word.size();
        out = value;
        return true;
    }

    bool number(Cell& out) {
        ShortNumber n;
        if (!shortNumber(n)) return longNumber(out);
        out = shortCell(n);
        return true;
    }

    static Cell shortCell(const ShortNumber& n) {
        if (n.places == 0) return n.negative ? makeSigned(-static_cast<int64_t>(n.digits)) : makeUnsigned(n.digits);
        const double d = double(n.digits) / kPow10[n.places];
        return makeDouble(n.negative ? -d : d);
    }

    // Any other number, or none: integers that fit stay integers, the others are read as
    // doubles.
    bool longNumber(Cell& out) {
        const char* start = m_p;
        if (m_p != m_end && *m_p == '-') ++m_p;
        if (m_p == m_end || !isDigit(*m_p)) return false;
        if (*m_p == '0') ++m_p;
        else while (m_p != m_end && isDigit(*m_p)) ++m_p;
        bool integral = true;
        if (m_p != m_end && *m_p == '.') {
            ++m_p;
            if (m_p == m_end || !isDigit(*m_p)) return false;
            while (m_p != m_end && isDigit(*m_p)) ++m_p;
            integral = false;
        }
        if (m_p != m_end && (*m_p == 'e' || *m_p == 'E')) {
            ++m_p;
            if (m_p != m_end && (*m_p == '+' || *m_p == '-')) ++m_p;
            if (m_p == m_end || !isDigit(*m_p)) return false;
            while (m_p != m_end && isDigit(*m_p)) ++m_p;
            integral = false;
        }
        if (integral) {
            if (*start == '-') {
                int64_t v;
                if (std::from_chars(start, m_p, v).ec == std::errc()) return out = makeSigned(v), true;
            } else {
                uint64_t v;
                if (std::from_chars(start, m_p, v).ec == std::errc()) return out = makeUnsigned(v), true;
            }
        }
        double d;
        const auto res = std::from_chars(start, m_p, d);
        if (res.ec == std::errc::result_out_of_range) d = classicStrtod(start, size_t(m_p - start));
        else if (res.ec != std::errc()) return false;
        if (!std::isfinite(d)) return false;  // a number beyond double's range
        out = makeDouble(d);
        return true;
    }

    // A string at the opening quote.
    bool text(Cell& out) {
        const char* start = ++m_p;
        // Most texts have no escape: they are taken from the input as they stand.
        while (m_p != m_end) {
            const auto c = static_cast<unsigned char>(*m_p);
            if (c == '"') {
                const size_t n = size_t(m_p - start);
                if (n > kMaxLength || (n > kShortText && !charge(n))) return false;
                out = makeText(start, n);
                ++m_p;
                return true;
            }
            if (c == '\\') break;
            if (c < 0x20) return false;
            if (c < 0x80) {
                ++m_p;
            } else {
                const size_t n = utf8Length(reinterpret_cast<const unsigned char*>(m_p), reinterpret_cast<const unsigned char*>(m_end));
                if (n == 0) return false;
                m_p += n;
            }
        }
        if (m_p == m_end) return false;
        m_scratch.assign(start, m_p);
        while (m_p != m_end) {
            const auto c = static_cast<unsigned char>(*m_p);
            if (c == '"') {
                ++m_p;
                const size_t n = m_scratch.size();
                if (n > kMaxLength || (n > kShortText && !charge(n))) return false;
                out = makeText(m_scratch);
                return true;
            }
            if (c == '\\') {
                if (!escape()) return false;
            } else if (c < 0x20) {
                return false;
            } else if (c < 0x80) {
                m_scratch.push_back(char(c));
                ++m_p;
            } else {
                const size_t n = utf8Length(reinterpret_cast<const unsigned char*>(m_p), reinterpret_cast<const unsigned char*>(m_end));
                if (n == 0) return false;
                m_scratch.append(m_p, n);
                m_p += n;
            }
        }
        return false;
    }

    bool hex4(uint32_t& out) {
        if (m_end - m_p < 4) return false;
        out = 0;
        for (int i = 0; i < 4; ++i) {
            const char c = *m_p++;
            out <<= 4;
            if (c >= '0' && c <= '9') out |= uint32_t(c - '0');
            else if (c >= 'a' && c <= 'f') out |= uint32_t(c - 'a' + 10);
            else if (c >= 'A' && c <= 'F') out |= uint32_t(c - 'A' + 10);
            else return false;
        }
        return true;
    }

    // An escape at the backslash; a surrogate pair makes one code point, a lone half is refused.
    bool escape() {
        if (++m_p == m_end) return false;
        const char c = *m_p++;
        switch (c) {
            case '"': m_scratch.push_back('"'); return true;
            case '\\': m_scratch.push_back('\\'); return true;
            case '/': m_scratch.push_back('/'); return true;
            case 'b': m_scratch.push_back('\b'); return true;
            case 'f': m_scratch.push_back('\f'); return true;
            case 'n': m_scratch.push_back('\n'); return true;
            case 'r': m_scratch.push_back('\r'); return true;
            case 't': m_scratch.push_back('\t'); return true;
            case 'u': break;
            default: return false;
        }
        uint32_t cp;
        if (!hex4(cp)) return false;
        if (cp >= 0xDC00 && cp <= 0xDFFF) return false;
        if (cp >= 0xD800 && cp <= 0xDBFF) {
            uint32_t low;
            if (m_end - m_p < 2 || m_p[0] != '\\' || m_p[1] != 'u') return false;
            m_p += 2;
            if (!hex4(low) || low < 0xDC00 || low > 0xDFFF) return false;
            cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
        }
        appendUtf8(m_scratch, cp);
        return true;
    }

    const char* m_p;
    const char* m_end;
    const size_t m_budget;
    size_t m_used = 0;
    bool m_overBudget = false;
    std::vector<Cell> m_stack;   // members of the open objects, innermost last
    std::vector<Frame> m_frames;
    std::string m_scratch;       // a text with escapes, being decoded
};

// ---- writer ----

void writeText(std::string_view s, std::string& out) {
    // Well-formed UTF-8 is written as it is, with the control characters, quote and backslash
    // escaped. Malformed bytes (possible only in texts set by code) are written as U+FFFD
    // exactly as the files' first writer did; that rare text goes through it.
    const auto* p = reinterpret_cast<const unsigned char*>(s.data());
    const auto* end = p + s.size();
    for (const unsigned char* q = p; q != end;) {
        if (*q < 0x80) {
            ++q;
            continue;
        }
        const size_t n = utf8Length(q, end);
        if (n == 0) {
            out += nlohmann::json(std::string(s)).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
            return;
        }
        q += n;
    }
    static const char kHex[] = "0123456789abcdef";
    out.push_back('"');
    const unsigned char* run = p;
    for (const unsigned char* q = p; q != end; ++q) {
        const unsigned char c = *q;
        if (c >= 0x20 && c != '"' && c != '\\') continue;
        out.append(reinterpret_cast<const char*>(run), size_t(q - run));
        run = q + 1;
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\b': out += "\\b"; break;
            case '\f': out += "\\f"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                out += "\\u00";
                out.push_back(kHex[c >> 4]);
                out.push_back(kHex[c & 0xF]);
        }
    }
    out.append(reinterpret_cast<const char*>(run), size_t(end - run));
    out.push_back('"');
}

void writeDouble(double d, std::string& out) {
    if (!std::isfinite(d)) {
        out += "null";
        return;
    }
    char buf[64];
    char* end = nlohmann::detail::to_chars(buf, buf + sizeof buf, d);
    out.append(buf, size_t(end - buf));
}

template <class T>
void writeInteger(T v, std::string& out) {
    char buf[24];
    const auto res = std::to_chars(buf, buf + sizeof buf, v);
    out.append(buf, size_t(res.ptr - buf));
}

class Writer {
public:
    Writer(int indent, std::string& out) : m_pretty(indent >= 0), m_step(indent > 0 ? size_t(indent) : 0), m_out(out) {}

    void value(const Cell& c, size_t level) {
        switch (kindOf(c)) {
            case Kind::Null: m_out += "null"; break;
            case Kind::Bool: m_out += boolOf(c) ? "true" : "false"; break;
            case Kind::Signed: writeInteger(signedOf(c), m_out); break;
            case Kind::Unsigned: writeInteger(unsignedOf(c), m_out); break;
            case Kind::Double: writeDouble(doubleOf(c), m_out); break;
            case Kind::ShortText:
            case Kind::LongText: writeText(textOf(c), m_out); break;
            case Kind::Array: array(c, level); break;
            case Kind::Object: object(c, level); break;
        }
    }

private:
    void newline(size_t level) {
        m_out.push_back('\n');
        m_out.append(level * m_step, ' ');
    }

    void array(const Cell& c, size_t level) {
        const size_t n = arraySize(c);
        if (n == 0) {
            m_out += "[]";
            return;
        }
        m_out.push_back('[');
        for (size_t i = 0; i < n; ++i) {
            if (i) m_out.push_back(',');
            if (m_pretty) newline(level + 1);
            value(elementOf(c, i), level + 1);
        }
        if (m_pretty) newline(level);
        m_out.push_back(']');
    }

    void object(const Cell& c, size_t level) {
        const size_t n = objectSize(c);
        if (n == 0) {
            m_out += "{}";
            return;
        }
        m_out.push_back('{');
        for (size_t i = 0; i < n; ++i) {
            const Member& m = objectOf(c)->members()[i];
            if (i) m_out.push_back(',');
            if (m_pretty) newline(level + 1);
            writeText(textOf(m.key), m_out);
            m_out += m_pretty ? ": " : ":";
            value(m.value, level + 1);
        }
        if (m_pretty) newline(level);
        m_out.push_back('}');
    }

    bool m_pretty;
    size_t m_step;
    std::string& m_out;
};

}  // namespace

SdkError parse(const char* text, size_t n, Cell& out, size_t budget) {
    // Only a text longer than the budget over the most a byte of text is charged can pass it;
    // such a text is measured first, and one that surely passes is refused before anything is
    // built.
    if (n > budget / kMostChargePerByte && treeFloor(text, text + n, budget) > budget) return err::kTooManyItems;
    Parser parser(text, n, budget);
    if (parser.run(out)) return err::kOk;
    return parser.overBudget() ? err::kTooManyItems : err::kJsonParse;
}

void write(const Cell& c, int indent, std::string& out) { Writer(indent, out).value(c, 0); }

}  // namespace utils::json_tree
