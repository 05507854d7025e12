// The SDK's folders, taken from the working folder on first use.
#include "qovlink/qovDirMgr.h"

#include <unistd.h>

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
