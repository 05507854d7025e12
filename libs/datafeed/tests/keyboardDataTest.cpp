// Keyboard source: the hook's text per mark, failures, hook ownership and stored rules.
#include "datafeed/keyboardData.h"
#include "param/markCtrlData.h"

#include <gtest/gtest.h>

namespace {

class KeyboardTest : public ::testing::Test {
protected:
    MarkCtrlData data;
    // Built from data, so data has to stay declared above it: members are initialised in
    // declaration order.
    markContext ctx{data};
};

TEST_F(KeyboardTest, HookGivesTheMarkText) {
    SdkError e = 0;
    KeyboardDataEntity preset;
    EXPECT_TRUE(preset.markOnceBegin(ctx, e));
    EXPECT_EQ(preset.getData(), L"TEXT");

    KeyboardDataEntity s;
    KeyboardCallBackParam hook;
    std::string promptSeen;
    // Holds promptSeen by reference, and copies of the hook share that reference, so no entity
    // given this hook may mark after the test body ends.
    hook.requestNewCallback = [&](const KeyboardDataParam& rules, std::wstring& text) {
        promptSeen = rules.strTip;
        text = L"A12";
        return SdkError(0);
    };
    s.setCallback(hook);
    KeyboardDataParam p;
    p.strTip = "Lot?";
    p.enabelSplit = true;
    // Counts from 1: the split drops the A of "A12" and the source's value becomes "12".
    p.splitStart = 2;
    s.changeParam(p);
    EXPECT_TRUE(s.markOnceBegin(ctx, e));
    EXPECT_EQ(e, 0u);
    EXPECT_EQ(s.getData(), L"12");
    EXPECT_EQ(promptSeen, "Lot?") << "changeParam keeps the hook";

    KeyboardDataEntity copy;
    copy = static_cast<const DatafeedEntity&>(s);
    // Overwrites the copied "12", so the "12" expected below can only come from the copied hook
    // running, with the copied split applied.
    copy.setData(L"x");
    EXPECT_TRUE(copy.markOnceBegin(ctx, e));
    EXPECT_EQ(copy.getData(), L"12") << "assignment copies the hook";

    // Writes a text and still fails: the code is passed on and the text dropped, so the value
    // stays "12".
    hook.requestNewCallback = [](const KeyboardDataParam&, std::wstring& text) {
        text = L"ignored";
        return SdkError(err::kUserCancel);
    };
    s.setCallback(hook);
    EXPECT_FALSE(s.markOnceBegin(ctx, e));
    EXPECT_EQ(e, err::kUserCancel);
    EXPECT_EQ(s.getData(), L"12");

    KeyboardCallBackParam none;
    none.requestNewCallback = nullptr;
    s.setCallback(none);
    EXPECT_FALSE(s.markOnceBegin(ctx, e));
    EXPECT_EQ(e, err::kCallbackNotSet);
}

TEST_F(KeyboardTest, StoredRules) {
    KeyboardDataEntity s;
    SeriObject obj(utils::JsonSave{});
    ASSERT_EQ(s.save(obj), 0u);
    // Pins the key order as well as the defaults, because the match is on one unbroken piece of
    // the JSON text.
    EXPECT_NE(obj.stringfy().find(R"("strTip":"","bFix":false,"iTxtNum":10,"bMinValue":false,"bMaxValue":false,)"
                                  R"("ulMinValue":0,"ulMaxValue":9999)"),
              std::string::npos)
        << obj.stringfy();

    KeyboardDataParam p;
    p.strTip = "Serial";
    p.bFix = true;
    p.iTxtNum = 6;
    p.ulMaxValue = 123456;
    s.changeParam(p);
    SeriObject changed(utils::JsonSave{});
    s.save(changed);
    KeyboardDataEntity loaded;
    ASSERT_EQ(loaded.load(changed), 0u);
    // getParam is read through a cast to the keyboard type, which holds only because loaded is a
    // KeyboardDataEntity.
    const auto& q = static_cast<const KeyboardDataParam&>(loaded.getParam());
    EXPECT_EQ(q.strTip, "Serial");
    EXPECT_TRUE(q.bFix);
    EXPECT_EQ(q.iTxtNum, 6u);
    EXPECT_EQ(q.ulMaxValue, 123456u);
}

}  // namespace
