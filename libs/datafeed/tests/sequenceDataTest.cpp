// Sequence source: runs, repeats, ranges, loops, number systems, padding, filters, time
// restarts, overflow and persistence of the position.
#include "datafeed/clock.h"
#include "datafeed/datafeedMgr.h"
#include "datafeed/sequenceData.h"
#include "param/markCtrlData.h"

#include <gtest/gtest.h>

#include <ctime>
#include <limits>

namespace {

constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
constexpr int64_t kMin = std::numeric_limits<int64_t>::min();

class SequenceTest : public ::testing::Test {
protected:
    void TearDown() override { datafeed::Clock::setSource(nullptr); }

    // edit is a plain function pointer, so only lambdas without captures fit; null keeps the
    // default parameters. The entity is returned without initialize(), which the tests call
    // themselves where they need its result.
    std::shared_ptr<SequenceDataEntity> make(void (*edit)(SequenceDataParam&) = nullptr) {
        auto s = std::make_shared<SequenceDataEntity>();
        SequenceDataParam p;
        if (edit) edit(p);
        s->changeParam(p);
        return s;
    }
    const SequenceDataParam& param(const SequenceDataEntity& s) {
        return static_cast<const SequenceDataParam&>(s.getParam());
    }
    // One mark: ready check, begin, value, end. Returns the value used.
    std::wstring mark(SequenceDataEntity& s) {
        SdkError e = 0;
        EXPECT_EQ(s.isDataReady(ctx, e), DataStatus::Ready);
        EXPECT_TRUE(s.markOnceBegin(ctx, e)) << std::hex << e;
        // Read between begin and end, because that is the value this mark uses: begin may still
        // refuse it, and end closes the mark. The code markOnceEnd leaves in e is not checked
        // here, so a test that cares about the end of a run calls it directly.
        std::wstring used = s.getData();
        s.markOnceEnd(ctx, e);
        return used;
    }
    // Starts one job and returns the value of each mark in order. It takes entities straight from
    // make(), so markStart has to work without an earlier initialize().
    std::vector<std::wstring> job(SequenceDataEntity& s, int marks) {
        SdkError e = 0;
        EXPECT_TRUE(s.markStart(ctx, e)) << std::hex << e;
        std::vector<std::wstring> values;
        for (int i = 0; i < marks; ++i) values.push_back(mark(s));
        return values;
    }
    static datafeed::Clock::TimePoint at(int hour, int minute) {
        std::tm t{};
        t.tm_year = 124;
        t.tm_mon = 4;
        t.tm_mday = 2;
        t.tm_hour = hour;
        t.tm_min = minute;
        t.tm_isdst = -1;
        return std::chrono::system_clock::from_time_t(std::mktime(&t));
    }

    MarkCtrlData data;
    markContext ctx{data};
};

TEST_F(SequenceTest, DefaultsRunFrom000To100ThenAreExhausted) {
    auto s = make();
    // Both ends of the range belong to the run, so 0 to 100 takes 101 marks.
    std::vector<std::wstring> values = job(*s, 101);
    EXPECT_EQ(values.front(), L"000");
    EXPECT_EQ(values[1], L"001");
    EXPECT_EQ(values[42], L"042");
    EXPECT_EQ(values.back(), L"100");
    SdkError e = 0;
    // One mark end beyond the run. Without loop the sequence stays exhausted, and even a new job
    // is refused instead of starting again at 000.
    s->markOnceEnd(ctx, e);
    EXPECT_EQ(e, datafeed::kNoFurtherValue);
    EXPECT_EQ(s->isDataReady(ctx, e), DataStatus::Exhausted);
    EXPECT_FALSE(s->markStart(ctx, e));
    EXPECT_EQ(e, datafeed::kNoFurtherValue);
}

TEST_F(SequenceTest, CountRangeOrderAndLoop) {
    // count is the number of marks per value, so seven marks use 000 three times, 001 three times
    // and 002 once.
    auto counted = make([](SequenceDataParam& p) { p.count = 3; });
    EXPECT_EQ(job(*counted, 7), (std::vector<std::wstring>{L"000", L"000", L"000", L"001", L"001", L"001", L"002"}));

    // A range given backwards is put in order by initialize(), and the run then starts at the
    // lower end.
    auto reversed = make([](SequenceDataParam& p) {
        p.startValue = 5;
        p.endValue = 1;
    });
    ASSERT_EQ(reversed->initialize(), 0u);
    EXPECT_EQ(param(*reversed).startValue, 1);
    EXPECT_EQ(param(*reversed).endValue, 5);
    EXPECT_EQ(reversed->getData(), L"001");

    auto up = make([](SequenceDataParam& p) {
        p.startValue = 1;
        p.endValue = 3;
        p.loop = true;
        p.enableLeadingChar = false;
    });
    EXPECT_EQ(job(*up, 5), (std::vector<std::wstring>{L"1", L"2", L"3", L"1", L"2"}));
    // A negative increment keeps the range 1 to 3 but starts at its upper end: 3, 2, 1, then the
    // loop goes back to 3.
    auto down = make([](SequenceDataParam& p) {
        p.startValue = 1;
        p.endValue = 3;
        p.increment = -1;
        p.loop = true;
        p.enableLeadingChar = false;
    });
    EXPECT_EQ(job(*down, 4), (std::vector<std::wstring>{L"3", L"2", L"1", L"3"}));

    // An increment of 0 could never reach another value, so it is refused before any mark.
    auto zero = make([](SequenceDataParam& p) { p.increment = 0; });
    EXPECT_EQ(zero->initialize(), err::kIllegalParam);
}

// One value and its expected text. user matters for system 255, where its entries are the digits
// from zero upwards and their number is the base.
struct DigitCase {
    const char* name;
    uint8_t system;
    std::vector<std::wstring> user;
    int64_t value;
    const wchar_t* expected;
};

TEST_F(SequenceTest, NumberSystems) {
    const std::vector<std::wstring> bin{L"0", L"1"};
    std::vector<std::wstring> b36;
    // Digits are strings, not characters, because a user digit may be longer than one character,
    // as in userLongDigits.
    for (wchar_t c : std::wstring(L"0123456789abcdefghijklmnopqrstuvwxyz")) b36.push_back(std::wstring(1, c));
    // Worked values: 255 is 7 * 36 + 3, so base36 gives 73. With the digits ab and c, 2 is binary
    // 10 and gives c followed by ab. In system 5 the digit for 63 is / and 64 is written 10. The
    // smallest value is listed because its magnitude does not fit in int64_t, so simply negating
    // it would overflow.
    const DigitCase cases[] = {
        {"hexUpper", 4, {}, 255, L"FF"},
        {"hexLower", 3, {}, 255, L"ff"},
        {"octal", 1, {}, 255, L"377"},
        {"decimal", 2, {}, 255, L"255"},
        {"unlistedIsDecimal", 9, {}, 255, L"255"},
        {"base64", 5, {}, 64, L"10"},
        {"base64Top", 5, {}, 63, L"/"},
        {"binary", 255, bin, 255, L"11111111"},
        {"base36", 255, b36, 255, L"73"},
        {"userZero", 255, {L"X", L"Y"}, 0, L"X"},
        {"userOne", 255, {L"X", L"Y"}, 1, L"Y"},
        {"userTwo", 255, {L"X", L"Y"}, 2, L"YX"},
        {"userThree", 255, {L"X", L"Y"}, 3, L"YY"},
        {"userLongDigits", 255, {L"ab", L"c"}, 2, L"cab"},
        {"negative", 2, {}, -7, L"-7"},
        {"smallest", 2, {}, kMin, L"-9223372036854775808"},
        {"largestHex", 4, {}, kMax, L"7FFFFFFFFFFFFFFF"},
    };
    for (const DigitCase& c : cases) {
        SequenceDataParam p;
        p.numberSystem = c.system;
        p.userNumberMap = c.user;
        p.enableLeadingChar = false;
        // The full range keeps every listed value inside it, including both extremes, so
        // initialize() shows currentValue itself.
        p.startValue = kMin;
        p.endValue = kMax;
        p.currentValue = c.value;
        SequenceDataEntity s;
        s.changeParam(p);
        ASSERT_EQ(s.initialize(), 0u) << c.name;
        EXPECT_EQ(s.getData(), c.expected) << c.name;
    }
    SequenceDataParam p;
    p.numberSystem = 255;
    // A single digit cannot form a number system; two are the minimum, as the binary case shows.
    p.userNumberMap = {L"X"};
    SequenceDataEntity s;
    s.changeParam(p);
    EXPECT_EQ(s.initialize(), err::kTooFewItems);
}

TEST_F(SequenceTest, PaddingLeadingTextAndSuffix) {
    // The length counts digits without the sign: -7 at length 3 gets two zeros, placed before the
    // minus, giving 00-7. For 7 at length 5 four characters are missing, so ab is used twice. A
    // longer number is not cut, the suffix comes on top of the length, and an empty leading text
    // means no padding.
    struct Case {
        int64_t value;
        uint64_t length;
        const wchar_t* leading;
        const wchar_t* suffix;
        const wchar_t* expected;
    } cases[] = {
        {-7, 3, L"0", L"", L"00-7"},
        {7, 5, L"ab", L"", L"abab7"},
        {12345, 3, L"0", L"-X", L"12345-X"},
        {7, 3, L"", L"", L"7"},
    };
    for (const Case& c : cases) {
        SequenceDataParam p;
        p.startValue = -100;
        p.currentValue = c.value;
        p.endValue = 100000;
        p.serialLenght = c.length;
        p.leadingText = c.leading;
        p.suffixText = c.suffix;
        SequenceDataEntity s;
        s.changeParam(p);
        ASSERT_EQ(s.initialize(), 0u);
        EXPECT_EQ(s.getData(), c.expected);
    }
}

TEST_F(SequenceTest, OverflowAndAbsurdLengthAreRefused) {
    // currentCount 1 says that the value has already had its one mark, so initialize() must step
    // on, and kMax - 1 plus kMax does not fit.
    auto atTop = make([](SequenceDataParam& p) {
        p.endValue = kMax;
        p.increment = kMax;
        p.currentValue = kMax - 1;
        p.currentCount = 1;
    });
    EXPECT_EQ(atTop->initialize(), err::kOutOfRange);

    // Here the current value is still unused, so initialize() succeeds and only the manual step
    // overflows.
    auto stepping = make([](SequenceDataParam& p) {
        p.endValue = kMax;
        p.increment = kMax / 2;
        p.currentValue = kMax - 5;
    });
    ASSERT_EQ(stepping->initialize(), 0u);
    EXPECT_EQ(stepping->sequenceStepNext(), err::kOutOfRange);

    // The same limit downwards: kMin minus kMax does not fit, and the refused step must leave the
    // position where it was.
    auto bottom = make([](SequenceDataParam& p) {
        p.startValue = kMin;
        p.endValue = 0;
        p.increment = kMax;
        p.currentValue = kMin;
    });
    ASSERT_EQ(bottom->initialize(), 0u);
    EXPECT_EQ(bottom->sequenceStepPrevious(), err::kOutOfRange);
    EXPECT_EQ(param(*bottom).currentValue, kMin);

    // Asks for 2^40 characters. The cast comes before the shift because shifting a 32-bit int by
    // 40 is undefined. A reset has to refuse the length as well.
    auto wide = make([](SequenceDataParam& p) { p.serialLenght = uint64_t(1) << 40; });
    EXPECT_EQ(wide->initialize(), err::kOutOfRange);
    EXPECT_EQ(wide->sequenceReset(), err::kOutOfRange);
}

TEST_F(SequenceTest, ManualStepsAndFilters) {
    auto s = make([](SequenceDataParam& p) { p.currentValue = 5; });
    ASSERT_EQ(s->initialize(), 0u);
    EXPECT_EQ(s->sequenceStepNext(), 0u);
    EXPECT_EQ(s->getData(), L"006");
    EXPECT_EQ(s->sequenceStepPrevious(), 0u);
    EXPECT_EQ(s->sequenceStepPrevious(), 0u);
    EXPECT_EQ(s->getData(), L"004");
    EXPECT_EQ(s->sequenceReset(), 0u);
    EXPECT_EQ(s->getData(), L"000");
    // The reset put the position at the start of the range, and without loop there is nothing
    // before it.
    EXPECT_EQ(s->sequenceStepPrevious(), datafeed::kNoFurtherValue);

    // The patterns are matched against the padded text: *3 drops 003 and 00[5-6] drops 005 and
    // 006, so the marks run 000, 001, 002, 004, 007, 008.
    auto filtered = make([](SequenceDataParam& p) {
        p.enableFilter = true;
        p.filterMap = {L"*3", L"00[5-6]"};
    });
    EXPECT_EQ(job(*filtered, 6), (std::vector<std::wstring>{L"000", L"001", L"002", L"004", L"007", L"008"}));
    filtered->sequenceReset();
    filtered->sequenceStepNext();
    filtered->sequenceStepNext();
    // The third step after the reset would land on 003 and has to go on to 004, so manual steps
    // obey the filter too.
    EXPECT_EQ(filtered->sequenceStepNext(), 0u);
    EXPECT_EQ(filtered->getData(), L"004");

    // Every value is filtered and the loop has no end, so the search for a usable value must give
    // up with an error instead of running forever. The job still starts; the first mark reports
    // it.
    auto everything = make([](SequenceDataParam& p) {
        p.loop = true;
        p.enableFilter = true;
        p.filterMap = {L"*"};
    });
    SdkError e = 0;
    ASSERT_TRUE(everything->markStart(ctx, e));
    EXPECT_FALSE(everything->markOnceBegin(ctx, e));
    EXPECT_EQ(e, err::kOutOfRange);
}

TEST_F(SequenceTest, TimeResetWithInjectedClock) {
    datafeed::Clock::TimePoint now = at(7, 58);
    datafeed::Clock::setSource([&] { return now; });
    // Each entry is an on/off flag and a time in seconds after midnight: 8 * 3600 is 08:00. The
    // 07:00 entry is switched off.
    auto s = make([](SequenceDataParam& p) { p.timeReset = {{false, 7 * 3600}, {true, 8 * 3600}}; });
    EXPECT_EQ(job(*s, 3), (std::vector<std::wstring>{L"000", L"001", L"002"}));
    // The clock passes 08:00 between two marks, so 000 comes where 003 would have followed.
    now = at(8, 1);
    EXPECT_EQ(mark(*s), L"000") << "first mark after 08:00 restarts";
    now = at(8, 2);
    EXPECT_EQ(mark(*s), L"001") << "later marks of the day go on";
}

TEST_F(SequenceTest, PositionSurvivesSaveAndLoad) {
    DatafeedMgr mgr;
    auto s = make();
    mgr.addDatafeed(s);
    // Five marks use 000 to 004, so the reopened document has to go on with 005.
    job(*s, 5);
    SeriObject obj(utils::JsonSave{});
    ASSERT_EQ(mgr.save(obj), 0u);

    DatafeedMgr reopened;
    ASSERT_EQ(reopened.load(obj), 0u);
    SdkError e = 0;
    ASSERT_TRUE(reopened.markStart(ctx, e));
    EXPECT_EQ(reopened.getData({s->uuid()}), L"005");
}

TEST_F(SequenceTest, FinishedRunIsKeptOnLoadAndReportedAtMarkStart) {
    DatafeedMgr mgr;
    // The last value with its one mark already made: a finished run.
    auto s = make([](SequenceDataParam& p) {
        p.currentValue = 100;
        p.currentCount = 1;
    });
    mgr.addDatafeed(s);
    SeriObject obj(utils::JsonSave{});
    ASSERT_EQ(mgr.save(obj), 0u);

    DatafeedMgr reopened;
    // Loading must succeed and keep the source although it has no value left; the error appears
    // only when a job starts.
    ASSERT_EQ(reopened.load(obj), 0u);
    ASSERT_EQ(reopened.allDatafeeds(), std::vector<std::string>{s->uuid()});
    SdkError e = 0;
    EXPECT_FALSE(reopened.markStart(ctx, e));
    EXPECT_EQ(e, datafeed::kNoFurtherValue);
    SeriObject again(utils::JsonSave{});
    ASSERT_EQ(reopened.save(again), 0u);
    // Comparing the complete saved text shows that neither the load nor the refused start changed
    // a stored setting.
    EXPECT_EQ(again.stringfy(), obj.stringfy()) << "kept in its stored settings";
}

TEST_F(SequenceTest, ManagerStepsOnlySequences) {
    DatafeedMgr mgr;
    auto s = make();
    s->initialize();
    mgr.addDatafeed(s);
    // The manager's step calls name no source; the sequence it holds must follow them: two steps
    // on to 002, one back to 001, and the reset to 000.
    mgr.sequenceStepNext();
    mgr.sequenceStepNext();
    EXPECT_EQ(s->getData(), L"002");
    mgr.sequenceStepPrevious();
    EXPECT_EQ(s->getData(), L"001");
    mgr.sequenceReset();
    EXPECT_EQ(s->getData(), L"000");
}

}  // namespace
