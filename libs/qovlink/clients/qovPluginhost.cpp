// Finding, checking and routing the run-time plug-ins.
#include "qovlink/qovPluginhost.h"

#include "pluginFile.h"
#include "pluginObject.h"
#include "qovDocText.h"
#include "qovLog.h"
#include "qovlink/qovDirMgr.h"
#include "qovlink/qovDocMgr.h"
#include "qovlink/qovError.h"
#include "qovlink/qovExtDataMgr.h"
#include "shape/shapeMgr.h"
#include "threadsStop.h"

#include <dlfcn.h>

namespace {

using CreateFn = PluginInterface* (*)(SdkError&);

// Loads plug-in libraries from a folder, checks the descriptor each one creates, and routes it by
// type to the manager that uses it. loadAllPlugin vets the folder and sends each listed file
// through loadPlugin, which validates, enables and then records the plug-in. Start-up runs this
// twice, first for log plug-ins and then for the rest. The list is guarded by m_lock, which
// findLoadedPlugin and setEnable do not take themselves, so their callers hold it.
bool isNonEmpty(const char* text) { return text != nullptr && text[0] != '\0'; }

// The folder a pass loads from: the installation's when none is given; a given one must be
// absolute, so that the working folder never decides where code comes from.
SdkError pluginFolder(const wchar_t* given, std::string& folder) {
    if (given == nullptr) {
        folder = QovDirMgr::pluginPath().getPathA();
        return 0;
    }
    folder = qovlink::toUtf8(given);
    // "/opt/plugins" passes, while "plugins" and an empty string give kIllegalPath; folder is
    // filled in either way, so the caller can log it.
    return !folder.empty() && folder.front() == '/' ? 0 : err::kIllegalPath;
}

}  // namespace

// A shared_ptr runs its deleter even on a null pointer, so a plug-in's destroy must accept null
// for the case where create returned none.
QovPluginInfo::QovPluginInfo(PluginInterface* descriptor, Destroy destroy) : m_descriptor(descriptor, destroy) {}

QovPluginhost* QovPluginhost::instance() {
    // Function statics are destroyed in reverse order of construction, so the order of these two
    // declarations is what makes stopFirst go before the host.
    static QovPluginhost host;
    static qovlink::StopThreadsFirst stopFirst;  // destroyed just before it
    return &host;
}

// Folder-level failures appear only in the return value; errors, which may be null, receives
// per-file refusals. A missing folder is an error, an existing one without plug-in files is not.
SdkError QovPluginhost::loadAllPlugin(const wchar_t* given, bool firstPass, std::vector<QovPluginLoadError>* errors) {
    std::string folder;
    if (const SdkError e = pluginFolder(given, folder); e != 0) {
        QOV_LOG(utils::kLogError).printf("plugin path not absolute: %s", folder.c_str());
        return e;
    }
    if (!utils::path(folder).isFolder()) {
        QOV_LOG(utils::kLogWarn).printf("plugin path not exist: %s", folder.c_str());
        return qovlink::kParamFileMissing;
    }
    std::string reason;
    if (const SdkError e = qovlink::checkPluginFolder(folder, reason); e != 0) {
        QOV_LOG(utils::kLogError).printf("plugin path refused (%s): %s", reason.c_str(), folder.c_str());
        return e;
    }
    const std::vector<std::string> files = qovlink::listPluginFiles(folder);
    if (files.empty()) {
        QOV_LOG(utils::kLogDebug).printf("no valid files in path: %s", folder.c_str());
        return 0;
    }
    QOV_LOG(utils::kLogDebug).printf("enum files in path: %s", folder.c_str());
    // A refused file never stops the others; every refusal is reported, the first decides
    // the result.
    SdkError first = 0;
    // With three files ending in 0, 5 and 7, errors gains two entries and the result is 5.
    for (const std::string& file : files) {
        SdkError error = 0;
        loadPlugin(utils::path(file), true, firstPass, error);
        if (error == 0) continue;
        if (errors) errors->push_back({file, error});
        if (first == 0) first = error;
    }
    return first;
}

// A failure after create has run returns a non-null record that was never added to the list, so
// callers must judge by error and not by the pointer.
std::shared_ptr<QovPluginInfo> QovPluginhost::loadPlugin(const utils::path& file, bool enable, bool firstPass,
                                                         SdkError& error) {
    QOV_LOG(utils::kLogDebug).printf("try load library : %s", file.getPathA().c_str());
    error = 0;
    std::string reason;
    void* library = qovlink::loadPluginLibrary(file.getPathA(), error, reason);
    if (library == nullptr) {
        QOV_LOG(utils::kLogError)
            .printf("pluginInterface library load failed: 0x%08x, path:%s (%s)", error, file.getPathA().c_str(),
                    reason.c_str());
        return nullptr;
    }
    // dlsym looks up the plain names, so a plug-in has to export both functions with C linkage.
    auto create = reinterpret_cast<CreateFn>(::dlsym(library, "create"));
    auto destroy = reinterpret_cast<QovPluginInfo::Destroy>(::dlsym(library, "destroy"));
    if (create == nullptr || destroy == nullptr) {
        QOV_LOG(utils::kLogError).printf("function create or destroy was not exported from pluginInterface");
        error = err::kNotFound;
        return nullptr;
    }
    auto record = std::make_shared<QovPluginInfo>(create(error), destroy);
    if (error != 0) {
        QOV_LOG(utils::kLogError).printf("create pluginInterface failed: 0x%08x", error);
        return record;
    }
    const PluginInterface* descriptor = record->m_descriptor.get();
    if (descriptor == nullptr) {
        QOV_LOG(utils::kLogError).printf("pluginInterface did not return a valid pluginInterface instance pointer");
        error = err::kNoMemory;
        return record;
    }
    // The descriptor is checked before any other field of it is trusted, the type included.
    if (!isValidatePlugin(descriptor)) {
        QOV_LOG(utils::kLogError).printf("pluginInterface seems invalid");
        error = err::kIllegalPlugin;
        return record;
    }
    // Log plug-ins pass only when firstPass is true, the others only when it is false. A shape
    // plug-in in the first pass gives false != true and is skipped with null and error 0, so null
    // alone does not mean failure.
    if ((descriptor->type == kPluginLog) != firstPass) {
        error = 0;
        return nullptr;
    }
    utils::UpgradeLock lock(m_lock);
    if (findLoadedPlugin(record) != m_plugins.end()) QOV_LOG(utils::kLogWarn).printf("pluginInterface aready loaded");
    if (enable) {
        // Enabling comes before the list is changed, so a plug-in its manager refuses is never
        // recorded as loaded.
        error = setEnable(record, true);
        if (error != 0) {
            QOV_LOG(utils::kLogWarn).printf("setEnable failed err:0x%8x", error);
            return record;
        }
    }
    lock.upgrade();
    m_plugins.push_back(record);
    error = 0;
    return record;
}

bool QovPluginhost::isValidatePlugin(const PluginInterface* d) {
    // The tag is compared before the name and version pointers are followed, so a foreign
    // structure is rejected without reading its strings.
    return d != nullptr && d->tag == kPluginTag && isNonEmpty(d->name) && isNonEmpty(d->version) &&
           d->createInstance != nullptr && d->destroyInstance != nullptr;
}

// Returns the first entry that samePluginName matches, so a different record can stand for the
// same plug-in. A null argument matches nothing and gives end().
QovPluginhost::PluginList::iterator QovPluginhost::findLoadedPlugin(const std::shared_ptr<QovPluginInfo>& plugin) {
    for (auto it = m_plugins.begin(); it != m_plugins.end(); ++it) {
        if (plugin && qovlink::samePluginName((*it)->m_descriptor.get(), plugin->m_descriptor.get())) return it;
    }
    return m_plugins.end();
}

QovPluginhost::PluginList::const_iterator QovPluginhost::findLoadedPlugin(
    const std::shared_ptr<QovPluginInfo>& plugin) const {
    return const_cast<QovPluginhost*>(this)->findLoadedPlugin(plugin);
}

bool QovPluginhost::isPluginLoaded(const std::shared_ptr<QovPluginInfo>& plugin) const {
    utils::SharedLock lock(m_lock);
    return findLoadedPlugin(plugin) != m_plugins.end();
}

SdkError QovPluginhost::setEnable(const std::shared_ptr<QovPluginInfo>& plugin, bool on) {
    if (!plugin || !plugin->m_descriptor) return err::kIllegalParam;
    // Repeating the current state succeeds without calling the manager again.
    if (plugin->m_enabled == on) return 0;
    const std::shared_ptr<PluginInterface>& d = plugin->m_descriptor;
    SdkError result = 0;
    switch (d->type) {
    case kPluginLog:
        result = on ? utils::LogMgr::instance().enablePlugin(d) : utils::LogMgr::instance().disablePlugin(d);
        break;
    case kPluginShape:
        // ShapeMgr gets a bare pointer, not shared ownership, so a shape plug-in must be disabled
        // before its record is released; unloadPlugin keeps that order.
        result = on ? ShapeMgr::instance()->enablePlugin(d.get()) : ShapeMgr::instance()->disablePlugin(d.get());
        break;
    // General plug-ins have no manager to tell; only the flag below changes.
    case kPluginGeneral:
        break;
    case kPluginIODevice:
    case kPluginDataParser:
        result = on ? QovExtDataMgr::instance()->enablePlugin(d) : QovExtDataMgr::instance()->disablePlugin(d);
        break;
    case kPluginDocument:
        result = on ? QovDocMgr::instance()->enablePlugin(d) : QovDocMgr::instance()->disablePlugin(d);
        break;
    default:
        return err::kIllegalShapeType;
    }
    // The flag follows only a successful change, so a refused request can be tried again.
    if (result == 0) plugin->m_enabled = on;
    return result;
}

SdkError QovPluginhost::enablePlugin(const std::shared_ptr<QovPluginInfo>& plugin, bool on) {
    utils::SharedLock lock(m_lock);
    if (findLoadedPlugin(plugin) == m_plugins.end()) return err::kNotLoaded;
    return setEnable(plugin, on);
}

// Succeeds even if the plug-in is not in the list, and a failed disable does not keep it there.
SdkError QovPluginhost::unloadPlugin(const std::shared_ptr<QovPluginInfo>& plugin) {
    std::shared_ptr<QovPluginInfo> released;  // released after the lock
    utils::LockGuard lock(m_lock);
    auto it = findLoadedPlugin(plugin);
    if (it != m_plugins.end()) {
        // This copy keeps the record alive past erase, so if it is the last owner, the plug-in's
        // destroy runs without m_lock held.
        released = *it;
        setEnable(released, false);
        m_plugins.erase(it);
    }
    return 0;
}

void QovPluginhost::unloadAllPlugin() {
    ShapeMgr::instance()->disableAllPlugin();
    QovExtDataMgr::instance()->disableAllPlugin();
    QovDocMgr::instance()->disableAllPlugin();
    utils::LogMgr::instance().disableAllPlugin();
    PluginList released;  // released after the lock
    utils::LockGuard lock(m_lock);
    // The managers have already dropped their plug-ins above; this pass also clears each record's
    // own flag, which callers still holding a record can see.
    for (const auto& plugin : m_plugins) setEnable(plugin, false);
    released.swap(m_plugins);
}

// The returned copy shares ownership, so a record held by the caller outlives unloading, though it
// may be disabled by then.
std::vector<std::shared_ptr<QovPluginInfo>> QovPluginhost::loadedPlugin() const {
    utils::LockGuard lock(m_lock);
    return m_plugins;
}
