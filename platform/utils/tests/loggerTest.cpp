// Log folder housekeeping and line format: only the newest files stay, each line carries its module.
#include "utils/logger.h"

#include "testing/tempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <algorithm>

namespace fs = std::filesystem;

TEST(LogMgrTest, KeepsOnlyTheNewestFilesAndWritesModuleAndText) {
    const testing_fakes::TempDir dir("logTest");
    const fs::path& folder = dir.fsPath();
    for (int i = 0; i < 5; ++i) {
        std::ofstream(folder / ("old" + std::to_string(i) + ".log")) << i;
        fs::last_write_time(folder / ("old" + std::to_string(i) + ".log"),
                            fs::file_time_type::clock::now() - std::chrono::hours(10 - i));
    }
    std::ofstream(folder / "notes.txt") << "not a log";

    auto& mgr = utils::LogMgr::instance();
    int oldLevel = mgr.logLevel();
    mgr.setLogLevel(utils::kLogDebug);
    ASSERT_EQ(mgr.setLogFolder(folder.string(), 3), 0u);
    utils::Logger(utils::kLogWarn, "param").printf("load default param from %s failed, 0x%08x", "a.cfg", 0x230004u);
    utils::Logger(utils::kLogDebug, "doc").write(std::wstring(L"\u4e2d"));
    mgr.flush();
    std::string file = mgr.currentLogFile();
    mgr.setLogFolder("", 0);
    mgr.setLogLevel(oldLevel);

    std::vector<std::string> logs;
    for (auto& e : fs::directory_iterator(folder)) {
        if (e.path().extension() == ".log") logs.push_back(e.path().filename().string());
    }
    std::sort(logs.begin(), logs.end());
    ASSERT_EQ(logs.size(), 3u) << "the two newest old files and the new one";
    EXPECT_TRUE(fs::exists(folder / "old4.log"));
    EXPECT_TRUE(fs::exists(folder / "old3.log"));
    EXPECT_FALSE(fs::exists(folder / "old2.log"));
    EXPECT_TRUE(fs::exists(folder / "notes.txt")) << "only log files are pruned";

    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_NE(text.str().find("[param] [warning]"), std::string::npos) << text.str();
    EXPECT_NE(text.str().find("load default param from a.cfg failed, 0x00230004"), std::string::npos);
    EXPECT_NE(text.str().find("[doc] [debug]"), std::string::npos);
    EXPECT_NE(text.str().find("\xE4\xB8\xAD"), std::string::npos);
}
