// The test process's own home (see userHome.cpp) and the folders the SDK gave on first use,
// before any test moved them.
#pragma once

#include <string>

namespace qov_test {

struct FirstUseFolders {
    std::string project, plugin, log, system, lang, font, user, config, doc;
};

const FirstUseFolders& firstUseFolders();

}  // namespace qov_test
