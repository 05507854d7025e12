// Encoding guesses and the conversions of legacy code pages to UTF-8.
#include "utils/encodeDetect.h"
#include "utils/textCodec.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

// The same sentences in their legacy code pages and in UTF-8.
const std::string kChineseGbk =
    "\xBC\xA4\xB9\xE2\xB4\xF2\xB1\xEA\xBB\xFA\xB5\xC4\xCD\xBC\xB2\xE3\xBA\xCD\xCE\xC4\xD7\xD6\xB6\xBC\xD2\xD1\xBE\xAD"
    "\xB5\xBC\xC8\xEB\xCD\xEA\xB3\xC9\xA3\xAC\xC7\xEB\xBC\xEC\xB2\xE9\xC3\xBF\xD2\xBB\xB8\xF6\xCD\xBC\xB2\xE3\xB5\xC4"
    "\xB1\xCA\xBA\xC5\xBA\xCD\xB2\xCE\xCA\xFD\xC9\xE8\xD6\xC3\xCA\xC7\xB7\xF1\xD5\xFD\xC8\xB7\xA1\xA3";
// The expected UTF-8 for the bytes above; the two must be changed together.
const std::string kChinese = "激光打标机的图层和文字都已经导入完成，请检查每一个图层的笔号和参数设置是否正确。";
// Some literals are split, as in "\x81" "B", because a hex escape takes in every hex digit that
// follows: unsplit, \x81B would be read as one oversized value.
const std::string kJapaneseSjis =
    "\x83\x8C\x81[\x83U\x81[\x83}\x81[\x83L\x83\x93\x83O\x91\x95\x92u\x82\xCC\x90}\x96\xCA\x82\xF0\x93\xC7\x82\xDD\x8D"
    "\x9E\x82\xDD\x82\xDC\x82\xB5\x82\xBD\x81" "B\x8A" "e\x83\x8C\x83" "C\x83\x84\x81[\x82\xCC\x83y\x83\x93\x94\xD4\x8D"
    "\x86\x82\xF0\x8Am\x94" "F\x82\xB5\x82\xC4\x82\xAD\x82\xBE\x82\xB3\x82\xA2\x81" "B";
const std::string kJapanese = "レーザーマーキング装置の図面を読み込みました。各レイヤーのペン番号を確認してください。";
// The splits after \xE9 and \xE7 keep the letters e, a and c out of the hex escapes.
const std::string kFrenchCp1252 =
    "Le caf\xE9 cr\xE8me et la cr\xEApe br\xFBl\xE9" "e sont pr\xE9par\xE9s \xE0 la fran\xE7" "aise, d\xE9j\xE0 tr\xE8s "
    "appr\xE9" "ci\xE9s.";
const std::string kFrench = "Le café crème et la crêpe brûlée sont préparés à la française, déjà très appréciés.";

// Repeats a sentence on numbered lines, which gives the detector more text to judge. The ASCII
// prefix and line ends are the same in all the encodings used, so the converted result can be
// compared with lines of the UTF-8 twin.
std::string lines(const std::string& text, int count) {
    std::string s;
    for (int i = 0; i < count; ++i) s += "line " + std::to_string(i) + ": " + text + "\r\n";
    return s;
}

}  // namespace

TEST(EncodeDetectTest, Utf8IsRecognisedExactly) {
    struct Case {
        const char* name;
        std::string bytes;
        bool valid;
    };
    // The invalid cases have plausible lead bytes but break a rule: C0 AF spells "/" in two bytes,
    // ED A0 80 is U+D800 and F4 90 80 80 is U+110000. The stray byte follows exactly eight ASCII
    // bytes, where a check that reads eight at a time would have to start a new block.
    const Case cases[] = {
        {"empty", "", true},
        {"ASCII", "0\nSECTION\n2\nHEADER\n", true},
        {"two, three and four bytes", "\xC3\xA9\xE4\xB8\xAD\xF0\x9F\x98\x80", true},
        {"byte-order mark", "\xEF\xBB\xBFtext", true},
        {"cut at the end", "abc\xE4\xB8", false},
        {"overlong", "\xC0\xAF", false},
        {"surrogate", "\xED\xA0\x80", false},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", false},
        {"stray continuation after eight ASCII bytes", "abcdefgh\x80", false},
        {"GBK", kChineseGbk, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(utils::isValidUtf8(c.bytes.data(), c.bytes.size()), c.valid) << c.name;
        // Invalid input has no fixed guess, so the detector is asked about valid text alone. Empty
        // and pure ASCII input count as UTF-8.
        if (c.valid) {
            std::string charset;
            EXPECT_EQ(utils::encodeDetect(c.bytes.data(), c.bytes.size(), &charset), utils::codec::kCodecUtf8) << c.name;
            EXPECT_EQ(charset, "UTF-8") << c.name;
        }
    }
}

TEST(EncodeDetectTest, LegacyCodePagesAreGuessedAndConvert) {
    struct Case {
        const char* name;
        std::string bytes;
        int codec;  // kEncodeOther: a character set without a codec number
        std::string utf8;
    };
    const Case cases[] = {
        {"GBK", lines(kChineseGbk, 6), utils::codec::kCodecGbk, lines(kChinese, 6)},
        {"Shift-JIS", lines(kJapaneseSjis, 6), utils::codec::kCodecShiftJis, lines(kJapanese, 6)},
        {"Windows-1252", lines(kFrenchCp1252, 6), utils::kEncodeOther, lines(kFrench, 6)},
    };
    for (const Case& c : cases) {
        std::string charset;
        // The charset name is printed as well, since the codec number alone does not tell which
        // set was guessed.
        EXPECT_EQ(utils::encodeDetect(c.bytes.data(), c.bytes.size(), &charset), c.codec) << c.name << " " << charset;
        std::string text;
        // Converts with the guessed name, not a fixed one, so the detector must return names that
        // toUtf8 accepts.
        ASSERT_EQ(utils::codec::toUtf8(c.bytes.data(), c.bytes.size(), charset.c_str(), text), 0u) << c.name << " " << charset;
        EXPECT_EQ(text, c.utf8) << c.name;
    }
    const std::string bom = "\xFF\xFEh\0i\0";
    EXPECT_EQ(utils::encodeDetect(bom.data(), bom.size()), utils::codec::kCodecUnicode);
}

TEST(EncodeDetectTest, OnlyTheLinesWithOtherBytesAreSampled) {
    // Megabytes of ASCII before and after a few GBK lines: the guess rests on those lines.
    const std::string ascii = lines("10\n123.456\n20\n789.012", 60000);
    const std::string text = ascii + lines(kChineseGbk, 4) + ascii;
    std::string charset;
    EXPECT_EQ(utils::encodeDetect(text.data(), text.size(), &charset), utils::codec::kCodecGbk) << charset;
}

TEST(TextCodecTest, ToUtf8ConvertsGrowsAndRefuses) {
    // Old contents show whether a successful call replaces the output or appends to it.
    std::string out = "keep";
    ASSERT_EQ(utils::codec::gbk2Utf8(kChineseGbk, out), 0u);
    EXPECT_EQ(out, kChinese);

    // Every byte becomes three: the buffer has to grow twice over.
    const std::string euros(3000, '\x80');
    ASSERT_EQ(utils::codec::toUtf8(euros.data(), euros.size(), "CP1252", out), 0u);
    ASSERT_EQ(out.size(), 9000u);
    EXPECT_EQ(out.substr(8997), "\xE2\x82\xAC");

    // Empty input succeeds and clears the output, unlike a failure, which leaves it alone.
    ASSERT_EQ(utils::codec::toUtf8("", 0, "CP1252", out), 0u);
    EXPECT_EQ(out, "");

    // Set once for the three failing calls; the check after them shows that none of them touched
    // it.
    out = "keep";
    EXPECT_EQ(utils::codec::toUtf8("abc", 3, "NO-SUCH-CHARSET", out), err::kNotSupported);
    // D6 opens a two-byte GBK character whose second byte is absent.
    EXPECT_EQ(utils::codec::gbk2Utf8(std::string("ab\xD6"), out), err::kParserFailed) << "a character cut at the end";
    EXPECT_EQ(utils::codec::gbk2Utf8(std::string("\xFF\xFF"), out), err::kParserFailed);
    EXPECT_EQ(out, "keep");
}

// Conversions are kept open between calls: one call's failure or shift state must not leak
// into the next, on this thread or another.
TEST(TextCodecTest, EachCallStartsFromTheInitialState) {
    std::string out;
    // Fails halfway through a character, so the next call would start with a leftover D6 if the
    // state were kept.
    EXPECT_EQ(utils::codec::gbk2Utf8(std::string("ab\xD6"), out), err::kParserFailed);
    ASSERT_EQ(utils::codec::gbk2Utf8(kChineseGbk, out), 0u);
    EXPECT_EQ(out, kChinese);

    // ISO-2022-JP shifts into JIS X 0208 with ESC $ B; a text refused after the shift leaves
    // the conversion there unless it is reset, and "$B" would then read as a kanji.
    EXPECT_EQ(utils::codec::toUtf8("\x1B$B\xFF\xFF", 5, "ISO-2022-JP", out), err::kParserFailed);
    // Without a shift these two bytes are plain ASCII and must come back unchanged.
    ASSERT_EQ(utils::codec::toUtf8("$B", 2, "ISO-2022-JP", out), 0u);
    EXPECT_EQ(out, "$B");

    std::wstring wide;
    // Alternates failure and success on the wide-character path, so that a converter spoiled by
    // one round is caught in the same or the next one.
    for (int round = 0; round < 3; ++round) {
        EXPECT_EQ(utils::codec::toUnicode("\xFF\xFF", 2, utils::codec::kCodecGbk, wide), err::kParserFailed);
        // D6 D0 is the GBK code of U+4E2D.
        ASSERT_EQ(utils::codec::toUnicode("\xD6\xD0", 2, utils::codec::kCodecGbk, wide), 0u);
        EXPECT_EQ(wide, L"\u4E2D");
    }

    // Runs the same conversion on a second thread, after this one has already used its converters.
    std::thread other([] {
        std::string text;
        EXPECT_EQ(utils::codec::gbk2Utf8(std::string("\xD6\xD0"), text), 0u);
        EXPECT_EQ(text, "\xE4\xB8\xAD");
    });
    // Needed before other goes out of scope, because destroying a joinable std::thread ends the
    // program.
    other.join();
}
