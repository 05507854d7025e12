// The colour table: stored form, modes, member names, unreadable members, lookups that
// do or do not add entries, and independent clones.
#include "param/colorMgr.h"

#include <gtest/gtest.h>

#include "testFiles.h"
#include "testing/scriptedErrorHandler.h"

using param_test::LogCapture;
using param_test::ScratchFolder;
using testing_fakes::ScriptedErrorHandler;

namespace {

// Checks how the colour table is written and read back, how lookups on a const and on a mutable
// table differ, and that a clone is separate. Each test fills a table with blackPens, so entries
// that are kept, replaced or added show in the size against its 32. Input texts go through parse,
// which fails the test itself if the text cannot be read. Because a mutable lookup adds a missing
// pen, values are mostly read through a const reference.
SeriObject parse(const char* json) {
    SeriObject o(utils::JsonLoad{});
    EXPECT_EQ(o.parser(json, strlen(json)), 0u) << json;
    return o;
}

// Gives pens 0 to 31 an entry; assigning through the mutable lookup creates each one.
ColorMgr blackPens() {
    ColorMgr table;
    for (size_t pen = 0; pen < 32; ++pen) table[pen] = utils::Color::Black;
    return table;
}

}  // namespace

TEST(ColorMgrTest, SavedTableLoadsBackAsRgba) {
    ColorMgr source = blackPens();
    source[40] = utils::Color(utils::rgb_t{10, 20, 30});
    SeriObject obj(utils::JsonSave{});
    ASSERT_EQ(source.save(obj), 0u);
    uint8_t mode = 0;
    ASSERT_EQ(obj.get("mode", mode), 0u);
    // The stored mode is 3 although pen 40 was set from three components, so four bytes are
    // written and its alpha comes out as 255.
    EXPECT_EQ(mode, 3);
    SeriObject colors(utils::JsonLoad{});
    ASSERT_EQ(obj.getSeriObject("color", colors), 0u);
    std::vector<uint8_t> bytes;
    ASSERT_EQ(colors.getContainer("40", bytes), 0u);
    EXPECT_EQ(bytes, (std::vector<uint8_t>{10, 20, 30, 255})) << "RGBA, least significant byte first";

    ColorMgr loaded;
    // A pen the stored table lacks. The 32 black pens and pen 40 make 33, so a load that merged
    // instead of replacing would give 34.
    loaded[99] = utils::Color::Transparent;
    ASSERT_EQ(loaded.load(obj), 0u);
    EXPECT_EQ(loaded.size(), 33u);
    const ColorMgr& view = loaded;
    for (size_t pen = 0; pen < 32; ++pen) EXPECT_EQ(view[pen], utils::Color::Black) << pen;
    EXPECT_EQ(view[40], utils::Color(utils::rgba_t{10, 20, 30, 255}));
}

TEST(ColorMgrTest, LoadReadsModesMemberNamesAndSkipsWhatDoesNotRead) {
    struct Case {
        const char* name;
        const char* json;
        std::vector<std::pair<size_t, utils::Color>> expected;
    };
    // Modes 1, 2 and 3 read one, three and four bytes. A member name counts as far as it reads as
    // an integer: " +6x" is pen 6, and "abc", with no digits, is pen 0. A colour that is no array,
    // holds a string or has a value above 255, such as 300, is skipped, and the load still returns
    // 0.
    const Case cases[] = {
        {"mode 2 replaces the table", R"({"color":{"7":[255,0,0]},"mode":2})", {{7, utils::Color(utils::rgb_t{255, 0, 0})}}},
        {"no mode reads rgba", R"({"color":{"1":[1,2,3,4]}})", {{1, utils::Color(utils::rgba_t{1, 2, 3, 4})}}},
        {"gray takes one byte", R"({"color":{"2":[9,8,7]},"mode":1})", {{2, utils::Color(uint8_t(9))}}},
        {"5 and 05 are one pen, the later wins", R"({"color":{"5":[1,1,1,1],"05":[2,2,2,2]}})",
         {{5, utils::Color(utils::rgba_t{2, 2, 2, 2})}}},
        {"blanks, sign and trailing text", R"({"color":{" +6x":[6,6,6,6],"abc":[0,0,0,1]}})",
         {{6, utils::Color(utils::rgba_t{6, 6, 6, 6})}, {0, utils::Color(utils::rgba_t{0, 0, 0, 1})}}},
        {"short array leaves zero bytes", R"({"color":{"3":[5]},"mode":3})", {{3, utils::Color(utils::rgba_t{5, 0, 0, 0})}}},
        {"unreadable members skipped", R"({"color":{"1":"red","2":[1,"x",3,4],"3":[300,0,0,0],"4":[4,4,4,4]}})",
         {{4, utils::Color(utils::rgba_t{4, 4, 4, 4})}}},
    };
    for (const Case& c : cases) {
        ColorMgr table = blackPens();
        ASSERT_EQ(table.load(parse(c.json)), 0u) << c.name;
        // Catches black pens left from before and skipped members that were added after all, which
        // looking up only the expected pens would miss.
        EXPECT_EQ(table.size(), c.expected.size()) << c.name;
        for (const auto& [pen, color] : c.expected) {
            const ColorMgr& view = table;
            EXPECT_EQ(view.at(pen), color) << c.name << " pen " << pen;
        }
    }
}

TEST(ColorMgrTest, BadModeAndMissingColoursKeepTheTable) {
    ScratchFolder dir;
    {
        LogCapture log(dir);
        ColorMgr table = blackPens();
        // An unknown mode fails the load as a whole, and the 32 pens stay although the colour
        // itself could be read.
        EXPECT_EQ(table.load(parse(R"({"color":{"1":[1,2,3]},"mode":9})")), err::kParserFailed);
        EXPECT_EQ(table.size(), 32u);
        EXPECT_NE(log.text().find("error color mode: 9"), std::string::npos);
    }
    for (uint32_t answer : {utils::kErrorContinue, utils::kErrorAbort}) {
        ScriptedErrorHandler handler(answer);
        ColorMgr table = blackPens();
        // An array in place of the colour object goes to the handler: on continue the load returns
        // 0, on abort the mismatch code. The table is kept either way.
        SdkError expected = answer == utils::kErrorAbort ? err::kJsonTypeMismatch : 0;
        EXPECT_EQ(table.load(parse(R"({"color":[1,2],"mode":3})")), expected) << answer;
        EXPECT_EQ(table.size(), 32u);
    }
}

TEST(ColorMgrTest, MutableLookupAddsTransparentConstLookupChangesNothing) {
    ColorMgr table = blackPens();
    const ColorMgr& readOnly = table;
    EXPECT_EQ(readOnly[100], utils::Color::Transparent);
    EXPECT_EQ(readOnly.at(size_t(-1)), utils::Color::Transparent);
    EXPECT_EQ(table.size(), 32u) << "readers share the table, so they must not add to it";

    // Gives the same transparent colour as the const lookup, but stores it under pen 100.
    EXPECT_EQ(table[100], utils::Color::Transparent);
    EXPECT_EQ(table.size(), 33u);
    // The value size_t(-1) becomes key -1. Writing and reading must narrow it alike, or the lookup
    // below would miss the entry.
    table.at(size_t(-1)) = utils::Color::Black;
    EXPECT_EQ(readOnly[size_t(-1)], utils::Color::Black) << "the pen number is a signed 32-bit key";
    table.reset();
    EXPECT_EQ(table.size(), 0u);
}

TEST(ColorMgrTest, CloneIsIndependent) {
    ColorMgr source = blackPens();
    std::shared_ptr<ColorMgr> copy = source.clone();
    (*copy)[0] = utils::Color(utils::rgb_t{1, 2, 3});
    (*copy)[77];
    // The clone had pen 0 changed and gained pen 77 through a bare lookup; neither may show in the
    // source.
    EXPECT_EQ(source.size(), 32u);
    EXPECT_EQ(static_cast<const ColorMgr&>(source)[0], utils::Color::Black);
    EXPECT_EQ(copy->size(), 33u);
}
