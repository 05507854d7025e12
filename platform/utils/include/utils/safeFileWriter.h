// Replaces a file in one step: the content goes to a fresh temporary file beside the
// target, is flushed to the device and only then renamed over the target. A write or a
// rename that fails leaves the target as it was and removes the temporary file.
#pragma once

#include "utils/nonCopyable.h"
#include "utils/path.h"
#include "utils/sdkError.h"
#include "utils/wo_mmfile.h"

#include <cstddef>

namespace utils {

class SafeFileWriter : NonCopyable {
public:
    // Creates the temporary file for target with room for size bytes; see openError(). The
    // file, and so the target after commit(), gets the permission bits `mode` (see wo_mmfile):
    // a private file is never readable by others, not even for the moment before the rename.
    SafeFileWriter(const path& target, size_t size, unsigned mode = wo_mmfile::kDefaultMode);
    // Without a successful commit() the temporary file is removed and the target untouched.
    ~SafeFileWriter();

    bool isOpen() const { return m_file.isOpen(); }
    // Why the temporary file is not open: kNotOpened (cannot create) or kWriteError (no room).
    SdkError openError() const { return m_openError; }

    SdkError write(size_t offset, const void* data, size_t n);
    // Flushes, closes and renames over the target. Any failure (including one of an earlier
    // write) is returned and the target keeps its old content.
    SdkError commit();

    const path& tempPath() const { return m_temp; }

private:
    void removeTemp();

    path m_target;
    path m_temp;
    wo_mmfile m_file;
    SdkError m_openError = err::kOk;
    SdkError m_writeError = err::kOk;  // the first failed write, so commit() never publishes a hole
    bool m_tempExists = false;
};

}  // namespace utils
