// A benchmark's scratch folder: in memory where /dev/shm is writable, so the disk does not
// dominate, and removed with what it holds when the program ends, so runs leave nothing behind.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace bench_support {

class ScratchFolder {
public:
    explicit ScratchFolder(const char* prefix) {
        std::string tmpl = (access("/dev/shm", W_OK) == 0 ? "/dev/shm/" : "/tmp/") + std::string(prefix) + "XXXXXX";
        if (!mkdtemp(tmpl.data())) std::abort();
        m_path = tmpl;
    }
    ~ScratchFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::string& path() const { return m_path; }

private:
    std::string m_path;
};

}  // namespace bench_support
