// The open-document list and the document importers.
#include "qovlink/qovDocMgr.h"

#include "sdkStartHook.h"
#include "threadsStop.h"

#include "qovDocText.h"
#include "pluginObject.h"
#include "qovLog.h"
#include "qovlink/qovDoc.h"
#include "qovlink/qovNameMgr.h"
#include "qovlink/qovParamMgr.h"

#include <fnmatch.h>

#include <algorithm>

namespace {

// The pieces of a pattern text cut at every ";": empty pieces between two separators count,
// a trailing separator adds none.
std::vector<std::string> patternPieces(const std::string& patterns) {
    std::vector<std::string> pieces;
    size_t start = 0;
    // A separator at the very end leaves start equal to the size and ends the loop, so "*.a;"
    // gives one piece, while "*.a;;*.b" gives three with an empty one in the middle. An empty text
    // gives none.
    while (start < patterns.size()) {
        const size_t end = patterns.find(';', start);
        if (end == std::string::npos) {
            pieces.push_back(patterns.substr(start));
            break;
        }
        pieces.push_back(patterns.substr(start, end - start));
        start = end + 1;
    }
    return pieces;
}

// File patterns match whatever the letter case ("*.ABC" is an ".abc" file too).
bool patternMatches(const std::string& pattern, const std::string& fileName) {
    // The pattern has to cover the whole name, not a part of it, so an empty piece matches only an
    // empty file name.
    return fnmatch(pattern.c_str(), fileName.c_str(), FNM_CASEFOLD) == 0;
}

// "/x/a.b" gives "a.b", a path without a slash is returned whole, and one that ends in a slash
// gives an empty text.
std::string lastComponent(const std::wstring& path) {
    const size_t slash = path.find_last_of(L'/');
    return qovlink::toUtf8((slash == std::wstring::npos ? path : path.substr(slash + 1)).c_str());
}

qovlink::StartSdk& startSdk() {
    // Built on the first call, so the hook can be set while other static objects are still being
    // constructed, whatever their order.
    static qovlink::StartSdk start;
    return start;
}

}  // namespace

void qovlink::setStartSdk(StartSdk start) { startSdk() = std::move(start); }

void qovlink::startSdkOnFirstUse() {
    // The hook is called again at every use; doing the work only once is up to the hook itself.
    // Without a hook nothing happens.
    if (startSdk()) startSdk()();
}

QovDocMgr* QovDocMgr::instance() {
    // Local statics are destroyed in the reverse order of their construction, so the manager has
    // to stay declared above stopFirst.
    static QovDocMgr mgr;
    static qovlink::StopThreadsFirst stopFirst;  // destroyed just before it
    return &mgr;
}

QovDocMgr::~QovDocMgr() {
    utils::LockGuard lock(m_listLock);
    m_docs.clear();
}

// A null name asks for a numbered title; an empty one is taken as it is. The document is set up
// before the list lock is taken, so other threads find it in the list only when it is complete.
std::shared_ptr<QovDoc> QovDocMgr::createDoc(const wchar_t* name) {
    qovlink::startSdkOnFirstUse();  // fonts, pens and handlers come from start-up
    auto doc = std::make_shared<QovDoc>();
    // Unnamed documents are numbered Doc1, Doc2, ... and their names are never given back.
    const std::string title = name ? qovlink::toUtf8(name) : QovNameMgr::instance()->create("Doc");
    doc->content().setTitle(title);
    doc->content().setContentChanged_s(false);
    doc->setQovPenArray(QovParamMgr::instance()->getQovParam(0).penPars);

    utils::LockGuard lock(m_listLock);
    m_docs.push_back(doc);
    // Only an empty choice is filled: the first document becomes the current one, and later ones
    // do not take its place.
    if (m_currentId.empty()) m_currentId = doc->uuid();
    return doc;
}

std::shared_ptr<QovDoc> QovDocMgr::openDoc(const wchar_t* path, SdkError& error) {
    qovlink::startSdkOnFirstUse();
    const std::wstring wanted = path ? path : L"";
    utils::UpgradeLock lock(m_listLock);
    for (const auto& doc : m_docs) {
        // Paths are compared as text, so two spellings of one file count as two documents. A
        // document found here is returned with error left as the caller set it.
        if (doc->getFilePathW() == wanted) return doc;
    }
    auto doc = std::make_shared<QovDoc>();
    error = doc->open(wanted.c_str());
    lock.upgrade();
    // The document is listed and returned whatever open reported, so callers must judge by error
    // and not by the pointer.
    m_docs.push_back(doc);
    return doc;
}

std::shared_ptr<QovDoc> QovDocMgr::importDocFile(const utils::path& file, SdkError& error) {
    qovlink::startSdkOnFirstUse();  // the document importers are plug-ins that start-up loads
    const std::string fileName = file.getFileNameA();
    // Taken after start-up, because enablePlugin needs the same lock to register importers. It is
    // held until parser returns, so that the chosen importer cannot be unregistered meanwhile.
    utils::SharedLock lock(m_importerLock);
    std::shared_ptr<DocImporterBaseEntity> chosen;
    // The first importer with a matching piece wins, in the order of the map; the breaks after the
    // inner loops carry that decision outwards.
    for (const auto& entry : m_importers) {
        for (const FileExtension& type : entry.second->supporttedFileTypes()) {
            for (const std::string& piece : patternPieces(type.first)) {
                QOV_LOG(utils::kLogDebug).printf("import ext:%s, filename:%s", piece.c_str(), fileName.c_str());
                if (patternMatches(piece, fileName)) {
                    chosen = entry.second;
                    break;
                }
            }
            if (chosen) break;
        }
        if (chosen) break;
    }
    if (!chosen) {
        QOV_LOG(utils::kLogError).printf("No valid importer plugin found, importer size:%d", int(m_importers.size()));
        error = err::kNotSupported;
        return nullptr;
    }
    // Made only once an importer is found, so an unsupported file leaves no document in the list
    // and uses up no number. createDoc takes the list lock inside the importer lock; code that
    // needs both must keep that order.
    auto doc = createDoc(nullptr);
    if (!doc) return nullptr;
    chosen->parser(doc, file.getPathA(), error);
    return doc;
}

SdkError QovDocMgr::closeDoc(const std::shared_ptr<QovDoc>& doc) {
    if (!doc) return err::kIllegalParam;
    // Closed before the list lock is taken, so that anything close sets off can still use the
    // list. The document leaves the list even when close reports an error.
    const SdkError result = doc->close();
    utils::LockGuard lock(m_listLock);
    m_docs.erase(std::remove(m_docs.begin(), m_docs.end(), doc), m_docs.end());
    return result;
}

SdkError QovDocMgr::saveAs(const std::shared_ptr<QovDoc>& doc, const wchar_t* path, SeriOption option) {
    if (!doc) return err::kIllegalParam;
    const SdkError result = doc->saveAs(path, option);
    if (result != 0) return result;
    utils::LockGuard lock(m_listLock);
    // A document that is not in the list, for instance one closed earlier, joins it after a
    // successful save; the search keeps it from being listed twice.
    if (std::find(m_docs.begin(), m_docs.end(), doc) == m_docs.end()) m_docs.push_back(doc);
    return 0;
}

std::shared_ptr<QovDoc> QovDocMgr::getDoc(const wchar_t* fileName) const {
    if (!fileName) return nullptr;
    const std::string wanted = qovlink::toUtf8(fileName);
    utils::SharedLock lock(m_listLock);
    for (const auto& doc : m_docs) {
        // Only the last path component is compared, with letter case: "a.b" finds "/x/a.b", but
        // "/x/a.b" finds nothing. Of two files with the same name in different folders, the one
        // listed first is returned.
        if (lastComponent(doc->getFilePathW()) == wanted) return doc;
    }
    return nullptr;
}

std::shared_ptr<QovDoc> QovDocMgr::getDoc(const std::string& uuid) const {
    utils::SharedLock lock(m_listLock);
    for (const auto& doc : m_docs) {
        if (doc->uuid() == uuid) return doc;
    }
    return nullptr;
}

std::vector<std::shared_ptr<QovDoc>> QovDocMgr::getDocList() const {
    utils::SharedLock lock(m_listLock);
    // The copy is made under the lock, so callers can walk it while other threads open and close
    // documents.
    return m_docs;
}

std::shared_ptr<QovDoc> QovDocMgr::getCurrentDoc() const {
    utils::SharedLock lock(m_listLock);
    // A single open document is the current one whatever m_currentId says. With several, an empty
    // or unmatched id gives null.
    if (m_docs.size() == 1) return m_docs.front();
    for (const auto& doc : m_docs) {
        if (!m_currentId.empty() && doc->uuid() == m_currentId) return doc;
    }
    return nullptr;
}

void QovDocMgr::setCurrentDoc(const std::shared_ptr<QovDoc>& doc) {
    utils::LockGuard lock(m_listLock);
    // Null withdraws the choice, and the next document made by createDoc then becomes the current
    // one.
    m_currentId.clear();
    if (doc) m_currentId = doc->uuid();
}

void QovDocMgr::reset() {
    utils::LockGuard lock(m_listLock);
    // Gives up the list's references without calling close; a document still held elsewhere lives
    // on.
    m_docs.clear();
}

SdkError QovDocMgr::enablePlugin(const std::shared_ptr<PluginInterface>& plugin) {
    if (!plugin) return err::kAccessFailed;
    // A plug-in of another kind is not an error: it is passed over with 0.
    if (plugin->type != kPluginDocument) return 0;
    utils::UpgradeLock lock(m_importerLock);
    for (const auto& entry : m_importers) {
        // Duplicates are judged by samePluginName and not by pointer, so another object for the
        // same plug-in is refused too.
        if (qovlink::samePluginName(entry.first.get(), plugin.get())) return err::kAlreadyRegistered;
    }
    auto importer = qovlink::makePluginObject<DocImporterBaseEntity>(plugin);
    if (!importer) {
        QOV_LOG(utils::kLogError).printf("pluginInterface did not return a valid pluginInterface instance pointer");
        return err::kNoMemory;
    }
    lock.upgrade();
    m_importers.emplace(plugin, importer);
    return 0;
}

SdkError QovDocMgr::disablePlugin(const std::shared_ptr<PluginInterface>& plugin) {
    if (!plugin) return err::kAccessFailed;
    if (plugin->type != kPluginDocument) return 0;
    // Locals go in reverse order of declaration, so standing above the lock makes this reference
    // outlive it, and the importer's destructor does not run under the lock.
    std::shared_ptr<DocImporterBaseEntity> released;  // released after the lock
    utils::LockGuard lock(m_importerLock);
    for (auto it = m_importers.begin(); it != m_importers.end(); ++it) {
        if (qovlink::samePluginName(it->first.get(), plugin.get())) {
            released = it->second;
            m_importers.erase(it);
            // The erase has made the iterator invalid, so the loop must not go on to advance it.
            break;
        }
    }
    return 0;
}

void QovDocMgr::disableAllPlugin() {
    decltype(m_importers) released;  // released after the lock
    utils::LockGuard lock(m_importerLock);
    // The swap leaves the registry empty at once; the importers themselves are released when the
    // function returns.
    released.swap(m_importers);
}

std::vector<FileExtension> QovDocMgr::supportDocFileTypes() const {
    qovlink::startSdkOnFirstUse();
    std::vector<FileExtension> types;
    utils::SharedLock lock(m_importerLock);
    for (const auto& entry : m_importers) {
        for (const FileExtension& type : entry.second->supporttedFileTypes()) types.push_back(type);
    }
    return types;
}
