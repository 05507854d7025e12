// Log folder housekeeping and line format: only the newest files stay, each line carries its module.
#include "utils/logger.h"
#include "utils/logConsole.h"

#include "testing/tempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <algorithm>

namespace fs = std::filesystem;

// Three files may stay in the folder, and the log just opened counts as one of them. Of the five
// old logs only old4 and old3 therefore survive.
TEST(LogMgrTest, KeepsOnlyTheNewestFilesAndWritesModuleAndText) {
    const testing_fakes::TempDir dir("logTest");
    const fs::path& folder = dir.fsPath();
    for (int i = 0; i < 5; ++i) {
        std::ofstream(folder / ("old" + std::to_string(i) + ".log")) << i;
        // Files made in one loop would have nearly equal times, so ages are set by hand: old0 is
        // 10 hours old, old4 only 6. The temporary stream above has closed by now, so its write
        // cannot change the time afterwards.
        fs::last_write_time(folder / ("old" + std::to_string(i) + ".log"),
                            fs::file_time_type::clock::now() - std::chrono::hours(10 - i));
    }
    std::ofstream(folder / "notes.txt") << "not a log";

    auto& mgr = utils::LogMgr::instance();
    // The manager is one instance shared by all tests in the process, so the level is kept here
    // and put back at the end.
    int oldLevel = mgr.logLevel();
    mgr.setLogLevel(utils::kLogDebug);
    ASSERT_EQ(mgr.setLogFolder(folder.string(), 3), 0u);
    utils::Logger(utils::kLogWarn, "param").printf("load default param from %s failed, 0x%08x", "a.cfg", 0x230004u);
    // A wide string takes the other path into the log. U+4E2D must come out as the UTF-8 bytes E4
    // B8 AD, which are looked for below.
    utils::Logger(utils::kLogDebug, "doc").write(std::wstring(L"\u4e2d"));
    mgr.flush();
    // The path is asked for while this log is still the current one, before the folder setting
    // changes.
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
    // The %08x pads 0x230004 to eight digits, hence 00230004.
    EXPECT_NE(text.str().find("load default param from a.cfg failed, 0x00230004"), std::string::npos);
    EXPECT_NE(text.str().find("[doc] [debug]"), std::string::npos);
    EXPECT_NE(text.str().find("\xE4\xB8\xAD"), std::string::npos);
}

// An information line is in the file as soon as it is logged, while the log stays open: a crash
// or a reader of the file must not miss it behind the write buffer.
TEST(LogMgrTest, InformationLinesReachTheFileAtOnce) {
    const testing_fakes::TempDir dir("logFlushTest");
    auto& mgr = utils::LogMgr::instance();
    const int oldLevel = mgr.logLevel();
    mgr.setLogLevel(utils::kLogInfo);
    ASSERT_EQ(mgr.setLogFolder(dir.fsPath().string(), 3), 0u);
    const std::string file = mgr.currentLogFile();
    // Opens the file anew on each call, so it sees only what has really left the logger's buffer.
    auto fileText = [&file] {
        std::ifstream in(file);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    };
    // No flush() is called between logging and reading, since that would hide a line still waiting
    // in the buffer. The second round shows that this holds for later lines too, not just the
    // first.
    for (const std::string& line : {std::string("first line"), std::string("second start asked")}) {
        utils::Logger(utils::kLogInfo, "app").printf("%s", line.c_str());
        EXPECT_NE(fileText().find(line), std::string::npos) << "not in the file yet: " << line;
    }
    utils::Logger(utils::kLogWarn, "app").printf("a warning");
    EXPECT_NE(fileText().find("a warning"), std::string::npos);
    mgr.setLogFolder("", 0);
    mgr.setLogLevel(oldLevel);
}

// Below the console level a line goes to the file alone; at or above it, to standard error too.
TEST(LogMgrTest, ConsoleLevelDecidesWhatReachesStandardError) {
    const testing_fakes::TempDir dir("logConsoleTest");
    auto& mgr = utils::LogMgr::instance();
    const int oldLevel = mgr.logLevel();
    mgr.setLogLevel(utils::kLogDebug);
    ASSERT_EQ(mgr.setLogFolder(dir.fsPath().string(), 2), 0u);

    // Capture has to start before the first line is logged and ends after the last, so one string
    // holds the console output of both levels.
    testing::internal::CaptureStderr();
    utils::Logger(utils::kLogWarn, "test").printf("warning with the default console level");
    // From here a warning is below the console level while an error still meets it. The log level
    // stays at debug, so the file goes on receiving both.
    utils::setLogConsoleLevel(utils::kLogError);
    utils::Logger(utils::kLogWarn, "test").printf("warning for the file alone");
    utils::Logger(utils::kLogError, "test").printf("error for both");
    mgr.flush();
    const std::string console = testing::internal::GetCapturedStderr();
    // The console level is set apart from the manager and outlives this test, so it is put back
    // separately from the log level.
    utils::setLogConsoleLevel(utils::kLogWarn);
    const std::string file = mgr.currentLogFile();
    mgr.setLogFolder("", 0);
    mgr.setLogLevel(oldLevel);

    EXPECT_NE(console.find("warning with the default console level"), std::string::npos) << console;
    EXPECT_EQ(console.find("warning for the file alone"), std::string::npos) << console;
    EXPECT_NE(console.find("error for both"), std::string::npos) << console;
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    // The file must hold all three lines, including the one kept off the console. This shows that
    // the console level filters standard error alone.
    for (const char* line : {"warning with the default console level", "warning for the file alone", "error for both"})
        EXPECT_NE(text.str().find(line), std::string::npos) << line;
}
