// Texts: the formatting codes, font codes and styles, fonts looked up among the installed
// ones only, and where single-line, multi-line and arc-aligned texts are placed.
#include "dxfTestSupport.h"
#include "shape/fontMgr.h"
#include "shape/textEntity.h"
#include "testing/tempDir.h"

#include <gtest/gtest.h>

#include <ctime>
#include <cmath>
#include <filesystem>

using namespace dxftest;

namespace {

// CPU time of the calling thread: what the reading costs, which other load on the machine does
// not stretch as it stretches the wall clock.
double threadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

std::string ctl(const std::string& in) {
    std::string out;
    EXPECT_TRUE(dxfAdapter::replaceCtlCode(in, out));
    return out;
}

std::string text(const std::string& layer, double x, double y, double height, const std::string& content,
                 const Pairs& more = {}) {
    Pairs p = {{0, "TEXT"}, {8, layer}, {10, num(x)}, {20, num(y)}, {40, num(height)}, {1, content}};
    p.insert(p.end(), more.begin(), more.end());
    return pairs(p);
}

std::string mtext(double x, double y, double height, const std::string& content, const Pairs& more = {}) {
    Pairs p = {{0, "MTEXT"}, {8, "0"}, {10, num(x)}, {20, num(y)}, {40, num(height)}};
    p.insert(p.end(), more.begin(), more.end());
    p.push_back({1, content});
    return pairs(p);
}

std::string styleTable(const std::vector<std::pair<std::string, std::string>>& styles) {
    std::string s = pairs({{0, "TABLE"}, {2, "STYLE"}});
    for (const auto& [name, font] : styles) s += pairs({{0, "STYLE"}, {2, name}, {70, "0"}, {40, "0"}, {3, font}});
    return s + pairs({{0, "ENDTAB"}});
}

std::vector<std::shared_ptr<TextEntity>> textsOf(const Import& r) {
    std::vector<std::shared_ptr<TextEntity>> out;
    EXPECT_EQ(r.error, 0u);
    if (r.error) return out;
    for (const auto& layer : r.layers()) {
        for (const auto& s : std::dynamic_pointer_cast<GroupEntity>(layer)->getShapes()) {
            if (auto t = std::dynamic_pointer_cast<TextEntity>(s)) out.push_back(t);
        }
    }
    return out;
}

std::shared_ptr<FontEntity> sans() { return FontMgr::instance()->findFontByFamilyName("DejaVu Sans"); }

}  // namespace

TEST(DxfTextCodes, CodesAreRemovedOrConverted) {
    struct Case {
        const char* in;
        const char* out;
    };
    const Case cases[] = {
        {"%%d and %%D", "\u00B0 and \u00B0"},
        {"%%p5 %%c10 50%%%", "\u00B15 \u03A610 50%"},
        {"{\\fArial|b0|i0|c0|p34;Hello}\\PWorld", "Hello\r\nWorld"},
        {"\\Ftxt.shx|c0;ABC", "ABC"},
        {"25\\U+00B0C", "25\u00B0C"},
        {"\\U+00B1", "\u00B1"},
        {"\\{a\\}", "{a}"},
        {"{a}", "a"},
        {"a\\\\Pb", "a\r\nb"},
        {"\\H2.5;Big\\H1x;", "Big"},
        {"\\C1;Red", "Red"},
        {"\\T1.5;x\\A1;y", "xy"},
        {"\\pi-2,l3;x\\pt5,10;y", "xy"},
        {"\\pxqc;centred\\Q1;", "centred"},
        {"a\\~b", "a b"},
        // Codes that are kept as they stand.
        {"\\Lunder\\l", "\\Lunder\\l"},
        {"\\H2.5 ;x", "\\H2.5 ;x"},
        // "\U+" without four hexadecimal digits after it stays as it is, also at the end.
        {"\\U+", "\\U+"},
        {"x\\U+12", "x\\U+12"},
        {"\\U+00G1", "\\U+00G1"},
        {"\\f", "\\f"},
        {"\\fArial", "\\fArial"},
    };
    for (const Case& c : cases) EXPECT_EQ(ctl(c.in), c.out) << c.in;
    std::string same = "%%d";
    dxfAdapter::replaceCtlCode(same, same);
    EXPECT_EQ(same, "\u00B0") << "in and out may be one object";
}

TEST(DxfTextCodes, LongTextsTakeLinearTime) {
    // Megabytes of codes: a scan that went back over the text, or recursed, would not end
    // (or overflow its stack).
    std::string formatted, unterminated;
    for (int i = 0; i < 30000; ++i) formatted += "{\\fArial|b0|i0;x}\\P";
    for (int i = 0; i < 60000; ++i) unterminated += "\\f\\pi\\H";
    const double start = threadCpuSeconds();
    const std::string out = ctl(formatted);
    EXPECT_EQ(out.size(), 90000u);
    EXPECT_EQ(out.substr(0, 6), "x\r\nx\r\n");
    EXPECT_EQ(ctl(unterminated), unterminated);
    EXPECT_LT(threadCpuSeconds() - start, 10.0);
}

TEST(DxfTextCodes, FontCodes) {
    struct Case {
        const char* text;
        bool found;
        const char* name;
        bool shx;
    };
    const Case cases[] = {
        {"{\\fArial|b0|i0|c0|p34;Hello}", true, "Arial", false},
        {"\\Ftxt.shx|c0;ABC", true, "txt.shx", true},
        {"\\fSimSun,b1;x", true, "SimSun", false},
        {"\\fArial;x", false, "", false},
        {"plain", false, "", false},
        // The delimiter search runs on past the code.
        {"\\fArial;x|y", true, "Arial;x", false},
    };
    for (const Case& c : cases) {
        std::string name;
        bool shx = !c.shx;
        EXPECT_EQ(dxfAdapter::getFontName(c.text, name, shx), c.found) << c.text;
        EXPECT_EQ(name, c.name) << c.text;
        if (c.found) {
            EXPECT_EQ(shx, c.shx) << c.text;
        }
    }
}

TEST(DxfTexts, EmptyAndBlankTextsGiveNoShape) {
    const Import r = import(drawing(text("0", 0, 0, 5, "   ") + text("0", 0, 0, 5, "{}") + mtext(0, 0, 5, "\\P \\P")));
    EXPECT_EQ(r.error, 0u);
    EXPECT_TRUE(r.layers().empty());
}

TEST(DxfTexts, SingleLineTextStandsOnItsInsertionPoint) {
    // Height 5 at (10, 20): the text's box is scaled to 5 high, its bottom left on the point;
    // a width factor narrows it.
    const auto texts = textsOf(import(drawing(text("0", 10, 20, 5, "HELLO  ") + text("0", 10, 40, 5, "HELLO", {{41, "0.5"}}))));
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0]->getText(), L"HELLO") << "trailing blanks go";
    EXPECT_EQ(texts[0]->penNo, 0);
    const RectF2d a = texts[0]->range, b = texts[1]->range;
    EXPECT_NEAR(a.x, 10, 1e-6);
    EXPECT_NEAR(a.y, 20, 1e-6);
    EXPECT_NEAR(a.height, 5, 1e-6);
    EXPECT_NEAR(b.height, 5, 1e-6);
    EXPECT_NEAR(b.width, a.width / 2, 1e-6);

    // Turned by 90 degrees, the width factor still narrows it along its baseline.
    const auto turned = textsOf(import(drawing(text("0", 0, 0, 5, "HELLO", {{41, "0.5"}, {50, "90"}}))));
    ASSERT_EQ(turned.size(), 1u);
    EXPECT_NEAR(turned[0]->range.width, 5, 1e-6);
    EXPECT_NEAR(turned[0]->range.height, b.width, 1e-6);
    EXPECT_NEAR(turned[0]->range.x, -5, 1e-6);
}

TEST(DxfTexts, MultiLineTextsJoinChunksAndAnchorByAttachment) {
    const std::string chunks = pairs({{0, "MTEXT"}, {8, "0"}, {10, "0"}, {20, "0"}, {40, "5"}, {71, "7"}, {3, "AB"},
                                      {3, "CD"}, {1, "EF"}}) +
                               mtext(0, 20, 5, "GH", {{71, "7"}});
    auto texts = textsOf(import(drawing(chunks)));
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0]->getText(), L"ABCDEF");
    EXPECT_EQ(texts[1]->getText(), L"GH") << "chunks do not carry over";

    struct Case {
        const char* name;
        int attachment;
        double ax, ay;  // where the insertion point lies on the box: 0 left/bottom, 1 right/top
    };
    const Case cases[] = {
        {"top left", 1, 0, 1},   {"middle centre", 5, 0.5, 0.5}, {"bottom right", 9, 1, 0},
        {"attachment 0 is taken as top left", 0, 0, 1}, {"attachment 12 too", 12, 0, 1},
    };
    for (const Case& c : cases) {
        texts = textsOf(import(drawing(mtext(100, 50, 5, "Wide text", {{71, std::to_string(c.attachment)}}))));
        ASSERT_EQ(texts.size(), 1u) << c.name;
        const RectF2d r = texts[0]->range;
        EXPECT_NEAR(r.x + c.ax * r.width, 100, 1e-6) << c.name;
        EXPECT_NEAR(r.y + c.ay * r.height, 50, 1e-6) << c.name;
        EXPECT_NEAR(r.height, 5, 1e-6) << c.name;
    }

    // Without a reference width a multi-line text is 1.5 times as wide as the single-line
    // text of the same height; a narrow reference width narrows it.
    const auto single = textsOf(import(drawing(text("0", 0, 0, 5, "Wide text"))));
    texts = textsOf(import(drawing(mtext(0, 0, 5, "Wide text") + mtext(0, 20, 5, "Wide text", {{41, "10"}}))));
    ASSERT_EQ(single.size(), 1u);
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_NEAR(texts[0]->range.width, 1.5 * single[0]->range.width, 1e-6);
    EXPECT_NEAR(texts[1]->range.width, 10, 1e-6);
}

TEST(DxfTexts, StylesNameTheFontAndDrawingFontNamesAreNoPaths) {
    auto font = sans();
    ASSERT_TRUE(font);
    const std::string base = font->filePath().substr(font->filePath().find_last_of('/') + 1);
    // "standard" is entered as "STANDARD", and a text without a style uses it.
    auto texts = textsOf(import(drawing(text("0", 0, 0, 5, "x"), styleTable({{"standard", base}}))));
    ASSERT_EQ(texts.size(), 1u);
    ASSERT_TRUE(texts[0]->font());
    EXPECT_EQ(texts[0]->font()->filePath(), font->filePath());

    // A font file the drawing names by a path outside the installed fonts is never opened:
    // a copy of an installed font there is not what the text gets.
    testing_fakes::TempDir dir("dxfFont");
    const std::string copy = dir.file("evil.ttf");
    std::filesystem::copy_file(font->filePath(), copy);
    auto fallback = FontMgr::instance()->findFontByFamilyName("DejaVu Serif");
    ASSERT_TRUE(fallback);
    dxfAdapter adapter(fallback->filePath());
    const std::string drawn = drawing(text("0", 0, 0, 5, "x", {{7, "Evil"}}) + mtext(0, 10, 5, "{\\f" + copy + "|b0;y}"),
                                      styleTable({{"Evil", copy}}));
    ASSERT_EQ(adapter.read(drawn.data(), drawn.size()), 0u);
    auto layer = std::dynamic_pointer_cast<GroupEntity>(adapter.rootGroup()->getShapes().at(0));
    ASSERT_EQ(layer->getShapes().size(), 2u);
    for (const auto& s : layer->getShapes()) {
        auto t = std::dynamic_pointer_cast<TextEntity>(s);
        ASSERT_TRUE(t && t->font());
        EXPECT_EQ(t->font()->filePath(), fallback->filePath()) << "the caller's font, not the drawing's path";
    }
    for (const auto& f : FontMgr::instance()->installedFontList()) EXPECT_NE(f->filePath(), copy);

    // A font code names a family; an SHX name falls back to a single-stroke font.
    texts = textsOf(import(drawing(mtext(0, 0, 5, "{\\fDejaVu Serif|b0;serif}") + mtext(0, 10, 5, "\\Ftxt.shx|c0;ABC"))));
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0]->font()->name(), fallback->name());
    ASSERT_TRUE(texts[1]->font());
    EXPECT_EQ(texts[1]->font()->kind(), kFontSingleType);
}

TEST(DxfTexts, StyleRecordsFirstNameWinsExtendedDataAndBigFonts) {
    auto sansFont = sans();
    auto serif = FontMgr::instance()->findFontByFamilyName("DejaVu Serif");
    ASSERT_TRUE(sansFont && serif);
    auto fileOf = [](const std::shared_ptr<FontEntity>& f) { return f->filePath().substr(f->filePath().find_last_of('/') + 1); };
    auto style = [](const std::string& name, const std::string& font, const Pairs& more = {}) {
        Pairs p = {{0, "STYLE"}, {2, name}, {70, "0"}, {40, "0"}, {3, font}};
        p.insert(p.end(), more.begin(), more.end());
        return pairs(p);
    };
    // "A" twice: the first record stays. "X" names no font file; its extended data does (it
    // follows another style record). "B" has a big-font file, which takes the primary's place.
    const std::string tables = pairs({{0, "TABLE"}, {2, "STYLE"}}) + style("A", fileOf(sansFont)) +
                               style("A", fileOf(serif)) + style("X", "", {{1001, "ACAD"}, {1000, fileOf(serif)}}) +
                               style("B", fileOf(sansFont), {{4, fileOf(serif)}}) + pairs({{0, "ENDTAB"}});
    const auto texts = textsOf(import(drawing(text("0", 0, 0, 5, "a", {{7, "A"}}) + text("0", 0, 10, 5, "x", {{7, "X"}}) +
                                                  text("0", 0, 20, 5, "b", {{7, "B"}}),
                                              tables)));
    ASSERT_EQ(texts.size(), 3u);
    const std::string expected[] = {sansFont->filePath(), serif->filePath(), serif->filePath()};
    for (size_t i = 0; i < 3; ++i) {
        ASSERT_TRUE(texts[i]->font()) << i;
        EXPECT_EQ(texts[i]->font()->filePath(), expected[i]) << i;
    }
}

TEST(DxfTexts, ArcAlignedTextFollowsItsCircle) {
    const auto texts = textsOf(import(drawing(pairs({{0, "ARCALIGNEDTEXT"}, {8, "0"}, {1, "ARC TEXT"}, {7, "STANDARD"},
                                                     {10, "50"}, {20, "60"}, {40, "20"}, {42, "3"}, {50, "30"},
                                                     {51, "150"}, {70, "0"}}))));
    ASSERT_EQ(texts.size(), 1u);
    const PathTextParam& onArc = texts[0]->pathTextParam();
    EXPECT_TRUE(onArc.isOnArc());
    EXPECT_EQ(onArc.radius, 20);
    EXPECT_EQ(onArc.startAngle, 30);
    EXPECT_EQ(onArc.angleRange, 120);
    // Every glyph point lies in the ring around the arc's centre.
    for (const auto& paths : texts[0]->logicPath()) {
        for (const auto& path : paths) {
            for (const auto& p : path) {
                const double d = std::hypot(p.x - 50, p.y - 60);
                EXPECT_GT(d, 20 - 6);
                EXPECT_LT(d, 20 + 6);
            }
        }
    }
}
