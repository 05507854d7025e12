// Helpers of the parameter-library tests: a scratch folder, whole-file reads and writes,
// and a log file to look for log lines in.
#pragma once

#include "utils/logger.h"
#include "utils/path.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <dirent.h>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

namespace param_test {

class ScratchFolder {
public:
    ScratchFolder() {
        char tmpl[] = "/tmp/paramTestXXXXXX";
        if (mkdtemp(tmpl)) m_dir = tmpl;
    }
    ~ScratchFolder() { std::system(("rm -rf '" + m_dir.getPathA() + "'").c_str()); }
    const utils::path& path() const { return m_dir; }
    utils::path file(const std::string& name) const { return m_dir.join(name); }
    std::set<std::string> entries() const {
        std::set<std::string> names;
        if (DIR* d = opendir(m_dir.getPathA().c_str())) {
            while (dirent* e = readdir(d)) {
                std::string n = e->d_name;
                if (n != "." && n != ".." && n != "log") names.insert(n);
            }
            closedir(d);
        }
        return names;
    }

private:
    utils::path m_dir;
};

inline std::string readAll(const utils::path& p) {
    std::stringstream s;
    s << std::ifstream(p.getPathA(), std::ios::binary).rdbuf();
    return s.str();
}

inline void writeAll(const utils::path& p, const std::string& bytes) {
    std::ofstream(p.getPathA(), std::ios::binary | std::ios::trunc) << bytes;
}

// Sends every log line (level 0 and up) to a file of its own for the life of the object.
class LogCapture {
public:
    explicit LogCapture(const ScratchFolder& folder) {
        m_level = utils::LogMgr::instance().logLevel();
        utils::LogMgr::instance().setLogLevel(utils::kLogDebug);
        utils::LogMgr::instance().setLogFolder(folder.file("log").getPathA(), 1);
    }
    ~LogCapture() {
        utils::LogMgr::instance().setLogFolder("", 0);
        utils::LogMgr::instance().setLogLevel(m_level);
    }
    std::string text() const {
        utils::LogMgr::instance().flush();
        return readAll(utils::LogMgr::instance().currentLogFile());
    }

private:
    int m_level;
};

}  // namespace param_test
