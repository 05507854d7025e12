// Opening the cryptography module beside the utility library.
#include "cryptoModule.h"

#include "utils/besideModule.h"
#include "utils/logger.h"

#include <mutex>

namespace utils::crypto_module {

// The address of this function serves as the anchor, so the module is looked for beside the
// library that contains this code.
const Api* open(const char* file, std::string& error) {
    return static_cast<const Api*>(openModuleTable(reinterpret_cast<const void*>(&open), file, "utils_crypto_api", error));
}

const Api* api() {
    static std::mutex mutex;
    static const Api* loaded = nullptr;
    // Held during the opening too, so threads arriving together open the module once and share the
    // table.
    std::lock_guard<std::mutex> lock(mutex);
    if (loaded != nullptr) return loaded;
    std::string error;
    loaded = open(kModuleFile, error);
    if (loaded == nullptr) Logger(kLogError, "utils").printf("cryptography unavailable: %s", error.c_str());
    return loaded;
}

}  // namespace utils::crypto_module
