// Fixed-size write-only file over open/posix_fallocate/pwrite/fsync.
#include "utils/wo_mmfile.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace utils {

// Writes a file whose length is fixed when it is opened. open first drops any file still held,
// then stores the descriptor and size once the space is reserved. write fills byte ranges inside
// that size in any order, and close flushes to disk and reports failure. discard closes with
// neither flush nor result. A descriptor of -1 means no file is open.
SdkError wo_mmfile::open(const path& file, size_t size, bool exclusive, unsigned mode) {
    discard();
    int flags = O_WRONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW | (exclusive ? O_EXCL : O_TRUNC);
    int fd = ::open(file.getPathA().c_str(), flags, static_cast<mode_t>(mode));
    if (fd < 0) return err::kNotOpened;
    if (size > 0) {
        // posix_fallocate returns its error number instead of setting errno, so rc is tested
        // directly.
        int rc = ::posix_fallocate(fd, 0, static_cast<off_t>(size));
        // File systems without preallocation only get the size; pwrite still reports ENOSPC.
        if (rc == EOPNOTSUPP || rc == ENOSYS || rc == EINVAL) {
            rc = ::ftruncate(fd, static_cast<off_t>(size)) == 0 ? 0 : errno;
        }
        if (rc != 0) {
            ::close(fd);
            return err::kWriteError;
        }
    }
    m_fd = fd;
    m_size = size;
    return err::kOk;
}

SdkError wo_mmfile::write(size_t offset, const void* data, size_t n) {
    if (m_fd < 0) return err::kNotOpened;
    // Subtracting avoids the wrap that offset + n could cause: with size 100, offset 90 and n 20,
    // 20 > 10 is refused.
    if (offset > m_size || n > m_size - offset) return err::kOutOfRange;
    const char* p = static_cast<const char*>(data);
    while (n > 0) {
        ssize_t done = ::pwrite(m_fd, p, n, static_cast<off_t>(offset));
        if (done < 0 && errno == EINTR) continue;
        // Zero progress counts as failure too, otherwise the loop might never end.
        if (done <= 0) return err::kWriteError;
        p += done;
        offset += static_cast<size_t>(done);
        n -= static_cast<size_t>(done);
    }
    return err::kOk;
}

SdkError wo_mmfile::close() {
    if (m_fd < 0) return err::kNotOpened;
    bool ok = ::fsync(m_fd) == 0;
    // ::close stands left of && so that it runs even when fsync failed.
    ok = ::close(m_fd) == 0 && ok;
    m_fd = -1;
    m_size = 0;
    return ok ? err::kOk : err::kWriteError;
}

void wo_mmfile::discard() {
    if (m_fd >= 0) ::close(m_fd);
    m_fd = -1;
    m_size = 0;
}

}  // namespace utils
