// The external-data plug-ins (input/output devices and parsers): the object each enabled
// plug-in makes, kept under the plug-in's descriptor until it is disabled.
#pragma once

#include "shape/importerBaseEntity.h"
#include "utils/mutex.h"

#include <map>
#include <memory>

class QovExtDataMgr {
public:
    static QovExtDataMgr* instance();

    // kAccessFailed for null; for a device or parser plug-in kAlreadyRegistered when one of
    // that name is registered, kNoMemory when it makes no object; other types are ignored.
    SdkError enablePlugin(const std::shared_ptr<PluginInterface>& plugin);
    // Releases the object registered under a descriptor of the same name.
    SdkError disablePlugin(const std::shared_ptr<PluginInterface>& plugin);
    void disableAllPlugin();
    size_t pluginCount() const;

private:
    QovExtDataMgr() = default;

    std::map<std::shared_ptr<PluginInterface>, std::shared_ptr<void>> m_objects;
    mutable utils::SharedMutex m_lock;
};
