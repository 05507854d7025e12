/*
 * Opens libcurl at run time and hands out one table of its entry points for the whole process. The
 * first caller takes the mutex, opens the file, resolves the symbols and runs libcurl's global
 * set-up; only then is the table published through an atomic pointer, which later calls read
 * without locking. A failed attempt publishes nothing, so the next call starts over.
 */
#include "curlLibrary.h"

#include <QDebug>

#include <atomic>
#include <mutex>

#include <dlfcn.h>

namespace online {

namespace {

// The mutex guards file and the filling of functions. loaded stays null until functions is
// complete and then points to it, so a reader never sees a half-filled table.
struct CurlLibrary {
    std::mutex mutex;
    std::string file = kCurlLibraryFile;
    CurlFunctions functions;
    std::atomic<const CurlFunctions*> loaded{nullptr};
};

CurlLibrary& library()
{
    static CurlLibrary l;
    return l;
}

template <typename Function>
bool resolve(void* handle, const char* name, Function& function)
{
    function = reinterpret_cast<Function>(dlsym(handle, name));
    return function != nullptr;
}

}  // namespace

void setCurlLibraryFile(const std::string& file)
{
    CurlLibrary& l = library();
    std::lock_guard<std::mutex> lock(l.mutex);
    // Has no effect on a library that is already loaded: curlFunctions() then returns before it
    // looks at file.
    l.file = file;
}

const CurlFunctions* curlFunctions()
{
    CurlLibrary& l = library();
    if (const CurlFunctions* functions = l.loaded.load(std::memory_order_acquire))
        return functions;
    std::lock_guard<std::mutex> lock(l.mutex);
    // Another thread may have finished loading while this one waited for the mutex. Relaxed is
    // enough here because the mutex already orders the two.
    if (const CurlFunctions* functions = l.loaded.load(std::memory_order_relaxed))
        return functions;
    // Kept for the process: handles made by one call outlive it.
    void* handle = dlopen(l.file.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
    if (handle == nullptr) {
        qWarning().noquote() << "online services unavailable:" << dlerror();
        return nullptr;
    }
    CurlFunctions& f = l.functions;
    const bool complete = resolve(handle, "curl_global_init", f.global_init)
                          && resolve(handle, "curl_easy_init", f.easy_init)
                          && resolve(handle, "curl_easy_setopt", f.easy_setopt)
                          && resolve(handle, "curl_easy_perform", f.easy_perform)
                          && resolve(handle, "curl_easy_cleanup", f.easy_cleanup)
                          && resolve(handle, "curl_easy_pause", f.easy_pause)
                          && resolve(handle, "curl_easy_strerror", f.easy_strerror)
                          && resolve(handle, "curl_slist_append", f.slist_append)
                          && resolve(handle, "curl_slist_free_all", f.slist_free_all);
    if (!complete) {
        qWarning().noquote() << "online services unavailable:" << QString::fromStdString(l.file)
                             << "is not libcurl:" << dlerror();
        f = CurlFunctions();
        return nullptr;
    }
    // Once, before the first handle.
    if (f.global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
        qWarning().noquote() << "online services unavailable: libcurl's set-up failed";
        f = CurlFunctions();
        return nullptr;
    }
    // Pairs with the acquire load above: a thread that sees the pointer also sees the filled
    // entries.
    l.loaded.store(&f, std::memory_order_release);
    return &f;
}

}  // namespace online
