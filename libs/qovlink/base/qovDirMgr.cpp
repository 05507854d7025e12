// The SDK's folder registry: the user's own folders on first use, the plug-in folder of the
// installation, and the creation of what is missing among the user's folders.
#include "qovlink/qovDirMgr.h"

#include "qovDocText.h"
#include "qovUserFolders.h"

#include <dlfcn.h>

#include <filesystem>
#include <string>

namespace {

// This library's own file, so that any program using the SDK, wherever it lies, finds the
// installation the SDK belongs to.
std::filesystem::path sdkLibrary() {
    Dl_info info{};
    if (dladdr(reinterpret_cast<void*>(&sdkLibrary), &info) == 0 || info.dli_fname == nullptr) return {};
    std::error_code ec;
    std::filesystem::path self = std::filesystem::canonical(info.dli_fname, ec);
    return ec ? std::filesystem::path() : self;
}

// "<prefix>/lib/ternvale/plugs" for the SDK installed in "<prefix>/lib/ternvale"; the build
// tree's plug-in folder for the library where the build made it.
utils::path installedPluginFolder() {
    const std::filesystem::path self = sdkLibrary();
    if (self.empty()) return utils::path();  // the loader refuses a folder that is not absolute
    std::error_code ec;
    if (std::filesystem::equivalent(self.parent_path(), SDK_BUILD_LIBRARY_DIR, ec))
        return utils::path(SDK_BUILD_PLUGIN_DIR);
    return utils::path((self.parent_path() / "plugs").lexically_normal().string());
}

struct Folders {
    utils::path project, plugin, log, system, lang, font, user, config, doc;
};

// The derived folders of a project folder, in the order they are named.
void deriveFrom(const utils::path& project, Folders& f) {
    f.plugin = installedPluginFolder();
    f.log = project.join("logs");
    f.system = project.join("system");
    f.lang = project.join("lang");
    f.font = project.join("fonts");
    f.user = project.join("user");
    f.config = project.join("config");
    f.doc = project.join("docs");
}

// The per-user layout: the project in the data folder, configuration and logs in their own.
Folders userLayout() {
    const qovlink::UserFolders base = qovlink::userFolders();
    Folders f;
    f.project = base.data;
    deriveFrom(f.project, f);
    f.log = base.state.join("logs");
    f.config = base.config.join("config");
    return f;
}

Folders& folders() {
    static Folders f = userLayout();
    return f;
}

void makeIfMissing(const utils::path& folder) {
    if (!folder.isExist()) folder.mkdir();
}

}  // namespace

utils::path initProjectAllPath(const utils::path& project) {
    deriveFrom(project, folders());
    return project;
}

const utils::path& QovDirMgr::projectPath() { return folders().project; }
void QovDirMgr::setProjectPath(const utils::path& folder) { folders().project = initProjectAllPath(folder); }

const utils::path& QovDirMgr::logPath() { return folders().log; }
const utils::path& QovDirMgr::systemPath() { return folders().system; }
const utils::path& QovDirMgr::langPath() { return folders().lang; }
const utils::path& QovDirMgr::fontPath() { return folders().font; }
const utils::path& QovDirMgr::userPath() { return folders().user; }
const utils::path& QovDirMgr::pluginPath() { return folders().plugin; }

void QovDirMgr::setLogPath(const utils::path& folder) { folders().log = folder; }
void QovDirMgr::setSystemPath(const utils::path& folder) { folders().system = folder; }
void QovDirMgr::setLangPath(const utils::path& folder) { folders().lang = folder; }
void QovDirMgr::setFontPath(const utils::path& folder) { folders().font = folder; }
void QovDirMgr::setPluginPath(const utils::path& folder) { folders().plugin = folder; }

void QovDirMgr::setUserPath(const utils::path& folder) {
    Folders& f = folders();
    f.user = folder;
    f.config = folder.join("config");
    f.doc = folder.join("docs");
}

const utils::path& QovDirMgr::configPath() {
    Folders& f = folders();
    if (f.config.empty()) f.config = f.user.join("config");
    return f.config;
}

const utils::path& QovDirMgr::docPath() {
    Folders& f = folders();
    if (f.doc.empty()) f.doc = f.user.join("docs");
    return f.doc;
}

const utils::path& QovDirMgr::filePath(const utils::path& folder, const wchar_t* name) {
    static utils::path result;
    result = name ? folder.join(qovlink::toUtf8(name)) : folder;
    return result;
}

void QovDirMgr::init() {
    const Folders& f = folders();
    // The plug-in folder belongs to the installation: it is read, never made.
    for (const utils::path* folder : {&f.log, &f.system, &f.lang, &f.font, &f.user}) makeIfMissing(*folder);
    makeIfMissing(configPath());
    makeIfMissing(docPath());
}
