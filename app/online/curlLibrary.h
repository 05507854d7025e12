// libcurl, opened the first time a request needs it: a start that makes no request loads neither
// it nor the TLS, directory, name and compression libraries beneath it. The online services call
// libcurl only through these entry points.
#pragma once

#include <curl/curl.h>

#include <string>

namespace online {

struct CurlFunctions {
    decltype(&::curl_global_init) global_init = nullptr;
    decltype(&::curl_easy_init) easy_init = nullptr;
    decltype(&::curl_easy_setopt) easy_setopt = nullptr;
    decltype(&::curl_easy_perform) easy_perform = nullptr;
    decltype(&::curl_easy_cleanup) easy_cleanup = nullptr;
    decltype(&::curl_easy_pause) easy_pause = nullptr;
    decltype(&::curl_easy_strerror) easy_strerror = nullptr;
    decltype(&::curl_slist_append) slist_append = nullptr;
    decltype(&::curl_slist_free_all) slist_free_all = nullptr;
};

// The library's entry points, opened (and its process-wide set-up done) on the first call; null,
// with the reason in the log, when it cannot be opened (a later call tries again). Any thread.
const CurlFunctions* curlFunctions();

// The library file opened by the first successful curlFunctions() (kCurlLibraryFile unless
// another was named before).
constexpr const char* kCurlLibraryFile = "libcurl.so.4";
void setCurlLibraryFile(const std::string& file);

}  // namespace online
