// Segment sources and their shared managers.
#include "qovlink/segmentData.h"

#include "qovLog.h"

namespace {

// Log lines of this file name it "segmentData".
#define SEG_LOG(level) ::utils::Logger((level), "qovlink").printf("(%s:%d) ", "segmentData", __LINE__)

// Length used when splitEnd is negative. substr cuts it down to what is left of the text, and the
// value still fits a 32-bit size_t.
constexpr int64_t kToTheEnd = 4294967295LL;

// The blocks of text cut at every separator: each piece before a separator is a block, empty
// ones included; the rest after the last separator only when it is not empty. An empty
// separator cuts nothing.
std::vector<std::wstring> blocksOf(const std::wstring& text, const std::wstring& separator) {
    // Example: "a,,b," cut at "," gives "a", "" and "b". The search ends with start at 5, the
    // length of the text, so no empty block follows the last separator.
    std::vector<std::wstring> blocks;
    size_t start = 0;
    if (!separator.empty()) {
        for (size_t found = text.find(separator); found != std::wstring::npos; found = text.find(separator, start)) {
            blocks.push_back(text.substr(start, found - start));
            start = found + separator.size();
        }
    }
    if (start < text.size()) blocks.push_back(text.substr(start));
    return blocks;
}

}  // namespace

template <class Io>
SdkError SegmentDataParam::fields(Io& io) {
    // The base part writes its keys into the same object first, and its code is passed up as it is
    // instead of going through SERI_KEY again.
    if (SdkError e = DatafeedParam::fields(io)) return e;
    SERI_KEY(io.value("mode", mode));
    SERI_KEY(io.value("blockNo", blockNo));
    SERI_KEY(io.value("splitStr", splitStr));
    SERI_KEY(io.value("m_segDsMgrId", m_segDsMgrId));
    return 0;
}

SdkError SegmentDataParam::load(const SeriObject& obj) { return seriLoadFields(*this, obj); }
SdkError SegmentDataParam::save(SeriObject& obj) const { return seriSaveFields(*this, obj); }

// ---- SegmentDataEntity ------------------------------------------------------------

DatafeedEntity& SegmentDataEntity::operator=(const DatafeedEntity& other) {
    // A source of another type, or the object itself, leaves everything unchanged, the base part
    // included.
    if (auto* o = dynamic_cast<const SegmentDataEntity*>(&other); o && o != this) {
        DatafeedEntity::operator=(other);
        m_param = o->m_param;
        // scoped_lock takes both locks without deadlock, even when two threads assign the same
        // pair in opposite directions. The manager itself is shared, not copied.
        std::scoped_lock lock(m_managerLock, o->m_managerLock);
        m_manager = o->m_manager;
    }
    return *this;
}

DatafeedEntity& SegmentDataEntity::operator=(DatafeedEntity&& other) {
    if (auto* o = dynamic_cast<SegmentDataEntity*>(&other); o && o != this) {
        DatafeedEntity::operator=(std::move(other));
        m_param = std::move(o->m_param);
        std::scoped_lock lock(m_managerLock, o->m_managerLock);
        m_manager = std::move(o->m_manager);
    }
    return *this;
}

SdkError SegmentDataEntity::initialize() {
    std::lock_guard<std::mutex> lock(m_managerLock);
    // With an id set, the list decides, and an id it does not know clears the manager held so far.
    // With an empty id a manager already held stays in use.
    if (!m_param.m_segDsMgrId.empty()) m_manager = QovSegDsMgrList::instance()->getDsMgrById(m_param.m_segDsMgrId);
    if (!m_manager) {
        SEG_LOG(utils::kLogError).printf("no valid segDatafeedMgr in SegmentDataEntity");
        return err::kIllegalParam;
    }
    return 0;
}

std::shared_ptr<SegDatafeedMgr> SegmentDataEntity::manager() const {
    std::lock_guard<std::mutex> lock(m_managerLock);
    // Looks the manager up again only when the held one is missing or its id no longer matches,
    // which is how an id set by changeParam or load takes effect. The result is null when the list
    // has no such id.
    if (!m_manager || m_manager->id() != m_param.m_segDsMgrId)
        m_manager = QovSegDsMgrList::instance()->getDsMgrById(m_param.m_segDsMgrId);
    return m_manager;
}

// The marking steps use the manager found by initialize (markStart).
std::shared_ptr<SegDatafeedMgr> SegmentDataEntity::held() const {
    std::lock_guard<std::mutex> lock(m_managerLock);
    return m_manager;
}

bool SegmentDataEntity::markStart(const markContext& ctx, SdkError& error) {
    // If initialize fails, no manager is held, so the result is false and error keeps its code.
    // Otherwise error enters the manager's step as 0.
    error = initialize();
    const std::shared_ptr<SegDatafeedMgr> mgr = held();
    return mgr ? mgr->markStart(ctx, error) : false;
}

bool SegmentDataEntity::markLoopBegin(const markContext& ctx, SdkError& error) {
    // From here to the end of the job the steps take the held manager without a lookup, so
    // removing it from the list or changing the id does not switch managers halfway.
    const std::shared_ptr<SegDatafeedMgr> mgr = held();
    if (mgr) return mgr->markLoopBegin(ctx, error);
    error = err::kIllegalParam;
    return false;
}

DataStatus SegmentDataEntity::isDataReady(const markContext& ctx, SdkError& error) {
    const std::shared_ptr<SegDatafeedMgr> mgr = held();
    if (mgr) return mgr->isDataReady(ctx, error);
    error = err::kIllegalParam;
    return DataStatus::Failed;
}

bool SegmentDataEntity::markOnceBegin(const markContext& ctx, SdkError& error) {
    const std::shared_ptr<SegDatafeedMgr> mgr = held();
    if (mgr) return mgr->markOnceBegin(ctx, error);
    error = err::kIllegalParam;
    return false;
}

void SegmentDataEntity::markOnceEnd(const markContext& ctx, SdkError& error) {
    // held returns a copy of the shared pointer, so the manager outlives this call even if
    // m_manager is replaced meanwhile, and m_managerLock is not kept during the step.
    const std::shared_ptr<SegDatafeedMgr> mgr = held();
    if (mgr) mgr->markOnceEnd(ctx, error);
    else error = err::kIllegalParam;
}

bool SegmentDataEntity::markLoopEnd(const markContext& ctx, SdkError& error) {
    const std::shared_ptr<SegDatafeedMgr> mgr = held();
    if (mgr) return mgr->markLoopEnd(ctx, error);
    error = err::kIllegalParam;
    return false;
}

void SegmentDataEntity::markFinished(const markContext& ctx) {
    const std::shared_ptr<SegDatafeedMgr> mgr = held();
    if (mgr) mgr->markFinished(ctx);
}

void SegmentDataEntity::emergencyStop(const markContext& ctx) {
    const std::shared_ptr<SegDatafeedMgr> mgr = held();
    if (mgr) mgr->emergencyStop(ctx);
}

SdkError SegmentDataEntity::save(SeriObject& obj) const {
    if (SdkError e = DatafeedEntity::save(obj)) return e;
    // The parameters go into the same object as the base part, so their keys share one namespace.
    return utils::passOrAbort(m_param.save(obj));
}

SdkError SegmentDataEntity::load(const SeriObject& obj) {
    if (SdkError e = DatafeedEntity::load(obj)) return e;
    // The manager is found when marking starts or the text is read, not here: the list of
    // managers may be loaded after the documents that use them.
    return utils::passOrAbort(m_param.load(obj));
}

std::wstring SegmentDataEntity::getData() const {
    // Uses manager rather than held, so the text can be read before any marking has started and
    // follows a changed id at once.
    const std::shared_ptr<SegDatafeedMgr> mgr = manager();
    if (!mgr) return std::wstring();
    return splitContent(mgr->getData(mgr->allDatafeeds()));
}

std::wstring SegmentDataEntity::splitContent(const std::wstring& text) const {
    if (!m_param.enabelSplit) return text;
    if (m_param.mode == 1) {
        // splitStart counts from 1 and the character at splitEnd is not included. For "ABCDEF"
        // with start 3 and end 5 the length is 2 and substr(2, 2) gives "CD"; with a negative end
        // it gives "CDEF".
        const int64_t start = m_param.splitStart;
        const int64_t length = m_param.splitEnd >= 0 ? m_param.splitEnd - start : kToTheEnd;
        // A start below 1 or beyond the text, or an end not after the start, yields an empty text.
        // The check also keeps substr from throwing on a start past the end.
        if (start > 0 && start - 1 < static_cast<int64_t>(text.size()) && length > 0)
            return text.substr(static_cast<size_t>(start - 1), static_cast<size_t>(length));
        return std::wstring();
    }
    const std::vector<std::wstring> blocks = blocksOf(text, m_param.splitStr);
    // blockNo counts from 1: "A-B-C" cut at "-" gives "B" for 2, and an empty text for 0 or 4. The
    // sign is tested first because the cast would turn a negative number into a huge one.
    if (m_param.blockNo <= 0 || static_cast<size_t>(m_param.blockNo) > blocks.size()) return std::wstring();
    return blocks[static_cast<size_t>(m_param.blockNo) - 1];
}

void SegmentDataEntity::changeParam(const DatafeedParam& param) {
    // Both refusals, wrong type and empty separator, come before the first assignment, so refused
    // settings change nothing.
    const auto* same = dynamic_cast<const SegmentDataParam*>(&param);
    if (!same) {
        logWrongParam(param);
        return;
    }
    // A block separator of no characters cuts nothing; the settings are refused.
    if (same->enabelSplit && same->mode != 1 && same->splitStr.empty()) {
        SEG_LOG(utils::kLogError).printf("empty block separator refused");
        return;
    }
    m_param.enabelSplit = same->enabelSplit;
    m_param.splitStart = same->splitStart;
    m_param.splitEnd = same->splitEnd;
    m_param.mode = same->mode;
    m_param.blockNo = same->blockNo;
    m_param.splitStr = same->splitStr;
    // manager and initialize read the id under this lock. m_manager is left alone: the next
    // manager call notices the new id, while a running job keeps the manager it holds.
    std::lock_guard<std::mutex> lock(m_managerLock);
    m_param.m_segDsMgrId = same->m_segDsMgrId;
}

// ---- SegDatafeedMgr ---------------------------------------------------------------

SegDatafeedMgr::SegDatafeedMgr(const std::string& name) : m_id(utils::Uuid().uuid()), m_name(name) {}

// Lets several segments share one manager without repeating its steps. If two segments each call
// markStart, the first call runs the step and the second finds the same last event and returns; a
// later markOnceBegin differs and runs again. The lock is held during the step, so the second
// caller returns only after the work is done. The step must not call passOnce on the same manager,
// as the lock is not recursive.
template <class Step>
void SegDatafeedMgr::passOnce(const char* event, Step step) {
    std::lock_guard<std::mutex> lock(m_eventLock);
    if (m_lastEvent == event) return;
    step();
    m_lastEvent = event;
}

bool SegDatafeedMgr::markStart(const markContext& ctx, SdkError& error) {
    // A skipped repeat does not touch error, so the result then depends on the value the caller
    // passed in. The qualified call reaches the library's step; an unqualified one would come back
    // here and block on m_eventLock.
    passOnce("markStart", [&] { DatafeedMgr::markStart(ctx, error); });
    return error == 0;
}

bool SegDatafeedMgr::markLoopBegin(const markContext& ctx, SdkError& error) {
    passOnce("markLoopBegin", [&] { DatafeedMgr::markLoopBegin(ctx, error); });
    return error == 0;
}

bool SegDatafeedMgr::markOnceBegin(const markContext& ctx, SdkError& error) {
    passOnce("markOnceBegin", [&] { DatafeedMgr::markOnceBegin(ctx, error); });
    return error == 0;
}

void SegDatafeedMgr::markOnceEnd(const markContext& ctx, SdkError& error) {
    passOnce("markOnceEnd", [&] { DatafeedMgr::markOnceEnd(ctx, error); });
}

bool SegDatafeedMgr::markLoopEnd(const markContext& ctx, SdkError& error) {
    passOnce("markLoopEnd", [&] { DatafeedMgr::markLoopEnd(ctx, error); });
    return error == 0;
}

void SegDatafeedMgr::markFinished(const markContext& ctx) {
    passOnce("markFinished", [&] { DatafeedMgr::markFinished(ctx); });
}

DataStatus SegDatafeedMgr::isDataReady(const markContext& ctx, SdkError& error) {
    // Not sent through passOnce: readiness is a state that may change between two calls, so each
    // call has to ask again.
    return DatafeedMgr::isDataReady(ctx, error);
}

void SegDatafeedMgr::emergencyStop(const markContext& ctx) {
    // The sources are stopped before m_eventLock is taken, because a step still running in
    // passOnce holds that lock and would delay the stop.
    for (const std::string& id : allDatafeeds()) {
        if (auto source = getDatafeed(id)) source->emergencyStop(ctx);
    }
    std::lock_guard<std::mutex> lock(m_eventLock);
    // Replacing the last event lets the next markStart run even when the stop came directly after
    // a markStart.
    m_lastEvent = "emergencyStop";
}

void SegDatafeedMgr::changeDsMgrByDsEntityList(const DatafeedEntityList& list) {
    // Clearing first makes the list replace the sources instead of adding to them. The manager's
    // id and name stay, so segments that refer to it still find it.
    clear();
    for (const auto& entry : list) addDatafeed(entry.second);
}

DatafeedEntityList SegDatafeedMgr::toDsEntityList() const {
    DatafeedEntityList list;
    for (const std::string& id : allDatafeeds()) {
        // An id whose source can no longer be fetched is left out of the list.
        if (auto source = getDatafeed(id)) list.append(id, source);
    }
    return list;
}

SdkError SegDatafeedMgr::save(SeriObject& obj) const {
    if (SdkError e = DatafeedMgr::save(obj)) return e;
    // The id is stored because segments refer to their manager by it in m_segDsMgrId.
    if (SdkError e = utils::passOrAbort(obj.set("dsuuid", m_id))) return e;
    return utils::passOrAbort(obj.set("dsname", m_name));
}

SdkError SegDatafeedMgr::load(const SeriObject& obj) {
    if (SdkError e = DatafeedMgr::load(obj)) return e;
    // Replaces the id made by the constructor with the stored one; with a new id, stored segments
    // would not find their manager.
    if (SdkError e = utils::passOrAbort(obj.get("dsuuid", m_id))) return e;
    return utils::passOrAbort(obj.get("dsname", m_name));
}

// ---- QovDatafeedCreator -----------------------------------------------------------

std::shared_ptr<DatafeedEntity> QovDatafeedCreator::newDatafeed(DatafeedType type, SdkError& error) {
    // Every other type is left to the library's creator, which also sets the error for it.
    if (type != kDatafeedSegment) return DatafeedCreator::newDatafeed(type, error);
    // Clears a code left over from an earlier call, so that it is not taken for a failure of this
    // one.
    error = 0;
    return std::make_shared<SegmentDataEntity>();
}
