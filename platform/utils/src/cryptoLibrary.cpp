// The calls that reach libcrypto through the cryptography module.
#include "utils/cryptoLibrary.h"

#include "cryptoModule.h"

#include <climits>

namespace utils::crypto {

// Asking for no bytes succeeds without opening the module. On any error the contents of out must
// not be used as random.
SdkError randomBytes(void* out, size_t n) {
    if (n == 0) return err::kOk;
    if (out == nullptr) return err::kIllegalParam;
    const crypto_module::Api* api = crypto_module::api();
    if (api == nullptr) return err::kNotLoaded;
    return api->randomBytes(out, n) ? err::kOk : err::kGenerateFailed;
}

// The digest buffer must have room for 16 bytes; its size cannot be checked here.
SdkError md5(const void* data, size_t n, unsigned char* digest) {
    if (digest == nullptr || (n > 0 && data == nullptr)) return err::kIllegalParam;
    const crypto_module::Api* api = crypto_module::api();
    if (api == nullptr) return err::kNotLoaded;
    return api->md5(data, n, digest) ? err::kOk : err::kGenerateFailed;
}

SdkError pbkdf2HmacSha256(const void* password, size_t passwordLength, const void* salt, size_t saltLength,
                          int iterations, void* key, size_t keyLength) {
    // Lengths are held to INT_MAX because libcrypto's PBKDF2 call takes them as int. An empty
    // password or salt is allowed, even as a null pointer.
    if ((passwordLength > 0 && password == nullptr) || (saltLength > 0 && salt == nullptr) || iterations < 1 ||
        key == nullptr || keyLength == 0 || passwordLength > INT_MAX || saltLength > INT_MAX || keyLength > INT_MAX) {
        return err::kIllegalParam;
    }
    const crypto_module::Api* api = crypto_module::api();
    if (api == nullptr) return err::kNotLoaded;
    return api->pbkdf2HmacSha256(password, passwordLength, salt, saltLength, iterations, key, keyLength)
               ? err::kOk
               : err::kGenerateFailed;
}

// kOk means equal and kMismatchItems means different. The other errors mean that nothing was
// compared, so a caller must take only kOk as a match. Zero bytes compare equal without the
// module.
SdkError compareInConstantTime(const void* a, const void* b, size_t n) {
    if (n == 0) return err::kOk;
    if (a == nullptr || b == nullptr) return err::kIllegalParam;
    const crypto_module::Api* api = crypto_module::api();
    if (api == nullptr) return err::kNotLoaded;
    return api->equal(a, b, n) ? err::kOk : err::kMismatchItems;
}

}  // namespace utils::crypto
