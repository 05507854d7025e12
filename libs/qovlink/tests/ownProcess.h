// Cases that check what happens first in a process (the SDK's first use, the first names of a
// process-wide registry) need a process of their own; the helper gives them one wherever they run.
#pragma once

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <set>
#include <string>

namespace qov_test {

// True when the calling case may run here: it is the only case this process runs and has not
// run in it before (a repeated run keeps the process). Otherwise the case runs again alone in a
// new process of this program, whose outcome becomes the case's, and the caller returns.
inline bool aloneInThisProcess() {
    const testing::UnitTest& unit = *testing::UnitTest::GetInstance();
    const testing::TestInfo& test = *unit.current_test_info();
    const std::string name = std::string(test.test_suite_name()) + "." + test.name();
    static std::set<std::string> ranHere;
    if (unit.test_to_run_count() == 1 && ranHere.insert(name).second) return true;
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    const std::string command = "'" + self + "' --gtest_filter=" + name + " 2>&1";
    FILE* child = ::popen(command.c_str(), "r");
    if (child == nullptr) {
        ADD_FAILURE() << "cannot start " << command;
        return false;
    }
    std::string output;
    char chunk[4096];
    for (size_t n; (n = std::fread(chunk, 1, sizeof chunk, child)) > 0;) output.append(chunk, n);
    const int status = ::pclose(child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << name << " alone in a process:\n" << output;
    return false;
}

}  // namespace qov_test
