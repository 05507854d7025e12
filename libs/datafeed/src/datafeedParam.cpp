// Base settings record: split settings and their keys.
#include "datafeed/datafeedParam.h"

#include <cassert>

DatafeedParam& DatafeedParam::operator=(const DatafeedParam& other) {
    assert(m_type == other.m_type && "m_type == other.m_type");
    enabelSplit = other.enabelSplit;
    splitStart = other.splitStart;
    splitEnd = other.splitEnd;
    return *this;
}

DatafeedParam& DatafeedParam::operator=(DatafeedParam&& other) {
    return *this = static_cast<const DatafeedParam&>(other);
}

SdkError DatafeedParam::save(SeriObject& obj) const {
    SERI_KEY(obj.set("enabelSplit", enabelSplit));
    SERI_KEY(obj.set("splitStart", splitStart));
    SERI_KEY(obj.set("splitEnd", splitEnd));
    return 0;
}

SdkError DatafeedParam::load(const SeriObject& obj) {
    SERI_KEY(obj.get("enabelSplit", enabelSplit));
    SERI_KEY(obj.get("splitStart", splitStart));
    SERI_KEY(obj.get("splitEnd", splitEnd));
    return 0;
}
