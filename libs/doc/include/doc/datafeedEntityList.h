// The data sources of one shape as handed between the document, the SDK and the
// application: (uuid, source) pairs in the shape's order. Sources are shared, not copied.
#pragma once

#include "datafeed/datafeedEntity.h"

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class DatafeedEntityList : public std::vector<std::pair<std::string, std::shared_ptr<DatafeedEntity>>> {
public:
    // A pair may hold no source.
    void append(const std::string& uuid, std::shared_ptr<DatafeedEntity> source);
    // Past the end nothing happens.
    void remove(size_t index);
    // Empty past the end.
    std::shared_ptr<DatafeedEntity> getDatafeed(size_t index) const;
    std::string getUuid(size_t index) const;
    // The first pair with exactly that uuid, -1 for none.
    int64_t indexOf(const std::string& uuid) const;
    // 0x220000 and nothing changed when an index is past the end.
    SdkError swap(size_t i, size_t j);
    // The current texts of the pairs that hold a source, in order.
    std::vector<std::wstring> getContentList() const;
    std::wstring getContent() const;
    // Copies of the sources (uuids of their own); keepUuids keeps the list's uuid texts.
    // Pairs without a source, and sources that cannot be copied, are left out.
    DatafeedEntityList clone(bool keepUuids) const;
    bool containDatafeed(DatafeedType type) const;
    // Every pair's uuid, those without a source included.
    std::vector<std::string> getDsIdList() const;
};
