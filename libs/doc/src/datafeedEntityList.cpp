// The (uuid, source) list of one shape.
#include "doc/datafeedEntityList.h"

void DatafeedEntityList::append(const std::string& uuid, std::shared_ptr<DatafeedEntity> source) {
    emplace_back(uuid, std::move(source));
}

// An index past the end is ignored. Removing an entry moves the later ones down by one, so indexes
// taken earlier no longer fit.
void DatafeedEntityList::remove(size_t index) {
    if (index < size()) erase(begin() + static_cast<std::ptrdiff_t>(index));
}

std::shared_ptr<DatafeedEntity> DatafeedEntityList::getDatafeed(size_t index) const {
    return index < size() ? (*this)[index].second : nullptr;
}

std::string DatafeedEntityList::getUuid(size_t index) const {
    return index < size() ? (*this)[index].first : std::string();
}

// Gives the first match, or -1 when there is none. append does not check for repeats, so a second
// entry with the same uuid is not found here.
int64_t DatafeedEntityList::indexOf(const std::string& uuid) const {
    for (size_t i = 0; i < size(); ++i) {
        if ((*this)[i].first == uuid) return static_cast<int64_t>(i);
    }
    return -1;
}

// Both indexes are checked before anything moves, so a failed call leaves the order as it was.
SdkError DatafeedEntityList::swap(size_t i, size_t j) {
    if (i >= size() || j >= size()) return err::kOutOfRange;
    std::swap((*this)[i], (*this)[j]);
    return 0;
}

// Entries without a source are skipped, so a position in this list need not match the index that
// getUuid takes.
std::vector<std::wstring> DatafeedEntityList::getContentList() const {
    std::vector<std::wstring> texts;
    for (const auto& item : *this) {
        if (item.second) texts.push_back(item.second->getData());
    }
    return texts;
}

// Joins the texts in list order with nothing between them: "AB" and "12" give "AB12".
std::wstring DatafeedEntityList::getContent() const {
    std::wstring text;
    for (const auto& part : getContentList()) text += part;
    return text;
}

DatafeedEntityList DatafeedEntityList::clone(bool keepUuids) const {
    DatafeedEntityList copy;
    for (const auto& item : *this) {
        if (!item.second) continue;
        std::shared_ptr<DatafeedEntity> source = item.second->clone();
        if (!source) continue;
        // The copy's own uuid is read here because the next line moves the source away. Entries
        // with no source, or whose clone fails, have already been left out.
        std::string uuid = keepUuids ? item.first : source->uuid();
        copy.append(uuid, std::move(source));
    }
    return copy;
}

bool DatafeedEntityList::containDatafeed(DatafeedType type) const {
    for (const auto& item : *this) {
        if (item.second && item.second->type() == type) return true;
    }
    return false;
}

std::vector<std::string> DatafeedEntityList::getDsIdList() const {
    std::vector<std::string> ids;
    ids.reserve(size());
    for (const auto& item : *this) ids.push_back(item.first);
    return ids;
}
