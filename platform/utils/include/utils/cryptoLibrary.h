// Digests, password hashes and random bytes through OpenSSL's libcrypto, which is opened on the
// first call. Each returns kNotLoaded when libcrypto cannot be opened (the reason goes to the
// log), kIllegalParam for a null buffer with a length.
#pragma once

#include "utils/sdkError.h"

#include <cstddef>

namespace utils::crypto {

constexpr size_t kMd5Length = 16;

// n bytes of the system's random source; kGenerateFailed when it gives none.
SdkError randomBytes(void* out, size_t n);
// The MD5 digest of the data into kMd5Length bytes.
SdkError md5(const void* data, size_t n, unsigned char* digest);
// PBKDF2 with HMAC-SHA-256: keyLength bytes of key; kIllegalParam for fewer than one iteration.
SdkError pbkdf2HmacSha256(const void* password, size_t passwordLength, const void* salt, size_t saltLength,
                          int iterations, void* key, size_t keyLength);
// kOk when the n bytes are equal, kMismatchItems when they are not, in a time that does not
// depend on where they differ.
SdkError compareInConstantTime(const void* a, const void* b, size_t n);

}  // namespace utils::crypto
