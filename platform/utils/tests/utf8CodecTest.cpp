/*
 * Converts text between wide characters and UTF-8 both ways, then feeds the decoder malformed
 * bytes, which it must refuse without touching the output.
 */
#include "utils/codec.h"

#include <gtest/gtest.h>

TEST(CodecTest, Utf8RoundTripsAndRefusesMalformedSequences) {
    std::wstring w = L"A\u00e9\u4e2d\U0001F600";
    std::string s;
    ASSERT_EQ(utils::codec::unicode2Utf8(w, s), 0u);
    EXPECT_EQ(s, "A\xC3\xA9\xE4\xB8\xAD\xF0\x9F\x98\x80");
    std::wstring back = L"keep";
    ASSERT_EQ(utils::codec::utf82Unicode(s, back), 0u);
    EXPECT_EQ(back, w);

    // ED A0 80 would decode to U+D800, and F4 90 80 80 to U+110000, one past the last code point.
    struct Bad { const char* name; std::string bytes; };
    for (const Bad& b : {Bad{"truncated", "\xE4\xB8"}, Bad{"overlong", "\xC0\xAF"}, Bad{"surrogate", "\xED\xA0\x80"},
                         Bad{"stray continuation", "\x80"}, Bad{"beyond U+10FFFF", "\xF4\x90\x80\x80"}}) {
        std::wstring out = L"keep";
        EXPECT_NE(utils::codec::utf82Unicode(b.bytes, out), 0u) << b.name;
        EXPECT_EQ(out, L"keep") << b.name;
    }
}
