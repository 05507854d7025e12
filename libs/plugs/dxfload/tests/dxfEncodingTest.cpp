// Code pages: the header's $DWGCODEPAGE first, then the detector, and UTF-8 as it is; names
// of layers and blocks and the texts arrive as UTF-8.
#include "dxfTestSupport.h"
#include "dxfload/dxfEncoding.h"
#include "shape/textEntity.h"
#include "utils/codec.h"

#include <gtest/gtest.h>

using namespace dxftest;

namespace {

// "图层一" and "激光打标文字测试" in GBK.
const std::string kLayerGbk = "\xCD\xBC\xB2\xE3\xD2\xBB";
const std::string kLayer = "图层一";
const std::string kTextGbk = "\xBC\xA4\xB9\xE2\xB4\xF2\xB1\xEA\xCE\xC4\xD7\xD6\xB2\xE2\xCA\xD4";
const std::string kText = "激光打标文字测试";
// "Café crème" and a longer French sentence in Windows-1252.
const std::string kLayerCp1252 = "Caf\xE9 cr\xE8me";
const std::string kLayerLatin = "Café crème";
const std::string kSentenceCp1252 =
    "Le caf\xE9 cr\xE8me et la cr\xEApe br\xFBl\xE9" "e sont pr\xE9par\xE9s \xE0 la fran\xE7" "aise, d\xE9j\xE0 tr\xE8s "
    "appr\xE9" "ci\xE9s.";
const std::string kSentence = "Le café crème et la crêpe brûlée sont préparés à la française, déjà très appréciés.";

std::string codePageHeader(const std::string& codePage) {
    return pairs({{9, "$ACADVER"}, {1, "AC1015"}, {9, "$DWGCODEPAGE"}, {3, codePage}});
}

// A drawing with one text on a layer and a block of the same name inserted on it.
std::string drawingWith(const std::string& layer, const std::string& text, const std::string& header) {
    const std::string entity = pairs({{0, "TEXT"}, {8, layer}, {10, "0"}, {20, "0"}, {40, "5"}, {1, text}});
    return drawing(entity + insert(layer, layer, 0, 0), "", block(layer, 0, 0, line("0", 0, 0, 1, 0)), header);
}

std::string textOf(const ShapeList& shapes) {
    for (const auto& s : shapes) {
        if (auto t = std::dynamic_pointer_cast<TextEntity>(s)) {
            std::string utf8;
            utils::codec::unicode2Utf8(t->getText(), utf8);
            return utf8;
        }
    }
    return "(no text)";
}

}  // namespace

TEST(DxfEncoding, CodePageNamesGiveCharsets) {
    struct Case {
        const char* codePage;
        const char* charset;
    };
    const Case cases[] = {
        {"ANSI_1252", "CP1252"}, {"ansi_1251", "CP1251"}, {"ANSI_936", "GBK"},     {"GB2312", "GBK"},
        {"ANSI_932", "CP932"},   {"ANSI_950", "BIG5"},    {"ANSI_949", "CP949"},   {"DOS850", "CP850"},
        {"ISO8859-2", "ISO-8859-2"}, {" ANSI_1250 ", "CP1250"}, {"ANSI_", ""},      {"ANSI_12a", ""},
        {"UTF-8", ""},           {"", ""},                {"../../etc", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(dxfCodePageCharset(c.codePage), c.charset) << c.codePage;
}

TEST(DxfEncoding, HeaderCodePageIsFoundInTheHeaderOnly) {
    EXPECT_EQ(dxfHeaderCodePage(drawingWith("A", "x", codePageHeader("ANSI_936")).data(),
                                drawingWith("A", "x", codePageHeader("ANSI_936")).size()),
              "ANSI_936");
    const std::string none = drawingWith("A", "x", pairs({{9, "$ACADVER"}, {1, "AC1015"}}));
    EXPECT_EQ(dxfHeaderCodePage(none.data(), none.size()), "");
    // A value that only looks like the variable, after the header, does not count.
    const std::string late = drawing(pairs({{0, "TEXT"}, {8, "0"}, {1, "$DWGCODEPAGE"}, {3, "ANSI_936"}}));
    EXPECT_EQ(dxfHeaderCodePage(late.data(), late.size()), "");
}

TEST(DxfEncoding, NamesAndTextsArriveAsUtf8) {
    struct Case {
        const char* name;
        std::string text;
        std::string layer;
        std::string content;
    };
    const Case cases[] = {
        {"GBK named by the header", drawingWith(kLayerGbk, kTextGbk, codePageHeader("ANSI_936")), kLayer, kText},
        {"GBK without a header", drawingWith(kLayerGbk, kTextGbk, ""), kLayer, kText},
        {"Windows-1252 named by the header", drawingWith(kLayerCp1252, kSentenceCp1252, codePageHeader("ANSI_1252")),
         kLayerLatin, kSentence},
        {"Windows-1252 without a header", drawingWith(kLayerCp1252, kSentenceCp1252, ""), kLayerLatin, kSentence},
        // Drawings of release 2007 on are UTF-8 whatever their header says.
        {"UTF-8 under an ANSI_1252 header", drawingWith(kLayer, kText, codePageHeader("ANSI_1252")), kLayer, kText},
        // Bytes the named code page has no characters for (0x81 in Windows-1252): the
        // header is wrong, and the text reads as GBK.
        {"a header that does not fit", drawingWith(kLayerGbk, "\xB0\x81\xB0\x82", codePageHeader("ANSI_1252")), kLayer,
         "皝皞"},
    };
    for (const Case& c : cases) {
        const Import r = import(c.text);
        ASSERT_EQ(r.error, 0u) << c.name;
        ASSERT_EQ(r.layers().size(), 1u) << c.name;
        auto layer = r.layer(0);
        EXPECT_EQ(layer->name, c.layer) << c.name;
        ASSERT_EQ(layer->getShapes().size(), 2u) << c.name << ": the text and the block's copy";
        EXPECT_EQ(textOf(layer->getShapes()), c.content) << c.name;
        EXPECT_EQ(layer->getShapes()[1]->name, c.layer) << c.name << ": the block's name";
    }
}
