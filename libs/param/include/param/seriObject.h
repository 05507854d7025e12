// The serialised-record model: JSON object and array nodes that know the information
// record of the document they were read from, typed templates through which records
// read and write nested records, containers and arrays, and the list template ParamArray.
#pragma once

#include "utils/errorHandle.h"
#include "utils/json.h"
#include "utils/version.h"

#include <array>
#include <cstddef>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

// Applies the key-failure rule to one key of a record's load or save: a failed key is put
// to the process-wide error handler; on abort the record returns the key's code at once,
// otherwise the field keeps its value and the record goes on with the next key.
#define SERI_KEY(expr)                                                        \
    do {                                                                      \
        if (SdkError seri_key_err_ = ::utils::passOrAbort(expr)) return seri_key_err_; \
    } while (0)

class SeriObject;
class SeriArray;

namespace seri_detail {
// Element types that a JSON array holds directly; every other element type is a record.
template <class E>
constexpr bool isDirect = std::is_arithmetic_v<E> || std::is_same_v<E, std::string> || std::is_same_v<E, std::wstring>;
}  // namespace seri_detail

// Information record of a document, stored as "__SERIALIZE__INFORMATION__" in its root.
struct SeriInfo {
    utils::Version ver = utils::Version::g_sdkBuildVersion;
    std::string os = "Mac";
    uint8_t arch = 64;
    std::string extension;

    SeriInfo() = default;
    explicit SeriInfo(const std::string& ext) : extension(ext) {}

    SdkError load(const SeriObject& obj);
    SdkError save(SeriObject& obj) const;
};

class SeriObject : private utils::JsonObject {
    friend class SeriArray;

public:
    SeriObject(utils::JsonObject&& json, const SeriInfo* info) : utils::JsonObject(std::move(json)), m_info(info) {}
    explicit SeriObject(utils::JsonLoad tag) : utils::JsonObject(tag) {}
    explicit SeriObject(utils::JsonSave tag) : utils::JsonObject(tag) {}
    SeriObject(SeriObject&&) noexcept = default;
    SeriObject& operator=(SeriObject&&) noexcept = default;
    virtual ~SeriObject() = default;

    // The typed value operations of the JSON node.
    using utils::JsonObject::get;
    using utils::JsonObject::set;
    using utils::JsonObject::keys;
    using utils::JsonObject::contains;
    using utils::JsonObject::size;
    using utils::JsonObject::empty;
    using utils::JsonObject::remove;
    using utils::JsonObject::stringfy;
    using utils::JsonObject::parser;
    uint8_t load(const char* key, uint8_t fallback) const { return utils::JsonObject::load(key, fallback); }
    uint32_t load(const char* key, uint32_t fallback) const { return utils::JsonObject::load(key, fallback); }

    bool operator==(const SeriObject& o) const { return utils::JsonObject::operator==(o); }
    bool operator!=(const SeriObject& o) const { return !(*this == o); }

    void swap(SeriObject& other) noexcept {
        swapJson(other);
        std::swap(m_info, other.m_info);
    }
    SeriObject clone() const { return SeriObject(cloneJson(), m_info); }
    const SeriInfo* info() const { return m_info; }
    void setInfo(const SeriInfo* info) { m_info = info; }

    const utils::JsonObject& json() const { return *this; }
    utils::JsonObject& json() { return *this; }

    SdkError setSeriObject(const char* key, SeriObject&& child);
    SdkError getSeriObject(const char* key, SeriObject& child) const;
    SdkError setSeriArray(const char* key, SeriArray&& array);
    SdkError getSeriArray(const char* key, SeriArray& array) const;
    // The child read in place rather than copied, valid while this object lives unchanged:
    // the record templates read nested records through these, so a deep record is not
    // copied once per level.
    SdkError viewSeriObject(const char* key, SeriObject& child) const;
    SdkError viewSeriArray(const char* key, SeriArray& array) const;

    // Nested record under key.
    template <class T>
    SdkError getStruct(const char* key, T& out) const;
    template <class T>
    SdkError setStruct(const char* key, const T& in);

    // Vector of numbers, strings or records under key; out is replaced only when all elements read.
    template <class E>
    SdkError getContainer(const char* key, std::vector<E>& out) const;
    template <class E>
    SdkError setContainer(const char* key, const std::vector<E>& in);

    // Fixed arrays of numbers or records: reads min(n, stored) elements, stopping at the first failure.
    template <class E>
    SdkError getArray(const char* key, E* out, size_t n) const;
    template <class E, size_t N>
    SdkError getArray(const char* key, E (&out)[N]) const { return getArray(key, out, N); }
    template <class E>
    SdkError setArray(const char* key, const E* in, size_t n);
    template <class E, size_t N>
    SdkError setArray(const char* key, const E (&in)[N]) { return setArray(key, in, N); }

private:
    const SeriInfo* m_info = nullptr;
};

class SeriArray : public utils::JsonArray {
public:
    SeriArray(utils::JsonArray&& json, const SeriInfo* info) : utils::JsonArray(std::move(json)), m_info(info) {}
    explicit SeriArray(utils::JsonLoad tag) : utils::JsonArray(tag) {}
    explicit SeriArray(utils::JsonSave tag) : utils::JsonArray(tag) {}
    SeriArray(SeriArray&&) noexcept = default;
    SeriArray& operator=(SeriArray&&) noexcept = default;
    virtual ~SeriArray() = default;

    void swap(SeriArray& other) noexcept {
        swapJson(other);
        std::swap(m_info, other.m_info);
    }
    SeriArray clone() const { return SeriArray(cloneJson(), m_info); }
    const SeriInfo* info() const { return m_info; }
    void setInfo(const SeriInfo* info) { m_info = info; }

    SdkError addSeriObject(SeriObject&& element);
    SdkError addSeriArray(SeriArray&& element);
    SdkError getSeriObject(size_t index, SeriObject& element) const;
    SdkError getSeriArray(size_t index, SeriArray& element) const;
    // The element read in place (see SeriObject::viewSeriObject).
    SdkError viewSeriObject(size_t index, SeriObject& element) const;

    // One writing-mode object per element, stopping at the first failing save; err is always 0.
    template <class T>
    static SeriArray fromArray(const T* in, size_t n, SdkError& err);
    // A new container of loaded records; out is replaced only when every element loads.
    template <class Container>
    SdkError toContainer(Container& out) const;
    // Loads into the elements that exist (so what they carry beyond the file survives),
    // appends the rest; elements beyond the array stay as they are.
    template <class T>
    SdkError reloadContainer(std::vector<T>& out) const;
    // Appends one object per element, stopping at the first failure; always 0.
    template <class Container>
    SdkError addContainer(const Container& in);

private:
    const SeriInfo* m_info = nullptr;
};

// ---- one key list for load and save ----------------------------------------------
//
// A record lists its keys once, in a member template that load and save both call:
//
//     template <class Io>
//     SdkError Rec::fields(Io& io) {
//         SERI_KEY(io.value("speed", speed));
//         SERI_KEY(io.record("wobble", wobble));
//         return 0;
//     }
//     SdkError Rec::load(const SeriObject& obj) { return seriLoadFields(*this, obj); }
//     SdkError Rec::save(SeriObject& obj) const { return seriSaveFields(*this, obj); }
//
// SeriReader reads each key into its field, SeriWriter writes each field under its key;
// both have the same calls, so the list fixes names, order and types for both directions.

// Storage type of an enumeration, when it is not a signed 32-bit integer.
template <class Stored>
struct SeriStoredAs {};

class SeriReader {
public:
    explicit SeriReader(const SeriObject& obj) : m_obj(obj) {}

    template <class V>
    SdkError value(const char* key, V& field) { return m_obj.get(key, field); }
    // field changes only on success.
    template <class E, class Stored = int32_t>
    SdkError enumValue(const char* key, E& field, SeriStoredAs<Stored> = {}) {
        Stored v{};
        SdkError e = m_obj.get(key, v);
        if (e == 0) field = static_cast<E>(v);
        return e;
    }
    template <class T>
    SdkError record(const char* key, T& field) { return m_obj.getStruct(key, field); }
    template <class E>
    SdkError container(const char* key, std::vector<E>& field) { return m_obj.getContainer(key, field); }
    template <class E>
    SdkError array(const char* key, E* field, size_t n) { return m_obj.getArray(key, field, n); }
    template <class E, size_t N>
    SdkError array(const char* key, E (&field)[N]) { return m_obj.getArray(key, field, N); }
    template <class E, size_t N>
    SdkError array(const char* key, std::array<E, N>& field) { return m_obj.getArray(key, field.data(), N); }
    // A key with its own stored form: read(obj, key, field) / write(obj, key, field).
    template <class F, class Read, class Write>
    SdkError custom(const char* key, F& field, Read read, Write) { return read(m_obj, key, field); }
    // The base record of a derived record, with its keys in the same object.
    template <class Base>
    SdkError base(Base& rec) { return rec.Base::load(m_obj); }

private:
    const SeriObject& m_obj;
};

class SeriWriter {
public:
    explicit SeriWriter(SeriObject& obj) : m_obj(obj) {}

    template <class V>
    SdkError value(const char* key, const V& field) { return m_obj.set(key, field); }
    template <class E, class Stored = int32_t>
    SdkError enumValue(const char* key, const E& field, SeriStoredAs<Stored> = {}) {
        return m_obj.set(key, static_cast<Stored>(field));
    }
    template <class T>
    SdkError record(const char* key, const T& field) { return m_obj.setStruct(key, field); }
    template <class E>
    SdkError container(const char* key, const std::vector<E>& field) { return m_obj.setContainer(key, field); }
    template <class E>
    SdkError array(const char* key, const E* field, size_t n) { return m_obj.setArray(key, field, n); }
    template <class E, size_t N>
    SdkError array(const char* key, const E (&field)[N]) { return m_obj.setArray(key, field, N); }
    template <class E, size_t N>
    SdkError array(const char* key, const std::array<E, N>& field) { return m_obj.setArray(key, field.data(), N); }
    template <class F, class Read, class Write>
    SdkError custom(const char* key, const F& field, Read, Write write) { return write(m_obj, key, field); }
    template <class Base>
    SdkError base(const Base& rec) { return rec.Base::save(m_obj); }

private:
    SeriObject& m_obj;
};

template <class T>
SdkError seriLoadFields(T& rec, const SeriObject& obj) {
    SeriReader io(obj);
    return rec.fields(io);
}

// fields is not const because it serves load too; the writer only reads the fields.
template <class T>
SdkError seriSaveFields(const T& rec, SeriObject& obj) {
    SeriWriter io(obj);
    return const_cast<T&>(rec).fields(io);
}

// A free-form JSON object carried by records, stored as {"variant": {...}}.
class Variant : public SeriObject {
public:
    Variant() : SeriObject(utils::JsonSave{}) {}
    Variant(const Variant& other) : SeriObject(other.clone()) {}
    Variant& operator=(const Variant& other) {
        if (this != &other) {
            SeriObject copy = other.clone();
            swap(copy);
        }
        return *this;
    }
    Variant(Variant&&) noexcept = default;
    Variant& operator=(Variant&&) noexcept = default;

    SdkError load(const SeriObject& obj);
    SdkError save(SeriObject& obj) const;
};

// A list of records, stored as {"params": [ {...}, ... ]}.
template <class T>
class ParamArray : public std::vector<T> {
public:
    using std::vector<T>::vector;

    virtual SdkError load(const SeriObject& obj) {
        SeriArray arr(utils::JsonLoad{});
        SdkError e = obj.viewSeriArray("params", arr);
        if (e == 0) e = arr.reloadContainer(static_cast<std::vector<T>&>(*this));
        return utils::passOrAbort(e);
    }
    virtual SdkError save(SeriObject& obj) const {
        SeriArray arr(utils::JsonSave{});
        arr.addContainer(static_cast<const std::vector<T>&>(*this));
        return utils::passOrAbort(obj.setSeriArray("params", std::move(arr)));
    }
};

// ---- templates --------------------------------------------------------------

template <class T>
SdkError SeriObject::getStruct(const char* key, T& out) const {
    SeriObject node(utils::JsonLoad{});
    SdkError e = viewSeriObject(key, node);
    if (e) return e;
    return out.load(node);
}

template <class T>
SdkError SeriObject::setStruct(const char* key, const T& in) {
    SeriObject node(utils::JsonSave{});
    node.m_info = m_info;
    SdkError e = in.save(node);
    if (e) return e;
    return setSeriObject(key, std::move(node));
}

template <class E>
SdkError SeriObject::getContainer(const char* key, std::vector<E>& out) const {
    SeriArray arr(utils::JsonLoad{});
    SdkError e = viewSeriArray(key, arr);
    if (e) return e;
    if constexpr (seri_detail::isDirect<E>) {
        std::vector<E> values(arr.size());
        for (size_t i = 0; i < values.size(); ++i) {
            E v{};
            e = arr.get(i, v);
            if (e) return e;
            values[i] = std::move(v);
        }
        out = std::move(values);
        return 0;
    } else {
        return arr.toContainer(out);
    }
}

template <class E>
SdkError SeriObject::setContainer(const char* key, const std::vector<E>& in) {
    SeriArray arr(utils::JsonSave{});
    if constexpr (seri_detail::isDirect<E>) {
        arr.reserve(arr.size() + in.size());
        for (const E& v : in) {
            if (arr.add(v) != 0) break;
        }
    } else {
        arr.addContainer(in);
    }
    return setSeriArray(key, std::move(arr));
}

template <class E>
SdkError SeriObject::getArray(const char* key, E* out, size_t n) const {
    SeriArray arr(utils::JsonLoad{});
    SdkError e = viewSeriArray(key, arr);
    if (e) return e;
    size_t count = n < arr.size() ? n : arr.size();
    for (size_t i = 0; i < count; ++i) {
        if constexpr (seri_detail::isDirect<E>) {
            e = arr.get(i, out[i]);
        } else {
            SeriObject node(utils::JsonLoad{});
            e = arr.viewSeriObject(i, node);
            if (e == 0) e = out[i].load(node);
        }
        if (e) return e;
    }
    return 0;
}

template <class E>
SdkError SeriObject::setArray(const char* key, const E* in, size_t n) {
    if constexpr (seri_detail::isDirect<E>) {
        SeriArray arr(utils::JsonSave{});
        arr.reserve(n);
        for (size_t i = 0; i < n; ++i) {
            if (arr.add(in[i]) != 0) break;
        }
        return setSeriArray(key, std::move(arr));
    } else {
        SdkError ignored = 0;
        return setSeriArray(key, SeriArray::fromArray(in, n, ignored));
    }
}

template <class T>
SeriArray SeriArray::fromArray(const T* in, size_t n, SdkError& err) {
    SeriArray arr(utils::JsonSave{});
    arr.reserve(n);
    for (size_t i = 0; i < n; ++i) {
        SeriObject node(utils::JsonSave{});
        if (in[i].save(node) != 0 || arr.addSeriObject(std::move(node)) != 0) break;
    }
    err = 0;
    return arr;
}

template <class Container>
SdkError SeriArray::toContainer(Container& out) const {
    Container values(size());
    size_t i = 0;
    for (auto& v : values) {
        SeriObject node(utils::JsonLoad{});
        SdkError e = viewSeriObject(i++, node);
        if (e == 0) e = v.load(node);
        if (e) return e;
    }
    out = std::move(values);
    return 0;
}

template <class T>
SdkError SeriArray::reloadContainer(std::vector<T>& out) const {
    const size_t n = size();
    for (size_t i = 0; i < n; ++i) {
        SeriObject node(utils::JsonLoad{});
        SdkError e = viewSeriObject(i, node);
        if (e) return e;
        if (i < out.size()) {
            e = out[i].load(node);
            if (e) return e;
        } else {
            T fresh{};
            e = fresh.load(node);
            if (e) return e;
            out.push_back(std::move(fresh));
        }
    }
    return 0;
}

template <class Container>
SdkError SeriArray::addContainer(const Container& in) {
    reserve(size() + in.size());
    for (const auto& element : in) {
        SeriObject node(utils::JsonSave{});
        if (element.save(node) != 0 || addSeriObject(std::move(node)) != 0) break;
    }
    return 0;
}
