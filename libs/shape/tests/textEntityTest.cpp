// Fonts and texts: glyph outlines, layout tables (alignment, lines, arc), fallback, split,
// and the stored form.
#include "shape/fontMgr.h"
#include "shape/shapeMgr.h"
#include "shape/textEntity.h"

#include <gtest/gtest.h>

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cctype>
#include <cmath>
#include <dlfcn.h>

namespace {

int privateFontConfigurations = 0;
int facesOpened = 0;

}  // namespace

// Counts the font files the libraries open.
extern "C" FT_Error FT_New_Face(FT_Library library, const char* path, FT_Long index, FT_Face* face) {
    ++facesOpened;
    using Open = FT_Error (*)(FT_Library, const char*, FT_Long, FT_Face*);
    static const Open open = reinterpret_cast<Open>(dlsym(RTLD_NEXT, "FT_New_Face"));
    return open != nullptr ? open(library, path, index, face) : FT_Err_Cannot_Open_Resource;
}

// Counts the font configurations of their own that the libraries load, each a second parse of
// every configuration file and font cache beside the process's one; the work is fontconfig's.
extern "C" FcConfig* FcInitLoadConfigAndFonts() {
    ++privateFontConfigurations;
    using Load = FcConfig* (*)();
    static const Load load = reinterpret_cast<Load>(dlsym(RTLD_NEXT, "FcInitLoadConfigAndFonts"));
    return load != nullptr ? load() : nullptr;
}

namespace {

std::shared_ptr<FontEntity> font(const char* name) {
    auto f = FontMgr::instance()->findFontByFamilyName(name);
    EXPECT_TRUE(f) << name;
    return f;
}

std::shared_ptr<TextEntity> text(const std::wstring& content, const TextParam& param,
                                 const PathTextParam& path = PathTextParam()) {
    auto t = std::make_shared<TextEntity>("t", content);
    t->setTextParam(param);
    t->setPathTextParam(path);
    EXPECT_EQ(t->generateLogicPath(), 0u);
    return t;
}

TextParam sans(float height) {
    TextParam p;
    p.font = font("DejaVu Sans");
    p.charHeight = height;
    return p;
}

}  // namespace

TEST(FontMgrTest, ListIsStableSortedAndCoversEveryKindWeShip) {
    auto mgr = FontMgr::instance();
    const auto all = mgr->installedFontList();
    ASSERT_FALSE(all.empty());
    const auto again = mgr->installedFontList();
    ASSERT_EQ(all.size(), again.size());
    for (size_t i = 0; i < all.size(); ++i) EXPECT_EQ(all[i], again[i]);
    for (size_t i = 1; i < all.size(); ++i) {
        const bool ordered = all[i - 1]->kind() < all[i]->kind() ||
                             (all[i - 1]->kind() == all[i]->kind() && all[i - 1]->name() <= all[i]->name());
        EXPECT_TRUE(ordered) << all[i - 1]->name() << " / " << all[i]->name();
    }
    EXPECT_FALSE(mgr->installedFontList(kFontTrueType).empty());
    const auto strokes = mgr->installedFontList(kFontSingleType);
    ASSERT_FALSE(strokes.empty());
    for (const auto& f : strokes) EXPECT_EQ(f->kind(), kFontSingleType);
    ASSERT_TRUE(mgr->getDefaultFont());
    EXPECT_TRUE(mgr->getDefaultFont()->hasGlyph('A'));
    EXPECT_FALSE(mgr->getDefaultFont()->hasGlyph(0xE000));  // private use: no glyph
    EXPECT_TRUE(font("WenQuanYi Zen Hei")->hasGlyph(0x4E2D));
}

// The list comes from the process's font configuration, the one the toolkit's font database
// reads too: the fonts are not parsed a second time at start.
TEST(FontMgrTest, ListsFromTheProcesssOwnFontConfiguration) {
    const auto mgr = FontMgr::instance();
    EXPECT_FALSE(mgr->installedFontList(kFontTrueType).empty());
    EXPECT_EQ(privateFontConfigurations, 0);
}

// Asking every listed font for a character, as the choice of a default or a fallback font does,
// reads what the font index says each covers and opens no font file; the answers are the files'.
TEST(FontMgrTest, GlyphQueriesOfListedFontsOpenNoFileAndAgreeWithTheFiles) {
    const auto fonts = FontMgr::instance()->installedFontList(kFontTrueType);
    ASSERT_GT(fonts.size(), 1u);
    const uint32_t codes[] = {'A', 'z', '0', 0x00E9, 0x0416, 0x4E2D, 0x9F8D, 0xE000, 0x10FFFD};
    const int openedBefore = facesOpened;
    std::vector<std::vector<bool>> listed;
    for (const auto& f : fonts) {
        listed.emplace_back();
        for (uint32_t code : codes) listed.back().push_back(f->hasGlyph(code));
    }
    EXPECT_EQ(facesOpened, openedBefore);
    for (size_t i = 0; i < fonts.size(); ++i) {
        // The same face, with nothing but its file to ask.
        const FontEntity file(kFontTrueType, fonts[i]->name(), fonts[i]->displayName(), fonts[i]->filePath(),
                              fonts[i]->faceIndex());
        for (size_t j = 0; j < std::size(codes); ++j)
            EXPECT_EQ(file.hasGlyph(codes[j]), listed[i][j]) << fonts[i]->name() << " U+" << std::hex << codes[j];
    }
    EXPECT_EQ(facesOpened, openedBefore + static_cast<int>(fonts.size()));
}

// What the listing says stands until the file is found unreadable.
TEST(FontMgrTest, AFontWhoseFileCannotBeOpenedHasNoGlyphs) {
    FontEntity gone(kFontTrueType, "Gone", "Gone", "/nonexistent/gone.ttf");
    gone.setCoverage([](uint32_t) { return true; });
    EXPECT_TRUE(gone.hasGlyph('A'));
    EXPECT_FALSE(gone.isUsable());
    EXPECT_FALSE(gone.hasGlyph('A'));
}

TEST(FontMgrTest, LoadByFileGivesTheListedFontOrNull) {
    auto mgr = FontMgr::instance();
    auto listed = font("DejaVu Sans");
    EXPECT_EQ(mgr->loadFontByFileName(listed->filePath()), listed);
    EXPECT_EQ(mgr->loadFontByFileName("/nonexistent/font.ttf"), nullptr);
    EXPECT_TRUE(listed->isSameFont(*mgr->findFont(kFontTrueType, listed->name())));
}

TEST(FontMgrTest, FindByFileNameLooksOnlyAmongListedFonts) {
    auto mgr = FontMgr::instance();
    auto sans = font("DejaVu Sans");
    const std::string& file = sans->filePath();
    const std::string base = file.substr(file.find_last_of('/') + 1);  // DejaVuSans.ttf
    std::string upper = base;
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    struct Case {
        const char* name;
        std::string fileName;
        bool found;
    };
    const Case cases[] = {
        {"base name", base, true},
        {"other case", upper, true},
        {"stem alone", base.substr(0, base.find('.')), true},
        {"folders are ignored", "C:\\WINDOWS\\Fonts\\" + base, true},
        {"a listed font's full path", file, true},
        {"stem with another extension", base.substr(0, base.find('.')) + ".shx", false},
        {"not listed", "nosuchfont.ttf", false},
        {"empty", "", false},
        {"folder only", "/usr/share/fonts/", false},
        {"parent folder", "..", false},
    };
    for (const Case& c : cases) {
        auto found = mgr->findFontByFileName(c.fileName);
        EXPECT_EQ(found != nullptr, c.found) << c.name;
        if (c.found && found) EXPECT_EQ(found->filePath(), file) << c.name;
    }
    // A file outside the list is never opened through this path.
    EXPECT_EQ(mgr->findFontByFileName("/tmp/../etc/passwd"), nullptr);
}

// The outline of "H": one closed contour (outline font) or three strokes (single-stroke),
// as tall as the character height.
TEST(TextLayoutTest, CapitalHHasItsGlyphsAndHeight) {
    struct Case {
        const char* font;
        size_t paths;
        bool closed;
    } cases[] = {{"DejaVu Sans", 1, true}, {"DejaVu Serif", 1, true}, {"futural", 3, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.font);
        TextParam p = sans(10);
        p.font = font(c.font);
        auto t = text(L"H", p);
        EXPECT_EQ(t->basePaths().totalCharCount(), 1u);
        ASSERT_EQ(t->logicPath().size(), 1u);
        const auto& paths = t->logicPath()[0];
        ASSERT_EQ(paths.size(), c.paths);
        EXPECT_EQ(paths[0].front() == paths[0].back(), c.closed);
        EXPECT_NEAR(t->range.height, 10.0, 0.1);
        EXPECT_EQ(t->canFill(), c.closed);
    }
}

TEST(TextLayoutTest, AlignmentPutsTheBoxAnchorOnTheOrigin) {
    struct Case {
        CharAlignType align;
        double fx, fy;
    } cases[] = {{kAlignLeft, 0, 0.5},       {kAlignTop, 0.5, 1},       {kAlignCenter, 0.5, 0.5},
                 {kAlignBottom, 0.5, 0},     {kAlignRight, 1, 0.5},     {kAlignTopLeft, 0, 1},
                 {kAlignTopRight, 1, 1},     {kAlignBottomLeft, 0, 0},  {kAlignBottomRight, 1, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.align));
        TextParam p = sans(5);
        p.alignType = c.align;
        auto t = text(L"Ag\nLonger line", p);
        const RectF2d& r = t->range;
        EXPECT_NEAR(r.x + c.fx * r.width, 0, 1e-9);
        EXPECT_NEAR(r.y + c.fy * r.height, 0, 1e-9);
        // Lines follow the same horizontal alignment: left edges, centres or right edges.
        const auto& lines = t->basePaths().lines;
        ASSERT_EQ(lines.size(), 2u);
        const double a = lines[0].bound.x + c.fx * lines[0].bound.width;
        const double b = lines[1].bound.x + c.fx * lines[1].bound.width;
        EXPECT_NEAR(a, b, 1.0);  // ink edges differ by side bearings only
        EXPECT_GT(lines[0].bound.y, lines[1].bound.y);  // top to bottom
    }
}

TEST(TextLayoutTest, SpacingWidthScaleItalicAndDirection) {
    const double plain = text(L"HH", sans(5))->range.width;
    TextParam p = sans(5);
    p.charSpace = 2;
    EXPECT_NEAR(text(L"HH", p)->range.width, plain + 2, 1e-6);
    p = sans(5);
    p.spaceType = kCharSpaceEdge;
    p.charSpace = 1;
    const double glyphWidth = text(L"H", sans(5))->range.width;
    EXPECT_NEAR(text(L"HH", p)->range.width, 2 * glyphWidth + 1, 1e-6);
    p.spaceType = kCharSpaceCenter;
    p.charSpace = 7;
    EXPECT_NEAR(text(L"HH", p)->range.width, glyphWidth + 7, 1e-6);
    p = sans(5);
    p.charWidthScale = 2;
    EXPECT_NEAR(text(L"HH", p)->range.width, 2 * plain, 1e-6);
    p = sans(5);
    p.styleFlags |= TextParam::kStyleItalic;
    p.italicAngle = 45;
    EXPECT_NEAR(text(L"H", p)->range.width, glyphWidth + 5, 1e-3);  // the top moves by the height
    // Right to left: "LT" is laid as "TL", so the L stands right of the T.
    p = sans(5);
    p.styleFlags &= ~TextParam::kStyleLeftToRight;
    auto rtl = text(L"LT", p);
    EXPECT_GT(rtl->basePaths().lines[0].chars[1].bound.x, rtl->basePaths().lines[0].chars[0].bound.x);
    EXPECT_EQ(rtl->basePaths().lines[0].chars[0].character, L'T');
    // Vertical: one column, characters stacked downwards.
    p = sans(5);
    p.styleFlags |= TextParam::kStyleVertical;
    auto col = text(L"HHH", p);
    EXPECT_NEAR(col->range.height, 3 * 5, 0.05);  // pitch: the height plus charSpace
    EXPECT_NEAR(col->range.width, glyphWidth, 1e-6);
}

// Characters on a circle: each foot centre on the radius, the angles stepping in the chosen
// direction; with a fixed range they split it evenly.
TEST(TextLayoutTest, ArcLayout) {
    struct Case {
        bool clockwise, fixedRange;
        double start, range;
    } cases[] = {{true, true, 150, 120}, {false, true, 200, 140}, {true, false, 90, 0}, {false, false, 270, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.clockwise) + std::to_string(c.fixedRange));
        PathTextParam path;
        path.setCirclePath(20, c.clockwise, c.fixedRange, c.start, c.range);
        EXPECT_EQ(path.pathFlags & PathTextParam::kClockwise ? 1 : 0, c.clockwise ? 1 : 0);
        EXPECT_EQ(path.pathFlags & PathTextParam::kFixedRange ? 1 : 0, c.fixedRange ? 1 : 0);
        EXPECT_DOUBLE_EQ(path.radius, 20);
        auto t = text(L"HHHH", sans(3), path);
        const auto& chars = t->basePaths().lines.at(0).chars;
        ASSERT_EQ(chars.size(), 4u);
        std::vector<double> angles;
        for (const auto& ch : chars) {
            // An H is symmetric: the centre of its box is the centre of the glyph, half the
            // height (1.5) off the circle, outwards when clockwise and inwards otherwise.
            const double cx = ch.bound.x + ch.bound.width / 2, cy = ch.bound.y + ch.bound.height / 2;
            EXPECT_NEAR(std::hypot(cx, cy), c.clockwise ? 21.5 : 18.5, 1e-6);
            angles.push_back(std::atan2(cy, cx) * 180 / M_PI);
        }
        for (size_t i = 1; i < angles.size(); ++i) {
            double step = angles[i] - angles[i - 1];
            while (step > 180) step -= 360;
            while (step < -180) step += 360;
            EXPECT_EQ(step < 0, c.clockwise) << step;
            if (c.fixedRange) {
                EXPECT_NEAR(std::fabs(step), c.range / 4, 1e-6);
            }
        }
        if (c.fixedRange) {
            double first = angles[0] - c.start;
            while (first > 180) first -= 360;
            while (first < -180) first += 360;
            EXPECT_NEAR(std::fabs(first), c.range / 8, 1e-6);
        }
    }
}

TEST(TextLayoutTest, MissingGlyphsFallBackWithoutFailing) {
    TextParam p = sans(5);
    // A Chinese character comes from the CJK font; a private-use one has no font and
    // keeps a blank place.
    auto t = text(L"A\x4E2D\xE000Z", p);
    const auto& chars = t->basePaths().lines.at(0).chars;
    ASSERT_EQ(chars.size(), 4u);
    EXPECT_FALSE(chars[1].paths.empty());
    EXPECT_TRUE(chars[2].paths.empty());
    EXPECT_GT(chars[3].bound.x, chars[1].bound.x + chars[1].bound.width);
    // A single-stroke font has no fallback: the character is a blank.
    p.font = font("futural");
    auto s = text(L"H\x4E2DH", p);
    EXPECT_TRUE(s->basePaths().lines.at(0).chars[1].paths.empty());
    EXPECT_EQ(s->logicPath().at(0).size(), 6u);
}

TEST(TextEntityTest, SplitGivesOneTextPerCharacterWhereItStood) {
    TextParam p = sans(4);
    p.styleFlags |= TextParam::kStyleItalic;
    auto t = text(L"Ab c", p);
    t->rotate(0, 0, std::sin(0.5), std::cos(0.5));
    t->translate(7, -3);
    ASSERT_EQ(t->generateLogicPath(), 0u);
    const ShapeList parts = t->splitText();
    ASSERT_EQ(parts.size(), 3u);
    const std::wstring expect = L"Abc";
    size_t pointsBefore = 0, pointsAfter = 0;
    for (const auto& path : t->logicPath()[0]) pointsBefore += path.size();
    RectF2d all = parts.getRange();
    for (size_t i = 0; i < parts.size(); ++i) {
        EXPECT_EQ(parts[i]->getText(), expect.substr(i, 1));
        for (const auto& path : parts[i]->logicPath()[0]) pointsAfter += path.size();
    }
    EXPECT_EQ(pointsAfter, pointsBefore);
    EXPECT_NEAR(all.x, t->range.x, 1e-6);
    EXPECT_NEAR(all.y, t->range.y, 1e-6);
    EXPECT_NEAR(all.width, t->range.width, 1e-6);
    EXPECT_NEAR(all.height, t->range.height, 1e-6);
}

TEST(TextEntityTest, TextChangesAndDataSourceHooksSurviveTheRecord) {
    auto shape = ShapeMgr::instance()->createShape(kShapeText, "label");
    auto t = std::dynamic_pointer_cast<TextEntity>(shape);
    ASSERT_TRUE(t);
    EXPECT_TRUE(t->isSupportDs());
    EXPECT_EQ(t->changeText(L"Hello\nWorld"), 0u);
    EXPECT_EQ(t->basePaths().lines.size(), 2u);
    TextParam p = sans(3.5f);
    p.font = font("DejaVu Serif");
    p.alignType = kAlignTopRight;
    p.charSpace = 0.25;
    t->setTextParam(p);
    PathTextParam arc;
    arc.setCirclePath(12, true, false, 80, 0);
    t->setPathTextParam(arc);
    t->setDsEnabled(true);
    t->setDsIdList({"u1", "u2"});
    t->translate(3, 4);
    ASSERT_EQ(t->generateLogicPath(), 0u);

    ShapeList list{t};
    SeriObject root(utils::JsonSave{});
    ASSERT_EQ(list.save(root, "shapes"), 0u);
    SeriObject back(utils::JsonLoad{});
    ASSERT_EQ(back.parser(root.stringfy()), 0u);
    ShapeList loaded;
    ASSERT_EQ(loaded.load(back, "shapes"), 0u);
    ASSERT_EQ(loaded.size(), 1u);
    auto u = std::dynamic_pointer_cast<TextEntity>(loaded[0]);
    ASSERT_TRUE(u);
    ASSERT_EQ(u->generateLogicPath(), 0u);
    EXPECT_EQ(u->getText(), L"Hello\nWorld");
    EXPECT_TRUE(u->textParam() == p);
    EXPECT_TRUE(u->pathTextParam().isSameEffect(arc));
    EXPECT_TRUE(u->dsEnabled());
    EXPECT_EQ(u->getDsIdList(), (std::vector<std::string>{"u1", "u2"}));
    EXPECT_NEAR(u->range.x, t->range.x, 1e-9);
    EXPECT_NEAR(u->range.width, t->range.width, 1e-9);
}
