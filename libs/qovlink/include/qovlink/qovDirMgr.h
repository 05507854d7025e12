// The folders the SDK works in. Only the user and configuration folders are kept here so far;
// both follow the working folder of the process unless set.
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
};
