// The SDK's folders, taken from the working folder on first use.
#include "qovlink/qovDirMgr.h"

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>

namespace {

struct Folders {
    utils::path user;
    utils::path config;

    Folders() {
        std::string cwd(4096, '\0');
        utils::path project(getcwd(cwd.data(), cwd.size()) ? cwd.c_str() : ".");
        user = project.join("user");
        config = project.join("config");
    }
};

// Written only by the setter, which start-up and tests call before any other thread runs.
Folders& folders() {
    static Folders f;
    return f;
}

}  // namespace

const utils::path& QovDirMgr::userPath() { return folders().user; }

void QovDirMgr::setUserPath(const utils::path& folder) {
    folders().user = folder;
    folders().config = folder.join("config");
}

const utils::path& QovDirMgr::configPath() {
    Folders& f = folders();
    if (f.config.empty()) f.config = f.user.join("config");
    return f.config;
}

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

}  // namespace

const utils::path& QovDirMgr::pluginPath() {
    static const utils::path folder = [] {
        const std::filesystem::path exe = runningProgram();
        const std::filesystem::path buildTree(SDK_BUILD_DIR);
        if (isInside(exe.lexically_normal(), buildTree.lexically_normal())) return utils::path(SDK_BUILD_PLUGIN_DIR);
        return utils::path((exe.parent_path() / ".." / "lib" / "plugs").lexically_normal().string());
    }();
    return folder;
}
