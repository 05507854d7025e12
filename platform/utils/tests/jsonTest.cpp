// Typed JSON access: reads fail rather than wrap, and a failed read leaves the target alone.
#include "utils/json.h"
#include "utils/jsonPairs.h"
#include "jsonTree.h"
#include "testing/measuredChild.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <cstring>
#include <iterator>
#include <random>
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

// ---- text: the files' bytes, what is refused, how deep and how wide ----------------------

namespace {

using Ordered = nlohmann::ordered_json;

std::string reparsed(const std::string& text, int indent = -1) {
    JsonObject o(utils::JsonLoad{});
    if (o.parser(text) != 0) return "<refused>";
    return o.stringfy(indent);
}

// A random value of the kinds files hold: integers of both signs, doubles from random bits,
// texts with escapes and multi-byte characters, nested objects and arrays.
Ordered randomValue(std::mt19937_64& rng, int depth) {
    const int kind = int(rng() % (depth > 4 ? 6 : 8));
    switch (kind) {
        case 0: return Ordered(int64_t(rng()));
        case 1: return Ordered(uint64_t(rng()));
        case 2: {
            uint64_t bits = rng();
            double d;
            std::memcpy(&d, &bits, sizeof d);
            return std::isfinite(d) ? Ordered(d) : Ordered(double(int64_t(bits % 2000001) - 1000000) / 1000);
        }
        case 3: return Ordered(rng() % 2 == 0);
        case 4: return Ordered(nullptr);
        case 5: {
            static const char* const pieces[] = {"a", "\"", "\\", "\n", "\t", "\x01", "\x1f", "/", "\xC3\xA9",
                                                 "\xE4\xB8\xAD", "\xF0\x9F\x98\x80", "\x7f", "key", " "};
            std::string s;
            for (size_t n = rng() % 24; n-- > 0;) s += pieces[rng() % std::size(pieces)];
            return Ordered(s);
        }
        case 6: {
            Ordered a = Ordered::array();
            for (size_t n = rng() % 6; n-- > 0;) a.push_back(randomValue(rng, depth + 1));
            return a;
        }
        default: {
            Ordered o = Ordered::object();
            for (size_t n = rng() % 24; n-- > 0;) o["k" + std::to_string(rng() % 40)] = randomValue(rng, depth + 1);
            return o;
        }
    }
}

}  // namespace

TEST(JsonTextTest, WritesTheBytesTheFilesHaveAlwaysHad) {
    const char* const texts[] = {
        R"({})",
        R"({"a":[],"b":{},"c":[[],{}]})",
        R"({"n":[0,-0,1,-1,18446744073709551615,-9223372036854775808,9223372036854775807]})",
        R"({"big":[18446744073709551616,-9223372036854775809,1e400000000000000000000]})",
        R"({"d":[0.1,1.0,-0.0,1e20,1e21,1e-5,1.5e-7,123456789012345680000.0,5e-324,1.7976931348623157e308,2.5E+3]})",
        R"({"under":[1e-400,-1e-400]})",
        R"({"s":["","\"\\\/\b\f\n\r\t","\u0000\u001f\u007f","\u00e9\u4e2d\ud83d\ude00","\u00E9"]})",
        "{\"raw\":\"\xC3\xA9\xE4\xB8\xAD\xF0\x9F\x98\x80\",\"\xE4\xB8\xAD\":1}",
        "\xEF\xBB\xBF{\"bom\":true}",
        " \t\r\n{ \"spaced\" : [ 1 , 2 ] , \"x\" : null } \n",
        R"({"dup":1,"other":2,"dup":3})",
    };
    for (const char* text : texts) {
        Ordered expected = Ordered::parse(text, nullptr, false);
        const bool representable = !expected.is_discarded();
        for (int indent : {-1, 0, 4}) {
            const std::string want = representable ? expected.dump(indent) : "<refused>";
            EXPECT_EQ(reparsed(text, indent), want) << text << " indent " << indent;
        }
    }

    std::mt19937_64 rng(20261214);
    for (int round = 0; round < 300; ++round) {
        Ordered doc = Ordered::object();
        for (size_t n = 1 + rng() % 8; n-- > 0;) doc["m" + std::to_string(n)] = randomValue(rng, 1);
        const std::string text = doc.dump();
        ASSERT_EQ(reparsed(text), text) << "round " << round;
        ASSERT_EQ(reparsed(text, 2), doc.dump(2)) << "round " << round;
    }
}

TEST(JsonTextTest, RefusesWhatIsNoJsonAndReadsTheWholeText) {
    struct Case {
        const char* name;
        std::string text;
    };
    const Case cases[] = {
        {"leading zero", R"({"a":01})"},
        {"bare point", R"({"a":1.})"},
        {"bare minus", R"({"a":-})"},
        {"plus sign", R"({"a":+1})"},
        {"exponent without digits", R"({"a":1e})"},
        {"overflowing double", R"({"a":1e400})"},
        {"single quotes", R"({'a':1})"},
        {"trailing comma", R"({"a":1,})"},
        {"missing colon", R"({"a" 1})"},
        {"unterminated text", R"({"a":"abc})"},
        {"control character in text", "{\"a\":\"x\ty\"}"},
        {"unknown escape", R"({"a":"\x"})"},
        {"lone high surrogate", R"({"a":"\ud800"})"},
        {"lone low surrogate", R"({"a":"\udc00"})"},
        {"short unicode escape", R"({"a":"\u12"})"},
        {"overlong UTF-8", "{\"a\":\"\xC0\xAF\"}"},
        {"UTF-16 surrogate in UTF-8", "{\"a\":\"\xED\xA0\x80\"}"},
        {"truncated UTF-8", "{\"a\":\"\xE4\xB8\"}"},
        {"bad literal", R"({"a":nul})"},
        {"two values", R"({"a":1}{"b":2})"},
        {"half a BOM", "\xEF\xBB{}"},
        {"NUL after the object", std::string("{\"a\":1}\0garbage", 15)},
        {"NUL after the object alone", std::string("{\"a\":1}\0", 8)},
        {"NUL inside a text", std::string("{\"a\":\"x\0y\"}", 11)},
        {"NUL between members", std::string("{\"a\":1,\0\"b\":2}", 14)},
    };
    for (const Case& c : cases) {
        JsonObject o(utils::JsonLoad{});
        o.set("kept", 1);
        EXPECT_EQ(o.parser(c.text), err::kJsonParse) << c.name;
        EXPECT_EQ(o.stringfy(), R"({"kept":1})") << c.name;
    }
}

TEST(JsonTextTest, NestingBeyondTheLimitIsRefusedWhileParsing) {
    // The root object is one level: kMaxJsonDepth levels in all are read, one more is not.
    auto nested = [](size_t levels) {
        std::string text = "{\"a\":";
        for (size_t i = 1; i < levels; ++i) text += i % 2 ? "[" : "{\"k\":";
        text += "0";
        for (size_t i = levels - 1; i >= 1; --i) text += i % 2 ? "]" : "}";
        return text + "}";
    };
    JsonObject o(utils::JsonLoad{});
    const std::string deepest = nested(utils::kMaxJsonDepth);
    ASSERT_EQ(o.parser(deepest), 0u);
    EXPECT_EQ(o.stringfy(), deepest) << "the deepest accepted tree is written back whole";
    JsonObject copy = o.cloneJson();
    EXPECT_TRUE(copy == o);

    EXPECT_EQ(o.parser(nested(utils::kMaxJsonDepth + 1)), err::kJsonParse);
    // Far deeper than any stack could walk, balanced or not: refused, and no crash.
    EXPECT_EQ(o.parser(nested(200000)), err::kJsonParse);
    EXPECT_EQ(o.parser(std::string(1000000, '[')), err::kJsonParse);
    EXPECT_EQ(o.stringfy(), deepest) << "a refused text leaves the content as it was";
}

TEST(JsonTextTest, WideObjectsFindKeysAndKeepOrderThroughChanges) {
    constexpr int kWidth = 200000;
    std::string text = "{";
    for (int i = 0; i < kWidth; ++i) text += (i ? ",\"k" : "\"k") + std::to_string(i) + "\":" + std::to_string(i);
    text += ",\"k7\":-7}";  // a key that comes again keeps its place and takes the last value
    JsonObject wide(utils::JsonLoad{});
    ASSERT_EQ(wide.parser(text), 0u);
    ASSERT_EQ(wide.size(), size_t(kWidth));
    for (int i : {0, 1, 7, 15, 16, 17, kWidth / 2, kWidth - 1}) {
        int v = 0;
        ASSERT_EQ(wide.get(("k" + std::to_string(i)).c_str(), v), 0u) << i;
        EXPECT_EQ(v, i == 7 ? -7 : i);
    }
    EXPECT_FALSE(wide.contains("k200000"));
    ASSERT_EQ(wide.remove("k3"), 0u);
    ASSERT_EQ(wide.set("k3", 33), 0u);
    ASSERT_EQ(wide.set("k5", 55), 0u);
    const std::vector<std::string> keys = wide.keys();
    EXPECT_EQ(keys[3], "k4") << "removed members close up";
    EXPECT_EQ(keys[4], "k5");
    EXPECT_EQ(keys.back(), "k3") << "a new member goes last";
    int v = 0;
    EXPECT_EQ(wide.get("k5", v), 0u);
    EXPECT_EQ(v, 55);
    EXPECT_EQ(wide.get("k4", v), 0u);
    EXPECT_EQ(v, 4);
    EXPECT_EQ(wide.get("k3", v), 0u);
    EXPECT_EQ(v, 33);
}

TEST(JsonTextTest, TextsSetByCodeAreWrittenLikeTheFormerWriter) {
    // Malformed UTF-8 cannot come from a parsed file, but code can set it; the bytes written
    // for it stay those of the files written so far.
    const std::string texts[] = {"ok", std::string("a\0b", 3), "\xFF", "ab\xC3", "\xE4\xB8\xAD\xE4", "x\xC0\xAFy\x80"};
    for (const std::string& s : texts) {
        JsonObject o(utils::JsonSave{});
        o.set(s.c_str(), s);
        Ordered expected = Ordered::object();
        expected[s.c_str()] = s;
        EXPECT_EQ(o.stringfy(), expected.dump(-1, ' ', false, Ordered::error_handler_t::replace)) << s;
    }
}

// Arrays are built in blocks of their own while reading: every length, nesting and mix of
// elements reads back as written, and the read is not disturbed by arrays inside objects.
TEST(JsonTextTest, ArraysOfEveryShapeReadBackAsWritten) {
    auto numbers = [](size_t n, const char* value) {
        std::string text = "[";
        for (size_t i = 0; i < n; ++i) text += (i ? "," : "") + std::string(value);
        return text + "]";
    };
    const std::string cases[] = {
        R"({"a":[]})",
        R"({"a":[1]})",
        R"({"a":[1,2,3,4,5]})",
        "{\"a\":" + numbers(1000, "0") + ",\"b\":" + numbers(7, "-1.25") + "}",
        R"({"a":[[],[[]],[[1,2],[3,4]],[{"k":[5,{"m":[]}]},"long text of more than fourteen bytes"]]})",
        R"({"p":[[0.001,-2.5],[3,4e-07]],"q":{"r":[true,false,null],"s":[]}})",
        "{\"big\":" + numbers(100000, "[1.5,2]") + "}",
    };
    for (const std::string& text : cases) {
        JsonObject o(utils::JsonLoad{});
        ASSERT_EQ(o.parser(text), 0u) << text.substr(0, 80);
        EXPECT_EQ(o.stringfy(), text) << text.substr(0, 80);
        EXPECT_TRUE(o.cloneJson() == o);
    }
}

// The tree of one text has a bound of its own: values are 16 bytes however short their text,
// so a small text can ask for many times its size. Past the bound the read stops, before
// allocating, with kTooManyItems, and nothing parsed is kept.
TEST(JsonTextTest, TreeBeyondItsBudgetIsRefusedBeforeItIsBuilt) {
    namespace tree = utils::json_tree;
    // A key takes its cell and up to four 4-byte slots of its object's index; the first key of
    // a text also takes the member stack's first block, of four cells.
    constexpr size_t kCell = sizeof(tree::Cell), kContainer = kCell + sizeof(tree::ArrayBody), kKey = kCell + 16,
                     kStack = 4 * kCell;
    const std::string longText(40, 'x');
    struct Case {
        const char* name;
        std::string text;
        size_t needs;  // bytes of budget the tree takes
    };
    const Case cases[] = {
        {"empty object", "{}", kContainer},
        {"array of three numbers", "[0,0,0]", kContainer + 3 * kCell},
        {"object of one member", R"({"a":1})", kContainer + kKey + kStack + kCell},
        {"short text sits in its cell", R"(["abcdefghijklmn"])", kContainer + kCell},
        {"long text counts its bytes", "[\"" + longText + "\"]", kContainer + kCell + longText.size()},
        {"long key counts its bytes", "{\"" + longText + "\":null}", kContainer + kKey + kStack + longText.size() + kCell},
        {"nested", R"({"a":[[1],{}]})", 4 * kContainer + kKey + kStack + kCell},
        // Long texts are measured before they are read; what is in a text is no value.
        {"commas and brackets in a text", "[\"" + std::string(40, ',') + "[{\"]", kContainer + kCell + 42},
        {"escaped quotes in a text", R"(["\",,,,,,,,,,,,,,,,\\",0])", kContainer + 2 * kCell + 18},
    };
    for (const Case& c : cases) {
        tree::Cell out = tree::makeNull();
        ASSERT_EQ(tree::parse(c.text.data(), c.text.size(), out, c.needs), 0u) << c.name;
        std::string written;
        tree::write(out, -1, written);
        EXPECT_EQ(written, c.text) << c.name;
        tree::destroy(out);
        EXPECT_EQ(tree::parse(c.text.data(), c.text.size(), out, c.needs - 1), err::kTooManyItems) << c.name;
        EXPECT_EQ(tree::kindOf(out), tree::Kind::Null) << c.name << ": nothing kept";
    }
    // A malformed text within the budget is still malformed.
    tree::Cell out = tree::makeNull();
    EXPECT_EQ(tree::parse("[0,", 3, out, 1000), err::kJsonParse);
}

// What the budget counts is what the parse holds: a text the budget lets through never takes
// more memory than the budget (with the text itself and a little besides), whether its
// members repeat one key, whose members the object keeps once but the parse holds each of
// until the object closes, or are all different.
TEST(JsonTextTest, TreeWithinItsBudgetTakesNoMoreMemory) {
    namespace tree = utils::json_tree;
    constexpr size_t kBudget = size_t(48) << 20;
    constexpr size_t kMembers = 1100000;
    std::string same = "{", different = "{";
    char key[32];
    for (size_t i = 0; i < kMembers; ++i) {
        same += i ? ",\"k\":0" : "\"k\":0";
        std::snprintf(key, sizeof key, "%s\"k%07zu\":0", i ? "," : "", i);
        different += key;
    }
    same += "}";
    different += "}";
    const struct {
        const char* name;
        const std::string& text;
    } cases[] = {{"one key again and again", same}, {"different keys", different}};
    for (const auto& c : cases) {
        const testing_fakes::ChildCost cost = testing_fakes::measureInChild([&c] {
            tree::Cell out = tree::makeNull();
            const SdkError e = tree::parse(c.text.data(), c.text.size(), out, kBudget);
            tree::destroy(out);
            return e;
        });
        ASSERT_TRUE(cost.ran) << c.name;
        if (cost.code == 0)
            EXPECT_LT(cost.grownBytes, kBudget + kBudget / 4) << c.name << ": accepted, and took more than its budget";
        else
            EXPECT_EQ(cost.code, err::kTooManyItems) << c.name;
    }
}

// Long arrays keep every value as they grow, are copied, shrink to what they hold and are
// freed, read or built.
TEST(JsonArrayTest, LongArraysKeepEveryValue) {
    constexpr int64_t kCount = 300000;
    std::string text = "{\"a\":[";
    for (int64_t i = 0; i < kCount; ++i) text += (i ? "," : "") + std::to_string(i * 7 - 5);
    text += "],\"b\":[\"" + std::string(20, 'x') + "\"";
    for (int i = 1; i < 100000; ++i) text += ",\"" + std::string(20, 'x') + "\"";
    text += "]}";
    JsonObject root(utils::JsonLoad{});
    ASSERT_EQ(root.parser(text), 0u);
    JsonArray a(utils::JsonLoad{});
    ASSERT_EQ(root.viewJsonArray("a", a), 0u);
    ASSERT_EQ(a.size(), size_t(kCount));
    for (int64_t i = 0; i < kCount; i += 997) {
        int64_t v = 0;
        ASSERT_EQ(a.get(size_t(i), v), 0u);
        ASSERT_EQ(v, i * 7 - 5) << i;
    }
    JsonObject copy = root.cloneJson();
    EXPECT_TRUE(copy == root);
    EXPECT_EQ(copy.stringfy(), text);

    JsonArray built(utils::JsonSave{});
    for (int64_t i = 0; i < kCount; ++i) ASSERT_EQ(built.add(double(i) / 4), 0u);
    ASSERT_EQ(built.size(), size_t(kCount));
    double last = 0;
    ASSERT_EQ(built.get(size_t(kCount - 1), last), 0u);
    EXPECT_EQ(last, double(kCount - 1) / 4);
}

namespace {

// The array (text as written) parsed, copied and built by code reads and writes back as
// nlohmann sees it: every element through every typed read, with doubles to the bit.
void expectArrayAsNlohmannSeesIt(const std::string& array) {
    const std::string text = "{\"a\":" + array + "}";
    JsonObject o(utils::JsonLoad{});
    ASSERT_EQ(o.parser(text), 0u) << text;
    EXPECT_EQ(o.stringfy(), text);
    JsonObject copy = o.cloneJson();
    EXPECT_TRUE(copy == o) << text;
    EXPECT_EQ(copy.stringfy(), text);

    // Every element reads as the same element of the array as nlohmann sees it.
    const nlohmann::json expected = nlohmann::json::parse(array);
    JsonArray a(utils::JsonLoad{});
    ASSERT_EQ(o.viewJsonArray("a", a), 0u);
    ASSERT_EQ(a.size(), expected.size());
    for (size_t i = 0; i < a.size(); ++i) {
        const nlohmann::json& e = expected[i];
        int64_t s = 0;
        uint64_t u = 0;
        double d = 0;
        std::string t;
        bool b = false;
        JsonObject child(utils::JsonLoad{});
        JsonArray list(utils::JsonLoad{});
        EXPECT_EQ(a.get(i, s) == 0, e.is_number_integer() && !(e.is_number_unsigned() && e.get<uint64_t>() > uint64_t(INT64_MAX))) << text << " " << i;
        if (e.is_number_integer() && a.get(i, s) == 0) EXPECT_EQ(s, e.get<int64_t>()) << text << " " << i;
        EXPECT_EQ(a.get(i, u) == 0, e.is_number_integer() && (e.is_number_unsigned() || e.get<int64_t>() >= 0)) << text << " " << i;
        if (a.get(i, u) == 0) EXPECT_EQ(u, e.get<uint64_t>()) << text << " " << i;
        EXPECT_EQ(a.get(i, d) == 0, e.is_number()) << text << " " << i;
        if (e.is_number()) {
            const double want = e.get<double>();
            EXPECT_EQ(std::memcmp(&d, &want, sizeof d), 0) << text << " " << i << ": " << d << " for " << want;
        }
        EXPECT_EQ(a.get(i, t) == 0, e.is_string()) << text << " " << i;
        EXPECT_EQ(a.get(i, b) == 0, e.is_boolean()) << text << " " << i;
        EXPECT_EQ(a.viewJsonObject(i, child) == 0, e.is_object()) << text << " " << i;
        EXPECT_EQ(a.getJsonArray(i, list) == 0, e.is_array()) << text << " " << i;
        if (e.is_number()) EXPECT_EQ(a.viewJsonObject(i, child), err::kJsonTypeMismatch) << text << " " << i;
    }
    int64_t v = 0;
    JsonObject child(utils::JsonLoad{});
    EXPECT_EQ(a.get(a.size(), v), err::kOutOfRange) << text;
    EXPECT_EQ(a.viewJsonObject(a.size(), child), err::kOutOfRange) << text;

    // Built by code element by element, after room is reserved or not.
    for (const bool reserved : {false, true}) {
        JsonArray built(utils::JsonSave{});
        if (reserved) built.reserve(expected.size());
        for (const nlohmann::json& e : expected) {
            if (e.is_number_unsigned()) built.add(e.get<uint64_t>());
            else if (e.is_number_integer()) built.add(e.get<int64_t>());
            else if (e.is_number_float()) built.add(e.get<double>());
            else if (e.is_string()) built.add(e.get<std::string>());
            else if (e.is_boolean()) built.add(e.get<bool>());
            else {
                // Containers and null through a parsed copy of their own.
                JsonObject holder(utils::JsonLoad{});
                ASSERT_EQ(holder.parser("{\"v\":[" + e.dump() + "]}"), 0u);
                JsonArray inner(utils::JsonLoad{});
                ASSERT_EQ(holder.getJsonArray("v", inner), 0u);
                JsonArray element(utils::JsonLoad{});
                JsonObject object(utils::JsonLoad{});
                if (inner.getJsonArray(0, element) == 0) built.addJsonArray(std::move(element));
                else if (inner.getJsonObject(0, object) == 0) built.addJsonObject(std::move(object));
                else continue;  // null: not built by code
            }
        }
        if (array.find("null") != std::string::npos) continue;
        EXPECT_EQ(built.stringfy(), array) << reserved;
        EXPECT_TRUE(built == a) << array << " " << reserved;
    }
}

}  // namespace

// Arrays of plain numbers are kept without a cell per element, as narrow as their values
// allow; every mix of widths and kinds, read, built or changed, reads and writes back as a
// plain array would, and an element of another sort turns the array back into cells.
TEST(JsonArrayTest, ArraysOfNumbersReadAsEveryOtherArray) {
    const std::string cases[] = {
        "[0,-1,127,-128]",
        "[1,128,-129,32767,-32768,32768,2147483647,-2147483648,2147483648,-2147483649]",
        "[5,9223372036854775807,-9223372036854775808,3]",
        "[1,18446744073709551615,2]",
        "[18446744073709551615,1]",
        "[0.5,-0.0,1e+300,4e-07,2.0]",
        "[1,2,2.5,3]",
        "[1.5,2,3]",
        "[1,2,\"three\",4]",
        "[1,2,[3],{\"k\":4},null,true,\"a text longer than fourteen bytes\"]",
        "[2.5,null,false]",
        "[300,[1,2],70000,[1.5,-2]]",
    };
    for (const std::string& array : cases) expectArrayAsNlohmannSeesIt(array);
    // Integers set as signed compare with parsed ones, which read back as unsigned.
    JsonArray signedOnes(utils::JsonSave{}), parsedOnes(utils::JsonSave{});
    for (int i = -3; i < 300; ++i) signedOnes.add(int64_t(i));
    JsonObject root(utils::JsonLoad{});
    std::string text = "{\"a\":[";
    for (int i = -3; i < 300; ++i) text += (i > -3 ? "," : "") + std::to_string(i);
    ASSERT_EQ(root.parser(text + "]}"), 0u);
    ASSERT_EQ(root.getJsonArray("a", parsedOnes), 0u);
    EXPECT_TRUE(signedOnes == parsedOnes);
    EXPECT_EQ(signedOnes.stringfy(), parsedOnes.stringfy());
}

// Decimals of up to four places are kept as counts of ten-thousandths: each still reads as the
// nearest double to its text, to the bit (-0.0 too), and is written back as that double is. A
// value no count gives back exactly (more places, past 32 bits, an integer, any other element)
// turns the array to doubles or cells, read or built, at any point of a long run.
TEST(JsonArrayTest, ShortDecimalsReadAsTheirNearestDouble) {
    namespace tree = utils::json_tree;
    auto formOf = [](const std::string& array) {
        tree::Cell out = tree::makeNull();
        if (tree::parse(array.data(), array.size(), out) != 0) return tree::ArrayForm::Cells;
        const tree::ArrayForm form = tree::arrayOf(out)->form;
        tree::destroy(out);
        return form;
    };
    struct Case {
        std::string array;
        tree::ArrayForm form;
    };
    const Case cases[] = {
        {"[1.5,-2.25,0.001,12.3456,-0.0001,0.0,1.0,-3.0]", tree::ArrayForm::TenThousandths},
        {"[214748.3647,-214748.3647,0.5]", tree::ArrayForm::TenThousandths},
        {"[0.5,-0.0,1.5,0.0,-0.0]", tree::ArrayForm::TenThousandths},
        {"[-0.0,1.5,2.5]", tree::ArrayForm::TenThousandths},
        {"[0.5,214748.3648,1.5]", tree::ArrayForm::Double},
        {"[0.5,-214748.3648,1.5]", tree::ArrayForm::Double},
        {"[-214748.3648,-0.0]", tree::ArrayForm::Double},
        {"[1.25,1e-05,3.5]", tree::ArrayForm::Double},
        {"[1.25,0.00015,3.5]", tree::ArrayForm::Double},
        {"[0.1,0.2,0.30000000000000004]", tree::ArrayForm::Double},
        {"[1e+20,1.5]", tree::ArrayForm::Double},
        {"[1.5,1e+20]", tree::ArrayForm::Double},
        {"[2.5,3,4.5]", tree::ArrayForm::Cells},
        {"[3,2.5,4.5]", tree::ArrayForm::Cells},
        {"[1.5,\"x\",2.5]", tree::ArrayForm::Cells},
        {"[0.5,null]", tree::ArrayForm::Cells},
        {"[[0.5,1.25],[2.5,1e-05]]", tree::ArrayForm::Cells},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(formOf(c.array), c.form) << c.array;
        expectArrayAsNlohmannSeesIt(c.array);
    }
    // Exponents and spaces are read too; the values are those of the plain decimals.
    const std::string spelled = "[ 2.5E+3 ,\n1e-4,\t-12.5e0 , 0.25]";
    EXPECT_EQ(formOf(spelled), tree::ArrayForm::TenThousandths);
    JsonObject o(utils::JsonLoad{});
    ASSERT_EQ(o.parser("{\"a\":" + spelled + "}"), 0u);
    EXPECT_EQ(o.stringfy(), R"({"a":[2500.0,0.0001,-12.5,0.25]})");

    // Long runs of random decimals, some with a value of another sort at a random place: past
    // the array's first blocks, and as the point lists of files hold them.
    std::mt19937_64 random(54);
    auto decimal = [&random] {
        std::string n = random() % 2 ? "-" : "";
        const uint64_t whole = random() % 4 == 0 ? random() % 214748 : random() % 100;
        n += std::to_string(whole) + '.';
        for (int d = 0, places = 1 + int(random() % 4); d < places; ++d) n += char('0' + random() % (whole ? 10 : 2));
        return n;
    };
    const char* const others[] = {"0.00001", "-214748.3648", "214748.3648", "1.5e300", "7", "123456.78901234", "\"t\""};
    for (int round = 0; round < 40; ++round) {
        std::string array = "[";
        const size_t n = 1 + random() % 3000;
        const size_t other = round % 2 ? random() % n : n;
        for (size_t i = 0; i < n; ++i) array += (i ? "," : "") + (i == other ? others[random() % std::size(others)] : decimal());
        array += "]";
        const std::string written = nlohmann::json::parse(array).dump();
        if (other == n) {
            EXPECT_EQ(formOf(array), tree::ArrayForm::TenThousandths) << round;
        }
        expectArrayAsNlohmannSeesIt(written);
    }

    // Changed after reading: values that fit stay, one that does not turns the copy to doubles.
    ASSERT_EQ(o.parser(R"({"a":[1.5,-0.25]})"), 0u);
    JsonArray a(utils::JsonLoad{});
    ASSERT_EQ(o.getJsonArray("a", a), 0u);
    for (double v : {0.0001, 214748.3647, -0.0, 1.0 / 3, 12.0}) ASSERT_EQ(a.add(v), 0u);
    EXPECT_EQ(a.stringfy(), "[1.5,-0.25,0.0001,214748.3647,-0.0,0.3333333333333333,12.0]");
    double third = 0;
    ASSERT_EQ(a.get(5, third), 0u);
    EXPECT_EQ(third, 1.0 / 3);
}

// Arrays past 16 MB get pages of their own; they keep every value as they grow there, widen
// there to wider numbers and to cells, are copied, shrink to what they hold and are freed.
TEST(JsonArrayTest, ArraysWithPagesOfTheirOwnKeepEveryValue) {
    constexpr size_t kCount = 2200000;  // 8.8 MB as ten-thousandths, 17.6 MB as eight-byte numbers
    // Read: ten-thousandths that get pages of their own as the room doubles past 16 MB, then a
    // last value of five places that widens them all to doubles there.
    std::string text = "{\"a\":[";
    for (size_t i = 0; i < kCount; ++i) text += (i ? "," : "") + std::to_string(i % 1000) + ".5";
    text += ",0.03125]}";
    JsonObject root(utils::JsonLoad{});
    ASSERT_EQ(root.parser(text), 0u);
    JsonArray read(utils::JsonLoad{});
    ASSERT_EQ(root.viewJsonArray("a", read), 0u);
    ASSERT_EQ(read.size(), kCount + 1);
    for (size_t i = 0; i < kCount; i += 9973) {
        double v = 0;
        ASSERT_EQ(read.get(i, v), 0u);
        ASSERT_EQ(v, double(i % 1000) + 0.5) << i;
    }
    double widening = 0;
    ASSERT_EQ(read.get(kCount, widening), 0u);
    EXPECT_EQ(widening, 0.03125);
    EXPECT_EQ(root.cloneJson().stringfy(), text);

    // Built: small integers, then one that needs eight bytes, then a text that needs cells.
    JsonArray built(utils::JsonSave{});
    for (size_t i = 0; i < kCount; ++i) ASSERT_EQ(built.add(int(i % 100) - 50), 0u);
    ASSERT_EQ(built.add(INT64_MIN), 0u);
    for (size_t i = 0; i < kCount; i += 9973) {
        int64_t v = 0;
        ASSERT_EQ(built.get(i, v), 0u);
        ASSERT_EQ(v, int64_t(i % 100) - 50) << i;
    }
    JsonArray wide = built.cloneJson();
    ASSERT_EQ(built.add("end"), 0u);
    ASSERT_EQ(built.size(), kCount + 2);
    int64_t last = 0;
    std::string end;
    ASSERT_EQ(built.get(kCount, last), 0u);
    EXPECT_EQ(last, INT64_MIN);
    ASSERT_EQ(built.get(kCount + 1, end), 0u);
    EXPECT_EQ(end, "end");
    for (size_t i = 0; i < kCount; i += 9973) {
        int64_t v = 0, w = 0;
        ASSERT_EQ(built.get(i, v), 0u);
        ASSERT_EQ(wide.get(i, w), 0u);
        ASSERT_EQ(v, w) << i;
    }
    EXPECT_EQ(wide.size(), kCount + 1);
}

// Numbers read in runs and short decimals read without the general conversion still give
// the nearest double to their text, and integers the exact value, at every length.
TEST(JsonTextTest, NumbersReadAsTheirNearestValue) {
    std::mt19937_64 random(7);
    std::vector<std::string> numbers = {"0", "-0", "0.0", "-0.0", "999999999999999999", "-999999999999999999",
                                        "1000000000000000000", "9007199254740993", "0.1", "123456789012345.6",
                                        "1234567890123456.7", "0.000000000000001", "9.999999999999999", "1e5", "-2.5E-3"};
    for (int i = 0; i < 3000; ++i) {
        std::string n = random() % 2 ? "-" : "";
        const int whole = int(random() % 10), fraction = int(random() % 18);
        n += std::to_string(random() % 10 ? 1 + random() % 9 : 0);
        for (int d = 0; d < whole && n.back() != '0'; ++d) n += char('0' + random() % 10);
        if (fraction) {
            n += '.';
            for (int d = 0; d < fraction; ++d) n += char('0' + random() % 10);
        }
        numbers.push_back(n);
    }
    std::string text = "{\"a\":[";
    for (size_t i = 0; i < numbers.size(); ++i) text += (i ? ", " : "") + numbers[i];
    text += "]}";
    JsonObject o(utils::JsonLoad{});
    ASSERT_EQ(o.parser(text), 0u);
    JsonArray a(utils::JsonLoad{});
    ASSERT_EQ(o.viewJsonArray("a", a), 0u);
    ASSERT_EQ(a.size(), numbers.size());
    for (size_t i = 0; i < numbers.size(); ++i) {
        double d = 0;
        ASSERT_EQ(a.get(i, d), 0u) << numbers[i];
        const bool integral = numbers[i].find_first_of(".eE") == std::string::npos;
        if (integral) {
            int64_t v = 0;
            ASSERT_EQ(a.get(i, v), 0u) << numbers[i];
            EXPECT_EQ(v, std::stoll(numbers[i])) << numbers[i];
        } else {
            const double expected = std::strtod(numbers[i].c_str(), nullptr);
            EXPECT_EQ(std::memcmp(&d, &expected, sizeof d), 0) << numbers[i] << " read as " << d;
        }
    }
}

// Point lists are read straight from the tree; they fail exactly as reading each element as
// an object and then its two numbers would, and leave the output alone when they do.
TEST(JsonArrayTest, NumberPairsReadAsEachElementWouldBe) {
    struct Case {
        const char* name;
        const char* text;
        SdkError result;
    };
    const Case cases[] = {
        {"empty", R"({"p":[]})", 0},
        {"numbers of every kind", R"({"p":[{"x":1,"y":-2},{"y":0.5,"x":18446744073709551615},{"x":0,"y":-0.0,"z":3}]})", 0},
        {"element no object", R"({"p":[{"x":1,"y":2},[1,2]]})", err::kJsonTypeMismatch},
        {"numbers for points", R"({"p":[1,2]})", err::kJsonTypeMismatch},
        {"a number after a point", R"({"p":[{"x":1,"y":2},3]})", err::kJsonTypeMismatch},
        {"first key missing", R"({"p":[{"y":2}]})", err::kJsonKeyAbsent},
        {"second key missing", R"({"p":[{"x":1}]})", err::kJsonKeyAbsent},
        {"text for a number", R"({"p":[{"x":"1","y":2}]})", err::kJsonTypeMismatch},
        {"null for a number", R"({"p":[{"x":1,"y":null}]})", err::kJsonTypeMismatch},
        {"a key written escaped", R"({"p":[{"\u0078":1,"y":2}]})", 0},
        {"other keys first", R"({"p":[{"xx":5,"x":1,"y":2},{"x":3,"yy":4,"y":6}]})", 0},
        {"a key twice", R"({"p":[{"x":1,"x":3,"y":2}]})", 0},
    };
    for (const Case& c : cases) {
        JsonObject root(utils::JsonLoad{});
        ASSERT_EQ(root.parser(c.text), 0u) << c.name;
        JsonArray points(utils::JsonLoad{});
        ASSERT_EQ(root.viewJsonArray("p", points), 0u) << c.name;
        std::vector<double> fast = {42};
        EXPECT_EQ(utils::readNumberPairs(points, "x", "y", fast), c.result) << c.name;

        // The same through one node per element.
        std::vector<double> slow;
        SdkError e = 0;
        for (size_t i = 0; i < points.size() && e == 0; ++i) {
            JsonObject point(utils::JsonLoad{});
            double x = 0, y = 0;
            e = points.viewJsonObject(i, point);
            if (e == 0) e = point.get("x", x);
            if (e == 0) e = point.get("y", y);
            slow.push_back(x);
            slow.push_back(y);
        }
        EXPECT_EQ(e, c.result) << c.name;
        if (c.result == 0) EXPECT_EQ(fast, slow) << c.name;
        else EXPECT_EQ(fast, std::vector<double>{42}) << c.name << ": output kept";
    }
    // Keys too long to sit in a cell are looked up.
    JsonObject root(utils::JsonLoad{});
    ASSERT_EQ(root.parser(R"({"p":[{"first coordinate":1,"second coordinate":2}]})"), 0u);
    JsonArray points(utils::JsonLoad{});
    ASSERT_EQ(root.viewJsonArray("p", points), 0u);
    std::vector<double> long_;
    ASSERT_EQ(utils::readNumberPairs(points, "first coordinate", "second coordinate", long_), 0u);
    EXPECT_EQ(long_, (std::vector<double>{1, 2}));
}
