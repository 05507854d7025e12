// AES through the cryptography module (libcrypto opened on the first call).
#include "utils/aesCodec.h"

#include "cryptoModule.h"

namespace utils::algorithm::aes {

namespace {

// The module's table takes the algorithm as already checked, so a value let through here has to be
// one that the module handles.
bool knownAlgorithm(uint32_t algorithm) {
    return algorithm == kAes128Ecb || algorithm == kAes128Cbc || algorithm == kAes128Cfb || algorithm == kAes128Ofb;
}

}  // namespace

// Arguments are checked before the module is asked for, so a bad call returns kIllegalParam
// without opening libcrypto. Null data is accepted only when n is 0.
SdkError encrypt(uint32_t algorithm, const void* data, size_t n, const void* key, size_t keyLength, std::string& out) {
    if (!knownAlgorithm(algorithm) || !key || keyLength != kKeyLength || (n > 0 && !data)) return err::kIllegalParam;
    const crypto_module::Api* api = crypto_module::api();
    if (api == nullptr) return err::kNotLoaded;
    return api->aesEncrypt(algorithm, data, n, key, out);
}

// Makes the same checks in the same order as encrypt; kNotLoaded means the module could not be
// opened, not that the data was bad.
SdkError decrypt(uint32_t algorithm, const void* data, size_t n, const void* key, size_t keyLength, std::string& out) {
    if (!knownAlgorithm(algorithm) || !key || keyLength != kKeyLength || (n > 0 && !data)) return err::kIllegalParam;
    const crypto_module::Api* api = crypto_module::api();
    if (api == nullptr) return err::kNotLoaded;
    return api->aesDecrypt(algorithm, data, n, key, out);
}

}  // namespace utils::algorithm::aes
