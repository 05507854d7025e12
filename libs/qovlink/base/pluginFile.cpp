// Checked opening of plug-in libraries.
#include "pluginFile.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <fnmatch.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>

namespace qovlink {

namespace {

// Code may come only from what this user or root owns and no one else can write.
bool ownedSafely(const struct stat& st, std::string& reason) {
    if (st.st_uid != geteuid() && st.st_uid != 0) {
        reason = "owned by another user";
        return false;
    }
    if (st.st_mode & (S_IWGRP | S_IWOTH)) {
        reason = "writable by group or others";
        return false;
    }
    return true;
}

// Closes the descriptor when the scope ends, unless kept.
struct FileHandle {
    int fd;
    ~FileHandle() {
        if (fd >= 0) ::close(fd);
    }
    void keep() { fd = -1; }
};

}  // namespace

SdkError checkPluginFolder(const std::string& folder, std::string& reason) {
    struct stat st {};
    if (::stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
        reason = "not a folder";
        return err::kAccessFailed;
    }
    return ownedSafely(st, reason) ? 0 : err::kAccessFailed;
}

std::vector<std::string> listPluginFiles(const std::string& folder) {
    std::vector<std::string> files;
    std::error_code ec;
    for (auto it = std::filesystem::directory_iterator(folder, ec); !ec && it != std::filesystem::directory_iterator();
         it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (fnmatch("lib*.so", name.c_str(), 0) == 0) files.push_back(it->path().string());
    }
    std::sort(files.begin(), files.end());
    return files;
}

void* loadPluginLibrary(const std::string& file, SdkError& error, std::string& reason) {
    // The checks run on the open file and the loader reads that very file through
    // /proc/self/fd, so the file cannot be swapped between the check and the load.
    FileHandle handle{::open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC)};
    if (handle.fd < 0) {
        reason = errno == ELOOP ? "a link" : std::strerror(errno);
        error = errno == ELOOP ? err::kAccessFailed : err::kNotOpened;
        return nullptr;
    }
    struct stat st {};
    if (::fstat(handle.fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        reason = "not a plain file";
        error = err::kAccessFailed;
        return nullptr;
    }
    if (!ownedSafely(st, reason)) {
        error = err::kAccessFailed;
        return nullptr;
    }
    const std::string opened = "/proc/self/fd/" + std::to_string(handle.fd);
    // Plug-in code is never unloaded: descriptors and objects made by it outlive the load.
    void* library = ::dlopen(opened.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
    if (library == nullptr) {
        const char* why = ::dlerror();
        reason = why ? why : "refused by the dynamic loader";
        error = err::kNotOpened;
        return nullptr;
    }
    // The dynamic loader knows the library by the name "/proc/self/fd/N" and would hand the
    // same library out again for a later file opened under that number: the descriptor stays
    // open as long as the library stays loaded, that is for the process.
    handle.keep();
    error = 0;
    return library;
}

}  // namespace qovlink
