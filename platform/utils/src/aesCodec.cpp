// AES through the EVP cipher interface, in chunks because EVP takes int lengths.
#include "utils/aesCodec.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <memory>

namespace utils::algorithm::aes {

namespace {

constexpr size_t kChunk = size_t(1) << 24;
constexpr size_t kBlock = 16;

const EVP_CIPHER* cipherOf(uint32_t algorithm) {
    switch (algorithm) {
        case kAes128Ecb: return EVP_aes_128_ecb();
        case kAes128Cbc: return EVP_aes_128_cbc();
        case kAes128Cfb: return EVP_aes_128_cfb128();
        case kAes128Ofb: return EVP_aes_128_ofb();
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
        if (EVP_CipherUpdate(ctx, out + written, &len, in + done, static_cast<int>(chunk)) != 1) return false;
        written += static_cast<size_t>(len);
        done += chunk;
    }
    int len = 0;
    if (EVP_CipherFinal_ex(ctx, out + written, &len) != 1) return false;
    written += static_cast<size_t>(len);
    return true;
}

}  // namespace

SdkError encrypt(uint32_t algorithm, const void* data, size_t n, const void* key, size_t keyLength, std::string& out) {
    const EVP_CIPHER* cipher = cipherOf(algorithm);
    if (!cipher || !key || keyLength != kKeyLength || (n > 0 && !data)) return err::kIllegalParam;
    const size_t ivLength = static_cast<size_t>(EVP_CIPHER_iv_length(cipher));
    std::string result(ivLength + n + kBlock, '\0');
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

SdkError decrypt(uint32_t algorithm, const void* data, size_t n, const void* key, size_t keyLength, std::string& out) {
    const EVP_CIPHER* cipher = cipherOf(algorithm);
    if (!cipher || !key || keyLength != kKeyLength || (n > 0 && !data)) return err::kIllegalParam;
    const size_t ivLength = static_cast<size_t>(EVP_CIPHER_iv_length(cipher));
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

}  // namespace utils::algorithm::aes
