// The source manager, the library's start-up and the process-wide creator.
#include "datafeed/datafeedMgr.h"

#include "datafeed/randCodeData.h"
#include "datafeed/sequenceData.h"
#include "utils/logger.h"

#include <mutex>

namespace {

const char* const kModule = "datafeed";

// Set at start-up, read whenever a source is made; the mutex only keeps the pointer
// copies whole when start-up and creation happen on different threads.
std::mutex g_stateMutex;
std::shared_ptr<DatafeedCreator> g_defaultCreator;
std::shared_ptr<DatafeedCreator> g_currentCreator;
std::shared_ptr<DatafeedMgr> g_libraryMgr;

std::shared_ptr<DatafeedCreator> currentCreator() {
    std::lock_guard<std::mutex> lock(g_stateMutex);
    return g_currentCreator;
}

}  // namespace

namespace datafeed {
SdkError load(InitParam param) { return DatafeedMgr::load(param); }
void unload() { DatafeedMgr::unload(); }
}  // namespace datafeed

SdkError DatafeedMgr::load(datafeed::InitParam) {
    {
        std::lock_guard<std::mutex> lock(g_stateMutex);
        if (!g_defaultCreator) {
            g_defaultCreator = std::make_shared<DatafeedCreator>();
            g_currentCreator = g_defaultCreator;
        }
        if (!g_libraryMgr) g_libraryMgr = std::make_shared<DatafeedMgr>();
    }
    utils::Logger(utils::kLogDebug, kModule).printf("DatafeedMgr loaded.");
    return 0;
}

void DatafeedMgr::unload() {
    {
        std::lock_guard<std::mutex> lock(g_stateMutex);
        g_libraryMgr.reset();
        g_defaultCreator.reset();
    }
    utils::Logger(utils::kLogDebug, kModule).printf("DatafeedMgr unloaded.");
}

void DatafeedMgr::setDatafeedCreator(std::shared_ptr<DatafeedCreator> creator) {
    std::lock_guard<std::mutex> lock(g_stateMutex);
    g_currentCreator = creator ? std::move(creator) : g_defaultCreator;
}

std::shared_ptr<DatafeedEntity> DatafeedMgr::create(DatafeedType type, SdkError& error) {
    std::shared_ptr<DatafeedCreator> creator = currentCreator();
    if (!creator) {
        error = err::kNotInitialized;
        return nullptr;
    }
    return creator->newDatafeed(type, error);
}

DatafeedMgr::Items::iterator DatafeedMgr::findDatafeedInstance(const std::string& uuid) {
    auto it = m_items.begin();
    while (it != m_items.end() && it->first != uuid) ++it;
    return it;
}

DatafeedMgr::Items::const_iterator DatafeedMgr::findDatafeedInstance(const std::string& uuid) const {
    auto it = m_items.begin();
    while (it != m_items.end() && it->first != uuid) ++it;
    return it;
}

SdkError DatafeedMgr::addDatafeed(const std::string& uuid, std::shared_ptr<DatafeedEntity> source) {
    if (!source) return err::kIllegalParam;
    // Check and append under one upgrade ownership, so two adds of one key cannot both pass.
    utils::UpgradeLock lock(m_mutex);
    if (findDatafeedInstance(uuid) != m_items.end()) return err::kAlreadyExists;
    lock.upgrade();
    m_items.emplace_back(uuid, std::move(source));
    return 0;
}

SdkError DatafeedMgr::addDatafeed(std::shared_ptr<DatafeedEntity> source) {
    if (!source) return err::kIllegalParam;
    std::string uuid = source->uuid();
    return addDatafeed(uuid, std::move(source));
}

std::shared_ptr<DatafeedEntity> DatafeedMgr::getDatafeed(const std::string& uuid) const {
    utils::SharedLock lock(m_mutex);
    auto it = findDatafeedInstance(uuid);
    return it == m_items.end() ? nullptr : it->second;
}

std::vector<std::string> DatafeedMgr::allDatafeeds() const {
    utils::SharedLock lock(m_mutex);
    std::vector<std::string> keys;
    keys.reserve(m_items.size());
    for (const Item& item : m_items) keys.push_back(item.first);
    return keys;
}

void DatafeedMgr::removeDatafeed(const std::string& uuid) {
    std::shared_ptr<DatafeedEntity> released;  // let go after the lock
    utils::UpgradeLock lock(m_mutex);
    auto it = findDatafeedInstance(uuid);
    if (it == m_items.end()) return;
    lock.upgrade();
    released = std::move(it->second);
    m_items.erase(it);
}

void DatafeedMgr::removeDatafeed(const std::vector<std::string>& uuids) {
    for (const std::string& uuid : uuids) removeDatafeed(uuid);
}

std::shared_ptr<DatafeedMgr> DatafeedMgr::clone() const {
    auto copy = std::make_shared<DatafeedMgr>();
    utils::SharedLock lock(m_mutex);
    for (const Item& item : m_items) copy->addDatafeed(item.first, item.second->clone());
    return copy;
}

void DatafeedMgr::clear() {
    Items released;
    {
        utils::LockGuard lock(m_mutex);
        released.swap(m_items);
    }
}

SdkError DatafeedMgr::sequenceStepNext() {
    utils::LockGuard lock(m_mutex);
    for (Item& item : m_items) {
        if (auto* s = dynamic_cast<SequenceDataEntity*>(item.second.get())) s->sequenceStepNext();
    }
    return 0;
}

SdkError DatafeedMgr::sequenceStepPrevious() {
    utils::LockGuard lock(m_mutex);
    for (Item& item : m_items) {
        if (auto* s = dynamic_cast<SequenceDataEntity*>(item.second.get())) s->sequenceStepPrevious();
    }
    return 0;
}

SdkError DatafeedMgr::sequenceReset() {
    utils::LockGuard lock(m_mutex);
    for (Item& item : m_items) {
        if (auto* s = dynamic_cast<SequenceDataEntity*>(item.second.get())) s->sequenceReset();
    }
    return 0;
}

SdkError DatafeedMgr::randDataRegenerate() {
    utils::LockGuard lock(m_mutex);
    for (Item& item : m_items) {
        if (auto* r = dynamic_cast<RandCodeEntity*>(item.second.get())) r->generateData();
    }
    return 0;
}

SdkError DatafeedMgr::save(SeriObject& obj) const {
    SeriArray array(utils::JsonSave{});
    {
        utils::SharedLock lock(m_mutex);
        array.reserve(m_items.size());
        for (const Item& item : m_items) {
            // A source that cannot be written is left out; the others still are.
            SeriObject entry(utils::JsonSave{});
            if (entry.set("datafeedUuid", item.first) != 0) continue;
            SeriObject child(utils::JsonSave{});
            child.setInfo(obj.info());
            if (item.second->save(child) != 0) continue;
            if (entry.setSeriObject("datafeed", std::move(child)) != 0) continue;
            array.addSeriObject(std::move(entry));
        }
    }
    return obj.setSeriArray("datafeedMap", std::move(array));
}

SdkError DatafeedMgr::load(const SeriObject& obj) {
    SeriArray array(utils::JsonLoad{});
    SdkError e = obj.getSeriArray("datafeedMap", array);
    if (e) return e;
    // The stored text is read without the lock: only the exchange touches the list.
    Items loaded;
    loaded.reserve(array.size());
    for (size_t i = 0; i < array.size(); ++i) {
        SeriObject entry(utils::JsonLoad{});
        std::string uuid;
        SeriObject child(utils::JsonLoad{});
        uint8_t type = 0;
        if (array.getSeriObject(i, entry) != 0 || entry.get("datafeedUuid", uuid) != 0 ||
            entry.getSeriObject("datafeed", child) != 0 || child.get("type", type) != 0) {
            continue;
        }
        SdkError createError = 0;
        std::shared_ptr<DatafeedEntity> source = create(static_cast<DatafeedType>(type), createError);
        if (!source) continue;
        SdkError loadError = source->load(child);
        if (loadError != 0) {
            if (!source->loadedSettings()) continue;
            // Kept as stored, so the next save does not lose it; markStart reports the state.
            utils::Logger(utils::kLogWarn, kModule)
                .printf("data source %s kept but not ready: 0x%x", uuid.c_str(), loadError);
        }
        loaded.emplace_back(std::move(uuid), std::move(source));
    }
    {
        utils::UpgradeLock lock(m_mutex);
        lock.upgrade();
        m_items.swap(loaded);
    }
    return 0;  // the previous sources are released with `loaded`, outside the lock
}

template <class Step>
bool DatafeedMgr::fanOut(Step step) {
    utils::SharedLock lock(m_mutex);
    for (Item& item : m_items) {
        if (!step(*item.second)) return false;
    }
    return true;
}

bool DatafeedMgr::markStart(const markContext& ctx, SdkError& error) {
    return fanOut([&](DatafeedEntity& s) { return s.markStart(ctx, error); });
}

bool DatafeedMgr::markLoopBegin(const markContext& ctx, SdkError& error) {
    return fanOut([&](DatafeedEntity& s) { return s.markLoopBegin(ctx, error); });
}

bool DatafeedMgr::markOnceBegin(const markContext& ctx, SdkError& error) {
    return fanOut([&](DatafeedEntity& s) { return s.markOnceBegin(ctx, error); });
}

bool DatafeedMgr::markLoopEnd(const markContext& ctx, SdkError& error) {
    return fanOut([&](DatafeedEntity& s) { return s.markLoopEnd(ctx, error); });
}

DataStatus DatafeedMgr::isDataReady(const markContext& ctx, SdkError& error) {
    utils::SharedLock lock(m_mutex);
    for (Item& item : m_items) {
        DataStatus status = item.second->isDataReady(ctx, error);
        if (status != DataStatus::Ready) return status;
    }
    return DataStatus::Ready;
}

void DatafeedMgr::markOnceEnd(const markContext& ctx, SdkError& error) {
    utils::SharedLock lock(m_mutex);
    for (Item& item : m_items) item.second->markOnceEnd(ctx, error);
}

void DatafeedMgr::markFinished(const markContext& ctx) {
    utils::SharedLock lock(m_mutex);
    for (Item& item : m_items) item.second->markFinished(ctx);
}

std::vector<std::wstring> DatafeedMgr::getDataList(const std::vector<std::string>& uuids) const {
    std::vector<std::wstring> values(uuids.size());
    for (size_t i = 0; i < uuids.size(); ++i) {
        utils::SharedLock lock(m_mutex);
        auto it = findDatafeedInstance(uuids[i]);
        if (it != m_items.end()) values[i] = it->second->getData();
    }
    return values;
}

std::wstring DatafeedMgr::getData(const std::vector<std::string>& uuids) const {
    std::wstring text;
    for (const std::wstring& part : getDataList(uuids)) text += part;
    return text;
}
