// Cells, object and array blocks of the JSON value tree.
#include "jsonTree.h"

#include "utils/prefaultPages.h"

#include <cstdlib>
#include <functional>
#include <new>
#include <stdexcept>
#include <sys/mman.h>

namespace utils::json_tree {

namespace {

// Objects get their hash index at this many members; below it a scan over the lengths is quicker.
constexpr uint32_t kIndexFrom = 16;

void* allocate(size_t bytes) {
    void* p = std::malloc(bytes);
    if (!p) throw std::bad_alloc();
    return p;
}

// When realloc fails it leaves p as it was, so the throw comes with the old block still valid and
// still held by its cell.
void* reallocate(void* p, size_t bytes) {
    void* q = std::realloc(p, bytes);
    if (!q) throw std::bad_alloc();
    return q;
}

// A large block's new room is faulted in at once: a long array of small numbers spends
// most of its time taking page faults otherwise.
constexpr size_t kPrefaultFrom = size_t(1) << 20;

// A long array gets pages of its own once it passes this size: the system then grows it by
// moving page mappings, where the allocator copies it at every doubling. Below it the
// allocator's blocks are cheaper: they reuse memory freed by earlier reads, while fresh pages
// cost a fault each on first touch, which outweighs copying an array of packed numbers.
constexpr size_t kMapFrom = size_t(1) << 24;
// Must stay a power of two, since the rounding below works by masking off the low bits.
constexpr size_t kPageBytes = 4096;

// Rounds up to whole pages: 4096 stays 4096, 4097 becomes 8192. Mapping, resizing and unmapping
// all go through this, so the same block size gives the same length each time.
size_t mappedBytes(size_t bytes) { return (bytes + kPageBytes - 1) & ~(kPageBytes - 1); }

size_t widthOf(ArrayForm form) {
    switch (form) {
        case ArrayForm::Int8: return 1;
        case ArrayForm::Int16: return 2;
        case ArrayForm::Int32:
        case ArrayForm::TenThousandths: return 4;
        case ArrayForm::Int64:
        case ArrayForm::Double: return 8;
        default: return sizeof(Cell);
    }
}

// The header is part of the count: 100 elements of Int16 take sizeof(ArrayBody) + 200 bytes.
size_t arrayBytes(size_t capacity, ArrayForm form) { return sizeof(ArrayBody) + capacity * widthOf(form); }
size_t blockBytes(const ArrayBody* body) { return arrayBytes(body->capacity, body->form); }

// The length to unmap is worked out from capacity and form, so these two must describe the block
// as it really is whenever it can be freed.
void freeArrayBody(ArrayBody* body) {
    if (body->mapped) munmap(body, mappedBytes(blockBytes(body)));
    else std::free(body);
}

// The block (or a new one, body null) resized from oldBytes to newBytes, keeping its first
// keepBytes; sets mapped, leaves the rest of the header to the caller.
ArrayBody* resizeBlock(ArrayBody* body, size_t oldBytes, size_t newBytes, size_t keepBytes) {
    // Once mapped, a block stays mapped, even if it is resized below kMapFrom. The header moves
    // along with the pages, so the flag needs no new write. If mremap fails, the old mapping is
    // untouched.
    if (body && body->mapped) {
        void* q = mremap(body, mappedBytes(oldBytes), mappedBytes(newBytes), MREMAP_MAYMOVE);
        if (q == MAP_FAILED) throw std::bad_alloc();
        return static_cast<ArrayBody*>(q);
    }
    // A null body makes realloc act as malloc, which leaves the header unset; the flag has to be
    // written here or freeArrayBody would pick its way of freeing by chance.
    if (newBytes < kMapFrom) {
        auto* q = static_cast<ArrayBody*>(reallocate(body, newBytes));
        q->mapped = 0;
        return q;
    }
    void* q = mmap(nullptr, mappedBytes(newBytes), PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (q == MAP_FAILED) throw std::bad_alloc();
    madvise(q, mappedBytes(newBytes), MADV_HUGEPAGE);  // a hint: fewer faults as it fills
    auto* mapped = static_cast<ArrayBody*>(q);
    // Moving from the allocator to pages of its own, only the part in use is copied. keepBytes
    // counts the header too, so size, capacity and form come along.
    if (body) {
        std::memcpy(static_cast<void*>(mapped), body, keepBytes);
        std::free(body);
    }
    // Set after the copy, which brings the old header's 0 with it.
    mapped->mapped = 1;
    return mapped;
}

// An integer kept packed reads back as a parsed one would.
Cell integerCell(int64_t v) { return v < 0 ? makeSigned(v) : makeUnsigned(static_cast<uint64_t>(v)); }

// Packed elements are raw bytes behind the header. Copying them with memcpy, here and in storeAt,
// avoids reading memory through a pointer of the wrong type.
template <class T>
T loadAt(const unsigned char* p) {
    T v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

template <class T>
void storeAt(unsigned char* p, T v) {
    std::memcpy(p, &v, sizeof v);
}

// Reads element i as a cell, with no range check. From a packed form it is a new number that owns
// nothing; from Cells it shares any heap block with the array, so the result must not be
// destroyed.
Cell elementIn(const ArrayBody* body, size_t i) {
    const unsigned char* p = body->bytes();
    switch (body->form) {
        case ArrayForm::Int8: return integerCell(loadAt<int8_t>(p + i));
        case ArrayForm::Int16: return integerCell(loadAt<int16_t>(p + 2 * i));
        case ArrayForm::Int32: return integerCell(loadAt<int32_t>(p + 4 * i));
        case ArrayForm::Int64: return integerCell(loadAt<int64_t>(p + 8 * i));
        // The stored bits go into the cell unchanged, so a double comes back exactly as it was put
        // in.
        case ArrayForm::Double: return cellOf(Kind::Double, loadAt<uint64_t>(p + 8 * i));
        case ArrayForm::TenThousandths: return makeDouble(fromTenThousandths(loadAt<int32_t>(p + 4 * i)));
        default: return body->cells()[i];
    }
}

// Stores v at i; v fits the body's form.
void putElement(ArrayBody* body, size_t i, const Cell& v) {
    unsigned char* p = body->bytes();
    // Narrowing keeps the low bytes, which is exact for a value that fits: -5 is the word
    // 0xFFFFFFFFFFFFFFFB, and its last byte 0xFB is again -5 as an int8_t.
    const uint64_t w = wordOf(v);  // an integer's two's complement, a double's bits
    switch (body->form) {
        case ArrayForm::Int8: storeAt(p + i, static_cast<int8_t>(w)); break;
        case ArrayForm::Int16: storeAt(p + 2 * i, static_cast<int16_t>(w)); break;
        case ArrayForm::Int32: storeAt(p + 4 * i, static_cast<int32_t>(w)); break;
        case ArrayForm::Int64:
        case ArrayForm::Double: storeAt(p + 8 * i, w); break;
        case ArrayForm::TenThousandths: {
            int32_t count = 0;
            // The result is not checked, since an array has this form only while each of its
            // values passed the same conversion in formOf. 1.25 is stored as 12500.
            toTenThousandths(doubleOf(v), count);
            storeAt(p + 4 * i, count);
            break;
        }
        default: body->cells()[i] = v;
    }
}

// The narrowest form that holds v.
ArrayForm formOf(const Cell& v) {
    int64_t i;
    switch (kindOf(v)) {
        case Kind::Signed: i = signedOf(v); break;
        case Kind::Unsigned:
            // Int64 could not hold such a value without turning it negative, so the array has to
            // keep whole cells.
            if (unsignedOf(v) > uint64_t(INT64_MAX)) return ArrayForm::Cells;
            i = static_cast<int64_t>(unsignedOf(v));
            break;
        case Kind::Double: {
            int32_t count;
            return toTenThousandths(doubleOf(v), count) ? ArrayForm::TenThousandths : ArrayForm::Double;
        }
        default: return ArrayForm::Cells;
    }
    // Tried from narrow to wide; a cast that changes the value rules the form out. 200 becomes -56
    // as an int8_t, so it needs Int16; 40000 needs Int32.
    if (i == int8_t(i)) return ArrayForm::Int8;
    if (i == int16_t(i)) return ArrayForm::Int16;
    if (i == int32_t(i)) return ArrayForm::Int32;
    return ArrayForm::Int64;
}

// Relies on the integer forms being declared side by side from narrow to wide, as does the
// comparison in joinedForm.
bool isIntegerForm(ArrayForm f) { return f >= ArrayForm::Int8 && f <= ArrayForm::Int64; }
bool isDoubleForm(ArrayForm f) { return f == ArrayForm::Double || f == ArrayForm::TenThousandths; }

// The form of an array of form a once it also holds a value needing form b.
ArrayForm joinedForm(ArrayForm a, ArrayForm b) {
    if (a == b) return a;
    // The wider integer form holds both: Int8 joined with Int16 gives Int16. Integers and doubles
    // are not merged into a packed form but go to Cells, so that 1 does not read back as 1.0.
    if (isIntegerForm(a) && isIntegerForm(b)) return a > b ? a : b;
    if (isDoubleForm(a) && isDoubleForm(b)) return ArrayForm::Double;
    return ArrayForm::Cells;
}

// Relies on the kinds that can own heap memory being declared last. An empty array or object
// without a block counts as well, which destroy copes with.
bool holdsBlock(const Cell& c) { return kindOf(c) >= Kind::LongText; }

bool sameKey(const Cell& key, std::string_view k) {
    const std::string_view own = textOf(key);
    // Length and first byte settle most mismatches before memcmp is called. The test for an empty
    // key comes first so that own[0] is not read from an empty text.
    return own.size() == k.size() && (k.empty() || (own[0] == k[0] && std::memcmp(own.data(), k.data(), k.size()) == 0));
}

// ---- hash index: index[0] is the slot mask, index[1 + slot] a member's position + 1 (0 empty);
// open addressing with linear probing, at most half full.

size_t hashOf(std::string_view key) { return std::hash<std::string_view>{}(key); }

// Does not look for an equal key, so the caller must know that the key is absent. The probe ends
// because at least half of the slots are empty. With 32 slots the mask is 31, and a probe from
// slot 31 wraps to 0.
void indexInsert(uint32_t* index, std::string_view key, uint32_t position) {
    const uint32_t mask = index[0];
    size_t slot = hashOf(key) & mask;
    while (index[1 + slot] != 0) slot = (slot + 1) & mask;
    index[1 + slot] = position + 1;
}

// Builds the index for the body's capacity, replacing any old one.
void rebuildIndex(ObjectBody* body) {
    std::free(body->index);
    // Doubling from 32 keeps the count a power of two, as the mask needs, and at least twice the
    // capacity: a capacity of 16 gets 32 slots, one of 20 gets 64. Sizing by capacity rather than
    // size leaves room for members appended until the body itself grows.
    uint32_t slots = 2 * kIndexFrom;
    while (slots < 2 * uint64_t(body->capacity)) slots *= 2;
    auto* index = static_cast<uint32_t*>(allocate((1 + size_t(slots)) * sizeof(uint32_t)));
    index[0] = slots - 1;
    // Zero marks an empty slot, so the slots must be cleared before the first insertion.
    std::memset(index + 1, 0, size_t(slots) * sizeof(uint32_t));
    const Member* m = body->members();
    for (uint32_t i = 0; i < body->size; ++i) indexInsert(index, textOf(m[i].key), i);
    body->index = index;
}

// Gives a pointer into the body's own members, or null for a missing key or body. It goes stale
// once the body is reallocated or a member is erased.
const Member* find(const ObjectBody* body, std::string_view key) {
    if (!body) return nullptr;
    const Member* m = body->members();
    if (!body->index) {
        for (uint32_t i = 0; i < body->size; ++i)
            if (sameKey(m[i].key, key)) return &m[i];
        return nullptr;
    }
    const uint32_t* index = body->index;
    const uint32_t mask = index[0];
    // An empty slot proves the key absent, because insertion would have used it. Different keys
    // can share a probe path, so each candidate's text is compared in full.
    for (size_t slot = hashOf(key) & mask; index[1 + slot] != 0; slot = (slot + 1) & mask) {
        const Member& candidate = m[index[1 + slot] - 1];
        if (sameKey(candidate.key, key)) return &candidate;
    }
    return nullptr;
}

// The members are left uninitialised; size starts at 0, and slots at or beyond size must not be
// read.
ObjectBody* newObjectBody(size_t capacity) {
    auto* body = static_cast<ObjectBody*>(allocate(sizeof(ObjectBody) + capacity * sizeof(Member)));
    body->size = 0;
    body->capacity = static_cast<uint32_t>(capacity);
    body->index = nullptr;
    return body;
}

// Appends a member whose key is known to be absent; the body has room.
void appendMember(ObjectBody* body, Cell key, Cell value) {
    // The size is raised first, so that a rebuild on reaching the 16th member already covers the
    // new one. From then on each append adds its own entry to the index.
    const uint32_t position = body->size++;
    body->members()[position] = Member{key, value};
    if (body->index) indexInsert(body->index, textOf(key), position);
    else if (body->size >= kIndexFrom) rebuildIndex(body);
}

ArrayBody* newArrayBody(size_t capacity, ArrayForm form) {
    const size_t bytes = arrayBytes(capacity, form);
    ArrayBody* body = resizeBlock(nullptr, 0, bytes, 0);
    body->size = 0;
    body->capacity = static_cast<uint32_t>(capacity);
    body->holdsBlocks = 0;
    body->form = form;
    return body;
}

// Capacities run 4, 8, 16 and so on, up to kMaxLength. At that limit the result can be less than
// needed, which is how callers learn that the container is full.
size_t grownCapacity(size_t capacity, size_t needed) {
    size_t grown = capacity < 4 ? 4 : 2 * capacity;
    if (grown < needed) grown = needed;
    return grown < kMaxLength ? grown : kMaxLength;
}

}  // namespace

// A short text lives inside the cell, with its length in byte kShortText and its kind in byte 15.
// A longer one gets a heap copy without a terminating zero, and its length goes in bytes 8 to 11.
// The length is stored in 32 bits, so n must fit them.
Cell makeText(const char* p, size_t n) {
    Cell c{};
    if (n <= kShortText) {
        if (n) std::memcpy(c.bytes, p, n);
        c.bytes[kShortText] = static_cast<unsigned char>(n);
        c.bytes[15] = static_cast<unsigned char>(Kind::ShortText);
        return c;
    }
    char* heap = static_cast<char*>(allocate(n));
    std::memcpy(heap, p, n);
    c = cellOf(Kind::LongText, heap);
    const uint32_t length = static_cast<uint32_t>(n);
    std::memcpy(c.bytes + 8, &length, sizeof length);
    return c;
}

// Integers beyond 2^53 may be rounded: 2^53 + 1 gives 2^53. Anything that is not a number gives 0.
double numberOf(const Cell& c) {
    switch (kindOf(c)) {
        case Kind::Signed: return static_cast<double>(signedOf(c));
        case Kind::Unsigned: return static_cast<double>(unsignedOf(c));
        case Kind::Double: return doubleOf(c);
        default: return 0;
    }
}

// Frees everything below the cell, recursing once per level of nesting, and leaves the cell null,
// so destroying the same cell again does nothing. Other bitwise copies of the cell are left
// dangling.
void destroy(Cell& c) {
    switch (kindOf(c)) {
        case Kind::LongText: std::free(pointerOf<char>(c)); break;
        case Kind::Array:
            if (ArrayBody* body = arrayOf(c)) {
                // An array of plain values is let go in one step, without reading its cells.
                if (body->holdsBlocks)
                    for (uint32_t i = 0; i < body->size; ++i)
                        if (holdsBlock(body->cells()[i])) destroy(body->cells()[i]);
                freeArrayBody(body);
            }
            break;
        case Kind::Object:
            if (ObjectBody* body = objectOf(c)) {
                for (uint32_t i = 0; i < body->size; ++i) {
                    Member& m = body->members()[i];
                    if (holdsBlock(m.key)) destroy(m.key);
                    if (holdsBlock(m.value)) destroy(m.value);
                }
                // Null for an object that never reached 16 members, which free accepts.
                std::free(body->index);
                std::free(body);
            }
            break;
        default: break;
    }
    c = makeNull();
}

// Deep copy: the result shares no block with the source. Spare capacity is not copied, and an
// empty container with reserved room becomes one without a block.
Cell copy(const Cell& c) {
    switch (kindOf(c)) {
        case Kind::LongText: return makeText(textOf(c));
        case Kind::Array: {
            const ArrayBody* from = arrayOf(c);
            if (!from || from->size == 0) return makeArray();
            ArrayBody* body = newArrayBody(from->size, from->form);
            body->holdsBlocks = from->holdsBlocks;
            Cell out = cellOf(Kind::Array, body);
            if (from->form != ArrayForm::Cells) {
                // Packed elements own nothing, so their bytes can be copied in one go.
                std::memcpy(body->bytes(), from->bytes(), from->size * widthOf(from->form));
                body->size = from->size;
                return out;
            }
            for (uint32_t i = 0; i < from->size; ++i) {
                body->cells()[i] = copy(from->cells()[i]);
                ++body->size;
            }
            return out;
        }
        case Kind::Object: {
            const ObjectBody* from = objectOf(c);
            if (!from || from->size == 0) return makeObject();
            ObjectBody* body = newObjectBody(from->size);
            Cell out = cellOf(Kind::Object, body);
            for (uint32_t i = 0; i < from->size; ++i) {
                const Member& m = from->members()[i];
                body->members()[i] = Member{copy(m.key), copy(m.value)};
                ++body->size;
            }
            // The keys are already distinct, so members are placed without lookups and the index
            // is built once at the end.
            if (body->size >= kIndexFrom) rebuildIndex(body);
            return out;
        }
        default: return c;
    }
}

// Numbers compare by value across kinds, so 1 equals 1.0, and texts compare by content whether
// stored inline or on the heap. Other values must be of the same kind.
bool equal(const Cell& a, const Cell& b) {
    const Kind ka = kindOf(a), kb = kindOf(b);
    if (isNumber(a) && isNumber(b)) {
        // With a double on either side both are compared as doubles, so a large integer is rounded
        // first, and NaN is not equal even to itself.
        if (ka == Kind::Double || kb == Kind::Double) return numberOf(a) == numberOf(b);
        if (ka == kb) return wordOf(a) == wordOf(b);
        const Cell& s = ka == Kind::Signed ? a : b;
        const Cell& u = ka == Kind::Signed ? b : a;
        // The sign is tested before the cast, since -1 cast to unsigned would equal
        // 18446744073709551615.
        return signedOf(s) >= 0 && static_cast<uint64_t>(signedOf(s)) == unsignedOf(u);
    }
    if (isText(a) && isText(b)) return textOf(a) == textOf(b);
    if (ka != kb) return false;
    switch (ka) {
        case Kind::Null: return true;
        case Kind::Bool: return boolOf(a) == boolOf(b);
        case Kind::Array: {
            const size_t n = arraySize(a);
            if (n != arraySize(b)) return false;
            // Elements are compared as cells, so two arrays with the same numbers are equal even
            // if one is packed and the other is not.
            for (size_t i = 0; i < n; ++i)
                if (!equal(elementIn(arrayOf(a), i), elementIn(arrayOf(b), i))) return false;
            return true;
        }
        case Kind::Object: {
            const size_t n = objectSize(a);
            if (n != objectSize(b)) return false;
            // Members are compared by position, so order counts: {"a":1,"b":2} differs from
            // {"b":2,"a":1}.
            for (size_t i = 0; i < n; ++i) {
                const Member& ma = objectOf(a)->members()[i];
                const Member& mb = objectOf(b)->members()[i];
                if (textOf(ma.key) != textOf(mb.key) || !equal(ma.value, mb.value)) return false;
            }
            return true;
        }
        default: return false;
    }
}

// ---- objects ----

const Cell* findMember(const Cell& object, std::string_view key) {
    // The pointer leads into the object's block, so it must not be kept across a call that adds or
    // erases members.
    const Member* m = find(objectOf(object), key);
    return m ? &m->value : nullptr;
}

// Takes over value, while the key is copied. A known key keeps its place and only its value
// changes; a new one goes to the end.
void storeMember(Cell& object, std::string_view key, Cell value) {
    ObjectBody* body = objectOf(object);
    if (const Member* found = find(body, key)) {
        Cell& slot = const_cast<Member*>(found)->value;
        destroy(slot);
        slot = value;
        return;
    }
    if (!body || body->size == body->capacity) {
        const bool fresh = body == nullptr;
        const size_t size = body ? body->size : 0;
        const size_t capacity = grownCapacity(body ? body->capacity : 0, size + 1);
        if (size + 1 > capacity) {
            destroy(value);
            throw std::length_error("JSON object too wide");
        }
        body = static_cast<ObjectBody*>(reallocate(body, sizeof(ObjectBody) + capacity * sizeof(Member)));
        // A new block comes with an unset header, while a resized one carries its index pointer
        // along.
        if (fresh) body->index = nullptr;
        body->size = static_cast<uint32_t>(size);
        body->capacity = static_cast<uint32_t>(capacity);
        // The block may have moved, so the cell must be pointed at it before anything else uses
        // the object.
        object = cellOf(Kind::Object, body);
        // The old index was sized for the smaller capacity; without a larger one it would pass
        // half full and probes would grow longer.
        if (body->index) rebuildIndex(body);
    }
    appendMember(body, makeText(key), value);
}

bool eraseMember(Cell& object, std::string_view key) {
    ObjectBody* body = objectOf(object);
    const Member* found = find(body, key);
    if (!found) return false;
    Member* m = body->members();
    const size_t position = static_cast<size_t>(found - m);
    destroy(m[position].key);
    destroy(m[position].value);
    // Closes the gap and keeps the order of the rest: erasing position 1 of 5 moves 3 members
    // down, erasing the last moves none.
    std::memmove(static_cast<void*>(m + position), m + position + 1, (body->size - position - 1) * sizeof(Member));
    --body->size;
    // The members after the gap have new positions, so the index entries for them are out of date.
    if (body->index) rebuildIndex(body);
    return true;
}

// Takes over the keys and values of n members, but not the memory that items points to. When a key
// repeats, the last value wins at the first one's place: a:1, b:2, a:3 becomes a:3, b:2.
Cell adoptMembers(Member* items, size_t n) {
    if (n == 0) return makeObject();
    // Room for all n from the start, which appendMember requires, as it does not check; repeated
    // keys merely leave some of it unused.
    ObjectBody* body = newObjectBody(n);
    for (size_t i = 0; i < n; ++i) {
        if (const Member* found = find(body, textOf(items[i].key))) {
            Cell& slot = const_cast<Member*>(found)->value;
            destroy(slot);
            slot = items[i].value;
            // The member already stored keeps its own key, so this second copy has no owner.
            destroy(items[i].key);
        } else {
            appendMember(body, items[i].key, items[i].value);
        }
    }
    return cellOf(Kind::Object, body);
}

// ---- arrays ----

Cell elementOf(const Cell& array, size_t index) { return elementIn(arrayOf(array), index); }

namespace {

// The array (holding a block) turned to form, keeping its elements and capacity: narrowed in
// place while empty, else widened in place from its last element down.
ArrayBody* reform(Cell& array, ArrayForm form) {
    ArrayBody* body = arrayOf(array);
    const ArrayForm from = body->form;
    const size_t oldWidth = widthOf(from), newWidth = widthOf(form);
    // An empty block is reused by counting its room in the new width: space for 100 cells of 16
    // bytes becomes space for 1600 Int8 values. The byte size stays the same, as unmapping needs.
    if (body->size == 0 && newWidth <= oldWidth && size_t(body->capacity) * (oldWidth / newWidth) <= kMaxLength) {
        body->capacity = static_cast<uint32_t>(size_t(body->capacity) * (oldWidth / newWidth));
        body->form = form;
        return body;
    }
    body = resizeBlock(body, arrayBytes(body->capacity, from), arrayBytes(body->capacity, form),
                       arrayBytes(body->size, from));
    body->form = from;
    // Going down, a wide write covers only narrow elements that were already read: from Int8 to
    // Int32, element 3 is read from byte 3 and written to bytes 12 to 15. The form is switched
    // back and forth because elementIn and putElement both go by the header.
    for (size_t i = body->size; i-- > 0;) {
        const Cell v = elementIn(body, i);
        body->form = form;
        putElement(body, i, v);
        body->form = from;
    }
    body->form = form;
    array = cellOf(Kind::Array, body);
    return body;
}

}  // namespace

void reserveElements(Cell& array, size_t n) {
    ArrayBody* body = arrayOf(array);
    const size_t capacity = body ? body->capacity : 0;
    if (n <= capacity) return;
    if (n > kMaxLength) throw std::length_error("JSON array too long");
    if (!body) {
        // Nothing is known yet about the values, so room is made for whole cells; the first append
        // turns it into the form it needs.
        body = newArrayBody(n, ArrayForm::Cells);
        utils::prefaultPages(body->bytes(), body->bytes() + arrayBytes(n, ArrayForm::Cells) - sizeof(ArrayBody), kPrefaultFrom);
        array = cellOf(Kind::Array, body);
        return;
    }
    const ArrayForm form = body->form;
    body = resizeBlock(body, arrayBytes(capacity, form), arrayBytes(n, form), arrayBytes(body->size, form));
    const size_t width = widthOf(form);
    // Only the added room is faulted in, as the part before it is already in use or was reserved
    // earlier.
    utils::prefaultPages(body->bytes() + capacity * width, body->bytes() + n * width, kPrefaultFrom);
    body->capacity = static_cast<uint32_t>(n);
    array = cellOf(Kind::Array, body);
}

// Gives back spare room once an array is complete. An empty array loses its block altogether.
void fitElements(Cell& array) {
    ArrayBody* body = arrayOf(array);
    if (!body || body->size == body->capacity) return;
    if (body->size == 0) {
        freeArrayBody(body);
        array = makeArray();
        return;
    }
    if (body->mapped) {
        // Shrinking pages in place; the block keeps any room of its last page.
        void* q = mremap(body, mappedBytes(blockBytes(body)), mappedBytes(arrayBytes(body->size, body->form)), 0);
        // Capacity changes only if the shrink worked, since it later gives the length to unmap.
        if (q != MAP_FAILED) body->capacity = body->size;
        return;
    }
    // Shrinking a block in place cannot fail in practice; if it does, the larger block stays.
    if (void* fitted = std::realloc(body, arrayBytes(body->size, body->form))) {
        body = static_cast<ArrayBody*>(fitted);
        body->capacity = body->size;
        array = cellOf(Kind::Array, body);
    }
}

// Takes over value on success. If the array is too long, value is destroyed here before the throw;
// on bad_alloc it is not, and the caller has to free it.
void appendElement(Cell& array, Cell value) {
    ArrayBody* body = arrayOf(array);
    const ArrayForm needs = formOf(value);
    if (!body) {
        body = newArrayBody(4, needs);
        array = cellOf(Kind::Array, body);
    } else if (body->form != needs) {
        // An empty array takes the value's form outright. Joining would keep reserved room as
        // Cells for good. Otherwise the form only widens: 300 appended to an Int8 array turns it
        // into Int16.
        const ArrayForm form = body->size == 0 ? needs : joinedForm(body->form, needs);
        if (form != body->form) body = reform(array, form);
    }
    if (body->size == body->capacity) {
        const size_t size = body->size;
        const size_t capacity = grownCapacity(body->capacity, size + 1);
        if (size + 1 > capacity) {
            destroy(value);
            throw std::length_error("JSON array too long");
        }
        reserveElements(array, capacity);
        // Growing may have moved the block, so the old pointer cannot be used any more.
        body = arrayOf(array);
    }
    // Tells destroy that it must visit the elements. Such a value needs the Cells form, so a
    // flagged array can be read through cells().
    if (holdsBlock(value)) body->holdsBlocks = 1;
    putElement(body, body->size++, value);
}

// Takes over the cells bit by bit, with whatever blocks they own, and leaves the items memory to
// the caller. The array stays in the Cells form even if it holds only small numbers.
Cell adoptElements(Cell* items, size_t n) {
    if (n == 0) return makeArray();
    ArrayBody* body = newArrayBody(n, ArrayForm::Cells);
    std::memcpy(static_cast<void*>(body->cells()), items, n * sizeof(Cell));
    body->size = static_cast<uint32_t>(n);
    // One element with a block is enough to set the flag, so the scan stops there.
    for (size_t i = 0; i < n && !body->holdsBlocks; ++i) body->holdsBlocks = holdsBlock(items[i]);
    return cellOf(Kind::Array, body);
}

}  // namespace utils::json_tree
