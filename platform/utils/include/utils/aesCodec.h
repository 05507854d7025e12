// AES-128 over OpenSSL EVP in four modes, libcrypto opened on the first call. The output is what
// `openssl enc` reads back:
//   kAes128Ecb (0): AES-128-ECB, PKCS#7 padding, no IV;
//   kAes128Cbc (1): AES-128-CBC, PKCS#7 padding;
//   kAes128Cfb (3): AES-128-CFB (128-bit feedback), no padding;
//   kAes128Ofb (4): AES-128-OFB, no padding.
// For CBC, CFB and OFB a fresh random 16-byte IV is written in front of the ciphertext:
//   openssl enc -d -aes-128-cbc -K <key hex> -iv <first 16 bytes hex>  < rest
#pragma once

#include "utils/sdkError.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace utils::algorithm::aes {

enum AESAlgorithm : uint32_t {
    kAes128Ecb = 0,
    kAes128Cbc = 1,
    kAes128Cfb = 3,
    kAes128Ofb = 4,
};

constexpr size_t kKeyLength = 16;
constexpr size_t kIvLength = 16;

// kIllegalParam for an unknown algorithm or a key that is not 16 bytes; kNotLoaded when
// libcrypto cannot be opened.
SdkError encrypt(uint32_t algorithm, const void* data, size_t n, const void* key, size_t keyLength, std::string& out);
// kParserFailed for input that does not decrypt (short, bad padding); out unchanged on failure.
SdkError decrypt(uint32_t algorithm, const void* data, size_t n, const void* key, size_t keyLength, std::string& out);

}  // namespace utils::algorithm::aes
