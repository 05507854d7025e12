// Helpers of the parameter-library tests: a scratch folder, whole-file reads and writes,
// and a log file to look for log lines in.
#pragma once

#include "testing/tempDir.h"
#include "utils/logger.h"
#include "utils/path.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

namespace param_test {

// The shared temporary folder, handed out as the library's paths.
class ScratchFolder {
public:
    const utils::path& path() const { return m_dir; }
    utils::path file(const std::string& name) const { return m_dir.join(name); }
    // Names in the folder, without the log folder of a LogCapture.
    std::set<std::string> entries() const {
        std::set<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(m_temp.fsPath())) {
            const std::string n = e.path().filename().string();
            if (n != "log") names.insert(n);
        }
        return names;
    }

private:
    testing_fakes::TempDir m_temp{"paramTest"};
    utils::path m_dir{m_temp.path()};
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
