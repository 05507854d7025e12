// The external-data plug-ins' objects.
#include "qovlink/qovExtDataMgr.h"

#include "pluginObject.h"
#include "qovLog.h"

namespace {

bool isExtDataPlugin(const PluginInterface& plugin) {
    return plugin.type == kPluginIODevice || plugin.type == kPluginDataParser;
}

}  // namespace

QovExtDataMgr* QovExtDataMgr::instance() {
    static QovExtDataMgr mgr;
    return &mgr;
}

SdkError QovExtDataMgr::enablePlugin(const std::shared_ptr<PluginInterface>& plugin) {
    if (!plugin) return err::kAccessFailed;
    if (!isExtDataPlugin(*plugin)) return 0;
    utils::UpgradeLock lock(m_lock);
    for (const auto& entry : m_objects) {
        if (qovlink::samePluginName(entry.first.get(), plugin.get())) return err::kAlreadyRegistered;
    }
    auto object = qovlink::makePluginObject<void>(plugin);
    if (!object) {
        QOV_LOG(utils::kLogError).printf("pluginInterface did not return a valid pluginInterface instance pointer");
        return err::kNoMemory;
    }
    lock.upgrade();
    m_objects.emplace(plugin, object);
    return 0;
}

SdkError QovExtDataMgr::disablePlugin(const std::shared_ptr<PluginInterface>& plugin) {
    if (!plugin) return err::kAccessFailed;
    std::shared_ptr<void> released;  // released after the lock
    utils::LockGuard lock(m_lock);
    for (auto it = m_objects.begin(); it != m_objects.end(); ++it) {
        if (qovlink::samePluginName(it->first.get(), plugin.get())) {
            released = it->second;
            m_objects.erase(it);
            break;
        }
    }
    return 0;
}

void QovExtDataMgr::disableAllPlugin() {
    decltype(m_objects) released;  // released after the lock
    utils::LockGuard lock(m_lock);
    released.swap(m_objects);
}

size_t QovExtDataMgr::pluginCount() const {
    utils::SharedLock lock(m_lock);
    return m_objects.size();
}
