// The external-data plug-ins' instances and the channels started on them.
#include "qovlink/qovExtDataMgr.h"

#include "pluginObject.h"
#include "qovChannelMgr.h"
#include "qovLog.h"
#include "threadsStop.h"

// Keeps one instance per enabled plug-in in two tables, one for I/O devices and one for parsers,
// each under its own mutex. Enabling picks the table by the descriptor's type and creates the
// instance; lookups hand out shared pointers, so an instance outlives its table entry while
// someone still holds it. Channel calls go to a separate manager that keeps its own copy of the
// plug-ins, so disabling one does not stop a channel already started on it.
QovExtDataMgr* QovExtDataMgr::instance() {
    static QovExtDataMgr mgr;
    static qovlink::StopThreadsFirst stopFirst;  // destroyed just before it
    return &mgr;
}

QovExtDataMgr::QovExtDataMgr() : m_channelMgr(std::make_unique<QovChannelMgr>()) {}

// Defaulted here, where QovChannelMgr is a complete type, as the unique_ptr needs to delete it.
QovExtDataMgr::~QovExtDataMgr() = default;

template <class T>
SdkError QovExtDataMgr::PluginTable<T>::enable(const std::shared_ptr<PluginInterface>& plugin) {
    // Checked under upgrade ownership (readers go on), changed under exclusive ownership: no
    // second plug-in of the name can slip in between.
    utils::UpgradeLock lock(mutex);
    // The entries are keyed by descriptor pointer, so a key lookup would miss a second descriptor
    // with the same name; hence the scan.
    for (const auto& entry : entries) {
        if (qovlink::samePluginName(entry.first.get(), plugin.get())) return err::kAlreadyRegistered;
    }
    // Created before the upgrade, so readers are not held up meanwhile, and a failure leaves the
    // table unchanged.
    std::shared_ptr<T> object = qovlink::makePluginObject<T>(plugin);
    if (!object) {
        QOV_LOG(utils::kLogError).printf("pluginInterface did not return a valid pluginInterface instance pointer");
        return err::kNoMemory;
    }
    lock.upgrade();
    entries[plugin] = std::move(object);
    return 0;
}

template <class T>
void QovExtDataMgr::PluginTable<T>::disable(const std::shared_ptr<PluginInterface>& plugin) {
    std::shared_ptr<T> released;  // its destroyInstance runs after the lock
    utils::LockGuard lock(mutex);
    for (auto it = entries.begin(); it != entries.end(); ++it) {
        if (qovlink::samePluginName(it->first.get(), plugin.get())) {
            // Moved out before the erase, which would otherwise drop the table's reference under
            // the lock.
            released = std::move(it->second);
            entries.erase(it);
            return;
        }
    }
}

template <class T>
std::shared_ptr<T> QovExtDataMgr::PluginTable<T>::find(const std::shared_ptr<PluginInterface>& plugin) const {
    utils::SharedLock lock(mutex);
    for (const auto& entry : entries) {
        if (qovlink::samePluginName(entry.first.get(), plugin.get())) return entry.second;
    }
    return nullptr;
}

SdkError QovExtDataMgr::enablePlugin(const std::shared_ptr<PluginInterface>& plugin) {
    if (!plugin) return err::kAccessFailed;
    if (plugin->type == kPluginIODevice) return m_ioPlugins.enable(plugin);
    if (plugin->type == kPluginDataParser) return m_parserPlugins.enable(plugin);
    // Other types are accepted but not stored, so 0 does not prove that an instance exists.
    return 0;
}

SdkError QovExtDataMgr::disablePlugin(const std::shared_ptr<PluginInterface>& plugin) {
    if (!plugin) return err::kAccessFailed;
    if (plugin->type == kPluginIODevice) m_ioPlugins.disable(plugin);
    if (plugin->type == kPluginDataParser) m_parserPlugins.disable(plugin);
    // Also 0 when no entry had the name.
    return 0;
}

void QovExtDataMgr::disableAllPlugin() {
    decltype(m_ioPlugins.entries) ioReleased;  // released after both locks
    decltype(m_parserPlugins.entries) parsersReleased;
    // Device table first, then parser table, as in pluginCount; opposite orders could deadlock.
    utils::LockGuard ioLock(m_ioPlugins.mutex);
    utils::LockGuard parserLock(m_parserPlugins.mutex);
    ioReleased.swap(m_ioPlugins.entries);
    parsersReleased.swap(m_parserPlugins.entries);
}

std::shared_ptr<QovIODeviceBase> QovExtDataMgr::findIOPlugin(const std::shared_ptr<PluginInterface>& plugin) const {
    return m_ioPlugins.find(plugin);
}

std::shared_ptr<QovParserBase> QovExtDataMgr::findParserPlugin(const std::shared_ptr<PluginInterface>& plugin) const {
    return m_parserPlugins.find(plugin);
}

std::shared_ptr<QovIODeviceBase> QovExtDataMgr::findIOPlugin(IOSubType sub) const {
    utils::SharedLock lock(m_ioPlugins.mutex);
    for (const auto& entry : m_ioPlugins.entries) {
        // With several plug-ins of one kind, the first in the table's iteration order wins.
        if (entry.first->kind == sub) return entry.second;
    }
    return nullptr;
}

size_t QovExtDataMgr::pluginCount() const {
    // Both locks are held together, so the sum cannot mix states from before and after
    // disableAllPlugin.
    utils::SharedLock ioLock(m_ioPlugins.mutex);
    utils::SharedLock parserLock(m_parserPlugins.mutex);
    return m_ioPlugins.entries.size() + m_parserPlugins.entries.size();
}

int QovExtDataMgr::startChannel(QovChannelBase* channel) { return m_channelMgr->startChannel(channel); }

int QovExtDataMgr::stopChannel(QovChannelBase* channel) { return m_channelMgr->stopChannel(channel); }

bool QovExtDataMgr::isChannelStarted(const QovChannelBase* channel) const { return m_channelMgr->isStarted(channel); }
