/*
 * Opens a shared library that sits in the same folder as the code holding a given address, and
 * gets a table of functions from it. When that path fails, the plain name is left to the system's
 * own search. A module that yields its table is never closed, because the table points into it.
 */
#include "utils/besideModule.h"

#include <dlfcn.h>

namespace utils {

void* openBesideLibrary(const void* anchor, const char* file, std::string& error) {
    Dl_info info{};
    std::string path = file;
    if (dladdr(anchor, &info) != 0 && info.dli_fname != nullptr) {
        const std::string library = info.dli_fname;
        const size_t slash = library.find_last_of('/');
        // An anchor inside "/opt/app/liba.so" gives "/opt/app/" plus file.
        if (slash != std::string::npos) path = library.substr(0, slash + 1) + file;
    }
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
        // Read before the second dlopen, which would replace the message.
        error = dlerror();
        handle = dlopen(file, RTLD_NOW | RTLD_LOCAL);
        if (handle == nullptr) error += std::string("; ") + dlerror();
    }
    return handle;
}

const void* openModuleTable(const void* anchor, const char* file, const char* entry, std::string& error) {
    void* handle = openBesideLibrary(anchor, file, error);
    if (handle == nullptr) return nullptr;
    using Entry = const void* (*)();
    const auto function = reinterpret_cast<Entry>(dlsym(handle, entry));
    const void* table = function != nullptr ? function() : nullptr;
    if (table == nullptr) {
        error = std::string(file) + " has no entry";
        dlclose(handle);
    }
    return table;
}

}  // namespace utils
