// The folders the SDK works in. The user and configuration folders follow the working folder
// of the process unless set; the plug-in folder belongs to the installation.
#pragma once

#include "utils/path.h"

class QovDirMgr {
public:
    // The working folder's "user" child unless set.
    static const utils::path& userPath();
    // Stores the user folder and moves the configuration folder to its "config" child.
    static void setUserPath(const utils::path& folder);
    // The working folder's "config" child unless the user folder was set; never empty.
    static const utils::path& configPath();
    // The installation's plug-in folder, found from the running program (/proc/self/exe):
    // "lib/plugs" beside the program's folder ("<prefix>/bin" gives "<prefix>/lib/plugs"); a
    // program of the build tree takes the build tree's plug-in folder. Never the working folder.
    static const utils::path& pluginPath();
};
