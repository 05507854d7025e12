// Paths over POSIX calls; text is passed to the kernel as UTF-8 bytes unchanged.
#include "utils/path.h"

#include "utils/codec.h"

#include <dirent.h>
#include <fnmatch.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <memory>

namespace utils {

// Cuts and joins path text at '/' and runs file-system calls on the result. The text methods never
// look at the disk, so they also work for paths that do not exist yet. mkdir and rm share one
// translation of errno into SdkError, while rename has its own shorter one. Listing a folder
// builds each child through join, so the children carry the folder's text in front.
bool path::isExist() const {
    struct stat st;
    return !m_text.empty() && ::stat(m_text.c_str(), &st) == 0;
}

bool path::isFolder() const {
    struct stat st;
    return !m_text.empty() && ::stat(m_text.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Text that ends in '/' has an empty file name.
std::string path::getFileNameA() const {
    size_t slash = m_text.find_last_of('/');
    return slash == std::string::npos ? m_text : m_text.substr(slash + 1);
}

std::string path::getExtensionA() const {
    std::string name = getFileNameA();
    size_t dot = name.find_last_of('.');
    // A leading dot names a hidden file, not an extension.
    if (dot == std::string::npos || dot == 0) return {};
    // Only the last dot counts: "a.tar.gz" gives "gz", and "name." gives an empty text.
    return name.substr(dot + 1);
}

std::string path::getFolderA() const {
    size_t slash = m_text.find_last_of('/');
    if (slash == std::string::npos) return {};
    // A file directly under the root, such as "/etc", has the folder "/" and not an empty text,
    // which stands for a path without any slash.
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

namespace {

SdkError fromErrno(int code) {
    switch (code) {
    case ENOENT: return err::kNotFound;
    case EACCES:
    case EPERM:
    case EROFS: return err::kPermission;
    case ENOTDIR:
    case ENAMETOOLONG: return err::kIllegalPath;
    default: return err::kWriteError;
    }
}

}  // namespace

SdkError path::mkdir() const {
    if (m_text.empty()) return err::kIllegalPath;
    // Create each level from the top; a level that exists already (made by us or by someone
    // else meanwhile) is fine as long as it is a folder.
    for (size_t end = m_text.find('/', 1);; end = m_text.find('/', end + 1)) {
        // For "/a/b" the levels are "/a" and "/a/b"; in the last round end is npos and substr
        // takes the whole text. A level that ends in '/' comes from the root or a doubled slash
        // and needs no call of its own.
        const std::string level = m_text.substr(0, end);
        if (!level.empty() && level.back() != '/' && ::mkdir(level.c_str(), 0777) != 0 && errno != EEXIST)
            return fromErrno(errno);
        if (end == std::string::npos) break;
    }
    // EEXIST was passed over in the loop, so a plain file that holds the final name is noticed
    // only here.
    return isFolder() ? err::kOk : err::kAlreadyExists;
}

SdkError path::rm() const {
    if (m_text.empty()) return err::kIllegalPath;
    // remove deletes a file or an empty folder; a folder with entries fails and ends up as
    // kWriteError.
    return ::remove(m_text.c_str()) == 0 ? err::kOk : fromErrno(errno);
}

std::vector<path> path::getChildrenPaths(const std::string& pattern) const {
    std::vector<path> children;
    std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(m_text.c_str()), ::closedir);
    if (!dir) return children;
    while (const dirent* entry = ::readdir(dir.get())) {
        const std::string name = entry->d_name;
        if (name == "." || name == "..") continue;
        // With FNM_PERIOD a leading dot must be matched by a dot in the pattern, so "*" leaves
        // hidden entries out.
        if (::fnmatch(pattern.c_str(), name.c_str(), FNM_PERIOD) == 0) children.push_back(join(name));
    }
    return children;
}

path path::currentFolder() {
    std::string buffer(4096, '\0');
    // Going through c_str cuts the text at the terminator; the buffer itself would bring along its
    // padding of zeros.
    return ::getcwd(buffer.data(), buffer.size()) ? path(buffer.c_str()) : path();
}

}  // namespace utils

namespace utils {

std::wstring path::getPathW() const {
    std::wstring wide;
    if (codec::utf82Unicode(m_text, wide) == 0) return wide;
    wide.clear();
    // Text that does not convert is widened byte by byte; unsigned char keeps bytes from 0x80 up
    // from turning negative.
    for (unsigned char byte : m_text) wide.push_back(wchar_t(byte));
    return wide;
}

}  // namespace utils
