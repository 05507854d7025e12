// The temporary-file-and-rename writer: a failed write, reservation or rename never
// replaces the target and never leaves the temporary file behind.
#include "utils/safeFileWriter.h"

#include "testing/tempDir.h"

#include <gtest/gtest.h>

#include <csignal>
#include <dirent.h>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Gives each test its own folder holding one target file with known content, so that any change to
// the target and any leftover temporary file can be seen.
class SafeFileWriterTest : public ::testing::Test {
protected:
    void SetUp() override { std::ofstream(m_target.getPathA(), std::ios::binary) << "old content"; }

    // Lists all names in the folder, hidden ones included, so a leftover is found whatever the
    // temporary file is called.
    std::set<std::string> entries() const {
        std::set<std::string> names;
        DIR* d = opendir(m_dir.getPathA().c_str());
        while (dirent* e = readdir(d)) {
            std::string n = e->d_name;
            if (n != "." && n != "..") names.insert(n);
        }
        closedir(d);
        return names;
    }
    std::string content() const {
        std::stringstream s;
        s << std::ifstream(m_target.getPathA(), std::ios::binary).rdbuf();
        return s.str();
    }

    testing_fakes::TempDir m_temp{"safeWriterTest"};
    utils::path m_dir{m_temp.path()};
    // Built from m_dir, which is built from m_temp, so the three must keep this order of
    // declaration.
    utils::path m_target{m_dir.join("target.cfg")};
};

}  // namespace

TEST_F(SafeFileWriterTest, CommitReplacesTargetAndLeavesNoTemporaryFile) {
    {
        // The writer lives in its own block, so the folder is listed after its destructor has run.
        utils::SafeFileWriter w(m_target, 7);
        ASSERT_TRUE(w.isOpen());
        EXPECT_EQ(w.tempPath().getFolderA(), m_dir.getPathA()) << "same folder, so the rename is atomic";
        EXPECT_EQ(content(), "old content") << "the target is untouched until commit";
        // Written back to front: bytes 4 to 6 come first, then 0 to 3, filling the 7 reserved
        // bytes. Offsets, not the order of calls, place the data.
        ASSERT_EQ(w.write(4, "ent", 3), 0u);
        ASSERT_EQ(w.write(0, "new ", 4), 0u);
        ASSERT_EQ(w.commit(), 0u);
    }
    EXPECT_EQ(content(), "new ent");
    EXPECT_EQ(entries(), std::set<std::string>{"target.cfg"});
}

TEST_F(SafeFileWriterTest, FailuresKeepTheTargetAndRemoveTheTemporaryFile) {
    struct Case {
        const char* name;
        bool commit;  // false: the writer is dropped without commit
        bool failWrite;
    };
    for (const Case& c : {Case{"write past the size", true, true}, Case{"dropped without commit", false, false}}) {
        {
            utils::SafeFileWriter w(m_target, 4);
            ASSERT_TRUE(w.isOpen()) << c.name;
            if (c.failWrite) {
                // 2 + 3 is 5, past the reserved size of 4.
                EXPECT_EQ(w.write(2, "abc", 3), err::kOutOfRange) << c.name;
            }
            // This write fits and succeeds, yet it does not clear the earlier failure: the writer
            // remembers it until commit.
            EXPECT_EQ(w.write(0, "abcd", 4), 0u) << c.name;
            if (c.commit) {
                EXPECT_EQ(w.commit(), err::kOutOfRange) << c.name << ": an earlier failed write fails the commit";
            }
        }
        EXPECT_EQ(content(), "old content") << c.name;
        EXPECT_EQ(entries(), std::set<std::string>{"target.cfg"}) << c.name;
    }
}

TEST_F(SafeFileWriterTest, AFailedRenameIsReportedAndCleanedUp) {
    // A non-empty folder at the target path cannot be replaced by a file.
    utils::path folderTarget = m_dir.join("busy");
    ASSERT_EQ(mkdir(folderTarget.getPathA().c_str(), 0755), 0);
    std::ofstream(folderTarget.join("inside").getPathA()) << "x";
    {
        // Opening succeeds because the temporary file lies beside the folder, so the obstacle is
        // met only at the rename in commit.
        utils::SafeFileWriter w(folderTarget, 1);
        ASSERT_TRUE(w.isOpen());
        ASSERT_EQ(w.write(0, "x", 1), 0u);
        EXPECT_NE(w.commit(), 0u);
    }
    EXPECT_TRUE(folderTarget.join("inside").isExist());
    EXPECT_EQ(entries(), (std::set<std::string>{"busy", "target.cfg"}));
}

TEST_F(SafeFileWriterTest, MissingFolderIsNotOpened) {
    utils::SafeFileWriter w(m_dir.join("no/such/target.cfg"), 4);
    EXPECT_FALSE(w.isOpen());
    EXPECT_EQ(w.openError(), err::kNotOpened);
    // On a writer that did not open, write and commit return an error, so a caller who checks only
    // commit still learns of the failure.
    EXPECT_EQ(w.write(0, "abcd", 4), err::kNotOpened);
    EXPECT_EQ(w.commit(), err::kNotOpened);
}

TEST_F(SafeFileWriterTest, NoRoomIsAnErrorNotACrash) {
    // A file-size limit stands in for a full disk (root is not stopped by permissions).
    // The child reports the writer's code as its exit status.
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        // SIGXFSZ would by default kill the child at the size limit; when it is ignored, the
        // system call fails with an error that the writer can report.
        signal(SIGXFSZ, SIG_IGN);
        struct rlimit lim = {4096, 4096};
        setrlimit(RLIMIT_FSIZE, &lim);
        // One megabyte against a limit of 4096 bytes. The shortage may show when the file is
        // opened or at commit, so the next line takes the code from whichever failed.
        utils::SafeFileWriter w(m_target, 1 << 20);
        SdkError e = w.isOpen() ? w.commit() : w.openError();
        // _exit runs no destructors, so the child neither removes the folder it shares with the
        // parent nor cleans up through the writer's destructor. The temporary file must already be
        // gone by then for the last check to hold.
        _exit(e == err::kWriteError ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status)) << "killed by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(content(), "old content");
    EXPECT_EQ(entries(), std::set<std::string>{"target.cfg"});
}

// A private file is created with its final permissions: there is no moment, before or after the
// rename, at which another user could open the temporary file or the target.
TEST_F(SafeFileWriterTest, PermissionBitsAreThoseOfTheTemporaryFile) {
    // Masks out the file type and keeps the permission bits with setuid, setgid and sticky.
    auto modeOf = [](const utils::path& p) {
        struct stat st {};
        EXPECT_EQ(stat(p.getPathA().c_str(), &st), 0) << p.getPathA();
        return static_cast<unsigned>(st.st_mode & 07777);
    };
    // A fixed umask makes the expected modes independent of the environment. 022 takes write
    // permission from group and others; 0600 has no such bits to lose.
    const mode_t oldMask = umask(022);
    struct Case {
        const char* name;
        unsigned mode;
        unsigned expected;
    } cases[] = {
        {"private", utils::wo_mmfile::kPrivateMode, 0600},
        {"default less the umask", utils::wo_mmfile::kDefaultMode, 0644},
    };
    // Both cases replace the same target. The first leaves it at 0600 and the second must end at
    // 0644, so the mode comes from the new file and not from the one replaced.
    for (const Case& c : cases) {
        utils::SafeFileWriter w(m_target, 3, c.mode);
        ASSERT_TRUE(w.isOpen()) << c.name;
        EXPECT_EQ(modeOf(w.tempPath()), c.expected) << c.name << ": temporary file";
        ASSERT_EQ(w.write(0, "new", 3), 0u);
        ASSERT_EQ(w.commit(), 0u);
        EXPECT_EQ(modeOf(m_target), c.expected) << c.name << ": target";
    }
    // The umask belongs to the whole process, so later tests would inherit the changed one.
    umask(oldMask);
}
