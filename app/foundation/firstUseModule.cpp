/*
 * Resolves a library's file name against a folder, opens the library and hands back the address of
 * one named export; a step that fails logs its reason and gives null.
 */
#include "foundation/firstUseModule.h"

#include "qovlink/qovDirMgr.h"

#include <QDebug>
#include <QFile>
#include <QFileInfo>

#include <dlfcn.h>

namespace first_use_module {

QString path(const QString& folder, const char* fileName)
{
    const QString base = folder.isEmpty() ? QString::fromStdString(QovDirMgr::pluginPath().getPathA()) : folder;
    return base + "/" + fileName;
}

void* entryPoint(const QString& folder, const char* fileName, const char* entryName, const char* what)
{
    const QString file = path(folder, fileName);
    // An absolute path only: the loader never searches its own path list for the module.
    if (!QFileInfo(file).isAbsolute()) {
        qWarning().noquote() << what << "unavailable: no plug-in folder";
        return nullptr;
    }
    // RTLD_NOW makes unresolved symbols fail here, where they are logged, and not in a later call.
    // RTLD_LOCAL keeps the module's symbols from libraries loaded after it.
    void* handle = dlopen(QFile::encodeName(file).constData(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
    if (handle == nullptr) {
        qWarning().noquote() << what << "unavailable:" << dlerror();
        return nullptr;
    }
    void* entry = dlsym(handle, entryName);
    if (entry == nullptr)
        qWarning().noquote() << what << "unavailable:" << file << "has no" << entryName;
    return entry;
}

}  // namespace first_use_module
