// JSON objects and arrays of the serialised records: key order is kept as written
// (it is part of the file format), integer and floating values stay distinct, and a
// typed read fails rather than wraps when the stored value does not fit the field.
#pragma once

#include "utils/sdkError.h"

#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace utils {

// Tags for the empty-node constructors: a node to be read into, or one to be written.
struct JsonLoad {};
struct JsonSave {};

class JsonArray;
class JsonValue;  // the JSON value behind a node; defined in json.cpp

namespace json_detail {
template <class T>
constexpr bool isSignedInt = std::is_integral_v<T> && std::is_signed_v<T> && !std::is_same_v<T, bool>;
template <class T>
constexpr bool isUnsignedInt = std::is_integral_v<T> && std::is_unsigned_v<T> && !std::is_same_v<T, bool>;
template <class T>
constexpr bool isScalar = std::is_arithmetic_v<T> || std::is_same_v<T, std::string> || std::is_same_v<T, std::wstring>;
// The double whose shortest text is the float's shortest text, so 0.1f is written as 0.1.
double widenFloat(float v);
}  // namespace json_detail

// Shared by objects (addressed by key) and arrays (addressed by index): the typed
// reads and writes dispatch to a handful of range-checked primitives.
class JsonObject {
public:
    JsonObject();
    explicit JsonObject(JsonLoad);
    explicit JsonObject(JsonSave);
    JsonObject(JsonObject&&) noexcept;
    JsonObject& operator=(JsonObject&&) noexcept;
    JsonObject(const JsonObject&) = delete;
    JsonObject& operator=(const JsonObject&) = delete;
    virtual ~JsonObject();

    JsonObject cloneJson() const;
    void swapJson(JsonObject& other) noexcept;

    // Typed value access. get leaves out unchanged on failure.
    template <class T>
    SdkError get(const char* key, T& out) const;
    template <class T>
    SdkError set(const char* key, const T& value);
    SdkError set(const char* key, const char* value) { return set(key, std::string(value ? value : "")); }
    // The stored value, or fallback when it cannot be read.
    template <class T>
    T load(const char* key, T fallback) const {
        get(key, fallback);
        return fallback;
    }

    std::vector<std::string> keys() const;
    bool contains(const char* key) const;
    size_t size() const;
    bool empty() const { return size() == 0; }
    SdkError remove(const char* key);
    void clear();

    // Children are copied out and moved in.
    SdkError getJsonObject(const char* key, JsonObject& out) const;
    SdkError getJsonArray(const char* key, JsonArray& out) const;
    SdkError setJsonObject(const char* key, JsonObject&& child);
    SdkError setJsonArray(const char* key, JsonArray&& child);
    // A child read in place: out refers to the member instead of holding a copy, so reading
    // a deep record does not copy each level again. out stays valid while this node lives
    // unchanged; changing out, or moving it into another node, copies the member first.
    SdkError viewJsonObject(const char* key, JsonObject& out) const;
    SdkError viewJsonArray(const char* key, JsonArray& out) const;

    // Compact JSON text (indent < 0) or indented.
    std::string stringfy(int indent = -1) const;
    // Replaces the content with the object parsed from text; non-zero when the text
    // holds no JSON object (the content is then unchanged).
    SdkError parser(const char* text, size_t length);
    SdkError parser(const std::string& text) { return parser(text.data(), text.size()); }

    bool operator==(const JsonObject& other) const;
    bool operator!=(const JsonObject& other) const { return !(*this == other); }

    // The node's own value (a viewed member is copied in first).
    JsonValue& value();
    const JsonValue& value() const;

private:
    friend struct JsonNode;

    SdkError getBool(const char* key, bool& out) const;
    SdkError getSigned(const char* key, int64_t& out, int64_t lo, int64_t hi) const;
    SdkError getUnsigned(const char* key, uint64_t& out, uint64_t hi) const;
    SdkError getDouble(const char* key, double& out) const;
    SdkError getString(const char* key, std::string& out) const;
    SdkError getWString(const char* key, std::wstring& out) const;
    SdkError setBool(const char* key, bool v);
    SdkError setSigned(const char* key, int64_t v);
    SdkError setUnsigned(const char* key, uint64_t v);
    SdkError setDouble(const char* key, double v);
    SdkError setString(const char* key, const std::string& v);
    SdkError setWString(const char* key, const std::wstring& v);

    mutable std::unique_ptr<JsonValue> m_value;
    mutable const void* m_view = nullptr;  // the member of another node read in place, if any
};

class JsonArray {
public:
    JsonArray();
    explicit JsonArray(JsonLoad);
    explicit JsonArray(JsonSave);
    JsonArray(JsonArray&&) noexcept;
    JsonArray& operator=(JsonArray&&) noexcept;
    JsonArray(const JsonArray&) = delete;
    JsonArray& operator=(const JsonArray&) = delete;
    virtual ~JsonArray();

    JsonArray cloneJson() const;
    void swapJson(JsonArray& other) noexcept;

    size_t size() const;
    void reserve(size_t n);
    void clear();

    template <class T>
    SdkError get(size_t index, T& out) const;
    template <class T>
    SdkError add(const T& value);
    SdkError add(const char* value) { return add(std::string(value ? value : "")); }

    SdkError getJsonObject(size_t index, JsonObject& out) const;
    SdkError getJsonArray(size_t index, JsonArray& out) const;
    SdkError addJsonObject(JsonObject&& element);
    SdkError addJsonArray(JsonArray&& element);
    // Elements read in place, as JsonObject::viewJsonObject.
    SdkError viewJsonObject(size_t index, JsonObject& out) const;
    SdkError viewJsonArray(size_t index, JsonArray& out) const;

    std::string stringfy(int indent = -1) const;
    bool operator==(const JsonArray& other) const;

    JsonValue& value();
    const JsonValue& value() const;

private:
    friend struct JsonNode;

    SdkError getBool(size_t i, bool& out) const;
    SdkError getSigned(size_t i, int64_t& out, int64_t lo, int64_t hi) const;
    SdkError getUnsigned(size_t i, uint64_t& out, uint64_t hi) const;
    SdkError getDouble(size_t i, double& out) const;
    SdkError getString(size_t i, std::string& out) const;
    SdkError getWString(size_t i, std::wstring& out) const;
    SdkError addBool(bool v);
    SdkError addSigned(int64_t v);
    SdkError addUnsigned(uint64_t v);
    SdkError addDouble(double v);
    SdkError addString(const std::string& v);
    SdkError addWString(const std::wstring& v);

    mutable std::unique_ptr<JsonValue> m_value;
    mutable const void* m_view = nullptr;
};

// ---- typed dispatch ---------------------------------------------------------

#define UTILS_JSON_TYPED_GET(ADDR)                                                           \
    static_assert(json_detail::isScalar<T>, "no JSON mapping for this type");               \
    if constexpr (std::is_same_v<T, bool>) {                                                \
        return getBool(ADDR, out);                                                          \
    } else if constexpr (json_detail::isSignedInt<T>) {                                     \
        int64_t v = 0;                                                                      \
        SdkError e = getSigned(ADDR, v, std::numeric_limits<T>::min(), std::numeric_limits<T>::max()); \
        if (e == 0) out = static_cast<T>(v);                                                \
        return e;                                                                           \
    } else if constexpr (json_detail::isUnsignedInt<T>) {                                   \
        uint64_t v = 0;                                                                     \
        SdkError e = getUnsigned(ADDR, v, std::numeric_limits<T>::max());                   \
        if (e == 0) out = static_cast<T>(v);                                                \
        return e;                                                                           \
    } else if constexpr (std::is_floating_point_v<T>) {                                     \
        double v = 0;                                                                       \
        SdkError e = getDouble(ADDR, v);                                                    \
        if (e == 0) out = static_cast<T>(v);                                                \
        return e;                                                                           \
    } else if constexpr (std::is_same_v<T, std::string>) {                                  \
        return getString(ADDR, out);                                                        \
    } else {                                                                                \
        return getWString(ADDR, out);                                                       \
    }

template <class T>
SdkError JsonObject::get(const char* key, T& out) const {
    UTILS_JSON_TYPED_GET(key)
}

template <class T>
SdkError JsonArray::get(size_t index, T& out) const {
    UTILS_JSON_TYPED_GET(index)
}
#undef UTILS_JSON_TYPED_GET

template <class T>
SdkError JsonObject::set(const char* key, const T& v) {
    static_assert(json_detail::isScalar<T>, "no JSON mapping for this type");
    if constexpr (std::is_same_v<T, bool>) return setBool(key, v);
    else if constexpr (json_detail::isSignedInt<T>) return setSigned(key, static_cast<int64_t>(v));
    else if constexpr (json_detail::isUnsignedInt<T>) return setUnsigned(key, static_cast<uint64_t>(v));
    else if constexpr (std::is_same_v<T, float>) return setDouble(key, json_detail::widenFloat(v));
    else if constexpr (std::is_floating_point_v<T>) return setDouble(key, static_cast<double>(v));
    else if constexpr (std::is_same_v<T, std::string>) return setString(key, v);
    else return setWString(key, v);
}

template <class T>
SdkError JsonArray::add(const T& v) {
    static_assert(json_detail::isScalar<T>, "no JSON mapping for this type");
    if constexpr (std::is_same_v<T, bool>) return addBool(v);
    else if constexpr (json_detail::isSignedInt<T>) return addSigned(static_cast<int64_t>(v));
    else if constexpr (json_detail::isUnsignedInt<T>) return addUnsigned(static_cast<uint64_t>(v));
    else if constexpr (std::is_same_v<T, float>) return addDouble(json_detail::widenFloat(v));
    else if constexpr (std::is_floating_point_v<T>) return addDouble(static_cast<double>(v));
    else if constexpr (std::is_same_v<T, std::string>) return addString(v);
    else return addWString(v);
}

}  // namespace utils
