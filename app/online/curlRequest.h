// Blocking HTTP requests over libcurl, safe on any thread: each call has its own handle, verifies
// the server's certificate and host name against the trusted authorities (online::caFile), and
// gives up after its time limits. The answer body is appended to `response`; the result is
// libcurl's code (0 also when no handle could be made, with the answer left empty;
// CURLE_FAILED_INIT when libcurl cannot be opened, see curlLibrary.h).
#pragma once

#include <curl/curl.h>

#include <cstddef>
#include <string>

// GET with browser-like Accept and User-Agent headers; `cookie` is sent when not empty.
// Follows redirects; 30 s to connect, 30 s for the whole transfer.
CURLcode curl_get_req(const std::string& url, std::string& response, std::string& cookie);

// POST of a JSON body; 3 s to connect, 3 s for the whole transfer.
CURLcode curl_post_req(const std::string& url, const std::string& body, std::string& response);

// The write callback of both: appends size * count bytes to the std::string at target.
size_t req_reply(void* data, size_t size, size_t count, void* target);

namespace online {

// The package and firmware version queries: one GET without extra headers or redirects,
// 30 s limits, the answer kept whole up to kMaxAnswerBytes (a larger one fails with
// CURLE_WRITE_ERROR). The caller parses the answer once the transfer has ended.
constexpr size_t kMaxAnswerBytes = 1 << 20;
CURLcode fetchAnswer(const std::string& url, std::string& answer);

// Sets the peer checks on a handle (made through curlFunctions()): certificate and host name verified, the configured
// authorities when a file is set, libcurl's system bundle otherwise.
void setPeerVerification(CURL* curl);

}  // namespace online
