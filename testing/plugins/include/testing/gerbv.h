// gerbv, the Gerber viewer the Gerber tests and benchmark use as a reference reader: run with
// its output thrown away, where the Debian package puts it.
#pragma once

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

extern char** environ;

namespace testing_plugins {

constexpr const char* kGerbv = "/usr/bin/gerbv";

inline bool gerbvInstalled() { return access(kGerbv, X_OK) == 0; }

// Runs gerbv with args (after the program name) and waits for it; true when it exits with 0.
// With hugePages its heap takes transparent huge pages where the system gives them on request:
// a picture of 8000 pixels square is a quarter of a gigabyte that gerbv touches page by page,
// and its 4 KiB page faults took as much time as drawing it (the picture is the same).
inline bool runGerbv(std::vector<std::string> args, bool hugePages = false) {
    args.insert(args.begin(), kGerbv);
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::string tunables = "GLIBC_TUNABLES=glibc.malloc.hugetlb=1";
    std::vector<char*> env;
    for (char** e = environ; *e; ++e) {
        if (hugePages && std::strncmp(*e, "GLIBC_TUNABLES=", 15) == 0) {
            tunables = std::string(*e) + ":glibc.malloc.hugetlb=1";
            continue;
        }
        env.push_back(*e);
    }
    if (hugePages) env.push_back(tunables.data());
    env.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int rc = posix_spawn(&pid, kGerbv, &actions, nullptr, argv.data(), env.data());
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) return false;
    int status = 0;
    pid_t waited = 0;
    do {
        waited = waitpid(pid, &status, 0);
    } while (waited < 0 && errno == EINTR);
    if (waited != pid) return false;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace testing_plugins
