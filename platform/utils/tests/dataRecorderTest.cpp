// Record files of marked contents: paths confined to the records folder, duplicates refused,
// the file kept across recorders unless overwritten, and the daily reset.
#include "utils/dataRecorder.h"

#include "testing/tempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Runs recorders against a records folder inside a temporary directory and compares the resulting
// files byte for byte. The folder is a static setting of dataRecorder, so the fixture sets it
// before each test and clears it afterwards. Tests open a recorder through init, add contents with
// testAndRecord and look at the file with read. Several open a second recorder on the same file to
// show what survives in it. The last test uses no fixture, as it keeps its records in memory.
class DataRecorderTest : public ::testing::Test {
protected:
    void SetUp() override { utils::dataRecorder::setRecordsFolder(m_records); }
    void TearDown() override { utils::dataRecorder::setRecordsFolder(utils::path()); }

    // A file that cannot be opened reads as an empty string, so a missing file shows up as a
    // mismatch in the caller.
    std::string read(const std::string& name) const {
        std::ifstream in(m_records.join(name).getPathA(), std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    SdkError init(utils::dataRecorder& r, const std::string& file, bool dupCheck = true, bool overwrite = false) {
        // The flags are, in order: keep a file, prefix the time, check duplicates, overwrite,
        // reset daily. Without the daily reset the TimeDate is just a placeholder.
        return r.initialize(true, false, dupCheck, overwrite, false, utils::TimeDate(), utils::path(file));
    }

    // Declaration order matters: m_dir is built from m_temp, and m_records from m_dir.
    testing_fakes::TempDir m_temp{"dataRecorderTest"};
    utils::path m_dir{m_temp.path()};
    utils::path m_records{m_dir.join("records")};
};

TEST_F(DataRecorderTest, RecordPathsStayInTheRecordsFolder) {
    // Made by hand because the links below must exist inside it before a recorder runs.
    ASSERT_EQ(::mkdir(m_records.getPathA().c_str(), 0755), 0);
    ASSERT_EQ(::symlink(m_dir.getPathA().c_str(), m_records.join("out").getPathA().c_str()), 0);
    // The temporary stream closes at the end of the statement, so "keep" is on disk before the
    // cases start.
    std::ofstream(m_dir.join("victim.txt").getPathA()) << "keep";
    ASSERT_EQ(::symlink(m_dir.join("victim.txt").getPathA().c_str(), m_records.join("link.txt").getPathA().c_str()), 0);
    struct Case {
        const char* file;
        SdkError expected;
    };
    const Case cases[] = {
        {"codes.txt", 0},
        {"line 2/shift a/codes.txt", 0},
        {"./codes.txt", 0},
        {"", err::kIllegalPath},
        {"/tmp/codes.txt", err::kIllegalPath},
        {"../codes.txt", err::kIllegalPath},
        {"a/../../codes.txt", err::kIllegalPath},
        {"folder/", err::kIllegalPath},
        {"link.txt", err::kAccessFailed},      // a link to a file outside
        {"out/victim.txt", err::kAccessFailed},  // a link to a folder outside
        {"line 2", err::kAccessFailed},          // a folder, not a file
    };
    for (const Case& c : cases) {
        utils::dataRecorder r;
        EXPECT_EQ(init(r, c.file), c.expected) << c.file;
    }
    utils::dataRecorder r;
    ASSERT_EQ(init(r, "line 2/shift a/codes.txt"), 0u);
    EXPECT_EQ(r.testAndRecord(L"A1"), 0u);
    EXPECT_EQ(read("line 2/shift a/codes.txt"), "A1\n");
    // The refused links must also have left their target untouched.
    std::ifstream victim(m_dir.join("victim.txt").getPathA());
    std::string kept;
    victim >> kept;
    EXPECT_EQ(kept, "keep");
}

TEST_F(DataRecorderTest, DuplicatesAreRefusedAcrossRecordersUnlessOverwritten) {
    {
        // The inner scope ends this recorder, so the next one can learn of SN-001 and SN-002 from
        // the file alone.
        utils::dataRecorder r;
        ASSERT_EQ(init(r, "codes.txt"), 0u);
        EXPECT_EQ(r.testAndRecord(L"SN-001"), 0u);
        EXPECT_EQ(r.testAndRecord(L"SN-002"), 0u);
        EXPECT_EQ(r.testAndRecord(L"SN-001"), err::kAlreadyExists);
        EXPECT_TRUE(r.isExist(L"SN-002"));
    }
    EXPECT_EQ(read("codes.txt"), "SN-001\nSN-002\n");
    utils::dataRecorder again;
    ASSERT_EQ(init(again, "codes.txt"), 0u);
    EXPECT_EQ(again.testAndRecord(L"SN-002"), err::kAlreadyExists) << "the file's contents count";
    utils::dataRecorder fresh;
    ASSERT_EQ(init(fresh, "codes.txt", true, /*overwrite=*/true), 0u);
    // SN-002 is accepted again because overwriting dropped the old records, not just the check.
    EXPECT_EQ(fresh.testAndRecord(L"SN-002"), 0u);
    EXPECT_EQ(read("codes.txt"), "SN-002\n");
    utils::dataRecorder noCheck;
    ASSERT_EQ(init(noCheck, "codes.txt", /*dupCheck=*/false), 0u);
    // Without the check the same content is appended to what the file already holds.
    EXPECT_EQ(noCheck.testAndRecord(L"SN-002"), 0u);
    EXPECT_EQ(read("codes.txt"), "SN-002\nSN-002\n");
}

TEST_F(DataRecorderTest, LinesKeepOneContentEachWithTheirTime) {
    utils::dataRecorder r;
    // A fixed clock makes the time prefix predictable.
    r.setClock([] { return utils::TimeDate(2026, 3, 4, 5, 6, 7); });
    ASSERT_EQ(r.initialize(true, true, true, false, false, utils::TimeDate(), utils::path("timed.txt")), 0u);
    EXPECT_EQ(r.testAndRecord(L"two\nlines\twith tab \\"), 0u);
    EXPECT_EQ(r.testAndRecord(L"\u00e9t\u00e9"), 0u);
    // A real tab parts the time from the content. Newline, tab and backslash inside the content
    // are escaped as \\n, \\t and a doubled backslash, so one record stays on one line.
    EXPECT_EQ(read("timed.txt"), "2026-03-04 05:06:07\ttwo\\nlines\\twith tab \\\\\n2026-03-04 05:06:07\t\xc3\xa9t\xc3\xa9\n");
    utils::dataRecorder again;
    // This recorder does not write times itself, yet it must skip the prefix and undo the escapes
    // to find the contents.
    ASSERT_EQ(init(again, "timed.txt"), 0u);
    EXPECT_TRUE(again.isExist(L"two\nlines\twith tab \\"));
    EXPECT_TRUE(again.isExist(L"\u00e9t\u00e9"));
}

TEST_F(DataRecorderTest, TheRecordsStartOverAtTheResetTimeOfEachDay) {
    utils::TimeDate clock(2026, 3, 4, 7, 0, 0);
    utils::dataRecorder r;
    // Captures by reference, so assigning to clock moves the recorder's time.
    r.setClock([&] { return clock; });
    // The reset time lies years before the clock's date; its 8:00 is what matters here.
    ASSERT_EQ(r.initialize(true, false, true, false, true, utils::TimeDate(2000, 1, 1, 8, 0, 0), utils::path("day.txt")),
              0u);
    EXPECT_EQ(r.testAndRecord(L"A"), 0u);
    clock = utils::TimeDate(2026, 3, 4, 7, 59, 59);
    EXPECT_EQ(r.testAndRecord(L"A"), err::kAlreadyExists);
    clock = utils::TimeDate(2026, 3, 4, 8, 0, 1);
    // The query alone must notice that 8:00 has passed, before any new record is added.
    EXPECT_FALSE(r.isExist(L"A"));
    EXPECT_EQ(r.testAndRecord(L"A"), 0u);
    EXPECT_EQ(read("day.txt"), "A\n");
    clock = utils::TimeDate(2026, 3, 5, 7, 0, 0);
    EXPECT_EQ(r.testAndRecord(L"A"), err::kAlreadyExists) << "the next reset is at 8:00 the next day";
}

TEST_F(DataRecorderTest, AFailedWriteRecordsNothing) {
    utils::dataRecorder r;
    ASSERT_EQ(init(r, "codes.txt"), 0u);
    ASSERT_EQ(r.testAndRecord(L"A"), 0u);
    // A folder in the file's place: the new file cannot replace it.
    const std::string file = m_records.join("codes.txt").getPathA();
    ASSERT_EQ(::unlink(file.c_str()), 0);
    ASSERT_EQ(::mkdir(file.c_str(), 0755), 0);
    // A folder with something in it cannot be replaced by a rename, even where an empty one could.
    std::ofstream(file + "/inside") << "x";
    EXPECT_NE(r.testAndRecord(L"B"), 0u);
    // The failed content must not stay in memory, or the retry below would be refused as a
    // duplicate.
    EXPECT_FALSE(r.isExist(L"B"));
    std::filesystem::remove_all(file);
    EXPECT_EQ(r.testAndRecord(L"B"), 0u);
    // A is back although its file was deleted, so the recorder writes its whole contents and does
    // not merely append.
    EXPECT_EQ(read("codes.txt"), "A\nB\n");
}

TEST(DataRecorderMemory, WithoutAFileRecordsAreKeptInMemory) {
    utils::dataRecorder r;
    // "/anything" would be refused as an absolute path if a file were wanted; without one it is
    // ignored.
    ASSERT_EQ(r.initialize(false, false, true, false, false, utils::TimeDate(), utils::path("/anything")), 0u);
    EXPECT_EQ(r.testAndRecord(L"A"), 0u);
    EXPECT_EQ(r.testAndRecord(L"A"), err::kAlreadyExists);
    EXPECT_TRUE(r.file().empty());
}

}  // namespace
