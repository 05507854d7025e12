// JSON nodes over nlohmann's ordered_json.
#include "utils/json.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <cmath>
#include <cstdlib>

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
    *res.ptr = '\0';
    return std::strtod(buf, nullptr);
}
}  // namespace json_detail

namespace {

using Json = nlohmann::ordered_json;

// Finds the member of an object node; null when the node is no object or the key is absent.
const Json* member(const Json& obj, const char* key) {
    if (!key || !obj.is_object()) return nullptr;
    auto it = obj.find(key);
    return it == obj.end() ? nullptr : &*it;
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

SdkError storeMember(Json& obj, const char* key, Json&& v) {
    if (!key) return err::kIllegalParam;
    if (!obj.is_object()) obj = Json::object();
    obj[key] = std::move(v);
    return err::kOk;
}

SdkError appendElement(Json& arr, Json&& v) {
    if (!arr.is_array()) arr = Json::array();
    arr.push_back(std::move(v));
    return err::kOk;
}

}  // namespace

// ---- JsonObject ---------------------------------------------------------------

JsonObject::JsonObject() : m_value(std::make_unique<JsonValue>(Json::object())) {}
JsonObject::JsonObject(JsonLoad) : JsonObject() {}
JsonObject::JsonObject(JsonSave) : JsonObject() {}
JsonObject::JsonObject(JsonObject&& o) noexcept : m_value(std::move(o.m_value)) {
    o.m_value = std::make_unique<JsonValue>(Json::object());
}
JsonObject& JsonObject::operator=(JsonObject&& o) noexcept {
    if (this != &o) m_value.swap(o.m_value);
    return *this;
}
JsonObject::~JsonObject() = default;

JsonObject JsonObject::cloneJson() const {
    JsonObject c;
    *c.m_value = *m_value;
    return c;
}

void JsonObject::swapJson(JsonObject& other) noexcept { m_value.swap(other.m_value); }

std::vector<std::string> JsonObject::keys() const {
    std::vector<std::string> out;
    if (!m_value->is_object()) return out;
    out.reserve(m_value->size());
    for (auto it = m_value->begin(); it != m_value->end(); ++it) out.push_back(it.key());
    return out;
}

bool JsonObject::contains(const char* key) const { return member(*m_value, key) != nullptr; }
size_t JsonObject::size() const { return m_value->is_object() ? m_value->size() : 0; }

SdkError JsonObject::remove(const char* key) {
    if (!member(*m_value, key)) return err::kJsonKeyAbsent;
    m_value->erase(key);
    return err::kOk;
}

void JsonObject::clear() { static_cast<Json&>(*m_value) = Json::object(); }

SdkError JsonObject::getJsonObject(const char* key, JsonObject& out) const {
    const Json* v = member(*m_value, key);
    if (!v) return err::kJsonKeyAbsent;
    if (!v->is_object()) return err::kJsonTypeMismatch;
    static_cast<Json&>(*out.m_value) = *v;
    return err::kOk;
}

SdkError JsonObject::getJsonArray(const char* key, JsonArray& out) const {
    const Json* v = member(*m_value, key);
    if (!v) return err::kJsonKeyAbsent;
    if (!v->is_array()) return err::kJsonTypeMismatch;
    static_cast<Json&>(out.value()) = *v;
    return err::kOk;
}

SdkError JsonObject::setJsonObject(const char* key, JsonObject&& child) {
    return storeMember(*m_value, key, std::move(static_cast<Json&>(*child.m_value)));
}

SdkError JsonObject::setJsonArray(const char* key, JsonArray&& child) {
    return storeMember(*m_value, key, std::move(static_cast<Json&>(child.value())));
}

std::string JsonObject::stringfy(int indent) const { return dumpText(*m_value, indent); }

SdkError JsonObject::parser(const char* text, size_t length) {
    if (!text) return err::kIllegalParam;
    Json parsed = Json::parse(text, text + length, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) return err::kJsonParse;
    static_cast<Json&>(*m_value) = std::move(parsed);
    return err::kOk;
}

bool JsonObject::operator==(const JsonObject& other) const {
    return static_cast<const Json&>(*m_value) == static_cast<const Json&>(*other.m_value);
}

SdkError JsonObject::getBool(const char* key, bool& out) const { return readBool(member(*m_value, key), out); }
SdkError JsonObject::getSigned(const char* key, int64_t& out, int64_t lo, int64_t hi) const {
    return readSigned(member(*m_value, key), out, lo, hi);
}
SdkError JsonObject::getUnsigned(const char* key, uint64_t& out, uint64_t hi) const {
    return readUnsigned(member(*m_value, key), out, hi);
}
SdkError JsonObject::getDouble(const char* key, double& out) const { return readDouble(member(*m_value, key), out); }
SdkError JsonObject::getString(const char* key, std::string& out) const { return readString(member(*m_value, key), out); }
SdkError JsonObject::getWString(const char* key, std::wstring& out) const {
    return readWString(member(*m_value, key), out);
}
SdkError JsonObject::setBool(const char* key, bool v) { return storeMember(*m_value, key, Json(v)); }
SdkError JsonObject::setSigned(const char* key, int64_t v) { return storeMember(*m_value, key, Json(v)); }
SdkError JsonObject::setUnsigned(const char* key, uint64_t v) { return storeMember(*m_value, key, Json(v)); }
SdkError JsonObject::setDouble(const char* key, double v) { return storeMember(*m_value, key, Json(v)); }
SdkError JsonObject::setString(const char* key, const std::string& v) { return storeMember(*m_value, key, Json(v)); }
SdkError JsonObject::setWString(const char* key, const std::wstring& v) {
    return storeMember(*m_value, key, Json(toUtf8(v)));
}

// ---- JsonArray ----------------------------------------------------------------

JsonArray::JsonArray() : m_value(std::make_unique<JsonValue>(Json::array())) {}
JsonArray::JsonArray(JsonLoad) : JsonArray() {}
JsonArray::JsonArray(JsonSave) : JsonArray() {}
JsonArray::JsonArray(JsonArray&& o) noexcept : m_value(std::move(o.m_value)) {
    o.m_value = std::make_unique<JsonValue>(Json::array());
}
JsonArray& JsonArray::operator=(JsonArray&& o) noexcept {
    if (this != &o) m_value.swap(o.m_value);
    return *this;
}
JsonArray::~JsonArray() = default;

JsonArray JsonArray::cloneJson() const {
    JsonArray c;
    *c.m_value = *m_value;
    return c;
}

void JsonArray::swapJson(JsonArray& other) noexcept { m_value.swap(other.m_value); }

size_t JsonArray::size() const { return m_value->is_array() ? m_value->size() : 0; }

void JsonArray::reserve(size_t n) {
    if (!m_value->is_array()) static_cast<Json&>(*m_value) = Json::array();
    m_value->get_ref<Json::array_t&>().reserve(n);
}

void JsonArray::clear() { static_cast<Json&>(*m_value) = Json::array(); }

SdkError JsonArray::getJsonObject(size_t index, JsonObject& out) const {
    const Json* v = element(*m_value, index);
    if (!v) return err::kOutOfRange;
    if (!v->is_object()) return err::kJsonTypeMismatch;
    static_cast<Json&>(out.value()) = *v;
    return err::kOk;
}

SdkError JsonArray::getJsonArray(size_t index, JsonArray& out) const {
    const Json* v = element(*m_value, index);
    if (!v) return err::kOutOfRange;
    if (!v->is_array()) return err::kJsonTypeMismatch;
    static_cast<Json&>(*out.m_value) = *v;
    return err::kOk;
}

SdkError JsonArray::addJsonObject(JsonObject&& e) {
    return appendElement(*m_value, std::move(static_cast<Json&>(e.value())));
}

SdkError JsonArray::addJsonArray(JsonArray&& e) {
    return appendElement(*m_value, std::move(static_cast<Json&>(*e.m_value)));
}

std::string JsonArray::stringfy(int indent) const { return dumpText(*m_value, indent); }

bool JsonArray::operator==(const JsonArray& other) const {
    return static_cast<const Json&>(*m_value) == static_cast<const Json&>(*other.m_value);
}

SdkError JsonArray::getBool(size_t i, bool& out) const {
    const Json* v = element(*m_value, i);
    return v ? readBool(v, out) : err::kOutOfRange;
}
SdkError JsonArray::getSigned(size_t i, int64_t& out, int64_t lo, int64_t hi) const {
    const Json* v = element(*m_value, i);
    return v ? readSigned(v, out, lo, hi) : err::kOutOfRange;
}
SdkError JsonArray::getUnsigned(size_t i, uint64_t& out, uint64_t hi) const {
    const Json* v = element(*m_value, i);
    return v ? readUnsigned(v, out, hi) : err::kOutOfRange;
}
SdkError JsonArray::getDouble(size_t i, double& out) const {
    const Json* v = element(*m_value, i);
    return v ? readDouble(v, out) : err::kOutOfRange;
}
SdkError JsonArray::getString(size_t i, std::string& out) const {
    const Json* v = element(*m_value, i);
    return v ? readString(v, out) : err::kOutOfRange;
}
SdkError JsonArray::getWString(size_t i, std::wstring& out) const {
    const Json* v = element(*m_value, i);
    return v ? readWString(v, out) : err::kOutOfRange;
}
SdkError JsonArray::addBool(bool v) { return appendElement(*m_value, Json(v)); }
SdkError JsonArray::addSigned(int64_t v) { return appendElement(*m_value, Json(v)); }
SdkError JsonArray::addUnsigned(uint64_t v) { return appendElement(*m_value, Json(v)); }
SdkError JsonArray::addDouble(double v) { return appendElement(*m_value, Json(v)); }
SdkError JsonArray::addString(const std::string& v) { return appendElement(*m_value, Json(v)); }
SdkError JsonArray::addWString(const std::wstring& v) { return appendElement(*m_value, Json(toUtf8(v))); }

}  // namespace utils
