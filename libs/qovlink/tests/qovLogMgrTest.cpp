// The log folder's clean-up on a temporary folder: how many date-named files stay, and that
// every other name is left alone.
#include "qovlink/qovDirMgr.h"
#include "qovlink/qovLogMgr.h"

#include "testing/tempDir.h"

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

namespace fs = std::filesystem;

namespace {

// Names that are no day's log file, though some come close.
const char* const kForeignNames[] = {
    "2024010.txt",   // 11 characters
    "202401011.txt", // 13 characters
    "notes.txt",     // no number
    "x2024010.txt",  // 12 characters, no leading number
    "2024010a.txt",  // leading number too small
    "19991231.txt",  // before the dates the SDK writes
    "20000000.txt",  // the lower bound itself
    "30000101.txt",  // beyond the upper bound
    "20240101.log",  // another extension
};

class LogMgrTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_savedLogs = QovDirMgr::logPath();
        QovDirMgr::setLogPath(m_logs.path());
        makeFiles();
    }
    void TearDown() override { QovDirMgr::setLogPath(m_savedLogs); }

    // Ten days of log files, 20240101.txt to 20240110.txt, and the foreign names.
    void makeFiles() {
        for (int day = 1; day <= 10; ++day) touch("202401" + std::string(day < 10 ? "0" : "") + std::to_string(day) + ".txt");
        for (const char* name : kForeignNames) touch(name);
    }

    void touch(const std::string& name) { std::ofstream(m_logs.file(name)) << "log\n"; }
    std::set<std::string> datedLeft() const {
        std::set<std::string> names;
        for (const auto& entry : fs::directory_iterator(m_logs.fsPath())) {
            const std::string name = entry.path().filename();
            const bool day = name.size() == 12 && name.rfind("202401", 0) == 0 && std::isdigit(name[6]) &&
                             std::isdigit(name[7]) && name.substr(8) == ".txt";
            if (day) names.insert(name);
        }
        return names;
    }
    void expectForeignNamesKept() const {
        for (const char* name : kForeignNames) EXPECT_TRUE(fs::exists(m_logs.file(name))) << name;
    }

    testing_fakes::TempDir m_logs{"qovLogMgrTest"};
    utils::path m_savedLogs;
};

}  // namespace

TEST_F(LogMgrTest, KeepsTheNewestDatedFilesAndNothingElseIsTouched) {
    struct Case {
        int keep;
        std::set<std::string> left;
    };
    const Case cases[] = {
        {7, {"20240104.txt", "20240105.txt", "20240106.txt", "20240107.txt", "20240108.txt", "20240109.txt",
             "20240110.txt"}},
        {1, {"20240110.txt"}},
        {0, {}},
    };
    for (const Case& c : cases) {
        makeFiles();
        QovLogMgr::instance()->init(c.keep);
        EXPECT_EQ(datedLeft(), c.left) << "keep " << c.keep;
        expectForeignNamesKept();
    }
}

TEST_F(LogMgrTest, ANegativeCountOrEnoughRoomDeletesNothing) {
    for (int keep : {-1, 10, 11}) {
        QovLogMgr::instance()->init(keep);
        EXPECT_EQ(datedLeft().size(), 10u) << "keep " << keep;
    }
    expectForeignNamesKept();
}

TEST_F(LogMgrTest, EachRunCleansWithTheLastCountAndAMissingFolderIsNoError) {
    QovLogMgr::instance()->init(9);
    EXPECT_EQ(datedLeft().size(), 9u);
    const int64_t daily = QovLogMgr::instance()->taskId();
    EXPECT_GT(daily, 0) << "the daily clean-up is scheduled";
    QovLogMgr::instance()->init(9);
    EXPECT_EQ(QovLogMgr::instance()->taskId(), daily) << "and only once";
    touch("20240111.txt");
    QovLogMgr::instance()->scheduleClearLog();
    EXPECT_EQ(datedLeft(), (std::set<std::string>{"20240103.txt", "20240104.txt", "20240105.txt", "20240106.txt",
                                                   "20240107.txt", "20240108.txt", "20240109.txt", "20240110.txt",
                                                   "20240111.txt"}));

    QovDirMgr::setLogPath(m_logs.file("missing"));
    QovLogMgr::instance()->scheduleClearLog();
    EXPECT_FALSE(fs::exists(m_logs.file("missing")));
}
