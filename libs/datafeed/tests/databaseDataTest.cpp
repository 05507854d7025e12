// Database sources: row requests through the hook, row counting, failures and stored settings.
#include "datafeed/databaseData.h"
#include "datafeed/datafeedMgr.h"
#include "param/markCtrlData.h"
#include "testing/logCapture.h"
#include "testing/scriptedErrorHandler.h"

#include <gtest/gtest.h>

namespace {

// Drives the two database sources through their public calls: changeParam sets the query settings,
// markOnceBegin asks the hook for a row, and getData gives the value that came back. The fixture's
// hook notes the requested rows in `asked`, so a test can check the rows that were requested as
// well as the resulting text. A stored row number is the one the next request will use, which is
// what the counting, failure and reload tests rely on. The plain source at the end has no hook and
// takes its value from its content.
class DatabaseTest : public ::testing::Test {
protected:
    // A hook that answers "row <n>" and fails at row `failRow`.
    DatabaseCallBackParam rows(uint32_t failRow = 0) {
        DatabaseCallBackParam hook;
        // The lambda keeps a pointer to the fixture and its own copy of failRow, so the hook must
        // not be called after the fixture is gone. The sources that use it are locals of the test
        // bodies and die earlier.
        hook.requestNewCallback = [this, failRow](const DatabaseCBDataParam& s, std::wstring& text) {
            // Noted before the failure check, so a refused row appears in `asked` too.
            asked.push_back(s.nLineNo);
            // Returns before text is written, so a failed request hands back no new value.
            if (s.nLineNo == failRow) return SdkError(err::kAccessFailed);
            text = L"row " + std::to_wstring(s.nLineNo);
            return SdkError(0);
        };
        return hook;
    }
    uint32_t lineNo(const DatabaseCBDataEntity& s) {
        return static_cast<const DatabaseCBDataParam&>(s.getParam()).nLineNo;
    }

    MarkCtrlData data;
    // Refers to `data`, which must stay declared above it because members are built in declaration
    // order.
    markContext ctx{data};
    std::vector<uint32_t> asked;
};

TEST_F(DatabaseTest, RowsAdvanceByTheIncrement) {
    SdkError e = 0;
    DatabaseCBDataEntity preset;
    // No hook is set here, yet the steps succeed and give the preset text. The row goes from 1 to
    // 4 in three steps.
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(preset.markOnceBegin(ctx, e));
    EXPECT_EQ(preset.getData(), L"TEXT");
    EXPECT_EQ(lineNo(preset), 4u);

    struct Case {
        int32_t increment;
        // An increment of 0 asks for the same row again, and a negative one counts down.
        std::vector<uint32_t> expected;
    } cases[] = {{1, {5, 6, 7}}, {0, {5, 5, 5}}, {-1, {5, 4, 3}}};
    for (const Case& c : cases) {
        // `asked` is shared by the three cases; without clearing it the second comparison would
        // still see the rows of the first.
        asked.clear();
        DatabaseCBDataEntity s;
        s.setCallback(rows());
        DatabaseCBDataParam p;
        p.nLineNo = 5;
        p.nIncrement = c.increment;
        s.changeParam(p);
        for (int i = 0; i < 3; ++i) ASSERT_TRUE(s.markOnceBegin(ctx, e));
        EXPECT_EQ(asked, c.expected);
        EXPECT_EQ(s.getData(), L"row " + std::to_wstring(c.expected.back()));
    }
}

// Rows 1 and 2 are answered and the third step asks for row 3, which fails. The row number stays
// at 3, so a later step would ask for it again instead of skipping it.
TEST_F(DatabaseTest, FailureKeepsValueAndRow) {
    DatabaseCBDataEntity s;
    s.setCallback(rows(3));
    SdkError e = 0;
    EXPECT_TRUE(s.markOnceBegin(ctx, e));
    EXPECT_TRUE(s.markOnceBegin(ctx, e));
    EXPECT_FALSE(s.markOnceBegin(ctx, e));
    EXPECT_EQ(e, err::kAccessFailed);
    EXPECT_EQ(s.getData(), L"row 2");
    EXPECT_EQ(lineNo(s), 3u);

    DatabaseCallBackParam none;
    none.requestNewCallback = nullptr;
    s.setCallback(none);
    EXPECT_FALSE(s.markOnceBegin(ctx, e));
    EXPECT_EQ(e, err::kCallbackNotSet);
}

TEST_F(DatabaseTest, SettingsAreStoredAndTheHookStays) {
    DatabaseCBDataEntity s;
    DatabaseCBDataParam p;
    p.iType = 3;
    p.strServer = "db.local";
    p.iPort = 5432;
    p.strUserID = "reader";
    p.strUserPwd = "secret";
    p.strSqlCmd = "SELECT code FROM lots WHERE row = ?";
    p.nLineNo = 42;
    s.changeParam(p);
    SeriObject obj(utils::JsonSave{});
    ASSERT_EQ(s.save(obj), 0u);
    uint8_t type = 0;
    EXPECT_EQ(obj.get("iType", type), 0u);
    EXPECT_EQ(type, 3);

    DatabaseCBDataEntity loaded;
    // Set before load, so the last check also shows that loading leaves the hook in place.
    loaded.setCallback(rows());
    ASSERT_EQ(loaded.load(obj), 0u);
    const auto& q = static_cast<const DatabaseCBDataParam&>(loaded.getParam());
    EXPECT_EQ(q.strServer, "db.local");
    EXPECT_EQ(q.iPort, 5432);
    EXPECT_EQ(q.strUserPwd, "secret");
    EXPECT_EQ(q.strSqlCmd, p.strSqlCmd);
    SdkError e = 0;
    // The first step after loading asks for the stored row 42 itself, not for the one after it.
    EXPECT_TRUE(loaded.markOnceBegin(ctx, e));
    EXPECT_EQ(loaded.getData(), L"row 42");
}

// The password travels with the settings through every path that logs (a missing hook, a
// failing one, a record of another kind, stored settings that fail to load, the manager's
// load and copy), and none of them writes it: the whole log at the debug level is searched.
TEST_F(DatabaseTest, ThePasswordNeverReachesTheLog) {
    const std::string password = "Pw-3f9c1e";
    // Must live to the end of the test: it lets the damaged load go on, and its codes are read
    // last.
    testing_fakes::ScriptedErrorHandler continueOnKeyErrors;
    testing_fakes::LogCapture log;

    DatabaseCBDataParam p;
    p.strServer = "db.local";
    p.strUserID = "reader";
    p.strUserPwd = password;
    p.strSqlCmd = "SELECT code FROM lots WHERE row = ?";
    auto s = std::make_shared<DatabaseCBDataEntity>();
    s->changeParam(p);
    s->changeParam(DatabaseDataParam());  // of another kind: refused and logged
    SdkError e = 0;
    s->setCallback(rows(2));
    EXPECT_TRUE(s->markOnceBegin(ctx, e));
    EXPECT_FALSE(s->markOnceBegin(ctx, e));  // the hook fails at row 2
    DatabaseCallBackParam none;
    none.requestNewCallback = nullptr;
    s->setCallback(none);
    EXPECT_FALSE(s->markOnceBegin(ctx, e));

    DatafeedMgr mgr;
    ASSERT_EQ(mgr.addDatafeed(s), 0u);
    SeriObject stored(utils::JsonSave{});
    ASSERT_EQ(mgr.save(stored), 0u);
    DatafeedMgr loaded;
    ASSERT_EQ(loaded.load(stored), 0u);
    ASSERT_EQ(loaded.allDatafeeds().size(), 1u);
    EXPECT_TRUE(loaded.clone());
    // Settings with a key of the wrong type next to the password.
    SeriObject damaged(utils::JsonSave{});
    ASSERT_EQ(s->save(damaged), 0u);
    ASSERT_EQ(damaged.set("nLineNo", std::string("many")), 0u);
    DatabaseCBDataEntity other;
    // The result is left unchecked because the log is what matters here; the handler's codes show
    // that the bad key was reached.
    other.load(damaged);

    const std::string text = log.text();
    // These two searches guard the next one: with an empty capture, looking for the password would
    // succeed without proving anything.
    EXPECT_NE(text.find("Callback is null"), std::string::npos) << "the capture works";
    EXPECT_NE(text.find("does not fit"), std::string::npos);
    EXPECT_EQ(text.find(password), std::string::npos) << text;
    EXPECT_FALSE(continueOnKeyErrors.codes().empty()) << "the damaged key was met";
}

TEST_F(DatabaseTest, PlainSourceGivesItsContent) {
    DatabaseDataEntity s;
    EXPECT_EQ(s.getData(), L"TEXT");
    DatabaseDataParam p;
    p.content = L"ABC";
    p.enabelSplit = true;
    p.splitStart = 2;
    s.changeParam(p);
    ASSERT_EQ(s.initialize(), 0u);
    EXPECT_EQ(s.getData(), L"BC");
    SeriObject obj(utils::JsonSave{});
    ASSERT_EQ(s.save(obj), 0u);
    DatabaseDataEntity loaded;
    ASSERT_EQ(loaded.load(obj), 0u);
    // No initialize is needed after load. Splitting the stored "BC" a second time would give "C",
    // so the value must come from the full content.
    EXPECT_EQ(loaded.getData(), L"BC");
}

}  // namespace
