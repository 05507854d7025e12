// Text base paths: bounds kept through transforms, flattening and the line choice.
#include "param/contentBasePaths.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// Only fills in the paths. The bound is not worked out here; the tests read it after a transform.
CharBasePath glyph(wchar_t ch, std::initializer_list<PathF2d> paths) {
    CharBasePath c(ch);
    for (const auto& p : paths) c.paths.push_back(p);
    return c;
}

Matrix2d moveBy(double x, double y) {
    Matrix2d m;
    m.translate(x, y);
    return m;
}

TEST(TextBasePathsTest, CharacterBounds) {
    CharBasePath empty(L'a');
    EXPECT_TRUE(empty.bound.isEmpty());
    // An empty bound is written with width and height -1, and a move leaves it in place instead of
    // shifting it to (1, 1).
    EXPECT_EQ(empty.transform(moveBy(1, 1)), RectF2d(0, 0, -1, -1));

    CharBasePath c = glyph(L'b', {PathF2d{{0, 0}, {2, 1}}});
    // The rectangle is x, y, width, height: points (0,0) and (2,1) moved by (10,5) give 10, 5, 2,
    // 1.
    EXPECT_EQ(c.transform(moveBy(10, 5)), RectF2d(10, 5, 2, 1));
    EXPECT_EQ(c.matrix.dx, 10);
    EXPECT_EQ(c.matrix.dy, 5);
    // Transforms add up. The second move starts from the points already moved, so x becomes 10 + 1
    // = 11 and the stored matrix follows.
    EXPECT_EQ(c.transform(moveBy(1, 0)), RectF2d(11, 5, 2, 1));
    EXPECT_EQ(c.matrix.dx, 11);

    PathF2d hidden{{0, 0}, {3, 3}};
    // A path of this type does not count towards the bound, but its points are still moved, from
    // (3,3) to (4,4).
    hidden.type = 16;
    CharBasePath h = glyph(L'c', {hidden});
    EXPECT_TRUE(h.transform(moveBy(1, 1)).isEmpty());
    EXPECT_EQ(h.paths[0][1], PointF2d(4, 4));
}

TEST(TextBasePathsTest, LinesAndContent) {
    LineBasePaths first;
    first.chars.push_back(glyph(L'a', {PathF2d{{0, 0}, {1, 2}}, PathF2d{{0, 0}}}));
    first.chars.push_back(glyph(L'b', {PathF2d{{2, 0}, {3, 1}}, PathF2d{{2, 2}}, PathF2d{}}));
    LineBasePaths second;
    second.chars.push_back(glyph(L'c', {PathF2d{{0, -3}, {5, -2}}}));
    LineBasePaths blank;

    ContentBasePaths content;
    content.lines = {first, second, blank};
    EXPECT_EQ(content.totalCharCount(), 3u);
    // Before the move the lines span x 0 to 3 and y 0 to 2, and x 0 to 5 and y -3 to -2. Together
    // that is 5 by 5 from (0,-3), shifted to (1,-2). The blank line must not add its empty bound.
    EXPECT_EQ(content.transform(moveBy(1, 1)), RectF2d(1, -2, 5, 5));
    EXPECT_EQ(content.lines[0].bound, RectF2d(1, 1, 3, 2));
    EXPECT_TRUE(content.lines[2].bound.isEmpty());

    const PathsF2d merged = content.lines[0].merge();
    // Merging keeps single points and the empty path: 2 + 3 = 5. Index 2 is therefore the first
    // path of the second character.
    ASSERT_EQ(merged.size(), 5u);
    EXPECT_EQ(merged[2][0], PointF2d(3, 1));
    EXPECT_EQ(merged.attribute, 0);
    EXPECT_EQ(content.merge().size(), 6u);

    // Widest: strictly wider wins, so the later line of width 5 (after moving) wins over 3.
    EXPECT_EQ(&content.widestLine(), &content.lines[1]);
    EXPECT_EQ(&content.tallestLine(), &content.lines[0]);
}

TEST(TextBasePathsTest, WidestLineRule) {
    // Sets the bound directly and adds no characters, so the choice has to rest on the stored
    // bound.
    auto lineOfWidth = [](double w) {
        LineBasePaths l;
        l.bound = RectF2d(0, 0, w, 1);
        return l;
    };
    struct Case {
        const char* name;
        std::vector<double> widths;
        size_t chosen;
    };
    const Case cases[] = {
        {"equal widths: first", {5, 5}, 0},
        {"none positive: first", {-1, 0}, 0},
        {"wider later", {1, 3, 2}, 1},
        {"empty first, then a line", {-1, 2}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ContentBasePaths content;
        for (double w : c.widths) content.lines.push_back(lineOfWidth(w));
        EXPECT_EQ(&content.widestLine(), &content.lines[c.chosen]);
    }
    // With no lines there is no element a reference could point to, so both choices throw.
    ContentBasePaths none;
    EXPECT_EQ(none.totalCharCount(), 0u);
    EXPECT_THROW(none.widestLine(), std::out_of_range);
    EXPECT_THROW(none.tallestLine(), std::out_of_range);
}

}  // namespace
