// The record model: the key-failure rule, the typed templates and the info pointer.
#include "param/seriObject.h"

#include <gtest/gtest.h>

#include "testing/scriptedErrorHandler.h"

using testing_fakes::ScriptedErrorHandler;

namespace {

// A small record in the style of the parameter records.
struct Sample {
    // These starting values are what the cases below expect after a failed key: count 1, name
    // "pen" and speed 500.0 stay when nothing is read over them.
    int32_t count = 1;
    std::string name = "pen";
    double speed = 500.0;
    Variant extra;

    // Keys are read in this fixed order, and the tests rely on it: when the handler aborts at
    // name, count already holds its new value while speed and extra are not yet touched.
    // Reordering the lines changes the expected results in KeyFailureRule.
    SdkError load(const SeriObject& obj) {
        SERI_KEY(obj.get("count", count));
        SERI_KEY(obj.get("name", name));
        SERI_KEY(obj.get("speed", speed));
        SERI_KEY(obj.getStruct("extra", extra));
        return 0;
    }
    SdkError save(SeriObject& obj) const {
        SERI_KEY(obj.set("count", count));
        SERI_KEY(obj.set("name", name));
        SERI_KEY(obj.set("speed", speed));
        SERI_KEY(obj.setStruct("extra", extra));
        return 0;
    }
    // Compares the doubles exactly, which suits values that are only stored and read back. The
    // vector and ParamArray comparisons below go through this operator.
    bool operator==(const Sample& o) const {
        return count == o.count && name == o.name && speed == o.speed && extra == o.extra;
    }
};

// Uses EXPECT rather than ASSERT because the function returns a value, and a fatal gtest assertion
// works only in a void function. A text that fails to parse is printed, and the object is still
// returned.
SeriObject parse(const char* text) {
    SeriObject o(utils::JsonLoad{});
    EXPECT_EQ(o.parser(text, strlen(text)), 0u) << text;
    return o;
}

}  // namespace

TEST(KeyFailureRule, HandlerAnswerDecidesBetweenDefaultsAndAbort) {
    struct Case {
        const char* name;
        const char* json;
        uint32_t answer;
        SdkError result;
        int32_t count;
        std::string text;
        double speed;
    };
    // Worked cases: the string "7" fails for count, so 1 stays while name and speed are still
    // read. With abort at the numeric name, count is already 7 but speed keeps 500.0 although the
    // text holds 2. 4294967296 is 2 to the power of 32 and cannot fit an int32_t.
    const Case cases[] = {
        {"empty object, go on keeps defaults", "{}", utils::kErrorContinue, 0, 1, "pen", 500.0},
        {"empty object, abort returns the first key's code", "{}", utils::kErrorAbort, err::kJsonKeyAbsent, 1, "pen", 500.0},
        {"wrong type acts like an absent key", R"({"count":"7","name":"x","speed":2})", utils::kErrorContinue, 0, 1, "x", 2.0},
        {"abort keeps fields read before it", R"({"count":7,"name":3,"speed":2})", utils::kErrorAbort, err::kJsonTypeMismatch, 7, "pen", 500.0},
        {"out of range fails the key", R"({"count":4294967296,"name":"y"})", utils::kErrorContinue, 0, 1, "y", 500.0},
    };
    for (const Case& c : cases) {
        // The handler is not passed to load, so it has to be alive while load runs. A new one for
        // each case also starts with empty records of codes and allowed answers.
        ScriptedErrorHandler handler(c.answer);
        Sample s;
        EXPECT_EQ(s.load(parse(c.json)), c.result) << c.name;
        EXPECT_EQ(s.count, c.count) << c.name;
        EXPECT_EQ(s.name, c.text) << c.name;
        EXPECT_EQ(s.speed, c.speed) << c.name;
        // Looks at the first question the handler was asked. If none was asked, the fallback
        // equals the expected value and the check passes.
        EXPECT_EQ(handler.allowed().empty() ? utils::kAbortOrContinue : handler.allowed().front(), utils::kAbortOrContinue);
    }
}

TEST(KeyFailureRule, ScriptedAnswersStopAtTheKeyThatAborts) {
    // The listed answers are used up in order: the missing count takes the continue, the missing
    // name takes the abort. Speed is present as 9 but comes after name, so it keeps 500.0.
    ScriptedErrorHandler handler(utils::kErrorContinue, {utils::kErrorContinue, utils::kErrorAbort});
    Sample s;
    EXPECT_EQ(s.load(parse(R"({"speed":9})")), err::kJsonKeyAbsent);
    EXPECT_EQ(handler.codes().size(), 2u) << "count went on, name aborted, speed never read";
    EXPECT_EQ(s.speed, 500.0);
}

TEST(SeriContainers, NumbersAndRecordsReplaceTheTargetOnlyWhenAllRead) {
    ScriptedErrorHandler handler;
    SeriObject root(utils::JsonSave{});
    std::vector<uint16_t> numbers{1, 2, 3};
    std::vector<Sample> records(2);
    records[1].count = 5;
    ASSERT_EQ(root.setContainer("numbers", numbers), 0u);
    ASSERT_EQ(root.setContainer("records", records), 0u);
    ASSERT_EQ(root.setContainer("empty", std::vector<std::wstring>{}), 0u);

    std::vector<uint16_t> n2;
    std::vector<Sample> r2;
    // Starts with one element, so an empty result proves that the stored empty array replaced the
    // old content and was not skipped.
    std::vector<std::wstring> e2{L"x"};
    EXPECT_EQ(root.getContainer("numbers", n2), 0u);
    EXPECT_EQ(n2, numbers);
    EXPECT_EQ(root.getContainer("records", r2), 0u);
    EXPECT_EQ(r2, records);
    EXPECT_EQ(root.getContainer("empty", e2), 0u);
    EXPECT_TRUE(e2.empty());

    // 70000 is above 65535, the largest uint16_t, and 5 is not an object. In both arrays a good
    // element comes before the bad one, so a reader that filled the target as it went would leave
    // a trace.
    SeriObject bad = parse(R"({"numbers":[1,70000,3],"records":[{},5]})");
    // The old content differs in size from the input: one number against three, three records
    // against two. Any partial replacement would show in the checks below.
    std::vector<uint16_t> keepN{9};
    std::vector<Sample> keepR(3);
    EXPECT_EQ(bad.getContainer("numbers", keepN), err::kOutOfRange);
    EXPECT_EQ(keepN, std::vector<uint16_t>{9});
    EXPECT_NE(bad.getContainer("records", keepR), 0u);
    EXPECT_EQ(keepR.size(), 3u);
    EXPECT_NE(bad.getContainer("missing", keepN), 0u);
    EXPECT_EQ(keepN, std::vector<uint16_t>{9});
}

// The element count comes from the C array's own bound. Five stored elements into three slots read
// three; two stored into three slots read two, and neither case is an error.
TEST(SeriContainers, GetArrayReadsAtMostTheSmallerCount) {
    SeriObject root = parse(R"({"five":[{"count":1},{"count":2},{"count":3},{"count":4},{"count":5}],
                                "two":[{"count":1},{"count":2}], "nums":[4,5]})");
    Sample three[3];
    // The value 42 marks the last slot. Here it must be overwritten with 3; in the next array,
    // where the document has only two elements, it must survive.
    three[2].count = 42;
    EXPECT_EQ(root.getArray("five", three), 0u);
    EXPECT_EQ(three[2].count, 3);
    Sample again[3];
    again[2].count = 42;
    EXPECT_EQ(root.getArray("two", again), 0u);
    EXPECT_EQ(again[1].count, 2);
    EXPECT_EQ(again[2].count, 42);
    int nums[3] = {0, 0, 7};
    EXPECT_EQ(root.getArray("nums", nums), 0u);
    EXPECT_EQ(nums[0], 4);
    EXPECT_EQ(nums[2], 7);

    SeriObject out(utils::JsonSave{});
    const double values[2] = {1.5, 2.5};
    out.setArray("d", values);
    EXPECT_EQ(out.stringfy(), R"({"d":[1.5,2.5]})");
}

TEST(SeriContainers, ReloadKeepsWhatTheFileDoesNotCarry) {
    SeriObject root = parse(R"({"params":[{"count":10},{"count":20}]})");
    // Four elements meet a document with two: the first two are loaded over what they hold, the
    // other two stay, and the array does not shrink. The loaded elements lack name and speed, yet
    // load still returns 0 without a scripted handler.
    ParamArray<Sample> four(4);
    for (auto& s : four) s.name = "kept";
    four[3].count = 99;
    EXPECT_EQ(four.load(root), 0u);
    ASSERT_EQ(four.size(), 4u);
    EXPECT_EQ(four[0].count, 10);
    EXPECT_EQ(four[1].count, 20);
    EXPECT_EQ(four[0].name, "kept") << "a key the file lacks keeps the existing element's value";
    EXPECT_EQ(four[3].count, 99);

    // An array that starts empty grows to the two stored elements, whose missing keys leave the
    // built-in values of Sample.
    ParamArray<Sample> none;
    EXPECT_EQ(none.load(root), 0u);
    ASSERT_EQ(none.size(), 2u);
    EXPECT_EQ(none[1].count, 20);

    SeriObject saved(utils::JsonSave{});
    EXPECT_EQ(none.save(saved), 0u);
    ParamArray<Sample> back;
    EXPECT_EQ(back.load(saved), 0u);
    EXPECT_EQ(back, none);
}

TEST(SeriInfoTest, InvalidVersionGoesToTheHandler) {
    {
        // Each handler gets a scope of its own, so the continuing one is gone before the aborting
        // one is created.
        ScriptedErrorHandler handler(utils::kErrorContinue);
        SeriInfo info;
        EXPECT_EQ(info.load(parse(R"({"ver":"not a version","os":"Linux","arch":32,"extension":"cfg"})")), 0u);
        // The other three keys are present and valid, so the one recorded code can come only from
        // the version. After going on, ver equals the SDK build version and the keys behind it are
        // still read.
        ASSERT_EQ(handler.codes().size(), 1u);
        EXPECT_EQ(handler.codes()[0], err::kIllegalVersion);
        EXPECT_EQ(info.ver, utils::Version::g_sdkBuildVersion);
        EXPECT_EQ(info.os, "Linux");
        EXPECT_EQ(info.arch, 32);
        EXPECT_EQ(info.extension, "cfg");
    }
    {
        ScriptedErrorHandler handler(utils::kErrorAbort);
        SeriInfo info;
        EXPECT_EQ(info.load(parse(R"({"ver":"1..2"})")), err::kIllegalVersion);
    }
    SeriInfo written("cfg");
    SeriObject obj(utils::JsonSave{});
    ASSERT_EQ(written.save(obj), 0u);
    SeriInfo read;
    ASSERT_EQ(read.load(obj), 0u);
    EXPECT_EQ(read.ver, written.ver);
    EXPECT_EQ(read.extension, "cfg");
    // Keys come back in the order they were written, so this also fixes the layout of the stored
    // info.
    EXPECT_EQ(obj.keys(), (std::vector<std::string>{"ver", "os", "arch", "extension"}));
}

TEST(VariantTest, RoundTripsAndKeepsContentWhenAbsent) {
    ScriptedErrorHandler handler;
    Variant v;
    v.set("a", 1);
    v.set("b", std::string("two"));
    SeriObject obj(utils::JsonSave{});
    ASSERT_EQ(v.save(obj), 0u);
    EXPECT_EQ(obj.stringfy(), R"({"variant":{"a":1,"b":"two"}})");
    Variant back;
    ASSERT_EQ(back.load(obj), 0u);
    EXPECT_EQ(back, v);

    Variant copy = back;  // deep copy
    copy.set("a", 2);
    int a = 0;
    back.get("a", a);
    EXPECT_EQ(a, 1);

    // A missing "variant" key counts as success and leaves the content alone, so loading an older
    // or smaller document does not empty the Variant.
    EXPECT_EQ(back.load(parse("{}")), 0u);
    EXPECT_EQ(back, v);
}

TEST(SeriObjectTest, ChildrenReportTheInfoOfTheirDocument) {
    SeriInfo info("cfg");
    SeriObject root(parse(R"({"a":{"b":{"c":1}},"list":[{"d":2}]})").clone());
    // Only the root is given the pointer. Children obtained afterwards must report the same
    // address, whether reached through nested objects or through an array element. The info object
    // is declared before root and so outlives it.
    root.setInfo(&info);
    SeriObject a(utils::JsonLoad{}), b(utils::JsonLoad{}), d(utils::JsonLoad{});
    SeriArray list(utils::JsonLoad{});
    ASSERT_EQ(root.getSeriObject("a", a), 0u);
    ASSERT_EQ(a.getSeriObject("b", b), 0u);
    ASSERT_EQ(root.getSeriArray("list", list), 0u);
    ASSERT_EQ(list.getSeriObject(0, d), 0u);
    EXPECT_EQ(a.info(), &info);
    EXPECT_EQ(b.info(), &info);
    EXPECT_EQ(d.info(), &info);
}
