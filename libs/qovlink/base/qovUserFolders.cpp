// The user's base folders from the environment.
#include "qovUserFolders.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace qovlink {

namespace {

// Finds the per-user data, configuration and state folders of the SDK. Each one comes from its own
// environment variable or, failing that, from a fixed place under the home folder, and gets the
// SDK's folder name appended. Nothing is cached or created here.
constexpr const char* kSdkFolder = "qovlink";

bool isAbsolute(const char* text) { return text != nullptr && text[0] == '/'; }

utils::path homeFolder() {
    const char* home = std::getenv("HOME");
    if (isAbsolute(home)) return utils::path(home);
    passwd entry{};
    passwd* found = nullptr;
    std::vector<char> buffer(16384);
    // getpwuid_r also returns 0 when the user has no entry, so found is tested too. pw_dir points
    // into buffer, so the path is built while buffer still exists.
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found &&
        isAbsolute(found->pw_dir))
        return utils::path(found->pw_dir);
    return utils::path::currentFolder();
}

// $variable when it is an absolute path, else home joined with fallback.
utils::path baseFolder(const char* variable, const char* fallback) {
    const char* value = std::getenv(variable);
    if (isAbsolute(value)) return utils::path(value);
    return homeFolder().join(fallback);
}

}  // namespace

UserFolders userFolders() {
    return UserFolders{baseFolder("XDG_DATA_HOME", ".local/share").join(kSdkFolder),
                       baseFolder("XDG_CONFIG_HOME", ".config").join(kSdkFolder),
                       baseFolder("XDG_STATE_HOME", ".local/state").join(kSdkFolder)};
}

}  // namespace qovlink
