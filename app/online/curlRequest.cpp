#include "curlRequest.h"

#include "onlineSettings.h"

#include <memory>
#include <mutex>

namespace {

struct CurlHandleDeleter {
    void operator()(CURL* curl) const { curl_easy_cleanup(curl); }
};
struct HeaderListDeleter {
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};
using CurlHandle = std::unique_ptr<CURL, CurlHandleDeleter>;
using HeaderList = std::unique_ptr<curl_slist, HeaderListDeleter>;

HeaderList makeHeaderList(std::initializer_list<const char*> lines)
{
    curl_slist* list = nullptr;
    for (const char* line : lines)
        list = curl_slist_append(list, line);
    return HeaderList(list);
}

struct BoundedAnswer {
    std::string* text;
    size_t limit;
};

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

void ensureCurlReady()
{
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

void setPeerVerification(CURL* curl)
{
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    const QString ca = caFile();
    if (!ca.isEmpty()) {
        // libcurl copies the string.
        curl_easy_setopt(curl, CURLOPT_CAINFO, ca.toUtf8().constData());
        // In place of the system's authorities, not beside them.
        curl_easy_setopt(curl, CURLOPT_CAPATH, nullptr);
    }
    // Only the web's own protocols, also after a redirect.
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
}

CURLcode fetchAnswer(const std::string& url, std::string& answer)
{
    online::ensureCurlReady();
    CurlHandle curl(curl_easy_init());
    if (!curl)
        return CURLE_FAILED_INIT;
    BoundedAnswer target{&answer, kMaxAnswerBytes};
    curl_easy_setopt(curl.get(), CURLOPT_URL, url.c_str());
    setPeerVerification(curl.get());
    curl_easy_setopt(curl.get(), CURLOPT_WRITEFUNCTION, appendBoundedAnswer);
    curl_easy_setopt(curl.get(), CURLOPT_WRITEDATA, &target);
    curl_easy_setopt(curl.get(), CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl.get(), CURLOPT_CONNECTTIMEOUT, 30L);
    curl_easy_setopt(curl.get(), CURLOPT_TIMEOUT, 30L);
    return curl_easy_perform(curl.get());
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
    HeaderList headers = makeHeaderList(
        {"Accept: text/html,application/xhtml+xml,application/xml;q=0.9,image/webp,image/apng,*/*;"
         "q=0.8,application/signed-exchange;v=b3;q=0.9",
         "User-Agent: Mozilla/5.0 (Windows NT 10.0; Win64; x64) AppleWebKit/537.36 (KHTML, like "
         "Gecko) Chrome/81.0.4044.113 Safari/537.36"});
    online::ensureCurlReady();
    CurlHandle curl(curl_easy_init());
    if (!curl)
        return CURLE_OK;
    curl_easy_setopt(curl.get(), CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl.get(), CURLOPT_HTTPHEADER, headers.get());
    if (!cookie.empty())
        curl_easy_setopt(curl.get(), CURLOPT_COOKIE, cookie.c_str());
    online::setPeerVerification(curl.get());
    curl_easy_setopt(curl.get(), CURLOPT_READFUNCTION, nullptr);
    curl_easy_setopt(curl.get(), CURLOPT_WRITEFUNCTION, req_reply);
    curl_easy_setopt(curl.get(), CURLOPT_WRITEDATA, &response);
    curl_easy_setopt(curl.get(), CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl.get(), CURLOPT_CONNECTTIMEOUT, 30L);
    curl_easy_setopt(curl.get(), CURLOPT_TIMEOUT, 30L);
    curl_easy_setopt(curl.get(), CURLOPT_FOLLOWLOCATION, 1L);
    return curl_easy_perform(curl.get());
}

CURLcode curl_post_req(const std::string& url, const std::string& body, std::string& response)
{
    char length[32];
    snprintf(length, sizeof length, "Content-Length: %d", static_cast<int>(body.size()));
    HeaderList headers = makeHeaderList(
        {"Accept: application/json", "Content-Type: application/json", "charset: utf-8", length});
    online::ensureCurlReady();
    CurlHandle curl(curl_easy_init());
    if (!curl)
        return CURLE_OK;
    curl_easy_setopt(curl.get(), CURLOPT_POST, 1L);
    curl_easy_setopt(curl.get(), CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl.get(), CURLOPT_HTTPHEADER, headers.get());
    curl_easy_setopt(curl.get(), CURLOPT_POSTFIELDS, body.c_str());
    curl_easy_setopt(curl.get(), CURLOPT_POSTFIELDSIZE, static_cast<long>(body.size()));
    online::setPeerVerification(curl.get());
    curl_easy_setopt(curl.get(), CURLOPT_READFUNCTION, nullptr);
    curl_easy_setopt(curl.get(), CURLOPT_WRITEFUNCTION, req_reply);
    curl_easy_setopt(curl.get(), CURLOPT_WRITEDATA, &response);
    curl_easy_setopt(curl.get(), CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl.get(), CURLOPT_CONNECTTIMEOUT, 3L);
    curl_easy_setopt(curl.get(), CURLOPT_TIMEOUT, 3L);
    return curl_easy_perform(curl.get());
}
