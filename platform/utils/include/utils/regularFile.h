// Opening a file that must be a plain file for reading.
#pragma once

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace utils {

// Opens name read-only and returns its descriptor, or -1 when it cannot be opened or is not
// a regular file. Opened non-blocking, so that a FIFO or a device named by a caller's path
// cannot hold the caller in open(2); it is refused afterwards. The file's status goes to
// status when given.
inline int openRegularFile(const char* name, struct stat* status = nullptr) {
    const int fd = ::open(name, O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) return -1;
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return -1;
    }
    if (status) *status = st;
    return fd;
}

}  // namespace utils
