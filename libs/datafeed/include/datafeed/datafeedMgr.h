// The keyed collection of sources that a document keeps and a marking job drives through
// the per-mark cycle; also the library's start-up and the process-wide creator.
#pragma once

#include "datafeed/datafeedCreator.h"
#include "datafeed/datafeedEntity.h"
#include "param/seriObject.h"
#include "utils/mutex.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace datafeed {

// Start-up settings; nothing in it is read yet.
struct InitParam {};

SdkError load(InitParam param);
void unload();

}  // namespace datafeed

// Readers (lookups, save, the cycle steps, value reads) share the lock; additions, removals
// and the exchange on load check and change under one upgrade lock; clear and the manual
// steps of sequence and random-code sources take it exclusively. Sources are called with
// the lock held.
class DatafeedMgr {
public:
    using Item = std::pair<std::string, std::shared_ptr<DatafeedEntity>>;
    using Items = std::vector<Item>;

    DatafeedMgr() = default;
    ~DatafeedMgr() = default;
    DatafeedMgr(const DatafeedMgr&) = delete;
    DatafeedMgr& operator=(const DatafeedMgr&) = delete;

    // Library start-up and shut-down: the default creator and the library-wide manager.
    static SdkError load(datafeed::InitParam param);
    static void unload();
    // A non-empty creator becomes current; an empty one brings back the default.
    static void setDatafeedCreator(std::shared_ptr<DatafeedCreator> creator);
    // A new source through the current creator; without one (after shut-down) an empty
    // pointer and 0x230000.
    static std::shared_ptr<DatafeedEntity> create(DatafeedType type, SdkError& error);

    // 0x210001 for an empty source, 0x240001 when the key is present (nothing changes).
    SdkError addDatafeed(const std::string& uuid, std::shared_ptr<DatafeedEntity> source);
    SdkError addDatafeed(std::shared_ptr<DatafeedEntity> source);
    std::shared_ptr<DatafeedEntity> getDatafeed(const std::string& uuid) const;
    std::vector<std::string> allDatafeeds() const;
    // The caller holds the lock.
    Items::iterator findDatafeedInstance(const std::string& uuid);
    Items::const_iterator findDatafeedInstance(const std::string& uuid) const;
    void removeDatafeed(const std::string& uuid);
    void removeDatafeed(const std::vector<std::string>& uuids);
    // Same keys and order, each source cloned (so with uuids of their own).
    std::shared_ptr<DatafeedMgr> clone() const;
    void clear();

    // Manual steps of every sequence source, and new codes of every random-code source;
    // always 0, the sources' own results are not passed on.
    SdkError sequenceStepNext();
    SdkError sequenceStepPrevious();
    SdkError sequenceReset();
    SdkError randDataRegenerate();

    // "datafeedMap": one {"datafeedUuid", "datafeed"} object per source.
    SdkError save(SeriObject& obj) const;
    // Replaces the content; a damaged or unknown element is left out. A source whose
    // settings were read but that cannot get ready (a finished run, a missing file) is kept
    // as stored and reports its state when marking starts.
    SdkError load(const SeriObject& obj);

    // Fan-out in list order, stopping at the first false (its code stays in error).
    bool markStart(const markContext& ctx, SdkError& error);
    bool markLoopBegin(const markContext& ctx, SdkError& error);
    bool markOnceBegin(const markContext& ctx, SdkError& error);
    bool markLoopEnd(const markContext& ctx, SdkError& error);
    // The first answer other than Ready, or Ready.
    DataStatus isDataReady(const markContext& ctx, SdkError& error);
    // Every source, whatever the results.
    void markOnceEnd(const markContext& ctx, SdkError& error);
    void markFinished(const markContext& ctx);

    // One entry per uuid asked for; an unknown uuid gives an empty entry.
    std::vector<std::wstring> getDataList(const std::vector<std::string>& uuids) const;
    std::wstring getData(const std::vector<std::string>& uuids) const;

private:
    template <class Step>
    bool fanOut(Step step);

    Items m_items;
    mutable utils::SharedMutex m_mutex;
};
