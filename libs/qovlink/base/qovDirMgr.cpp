// The SDK's folder registry: the user's own folders on first use, the plug-in folder of the
// installation, and the creation of what is missing among the user's folders.
#include "qovlink/qovDirMgr.h"

#include "qovDocText.h"
#include "qovUserFolders.h"

#include <algorithm>
#include <filesystem>
#include <string>

namespace {

std::filesystem::path runningProgram() {
    std::error_code ec;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::path() : exe;
}

// Whether path lies inside folder (both absolute and normal).
bool isInside(const std::filesystem::path& path, const std::filesystem::path& folder) {
    auto [end, unused] = std::mismatch(folder.begin(), folder.end(), path.begin(), path.end());
    (void)unused;
    return !folder.empty() && end == folder.end();
}

utils::path installedPluginFolder() {
    const std::filesystem::path exe = runningProgram();
    const std::filesystem::path buildTree(SDK_BUILD_DIR);
    if (isInside(exe.lexically_normal(), buildTree.lexically_normal())) return utils::path(SDK_BUILD_PLUGIN_DIR);
    return utils::path((exe.parent_path() / ".." / "lib" / "plugs").lexically_normal().string());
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
