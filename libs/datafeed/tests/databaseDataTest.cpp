// Database sources: row requests through the hook, row counting, failures and stored settings.
#include "datafeed/databaseData.h"
#include "param/markCtrlData.h"

#include <gtest/gtest.h>

namespace {

class DatabaseTest : public ::testing::Test {
protected:
    // A hook that answers "row <n>" and fails at row `failRow`.
    DatabaseCallBackParam rows(uint32_t failRow = 0) {
        DatabaseCallBackParam hook;
        hook.requestNewCallback = [this, failRow](const DatabaseCBDataParam& s, std::wstring& text) {
            asked.push_back(s.nLineNo);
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
    markContext ctx{data};
    std::vector<uint32_t> asked;
};

TEST_F(DatabaseTest, RowsAdvanceByTheIncrement) {
    SdkError e = 0;
    DatabaseCBDataEntity preset;
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(preset.markOnceBegin(ctx, e));
    EXPECT_EQ(preset.getData(), L"TEXT");
    EXPECT_EQ(lineNo(preset), 4u);

    struct Case {
        int32_t increment;
        std::vector<uint32_t> expected;
    } cases[] = {{1, {5, 6, 7}}, {0, {5, 5, 5}}, {-1, {5, 4, 3}}};
    for (const Case& c : cases) {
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
    loaded.setCallback(rows());
    ASSERT_EQ(loaded.load(obj), 0u);
    const auto& q = static_cast<const DatabaseCBDataParam&>(loaded.getParam());
    EXPECT_EQ(q.strServer, "db.local");
    EXPECT_EQ(q.iPort, 5432);
    EXPECT_EQ(q.strUserPwd, "secret");
    EXPECT_EQ(q.strSqlCmd, p.strSqlCmd);
    SdkError e = 0;
    EXPECT_TRUE(loaded.markOnceBegin(ctx, e));
    EXPECT_EQ(loaded.getData(), L"row 42");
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
    EXPECT_EQ(loaded.getData(), L"BC");
}

}  // namespace
