// Multi-file marking list: an item that does not read is passed over and reported, and the
// rest of the plan is kept.
#include "qovlink/multiFileItem.h"

#include "qovTestSupport.h"
#include "testing/scriptedErrorHandler.h"

#include <vector>

using qov_test::loadText;
using qov_test::saved;

namespace {

// Reduces a list to its document names in order, so one comparison checks both which items were
// kept and their sequence.
std::vector<std::string> docsOf(const MultiFileItemArray& list) {
    std::vector<std::string> docs;
    for (const MultiFileItem& item : list) docs.push_back(item.docName);
    return docs;
}

}  // namespace

TEST(MultiFileItemArray, ItemWithoutMarkCountIsPassedOverAndReported) {
    const std::string plan = R"({"params":[
        {"docName":"a.qov","devId":"d","portState":[1,-1],"markCount":2},
        {"docName":"b.qov","devId":"d","portState":[0]},
        "not an item",
        {"docName":"c.qov","devId":"d","portState":[],"markCount":0}]})";
    testing_fakes::ScriptedErrorHandler handler;
    MultiFileItemArray list;
    // Six blank items are held beforehand. If loading appended to them or left the surplus,
    // docsOf() would show empty names beside a.qov and c.qov.
    list.resize(6);
    EXPECT_EQ(loadText(list, plan), 0u);
    EXPECT_EQ(docsOf(list), (std::vector<std::string>{"a.qov", "c.qov"}));
    EXPECT_EQ(list[0].portState, (std::vector<int32_t>{1, -1}));
    EXPECT_EQ(list[0].markCount, 2);
    // "markCount" of b (by the item and by the list), then the element that is no object.
    EXPECT_EQ(handler.codes(),
              (std::vector<SdkError>{err::kJsonKeyAbsent, err::kJsonKeyAbsent, err::kJsonTypeMismatch}));
}

// The first stored item reads well and only the second, empty one fails. The list must still hold
// old.qov alone, so items read before the abort may not show up in it.
TEST(MultiFileItemArray, AbortLeavesTheListAsItWas) {
    testing_fakes::ScriptedErrorHandler handler(utils::kErrorAbort);
    MultiFileItemArray list;
    list.resize(1);
    list[0].docName = "old.qov";
    EXPECT_EQ(loadText(list, R"({"params":[{"docName":"a.qov","devId":"","portState":[],"markCount":1},{}]})"),
              err::kJsonKeyAbsent);
    EXPECT_EQ(docsOf(list), std::vector<std::string>{"old.qov"});
}

// The entry 1 reads but "high" does not, so the held {1, 1} stays whole instead of becoming {1}.
// The other fields of the same item are still taken, and load returns 0 with one reported
// mismatch.
TEST(MultiFileItem, PortStateReplacedOnlyWhenEveryEntryReads) {
    testing_fakes::ScriptedErrorHandler handler;
    MultiFileItem item;
    item.portState = {1, 1};
    ASSERT_EQ(loadText(item, R"({"docName":"x","devId":"y","portState":[1,"high"],"markCount":3})"), 0u);
    EXPECT_EQ(item.portState, (std::vector<int32_t>{1, 1}));
    EXPECT_EQ(item.docName, "x");
    EXPECT_EQ(item.markCount, 3);
    EXPECT_EQ(handler.codes(), std::vector<SdkError>{err::kJsonTypeMismatch});

    // An empty stored array has no entry that could fail, so it does replace the held states.
    ASSERT_EQ(loadText(item, R"({"docName":"x","devId":"y","portState":[],"markCount":3})"), 0u);
    EXPECT_TRUE(item.portState.empty());
}

TEST(MultiFileItem, StoredForm) {
    MultiFileItemArray list;
    // The slashes and the non-ASCII letter must come out unescaped, as the exact text below shows.
    list.push_back({"/plans/ä.qov", "dev", {1, -1, 0}, 7});
    EXPECT_EQ(saved(list),
              R"({"params":[{"docName":"/plans/ä.qov","devId":"dev","portState":[1,-1,0],"markCount":7}]})");
}
