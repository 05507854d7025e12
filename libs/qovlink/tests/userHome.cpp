// Every test process of the SDK gets a home of its own: the per-user folders point into a
// temporary folder before the SDK first asks for them, so no test touches the real home.
#include "userHome.h"

#include "qovlink/qovDirMgr.h"
#include "testing/tempDir.h"

#include <cstdlib>

namespace {

struct UserHome {
    testing_fakes::TempDir home{"qovlinkHome"};
    qov_test::FirstUseFolders first;

    UserHome() {
        ::setenv("HOME", home.path().c_str(), 1);
        ::setenv("XDG_DATA_HOME", home.file("data").c_str(), 1);
        ::setenv("XDG_CONFIG_HOME", home.file("config").c_str(), 1);
        ::setenv("XDG_STATE_HOME", home.file("state").c_str(), 1);
        first = {QovDirMgr::projectPath().getPathA(), QovDirMgr::pluginPath().getPathA(),
                 QovDirMgr::logPath().getPathA(),     QovDirMgr::systemPath().getPathA(),
                 QovDirMgr::langPath().getPathA(),    QovDirMgr::fontPath().getPathA(),
                 QovDirMgr::userPath().getPathA(),    QovDirMgr::configPath().getPathA(),
                 QovDirMgr::docPath().getPathA()};
    }
};

const UserHome userHome;

}  // namespace

const qov_test::FirstUseFolders& qov_test::firstUseFolders() { return userHome.first; }
