// Typed JSON access: reads fail rather than wrap, and a failed read leaves the target alone.
#include "utils/json.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using utils::JsonArray;
using utils::JsonObject;

TEST(JsonObjectTest, TypedReadsRefuseValuesThatDoNotFit) {
    JsonObject o(utils::JsonSave{});
    ASSERT_EQ(o.set("big", 300), 0u);
    ASSERT_EQ(o.set("neg", -1), 0u);
    ASSERT_EQ(o.set("real", 2.5), 0u);
    ASSERT_EQ(o.set("flag", true), 0u);

    uint8_t u8 = 7;
    EXPECT_EQ(o.get("big", u8), err::kOutOfRange);
    EXPECT_EQ(u8, 7);
    uint16_t u16 = 0;
    EXPECT_EQ(o.get("big", u16), 0u);
    EXPECT_EQ(u16, 300);
    uint32_t u32 = 5;
    EXPECT_EQ(o.get("neg", u32), err::kOutOfRange);
    EXPECT_EQ(u32, 5u);
    int8_t i8 = 0;
    EXPECT_EQ(o.get("neg", i8), 0u);
    EXPECT_EQ(i8, -1);
    int32_t i32 = 9;
    EXPECT_EQ(o.get("real", i32), err::kJsonTypeMismatch) << "a floating value is no integer";
    EXPECT_EQ(o.get("flag", i32), err::kJsonTypeMismatch);
    EXPECT_EQ(i32, 9);
    double d = 0;
    EXPECT_EQ(o.get("big", d), 0u) << "an integer is readable as a floating value";
    EXPECT_EQ(d, 300.0);
    std::string s = "keep";
    EXPECT_EQ(o.get("absent", s), err::kJsonKeyAbsent);
    EXPECT_EQ(s, "keep");
}

TEST(JsonObjectTest, KeyOrderAndNumberKindsSurviveText) {
    JsonObject o(utils::JsonSave{});
    o.set("z", 1);
    o.set("a", 1.0);
    o.set("m", 0.1f);
    o.set("w", std::wstring(L"\u4e2d\u6587"));
    EXPECT_EQ(o.stringfy(), R"({"z":1,"a":1.0,"m":0.1,"w":"中文"})");

    JsonObject back(utils::JsonLoad{});
    std::string text = o.stringfy();
    ASSERT_EQ(back.parser(text.data(), text.size()), 0u);
    EXPECT_EQ(back.keys(), (std::vector<std::string>{"z", "a", "m", "w"}));
    float f = 0;
    EXPECT_EQ(back.get("m", f), 0u);
    EXPECT_EQ(f, 0.1f);
    std::wstring w;
    EXPECT_EQ(back.get("w", w), 0u);
    EXPECT_EQ(w, L"\u4e2d\u6587");
}

TEST(JsonObjectTest, ParserRefusesWhatIsNoObjectAndKeepsContent) {
    JsonObject o(utils::JsonLoad{});
    o.set("k", 1);
    for (const char* bad : {"", "[1,2]", "{\"a\":", "42", "{\"a\":1} trailing"}) {
        EXPECT_NE(o.parser(bad, strlen(bad)), 0u) << bad;
        EXPECT_TRUE(o.contains("k")) << bad;
    }
}

TEST(JsonArrayTest, ChildrenAreCopiedOutAndMovedIn) {
    JsonObject root(utils::JsonSave{});
    JsonArray arr(utils::JsonSave{});
    JsonObject child(utils::JsonSave{});
    child.set("x", 1);
    arr.addJsonObject(std::move(child));
    arr.add(2u);
    root.setJsonArray("list", std::move(arr));

    JsonArray out(utils::JsonLoad{});
    ASSERT_EQ(root.getJsonArray("list", out), 0u);
    ASSERT_EQ(out.size(), 2u);
    JsonObject e(utils::JsonLoad{});
    ASSERT_EQ(out.getJsonObject(0, e), 0u);
    e.set("x", 5);  // a copy: the root is not changed
    JsonArray again(utils::JsonLoad{});
    root.getJsonArray("list", again);
    JsonObject e2(utils::JsonLoad{});
    again.getJsonObject(0, e2);
    int x = 0;
    e2.get("x", x);
    EXPECT_EQ(x, 1);
    EXPECT_EQ(out.getJsonObject(1, e), err::kJsonTypeMismatch);
    EXPECT_EQ(out.getJsonObject(2, e), err::kOutOfRange);
}

TEST(JsonObjectTest, ManyMembersKeepOrderAndSetReplaces) {
    JsonObject o(utils::JsonSave{});
    std::vector<std::string> keys;
    for (int i = 0; i < 40; ++i) {
        keys.push_back("key" + std::to_string(i));
        JsonObject child(utils::JsonSave{});
        child.set("i", i);
        ASSERT_EQ(o.setJsonObject(keys.back().c_str(), std::move(child)), 0u);
    }
    ASSERT_EQ(o.set("key7", 70), 0u) << "an existing key is replaced in place";
    EXPECT_EQ(o.keys(), keys);
    int v = 0;
    EXPECT_EQ(o.get("key7", v), 0u);
    EXPECT_EQ(v, 70);
    JsonObject last(utils::JsonLoad{});
    ASSERT_EQ(o.getJsonObject("key39", last), 0u);
    EXPECT_EQ(last.get("i", v), 0u);
    EXPECT_EQ(v, 39);
}

// A view reads the member in place; whatever changes it, or takes it elsewhere, works on a copy.
TEST(JsonViewTest, ViewsReadInPlaceAndNeverChangeTheirSource) {
    JsonObject root(utils::JsonLoad{});
    const std::string text = R"({"rec":{"a":1,"list":[{"b":2},3]}})";
    ASSERT_EQ(root.parser(text.data(), text.size()), 0u);

    JsonObject rec(utils::JsonLoad{});
    ASSERT_EQ(root.viewJsonObject("rec", rec), 0u);
    EXPECT_EQ(rec.keys(), (std::vector<std::string>{"a", "list"}));
    JsonArray list(utils::JsonLoad{});
    ASSERT_EQ(rec.viewJsonArray("list", list), 0u);
    EXPECT_EQ(list.size(), 2u);
    JsonObject element(utils::JsonLoad{});
    ASSERT_EQ(list.viewJsonObject(0, element), 0u);
    int b = 0;
    EXPECT_EQ(element.get("b", b), 0u);
    EXPECT_EQ(b, 2);
    EXPECT_EQ(list.viewJsonObject(1, element), err::kJsonTypeMismatch);
    EXPECT_EQ(list.viewJsonObject(2, element), err::kOutOfRange);
    EXPECT_EQ(root.viewJsonObject("absent", element), err::kJsonKeyAbsent);

    rec.set("a", 5);
    list.add(4);
    JsonObject moved(utils::JsonSave{});
    JsonObject again(utils::JsonLoad{});
    ASSERT_EQ(root.viewJsonObject("rec", again), 0u);
    moved.setJsonObject("copy", std::move(again));
    EXPECT_EQ(root.stringfy(), text) << "the source is untouched";
    EXPECT_EQ(rec.stringfy(), R"({"a":5,"list":[{"b":2},3]})");
    EXPECT_EQ(list.size(), 3u);
    EXPECT_EQ(moved.stringfy(), R"({"copy":{"a":1,"list":[{"b":2},3]}})");

    JsonObject clone = rec.cloneJson();
    JsonObject swapped(utils::JsonLoad{});
    ASSERT_EQ(root.viewJsonObject("rec", swapped), 0u);
    clone.swapJson(swapped);
    EXPECT_EQ(clone.stringfy(), text.substr(7, text.size() - 8));
    EXPECT_EQ(swapped.stringfy(), R"({"a":5,"list":[{"b":2},3]})");
}
