// Barcodes and two-dimensional codes: each generated code is drawn and read back by an
// independent decoder; option lists, invalid content, readable text and the stored form.
#include "shape/barCodeEntity.h"
#include "shape/qrcodeEntity.h"
#include "shape/shapeMgr.h"
#include "shape/textEntity.h"

#include <gtest/gtest.h>

#ifdef SHAPE_TEST_ZXING
// Builds barcodes and matrix codes, generates their paths and checks the result, where a decoder
// is built in by drawing the code to a grey image and reading it back. makeCode sets up an entity
// without generating it, so a test can still change properties before it calls generateLogicPath.
// decodeFull and decode then work on the finished shape. Tests that rest wholly on reading back
// are skipped without the decoder; the others check paths, error codes, option lists and the
// stored form in either build. The macro has to stand before the ZXing include, which reads it.
#define ZX_USE_UTF8 1  // text() as UTF-8
#include <ZXing/ReadBarcode.h>
#endif

#include <algorithm>

namespace {

struct Decoded {
    std::string text;
    std::string ecLevel;  // as the decoder reports it
};

// Decodes the shape's thumbnail; empty when nothing was read.
Decoded decodeFull(const ShapeEntity& shape, uint32_t width, uint32_t height) {
#ifdef SHAPE_TEST_ZXING
    // One byte per pixel, row after row without padding: the image view below is given just the
    // width and height. EXPECT is used because the ASSERT macros return without a value and do not
    // compile in a function that returns one.
    std::vector<uint8_t> pixels;
    EXPECT_EQ(shape.drawToImage(width, height, pixels), 0u);
    ZXing::DecodeHints hints;
    hints.setTryHarder(true);
    // No turned copies of the image are tried, so bars drawn on their side would not be read.
    hints.setTryRotate(false);
    const auto result = ZXing::ReadBarcode(ZXing::ImageView(pixels.data(), int(width), int(height),
                                                            ZXing::ImageFormat::Lum),
                                           hints);
    if (!result.isValid()) return {};
    return {result.text(), result.ecLevel()};
#else
    (void)shape, (void)width, (void)height;
    // An empty result looks the same as an unreadable code, so a test that compares content must
    // skip itself or guard the comparison when there is no decoder.
    return {};
#endif
}

std::string decode(const ShapeEntity& shape, uint32_t width, uint32_t height) {
    return decodeFull(shape, width, height).text;
}

// Has to be listed as linear in makeCode, or the type would be set on a QRcodeEntity.
constexpr int kGs1_128 = 16;

std::shared_ptr<CodeEntity> makeCode(int type, const std::wstring& text) {
    std::shared_ptr<CodeEntity> code;
    // Whatever is not named here becomes a QRcodeEntity; a further linear type used by a test must
    // be added.
    const bool linear = type == kBarcodeCode128 || type == kBarcodeEan13 || type == kGs1_128;
    if (linear) code = std::make_shared<BarCodeEntity>("bar", text);
    else code = std::make_shared<QRcodeEntity>("qr", text);
    // p is a copy: changes count only once setProperty hands it back. The tests below follow the
    // same steps.
    BarcodeProperty p = code->property();
    p.barcodeType = type;
    p.showText = false;  // the decoder reads the bars, not the line under them
    code->setProperty(p);
    return code;
}

}  // namespace

TEST(CodeEntityTest, GeneratedCodesDecodeToTheirContent) {
#ifndef SHAPE_TEST_ZXING
    // Leaves the test at once; otherwise decode would return empty text and each comparison would
    // fail.
    GTEST_SKIP() << "no decoder (libzxing-dev) available";
#endif
    // The EAN-13 case passes twelve digits and expects thirteen. With weights 1 and 3 in turn,
    // 590123412345 gives 17 + 3 * 22 = 83, and 7 is missing to the next ten, hence the final 7.
    struct Case {
        int type;
        std::wstring text;
        std::string expect;
        uint32_t width, height;
    } cases[] = {
        {kBarcodeCode128, L"SN-2024/0815", "SN-2024/0815", 800, 200},
        {kBarcodeEan13, L"590123412345", "5901234123457", 600, 200},  // the check digit is added
        {kBarcodeQrCode, L"https://example.com/a?b=1", "https://example.com/a?b=1", 300, 300},
        {kBarcodeQrCode, L"\x6D4B\x8BD5 Ω", "\xE6\xB5\x8B\xE8\xAF\x95 \xCE\xA9", 300, 300},
        {kBarcodeDataMatrix, L"LOT 42 / 2024-08-15", "LOT 42 / 2024-08-15", 300, 300},
        {kBarcodePdf417, L"PDF417 payload 123", "PDF417 payload 123", 900, 300},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        auto code = makeCode(c.type, c.text);
        ASSERT_EQ(code->generateLogicPath(), 0u);
        // Stops here when there are no paths, since the next line indexes the first group.
        ASSERT_FALSE(code->logicPath().empty());
        for (const auto& path : code->logicPath()[0]) ASSERT_EQ(path.front(), path.back());  // closed for fill
        EXPECT_EQ(decode(*code, c.width, c.height), c.expect);
    }
}

TEST(CodeEntityTest, TextBeyondLatin1IsUtf8WithItsEciAndDecodesAnywhere) {
#ifndef SHAPE_TEST_ZXING
    GTEST_SKIP() << "no decoder (libzxing-dev) available";
#endif
    // Russian, Greek and Japanese would fit Shift JIS, which QR codes take without saying so;
    // as UTF-8 with ECI 26 every reader decodes them. Chinese, and the other codes, alike.
    struct Case {
        // Several cases share one type, so failures are reported by name.
        const char* name;
        int type;
        std::wstring text;
        std::string expect;
    } cases[] = {
        {"Russian", kBarcodeQrCode, L"\x041F\x0440\x0438\x0432\x0435\x0442, \x043C\x0438\x0440",
         "\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82, \xD0\xBC\xD0\xB8\xD1\x80"},
        {"Greek", kBarcodeQrCode, L"\x039A\x03B1\x03BB\x03B7\x03BC\x03AD\x03C1\x03B1 42",
         "\xCE\x9A\xCE\xB1\xCE\xBB\xCE\xB7\xCE\xBC\xCE\xAD\xCF\x81\xCE\xB1 42"},
        {"Japanese", kBarcodeQrCode, L"\x65E5\x672C\x8A9E\x30C6\x30AD\x30B9\x30C8",
         "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E\xE3\x83\x86\xE3\x82\xAD\xE3\x82\xB9\xE3\x83\x88"},
        {"Chinese", kBarcodeQrCode, L"\x4E2D\x6587\x6D4B\x8BD5", "\xE4\xB8\xAD\xE6\x96\x87\xE6\xB5\x8B\xE8\xAF\x95"},
        {"Russian in Data Matrix", kBarcodeDataMatrix, L"\x041F\x0430\x0440\x0442\x0438\x044F 7",
         "\xD0\x9F\xD0\xB0\xD1\x80\xD1\x82\xD0\xB8\xD1\x8F 7"},
        {"Greek in PDF417", kBarcodePdf417, L"\x0391\x03C1\x03B9\x03B8\x03BC\x03CC\x03C2 9",
         "\xCE\x91\xCF\x81\xCE\xB9\xCE\xB8\xCE\xBC\xCF\x8C\xCF\x82 9"},
        {"Latin-1 stays as it is", kBarcodeQrCode, L"Gr\x00F6\x00DF""e", "Gr\xC3\xB6\xC3\x9F""e"},
    };
    for (const Case& c : cases) {
        auto code = makeCode(c.type, c.text);
        const SdkError e = code->generateLogicPath();
        EXPECT_EQ(e, 0u) << c.name;
        // A refused text has no symbol to read; the remaining cases still run.
        if (e) continue;
        // PDF417 symbols are wide and low and get a wide image; the others are square.
        const bool wide = c.type == kBarcodePdf417;
        EXPECT_EQ(decode(*code, wide ? 900 : 400, wide ? 300 : 400), c.expect) << c.name;
    }
}

TEST(CodeEntityTest, OptionsChangeTheSymbolAndStillDecode) {
#ifndef SHAPE_TEST_ZXING
    GTEST_SKIP() << "no decoder (libzxing-dev) available";
#endif
    auto qr = makeCode(kBarcodeQrCode, L"option test");
    ASSERT_EQ(qr->generateLogicPath(), 0u);
    // Taken before the options are set, as the width of the automatically chosen symbol for the
    // same text.
    const double autoWidth = qr->range.width;
    BarcodeProperty p = qr->property();
    // A QR code of version v has 17 + 4 * v modules a side, here 17 + 40.
    p.size = 10;      // version 10: 57 modules
    p.eccLevel = 4;   // H
    p.mask = 3;
    p.moduleSize = 0.4;
    qr->setProperty(p);
    ASSERT_EQ(qr->generateLogicPath(), 0u);
    // 57 modules of 0.4 make 22.8: range covers the modules alone, with no quiet zone added.
    EXPECT_NEAR(qr->range.width, 57 * 0.4, 1e-6);
    EXPECT_GT(qr->range.width, autoWidth);
    EXPECT_EQ(decode(*qr, 400, 400), "option test");
}

TEST(CodeEntityTest, InvalidContentGivesAnErrorAndKeepsTheLastCode) {
    // Letters cannot stand in an EAN-13. As no code was generated before, the paths stay empty.
    auto ean = makeCode(kBarcodeEan13, L"ABCDEFGHIJKL");
    EXPECT_EQ(ean->generateLogicPath(), err::kNotSupportedContent);
    EXPECT_TRUE(ean->logicPath().empty());
    // setText generates the code itself: the paths are there afterwards without a call of
    // generateLogicPath.
    EXPECT_EQ(ean->setText(L"400638133393"), 0u);
    // A copy, so that it still shows the old paths after the next setText.
    const auto before = ean->logicPath();
    ASSERT_FALSE(before.empty());
    // A refused text is not taken over: both the text and the paths remain those of the last good
    // content.
    EXPECT_EQ(ean->setText(L"12345X"), err::kNotSupportedContent);
    EXPECT_EQ(ean->getText(), L"400638133393");
    EXPECT_EQ(ean->logicPath()[0].size(), before[0].size());

    auto unknownType = makeCode(kBarcodeQrCode, L"x");
    BarcodeProperty p = unknownType->property();
    // The unknown number shows up as an error when the code is generated, and with a different
    // code from that for bad content.
    p.barcodeType = 5;  // no symbology has this number
    unknownType->setProperty(p);
    EXPECT_EQ(unknownType->generateLogicPath(), err::kNotSupported);
    auto empty = makeCode(kBarcodeDataMatrix, L"");
    // Empty content must fail, but the test leaves open with which code.
    EXPECT_NE(empty->generateLogicPath(), 0u);
}

TEST(CodeEntityTest, NonCompliantGs1ContentIsRefusedAndTheLastCodeKept) {
    // The encoder only warns about a GS1 check digit or date that is wrong, and would mark
    // the symbol anyway: such content is refused like any invalid content.
    struct Case {
        int type;
        bool gs1;  // Data Matrix needs the switch; GS1-128 is GS1 by kind
    };
    for (const Case c : {Case{kBarcodeDataMatrix, true}, Case{kGs1_128, false}}) {
        SCOPED_TRACE(c.type);
        // The brackets mark the application identifiers: 01 is the article number with its check
        // digit last, 17 a date as YYMMDD. For 0950110153000 the weights 3 and 1 in turn give 33 +
        // 14 = 47, so the check digit is 3.
        auto code = makeCode(c.type, L"[01]09501101530003[17]251231");
        BarcodeProperty p = code->property();
        // Set before the first generation, because the Data Matrix content is treated as GS1 only
        // with this switch.
        p.gs1 = c.gs1;
        code->setProperty(p);
        ASSERT_EQ(code->generateLogicPath(), 0u);
        const auto before = code->logicPath();
#ifdef SHAPE_TEST_ZXING
        const std::string read = decode(*code, c.type == kGs1_128 ? 900 : 300, c.type == kGs1_128 ? 200 : 300);
        // The brackets are not part of the symbol, so identifier and value are looked for as one
        // run of digits. A search is enough, as the text around them is left to the decoder.
        EXPECT_NE(read.find("0109501101530003"), std::string::npos) << read;
        EXPECT_NE(read.find("17251231"), std::string::npos) << read;
#endif
        // The first has check digit 4 in place of 3, the second a date in month 13; the rest of
        // each is valid, so the refusal comes from that one error.
        for (const wchar_t* bad : {L"[01]09501101530004[17]251231", L"[01]09501101530003[17]251331"}) {
            EXPECT_EQ(code->setText(bad), err::kNotSupportedContent) << std::wstring(bad).size();
            EXPECT_EQ(code->getText(), L"[01]09501101530003[17]251231");
            // Checked first because the next line indexes group 0.
            ASSERT_EQ(code->logicPath().size(), before.size());
            EXPECT_EQ(code->logicPath()[0].size(), before[0].size());
        }
    }
    // A warning that leaves a sound symbol is no failure: text beyond Latin-1 in a QR code
    // brings an ECI designator in (tested to decode above).
    auto qr = makeCode(kBarcodeQrCode, L"\x6D4B\x8BD5");
    EXPECT_EQ(qr->generateLogicPath(), 0u);
}

TEST(CodeEntityTest, Pdf417LeavesTheErrorCorrectionToTheEncoderUnlessALevelIsSet) {
#ifndef SHAPE_TEST_ZXING
    GTEST_SKIP() << "no decoder (libzxing-dev) available";
#endif
    auto pdf = makeCode(kBarcodePdf417, L"PDF417 payload 123");
    // The rest of the test relies on 0 as the default, which stands for the encoder's own choice.
    ASSERT_EQ(pdf->property().eccLevel, 0);
    ASSERT_EQ(pdf->generateLogicPath(), 0u);
    const Decoded automatic = decodeFull(*pdf, 900, 300);
    EXPECT_EQ(automatic.text, "PDF417 payload 123");
    // The encoder's own choice for a short message is level 2 (level 0 corrects nothing).
    EXPECT_EQ(automatic.ecLevel, "2");
    BarcodeProperty p = pdf->property();
    p.eccLevel = 5;
    pdf->setProperty(p);
    ASSERT_EQ(pdf->generateLogicPath(), 0u);
    // Level n adds 2^(n + 1) correction codewords: 64 at level 5 against 8 at level 2. The symbol
    // grows, so the image is made taller.
    const Decoded set = decodeFull(*pdf, 900, 400);
    EXPECT_EQ(set.text, "PDF417 payload 123");
    EXPECT_EQ(set.ecLevel, "5");
    const auto levels = BarcodeProperty::supportedECCOptions(kBarcodePdf417);
    ASSERT_TRUE(levels);
    // Auto takes the value 0 and the levels 1 to 8 keep their own numbers, which makes nine
    // entries. Level 0 can therefore not be asked for.
    ASSERT_EQ(levels->size(), 9u);
    EXPECT_EQ(levels->front().value, 0);
    EXPECT_EQ(levels->front().name, "Auto");
    EXPECT_EQ(levels->back().value, 8);
}

TEST(CodeEntityTest, ReadableLineIsLaidOutFromTheEncodersUtf8) {
    // The encoder hands its readable text over as UTF-8: "Größe" is five characters under
    // the bars, not the seven of its bytes read one by one.
    auto bar = std::make_shared<BarCodeEntity>("bar", L"Gr\x00F6\x00DF" L"e");
    ASSERT_EQ(bar->generateLogicPath(), 0u);
    EXPECT_EQ(bar->readableText(), "Gr\xC3\xB6\xC3\x9F" "e");
    // Group 0 holds the bars, group 1 the readable line; the second is there only while showText
    // is on.
    ASSERT_EQ(bar->logicPath().size(), 2u);
    TextParam param = bar->property().textParam;
    param.alignType = kAlignTop;
    // Serves as the reference: the same five characters with the same text settings, laid out by
    // the ordinary text shape.
    TextEntity same("same", L"Gr\x00F6\x00DF" L"e");
    same.setTextParam(param);
    ASSERT_EQ(same.generateLogicPath(), 0u);
    PathsF2d expected;
    ASSERT_EQ(same.getOutline(expected), 0u);
    const PathsF2d& line = bar->logicPath()[1];
    // Reading the bytes singly would give seven characters, with other outlines and a greater
    // width. Positions are not compared, since the line sits under the bars and the reference does
    // not.
    EXPECT_EQ(line.size(), expected.size());
    EXPECT_NEAR(ShapeEntity::boundsOf(MultiPathsF2d{line}).width, ShapeEntity::boundsOf(MultiPathsF2d{expected}).width,
                1e-6);
#ifdef SHAPE_TEST_ZXING
    // The bars say the same as the line under them.
    const std::string readable = bar->readableText();
    BarcodeProperty p = bar->property();
    p.showText = false;
    bar->setProperty(p);
    ASSERT_EQ(bar->generateLogicPath(), 0u);
    EXPECT_EQ(decode(*bar, 900, 200), readable);
#endif
}

TEST(CodeEntityTest, ReadableLineHasItsOwnPenUnderTheBars) {
    auto bar = std::make_shared<BarCodeEntity>("bar", L"ABC123");
    // The shape's pen goes to the bars and the text pen to the line; each group carries its pen in
    // attribute.
    bar->setPenNo(3);
    bar->changeTextPenNo(7);
    ASSERT_EQ(bar->generateLogicPath(), 0u);
    ASSERT_EQ(bar->logicPath().size(), 2u);
    EXPECT_EQ(bar->logicPath()[0].attribute, 3);
    EXPECT_EQ(bar->logicPath()[1].attribute, 7);
    EXPECT_EQ(bar->readableText(), "ABC123");
    RectF2d bars = ShapeEntity::boundsOf(MultiPathsF2d{bar->logicPath()[0]});
    RectF2d text = ShapeEntity::boundsOf(MultiPathsF2d{bar->logicPath()[1]});
    // y runs upwards, so the top of the text, y + height, must lie below the lower edge of the
    // bars.
    EXPECT_LT(text.y + text.height, bars.y);
    EXPECT_NEAR(text.x + text.width / 2, bars.x + bars.width / 2, 0.5);
    // Reaches the group that already exists: the new pen is read back without generating again.
    bar->changeTextPenNo(9);
    EXPECT_EQ(bar->logicPath()[1].attribute, 9);
    // Moving the shape moves both groups.
    bar->translate(5, 5);
    // text still holds the bounds from before the move, so the line must now start exactly 5
    // further right.
    ASSERT_EQ(bar->generateLogicPath(), 0u);
    EXPECT_NEAR(ShapeEntity::boundsOf(MultiPathsF2d{bar->logicPath()[1]}).x, text.x + 5, 1e-6);
}

TEST(CodeEntityTest, TypeAndOptionLists) {
    const auto linear = BarCodeEntity::supportTypeList();
    const auto matrix = QRcodeEntity::supportTypeList();
    auto has = [](const std::vector<BarcodeTypeEntry>& l, int t) {
        // An entry without a name does not count as supported.
        return std::any_of(l.begin(), l.end(), [&](const BarcodeTypeEntry& e) { return e.type == t && !e.name.empty(); });
    };
    for (int t : {1, 2, 3, 4, 6, 7, 8, 13, 18, 20}) EXPECT_TRUE(has(linear, t)) << t;
    for (int t : {55, 58, 71}) EXPECT_TRUE(has(matrix, t)) << t;
    EXPECT_FALSE(has(linear, 58));
    EXPECT_EQ(BarCodeEntity().barcodeType(), kBarcodeCode128);
    EXPECT_EQ(QRcodeEntity().barcodeType(), kBarcodeQrCode);
    for (int t = 1; t <= 8; ++t) EXPECT_TRUE(BarcodeProperty::takesCheckDigit(t)) << t;
    EXPECT_TRUE(BarcodeProperty::takesCheckDigit(18));
    EXPECT_FALSE(BarcodeProperty::takesCheckDigit(kBarcodeCode128));
    // The option lists come as pointers that are null where a type has no such option, so this one
    // is checked before it is used.
    ASSERT_TRUE(BarcodeProperty::supportedECCOptions(kBarcodeQrCode));
    // Each count includes one automatic entry: 4 levels, 40 versions and 8 masks give 5, 41 and 9.
    EXPECT_EQ(BarcodeProperty::supportedECCOptions(kBarcodeQrCode)->size(), 5u);
    EXPECT_EQ(BarcodeProperty::supportedSizeOptions(kBarcodeQrCode)->size(), 41u);
    EXPECT_EQ(BarcodeProperty::supportedMaskOptions(kBarcodeQrCode)->size(), 9u);
    // Entry 0 is not a size of its own, so the smallest square symbol stands at index 1.
    EXPECT_EQ(BarcodeProperty::supportedSizeOptions(kBarcodeDataMatrix)->at(1).name, "10x10");
    EXPECT_TRUE(BarcodeProperty::supportedRowsOptions(kBarcodePdf417));
    EXPECT_EQ(BarcodeProperty::supportedECCOptions(kBarcodeCode128), nullptr);
    EXPECT_EQ(BarcodeProperty::supportedMaskOptions(kBarcodeDataMatrix), nullptr);
}

TEST(CodeEntityTest, CodesSurviveTheRecord) {
    // Created through ShapeMgr by kind; the casts confirm that each kind gives the expected class.
    auto qr = std::dynamic_pointer_cast<QRcodeEntity>(ShapeMgr::instance()->createShape(kShapeQRcode, "qr"));
    auto bar = std::dynamic_pointer_cast<BarCodeEntity>(ShapeMgr::instance()->createShape(kShapeBarcode, "bar"));
    ASSERT_TRUE(qr && bar);
    ASSERT_EQ(qr->setText(L"stored"), 0u);
    BarcodeProperty p = qr->property();
    // The type changes after the text was set, so the record has to carry a type other than the
    // class's default.
    p.barcodeType = kBarcodeDataMatrix;
    p.size = 3;
    p.moduleSize = 0.3;
    qr->setProperty(p);
    qr->setDsIdList({"a"});
    ASSERT_EQ(bar->setText(L"12345"), 0u);
    bar->changeTextPenNo(4);
    ShapeList list{qr, bar};
    ASSERT_EQ(list.generateLogicPath(), 0u);
    SeriObject root(utils::JsonSave{});
    ASSERT_EQ(list.save(root, "shapes"), 0u);
    // A second object parses the written text, so nothing can pass from the first by way of
    // memory.
    SeriObject back(utils::JsonLoad{});
    ASSERT_EQ(back.parser(root.stringfy()), 0u);
    ShapeList loaded;
    ASSERT_EQ(loaded.load(back, "shapes"), 0u);
    ASSERT_EQ(loaded.size(), 2u);
    // The width of a loaded code is checked below, so its paths are generated first.
    ASSERT_EQ(loaded.generateLogicPath(), 0u);
    // The list comes back in the order it was saved, QR code first.
    auto q2 = std::dynamic_pointer_cast<QRcodeEntity>(loaded[0]);
    auto b2 = std::dynamic_pointer_cast<BarCodeEntity>(loaded[1]);
    ASSERT_TRUE(q2 && b2);
    EXPECT_TRUE(q2->property() == qr->property());
    EXPECT_EQ(q2->getDsIdList(), std::vector<std::string>{"a"});
    // Counting on from 10 x 10 at size 1, size 3 has 14 modules, and 14 * 0.3 = 4.2. This shows
    // that type, size and module size were all applied after loading.
    EXPECT_NEAR(q2->range.width, 14 * 0.3, 1e-9);  // size 3 is 14 x 14
    EXPECT_EQ(b2->property().textPenNo, 4);
    EXPECT_EQ(b2->getText(), L"12345");
}
