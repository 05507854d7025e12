// Mark data records: the list's replace rule, the bound union and copies of the item records.
#include "mark/markData.h"

#include <gtest/gtest.h>

namespace {

// The info goes in through setExtParam, and textOf reads it back through dataInfo().
MarkData pathItem(const std::wstring& text, RectF2d bound) {
    MarkData d;
    d.bound = bound;
    d.info.setExtParam(MarkDataInfo(kInfoPath, text));
    return d;
}

// A record without info gives a marker text instead of a null dereference, so a lost info shows up
// as a readable mismatch.
std::wstring textOf(const MarkData& d) { return d.dataInfo() ? d.dataInfo()->text : L"<none>"; }

TEST(MarkDataList, ReplaceTakesAnEntryInRangeAndAppendsOtherwise) {
    struct Case {
        const char* name;
        int index;
        std::vector<std::wstring> expected;
    };
    // The list holds two entries, so 0 and 1 replace in place. Index 2 equals the size and already
    // counts as out of range, as do 5 and -1; the list then grows to three and "a" and "b" stay
    // untouched.
    const Case cases[] = {
        {"first entry", 0, {L"new", L"b"}},
        {"last entry", 1, {L"a", L"new"}},
        {"past the end appends", 5, {L"a", L"b", L"new"}},
        {"at the end appends", 2, {L"a", L"b", L"new"}},
        {"negative appends", -1, {L"a", L"b", L"new"}},
    };
    for (const Case& c : cases) {
        MarkDataList list{pathItem(L"a", RectF2d()), pathItem(L"b", RectF2d())};
        list.replace(c.index, pathItem(L"new", RectF2d(1, 2, 3, 4)));
        std::vector<std::wstring> texts;
        for (const MarkData& d : list) texts.push_back(textOf(d));
        EXPECT_EQ(texts, c.expected) << c.name;
    }
}

TEST(MarkDataList, ReplaceWithoutInfoLeavesTheEntryWithout) {
    MarkDataList list{pathItem(L"a", RectF2d(0, 0, 1, 1))};
    // An empty record replaces the entry whole: neither the old text nor the old bound may
    // survive.
    list.replace(0, MarkData());
    EXPECT_TRUE(list[0].info.empty());
    EXPECT_TRUE(list[0].bound.isEmpty());
}

TEST(MarkBound, UnionTakesTheOtherSideWhenOneIsEmpty) {
    struct Case {
        RectF2d a, b, expected;
    };
    // Rectangles are x, y, width, height. An empty side must not count as a point at the origin,
    // or the first case would stretch to (0, 0). In the third case the second square ends at 2 + 1
    // = 3, hence a 3 by 3 union.
    const Case cases[] = {
        {RectF2d(), RectF2d(2, 3, 4, 5), RectF2d(2, 3, 4, 5)},
        {RectF2d(2, 3, 4, 5), RectF2d(), RectF2d(2, 3, 4, 5)},
        {RectF2d(0, 0, 1, 1), RectF2d(2, 2, 1, 1), RectF2d(0, 0, 3, 3)},
        {RectF2d(), RectF2d(), RectF2d()},
    };
    for (const Case& c : cases) EXPECT_EQ(uniteMarkBound(c.a, c.b), c.expected);
    // The smallest x and y are -1 and 1; the width is 3 - (-1) = 4 and the height 4 - 1 = 3.
    EXPECT_EQ(pointsMarkBound({MPointF2d(3, 1), MPointF2d(-1, 4)}), RectF2d(-1, 1, 4, 3));
    EXPECT_TRUE(pointsMarkBound({}).isEmpty());
}

TEST(MarkDataInfo, CopiesOfAnImageItemAreIndependent) {
    MarkDataInfoImage image;
    image.powerMap[10] = 42.f;
    image.dotTime = 250;
    MarkData d;
    d.info.setExtParam(image);
    MarkData copy = d;
    // Writing through the copy exposes shared storage: if both records pointed to one info, the
    // original would read 7 below.
    static_cast<MarkDataInfoImage*>(copy.info.get())->powerMap[10] = 7.f;
    // The dynamic_cast also proves that the stored item kept its derived type and was not sliced
    // to the base.
    const auto* original = dynamic_cast<const MarkDataInfoImage*>(d.info.get());
    ASSERT_NE(original, nullptr);
    EXPECT_EQ(original->powerMap[10], 42.f);
    EXPECT_EQ(original->type, kInfoImage);
    EXPECT_EQ(dynamic_cast<const MarkDataInfoImage*>(copy.info.get())->dotTime, 250);
}

}  // namespace
