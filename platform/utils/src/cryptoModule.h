// The cryptography of the SDK (AES of the file envelope, digests, password hashes, random bytes)
// needs OpenSSL's libcrypto, which lives in a module of its own beside the utility library and is
// opened on the first call: a program that never encrypts, hashes or draws a key maps none of
// libcrypto. Shared by the utility library and the module only; both are built together, so the
// table passes C++ types.
#pragma once

#include "utils/sdkError.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace utils::crypto_module {

struct Api {
    // AES-128 as utils/aesCodec.h describes it; the algorithm and the key were checked.
    SdkError (*aesEncrypt)(uint32_t algorithm, const void* data, size_t n, const void* key, std::string& out);
    SdkError (*aesDecrypt)(uint32_t algorithm, const void* data, size_t n, const void* key, std::string& out);
    // True when n bytes of the system's random source were written.
    bool (*randomBytes)(void* out, size_t n);
    // MD5 of the data into 16 bytes.
    bool (*md5)(const void* data, size_t n, unsigned char* digest);
    // PBKDF2 with HMAC-SHA-256.
    bool (*pbkdf2HmacSha256)(const void* password, size_t passwordLength, const void* salt, size_t saltLength,
                             int iterations, void* key, size_t keyLength);
    // Equal bytes, in a time that does not depend on where they differ.
    bool (*equal)(const void* a, const void* b, size_t n);
};

// The module's table, opening it on the first call; null when it cannot be opened (the reason
// goes to the log) — a later call tries again.
const Api* api();

// Opens a module of the utility library's own folder (then by plain name) and returns its
// table; null with the reason in error.
const Api* open(const char* file, std::string& error);

// The module's file name.
constexpr const char* kModuleFile = "libutilscrypto.so";

}  // namespace utils::crypto_module

// The module's entry point.
extern "C" const utils::crypto_module::Api* utils_crypto_api();
