// libcrypto is opened by the first call that needs it, not with the utility library: a program
// that reads and writes Base64 but never encrypts or hashes maps none of it. A program of its
// own, linked to the utility library alone, so that nothing else brings libcrypto in.
#include "utils/aesCodec.h"
#include "utils/base64Codec.h"
#include "testing/mappedFiles.h"

#include <gtest/gtest.h>

#include <string>

using testing_fakes::mappedFiles;

TEST(CryptoLoadTest, LibcryptoIsOpenedByTheFirstEncryption) {
    const std::string text = utils::algorithm::base64::encode(std::string("plain text"));
    std::string back;
    ASSERT_EQ(utils::algorithm::base64::decode(text.data(), text.size(), back), 0u);
    EXPECT_EQ(back, "plain text");
    EXPECT_EQ(mappedFiles().find("libcrypto"), std::string::npos) << "libcrypto mapped before any encryption";

    const char key[16] = {'k'};
    std::string sealed, opened;
    ASSERT_EQ(utils::algorithm::aes::encrypt(utils::algorithm::aes::kAes128Cbc, "secret", 6, key, sizeof key, sealed), 0u);
    ASSERT_EQ(utils::algorithm::aes::decrypt(utils::algorithm::aes::kAes128Cbc, sealed.data(), sealed.size(), key,
                                             sizeof key, opened),
              0u);
    EXPECT_EQ(opened, "secret");
    const std::string maps = mappedFiles();
    EXPECT_NE(maps.find("libutilscrypto.so"), std::string::npos);
    EXPECT_NE(maps.find("libcrypto"), std::string::npos);
}
