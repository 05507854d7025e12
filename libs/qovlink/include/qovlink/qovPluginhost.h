// The SDK's run-time plug-ins: the libraries of the installation's plug-in folder, each
// exporting create and destroy (shape/importerBaseEntity.h), checked and handed by their type
// to the component that uses them: logging (utils::LogMgr), shape importers (ShapeMgr),
// input/output devices and parsers (QovExtDataMgr) and document importers (QovDocMgr).
#pragma once

#include "shape/importerBaseEntity.h"
#include "utils/mutex.h"
#include "utils/path.h"

#include <atomic>
#include <memory>
#include <string>
#include <vector>

// One loaded plug-in: its descriptor, given back to its library's destroy when the last
// reference goes, and whether it is handed to its receiver.
class QovPluginInfo {
public:
    using Destroy = void (*)(PluginInterface*);
    QovPluginInfo(PluginInterface* descriptor, Destroy destroy);

    std::shared_ptr<PluginInterface> getPluginInterface() const { return m_descriptor; }
    bool isEnabled() const { return m_enabled; }

private:
    friend class QovPluginhost;
    std::shared_ptr<PluginInterface> m_descriptor;
    std::atomic<bool> m_enabled{false};
};

// Why one file of a plug-in folder was not loaded.
struct QovPluginLoadError {
    std::string file;
    SdkError error;
};

class QovPluginhost {
public:
    static QovPluginhost* instance();

    // Loads every "lib*.so" of the folder: the installation's plug-in folder
    // (QovDirMgr::pluginPath) when folder is null, else the given absolute folder. The first
    // pass takes only logging plug-ins, the second all others. Every refused file is logged and
    // listed in errors; the result is the first refusal's code, 0 when none was refused.
    // 0x10000001 when the folder is missing, kIllegalPath for a relative one, kAccessFailed for
    // a folder others can write to or another user owns.
    SdkError loadAllPlugin(const wchar_t* folder, bool firstPass, std::vector<QovPluginLoadError>* errors = nullptr);
    // Loads, checks, enables (when asked) and lists one plug-in. Null when the library or its
    // exports are refused or the pass skips it; a record that is not listed when its create,
    // its descriptor or its receiver refuses it.
    std::shared_ptr<QovPluginInfo> loadPlugin(const utils::path& file, bool enable, bool firstPass, SdkError& error);
    // Tag, name, version and both instance functions present.
    static bool isValidatePlugin(const PluginInterface* descriptor);

    bool isPluginLoaded(const std::shared_ptr<QovPluginInfo>& plugin) const;
    // Hands the plug-in to its receiver (on) or takes it back; kIllegalShapeType for a type
    // without receiver.
    SdkError setEnable(const std::shared_ptr<QovPluginInfo>& plugin, bool on);
    // setEnable for a listed plug-in; kNotLoaded for one that is not.
    SdkError enablePlugin(const std::shared_ptr<QovPluginInfo>& plugin, bool on);
    // Disables and delists the listed plug-in that is the same as the given one.
    SdkError unloadPlugin(const std::shared_ptr<QovPluginInfo>& plugin);
    // Disables everything in every receiver and empties the list.
    void unloadAllPlugin();
    std::vector<std::shared_ptr<QovPluginInfo>> loadedPlugin() const;
    void reset() { unloadAllPlugin(); }

private:
    using PluginList = std::vector<std::shared_ptr<QovPluginInfo>>;
    QovPluginhost() = default;
    // The first listed plug-in of the same name; the caller holds the list lock.
    PluginList::iterator findLoadedPlugin(const std::shared_ptr<QovPluginInfo>& plugin);
    PluginList::const_iterator findLoadedPlugin(const std::shared_ptr<QovPluginInfo>& plugin) const;

    PluginList m_plugins;
    mutable utils::SharedMutex m_lock;
};
