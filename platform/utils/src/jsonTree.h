// The value tree behind JsonObject and JsonArray. A value is a 16-byte cell of plain bytes:
// numbers and texts of up to 14 bytes sit in the cell, longer texts, arrays and objects in one
// heap block each. An object keeps its members in written order in one block that grows by
// realloc, so adding a member never copies a subtree, and gets a hash index once it is wide,
// so a lookup does not cost the object's width. Whoever holds a cell owns what it points to
// and frees it with destroy(); a cell moved elsewhere is simply forgotten.
#pragma once

#include "utils/json.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>

namespace utils::json_tree {

using Cell = json_detail::JsonCell;

enum class Kind : uint8_t { Null = 0, Bool, Signed, Unsigned, Double, ShortText, LongText, Array, Object };

// A text of up to this many bytes is kept in its cell.
constexpr size_t kShortText = 14;
// The longest text and the most members or elements of one value (lengths are 32-bit).
constexpr size_t kMaxLength = UINT32_MAX;
// The most memory the tree of one parsed text may take. A value takes 16 bytes however short
// its text, so an array of single digits needs eight times its text: the tree has a bound of
// its own, not only the text (the decoded-text cap of the file envelopes is the same figure).
constexpr size_t kMaxTreeBytes = size_t(512) << 20;

struct Member {
    Cell key;  // always a text
    Cell value;
};

// Heap block of an object: this header, then capacity members.
struct ObjectBody {
    uint32_t size;
    uint32_t capacity;
    uint32_t* index;  // hash index of wide objects, else null; see jsonTree.cpp
    Member* members() { return reinterpret_cast<Member*>(this + 1); }
    const Member* members() const { return reinterpret_cast<const Member*>(this + 1); }
};

// How an array keeps its elements. An array of plain numbers of one sort keeps only their
// values, as narrow as its widest integer allows (a point list of small integers takes a byte
// an element, not a cell); any other element turns the array into cells. Integers kept packed
// read back as Signed when negative, else Unsigned, as parsed text gives them. Doubles that
// are whole ten-thousandths within 32 bits (decimals of up to four places, as point lists in
// millimetres are written) are kept as that count, which gives back the very same double:
// both it and the parsed text are the correctly rounded quotient of the same two integers.
enum class ArrayForm : uint8_t { Cells = 0, Int8, Int16, Int32, Int64, Double, TenThousandths };

// Heap block of an array: this header, then capacity elements of its form.
struct ArrayBody {
    uint32_t size;
    uint32_t capacity;
    uint8_t holdsBlocks;  // 0 while no cell holds a block: freeing the array frees only it
    uint8_t mapped;       // 1 for a block of its own pages (a long array), which grows in place
    ArrayForm form;
    uint8_t spare[5];
    // The elements of an array of form Cells.
    Cell* cells() { return reinterpret_cast<Cell*>(this + 1); }
    const Cell* cells() const { return reinterpret_cast<const Cell*>(this + 1); }
    unsigned char* bytes() { return reinterpret_cast<unsigned char*>(this + 1); }
    const unsigned char* bytes() const { return reinterpret_cast<const unsigned char*>(this + 1); }
};
static_assert(sizeof(ArrayBody) == 16, "elements start 16 bytes into the block");

// ---- cell layout: bytes 0-7 a word (number or pointer), 8-11 a long text's length; a short
// text fills bytes 0-13 with its length in byte 14; byte 15 is the kind.

inline Kind kindOf(const Cell& c) { return static_cast<Kind>(c.bytes[15]); }
inline uint64_t wordOf(const Cell& c) {
    uint64_t w;
    std::memcpy(&w, c.bytes, sizeof w);
    return w;
}
inline Cell cellOf(Kind kind, uint64_t word) {
    Cell c{};
    std::memcpy(c.bytes, &word, sizeof word);
    c.bytes[15] = static_cast<unsigned char>(kind);
    return c;
}
template <class T>
T* pointerOf(const Cell& c) {
    return reinterpret_cast<T*>(static_cast<uintptr_t>(wordOf(c)));
}
template <class T>
Cell cellOf(Kind kind, T* p) {
    return cellOf(kind, static_cast<uint64_t>(reinterpret_cast<uintptr_t>(p)));
}

inline Cell makeNull() { return Cell{}; }
inline Cell makeBool(bool v) { return cellOf(Kind::Bool, uint64_t(v)); }
inline Cell makeSigned(int64_t v) { return cellOf(Kind::Signed, static_cast<uint64_t>(v)); }
inline Cell makeUnsigned(uint64_t v) { return cellOf(Kind::Unsigned, v); }
inline Cell makeDouble(double v) {
    uint64_t w;
    std::memcpy(&w, &v, sizeof w);
    return cellOf(Kind::Double, w);
}
// An empty object or array holds no block.
inline Cell makeObject() { return cellOf(Kind::Object, uint64_t(0)); }
inline Cell makeArray() { return cellOf(Kind::Array, uint64_t(0)); }
// n must not exceed kMaxLength.
Cell makeText(const char* p, size_t n);
inline Cell makeText(std::string_view s) { return makeText(s.data(), s.size()); }

inline bool isText(const Cell& c) { return kindOf(c) == Kind::ShortText || kindOf(c) == Kind::LongText; }
inline bool isNumber(const Cell& c) {
    return kindOf(c) == Kind::Signed || kindOf(c) == Kind::Unsigned || kindOf(c) == Kind::Double;
}
inline std::string_view textOf(const Cell& c) {
    if (kindOf(c) == Kind::ShortText) return {reinterpret_cast<const char*>(c.bytes), c.bytes[kShortText]};
    uint32_t n;
    std::memcpy(&n, c.bytes + 8, sizeof n);
    return {pointerOf<const char>(c), n};
}
inline bool boolOf(const Cell& c) { return wordOf(c) != 0; }
inline int64_t signedOf(const Cell& c) { return static_cast<int64_t>(wordOf(c)); }
inline uint64_t unsignedOf(const Cell& c) { return wordOf(c); }
inline double doubleOf(const Cell& c) {
    const uint64_t w = wordOf(c);
    double v;
    std::memcpy(&v, &w, sizeof v);
    return v;
}
// Any number as a double.
double numberOf(const Cell& c);

inline ObjectBody* objectOf(const Cell& c) { return pointerOf<ObjectBody>(c); }
inline ArrayBody* arrayOf(const Cell& c) { return pointerOf<ArrayBody>(c); }
inline size_t objectSize(const Cell& c) { return objectOf(c) ? objectOf(c)->size : 0; }
inline size_t arraySize(const Cell& c) { return arrayOf(c) ? arrayOf(c)->size : 0; }
// The element at index (below arraySize) as a cell. A cell kept by the array is returned as it
// stands, sharing what it holds: the copy must not be destroyed.
Cell elementOf(const Cell& array, size_t index);
// The element's own cell where the array keeps cells (so it can be read in place), else null.
inline const Cell* elementCell(const Cell& array, size_t index) {
    const ArrayBody* body = arrayOf(array);
    return body && body->form == ArrayForm::Cells && index < body->size ? &body->cells()[index] : nullptr;
}

// Frees what the cell holds and leaves it null.
void destroy(Cell& c);
Cell copy(const Cell& c);
// Numbers compare by value across their kinds; objects compare member by member in order.
bool equal(const Cell& a, const Cell& b);

// ---- objects (the cell must be an object) ----

// The member value under key, or null.
const Cell* findMember(const Cell& object, std::string_view key);
inline Cell* findMember(Cell& object, std::string_view key) {
    return const_cast<Cell*>(findMember(static_cast<const Cell&>(object), key));
}
// Takes value over: replaces the member under key, or appends one.
void storeMember(Cell& object, std::string_view key, Cell value);
// False when the key is absent.
bool eraseMember(Cell& object, std::string_view key);
// An object of the n members at items (taken over, the array itself is not): a key that
// comes again keeps its first place and takes the last value, as a lookup while reading would.
Cell adoptMembers(Member* items, size_t n);

// ---- arrays (the cell must be an array) ----

void appendElement(Cell& array, Cell value);

// Counts of ten-thousandths: the lowest count stands for -0.0, which a count of 0 would lose.
constexpr int32_t kNegativeZero = INT32_MIN;
inline double fromTenThousandths(int32_t count) { return count == kNegativeZero ? -0.0 : double(count) / 1e4; }
// The count of ten-thousandths that is exactly v, if any.
inline bool toTenThousandths(double v, int32_t& count) {
    const double scaled = v * 1e4;
    if (!(scaled > double(INT32_MIN) + 0.5 && scaled < double(INT32_MAX) + 0.5)) return false;  // NaN too
    const int32_t n = static_cast<int32_t>(scaled < 0 ? scaled - 0.5 : scaled + 0.5);
    if (double(n) / 1e4 != v) return false;
    count = n == 0 && std::signbit(v) ? kNegativeZero : n;
    return true;
}

namespace detail {
template <class T>
bool holds(const Cell& v) {
    if (kindOf(v) == Kind::Signed) return signedOf(v) >= std::numeric_limits<T>::min() && signedOf(v) <= std::numeric_limits<T>::max();
    return kindOf(v) == Kind::Unsigned && unsignedOf(v) <= uint64_t(std::numeric_limits<T>::max());
}
template <class T>
bool putPacked(unsigned char* at, const Cell& v) {
    if (!holds<T>(v)) return false;
    const T x = static_cast<T>(wordOf(v));
    std::memcpy(at, &x, sizeof x);
    return true;
}
}  // namespace detail

// appendElement's common case, inline for a parser's run of numbers: value goes into room the
// array has and a form that holds it. False, with nothing done, otherwise.
inline bool appendInPlace(Cell& array, const Cell& value) {
    ArrayBody* body = arrayOf(array);
    if (!body || body->size == body->capacity) return false;
    unsigned char* p = body->bytes();
    const uint32_t i = body->size;
    bool put;
    switch (body->form) {
        case ArrayForm::Int8: put = detail::putPacked<int8_t>(p + i, value); break;
        case ArrayForm::Int16: put = detail::putPacked<int16_t>(p + 2 * size_t(i), value); break;
        case ArrayForm::Int32: put = detail::putPacked<int32_t>(p + 4 * size_t(i), value); break;
        case ArrayForm::Int64: put = detail::putPacked<int64_t>(p + 8 * size_t(i), value); break;
        case ArrayForm::Double:
            put = kindOf(value) == Kind::Double;
            if (put) std::memcpy(p + 8 * size_t(i), value.bytes, 8);
            break;
        case ArrayForm::TenThousandths: {
            int32_t count;
            put = kindOf(value) == Kind::Double && toTenThousandths(doubleOf(value), count);
            if (put) std::memcpy(p + 4 * size_t(i), &count, 4);
            break;
        }
        default: put = false;
    }
    if (put) body->size = i + 1;
    return put;
}
void reserveElements(Cell& array, size_t n);
// Gives back the room reserved beyond the array's size.
void fitElements(Cell& array);
// An array of the n cells at items (taken over).
Cell adoptElements(Cell* items, size_t n);

// ---- text ----

// The object or array parsed from the whole of text. kJsonParse (out untouched) for anything
// else than one JSON value followed by white space, and for nesting deeper than kMaxJsonDepth;
// kTooManyItems, before the tree grows past it, for a tree of more than budget bytes.
// Throws std::bad_alloc when memory runs out first; nothing parsed is kept.
SdkError parse(const char* text, size_t n, Cell& out, size_t budget = kMaxTreeBytes);
// Compact text (indent < 0) or indented by indent spaces a level.
void write(const Cell& c, int indent, std::string& out);

}  // namespace utils::json_tree
