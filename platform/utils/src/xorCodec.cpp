// Repeating-key XOR.
#include "utils/xorCodec.h"

namespace utils::algorithm::XOR {

namespace {
// XORs a buffer in place with a key that repeats; encode works on the caller's string and decode
// on a copy, and both refuse an empty key first, which the wrap of k relies on.
void apply(char* bytes, size_t n, const unsigned char* key, size_t keyLength) {
    for (size_t i = 0, k = 0; i < n; ++i) {
        bytes[i] = static_cast<char>(static_cast<unsigned char>(bytes[i]) ^ key[k]);
        // With a 3-byte key, k runs 0, 1, 2, 0, so byte 3 meets key[0] again.
        if (++k == keyLength) k = 0;
    }
}
}  // namespace

SdkError encode(std::string& text, const void* key, size_t keyLength) {
    if (key == nullptr || keyLength == 0) return err::kIllegalParam;
    apply(text.data(), text.size(), static_cast<const unsigned char*>(key), keyLength);
    return err::kOk;
}

SdkError decode(const void* data, size_t n, const void* key, size_t keyLength, std::string& out) {
    if (key == nullptr || keyLength == 0 || (n > 0 && data == nullptr)) return err::kIllegalParam;
    std::string result(static_cast<const char*>(data), n);
    apply(result.data(), n, static_cast<const unsigned char*>(key), keyLength);
    // out changes only on success.
    out = std::move(result);
    return err::kOk;
}

}  // namespace utils::algorithm::XOR
