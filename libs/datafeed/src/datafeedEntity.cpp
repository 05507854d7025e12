// Base data source: split rule, base keys, assignment and cloning.
#include "datafeed/datafeedEntity.h"

#include "datafeed/datafeedMgr.h"
#include "utils/logger.h"

#include <algorithm>
#include <cassert>
#include <limits>

std::wstring applySplitRule(const std::wstring& text, int64_t splitStart, int64_t splitEnd) {
    // Compared as unsigned: a negative start lies beyond every text, a negative end is "to the end".
    const uint64_t n = text.size();
    const uint64_t s = static_cast<uint64_t>(splitStart);
    const uint64_t e = splitEnd < 0 ? std::numeric_limits<uint64_t>::max() : static_cast<uint64_t>(splitEnd);
    // Every case takes the positions of its range that lie inside 1..n; position 0 is none.
    if (s == e) {
        if (s == 0 || n < s) return std::wstring();
        return std::wstring(1, text[s - 1]);
    }
    if (s < e) {
        const uint64_t first = std::max<uint64_t>(s, 1);
        if (n < first) return std::wstring();
        const uint64_t stop = std::min(e, n + 1);  // not included
        return text.substr(first - 1, stop - first);
    }
    if (n <= e) return std::wstring();
    const uint64_t last = std::min(s, n);
    std::wstring part = text.substr(e, last - e);  // positions e+1 .. last
    std::reverse(part.begin(), part.end());
    return part;
}

DatafeedEntity& DatafeedEntity::operator=(const DatafeedEntity& other) {
    assert(m_type == other.m_type && "m_type == other.m_type");
    if (this != &other) {
        m_name = other.m_name;
        m_data = other.m_data;
    }
    return *this;
}

DatafeedEntity& DatafeedEntity::operator=(DatafeedEntity&& other) {
    assert(m_type == other.m_type && "m_type == other.m_type");
    if (this != &other) {
        m_name = std::move(other.m_name);
        m_data = std::move(other.m_data);
        other.m_name.clear();
        other.m_data.clear();
    }
    return *this;
}

void DatafeedEntity::setData(const std::wstring& text) {
    const DatafeedParam& p = getParam();
    std::wstring value = p.enabelSplit ? applySplitRule(text, p.splitStart, p.splitEnd) : text;
    m_data.swap(value);
}

SdkError DatafeedEntity::save(SeriObject& obj) const {
    SERI_KEY(obj.set("type", static_cast<uint8_t>(m_type)));
    SERI_KEY(obj.set("uuid", std::string(uuid())));
    SERI_KEY(obj.set("name", m_name));
    SERI_KEY(obj.set("data", m_data));
    return 0;
}

SdkError DatafeedEntity::load(const SeriObject& obj) {
    m_loadedSettings = false;
    // The kind of an object never changes; a stored kind of another class is a failed key.
    uint8_t type = 0;
    SdkError e = obj.get("type", type);
    if (e == 0 && type != m_type) e = err::kTypeMismatch;
    SERI_KEY(e);
    std::string id;
    e = obj.get("uuid", id);
    if (e == 0) e = assignUUID(id);
    SERI_KEY(e);
    SERI_KEY(obj.get("name", m_name));
    SERI_KEY(obj.get("data", m_data));
    return 0;
}

std::shared_ptr<DatafeedEntity> DatafeedEntity::clone() const {
    SdkError e = 0;
    std::shared_ptr<DatafeedEntity> copy = DatafeedMgr::create(m_type, e);
    if (!copy) return nullptr;
    copy->setData(getData());  // the copy's split is still off: the value passes unchanged
    copy->changeName(getName());
    copy->changeParam(getParam());
    return copy;
}

void DatafeedEntity::logWrongParam(const DatafeedParam& param) const {
    utils::Logger(utils::kLogError, "datafeed")
        .printf("changeParam: a record of kind %u does not fit a source of kind %u", unsigned(param.m_type),
                unsigned(m_type));
}
