// For tests of what a process opens only on first use: the files mapped into this process so far.
#pragma once

#include <fstream>
#include <sstream>
#include <string>

namespace testing_fakes {

// The text of /proc/self/maps: one line per mapping, with the mapped file's path.
inline std::string mappedFiles() {
    std::ifstream maps("/proc/self/maps");
    std::stringstream all;
    all << maps.rdbuf();
    return all.str();
}

}  // namespace testing_fakes
