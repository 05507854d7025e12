// Temporary-file-and-rename writer.
#include "utils/safeFileWriter.h"

#include <cstdio>
#include <fcntl.h>
#include <random>
#include <unistd.h>

namespace utils {

namespace {

// The temporary file is "<target name>.<random>.tmp" in the target's folder: in the same
// file system (so the rename is atomic), and not a fixed name that a planted link could
// redirect. It is created with O_EXCL, so an existing entry of that name is never reused.
constexpr int kTempNameAttempts = 16;

std::string randomSuffix() {
    static thread_local std::mt19937_64 gen{std::random_device{}()};
    char buf[17];
    std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(gen()));
    return buf;
}

// Makes the rename itself durable; best effort, the data is already safe.
void syncFolder(const path& file) {
    std::string folder = file.getFolderA();
    int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

}  // namespace

SafeFileWriter::SafeFileWriter(const path& target, size_t size, unsigned mode) : m_target(target) {
    m_openError = err::kNotOpened;
    if (target.getFileNameA().empty()) return;
    for (int attempt = 0; attempt < kTempNameAttempts; ++attempt) {
        m_temp = target.replaceFilename(target.getFileNameA() + "." + randomSuffix() + ".tmp");
        m_openError = m_file.open(m_temp, size, /*exclusive=*/true, mode);
        if (m_openError == err::kOk) {
            m_tempExists = true;
            return;
        }
        if (m_openError == err::kWriteError) {
            // Created but no room: ours to remove.
            m_tempExists = true;
            removeTemp();
            return;
        }
        if (!m_temp.isExist()) return;  // not a name clash: the folder is missing or closed
    }
}

SafeFileWriter::~SafeFileWriter() {
    m_file.discard();
    removeTemp();
}

SdkError SafeFileWriter::write(size_t offset, const void* data, size_t n) {
    if (!m_file.isOpen()) return m_openError ? m_openError : err::kNotOpened;
    SdkError e = m_file.write(offset, data, n);
    if (e && !m_writeError) m_writeError = e;
    return e;
}

SdkError SafeFileWriter::commit() {
    if (!m_file.isOpen()) {
        removeTemp();
        return m_openError ? m_openError : err::kNotOpened;
    }
    if (m_writeError) {
        m_file.discard();
        removeTemp();
        return m_writeError;
    }
    SdkError e = m_file.close();
    if (e == err::kOk) e = m_temp.rename(m_target);
    if (e) {
        removeTemp();
        return e;
    }
    m_tempExists = false;
    syncFolder(m_target);
    return err::kOk;
}

void SafeFileWriter::removeTemp() {
    if (m_tempExists) ::unlink(m_temp.getPathA().c_str());
    m_tempExists = false;
}

}  // namespace utils
