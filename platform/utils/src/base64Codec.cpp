// Base64 through EVP_EncodeBlock/EVP_DecodeBlock, in chunks because they take int lengths.
#include "utils/base64Codec.h"

#include <openssl/evp.h>

namespace utils::algorithm::base64 {

namespace {
constexpr size_t kEncodeChunk = 3u << 20;  // whole groups of 3 bytes
constexpr size_t kDecodeChunk = 4u << 20;  // whole groups of 4 characters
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
    std::string result(n / 4 * 3, '\0');
    const auto* in = reinterpret_cast<const unsigned char*>(text);
    auto* dst = reinterpret_cast<unsigned char*>(result.data());
    size_t total = 0;
    for (size_t done = 0; done < n;) {
        size_t chunk = n - done < kDecodeChunk ? n - done : kDecodeChunk;
        // Padding may only end the text; EVP_DecodeBlock would take "=" inside a chunk.
        bool last = done + chunk == n;
        for (size_t i = 0; i < chunk - (last ? 2 : 0); ++i) {
            if (in[done + i] == '=') return err::kParserFailed;
        }
        int written = EVP_DecodeBlock(dst + total, in + done, static_cast<int>(chunk));
        if (written < 0) return err::kParserFailed;
        total += static_cast<size_t>(written);
        done += chunk;
    }
    // EVP_DecodeBlock counts the padding as zero bytes.
    if (n >= 2 && text[n - 1] == '=') {
        if (text[n - 2] == '=') total -= 2;
        else total -= 1;
    }
    result.resize(total);
    out = std::move(result);
    return err::kOk;
}

}  // namespace utils::algorithm::base64
