// Runs one step in a forked child and reports its result code with the processor time and the
// resident memory the step took, so a test can bound what a read costs without its own
// process (or the sanitizers' bookkeeping of earlier tests) blurring the figures.
#pragma once

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstring>

namespace testing_fakes {

struct ChildCost {
    bool ran = false;        // false when the child could not be made or ended abnormally
    uint32_t code = 0;       // what the step returned
    double cpuSeconds = 0;   // user and system time of the step
    size_t grownBytes = 0;   // resident peak of the step beyond what the child held at its start
};

namespace child_detail {
inline size_t statusKb(const char* field) {
    FILE* f = std::fopen("/proc/self/status", "r");
    if (!f) return 0;
    char line[256];
    size_t kb = 0;
    const size_t n = std::strlen(field);
    while (std::fgets(line, sizeof line, f))
        if (std::strncmp(line, field, n) == 0 && std::sscanf(line + n, ": %zu kB", &kb) == 1) break;
    std::fclose(f);
    return kb;
}
inline double cpuSeconds() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) + double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}
}  // namespace child_detail

// step: a callable returning a uint32_t code. The child's peak starts at its resident size on
// leaving fork (the kernel starts a new process's high-water mark there).
template <class Step>
ChildCost measureInChild(Step step) {
    ChildCost cost;
    int fds[2];
    if (pipe(fds) != 0) return cost;
    const pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        const size_t baseKb = child_detail::statusKb("VmRSS");
        const double cpu0 = child_detail::cpuSeconds();
        ChildCost mine;
        mine.code = step();
        mine.cpuSeconds = child_detail::cpuSeconds() - cpu0;
        const size_t peakKb = child_detail::statusKb("VmHWM");
        mine.grownBytes = peakKb > baseKb ? (peakKb - baseKb) << 10 : 0;
        mine.ran = true;
        const bool written = write(fds[1], &mine, sizeof mine) == ssize_t(sizeof mine);
        _exit(written ? 0 : 1);
    }
    close(fds[1]);
    if (pid > 0) {
        ChildCost got;
        const bool read = ::read(fds[0], &got, sizeof got) == ssize_t(sizeof got);
        int status = 0;
        if (waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0 && read) cost = got;
    }
    close(fds[0]);
    return cost;
}

}  // namespace testing_fakes
