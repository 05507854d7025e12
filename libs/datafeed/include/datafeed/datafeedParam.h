// Base of every source's settings record: the kind and the substring (split) settings
// that cut each value a source stores down to the part the user wants.
#pragma once

#include "datafeed/datafeedTypes.h"
#include "param/seriObject.h"

#include <cstdint>

class DatafeedParam {
public:
    explicit DatafeedParam(DatafeedType type) : m_type(type) {}
    DatafeedParam(const DatafeedParam&) = default;
    DatafeedParam(DatafeedParam&&) = default;
    // Records are assigned only between records of one kind.
    DatafeedParam& operator=(const DatafeedParam& other);
    DatafeedParam& operator=(DatafeedParam&& other);
    virtual ~DatafeedParam() = default;

    virtual SdkError save(SeriObject& obj) const;
    virtual SdkError load(const SeriObject& obj);
    virtual SdkError validate() const { return 0; }

    // The split keys; the kinds list them first.
    template <class Io>
    SdkError fields(Io& io) {
        SERI_KEY(io.value("enabelSplit", enabelSplit));
        SERI_KEY(io.value("splitStart", splitStart));
        SERI_KEY(io.value("splitEnd", splitEnd));
        return 0;
    }

    DatafeedType m_type;
    bool enabelSplit = false;
    int64_t splitStart = 1;  // counted from 1
    int64_t splitEnd = -1;   // not included; negative: to the end of the text
};
