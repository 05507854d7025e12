// Opening the cryptography module beside the utility library.
#include "cryptoModule.h"

#include "utils/besideModule.h"
#include "utils/logger.h"

#include <dlfcn.h>

#include <mutex>

namespace utils::crypto_module {

const Api* open(const char* file, std::string& error) {
    void* handle = openBesideLibrary(reinterpret_cast<const void*>(&open), file, error);
    if (handle == nullptr) return nullptr;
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
