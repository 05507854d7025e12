// Barcodes and two-dimensional codes: each generated code is drawn and read back by an
// independent decoder; option lists, invalid content, readable text and the stored form.
#include "shape/barCodeEntity.h"
#include "shape/qrcodeEntity.h"
#include "shape/shapeMgr.h"

#include <gtest/gtest.h>

#ifdef SHAPE_TEST_ZXING
// Follows code shapes from their content to paths, pixels and the stored record. makeCode builds a
// shape of the wanted type, generateLogicPath makes its paths, and decode draws it and has ZXing
// read the pixels. The tests that decode are skipped without SHAPE_TEST_ZXING; the others cover
// errors, pens, option lists and a save and load round trip. The define has to come before the
// ZXing header to take effect.
#define ZX_USE_UTF8 1  // text() as UTF-8
#include <ZXing/ReadBarcode.h>
#endif

#include <algorithm>

namespace {

// Decodes the shape's thumbnail; empty when nothing was read.
std::string decode(const ShapeEntity& shape, uint32_t width, uint32_t height) {
#ifdef SHAPE_TEST_ZXING
    std::vector<uint8_t> pixels;
    EXPECT_EQ(shape.drawToImage(width, height, pixels), 0u);
    ZXing::DecodeHints hints;
    hints.setTryHarder(true);
    hints.setTryRotate(false);
    // Lum means one byte per pixel, so the buffer must hold width x height bytes: 160000 for an
    // 800 x 200 image.
    const auto result = ZXing::ReadBarcode(ZXing::ImageView(pixels.data(), int(width), int(height),
                                                            ZXing::ImageFormat::Lum),
                                           hints);
    return result.isValid() ? result.text() : std::string();
#else
    (void)shape, (void)width, (void)height;
    return std::string();
#endif
}

std::shared_ptr<CodeEntity> makeCode(int type, const std::wstring& text) {
    std::shared_ptr<CodeEntity> code;
    // Only these two types get a BarCodeEntity; a new linear case has to be added here, or it
    // would be built as a QRcodeEntity.
    const bool linear = type == kBarcodeCode128 || type == kBarcodeEan13;
    if (linear) code = std::make_shared<BarCodeEntity>("bar", text);
    else code = std::make_shared<QRcodeEntity>("qr", text);
    // Options are edited in a copy and take effect only through setProperty.
    BarcodeProperty p = code->property();
    p.barcodeType = type;
    p.showText = false;  // the decoder reads the bars, not the line under them
    code->setProperty(p);
    return code;
}

}  // namespace

TEST(CodeEntityTest, GeneratedCodesDecodeToTheirContent) {
#ifndef SHAPE_TEST_ZXING
    GTEST_SKIP() << "no decoder (libzxing-dev) available";
#endif
    struct Case {
        int type;
        std::wstring text;
        // UTF-8 bytes, as the decoder returns them. For the EAN-13 row the digits weighted 1 and 3
        // in turn sum to 17 + 3 x 22 = 83, so the added digit is 7, which makes 90.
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
        // Puts the type into failure messages, since all rows share the same assertions.
        SCOPED_TRACE(c.type);
        auto code = makeCode(c.type, c.text);
        ASSERT_EQ(code->generateLogicPath(), 0u);
        ASSERT_FALSE(code->logicPath().empty());
        for (const auto& path : code->logicPath()[0]) ASSERT_EQ(path.front(), path.back());  // closed for fill
        EXPECT_EQ(decode(*code, c.width, c.height), c.expect);
    }
}

TEST(CodeEntityTest, OptionsChangeTheSymbolAndStillDecode) {
#ifndef SHAPE_TEST_ZXING
    GTEST_SKIP() << "no decoder (libzxing-dev) available";
#endif
    auto qr = makeCode(kBarcodeQrCode, L"option test");
    ASSERT_EQ(qr->generateLogicPath(), 0u);
    // Kept as a number because the next generateLogicPath replaces the range.
    const double autoWidth = qr->range.width;
    BarcodeProperty p = qr->property();
    p.size = 10;      // version 10: 57 modules
    p.eccLevel = 4;   // H
    p.mask = 3;
    p.moduleSize = 0.4;
    qr->setProperty(p);
    ASSERT_EQ(qr->generateLogicPath(), 0u);
    // A QR symbol has 17 + 4 x version modules a side, so version 10 has 57 and is 22.8 wide. The
    // range therefore covers the modules alone, with no quiet zone.
    EXPECT_NEAR(qr->range.width, 57 * 0.4, 1e-6);
    EXPECT_GT(qr->range.width, autoWidth);
    EXPECT_EQ(decode(*qr, 400, 400), "option test");
}

TEST(CodeEntityTest, InvalidContentGivesAnErrorAndKeepsTheLastCode) {
    auto ean = makeCode(kBarcodeEan13, L"ABCDEFGHIJKL");
    // Twelve characters is a valid length, but EAN-13 takes digits only. No earlier code exists,
    // so the path stays empty.
    EXPECT_EQ(ean->generateLogicPath(), err::kNotSupportedContent);
    EXPECT_TRUE(ean->logicPath().empty());
    EXPECT_EQ(ean->setText(L"400638133393"), 0u);
    // A copy, so the check after the failed setText compares with the old state. The path is
    // already there without a generateLogicPath call, so setText builds it itself.
    const auto before = ean->logicPath();
    ASSERT_FALSE(before.empty());
    // A refused text must change nothing: both the text and the path of the last valid content
    // remain.
    EXPECT_EQ(ean->setText(L"12345X"), err::kNotSupportedContent);
    EXPECT_EQ(ean->getText(), L"400638133393");
    EXPECT_EQ(ean->logicPath()[0].size(), before[0].size());

    auto unknownType = makeCode(kBarcodeQrCode, L"x");
    BarcodeProperty p = unknownType->property();
    p.barcodeType = 5;  // no symbology has this number
    unknownType->setProperty(p);
    EXPECT_EQ(unknownType->generateLogicPath(), err::kNotSupported);
    auto empty = makeCode(kBarcodeDataMatrix, L"");
    // Empty content must fail, but the test leaves open which error it gives.
    EXPECT_NE(empty->generateLogicPath(), 0u);
}

TEST(CodeEntityTest, ReadableLineHasItsOwnPenUnderTheBars) {
    auto bar = std::make_shared<BarCodeEntity>("bar", L"ABC123");
    // Two different pens, so that the entries can be told apart: entry 0 of the path is the bars,
    // entry 1 the readable line.
    bar->setPenNo(3);
    bar->changeTextPenNo(7);
    ASSERT_EQ(bar->generateLogicPath(), 0u);
    ASSERT_EQ(bar->logicPath().size(), 2u);
    EXPECT_EQ(bar->logicPath()[0].attribute, 3);
    EXPECT_EQ(bar->logicPath()[1].attribute, 7);
    EXPECT_EQ(bar->readableText(), "ABC123");
    RectF2d bars = ShapeEntity::boundsOf(MultiPathsF2d{bar->logicPath()[0]});
    RectF2d text = ShapeEntity::boundsOf(MultiPathsF2d{bar->logicPath()[1]});
    // y grows upwards here: the top edge of the text has to lie below the lower edge of the bars.
    EXPECT_LT(text.y + text.height, bars.y);
    EXPECT_NEAR(text.x + text.width / 2, bars.x + bars.width / 2, 0.5);
    bar->changeTextPenNo(9);
    // The new pen shows in the existing path, with no generateLogicPath in between.
    EXPECT_EQ(bar->logicPath()[1].attribute, 9);
    // Moving the shape moves both groups.
    bar->translate(5, 5);
    // Generating again after the move must keep the offset and not put the text back at its old
    // place.
    ASSERT_EQ(bar->generateLogicPath(), 0u);
    EXPECT_NEAR(ShapeEntity::boundsOf(MultiPathsF2d{bar->logicPath()[1]}).x, text.x + 5, 1e-6);
}

TEST(CodeEntityTest, TypeAndOptionLists) {
    const auto linear = BarCodeEntity::supportTypeList();
    const auto matrix = QRcodeEntity::supportTypeList();
    auto has = [](const std::vector<BarcodeTypeEntry>& l, int t) {
        return std::any_of(l.begin(), l.end(), [&](const BarcodeTypeEntry& e) { return e.type == t && !e.name.empty(); });
    };
    for (int t : {1, 2, 3, 4, 6, 7, 8, 13, 18, 20}) EXPECT_TRUE(has(linear, t)) << t;
    for (int t : {55, 58, 71}) EXPECT_TRUE(has(matrix, t)) << t;
    EXPECT_FALSE(has(linear, 58));
    EXPECT_EQ(BarCodeEntity().barcodeType(), kBarcodeCode128);
    EXPECT_EQ(QRcodeEntity().barcodeType(), kBarcodeQrCode);
    // The range includes 5, which generateLogicPath refuses above, so true here does not mean that
    // a type can be generated.
    for (int t = 1; t <= 8; ++t) EXPECT_TRUE(BarcodeProperty::takesCheckDigit(t)) << t;
    EXPECT_TRUE(BarcodeProperty::takesCheckDigit(18));
    EXPECT_FALSE(BarcodeProperty::takesCheckDigit(kBarcodeCode128));
    // The option functions return a pointer, null where a type has no such option, so this is
    // asserted before the lists are dereferenced.
    ASSERT_TRUE(BarcodeProperty::supportedECCOptions(kBarcodeQrCode));
    EXPECT_EQ(BarcodeProperty::supportedECCOptions(kBarcodeQrCode)->size(), 5u);
    // QR defines 40 versions, 4 error correction levels and 8 masks; each of these lists has one
    // entry more.
    EXPECT_EQ(BarcodeProperty::supportedSizeOptions(kBarcodeQrCode)->size(), 41u);
    EXPECT_EQ(BarcodeProperty::supportedMaskOptions(kBarcodeQrCode)->size(), 9u);
    // 10x10, the smallest square symbol, stands at index 1, in step with the size numbers: size 3
    // is 14 x 14 in the record test below.
    EXPECT_EQ(BarcodeProperty::supportedSizeOptions(kBarcodeDataMatrix)->at(1).name, "10x10");
    EXPECT_TRUE(BarcodeProperty::supportedRowsOptions(kBarcodePdf417));
    EXPECT_EQ(BarcodeProperty::supportedECCOptions(kBarcodeCode128), nullptr);
    EXPECT_EQ(BarcodeProperty::supportedMaskOptions(kBarcodeDataMatrix), nullptr);
}

TEST(CodeEntityTest, CodesSurviveTheRecord) {
    auto qr = std::dynamic_pointer_cast<QRcodeEntity>(ShapeMgr::instance()->createShape(kShapeQRcode, "qr"));
    auto bar = std::dynamic_pointer_cast<BarCodeEntity>(ShapeMgr::instance()->createShape(kShapeBarcode, "bar"));
    ASSERT_TRUE(qr && bar);
    ASSERT_EQ(qr->setText(L"stored"), 0u);
    BarcodeProperty p = qr->property();
    p.barcodeType = kBarcodeDataMatrix;
    p.size = 3;
    p.moduleSize = 0.3;
    qr->setProperty(p);
    qr->setDsIdList({"a"});
    ASSERT_EQ(bar->setText(L"12345"), 0u);
    bar->changeTextPenNo(4);
    // The order counts: the loaded list is read back by index, the matrix code first.
    ShapeList list{qr, bar};
    ASSERT_EQ(list.generateLogicPath(), 0u);
    SeriObject root(utils::JsonSave{});
    ASSERT_EQ(list.save(root, "shapes"), 0u);
    SeriObject back(utils::JsonLoad{});
    // Parses the written text into a new object, so the values really pass through JSON.
    ASSERT_EQ(back.parser(root.stringfy()), 0u);
    ShapeList loaded;
    ASSERT_EQ(loaded.load(back, "shapes"), 0u);
    ASSERT_EQ(loaded.size(), 2u);
    ASSERT_EQ(loaded.generateLogicPath(), 0u);
    auto q2 = std::dynamic_pointer_cast<QRcodeEntity>(loaded[0]);
    auto b2 = std::dynamic_pointer_cast<BarCodeEntity>(loaded[1]);
    ASSERT_TRUE(q2 && b2);
    EXPECT_TRUE(q2->property() == qr->property());
    EXPECT_EQ(q2->getDsIdList(), std::vector<std::string>{"a"});
    // Sizes 1, 2 and 3 are 10, 12 and 14 modules, so the width is 14 x 0.3 = 4.2. The path had to
    // be generated after loading for the range to be current.
    EXPECT_NEAR(q2->range.width, 14 * 0.3, 1e-9);  // size 3 is 14 x 14
    EXPECT_EQ(b2->property().textPenNo, 4);
    EXPECT_EQ(b2->getText(), L"12345");
}
