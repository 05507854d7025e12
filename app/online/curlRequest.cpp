/*
 * Runs one blocking libcurl transfer per call, each on its own easy handle. A request fetches the
 * shared entry-point table, makes a handle, sets address, peer checks, write callback and time
 * limits, and performs; libcurl then feeds the body to the callback block by block on the calling
 * thread. fetchAnswer stops at a size limit, while the GET and POST with headers append whatever
 * arrives. An HTTP error status is not turned into a failure code, so an error page comes back as
 * an answer with CURLE_OK.
 */
#include "curlRequest.h"

#include "curlLibrary.h"
#include "onlineSettings.h"

#include <memory>

namespace {

// The table cannot be null here: unique_ptr runs the deleter only for a non-null handle, and a
// handle exists only once the library was loaded.
struct CurlHandleDeleter {
    void operator()(CURL* curl) const { online::curlFunctions()->easy_cleanup(curl); }
};
struct HeaderListDeleter {
    void operator()(curl_slist* list) const { online::curlFunctions()->slist_free_all(list); }
};
using CurlHandle = std::unique_ptr<CURL, CurlHandleDeleter>;
using HeaderList = std::unique_ptr<curl_slist, HeaderListDeleter>;

// slist_append copies each line, so a caller may pass a buffer on its own stack, as curl_post_req
// does with its length line.
HeaderList makeHeaderList(const online::CurlFunctions& lib, std::initializer_list<const char*> lines)
{
    curl_slist* list = nullptr;
    for (const char* line : lines)
        list = lib.slist_append(list, line);
    return HeaderList(list);
}

struct BoundedAnswer {
    std::string* text;
    size_t limit;
};

// Any return value other than the block's size makes libcurl abort. The limit also counts what the
// string held before: with 1048000 of 1048576 bytes stored, a block of 576 is still taken and one
// of 577 is refused whole.
size_t appendBoundedAnswer(void* data, size_t size, size_t count, void* target)
{
    auto* answer = static_cast<BoundedAnswer*>(target);
    const size_t bytes = size * count;
    if (answer->text->size() + bytes > answer->limit)
        return 0;  // libcurl ends the transfer with CURLE_WRITE_ERROR
    answer->text->append(static_cast<const char*>(data), bytes);
    return bytes;
}

}  // namespace

namespace online {

// Call it only on a handle from a loaded library, since the table is used without a null check,
// and before the transfer starts. The authorities file is read anew for each handle, so a change
// applies from the next request on.
void setPeerVerification(CURL* curl)
{
    const CurlFunctions* lib = curlFunctions();
    lib->easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    lib->easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    const QString ca = caFile();
    if (!ca.isEmpty()) {
        // libcurl copies the string.
        lib->easy_setopt(curl, CURLOPT_CAINFO, ca.toUtf8().constData());
        // In place of the system's authorities, not beside them.
        lib->easy_setopt(curl, CURLOPT_CAPATH, nullptr);
    }
    // Only the web's own protocols, also after a redirect.
    lib->easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    lib->easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
}

CURLcode fetchAnswer(const std::string& url, std::string& answer)
{
    const CurlFunctions* lib = curlFunctions();
    if (lib == nullptr)
        return CURLE_FAILED_INIT;
    CurlHandle curl(lib->easy_init());
    if (!curl)
        return CURLE_FAILED_INIT;
    // A local is enough: the callback runs only inside easy_perform, which returns before target
    // goes out of scope.
    BoundedAnswer target{&answer, kMaxAnswerBytes};
    lib->easy_setopt(curl.get(), CURLOPT_URL, url.c_str());
    setPeerVerification(curl.get());
    lib->easy_setopt(curl.get(), CURLOPT_WRITEFUNCTION, appendBoundedAnswer);
    lib->easy_setopt(curl.get(), CURLOPT_WRITEDATA, &target);
    // Without this, libcurl may use signals to time out name lookups, which does not work in a
    // program with several threads.
    lib->easy_setopt(curl.get(), CURLOPT_NOSIGNAL, 1L);
    lib->easy_setopt(curl.get(), CURLOPT_CONNECTTIMEOUT, 30L);
    lib->easy_setopt(curl.get(), CURLOPT_TIMEOUT, 30L);
    return lib->easy_perform(curl.get());
}

}  // namespace online

size_t req_reply(void* data, size_t size, size_t count, void* target)
{
    const size_t bytes = size * count;
    static_cast<std::string*>(target)->append(static_cast<const char*>(data), bytes);
    return bytes;
}

CURLcode curl_get_req(const std::string& url, std::string& response, std::string& cookie)
{
    const online::CurlFunctions* lib = online::curlFunctions();
    if (lib == nullptr)
        return CURLE_FAILED_INIT;
    // Declared before the handle so that it is destroyed after it: libcurl keeps a pointer to the
    // list, not a copy.
    HeaderList headers = makeHeaderList(*lib,
        {"Accept: text/html,application/xhtml+xml,application/xml;q=0.9,image/webp,image/apng,*/*;"
         "q=0.8,application/signed-exchange;v=b3;q=0.9",
         "User-Agent: Mozilla/5.0 (Windows NT 10.0; Win64; x64) AppleWebKit/537.36 (KHTML, like "
         "Gecko) Chrome/81.0.4044.113 Safari/537.36"});
    CurlHandle curl(lib->easy_init());
    if (!curl)
        return CURLE_OK;
    lib->easy_setopt(curl.get(), CURLOPT_URL, url.c_str());
    lib->easy_setopt(curl.get(), CURLOPT_HTTPHEADER, headers.get());
    if (!cookie.empty())
        lib->easy_setopt(curl.get(), CURLOPT_COOKIE, cookie.c_str());
    online::setPeerVerification(curl.get());
    lib->easy_setopt(curl.get(), CURLOPT_READFUNCTION, nullptr);
    lib->easy_setopt(curl.get(), CURLOPT_WRITEFUNCTION, req_reply);
    lib->easy_setopt(curl.get(), CURLOPT_WRITEDATA, &response);
    lib->easy_setopt(curl.get(), CURLOPT_NOSIGNAL, 1L);
    lib->easy_setopt(curl.get(), CURLOPT_CONNECTTIMEOUT, 30L);
    lib->easy_setopt(curl.get(), CURLOPT_TIMEOUT, 30L);
    // The protocol limits from setPeerVerification hold for each hop, so a redirect to a file:
    // address fails.
    lib->easy_setopt(curl.get(), CURLOPT_FOLLOWLOCATION, 1L);
    return lib->easy_perform(curl.get());
}

CURLcode curl_post_req(const std::string& url, const std::string& body, std::string& response)
{
    // 32 bytes hold the 16 characters of the label, up to 11 of an int and the terminating zero.
    char length[32];
    snprintf(length, sizeof length, "Content-Length: %d", static_cast<int>(body.size()));
    const online::CurlFunctions* lib = online::curlFunctions();
    if (lib == nullptr)
        return CURLE_FAILED_INIT;
    HeaderList headers = makeHeaderList(*lib,
        {"Accept: application/json", "Content-Type: application/json", "charset: utf-8", length});
    CurlHandle curl(lib->easy_init());
    if (!curl)
        return CURLE_OK;
    lib->easy_setopt(curl.get(), CURLOPT_POST, 1L);
    lib->easy_setopt(curl.get(), CURLOPT_URL, url.c_str());
    lib->easy_setopt(curl.get(), CURLOPT_HTTPHEADER, headers.get());
    // libcurl keeps this pointer without copying, so body must stay unchanged until easy_perform
    // returns. The explicit size below sends a body with zero bytes in it whole.
    lib->easy_setopt(curl.get(), CURLOPT_POSTFIELDS, body.c_str());
    lib->easy_setopt(curl.get(), CURLOPT_POSTFIELDSIZE, static_cast<long>(body.size()));
    online::setPeerVerification(curl.get());
    lib->easy_setopt(curl.get(), CURLOPT_READFUNCTION, nullptr);
    lib->easy_setopt(curl.get(), CURLOPT_WRITEFUNCTION, req_reply);
    lib->easy_setopt(curl.get(), CURLOPT_WRITEDATA, &response);
    lib->easy_setopt(curl.get(), CURLOPT_NOSIGNAL, 1L);
    lib->easy_setopt(curl.get(), CURLOPT_CONNECTTIMEOUT, 3L);
    lib->easy_setopt(curl.get(), CURLOPT_TIMEOUT, 3L);
    return lib->easy_perform(curl.get());
}
