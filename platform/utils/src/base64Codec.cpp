// Base64 through EVP_EncodeBlock/EVP_DecodeBlock, in chunks because they take int lengths.
#include "utils/base64Codec.h"

#include <openssl/evp.h>

#include <cstring>

namespace utils::algorithm::base64 {

namespace {
constexpr size_t kEncodeChunk = 3u << 20;  // whole groups of 3 bytes
constexpr size_t kDecodeChunk = 32u << 10;  // whole groups of 4 characters

bool inAlphabet(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
}
}  // namespace

std::string encode(const void* data, size_t n) {
    std::string out((n + 2) / 3 * 4, '\0');
    const auto* in = static_cast<const unsigned char*>(data);
    auto* dst = reinterpret_cast<unsigned char*>(out.data());
    for (size_t done = 0; done < n;) {
        size_t chunk = n - done < kEncodeChunk ? n - done : kEncodeChunk;
        int written = EVP_EncodeBlock(dst, in + done, static_cast<int>(chunk));
        dst += written;
        done += chunk;
    }
    return out;
}

SdkError decode(const char* text, size_t n, std::string& out) {
    if (n % 4 != 0 || (n > 0 && text == nullptr)) return err::kParserFailed;
    // Decoded a chunk at a time through a buffer that stays in the cache, so the text's pages
    // are written once (sizing the string first would fill them with zeros, then write them).
    std::string result;
    result.reserve(n / 4 * 3);
    unsigned char decoded[kDecodeChunk / 4 * 3];
    const auto* in = reinterpret_cast<const unsigned char*>(text);
    for (size_t done = 0; done < n;) {
        const size_t chunk = n - done < kDecodeChunk ? n - done : kDecodeChunk;
        const bool last = done + chunk == n;
        // EVP_DecodeBlock trims white space at either end of what it is given, and would take
        // "=" inside it; neither belongs in the text, wherever a chunk happens to end.
        if (!inAlphabet(in[done]) || (!last && !inAlphabet(in[done + chunk - 1]))) return err::kParserFailed;
        if (std::memchr(in + done, '=', chunk - (last ? 2 : 0))) return err::kParserFailed;
        if (last && !inAlphabet(in[n - 1]) && in[n - 1] != '=') return err::kParserFailed;
        const int written = EVP_DecodeBlock(decoded, in + done, static_cast<int>(chunk));
        if (written != static_cast<int>(chunk / 4 * 3)) return err::kParserFailed;
        result.append(reinterpret_cast<const char*>(decoded), static_cast<size_t>(written));
        done += chunk;
    }
    // EVP_DecodeBlock counts the padding as zero bytes.
    if (n >= 2 && text[n - 1] == '=') result.resize(result.size() - (text[n - 2] == '=' ? 2 : 1));
    out = std::move(result);
    return err::kOk;
}

}  // namespace utils::algorithm::base64
