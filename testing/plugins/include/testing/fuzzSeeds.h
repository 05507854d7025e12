// Seeds for the importers' fuzz targets: the files their tests read (real files of other
// programs among them), copied into the folder scripts/fuzz names with FUZZ_SEEDS.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace testing_plugins {

// folders: paths separated by ';'. Copies every file below them but the READMEs into the
// FUZZ_SEEDS folder, when that is set, and ends the process; does nothing otherwise.
inline void writeFuzzSeedsAndExit(const std::string& folders) {
    const char* target = std::getenv("FUZZ_SEEDS");
    if (target == nullptr) return;
    namespace fs = std::filesystem;
    size_t written = 0;
    for (size_t start = 0; start <= folders.size();) {
        size_t end = folders.find(';', start);
        if (end == std::string::npos) end = folders.size();
        std::error_code ec;
        for (fs::recursive_directory_iterator it(folders.substr(start, end - start), ec), last; !ec && it != last;
             it.increment(ec)) {
            if (!it->is_regular_file() || it->path().filename() == "README.md") continue;
            fs::copy_file(it->path(), fs::path(target) / ("seed" + std::to_string(written++) + it->path().extension().string()),
                          fs::copy_options::overwrite_existing, ec);
            if (ec) std::abort();
        }
        start = end + 1;
    }
    std::exit(0);
}

}  // namespace testing_plugins
