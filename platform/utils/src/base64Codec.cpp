// Base64 of our own: the standard alphabet, '=' padding, no line breaks. Decoding takes the text
// only in that form: whole groups of four characters, '=' only as the last one or two.
#include "utils/base64Codec.h"

#include <array>
#include <cstdint>

namespace utils::algorithm::base64 {

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr unsigned char kNotInAlphabet = 0xff;
constexpr size_t kDecodeBuffer = 24u << 10;  // whole groups of 3 bytes

constexpr std::array<unsigned char, 256> valuesOfCharacters() {
    std::array<unsigned char, 256> values{};
    for (auto& v : values) v = kNotInAlphabet;
    for (unsigned i = 0; i < 64; ++i) values[static_cast<unsigned char>(kAlphabet[i])] = static_cast<unsigned char>(i);
    return values;
}
constexpr std::array<unsigned char, 256> kValues = valuesOfCharacters();

}  // namespace

std::string encode(const void* data, size_t n) {
    std::string out((n + 2) / 3 * 4, '\0');
    const auto* in = static_cast<const unsigned char*>(data);
    char* dst = out.data();
    size_t i = 0;
    for (; i + 3 <= n; i += 3) {
        const uint32_t group = uint32_t(in[i]) << 16 | uint32_t(in[i + 1]) << 8 | in[i + 2];
        *dst++ = kAlphabet[group >> 18];
        *dst++ = kAlphabet[(group >> 12) & 63];
        *dst++ = kAlphabet[(group >> 6) & 63];
        *dst++ = kAlphabet[group & 63];
    }
    if (i < n) {
        const bool two = i + 2 == n;
        const uint32_t group = uint32_t(in[i]) << 16 | (two ? uint32_t(in[i + 1]) << 8 : 0u);
        *dst++ = kAlphabet[group >> 18];
        *dst++ = kAlphabet[(group >> 12) & 63];
        *dst++ = two ? kAlphabet[(group >> 6) & 63] : '=';
        *dst++ = '=';
    }
    return out;
}

SdkError decode(const char* text, size_t n, std::string& out) {
    if (n % 4 != 0 || (n > 0 && text == nullptr)) return err::kParserFailed;
    const auto* in = reinterpret_cast<const unsigned char*>(text);
    // The padding: "xx==" ends in one byte, "xxx=" in two. A last group "xx=x" has always been
    // read as "xxAx" (three bytes): files written that way stay readable.
    const size_t padding = n == 0 || in[n - 1] != '=' ? 0 : in[n - 2] == '=' ? 2 : 1;
    // Decoded through a buffer that stays in the cache, so the result's pages are written once
    // (sizing the string first would fill them with zeros, then write them).
    std::string result;
    result.reserve(n / 4 * 3);
    char buffer[kDecodeBuffer];
    size_t used = 0;
    const size_t whole = n == 0 ? 0 : n - 4;
    for (size_t i = 0; i < whole; i += 4) {
        const unsigned a = kValues[in[i]], b = kValues[in[i + 1]], c = kValues[in[i + 2]], d = kValues[in[i + 3]];
        if (((a | b | c | d) & 0xc0) != 0) return err::kParserFailed;
        const uint32_t group = a << 18 | b << 12 | c << 6 | d;
        buffer[used] = static_cast<char>(group >> 16);
        buffer[used + 1] = static_cast<char>(group >> 8);
        buffer[used + 2] = static_cast<char>(group);
        used += 3;
        if (used == kDecodeBuffer) {
            result.append(buffer, used);
            used = 0;
        }
    }
    result.append(buffer, used);
    if (n != 0) {
        const unsigned a = kValues[in[n - 4]], b = kValues[in[n - 3]];
        const unsigned c = padding == 2 || (padding == 0 && in[n - 2] == '=') ? 0 : kValues[in[n - 2]];
        const unsigned d = padding != 0 ? 0 : kValues[in[n - 1]];
        if (((a | b | c | d) & 0xc0) != 0) return err::kParserFailed;
        const uint32_t group = a << 18 | b << 12 | c << 6 | d;
        result.push_back(static_cast<char>(group >> 16));
        if (padding < 2) result.push_back(static_cast<char>(group >> 8));
        if (padding < 1) result.push_back(static_cast<char>(group));
    }
    out = std::move(result);
    return err::kOk;
}

}  // namespace utils::algorithm::base64
