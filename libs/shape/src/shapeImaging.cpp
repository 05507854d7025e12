// Lazy binding of the picture processing module.
#include "shapeImaging.h"

#include "utils/logger.h"

#include <dlfcn.h>

#include <mutex>

namespace shape_imaging {

namespace {

// Built next to the shape library (see CMakeLists.txt).
constexpr const char* kImagingModule = "libshapeimaging.so";

}  // namespace

void* openBesideShape(const char* file, std::string& error) {
    // The folder of this library, found through one of its own symbols.
    Dl_info info{};
    std::string path = file;
    if (dladdr(reinterpret_cast<void*>(&openBesideShape), &info) != 0 && info.dli_fname != nullptr) {
        const std::string self = info.dli_fname;
        const size_t slash = self.find_last_of('/');
        if (slash != std::string::npos) path = self.substr(0, slash + 1) + file;
    }
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
        error = dlerror();
        handle = dlopen(file, RTLD_NOW | RTLD_LOCAL);
    }
    if (handle == nullptr) error += std::string("; ") + dlerror();
    return handle;
}

const Api* api() {
    static std::mutex mutex;
    static const Api* loaded = nullptr;
    std::lock_guard<std::mutex> lock(mutex);
    if (loaded != nullptr) return loaded;
    std::string error;
    void* handle = openBesideShape(kImagingModule, error);
    if (handle == nullptr) {
        utils::Logger(utils::kLogError, "shape").printf("picture processing unavailable: %s", error.c_str());
        return nullptr;
    }
    using Entry = const Api* (*)();
    const auto entry = reinterpret_cast<Entry>(dlsym(handle, "shape_imaging_api"));
    loaded = entry != nullptr ? entry() : nullptr;
    if (loaded == nullptr) {
        utils::Logger(utils::kLogError, "shape").printf("picture processing unavailable: %s has no entry", kImagingModule);
        dlclose(handle);
    }
    return loaded;
}

}  // namespace shape_imaging
