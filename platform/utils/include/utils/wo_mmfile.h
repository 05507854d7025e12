// A write-only file of a size fixed when it is opened, written at explicit offsets.
// Writes go through pwrite rather than a shared mapping: on a full disk or over a file
// size limit a mapping would fault (SIGBUS) where pwrite returns an error.
#pragma once

#include "utils/nonCopyable.h"
#include "utils/path.h"
#include "utils/sdkError.h"

#include <cstddef>

namespace utils {

class wo_mmfile : NonCopyable {
public:
    // Readable and writable by everyone the umask allows; kPrivateMode for the owner only.
    static constexpr unsigned kDefaultMode = 0666;
    static constexpr unsigned kPrivateMode = 0600;

    wo_mmfile() = default;
    ~wo_mmfile() { discard(); }

    // Creates the file (exclusive: fails when anything, a link included, exists at the path;
    // otherwise an existing file is truncated) and reserves exactly size bytes, so that running
    // out of space shows here. kNotOpened when it cannot be created, kWriteError when the
    // space cannot be reserved (the file is then closed but left on disk for the caller).
    // A created file gets the permission bits `mode`, less the process's umask.
    SdkError open(const path& file, size_t size, bool exclusive = false, unsigned mode = kDefaultMode);
    // Writes n bytes at offset; kOutOfRange past the size given to open, kWriteError on I/O failure.
    SdkError write(size_t offset, const void* data, size_t n);
    // Flushes the data to the device and closes; kWriteError when that fails.
    SdkError close();
    // Closes without flushing.
    void discard();

    bool isOpen() const { return m_fd >= 0; }
    size_t size() const { return m_size; }

private:
    int m_fd = -1;
    size_t m_size = 0;
};

}  // namespace utils
