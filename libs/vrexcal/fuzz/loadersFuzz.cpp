// libFuzzer target for the two correction-file loaders. A file that loads must save and load again.
#include "vrexcal/bcdFile.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <unistd.h>

using namespace vrexcal;

namespace {

// Saves sync their file; on a memory file system that costs next to nothing.
std::string scratchPath(const char* what) {
    const char* folder = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
    return std::string(folder) + "/vrexcal_fuzz_" + std::to_string(getpid()) + "_" + what;
}

bool writeInput(const std::string& path, const uint8_t* data, size_t size) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    const bool ok = std::fwrite(data, 1, size, f) == size;
    return std::fclose(f) == 0 && ok;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string input = scratchPath("input");
    static const std::string saved = scratchPath("saved");
    if (!writeInput(input, data, size)) return 0;

    tagLenPar text;
    CBcdFile::LoadCorFile(input.c_str(), text);

    tagLenPar lens;
    if (CBcdFile::LoadBcdFile(input.c_str(), lens)) {
        if (!CBcdFile::SaveBcdFile(saved.c_str(), lens)) __builtin_trap();
        tagLenPar again;
        if (!CBcdFile::LoadBcdFile(saved.c_str(), again)) __builtin_trap();
        if (again.stacks.size() != lens.stacks.size()) __builtin_trap();
    }
    return 0;
}
