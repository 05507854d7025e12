// The one main of a program that holds several test classes (app_add_test's GROUP). The program
// starts once: its libraries are loaded and relocated and its application object is made; then
// each class runs, by name, in a child process of its own forked from that start, so that no
// class sees what an earlier one left in the process (singletons, settings, windows), and the
// leak check runs at each child's exit as it ran at each program's. Each class gets a settings
// folder of its own below the program's.
//
//   program                      runs every class
//   program -classes             lists the classes
//   program <Class> [options]    runs one class; the options are QtTest's (-functions, a
//                                function's name, -v2 ...)
#include "foundation/tests/appTestMain.h"

#include <QDir>

#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace app_test {

namespace {

std::vector<std::pair<std::string, GroupRun>>& members()
{
    static std::vector<std::pair<std::string, GroupRun>> list;
    return list;
}

// Threads do not survive a fork; the start must not have made any.
int threadCount()
{
    return int(QDir("/proc/self/task").entryList(QDir::Dirs | QDir::NoDotAndDotDot).size());
}

}  // namespace

void registerInGroup(const char* className, GroupRun run)
{
    members().emplace_back(className, run);
}

}  // namespace app_test

int main(int argc, char** argv)
{
    auto& members = app_test::members();
    std::sort(members.begin(), members.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });

    if (argc == 2 && std::strcmp(argv[1], "-classes") == 0) {
        for (const auto& member : members)
            std::printf("%s\n", member.first.c_str());
        return 0;
    }
    // The class asked for, if any: the first argument, when it names one.
    const char* only = nullptr;
    if (argc >= 2) {
        for (const auto& member : members) {
            if (member.first == argv[1])
                only = argv[1];
        }
        if (only == nullptr && argv[1][0] != '-') {
            std::fprintf(stderr, "No test class %s in this program (-classes lists them)\n", argv[1]);
            return 2;
        }
    }
    // QtTest's own arguments go to the class asked for, or to every class.
    std::vector<char*> testArgs{argv[0]};
    for (int i = only != nullptr ? 2 : 1; i < argc; ++i)
        testArgs.push_back(argv[i]);
    testArgs.push_back(nullptr);

    static int appArgc = 1;
    new CApp(appArgc, argv);
    if (app_test::threadCount() != 1) {
        std::fprintf(stderr, "The start made %d threads; the classes cannot be forked from it\n",
                     app_test::threadCount());
        return 2;
    }

    const QByteArray settingsBase = qgetenv("XDG_CONFIG_HOME");
    int failed = 0;
    for (const auto& member : members) {
        if (only != nullptr && member.first != only)
            continue;
        std::fflush(nullptr);
        const pid_t child = fork();
        if (child < 0) {
            std::perror("fork");
            return 2;
        }
        if (child == 0) {
            // A child whose program was stopped (ctest's time-out) goes with it.
            prctl(PR_SET_PDEATHSIG, SIGKILL);
            if (getppid() == 1)
                std::_Exit(2);
            if (!settingsBase.isEmpty()) {
                const QByteArray folder = settingsBase + '/' + QByteArray(member.first.c_str());
                QDir().mkpath(QString::fromLocal8Bit(folder));
                qputenv("XDG_CONFIG_HOME", folder);
            }
            const int result = member.second(int(testArgs.size()) - 1, testArgs.data());
            std::fflush(nullptr);
            std::exit(std::min(result, 127));
        }
        int status = 0;
        while (waitpid(child, &status, 0) < 0) {
            if (errno != EINTR) {
                std::perror("waitpid");
                return 2;
            }
        }
        if (WIFEXITED(status) && WEXITSTATUS(status) == 0)
            continue;
        ++failed;
        if (WIFEXITED(status))
            std::fprintf(stderr, "%s: exit code %d\n", member.first.c_str(), WEXITSTATUS(status));
        else if (WIFSIGNALED(status))
            std::fprintf(stderr, "%s: ended by signal %d\n", member.first.c_str(), WTERMSIG(status));
    }
    return std::min(failed, 127);
}
