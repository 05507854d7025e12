// JSON nodes over the value tree of jsonTree.h: typed, range-checked reads and writes, children
// copied out, moved in or read in place.
#include "utils/json.h"
#include "utils/jsonPairs.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <new>
#include <stdexcept>

#include "jsonTree.h"
#include "utils/codec.h"

namespace utils {

namespace tree = json_tree;
using tree::Cell;
using tree::Kind;

namespace json_detail {
// Implements JSON object and array nodes over a tree of cells. A node owns one cell and may
// instead view a cell inside another node: reads follow the view, while changes first replace it
// with a private copy. Getters find a member or element and pass it to shared readers, which check
// kind and range and write the output only on success. Setters build a cell and hand it over to
// the tree. Floats are widened through their shortest decimal text, so 0.1f becomes 0.1 and not
// 0.10000000149.
double widenFloat(float v) {
    if (!std::isfinite(v)) return static_cast<double>(v);
    // The shortest text of a float has at most nine significant digits plus sign, point and
    // exponent, so 32 characters are enough and the result needs no error check.
    char buf[32];
    auto res = std::to_chars(buf, buf + sizeof buf, v);
    double wide = 0;
    std::from_chars(buf, res.ptr, wide);  // classic locale, and far quicker than strtod
    return wide;
}
}  // namespace json_detail

namespace {

const Cell* member(const Cell& obj, const char* key) {
    // A null key, a cell that is not an object and a missing key all give null, which the readers
    // below report as kJsonKeyAbsent.
    if (!key || tree::kindOf(obj) != Kind::Object) return nullptr;
    return tree::findMember(obj, key);
}

// The element at i copied into held (numbers may be kept packed, without a cell of their own),
// or null past the end. The copy shares what the element holds and is only read.
const Cell* element(const Cell& arr, size_t i, Cell& held) {
    if (tree::kindOf(arr) != Kind::Array || i >= tree::arraySize(arr)) return nullptr;
    // The returned pointer leads into held, so it is good only as long as the caller's held is.
    held = tree::elementOf(arr, i);
    return &held;
}

// An element that is an object or array, as a cell of the array's own for reading in place:
// null past the end (absent set) or when the element is anything else.
const Cell* containerElement(const Cell& arr, size_t i, bool& absent) {
    absent = tree::kindOf(arr) != Kind::Array || i >= tree::arraySize(arr);
    return absent ? nullptr : tree::elementCell(arr, i);
}

SdkError readBool(const Cell* v, bool& out) {
    if (!v) return err::kJsonKeyAbsent;
    if (tree::kindOf(*v) != Kind::Bool) return err::kJsonTypeMismatch;
    out = tree::boolOf(*v);
    return err::kOk;
}

// An integer may be stored as Unsigned or Signed, so both kinds are accepted. The unsigned branch
// tests hi alone, which relies on lo being zero or less and hi not being negative, as with the
// limits of a signed integer type. With limits -128 and 127, a stored 200 gives kOutOfRange.
SdkError readSigned(const Cell* v, int64_t& out, int64_t lo, int64_t hi) {
    if (!v) return err::kJsonKeyAbsent;
    if (tree::kindOf(*v) == Kind::Unsigned) {
        const uint64_t u = tree::unsignedOf(*v);
        // Compared as unsigned, before the cast: 2^63 would turn negative as int64_t and slip
        // under hi.
        if (u > static_cast<uint64_t>(hi)) return err::kOutOfRange;
        out = static_cast<int64_t>(u);
        return err::kOk;
    }
    if (tree::kindOf(*v) == Kind::Signed) {
        const int64_t s = tree::signedOf(*v);
        if (s < lo || s > hi) return err::kOutOfRange;
        out = s;
        return err::kOk;
    }
    return err::kJsonTypeMismatch;
}

SdkError readUnsigned(const Cell* v, uint64_t& out, uint64_t hi) {
    if (!v) return err::kJsonKeyAbsent;
    if (tree::kindOf(*v) == Kind::Unsigned) {
        const uint64_t u = tree::unsignedOf(*v);
        if (u > hi) return err::kOutOfRange;
        out = u;
        return err::kOk;
    }
    if (tree::kindOf(*v) == Kind::Signed) {
        const int64_t s = tree::signedOf(*v);
        // The sign is tested first because -1 cast to uint64_t is the largest value there is and
        // would pass when hi is the full 64-bit limit.
        if (s < 0 || static_cast<uint64_t>(s) > hi) return err::kOutOfRange;
        out = static_cast<uint64_t>(s);
        return err::kOk;
    }
    return err::kJsonTypeMismatch;
}

// Takes a number of whatever kind and does no range check; an integer beyond 2^53 may be rounded,
// as a double cannot hold each of them exactly.
SdkError readDouble(const Cell* v, double& out) {
    if (!v) return err::kJsonKeyAbsent;
    if (!tree::isNumber(*v)) return err::kJsonTypeMismatch;
    out = tree::numberOf(*v);
    return err::kOk;
}

SdkError readString(const Cell* v, std::string& out) {
    if (!v) return err::kJsonKeyAbsent;
    if (!tree::isText(*v)) return err::kJsonTypeMismatch;
    out = tree::textOf(*v);
    return err::kOk;
}

SdkError readWString(const Cell* v, std::wstring& out) {
    std::string utf8;
    SdkError e = readString(v, utf8);
    if (e) return e;
    // Decoded into a local string, so that out keeps its old content when the UTF-8 cannot be
    // converted.
    std::wstring w;
    if (codec::utf82Unicode(utf8, w) != 0) return err::kParserFailed;
    out = std::move(w);
    return err::kOk;
}

// A text cell, or kOutOfRange for a text longer than a cell can say.
SdkError textCell(std::string_view s, Cell& out) {
    if (s.size() > tree::kMaxLength) return err::kOutOfRange;
    out = tree::makeText(s);
    return err::kOk;
}

std::string toUtf8(const std::wstring& w) {
    std::string out;
    codec::unicode2Utf8(w, out);
    return out;
}

// Takes over v in both outcomes: it goes into the object, or is destroyed here when key is null.
// Callers can therefore build the cell right in the call and need not release it after an error.
SdkError storeMember(Cell& obj, const char* key, Cell v) {
    if (!key) {
        tree::destroy(v);
        return err::kIllegalParam;
    }
    tree::storeMember(obj, key, v);
    return err::kOk;
}

SdkError storeText(Cell& obj, const char* key, std::string_view s) {
    Cell v;
    SdkError e = textCell(s, v);
    // On an error v was never filled, so there is nothing to store or destroy.
    return e ? e : storeMember(obj, key, v);
}

SdkError appendText(Cell& arr, std::string_view s) {
    Cell v;
    SdkError e = textCell(s, v);
    // A text that is too long leaves the array as it was.
    if (e == 0) tree::appendElement(arr, v);
    return e;
}

std::string textOfTree(const Cell& c, int indent) {
    std::string out;
    tree::write(c, indent, out);
    return out;
}

}  // namespace

// ---- node access ---------------------------------------------------------------

// A node reads its own value or the member of another node it views; before any change a
// viewed member is copied in, so a view never changes the node it was taken from.
struct JsonNode {
    template <class Node>
    static const Cell& read(const Node& n) {
        // While m_view is set, m_cell is out of use and may still hold an older value; code that
        // reads a node has to come through here and not use m_cell directly.
        return n.m_view ? *n.m_view : n.m_cell;
    }
    template <class Node>
    static Cell& write(const Node& n) {
        // Callers must take the cell to change from here. The copy is made before the old cell is
        // destroyed because the viewed cell may lie inside it, as after node.viewJsonObject("a",
        // node). Once the view is cleared, later writes work on the node's own cell without
        // another copy.
        if (n.m_view) {
            Cell copied = tree::copy(*n.m_view);
            tree::destroy(n.m_cell);
            n.m_cell = copied;
            n.m_view = nullptr;
        }
        return n.m_cell;
    }
    // The value to put into another node: moved out of an own value (which is left empty),
    // copied from a view.
    template <class Node>
    static Cell take(Node& n, Cell empty) {
        // A view does not own what it points at, so its source must keep the cell; the node that
        // is taken from also stays a view.
        if (n.m_view) return tree::copy(*n.m_view);
        Cell out = n.m_cell;
        // Without this, both the receiving tree and this node would destroy the same cell.
        n.m_cell = empty;
        return out;
    }
    template <class Node>
    static void own(Node& n, Cell v) {
        // v has to be complete before the call, since it may be a copy of something inside the
        // cell destroyed here, as in node.getJsonObject("a", node).
        tree::destroy(n.m_cell);
        n.m_cell = v;
        n.m_view = nullptr;
    }
    template <class Node>
    static void view(Node& n, const Cell& v) {
        // The node's own cell is kept and is destroyed later by write, own or the destructor. A
        // view taken through another view points straight at the cell in the tree, not at the node
        // in between.
        n.m_view = &v;
    }
};

namespace {

// Finds a child of the expected kind, then copies or views it into out.
template <class Out>
SdkError childInto(const Cell* v, Kind want, SdkError absent, Out& out, bool inPlace) {
    // The caller supplies the code for a missing child, since objects report kJsonKeyAbsent and
    // arrays kOutOfRange. On either error out is left alone.
    if (!v) return absent;
    if (tree::kindOf(*v) != want) return err::kJsonTypeMismatch;
    if (inPlace) JsonNode::view(out, *v);
    else JsonNode::own(out, tree::copy(*v));
    return err::kOk;
}

}  // namespace

// ---- JsonObject ---------------------------------------------------------------

JsonObject::JsonObject() : m_cell(tree::makeObject()) {}
JsonObject::JsonObject(JsonLoad) : JsonObject() {}
JsonObject::JsonObject(JsonSave) : JsonObject() {}
// A moved view stays a view of the same cell. The source becomes an empty object of its own, so it
// can still be used and its destructor does not touch the moved tree.
JsonObject::JsonObject(JsonObject&& o) noexcept : m_cell(o.m_cell), m_view(o.m_view) {
    o.m_cell = tree::makeObject();
    o.m_view = nullptr;
}
JsonObject& JsonObject::operator=(JsonObject&& o) noexcept {
    // The old content is not freed here but passes to o, and lives until o is changed or
    // destroyed.
    if (this != &o) swapJson(o);
    return *this;
}
// Only the own cell is released; a viewed one belongs to the node it was taken from.
JsonObject::~JsonObject() { tree::destroy(m_cell); }

JsonObject JsonObject::cloneJson() const {
    JsonObject c;
    // Reading through the view makes the clone of a view an owning node, which no longer depends
    // on the viewed one.
    JsonNode::own(c, tree::copy(JsonNode::read(*this)));
    return c;
}

void JsonObject::swapJson(JsonObject& other) noexcept {
    // Cell and view must change places together, or a node would go on reading through the other
    // one's view.
    std::swap(m_cell, other.m_cell);
    std::swap(m_view, other.m_view);
}

std::vector<std::string> JsonObject::keys() const {
    const Cell& v = JsonNode::read(*this);
    std::vector<std::string> out;
    const size_t n = tree::objectSize(v);
    out.reserve(n);
    // The body is fetched inside the loop, so it is not touched for an empty object, which may
    // have none.
    for (size_t i = 0; i < n; ++i) out.emplace_back(tree::textOf(tree::objectOf(v)->members()[i].key));
    return out;
}

bool JsonObject::contains(const char* key) const { return member(JsonNode::read(*this), key) != nullptr; }
size_t JsonObject::size() const { return tree::objectSize(JsonNode::read(*this)); }

SdkError JsonObject::remove(const char* key) {
    // Looked up through read first, so that a missing key does not make a view copy its whole
    // object for nothing.
    if (!member(JsonNode::read(*this), key)) return err::kJsonKeyAbsent;
    tree::eraseMember(JsonNode::write(*this), key);
    return err::kOk;
}

// On a view this only drops the link and leaves an empty own object; the viewed node keeps its
// members.
void JsonObject::clear() { JsonNode::own(*this, tree::makeObject()); }

SdkError JsonObject::getJsonObject(const char* key, JsonObject& out) const {
    return childInto(member(JsonNode::read(*this), key), Kind::Object, err::kJsonKeyAbsent, out, false);
}

SdkError JsonObject::getJsonArray(const char* key, JsonArray& out) const {
    return childInto(member(JsonNode::read(*this), key), Kind::Array, err::kJsonKeyAbsent, out, false);
}

// Copies nothing: out points into this object's tree, so this object must stay alive and unchanged
// while out is read. Use getJsonObject for a child that has to outlast it.
SdkError JsonObject::viewJsonObject(const char* key, JsonObject& out) const {
    return childInto(member(JsonNode::read(*this), key), Kind::Object, err::kJsonKeyAbsent, out, true);
}

SdkError JsonObject::viewJsonArray(const char* key, JsonArray& out) const {
    return childInto(member(JsonNode::read(*this), key), Kind::Array, err::kJsonKeyAbsent, out, true);
}

SdkError JsonObject::setJsonObject(const char* key, JsonObject&& child) {
    // Tested before take, so that a refused call leaves child with its content.
    if (!key) return err::kIllegalParam;
    // Both arguments are finished before the store begins, so a child that views a member of this
    // same object is copied before that member can be replaced.
    return storeMember(JsonNode::write(*this), key, JsonNode::take(child, tree::makeObject()));
}

SdkError JsonObject::setJsonArray(const char* key, JsonArray&& child) {
    if (!key) return err::kIllegalParam;
    return storeMember(JsonNode::write(*this), key, JsonNode::take(child, tree::makeArray()));
}

std::string JsonObject::stringfy(int indent) const { return textOfTree(JsonNode::read(*this), indent); }

// Besides kJsonParse: kTooManyItems for a text whose tree would pass tree::kMaxTreeBytes,
// kNoMemory when memory runs out first; the content is unchanged either way.
SdkError JsonObject::parser(const char* text, size_t length) {
    if (!text) return err::kIllegalParam;
    Cell parsed;
    try {
        if (SdkError e = tree::parse(text, length, parsed)) return e;
    } catch (const std::bad_alloc&) {
        // Running out of memory becomes an error code here, so callers need not catch it.
        return err::kNoMemory;
    } catch (const std::length_error&) {
        return err::kTooManyItems;
    }
    // The root must be an object: "[1,2]" is valid JSON but gives kJsonParse. The parsed tree has
    // to be destroyed by hand before returning, as no node owns it yet.
    if (tree::kindOf(parsed) != Kind::Object) {
        tree::destroy(parsed);
        return err::kJsonParse;
    }
    // The old content or view is given up only now, after every check has passed.
    JsonNode::own(*this, parsed);
    return err::kOk;
}

bool JsonObject::operator==(const JsonObject& other) const {
    // Compares what the nodes read, so a view and an owning node with equal trees are equal.
    return tree::equal(JsonNode::read(*this), JsonNode::read(other));
}

SdkError JsonObject::getBool(const char* key, bool& out) const {
    return readBool(member(JsonNode::read(*this), key), out);
}
SdkError JsonObject::getSigned(const char* key, int64_t& out, int64_t lo, int64_t hi) const {
    return readSigned(member(JsonNode::read(*this), key), out, lo, hi);
}
SdkError JsonObject::getUnsigned(const char* key, uint64_t& out, uint64_t hi) const {
    return readUnsigned(member(JsonNode::read(*this), key), out, hi);
}
SdkError JsonObject::getDouble(const char* key, double& out) const {
    return readDouble(member(JsonNode::read(*this), key), out);
}
SdkError JsonObject::getString(const char* key, std::string& out) const {
    return readString(member(JsonNode::read(*this), key), out);
}
SdkError JsonObject::getWString(const char* key, std::wstring& out) const {
    return readWString(member(JsonNode::read(*this), key), out);
}
SdkError JsonObject::setBool(const char* key, bool v) { return storeMember(JsonNode::write(*this), key, tree::makeBool(v)); }
SdkError JsonObject::setSigned(const char* key, int64_t v) {
    return storeMember(JsonNode::write(*this), key, tree::makeSigned(v));
}
SdkError JsonObject::setUnsigned(const char* key, uint64_t v) {
    return storeMember(JsonNode::write(*this), key, tree::makeUnsigned(v));
}
SdkError JsonObject::setDouble(const char* key, double v) {
    return storeMember(JsonNode::write(*this), key, tree::makeDouble(v));
}
SdkError JsonObject::setString(const char* key, const std::string& v) {
    // The key is tested before write, so a null key does not turn a view into a copy. A text over
    // the length limit gives kOutOfRange and leaves an existing member under that key as it was.
    return key ? storeText(JsonNode::write(*this), key, v) : err::kIllegalParam;
}
SdkError JsonObject::setWString(const char* key, const std::wstring& v) {
    return key ? storeText(JsonNode::write(*this), key, toUtf8(v)) : err::kIllegalParam;
}

// ---- JsonArray ----------------------------------------------------------------

JsonArray::JsonArray() : m_cell(tree::makeArray()) {}
JsonArray::JsonArray(JsonLoad) : JsonArray() {}
JsonArray::JsonArray(JsonSave) : JsonArray() {}
// Works as the move of JsonObject does, but the source must be left with an empty array, since the
// add methods append to its cell.
JsonArray::JsonArray(JsonArray&& o) noexcept : m_cell(o.m_cell), m_view(o.m_view) {
    o.m_cell = tree::makeArray();
    o.m_view = nullptr;
}
JsonArray& JsonArray::operator=(JsonArray&& o) noexcept {
    if (this != &o) swapJson(o);
    return *this;
}
JsonArray::~JsonArray() { tree::destroy(m_cell); }

JsonArray JsonArray::cloneJson() const {
    JsonArray c;
    JsonNode::own(c, tree::copy(JsonNode::read(*this)));
    return c;
}

void JsonArray::swapJson(JsonArray& other) noexcept {
    std::swap(m_cell, other.m_cell);
    std::swap(m_view, other.m_view);
}

size_t JsonArray::size() const { return tree::arraySize(JsonNode::read(*this)); }

// Counts as a change: on a view it copies the viewed array first, even if nothing is added
// afterwards.
void JsonArray::reserve(size_t n) { tree::reserveElements(JsonNode::write(*this), n); }

// Drops a view without copying it, where a change through write would copy the elements first.
void JsonArray::clear() { JsonNode::own(*this, tree::makeArray()); }

namespace {

// An element of an array into out as childInto, a packed number being of neither kind.
template <class Out>
SdkError elementInto(const Cell& arr, size_t index, Kind want, Out& out, bool inPlace) {
    // Tells the two null results apart. For [1,2], index 2 is past the end and gives kOutOfRange,
    // while index 0 may be a packed number without a cell and gives kJsonTypeMismatch.
    bool absent = false;
    const Cell* v = containerElement(arr, index, absent);
    if (absent) return err::kOutOfRange;
    if (!v) return err::kJsonTypeMismatch;
    return childInto(v, want, err::kOutOfRange, out, inPlace);
}

}  // namespace

// Copies the element, so out stays usable after this array is changed or destroyed.
SdkError JsonArray::getJsonObject(size_t index, JsonObject& out) const {
    return elementInto(JsonNode::read(*this), index, Kind::Object, out, false);
}

SdkError JsonArray::getJsonArray(size_t index, JsonArray& out) const {
    return elementInto(JsonNode::read(*this), index, Kind::Array, out, false);
}

// As with a viewed member, out points into this array's tree, which must stay alive and unchanged
// while out is read.
SdkError JsonArray::viewJsonObject(size_t index, JsonObject& out) const {
    return elementInto(JsonNode::read(*this), index, Kind::Object, out, true);
}

SdkError JsonArray::viewJsonArray(size_t index, JsonArray& out) const {
    return elementInto(JsonNode::read(*this), index, Kind::Array, out, true);
}

SdkError JsonArray::addJsonObject(JsonObject&& e) {
    // An owning e is left as an empty object and its tree moves in without a copy; a view is
    // copied, so the node it looks into keeps its element.
    tree::appendElement(JsonNode::write(*this), JsonNode::take(e, tree::makeObject()));
    return err::kOk;
}

SdkError JsonArray::addJsonArray(JsonArray&& e) {
    tree::appendElement(JsonNode::write(*this), JsonNode::take(e, tree::makeArray()));
    return err::kOk;
}

std::string JsonArray::stringfy(int indent) const { return textOfTree(JsonNode::read(*this), indent); }

bool JsonArray::operator==(const JsonArray& other) const {
    return tree::equal(JsonNode::read(*this), JsonNode::read(other));
}

SdkError JsonArray::getBool(size_t i, bool& out) const {
    Cell held;
    // Null here means past the end, so the index getters answer kOutOfRange themselves; passed on
    // to the reader it would come back as kJsonKeyAbsent. The held cell gives a packed number a
    // place to be read from.
    const Cell* v = element(JsonNode::read(*this), i, held);
    return v ? readBool(v, out) : err::kOutOfRange;
}
SdkError JsonArray::getSigned(size_t i, int64_t& out, int64_t lo, int64_t hi) const {
    Cell held;
    const Cell* v = element(JsonNode::read(*this), i, held);
    // The range check is the one used for object members, so the same conditions on lo and hi
    // apply.
    return v ? readSigned(v, out, lo, hi) : err::kOutOfRange;
}
SdkError JsonArray::getUnsigned(size_t i, uint64_t& out, uint64_t hi) const {
    Cell held;
    const Cell* v = element(JsonNode::read(*this), i, held);
    return v ? readUnsigned(v, out, hi) : err::kOutOfRange;
}
SdkError JsonArray::getDouble(size_t i, double& out) const {
    Cell held;
    const Cell* v = element(JsonNode::read(*this), i, held);
    return v ? readDouble(v, out) : err::kOutOfRange;
}
SdkError JsonArray::getString(size_t i, std::string& out) const {
    Cell held;
    const Cell* v = element(JsonNode::read(*this), i, held);
    return v ? readString(v, out) : err::kOutOfRange;
}
SdkError JsonArray::getWString(size_t i, std::wstring& out) const {
    Cell held;
    const Cell* v = element(JsonNode::read(*this), i, held);
    return v ? readWString(v, out) : err::kOutOfRange;
}
// The comma operator runs the append and then yields kOk; adding a bool or a number has no error
// code to pass on.
SdkError JsonArray::addBool(bool v) { return tree::appendElement(JsonNode::write(*this), tree::makeBool(v)), err::kOk; }
SdkError JsonArray::addSigned(int64_t v) {
    return tree::appendElement(JsonNode::write(*this), tree::makeSigned(v)), err::kOk;
}
SdkError JsonArray::addUnsigned(uint64_t v) {
    return tree::appendElement(JsonNode::write(*this), tree::makeUnsigned(v)), err::kOk;
}
SdkError JsonArray::addDouble(double v) {
    return tree::appendElement(JsonNode::write(*this), tree::makeDouble(v)), err::kOk;
}
// Unlike the number adds this can fail, with kOutOfRange for a text over the length limit, so the
// result should be checked.
SdkError JsonArray::addString(const std::string& v) { return appendText(JsonNode::write(*this), v); }
SdkError JsonArray::addWString(const std::wstring& v) { return appendText(JsonNode::write(*this), toUtf8(v)); }

// ---- arrays of number pairs --------------------------------------------------

SdkError readNumberPairs(const JsonArray& array, const char* firstKey, const char* secondKey, NumberPairSink store,
                         void* context) {
    // Both keys must be non-null, as strlen reads them even for an empty array. Pairs go to store
    // one by one, in array order, so when a later element fails the sink has already received the
    // earlier ones.
    const Cell& arr = JsonNode::read(array);
    // Anything but an array counts as empty, which ends in kOk with no call to store.
    const size_t n = tree::kindOf(arr) == Kind::Array ? tree::arraySize(arr) : 0;
    // Keys of a few bytes sit in their cells, which then compare as 16 bytes.
    const bool inCells = std::strlen(firstKey) <= tree::kShortText && std::strlen(secondKey) <= tree::kShortText;
    // These cells are made only when both keys fit inside them, so they hold no separate memory
    // and are not destroyed.
    const Cell first = inCells ? tree::makeText(firstKey) : Cell{}, second = inCells ? tree::makeText(secondKey) : Cell{};
    for (size_t i = 0; i < n; ++i) {
        const Cell* cell = tree::elementCell(arr, i);
        if (!cell) return err::kJsonTypeMismatch;  // a packed number
        const Cell& e = *cell;
        if (tree::kindOf(e) != Kind::Object) return err::kJsonTypeMismatch;
        // Written by this program, the two keys come first and in this order; keys are unique
        // within an object, so they are the members a lookup would find.
        const tree::ObjectBody* body = tree::objectOf(e);
        const Cell* a;
        const Cell* b;
        // With keys "x" and "y", {"x":1,"y":2} is read without a search, while {"y":2,"x":1} or
        // {"id":5,"x":1,"y":2} goes to the lookup below and gives the same pair. The body may be
        // null and the object may have fewer than two members, so both are tested before members()
        // is indexed.
        if (inCells && body && body->size >= 2 &&
            std::memcmp(body->members()[0].key.bytes, first.bytes, sizeof first.bytes) == 0 &&
            std::memcmp(body->members()[1].key.bytes, second.bytes, sizeof second.bytes) == 0) {
            a = &body->members()[0].value;
            b = &body->members()[1].value;
        } else {
            // A missing key gives null here, which readDouble turns into kJsonKeyAbsent.
            a = member(e, firstKey);
            b = member(e, secondKey);
        }
        double x = 0, y = 0;
        if (SdkError r = readDouble(a, x)) return r;
        if (SdkError r = readDouble(b, y)) return r;
        // Reached only when both numbers were read, so the sink does not see half a pair.
        store(context, i, x, y);
    }
    return err::kOk;
}

SdkError readNumberPairs(const JsonArray& array, const char* firstKey, const char* secondKey, std::vector<double>& out) {
    const Cell& arr = JsonNode::read(array);
    // Two slots per element, sized by the same array test as the loop in the other overload, so
    // store stays within the buffer.
    std::vector<double> values(tree::kindOf(arr) == Kind::Array ? 2 * tree::arraySize(arr) : 0);
    const auto store = [](void* context, size_t i, double first, double second) {
        double* v = static_cast<double*>(context);
        // Pair i fills slots 2i and 2i+1: [{"x":1,"y":2},{"x":3,"y":4}] becomes 1, 2, 3, 4.
        v[2 * i] = first;
        v[2 * i + 1] = second;
    };
    if (SdkError r = readNumberPairs(array, firstKey, secondKey, store, values.data())) return r;
    // The pairs were gathered in a local vector, so out is replaced only when all of them could be
    // read.
    out = std::move(values);
    return err::kOk;
}

}  // namespace utils
