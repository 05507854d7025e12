// Paths over POSIX calls; text is passed to the kernel as UTF-8 bytes unchanged.
#include "utils/path.h"

#include <cerrno>
#include <cstdio>
#include <sys/stat.h>

namespace utils {

bool path::isExist() const {
    struct stat st;
    return !m_text.empty() && ::stat(m_text.c_str(), &st) == 0;
}

bool path::isFolder() const {
    struct stat st;
    return !m_text.empty() && ::stat(m_text.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string path::getFileNameA() const {
    size_t slash = m_text.find_last_of('/');
    return slash == std::string::npos ? m_text : m_text.substr(slash + 1);
}

std::string path::getExtensionA() const {
    std::string name = getFileNameA();
    size_t dot = name.find_last_of('.');
    // A leading dot names a hidden file, not an extension.
    if (dot == std::string::npos || dot == 0) return {};
    return name.substr(dot + 1);
}

std::string path::getFolderA() const {
    size_t slash = m_text.find_last_of('/');
    if (slash == std::string::npos) return {};
    return slash == 0 ? std::string("/") : m_text.substr(0, slash);
}

path path::replaceFilename(const std::string& fileName) const {
    size_t slash = m_text.find_last_of('/');
    if (slash == std::string::npos) return path(fileName);
    return path(m_text.substr(0, slash + 1) + fileName);
}

path path::join(const std::string& name) const {
    if (m_text.empty()) return path(name);
    if (m_text.back() == '/') return path(m_text + name);
    return path(m_text + "/" + name);
}

SdkError path::rename(const path& target) const {
    if (m_text.empty() || target.m_text.empty()) return err::kIllegalPath;
    // rename(2) replaces an existing file atomically.
    if (::rename(m_text.c_str(), target.m_text.c_str()) != 0) {
        return errno == ENOENT ? err::kNotFound : errno == EACCES || errno == EPERM ? err::kPermission : err::kWriteError;
    }
    return err::kOk;
}

}  // namespace utils
