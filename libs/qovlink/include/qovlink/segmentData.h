// The segment data source: several texts share one variable text and each shows one piece of
// it. A shared manager (SegDatafeedMgr) holds ordinary sources; a segment source (kind 128)
// names a manager by id and yields a piece of the manager's joined text, cut by positions or
// by a separator and a block number. Marking events reach a manager's sources once per step,
// however many segment sources use it. QovSegDsMgrList keeps the managers and their file
// "segDsMgrList.cfg".
#pragma once

#include "datafeed/datafeedCreator.h"
#include "datafeed/datafeedMgr.h"
#include "doc/datafeedEntityList.h"
#include "utils/mutex.h"
#include "utils/path.h"

#include <list>
#include <memory>
#include <mutex>
#include <string>

constexpr DatafeedType kDatafeedSegment = static_cast<DatafeedType>(128);

class SegmentDataParam : public DatafeedParam {
public:
    SegmentDataParam() : DatafeedParam(kDatafeedSegment) {}

    SdkError save(SeriObject& obj) const override;
    SdkError load(const SeriObject& obj) override;
    template <class Io>
    SdkError fields(Io& io);

    uint8_t mode = 1;              // 1: by positions; any other value: by blocks
    int32_t blockNo = 1;           // block taken in block mode, counted from 1
    std::wstring splitStr = L";";  // block separator
    std::string m_segDsMgrId;      // the shared manager's id
};

class SegDatafeedMgr;

class SegmentDataEntity : public DatafeedEntity {
public:
    SegmentDataEntity() : DatafeedEntity(kDatafeedSegment) {}

    using DatafeedEntity::operator=;
    // From another segment source: name, value, settings and manager; any other kind: nothing.
    DatafeedEntity& operator=(const DatafeedEntity& other) override;
    DatafeedEntity& operator=(DatafeedEntity&& other) override;

    // Finds the manager by the settings' id; kIllegalParam when none is found.
    SdkError initialize() override;
    // Each step is the manager's; without a manager kIllegalParam (status Failed).
    bool markStart(const markContext& ctx, SdkError& error) override;
    bool markLoopBegin(const markContext& ctx, SdkError& error) override;
    DataStatus isDataReady(const markContext& ctx, SdkError& error) override;
    bool markOnceBegin(const markContext& ctx, SdkError& error) override;
    void markOnceEnd(const markContext& ctx, SdkError& error) override;
    bool markLoopEnd(const markContext& ctx, SdkError& error) override;
    void markFinished(const markContext& ctx) override;
    void emergencyStop(const markContext& ctx) override;

    SdkError save(SeriObject& obj) const override;
    SdkError load(const SeriObject& obj) override;
    // The piece of the manager's joined text; empty without a manager.
    std::wstring getData() const override;
    // The cutting rule of the settings applied to text.
    std::wstring splitContent(const std::wstring& text) const;
    const DatafeedParam& getParam() const override { return m_param; }
    void changeParam(const DatafeedParam& param) override;

private:
    // The manager the id names, looked up again when none is held or the id changed.
    std::shared_ptr<SegDatafeedMgr> manager() const;
    std::shared_ptr<SegDatafeedMgr> held() const;

    SegmentDataParam m_param;
    mutable std::mutex m_managerLock;  // getData may look the manager up on any thread
    mutable std::shared_ptr<SegDatafeedMgr> m_manager;
};

class SegDatafeedMgr : public DatafeedMgr {
public:
    explicit SegDatafeedMgr(const std::string& name);

    const std::string& id() const { return m_id; }
    const std::string& name() const { return m_name; }

    // Passed on to the sources only when the last event passed on was of another kind; the
    // bool steps answer whether error is 0.
    bool markStart(const markContext& ctx, SdkError& error);
    bool markLoopBegin(const markContext& ctx, SdkError& error);
    virtual bool markOnceBegin(const markContext& ctx, SdkError& error);
    virtual void markOnceEnd(const markContext& ctx, SdkError& error);
    virtual bool markLoopEnd(const markContext& ctx, SdkError& error);
    virtual void markFinished(const markContext& ctx);
    // Always passed on.
    virtual DataStatus isDataReady(const markContext& ctx, SdkError& error);
    virtual void emergencyStop(const markContext& ctx);
    virtual ~SegDatafeedMgr() = default;

    // Replaces the sources by those of the list, each under its own uuid.
    void changeDsMgrByDsEntityList(const DatafeedEntityList& list);
    DatafeedEntityList toDsEntityList() const;

    // The sources ("datafeedMap"), then "dsuuid" and "dsname".
    SdkError save(SeriObject& obj) const;
    SdkError load(const SeriObject& obj);

private:
    // Runs step unless event was the last one passed on.
    template <class Step>
    void passOnce(const char* event, Step step);

    std::mutex m_eventLock;
    std::string m_lastEvent;
    std::string m_id;
    std::string m_name;
};

class QovSegDsMgrList {
public:
    static QovSegDsMgrList* instance();

    std::shared_ptr<SegDatafeedMgr> createSegDsMgr(const std::string& name);
    void removeSegDsMgr(const std::shared_ptr<SegDatafeedMgr>& mgr);
    std::shared_ptr<SegDatafeedMgr> getDsMgrById(const std::string& id) const;
    std::shared_ptr<SegDatafeedMgr> getDsMgrByName(const std::string& name) const;

    // The array "segDsMgrList", one object per manager; managers that fail to save are left out.
    SdkError save(SeriObject& obj) const;
    // Appends the managers of the array behind the listed ones.
    SdkError load(const SeriObject& obj);
    // The list file: path, or "segDsMgrList.cfg" in the configuration folder when null.
    // Loading a missing file gives 0x10000001 and changes nothing.
    SdkError save(const wchar_t* path) const;
    SdkError load(const wchar_t* path);

private:
    QovSegDsMgrList() = default;
    SdkError saveList(SeriObject& obj) const;
    SdkError loadList(const SeriObject& obj);

    std::list<std::shared_ptr<SegDatafeedMgr>> m_mgrs;
    mutable std::mutex m_lock;
};

// The SDK's source maker: segment sources for kind 128, the data-source library's for the rest.
class QovDatafeedCreator : public DatafeedCreator {
public:
    std::shared_ptr<DatafeedEntity> newDatafeed(DatafeedType type, SdkError& error) override;
};
