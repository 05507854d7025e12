// JSON nodes over nlohmann's ordered_json.
#include "utils/json.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <tuple>

#include "utils/codec.h"

namespace utils {

class JsonValue : public nlohmann::ordered_json {
public:
    using nlohmann::ordered_json::basic_json;
    JsonValue(nlohmann::ordered_json&& j) : nlohmann::ordered_json(std::move(j)) {}
};

namespace json_detail {
double widenFloat(float v) {
    if (!std::isfinite(v)) return static_cast<double>(v);
    char buf[32];
    auto res = std::to_chars(buf, buf + sizeof buf, v);
    double wide = 0;
    std::from_chars(buf, res.ptr, wide);  // classic locale, and far quicker than strtod
    return wide;
}
}  // namespace json_detail

namespace {

using Json = nlohmann::ordered_json;

// The member under key in an object's member list. Records look keys up one by one, so the
// length is compared before any byte and the key's length is taken once.
template <class Members>
auto findMember(Members& members, const char* key, size_t n) {
    auto it = members.begin();
    while (it != members.end() &&
           !(it->first.size() == n && (n == 0 || (it->first[0] == key[0] && std::memcmp(it->first.data(), key, n) == 0))))
        ++it;
    return it;
}

// Finds the member of an object node; null when the node is no object or the key is absent.
const Json* member(const Json& obj, const char* key) {
    if (!key || !obj.is_object()) return nullptr;
    const auto& members = obj.get_ref<const Json::object_t&>();
    auto it = findMember(members, key, std::strlen(key));
    return it == members.end() ? nullptr : &it->second;
}

const Json* element(const Json& arr, size_t i) {
    if (!arr.is_array() || i >= arr.size()) return nullptr;
    return &arr[i];
}

SdkError readBool(const Json* v, bool& out) {
    if (!v) return err::kJsonKeyAbsent;
    if (!v->is_boolean()) return err::kJsonTypeMismatch;
    out = v->get<bool>();
    return err::kOk;
}

SdkError readSigned(const Json* v, int64_t& out, int64_t lo, int64_t hi) {
    if (!v) return err::kJsonKeyAbsent;
    if (v->is_number_unsigned()) {
        uint64_t u = v->get<uint64_t>();
        if (u > static_cast<uint64_t>(hi)) return err::kOutOfRange;
        out = static_cast<int64_t>(u);
        return err::kOk;
    }
    if (v->is_number_integer()) {
        int64_t s = v->get<int64_t>();
        if (s < lo || s > hi) return err::kOutOfRange;
        out = s;
        return err::kOk;
    }
    return err::kJsonTypeMismatch;
}

SdkError readUnsigned(const Json* v, uint64_t& out, uint64_t hi) {
    if (!v) return err::kJsonKeyAbsent;
    if (v->is_number_unsigned()) {
        uint64_t u = v->get<uint64_t>();
        if (u > hi) return err::kOutOfRange;
        out = u;
        return err::kOk;
    }
    if (v->is_number_integer()) {
        int64_t s = v->get<int64_t>();
        if (s < 0 || static_cast<uint64_t>(s) > hi) return err::kOutOfRange;
        out = static_cast<uint64_t>(s);
        return err::kOk;
    }
    return err::kJsonTypeMismatch;
}

SdkError readDouble(const Json* v, double& out) {
    if (!v) return err::kJsonKeyAbsent;
    if (!v->is_number()) return err::kJsonTypeMismatch;
    out = v->get<double>();
    return err::kOk;
}

SdkError readString(const Json* v, std::string& out) {
    if (!v) return err::kJsonKeyAbsent;
    if (!v->is_string()) return err::kJsonTypeMismatch;
    out = v->get_ref<const std::string&>();
    return err::kOk;
}

SdkError readWString(const Json* v, std::wstring& out) {
    std::string utf8;
    SdkError e = readString(v, utf8);
    if (e) return e;
    std::wstring w;
    if (codec::utf82Unicode(utf8, w) != 0) return err::kParserFailed;
    out = std::move(w);
    return err::kOk;
}

std::string toUtf8(const std::wstring& w) {
    std::string out;
    codec::unicode2Utf8(w, out);
    return out;
}

// ordered_json::dump throws on invalid UTF-8; replace such bytes instead of failing the save.
std::string dumpText(const Json& j, int indent) {
    return j.dump(indent, ' ', false, Json::error_handler_t::replace);
}

// An object keeps its members in a vector of (const key, value) pairs. Such a pair cannot be
// moved, so a vector that grows by itself copies every member with its whole subtree: a record
// written key by key would copy its nested records again at each growth. Growing here moves
// the values and copies only the keys.
void roomForOneMore(Json::object_t& members) {
    if (members.size() < members.capacity()) return;
    Json::object_t grown;
    grown.reserve(members.empty() ? 8 : 2 * members.size());
    for (auto& m : members) grown.emplace_back(m.first, std::move(m.second));
    members.swap(grown);
}

SdkError storeMember(Json& obj, const char* key, Json&& v) {
    if (!key) return err::kIllegalParam;
    if (!obj.is_object()) obj = Json::object();
    auto& members = obj.get_ref<Json::object_t&>();
    const size_t n = std::strlen(key);
    auto it = findMember(members, key, n);
    if (it != members.end()) {
        it->second = std::move(v);
        return err::kOk;
    }
    roomForOneMore(members);
    members.emplace_back(std::piecewise_construct, std::forward_as_tuple(key, n), std::forward_as_tuple(std::move(v)));
    return err::kOk;
}

SdkError appendElement(Json& arr, Json&& v) {
    if (!arr.is_array()) arr = Json::array();
    arr.push_back(std::move(v));
    return err::kOk;
}

}  // namespace

// ---- node access ---------------------------------------------------------------

// A node reads its own value or the member of another node it views; before any change a
// viewed member is copied in, so a view never changes the node it was taken from.
struct JsonNode {
    template <class Node>
    static const Json& read(const Node& n) {
        return n.m_view ? *static_cast<const Json*>(n.m_view) : static_cast<const Json&>(*n.m_value);
    }
    template <class Node>
    static Json& write(const Node& n) {
        if (n.m_view) {
            static_cast<Json&>(*n.m_value) = *static_cast<const Json*>(n.m_view);
            n.m_view = nullptr;
        }
        return *n.m_value;
    }
    // The value to put into another node: moved out of an own value, copied from a view.
    template <class Node>
    static Json take(Node& n) {
        if (n.m_view) return read(n);
        return std::move(static_cast<Json&>(*n.m_value));
    }
    template <class Node>
    static void own(Node& n, const Json& v) {
        n.m_view = nullptr;
        static_cast<Json&>(*n.m_value) = v;
    }
    template <class Node>
    static void view(Node& n, const Json& v) {
        n.m_view = &v;
    }
};

namespace {

// Finds a child of the expected kind, then lets put() copy or view it into out.
template <class Out, class Put>
SdkError childInto(const Json* v, bool wantObject, SdkError absent, Out& out, Put put) {
    if (!v) return absent;
    if (wantObject ? !v->is_object() : !v->is_array()) return err::kJsonTypeMismatch;
    put(out, *v);
    return err::kOk;
}

template <class Out>
void copyInto(Out& out, const Json& v) { JsonNode::own(out, v); }
template <class Out>
void viewInto(Out& out, const Json& v) { JsonNode::view(out, v); }

}  // namespace

// ---- JsonObject ---------------------------------------------------------------

JsonObject::JsonObject() : m_value(std::make_unique<JsonValue>(Json::object())) {}
JsonObject::JsonObject(JsonLoad) : JsonObject() {}
JsonObject::JsonObject(JsonSave) : JsonObject() {}
JsonObject::JsonObject(JsonObject&& o) noexcept : m_value(std::move(o.m_value)), m_view(o.m_view) {
    o.m_value = std::make_unique<JsonValue>(Json::object());
    o.m_view = nullptr;
}
JsonObject& JsonObject::operator=(JsonObject&& o) noexcept {
    if (this != &o) swapJson(o);
    return *this;
}
JsonObject::~JsonObject() = default;

JsonObject JsonObject::cloneJson() const {
    JsonObject c;
    JsonNode::own(c, JsonNode::read(*this));
    return c;
}

void JsonObject::swapJson(JsonObject& other) noexcept {
    m_value.swap(other.m_value);
    std::swap(m_view, other.m_view);
}

JsonValue& JsonObject::value() { return static_cast<JsonValue&>(JsonNode::write(*this)); }
const JsonValue& JsonObject::value() const { return static_cast<const JsonValue&>(JsonNode::write(*this)); }

std::vector<std::string> JsonObject::keys() const {
    const Json& v = JsonNode::read(*this);
    std::vector<std::string> out;
    if (!v.is_object()) return out;
    out.reserve(v.size());
    for (auto it = v.begin(); it != v.end(); ++it) out.push_back(it.key());
    return out;
}

bool JsonObject::contains(const char* key) const { return member(JsonNode::read(*this), key) != nullptr; }
size_t JsonObject::size() const {
    const Json& v = JsonNode::read(*this);
    return v.is_object() ? v.size() : 0;
}

SdkError JsonObject::remove(const char* key) {
    if (!member(JsonNode::read(*this), key)) return err::kJsonKeyAbsent;
    JsonNode::write(*this).erase(key);
    return err::kOk;
}

void JsonObject::clear() { JsonNode::own(*this, Json::object()); }

SdkError JsonObject::getJsonObject(const char* key, JsonObject& out) const {
    return childInto(member(JsonNode::read(*this), key), true, err::kJsonKeyAbsent, out, copyInto<JsonObject>);
}

SdkError JsonObject::getJsonArray(const char* key, JsonArray& out) const {
    return childInto(member(JsonNode::read(*this), key), false, err::kJsonKeyAbsent, out, copyInto<JsonArray>);
}

SdkError JsonObject::viewJsonObject(const char* key, JsonObject& out) const {
    return childInto(member(JsonNode::read(*this), key), true, err::kJsonKeyAbsent, out, viewInto<JsonObject>);
}

SdkError JsonObject::viewJsonArray(const char* key, JsonArray& out) const {
    return childInto(member(JsonNode::read(*this), key), false, err::kJsonKeyAbsent, out, viewInto<JsonArray>);
}

SdkError JsonObject::setJsonObject(const char* key, JsonObject&& child) {
    return storeMember(JsonNode::write(*this), key, JsonNode::take(child));
}

SdkError JsonObject::setJsonArray(const char* key, JsonArray&& child) {
    return storeMember(JsonNode::write(*this), key, JsonNode::take(child));
}

std::string JsonObject::stringfy(int indent) const { return dumpText(JsonNode::read(*this), indent); }

SdkError JsonObject::parser(const char* text, size_t length) {
    if (!text) return err::kIllegalParam;
    Json parsed = Json::parse(text, text + length, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) return err::kJsonParse;
    m_view = nullptr;
    static_cast<Json&>(*m_value) = std::move(parsed);
    return err::kOk;
}

bool JsonObject::operator==(const JsonObject& other) const {
    return JsonNode::read(*this) == JsonNode::read(other);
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
SdkError JsonObject::setBool(const char* key, bool v) { return storeMember(JsonNode::write(*this), key, Json(v)); }
SdkError JsonObject::setSigned(const char* key, int64_t v) { return storeMember(JsonNode::write(*this), key, Json(v)); }
SdkError JsonObject::setUnsigned(const char* key, uint64_t v) {
    return storeMember(JsonNode::write(*this), key, Json(v));
}
SdkError JsonObject::setDouble(const char* key, double v) { return storeMember(JsonNode::write(*this), key, Json(v)); }
SdkError JsonObject::setString(const char* key, const std::string& v) {
    return storeMember(JsonNode::write(*this), key, Json(v));
}
SdkError JsonObject::setWString(const char* key, const std::wstring& v) {
    return storeMember(JsonNode::write(*this), key, Json(toUtf8(v)));
}

// ---- JsonArray ----------------------------------------------------------------

JsonArray::JsonArray() : m_value(std::make_unique<JsonValue>(Json::array())) {}
JsonArray::JsonArray(JsonLoad) : JsonArray() {}
JsonArray::JsonArray(JsonSave) : JsonArray() {}
JsonArray::JsonArray(JsonArray&& o) noexcept : m_value(std::move(o.m_value)), m_view(o.m_view) {
    o.m_value = std::make_unique<JsonValue>(Json::array());
    o.m_view = nullptr;
}
JsonArray& JsonArray::operator=(JsonArray&& o) noexcept {
    if (this != &o) swapJson(o);
    return *this;
}
JsonArray::~JsonArray() = default;

JsonArray JsonArray::cloneJson() const {
    JsonArray c;
    JsonNode::own(c, JsonNode::read(*this));
    return c;
}

void JsonArray::swapJson(JsonArray& other) noexcept {
    m_value.swap(other.m_value);
    std::swap(m_view, other.m_view);
}

JsonValue& JsonArray::value() { return static_cast<JsonValue&>(JsonNode::write(*this)); }
const JsonValue& JsonArray::value() const { return static_cast<const JsonValue&>(JsonNode::write(*this)); }

size_t JsonArray::size() const {
    const Json& v = JsonNode::read(*this);
    return v.is_array() ? v.size() : 0;
}

void JsonArray::reserve(size_t n) {
    Json& v = JsonNode::write(*this);
    if (!v.is_array()) v = Json::array();
    v.get_ref<Json::array_t&>().reserve(n);
}

void JsonArray::clear() { JsonNode::own(*this, Json::array()); }

SdkError JsonArray::getJsonObject(size_t index, JsonObject& out) const {
    return childInto(element(JsonNode::read(*this), index), true, err::kOutOfRange, out, copyInto<JsonObject>);
}

SdkError JsonArray::getJsonArray(size_t index, JsonArray& out) const {
    return childInto(element(JsonNode::read(*this), index), false, err::kOutOfRange, out, copyInto<JsonArray>);
}

SdkError JsonArray::viewJsonObject(size_t index, JsonObject& out) const {
    return childInto(element(JsonNode::read(*this), index), true, err::kOutOfRange, out, viewInto<JsonObject>);
}

SdkError JsonArray::viewJsonArray(size_t index, JsonArray& out) const {
    return childInto(element(JsonNode::read(*this), index), false, err::kOutOfRange, out, viewInto<JsonArray>);
}

SdkError JsonArray::addJsonObject(JsonObject&& e) { return appendElement(JsonNode::write(*this), JsonNode::take(e)); }

SdkError JsonArray::addJsonArray(JsonArray&& e) { return appendElement(JsonNode::write(*this), JsonNode::take(e)); }

std::string JsonArray::stringfy(int indent) const { return dumpText(JsonNode::read(*this), indent); }

bool JsonArray::operator==(const JsonArray& other) const { return JsonNode::read(*this) == JsonNode::read(other); }

SdkError JsonArray::getBool(size_t i, bool& out) const {
    const Json* v = element(JsonNode::read(*this), i);
    return v ? readBool(v, out) : err::kOutOfRange;
}
SdkError JsonArray::getSigned(size_t i, int64_t& out, int64_t lo, int64_t hi) const {
    const Json* v = element(JsonNode::read(*this), i);
    return v ? readSigned(v, out, lo, hi) : err::kOutOfRange;
}
SdkError JsonArray::getUnsigned(size_t i, uint64_t& out, uint64_t hi) const {
    const Json* v = element(JsonNode::read(*this), i);
    return v ? readUnsigned(v, out, hi) : err::kOutOfRange;
}
SdkError JsonArray::getDouble(size_t i, double& out) const {
    const Json* v = element(JsonNode::read(*this), i);
    return v ? readDouble(v, out) : err::kOutOfRange;
}
SdkError JsonArray::getString(size_t i, std::string& out) const {
    const Json* v = element(JsonNode::read(*this), i);
    return v ? readString(v, out) : err::kOutOfRange;
}
SdkError JsonArray::getWString(size_t i, std::wstring& out) const {
    const Json* v = element(JsonNode::read(*this), i);
    return v ? readWString(v, out) : err::kOutOfRange;
}
SdkError JsonArray::addBool(bool v) { return appendElement(JsonNode::write(*this), Json(v)); }
SdkError JsonArray::addSigned(int64_t v) { return appendElement(JsonNode::write(*this), Json(v)); }
SdkError JsonArray::addUnsigned(uint64_t v) { return appendElement(JsonNode::write(*this), Json(v)); }
SdkError JsonArray::addDouble(double v) { return appendElement(JsonNode::write(*this), Json(v)); }
SdkError JsonArray::addString(const std::string& v) { return appendElement(JsonNode::write(*this), Json(v)); }
SdkError JsonArray::addWString(const std::wstring& v) { return appendElement(JsonNode::write(*this), Json(toUtf8(v))); }

}  // namespace utils
