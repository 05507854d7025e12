// Sends the log, at every level, to a file of a temporary folder while it lives, so that a test can
// read what was written; logging to standard error alone and the previous level return afterwards.
#pragma once

#include "testing/tempDir.h"
#include "utils/logger.h"

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

namespace testing_fakes {

class LogCapture {
public:
    LogCapture() : m_dir("logCapture"), m_oldLevel(utils::LogMgr::instance().logLevel()) {
        utils::LogMgr& mgr = utils::LogMgr::instance();
        mgr.setLogLevel(utils::kLogDebug);
        if (mgr.setLogFolder(m_dir.path(), 1) != 0) throw std::runtime_error("cannot log to " + m_dir.path());
        m_file = mgr.currentLogFile();
    }
    ~LogCapture() {
        utils::LogMgr& mgr = utils::LogMgr::instance();
        mgr.setLogFolder("", 0);
        mgr.setLogLevel(m_oldLevel);
    }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    // Everything logged since the capture began.
    std::string text() const {
        utils::LogMgr::instance().flush();
        std::ifstream in(m_file);
        std::stringstream all;
        all << in.rdbuf();
        return all.str();
    }

private:
    TempDir m_dir;
    int m_oldLevel;
    std::string m_file;
};

}  // namespace testing_fakes
