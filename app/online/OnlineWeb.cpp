// Loading of the embedded browser module on first use.
#include "OnlineWeb.h"

#include "qovlink/qovDirMgr.h"

#include <QDebug>
#include <QFile>
#include <QFileInfo>

#include <dlfcn.h>

namespace {

struct ModuleState {
    QString folder;
    std::function<void(OnlineWeb&)> whenLoaded;
    OnlineWeb* module = nullptr;
};

ModuleState& state()
{
    static ModuleState s;
    return s;
}

}  // namespace

void OnlineWeb::setModuleFolder(const QString& folder)
{
    state().folder = folder;
}

void OnlineWeb::setWhenLoaded(std::function<void(OnlineWeb&)> setUp)
{
    state().whenLoaded = std::move(setUp);
}

QString OnlineWeb::modulePath()
{
    const QString folder = state().folder.isEmpty()
                               ? QString::fromStdString(QovDirMgr::pluginPath().getPathA())
                               : state().folder;
    return folder + "/" + kModuleFileName;
}

OnlineWeb* OnlineWeb::loaded()
{
    return state().module;
}

OnlineWeb* OnlineWeb::instance()
{
    ModuleState& s = state();
    if (s.module != nullptr)
        return s.module;
    const QString path = modulePath();
    // An absolute path only: the loader never searches its own path list for the module.
    if (!QFileInfo(path).isAbsolute()) {
        qWarning().noquote() << "online pages unavailable: no plug-in folder";
        return nullptr;
    }
    // Kept for the process: the web engine cannot be unloaded.
    void* handle = dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
    if (handle == nullptr) {
        qWarning().noquote() << "online pages unavailable:" << dlerror();
        return nullptr;
    }
    const auto entry = reinterpret_cast<Entry>(dlsym(handle, kEntryName));
    s.module = entry != nullptr ? entry() : nullptr;
    if (s.module == nullptr) {
        qWarning().noquote() << "online pages unavailable:" << path << "has no" << kEntryName;
        return nullptr;
    }
    if (s.whenLoaded)
        s.whenLoaded(*s.module);
    return s.module;
}
