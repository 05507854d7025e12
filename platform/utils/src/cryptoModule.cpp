// Opening the cryptography module beside the utility library.
#include "cryptoModule.h"

#include "utils/logger.h"

#include <dlfcn.h>

#include <mutex>

namespace utils::crypto_module {

const Api* open(const char* file, std::string& error) {
    // The folder of this library, found through one of its own symbols.
    Dl_info info{};
    std::string path = file;
    if (dladdr(reinterpret_cast<void*>(&open), &info) != 0 && info.dli_fname != nullptr) {
        const std::string self = info.dli_fname;
        const size_t slash = self.find_last_of('/');
        if (slash != std::string::npos) path = self.substr(0, slash + 1) + file;
    }
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
        error = dlerror();
        handle = dlopen(file, RTLD_NOW | RTLD_LOCAL);
        if (handle == nullptr) {
            error += std::string("; ") + dlerror();
            return nullptr;
        }
    }
    using Entry = const Api* (*)();
    const auto entry = reinterpret_cast<Entry>(dlsym(handle, "utils_crypto_api"));
    const Api* table = entry != nullptr ? entry() : nullptr;
    if (table == nullptr) {
        error = std::string(file) + " has no entry";
        dlclose(handle);
    }
    return table;
}

const Api* api() {
    static std::mutex mutex;
    static const Api* loaded = nullptr;
    std::lock_guard<std::mutex> lock(mutex);
    if (loaded != nullptr) return loaded;
    std::string error;
    loaded = open(kModuleFile, error);
    if (loaded == nullptr) Logger(kLogError, "utils").printf("cryptography unavailable: %s", error.c_str());
    return loaded;
}

}  // namespace utils::crypto_module
