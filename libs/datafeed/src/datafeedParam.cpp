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

SdkError DatafeedParam::save(SeriObject& obj) const { return seriSaveFields(*this, obj); }
SdkError DatafeedParam::load(const SeriObject& obj) { return seriLoadFields(*this, obj); }
