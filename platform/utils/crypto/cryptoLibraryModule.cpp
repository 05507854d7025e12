// The cryptography module: AES, MD5, PBKDF2 and random bytes through OpenSSL's EVP interface,
// in chunks where EVP takes int lengths.
#include "cryptoModule.h"
#include "utils/aesCodec.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <climits>
#include <memory>

namespace {

namespace aes = utils::algorithm::aes;

// Implements the functions in kApi, the table that utils_crypto_api hands to whoever opens the
// module. Encryption and decryption take the same path: cipherOf picks the cipher, a context is
// initialised, and run feeds the data through it in chunks whose size fits an int. Modes with an
// IV carry it in front of the ciphertext, where decryption picks it up. Results grow in a local
// string and reach out only on success.
constexpr size_t kChunk = size_t(1) << 24;
constexpr size_t kBlock = 16;

// Null for any other number, 2 included; both callers turn that into kIllegalParam.
const EVP_CIPHER* cipherOf(uint32_t algorithm) {
    switch (algorithm) {
        case aes::kAes128Ecb: return EVP_aes_128_ecb();
        case aes::kAes128Cbc: return EVP_aes_128_cbc();
        case aes::kAes128Cfb: return EVP_aes_128_cfb128();
        case aes::kAes128Ofb: return EVP_aes_128_ofb();
        default: return nullptr;
    }
}

struct CtxFree {
    void operator()(EVP_CIPHER_CTX* c) const { EVP_CIPHER_CTX_free(c); }
};
using Ctx = std::unique_ptr<EVP_CIPHER_CTX, CtxFree>;

// Runs the whole input through an initialised context into out, which has room for n + one block.
bool run(EVP_CIPHER_CTX* ctx, const unsigned char* in, size_t n, unsigned char* out, size_t& written) {
    written = 0;
    for (size_t done = 0; done < n;) {
        size_t chunk = n - done < kChunk ? n - done : kChunk;
        int len = 0;
        // len can differ from chunk, as padded decryption holds back the last block. Input and
        // output therefore advance by separate counters.
        if (EVP_CipherUpdate(ctx, out + written, &len, in + done, static_cast<int>(chunk)) != 1) return false;
        written += static_cast<size_t>(len);
        done += chunk;
    }
    int len = 0;
    // Writes the padding block when encrypting and checks the padding when decrypting, so this is
    // where a damaged end shows up in ECB and CBC.
    if (EVP_CipherFinal_ex(ctx, out + written, &len) != 1) return false;
    written += static_cast<size_t>(len);
    return true;
}

bool randomBytes(void* out, size_t n) {
    auto* bytes = static_cast<unsigned char*>(out);
    for (size_t done = 0; done < n;) {
        const size_t chunk = n - done < kChunk ? n - done : kChunk;
        if (RAND_bytes(bytes + done, static_cast<int>(chunk)) != 1) return false;
        done += chunk;
    }
    return true;
}

// No key length comes in: the cipher reads 16 bytes from key, so the caller must have checked its
// size.
SdkError aesEncrypt(uint32_t algorithm, const void* data, size_t n, const void* key, std::string& out) {
    const EVP_CIPHER* cipher = cipherOf(algorithm);
    if (!cipher) return err::kIllegalParam;
    const size_t ivLength = static_cast<size_t>(EVP_CIPHER_iv_length(cipher));
    // Room for the IV, the data and one block of padding. With CBC, 20 bytes reserve 16 + 20 + 16
    // = 52; the ciphertext takes 32, so the final size is 48.
    std::string result(ivLength + n + kBlock, '\0');
    // Points into result, which must not be resized before run has finished.
    auto* iv = reinterpret_cast<unsigned char*>(result.data());
    if (ivLength > 0 && RAND_bytes(iv, static_cast<int>(ivLength)) != 1) return err::kGenerateFailed;
    Ctx ctx(EVP_CIPHER_CTX_new());
    if (!ctx) return err::kNoMemory;
    if (EVP_CipherInit_ex(ctx.get(), cipher, nullptr, static_cast<const unsigned char*>(key), ivLength ? iv : nullptr, 1) != 1) {
        return err::kGenerateFailed;
    }
    size_t written = 0;
    if (!run(ctx.get(), static_cast<const unsigned char*>(data), n, iv + ivLength, written)) return err::kGenerateFailed;
    result.resize(ivLength + written);
    out = std::move(result);
    return err::kOk;
}

SdkError aesDecrypt(uint32_t algorithm, const void* data, size_t n, const void* key, std::string& out) {
    const EVP_CIPHER* cipher = cipherOf(algorithm);
    if (!cipher) return err::kIllegalParam;
    const size_t ivLength = static_cast<size_t>(EVP_CIPHER_iv_length(cipher));
    // Also keeps n - ivLength below from wrapping around. Input of just an IV passes here, but CBC
    // then fails in run for want of a padded block.
    if (n < ivLength) return err::kParserFailed;
    const auto* in = static_cast<const unsigned char*>(data);
    Ctx ctx(EVP_CIPHER_CTX_new());
    if (!ctx) return err::kNoMemory;
    if (EVP_CipherInit_ex(ctx.get(), cipher, nullptr, static_cast<const unsigned char*>(key), ivLength ? in : nullptr, 0) != 1) {
        return err::kParserFailed;
    }
    std::string result(n - ivLength + kBlock, '\0');
    size_t written = 0;
    if (!run(ctx.get(), in + ivLength, n - ivLength, reinterpret_cast<unsigned char*>(result.data()), written)) {
        return err::kParserFailed;
    }
    result.resize(written);
    out = std::move(result);
    return err::kOk;
}

bool md5(const void* data, size_t n, unsigned char* digest) {
    // digest needs room for 16 bytes.
    unsigned int length = 0;
    return EVP_Digest(data, n, digest, &length, EVP_md5(), nullptr) == 1 && length == 16;
}

bool pbkdf2HmacSha256(const void* password, size_t passwordLength, const void* salt, size_t saltLength,
                      int iterations, void* key, size_t keyLength) {
    // Derives exactly keyLength bytes, so key must have that much room.
    return PKCS5_PBKDF2_HMAC(static_cast<const char*>(password), static_cast<int>(passwordLength),
                             static_cast<const unsigned char*>(salt), static_cast<int>(saltLength), iterations,
                             EVP_sha256(), static_cast<int>(keyLength), static_cast<unsigned char*>(key)) == 1;
}

// CRYPTO_memcmp takes a time that depends on n and not on where the bytes differ; it tells
// equality only, no order.
bool equal(const void* a, const void* b, size_t n) { return CRYPTO_memcmp(a, b, n) == 0; }

// Filled by position, so the order must match the fields of Api.
const utils::crypto_module::Api kApi = {aesEncrypt, aesDecrypt, randomBytes, md5, pbkdf2HmacSha256, equal};

}  // namespace

// C linkage keeps the name unmangled and default visibility exports it, so it can be looked up by
// name. The table is static: the pointer holds as long as the module stays loaded.
extern "C" __attribute__((visibility("default"))) const utils::crypto_module::Api* utils_crypto_api() { return &kApi; }
