// Digests, password hashes and random bytes through the cryptography module: published test
// vectors, and a clear code for what cannot be done.
#include "cryptoModule.h"
#include "utils/cryptoLibrary.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace crypto = utils::crypto;

namespace {

// Compares digests and derived keys with known values as lowercase hex text, which hex produces
// from raw bytes. The remaining tests cover random bytes, comparison of buffers, refused arguments
// and the loading of the module. Failures are expected as return codes, or as a null module with a
// text in error.
std::string hex(const unsigned char* bytes, size_t n) {
    std::string text;
    // Two digits and the terminating zero that snprintf writes.
    char two[3];
    for (size_t i = 0; i < n; ++i) {
        std::snprintf(two, sizeof two, "%02x", bytes[i]);
        text += two;
    }
    return text;
}

}  // namespace

TEST(CryptoLibraryTest, Md5GivesThePublishedDigests) {
    const struct {
        // std::string carries its own length, so the empty and the million-byte inputs go through
        // the same call.
        std::string data;
        const char* digest;
    } cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {std::string(1000000, 'a'), "7707d6ae4e027c70eea2a935c2296f21"},
    };
    for (const auto& c : cases) {
        unsigned char digest[crypto::kMd5Length] = {};
        // Stops at a failed call, since the digest would then say nothing. The length identifies
        // the case, as printing a million bytes would swamp the output.
        ASSERT_EQ(crypto::md5(c.data.data(), c.data.size(), digest), err::kOk) << c.data.size();
        EXPECT_EQ(hex(digest, sizeof digest), c.digest) << c.data.size();
    }
}

TEST(CryptoLibraryTest, Pbkdf2GivesThePublishedKeys) {
    const struct {
        // Strings rather than C pointers, because the last case has a zero byte inside both
        // password and salt; the explicit lengths 9 and 5 keep what follows it.
        std::string password, salt;
        int iterations;
        // The 40-byte case needs more than one 32-byte SHA-256 block, so it also checks that a
        // second block is derived and cut to 8 bytes.
        size_t length;
        const char* key;
    } cases[] = {
        {"password", "salt", 1, 32, "1205e6fc161dddfb14f8287977a37bcd63783cab6d92f937beb974ae29ac28af"},
        {"password", "salt", 2, 32, "ae47278a53b4057655595c429dcdabb20d3bd8ece4dcaa1d80193424c1e15c69"},
        {"password", "salt", 4096, 32, "c5e99f135ad1f1ab1a7a8b1647f2e6c444cbc2788dc83cdd2b05aa5405d79f43"},
        {"passwordPASSWORDpassword", "saltSALTsaltSALTsaltSALTsaltSALTsalt", 4096, 40,
         "348c89dbcbd32b2f32d814b8116e84cf2b17347ebc1800181c4e2a1fb8dd53e1c635518c7dac47e9"},
        {std::string("pass\0word", 9), std::string("sa\0lt", 5), 4096, 16, "89b69d0516f829893c696226650a8687"},
    };
    for (const auto& c : cases) {
        // Must hold the longest key in the table, 40 bytes.
        unsigned char key[64] = {};
        ASSERT_EQ(crypto::pbkdf2HmacSha256(c.password.data(), c.password.size(), c.salt.data(), c.salt.size(),
                                           c.iterations, key, c.length),
                  err::kOk);
        EXPECT_EQ(hex(key, c.length), c.key) << c.password << " " << c.iterations;
    }
}

TEST(CryptoLibraryTest, RandomBytesAndComparisons) {
    unsigned char a[32] = {}, b[32] = {};
    ASSERT_EQ(crypto::randomBytes(a, sizeof a), err::kOk);
    ASSERT_EQ(crypto::randomBytes(b, sizeof b), err::kOk);
    // Equal draws have a chance of 1 in 2^256, so a match means the generator is not random.
    EXPECT_NE(hex(a, sizeof a), hex(b, sizeof b)) << "two draws of 256 bits alike";
    EXPECT_EQ(crypto::compareInConstantTime(a, a, sizeof a), err::kOk);
    // First, inner and last position: a comparison that stops early or skips an end would miss one
    // of them.
    for (size_t at : {size_t(0), size_t(17), sizeof a - 1}) {
        unsigned char c[32];
        std::copy(a, a + sizeof a, c);
        // Flipping the lowest bit is the smallest possible difference, and it guarantees that c
        // differs from a.
        c[at] ^= 1;
        EXPECT_EQ(crypto::compareInConstantTime(a, c, sizeof a), err::kMismatchItems) << at;
    }
}

TEST(CryptoLibraryTest, BadArgumentsGetAClearCode) {
    unsigned char out[16];
    // A null pointer is refused here because the length beside it is not zero.
    EXPECT_EQ(crypto::randomBytes(nullptr, 4), err::kIllegalParam);
    EXPECT_EQ(crypto::md5(nullptr, 4, out), err::kIllegalParam);
    EXPECT_EQ(crypto::md5("abc", 3, nullptr), err::kIllegalParam);
    EXPECT_EQ(crypto::pbkdf2HmacSha256("p", 1, "s", 1, 0, out, sizeof out), err::kIllegalParam) << "no iteration";
    EXPECT_EQ(crypto::pbkdf2HmacSha256("p", 1, "s", 1, 1, out, 0), err::kIllegalParam) << "no key";
    EXPECT_EQ(crypto::pbkdf2HmacSha256(nullptr, 1, "s", 1, 1, out, sizeof out), err::kIllegalParam);
    EXPECT_EQ(crypto::compareInConstantTime(nullptr, out, sizeof out), err::kIllegalParam);
}

TEST(CryptoLibraryTest, AModuleThatCannotBeOpenedIsReported) {
    std::string error;
    EXPECT_EQ(utils::crypto_module::open("libutilscrypto-missing.so", error), nullptr);
    // The text has to name the library, so that a user can tell which file could not be loaded.
    EXPECT_NE(error.find("libutilscrypto-missing.so"), std::string::npos) << error;
    // A library that opens but is not the module.
    error.clear();
    // The C library loads without trouble, so this reaches the later step, the lookup of the
    // module's entry.
    EXPECT_EQ(utils::crypto_module::open("libc.so.6", error), nullptr);
    EXPECT_NE(error.find("no entry"), std::string::npos) << error;
}
