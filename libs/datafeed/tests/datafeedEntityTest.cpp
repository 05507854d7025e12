// The substring rule, the base keys, assignment and cloning, shown on the fixed source, and the
// assignment every kind shares, on each kind.
#include "datafeed/callbackData.h"
#include "datafeed/databaseData.h"
#include "datafeed/datafeedMgr.h"
#include "datafeed/dateData.h"
#include "datafeed/fixedData.h"
#include "datafeed/keyboardData.h"
#include "datafeed/randCodeData.h"
#include "datafeed/sequenceData.h"
#include "datafeed/timeData.h"
#include "testing/scriptedErrorHandler.h"

#include <gtest/gtest.h>

namespace {

// Pins down how a source turns its settings into a value and what survives storing, assigning and
// cloning. A table runs the substring rule both directly and through a fixed source; the tests
// after it follow the fixed source from changeParam over initialize to getData, then through save
// and load. A typed test at the end repeats the assignment checks on nine kinds of source.
// Identity is the recurring theme: load takes over the stored uuid, assignment keeps the target's
// own, and clone makes a new one.
struct SplitCase {
    const char* name;
    const wchar_t* text;
    int64_t start;
    int64_t end;
    const wchar_t* expected;
};

TEST(SplitRule, Table) {
    // Positions count from 1 and the end is left out: 2 to 5 of "ABCDEFG" gives positions 2, 3 and
    // 4, "BCD". A start above the end reads backwards, so 5 to 2 gives "EDC". Equal numbers pick
    // one character, and an end of -1 runs to the end of the text. A backward start past the text
    // begins at the last character, so 9 to 2 gives "GFEDC", while 5 to 3 of "ABC" begins at the
    // excluded position 3 and gives nothing.
    const SplitCase cases[] = {
        {"forward", L"ABCDEFG", 2, 5, L"BCD"},
        {"backward", L"ABCDEFG", 5, 2, L"EDC"},
        {"single", L"ABCDEFG", 3, 3, L"C"},
        {"whole", L"ABCDEFG", 1, -1, L"ABCDEFG"},
        {"startPastText", L"ABCDEFG", 9, -1, L""},
        {"lastOnly", L"ABCDEFG", 7, -1, L"G"},
        {"backwardFromPastText", L"ABCDEFG", 9, 2, L"GFEDC"},
        {"forwardEndPastText", L"ABCDE", 5, 7, L"E"},
        {"backwardEndPastText", L"ABC", 5, 3, L""},
        {"negativeStartReverses", L"ABCDEFG", -1, 0, L"GFEDCBA"},
        {"singlePastText", L"ABC", 4, 4, L""},
        {"zeroStartForward", L"ABCDEFG", 0, 3, L"AB"},
        {"zeroStartSingle", L"ABCDEFG", 0, 0, L""},
        {"emptyText", L"", 1, -1, L""},
    };
    for (const SplitCase& c : cases) {
        EXPECT_EQ(applySplitRule(c.text, c.start, c.end), c.expected) << c.name;
        // The same through a source's setData.
        FixedDataEntity source;
        FixedDataParam p;
        p.enabelSplit = true;
        p.splitStart = c.start;
        p.splitEnd = c.end;
        // The rule is set before the text, so it is in force when setData takes the text.
        source.changeParam(p);
        source.setData(c.text);
        EXPECT_EQ(source.getData(), c.expected) << c.name;
    }
}

TEST(FixedData, ValueFollowsSettingsOnInitialize) {
    FixedDataEntity source;
    ASSERT_EQ(source.initialize(), 0u);
    EXPECT_EQ(source.getData(), L"TEXT");

    FixedDataParam p;
    p.content = L"ABC";
    source.changeParam(p);
    EXPECT_EQ(source.getData(), L"TEXT") << "changeParam alone does not recompute";
    ASSERT_EQ(source.initialize(), 0u);
    EXPECT_EQ(source.getData(), L"ABC");

    // With this type the value is a line feed, whatever the content says; "ABC" is still set.
    p.fixedType = 1;
    source.changeParam(p);
    source.initialize();
    EXPECT_EQ(source.getData(), L"\n");
    p.enabelSplit = true;
    // The split rule applies to the line feed as well: it is one character long, so a start of 2
    // lies past it.
    p.splitStart = 2;
    source.changeParam(p);
    source.initialize();
    EXPECT_EQ(source.getData(), L"");
}

TEST(FixedData, SaveLoadRoundTripAndValueFromContent) {
    FixedDataEntity source;
    source.changeName("lot");
    FixedDataParam p;
    p.content = L"\u00c4-42";
    p.enabelSplit = true;
    p.splitStart = 1;
    p.splitEnd = 3;
    source.changeParam(p);
    // Makes the current value differ from what the settings give, so the check after loading can
    // tell which of the two was used.
    source.setData(L"stale value");

    SeriObject obj(utils::JsonSave{});
    ASSERT_EQ(source.save(obj), 0u);
    // Fixes the stored names and their order, with the shared keys ahead of the fixed source's
    // own. The spelling enabelSplit is part of the format, and renaming it would change what is
    // stored.
    EXPECT_EQ(obj.keys(), (std::vector<std::string>{"type", "uuid", "name", "data", "enabelSplit", "splitStart",
                                                    "splitEnd", "content", "fixedType"}));

    FixedDataEntity loaded;
    ASSERT_EQ(loaded.load(obj), 0u);
    EXPECT_EQ(loaded.uuid(), source.uuid());
    EXPECT_EQ(loaded.getName(), "lot");
    EXPECT_EQ(static_cast<const FixedDataParam&>(loaded.getParam()).content, L"\u00c4-42");
    // Start 1 and end 3 take the first two characters of the content.
    EXPECT_EQ(loaded.getData(), L"\u00c4-") << "the stored data is replaced by the value of the settings";
}

TEST(FixedData, FailedKeysFollowTheHandler) {
    FixedDataEntity source;
    const std::string before = source.uuid();
    // Holds no uuid and no split keys, and its content is a number where text is expected.
    SeriObject obj(utils::JsonSave{});
    obj.set("type", uint8_t(1));
    obj.set("name", std::string("n"));
    obj.set("content", 5);  // of another type

    {
        // Lives in its own block so that it is gone before the next handler is set up. With this
        // one the load carries on and returns 0, and the failed content key leaves the preset
        // "TEXT" in place.
        testing_fakes::ScriptedErrorHandler goOn;
        EXPECT_EQ(source.load(obj), 0u);
        EXPECT_EQ(source.uuid(), before) << "no uuid stored: the source keeps its own";
        EXPECT_EQ(source.getName(), "n");
        EXPECT_EQ(source.getData(), L"TEXT");
        EXPECT_FALSE(goOn.codes().empty());
    }
    {
        // The stored object is the same as before; the handler's answer alone turns the load into
        // a failure.
        testing_fakes::ScriptedErrorHandler abort(utils::kErrorAbort);
        EXPECT_NE(source.load(obj), 0u);
    }
    {
        // A stored kind of another class is refused like a failed key.
        SeriObject other(utils::JsonSave{});
        other.set("type", uint8_t(2));
        testing_fakes::ScriptedErrorHandler abort(utils::kErrorAbort);
        EXPECT_EQ(source.load(other), err::kTypeMismatch);
    }
}

TEST(FixedData, AssignmentKeepsUuidsCloneMakesNewOne) {
    FixedDataEntity a, b;
    a.changeName("a");
    FixedDataParam p;
    p.content = L"xyz";
    a.changeParam(p);
    // Gives `a` the value "xyz", so the checks below show that the value is carried over along
    // with the settings.
    a.initialize();
    const std::string bId = b.uuid();

    // The cast makes the right side a base reference, so the assignment from DatafeedEntity is
    // used and not the one for two fixed sources.
    b = static_cast<const DatafeedEntity&>(a);
    EXPECT_EQ(b.uuid(), bId);
    EXPECT_EQ(b.getName(), "a");
    EXPECT_EQ(b.getData(), L"xyz");
    EXPECT_EQ(static_cast<const FixedDataParam&>(b.getParam()).content, L"xyz");

    std::shared_ptr<DatafeedEntity> c = a.clone();
    ASSERT_TRUE(c);
    // A new uuid lets the original and its clone be added to one manager, where the uuid serves as
    // the key.
    EXPECT_NE(c->uuid(), a.uuid());
    EXPECT_EQ(c->getName(), "a");
    EXPECT_EQ(c->getData(), L"xyz");
    EXPECT_EQ(static_cast<const FixedDataParam&>(c->getParam()).content, L"xyz");
}

// Assignment through base references, for every kind that shares it: a source of the same kind
// takes name, value and settings and keeps its uuid; a move leaves the other without name; a
// source of another kind changes nothing.
template <class K>
class SameKindAssignmentTest : public ::testing::Test {};

// Bundles three classes, as a typed test takes a single type per run: the source under test, its
// settings, and a source of another kind that must be refused. The two database kinds serve as
// each other's stranger.
template <class Entity, class Param, class Other>
struct Kind {
    using E = Entity;
    using P = Param;
    using O = Other;
};
using Kinds = ::testing::Types<Kind<CallbackDataEntity, CallbackDataParam, FixedDataEntity>,
                               Kind<DateDataEntity, DateDataParam, FixedDataEntity>,
                               Kind<FixedDataEntity, FixedDataParam, SequenceDataEntity>,
                               Kind<RandCodeEntity, RandCodeParam, FixedDataEntity>,
                               Kind<SequenceDataEntity, SequenceDataParam, FixedDataEntity>,
                               Kind<TimeDataEntity, TimeDataParam, FixedDataEntity>,
                               Kind<DatabaseCBDataEntity, DatabaseCBDataParam, DatabaseDataEntity>,
                               Kind<DatabaseDataEntity, DatabaseDataParam, DatabaseCBDataEntity>,
                               Kind<KeyboardDataEntity, KeyboardDataParam, FixedDataEntity>>;
TYPED_TEST_SUITE(SameKindAssignmentTest, Kinds);

TYPED_TEST(SameKindAssignmentTest, CopiesAndMovesOnlyBetweenSourcesOfOneKind) {
    typename TypeParam::E from, to, moved;
    typename TypeParam::P p;
    p.enabelSplit = true;
    p.splitStart = 2;
    from.changeParam(p);
    from.changeName("from");
    const std::string toId = to.uuid();

    // With both sides seen as the base class, the assignment still has to carry the settings held
    // by the derived class; the split checks below would fail if the base part alone were copied.
    static_cast<DatafeedEntity&>(to) = static_cast<const DatafeedEntity&>(from);
    EXPECT_EQ(to.uuid(), toId);
    EXPECT_EQ(to.getName(), "from");
    EXPECT_TRUE(to.getParam().enabelSplit);
    EXPECT_EQ(to.getParam().splitStart, 2);

    // The copy above left `from` whole, so it can still be moved from here; afterwards its name is
    // empty.
    static_cast<DatafeedEntity&>(moved) = std::move(static_cast<DatafeedEntity&>(from));
    EXPECT_EQ(moved.getName(), "from");
    EXPECT_TRUE(moved.getParam().enabelSplit);
    EXPECT_EQ(from.getName(), "");

    typename TypeParam::O other;
    other.changeName("other");
    static_cast<DatafeedEntity&>(to) = static_cast<const DatafeedEntity&>(other);
    // Copy and move from the other kind are checked together: had either gone through, the name or
    // the split flag would have changed.
    static_cast<DatafeedEntity&>(to) = std::move(static_cast<DatafeedEntity&>(other));
    EXPECT_EQ(to.getName(), "from");
    EXPECT_TRUE(to.getParam().enabelSplit);
}

}  // namespace
