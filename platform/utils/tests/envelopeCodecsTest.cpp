// The envelope codecs: each decode gives back what its encode was given, malformed input
// is an error (never a crash), and a decompression bomb stops at the cap.
#include "utils/aesCodec.h"
#include "utils/base64Codec.h"
#include "utils/lzmaCodec.h"
#include "utils/xorCodec.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace aes = utils::algorithm::aes;
namespace base64 = utils::algorithm::base64;
namespace lzma = utils::algorithm::lzma;
namespace XOR = utils::algorithm::XOR;

namespace {

const char kKey[16] = {'q', 'u', 'i', 'e', 't', ' ', 'k', 'e', 'y', 0, 0, 0, 0, 0, 0, 0};

std::vector<std::string> samples() {
    std::mt19937 gen(7);
    std::string random(5u << 20, '\0');  // crosses the codecs' internal chunk sizes
    for (char& c : random) c = static_cast<char>(gen());
    return {"", "a", "ab", "abc", "abcd", std::string("\0\xff\x00z", 4), std::string(1000, '{'), random};
}

}  // namespace

TEST(CodecsTest, EveryCodecRoundTrips) {
    for (const std::string& in : samples()) {
        std::string out = "unchanged";
        std::string b64 = base64::encode(in);
        EXPECT_EQ(b64.size(), (in.size() + 2) / 3 * 4);
        ASSERT_EQ(base64::decode(b64.data(), b64.size(), out), 0u) << in.size();
        EXPECT_EQ(out, in);

        std::string x = in;
        ASSERT_EQ(XOR::encode(x, kKey, sizeof kKey), 0u);
        ASSERT_EQ(XOR::decode(x.data(), x.size(), kKey, sizeof kKey, out), 0u);
        EXPECT_EQ(out, in);

        std::string packed;
        ASSERT_EQ(lzma::compress(in.data(), in.size(), packed), 0u);
        ASSERT_EQ(lzma::decompress(packed.data(), packed.size(), out), 0u) << in.size();
        EXPECT_EQ(out, in);

        for (uint32_t alg : {aes::kAes128Ecb, aes::kAes128Cbc, aes::kAes128Cfb, aes::kAes128Ofb}) {
            std::string sealed;
            ASSERT_EQ(aes::encrypt(alg, in.data(), in.size(), kKey, sizeof kKey, sealed), 0u) << alg;
            ASSERT_EQ(aes::decrypt(alg, sealed.data(), sealed.size(), kKey, sizeof kKey, out), 0u) << alg;
            EXPECT_EQ(out, in) << alg;
        }
    }
    EXPECT_EQ(base64::encode("Man", 3), "TWFu");
    EXPECT_EQ(base64::encode("Ma", 2), "TWE=");
}

// Fixed texts and what they decode to: the standard vectors, the padding, and the forms the
// project's files have always been read with (the last group "xx=x" reads as "xxAx"; bits below
// the last whole byte are dropped).
TEST(Base64Test, TextsDecodeAsTheyAlwaysHave) {
    const struct {
        std::string text;
        std::string bytes;  // empty with refused
        bool refused;
    } cases[] = {
        {"", "", false},
        {"Zg==", "f", false},
        {"Zm8=", "fo", false},
        {"Zm9v", "foo", false},
        {"Zm9vYg==", "foob", false},
        {"Zm9vYmE=", "fooba", false},
        {"Zm9vYmFy", "foobar", false},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/",
         std::string("\x00\x10\x83\x10\x51\x87\x20\x92\x8b\x30\xd3\x8f\x41\x14\x93\x51\x55\x97\x61\x96\x9b\x71"
                     "\xd7\x9f\x82\x18\xa3\x92\x59\xa7\xa2\x9a\xab\xb2\xdb\xaf\xc3\x1c\xb3\xd3\x5d\xb7\xe3\x9e"
                     "\xbb\xf3\xdf\xbf",
                     48),
         false},
        {"QR==", "A", false},
        {"QRB=", "A\x10", false},
        {"AA=A", std::string(3, '\0'), false},
        {"AB=A", std::string("\0\x10\0", 3), false},
        {"Zm9vAA=A", std::string("foo\0\0\0", 6), false},
        {"A===", "", true},
        {"====", "", true},
        {"=AAA", "", true},
        {"A=AA", "", true},
        {"Zg==Zg==", "", true},
        {"Zm9v====", "", true},
        {"Zm9-", "", true},
        {"Zm9_", "", true},
        {"Zm9v\n", "", true},
        {"Zm 9", "", true},
        {"Zm9\x80", "", true},
        {"Zm9\xff", "", true},
        {std::string("Zm\0v", 4), "", true},
        {"Zm9vYmFy" + std::string(32760, 'A') + "A A=", "", true},
    };
    for (const auto& c : cases) {
        std::string out = "unchanged";
        const SdkError e = base64::decode(c.text.data(), c.text.size(), out);
        if (c.refused) {
            EXPECT_EQ(e, err::kParserFailed) << c.text;
            EXPECT_EQ(out, "unchanged") << c.text;
            continue;
        }
        ASSERT_EQ(e, err::kOk) << c.text;
        EXPECT_EQ(out, c.bytes) << c.text;
        // What encodes back as itself is the text's one canonical form.
        if (c.text.find("=A") == std::string::npos && c.text.rfind("QR", 0) != 0) {
            EXPECT_EQ(base64::encode(out), c.text);
        }
    }
}

TEST(CodecsTest, MalformedInputIsAnErrorAndLeavesTheOutput) {
    struct Case {
        const char* name;
        SdkError result;
        SdkError (*decode)(const std::string&, std::string&);
        std::string input;
    };
    auto b64 = [](const std::string& in, std::string& out) { return base64::decode(in.data(), in.size(), out); };
    auto xz = [](const std::string& in, std::string& out) { return lzma::decompress(in.data(), in.size(), out); };
    std::string good;
    ASSERT_EQ(lzma::compress("hello hello", 11, good), 0u);
    std::string flipped = good;
    flipped[flipped.size() / 2] ^= 0x55;
    const Case cases[] = {
        {"base64 length not a multiple of 4", err::kParserFailed, b64, "TWFuT"},
        {"base64 foreign character", err::kParserFailed, b64, "TW*u"},
        {"base64 padding in the middle", err::kParserFailed, b64, "TW==TWFu"},
        {"base64 leading blanks", err::kParserFailed, b64, "    TWFu"},
        {"base64 trailing line break", err::kParserFailed, b64, "TWFuTWF\n"},
        // The decoder works in chunks of 32 KiB: blanks at a chunk's end are no less foreign.
        {"base64 blanks ending an inner chunk", err::kParserFailed, b64, std::string(32764, 'A') + "    TWFu"},
        {"base64 blanks starting an inner chunk", err::kParserFailed, b64, std::string(32768, 'A') + "    TWFu"},
        {"xz garbage", err::kParserFailed, xz, "not an xz stream"},
        {"xz truncated", err::kParserFailed, xz, good.substr(0, good.size() - 5)},
        {"xz damaged", err::kParserFailed, xz, flipped},
        {"xz trailing bytes", err::kParserFailed, xz, good + "junk"},
        {"xz empty", err::kParserFailed, xz, ""},
    };
    for (const Case& c : cases) {
        std::string out = "unchanged";
        EXPECT_EQ(c.decode(c.input, out), c.result) << c.name;
        EXPECT_EQ(out, "unchanged") << c.name;
    }

    std::string out = "unchanged";
    for (uint32_t alg : {aes::kAes128Ecb, aes::kAes128Cbc, aes::kAes128Cfb, aes::kAes128Ofb}) {
        EXPECT_EQ(aes::decrypt(alg, "short", 5, kKey, sizeof kKey, out), err::kParserFailed) << alg;
    }
    std::string sealed;
    ASSERT_EQ(aes::encrypt(aes::kAes128Cbc, "0123456789abcdef", 16, kKey, sizeof kKey, sealed), 0u);
    EXPECT_EQ(aes::decrypt(aes::kAes128Cbc, sealed.data(), sealed.size() - 1, kKey, sizeof kKey, out), err::kParserFailed)
        << "not a whole number of blocks";
    EXPECT_EQ(aes::encrypt(2, "x", 1, kKey, sizeof kKey, sealed), err::kIllegalParam) << "identifier 2 names no mode";
    EXPECT_EQ(aes::encrypt(aes::kAes128Cbc, "x", 1, kKey, 15, sealed), err::kIllegalParam);
    EXPECT_EQ(XOR::encode(sealed, kKey, 0), err::kIllegalParam);
    EXPECT_EQ(out, "unchanged");
}

TEST(CodecsTest, DecompressionBombStopsAtTheCap) {
    const std::string zeros(4u << 20, '\0');
    std::string bomb;
    ASSERT_EQ(lzma::compress(zeros.data(), zeros.size(), bomb), 0u);
    ASSERT_LT(bomb.size(), 4096u);

    std::string out = "unchanged";
    EXPECT_EQ(lzma::decompress(bomb.data(), bomb.size(), out, 1u << 20), err::kOutOfRange);
    EXPECT_EQ(out, "unchanged");
    EXPECT_EQ(lzma::decompress(bomb.data(), bomb.size(), out, zeros.size() - 1), err::kOutOfRange) << "one byte over";
    ASSERT_EQ(lzma::decompress(bomb.data(), bomb.size(), out, zeros.size()), 0u) << "exactly at the cap";
    EXPECT_EQ(out.size(), zeros.size());

    // The size is first taken from the stream's index; without a readable one the cap holds
    // while decoding.
    std::string blind = bomb;
    blind[blind.size() - 8] ^= 0x7F;  // the footer's index size, so its check fails
    out = "unchanged";
    EXPECT_EQ(lzma::decompress(blind.data(), blind.size(), out, 1u << 20), err::kOutOfRange);
    EXPECT_EQ(out, "unchanged");
    EXPECT_EQ(lzma::decompress(blind.data(), blind.size(), out), err::kParserFailed) << "decoded whole, the footer is wrong";
}

// Only one stream is read, and the size check reads the index of the last: a file of several
// is refused before anything is decoded, so a first stream far beyond the cap costs nothing.
TEST(CodecsTest, SeveralStreamsAreRefusedBeforeDecoding) {
    const std::string zeros(4u << 20, '\0');
    std::string first, second;
    ASSERT_EQ(lzma::compress(zeros.data(), zeros.size(), first), 0u);
    ASSERT_EQ(lzma::compress("abcdefg", 7, second), 0u);

    std::string out = "unchanged";
    // Decoding the first stream would stop at the cap with kOutOfRange instead.
    EXPECT_EQ(lzma::decompress((first + second).data(), first.size() + second.size(), out, 1u << 20), err::kParserFailed);
    EXPECT_EQ(lzma::decompress((second + second).data(), 2 * second.size(), out), err::kParserFailed);
    EXPECT_EQ(lzma::decompress((std::string(4, '\0') + second).data(), second.size() + 4, out), err::kParserFailed)
        << "bytes before the stream";
    EXPECT_EQ(out, "unchanged");
    ASSERT_EQ(lzma::decompress(second.data(), second.size(), out), 0u);
    EXPECT_EQ(out, "abcdefg");
}
