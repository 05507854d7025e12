// The lists of a parameter set and of a multi-file plan take over the length of the stored
// list when they are read again: no stale pens or entries survive a file that has fewer.
#include "qovlink/multiFileItem.h"
#include "qovlink/qovAssociateParam.h"
#include "qovlink/qovPenParam.h"
#include "qovlink/qovTolmParam.h"

#include "qovTestSupport.h"
#include "testing/scriptedErrorHandler.h"

#include <string>

namespace {

// Per list type: a list of n entries, the stored object of entry i, and the label that tells
// which entry (held "h<i>" or read "f<i>") sits at a position.
struct TolmList {
    using List = QovTolmParamArray;
    static constexpr size_t kMinimum = 1;  // entry 0 always stays
    // The loop runs to l.size() instead of n because a list asked for 0 entries still holds entry
    // 0. That entry then gets the label h0, just as in make(1), so SavedListAlwaysHasParams can
    // compare the two saved texts.
    static List make(size_t n) {
        List l(static_cast<int>(n));
        for (size_t i = 0; i < l.size(); ++i) l[i].parName = "h" + std::to_string(i);
        return l;
    }
    // The raw string stops inside the quoted name, and the last piece closes it: element(2) gives
    // {"parName":"f2"}.
    static std::string element(size_t i) { return R"({"parName":"f)" + std::to_string(i) + "\"}"; }
    static std::string label(const List& l, size_t i) { return l[i].parName; }
};

struct PenList {
    using List = QovPenArray;
    static constexpr size_t kMinimum = 0;
    static List make(size_t n) {
        List l(static_cast<int>(n));
        // The label goes in through setName() and label() reads it back from penName, the field
        // that the stored key "penName" fills.
        for (size_t i = 0; i < l.size(); ++i) l[i].setName("h" + std::to_string(i));
        return l;
    }
    static std::string element(size_t i) { return R"({"penName":"f)" + std::to_string(i) + "\"}"; }
    static std::string label(const List& l, size_t i) { return l[i].penName; }
};

struct AssociateList {
    using List = QovAssociateParamArray;
    static constexpr size_t kMinimum = 0;
    static List make(size_t n) {
        // Here the length comes from resize() on an empty list, so size() equals n and the loop
        // can run to n, also for 0.
        List l;
        l.resize(n);
        for (size_t i = 0; i < n; ++i) l[i].devName = "h" + std::to_string(i);
        return l;
    }
    static std::string element(size_t i) { return R"({"devName":"f)" + std::to_string(i) + "\"}"; }
    static std::string label(const List& l, size_t i) { return l[i].devName; }
};

struct MultiFileList {
    using List = MultiFileItemArray;
    static constexpr size_t kMinimum = 0;
    static List make(size_t n) {
        List l;
        l.resize(n);
        for (size_t i = 0; i < n; ++i) l[i].docName = "h" + std::to_string(i);
        return l;
    }
    static std::string element(size_t i) {
        // All four keys are written because an item without "markCount" is passed over on load,
        // which would leave the list shorter than the stored count.
        return R"({"docName":"f)" + std::to_string(i) + R"(","devId":"","portState":[],"markCount":0})";
    }
    static std::string label(const List& l, size_t i) { return l[i].docName; }
};

std::string paramsOf(size_t n, std::string (*element)(size_t)) {
    std::string text = R"({"params":[)";
    // The comma goes before each element except the first, so n = 0 yields {"params":[]}, which is
    // valid JSON for the empty-list case.
    for (size_t i = 0; i < n; ++i) text += (i ? "," : "") + element(i);
    return text + "]}";
}

template <class T>
class ListReload : public ::testing::Test {};

using ListTypes = ::testing::Types<TolmList, PenList, AssociateList, MultiFileList>;
TYPED_TEST_SUITE(ListReload, ListTypes);

}  // namespace

// The prefixes show where an entry came from: holding h0 to h4 and reading three entries must
// leave exactly f0, f1, f2. A leftover h label or a longer list means that held entries survived.
TYPED_TEST(ListReload, TheStoredListReplacesTheHeldOne) {
    struct Case {
        size_t held;
        size_t stored;
        const char* why;
    } cases[] = {
        {5, 3, "a shorter file leaves no stale entries"},
        {1, 3, "a longer file appends"},
        {3, 3, "same length"},
        {3, 0, "an empty list in the file empties the list (a controller list keeps entry 0)"},
    };
    testing_fakes::ScriptedErrorHandler handler;
    for (const Case& c : cases) {
        auto list = TypeParam::make(c.held);
        ASSERT_EQ(list.load(qov_test::parse(paramsOf(c.stored, TypeParam::element))), 0u) << c.why;
        // With nothing stored, the controller list is expected to have max(0, 1) = 1 entry and the
        // other lists none.
        const size_t expected = std::max(c.stored, TypeParam::kMinimum);
        ASSERT_EQ(list.size(), expected) << c.why;
        // Only stored positions are compared, since the entry 0 that a controller list keeps after
        // an empty file has no f label.
        for (size_t i = 0; i < c.stored; ++i) EXPECT_EQ(TypeParam::label(list, i), "f" + std::to_string(i)) << c.why;
    }
}

// A missing "params" is not a failure of load(): it returns 0, the four entries stay, and the
// absent key is seen only in the handler's codes.
TYPED_TEST(ListReload, NoStoredListLeavesTheListAndIsReported) {
    testing_fakes::ScriptedErrorHandler handler;
    auto list = TypeParam::make(4);
    EXPECT_EQ(list.load(qov_test::parse(R"({"other":[]})")), 0u);
    ASSERT_EQ(list.size(), 4u);
    EXPECT_EQ(TypeParam::label(list, 3), "h3");
    // This must be an ASSERT, because front() on an empty vector is undefined.
    ASSERT_FALSE(handler.codes().empty());
    EXPECT_EQ(handler.codes().front(), err::kJsonKeyAbsent);
}

// With the handler set to abort, the mismatch (an object where an array belongs) becomes the
// result of load(), and the held length stays 2.
TYPED_TEST(ListReload, AbortReturnsTheCode) {
    testing_fakes::ScriptedErrorHandler handler(utils::kErrorAbort);
    auto list = TypeParam::make(2);
    EXPECT_EQ(list.load(qov_test::parse(R"({"params":{}})")), err::kJsonTypeMismatch);
    EXPECT_EQ(list.size(), 2u);
}

TYPED_TEST(ListReload, SavedListAlwaysHasParams) {
    EXPECT_EQ(qov_test::saved(TypeParam::make(0)), TypeParam::kMinimum ? qov_test::saved(TypeParam::make(1))
                                                                        : std::string(R"({"params":[]})"));
}
