// The list of shared segment managers and its file.
#include "qovlink/segmentData.h"

#include "param/seriDocument.h"
#include "qovDocText.h"
#include "qovlink/qovDirMgr.h"
#include "qovlink/qovError.h"
#include "threadsStop.h"
#include "utils/errorHandle.h"

#include <algorithm>

namespace {

utils::path listFile(const wchar_t* path) {
    // Only a null path selects the default file in the configuration folder; an empty string is
    // taken as a path like any other.
    return path ? utils::path(qovlink::toUtf8(path)) : QovDirMgr::configPath().join("segDsMgrList.cfg");
}

}  // namespace

QovSegDsMgrList* QovSegDsMgrList::instance() {
    // Function statics are destroyed in reverse order of construction, so the list has to be
    // constructed before stopFirst.
    static QovSegDsMgrList list;
    static qovlink::StopThreadsFirst stopFirst;  // destroyed just before it
    return &list;
}

std::shared_ptr<SegDatafeedMgr> QovSegDsMgrList::createSegDsMgr(const std::string& name) {
    // The constructor gives the manager a new id. The name is not checked against the list, so two
    // managers may share one.
    auto mgr = std::make_shared<SegDatafeedMgr>(name);
    std::lock_guard<std::mutex> lock(m_lock);
    m_mgrs.push_back(mgr);
    return mgr;
}

void QovSegDsMgrList::removeSegDsMgr(const std::shared_ptr<SegDatafeedMgr>& mgr) {
    std::lock_guard<std::mutex> lock(m_lock);
    // Compares pointers, not ids or names. Whoever still holds the shared pointer keeps the
    // removed manager alive.
    m_mgrs.remove(mgr);
}

std::shared_ptr<SegDatafeedMgr> QovSegDsMgrList::getDsMgrById(const std::string& id) const {
    std::lock_guard<std::mutex> lock(m_lock);
    auto it = std::find_if(m_mgrs.begin(), m_mgrs.end(), [&](const auto& m) { return m->id() == id; });
    return it == m_mgrs.end() ? nullptr : *it;
}

std::shared_ptr<SegDatafeedMgr> QovSegDsMgrList::getDsMgrByName(const std::string& name) const {
    std::lock_guard<std::mutex> lock(m_lock);
    // With equal names the manager nearest the front of the list is returned.
    auto it = std::find_if(m_mgrs.begin(), m_mgrs.end(), [&](const auto& m) { return m->name() == name; });
    return it == m_mgrs.end() ? nullptr : *it;
}

SdkError QovSegDsMgrList::save(SeriObject& obj) const {
    std::lock_guard<std::mutex> lock(m_lock);
    // m_lock is not recursive, so saveList and loadList expect the caller to hold it and never
    // take it themselves.
    return saveList(obj);
}

SdkError QovSegDsMgrList::load(const SeriObject& obj) {
    std::lock_guard<std::mutex> lock(m_lock);
    return loadList(obj);
}

SdkError QovSegDsMgrList::saveList(SeriObject& obj) const {
    SeriArray array(utils::JsonSave{});
    for (const auto& mgr : m_mgrs) {
        SeriObject element(utils::JsonSave{});
        // A manager that fails to save is left out, and the others are still stored.
        if (mgr->save(element) == 0) array.addSeriObject(std::move(element));
    }
    const SdkError e = obj.setSeriArray("segDsMgrList", std::move(array));
    if (e != 0) utils::ErrorHandle::instance().raiseError(e, utils::kAbortOrContinue);
    return e;
}

SdkError QovSegDsMgrList::loadList(const SeriObject& obj) {
    SeriArray array(utils::JsonLoad{});
    if (SdkError e = obj.getSeriArray("segDsMgrList", array)) return e;
    for (size_t i = 0; i < array.size(); ++i) {
        SeriObject element(utils::JsonLoad{});
        // An element that is no object or does not load is skipped without ending the load.
        if (array.getSeriObject(i, element) != 0) continue;
        auto mgr = std::make_shared<SegDatafeedMgr>(std::string());
        // load runs while m_lock is held, so nothing it reaches may call back into this list; the
        // lookups would wait for the same lock forever.
        if (mgr->load(element) == 0) m_mgrs.push_back(mgr);
    }
    return 0;
}

SdkError QovSegDsMgrList::save(const wchar_t* path) const {
    std::lock_guard<std::mutex> lock(m_lock);
    const utils::path file = listFile(path);
    SeriDocument doc(utils::JsonSave{}, file.getExtensionA());
    // Calls saveList rather than the public save, which would lock m_lock a second time. The file
    // is written only when the list went into the document without error.
    if (SdkError e = saveList(doc)) return e;
    return doc.writeToFile(file, SeriOption(0));
}

SdkError QovSegDsMgrList::load(const wchar_t* path) {
    std::lock_guard<std::mutex> lock(m_lock);
    const utils::path file = listFile(path);
    // A missing file has its own code, so a caller can tell a first start from a file that does
    // not read. The list stays untouched in both cases.
    if (!file.isExist()) return qovlink::kParamFileMissing;
    SeriDocument doc(utils::JsonLoad{});
    if (SdkError e = doc.readFromFile(file)) return e;
    return loadList(doc);
}
