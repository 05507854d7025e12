// CRC-32: the standard check value, chaining, and the text form.
#include "utils/crc.h"

#include <gtest/gtest.h>

#include <string>

using namespace utils::algorithm::crc;

// Pins CRC-32 to its check value, whole and in pieces.
TEST(Crc, CheckValueChainingAndText) {
    const std::string check = "123456789";
    EXPECT_EQ(crc32(check.data(), check.size()), 0xCBF43926u);
    // The CRC of "1234" seeds the call over "56789", so splitting the input must not change the
    // result.
    EXPECT_EQ(crc32(check.data() + 4, 5, crc32(check.data(), 4)), 0xCBF43926u);
    EXPECT_EQ(crc32(nullptr, 0), 0u);
    EXPECT_EQ(crcHexString(check.data(), check.size()), "cbf43926");
    EXPECT_EQ(crcHexString(check.data(), check.size(), 1), "");
}
