// Lazy binding of the picture processing module.
#include "shapeImaging.h"

#include "utils/besideModule.h"
#include "utils/logger.h"

#include <dlfcn.h>

#include <mutex>

namespace shape_imaging {

namespace {

// Built next to the shape library (see CMakeLists.txt).
constexpr const char* kImagingModule = "libshapeimaging.so";

}  // namespace

void* openBesideShape(const char* file, std::string& error) {
    // The function passes its own address as a mark of the library it lives in, so the search
    // starts in that library's folder and not in the program's.
    return utils::openBesideLibrary(reinterpret_cast<const void*>(&openBesideShape), file, error);
}

const Api* api() {
    static std::mutex mutex;
    static const Api* loaded = nullptr;
    // Held during the load too, so two first callers do not both open the module; the second waits
    // and gets the finished table.
    std::lock_guard<std::mutex> lock(mutex);
    if (loaded != nullptr) return loaded;
    std::string error;
    loaded = static_cast<const Api*>(utils::openModuleTable(reinterpret_cast<const void*>(&openBesideShape),
                                                            kImagingModule, "shape_imaging_api", error));
    // Only a success is remembered. After a failure loaded is still null, so each further call
    // tries the load again and logs again if it fails.
    if (loaded == nullptr)
        utils::Logger(utils::kLogError, "shape").printf("picture processing unavailable: %s", error.c_str());
    return loaded;
}

}  // namespace shape_imaging
