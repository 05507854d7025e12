// Extension records: the hook through which other layers attach records of their own to
// a pen or a marking job, and the owning holder that carries one by value.
#pragma once

#include "param/seriObject.h"

// A serialisable record of a layer above this library. The stored form carries no type, so
// the owner puts a record of the right type into its holder before the holder is loaded.
class ExtParam {
public:
    virtual ~ExtParam() = default;
    // A heap copy of the concrete record, owned by the caller.
    virtual ExtParam* clone() const = 0;
    virtual SdkError load(const SeriObject& obj) = 0;
    virtual SdkError save(SeriObject& obj) const = 0;

protected:
    ExtParam() = default;
    ExtParam(const ExtParam&) = default;
    ExtParam& operator=(const ExtParam&) = default;
};

// Owns at most one ExtParam; copies are deep, so records that embed a holder stay values.
class ExtParamProxy {
public:
    ExtParamProxy() = default;
    explicit ExtParamProxy(const ExtParam& record) : m_param(record.clone()) {}
    ExtParamProxy(const ExtParamProxy& other) : m_param(other.m_param ? other.m_param->clone() : nullptr) {}
    ExtParamProxy(ExtParamProxy&& other) noexcept : m_param(other.m_param) { other.m_param = nullptr; }
    ExtParamProxy& operator=(const ExtParamProxy& other);
    ExtParamProxy& operator=(ExtParamProxy&& other) noexcept;
    ~ExtParamProxy() { delete m_param; }

    void setExtParam(const ExtParam& record);
    void clear();

    bool empty() const { return m_param == nullptr; }
    // The held record (null when empty); users narrow it to the type they put in.
    ExtParam* get() { return m_param; }
    const ExtParam* get() const { return m_param; }

    // Forward to the held record; an empty holder reads and writes nothing and succeeds.
    SdkError load(const SeriObject& obj) { return m_param ? m_param->load(obj) : 0; }
    SdkError save(SeriObject& obj) const { return m_param ? m_param->save(obj) : 0; }

private:
    ExtParam* m_param = nullptr;
};
