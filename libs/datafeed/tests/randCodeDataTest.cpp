// Random-code source: pattern classes, exclusions, escapes, randomness and when codes are made.
#include "datafeed/clock.h"
#include "datafeed/datafeedMgr.h"
#include "datafeed/randCodeData.h"
#include "param/markCtrlData.h"
#include "utils/timeDate.h"

#include <gtest/gtest.h>

#include <ctime>
#include <regex>
#include <set>

namespace {

// Builds an exclusion list that leaves one character of a class usable: allBut(kDigits, L'5')
// returns the other nine digits. A keep that is not in chars excludes the whole class.
std::vector<wchar_t> allBut(const std::wstring& chars, wchar_t keep) {
    std::vector<wchar_t> out;
    for (wchar_t c : chars)
        if (c != keep) out.push_back(c);
    return out;
}

// The pattern characters draw from these sets: ? from the digits, # from the upper case letters, @
// from the lower case ones and * from all three together.
const std::wstring kDigits = L"0123456789";
const std::wstring kUpper = L"ABCDEFGHIJKLMNOPQRSTUVWXYZ";
const std::wstring kLower = L"abcdefghijklmnopqrstuvwxyz";

class RandCodeTest : public ::testing::Test {
protected:
    // The clock source is shared by all tests, and some install a lambda that refers to a local
    // variable. Clearing it here, which also happens after a failed ASSERT, keeps that lambda from
    // being called once the variable is gone.
    void TearDown() override { datafeed::Clock::setSource(nullptr); }

    // Sets the parameters but makes no code, so each test decides which call creates the first
    // one. randType 1 makes a new code after every mark, 0 one per day, and 2 keeps the code.
    std::shared_ptr<RandCodeEntity> make(const std::wstring& format, std::vector<wchar_t> filters = {},
                                         bool escape = false, uint8_t randType = 1) {
        auto s = std::make_shared<RandCodeEntity>();
        RandCodeParam p;
        p.format = format;
        p.filters = std::move(filters);
        p.enableEscape = escape;
        p.randType = randType;
        s->changeParam(p);
        return s;
    }
    const RandCodeParam& param(const RandCodeEntity& s) { return static_cast<const RandCodeParam&>(s.getParam()); }
    // Local wall-clock time: tm_mon counts from 0, so 4 is May, and tm_isdst of -1 lets mktime
    // work out daylight saving.
    static datafeed::Clock::TimePoint day(int d, int hour) {
        std::tm t{};
        t.tm_year = 124;
        t.tm_mon = 4;
        t.tm_mday = d;
        t.tm_hour = hour;
        t.tm_isdst = -1;
        return std::chrono::system_clock::from_time_t(std::mktime(&t));
    }

    MarkCtrlData data;
    // Built from data, so it must stay declared after it: members are initialized in declaration
    // order.
    markContext ctx{data};
};

TEST_F(RandCodeTest, PatternsExclusionsAndEscapes) {
    // Excludes 9 + 25 + 25 characters and leaves only 5, Q and z, so a random pattern has one
    // possible result: #@?-# must give Qz5-Q.
    std::vector<wchar_t> onlyOne = allBut(kDigits, L'5');
    for (wchar_t c : allBut(kUpper, L'Q')) onlyOne.push_back(c);
    for (wchar_t c : allBut(kLower, L'z')) onlyOne.push_back(c);

    // With escapes on, the text \?\\# means a plain ?, a plain backslash and one random capital,
    // such as ?\K. With escapes off, the backslash in \? is ordinary text and ? still stands for a
    // digit, such as \4.
    struct Case {
        const char* name;
        std::wstring format;
        std::vector<wchar_t> filters;
        bool escape;
        std::wstring regex;  // what the code must look like
    } cases[] = {
        {"digits", L"SN-????", {}, false, L"SN-[0-9]{4}"},
        {"oneOfEachClass", L"#@?-#", onlyOne, false, L"Qz5-Q"},
        {"anyFromWhatIsLeft", L"*", onlyOne, false, L"[5Qz]"},
        {"anyWithoutDigits", L"****", std::vector<wchar_t>(kDigits.begin(), kDigits.end()), false, L"[A-Za-z]{4}"},
        {"classes", L"#@*?", {}, false, L"[A-Z][a-z][A-Za-z0-9][0-9]"},
        {"escapeOn", L"\\?\\\\#", {}, true, L"\\?\\\\[A-Z]"},
        {"escapeOff", L"\\?", {}, false, L"\\\\[0-9]"},
        {"empty", L"", {}, false, L""},
    };
    for (const Case& c : cases) {
        auto s = make(c.format, c.filters, c.escape);
        ASSERT_EQ(s->generateData(), 0u) << c.name;
        // regex_match must cover the whole string, so this also checks the length of the code.
        EXPECT_TRUE(std::regex_match(s->getData(), std::wregex(c.regex))) << c.name;
        EXPECT_FALSE(param(*s).lastUpdataTime.empty()) << c.name;
        EXPECT_FALSE(s->contentDirty()) << c.name;
    }

    struct Failure {
        const char* name;
        std::wstring format;
        std::vector<wchar_t> filters;
        bool escape;
        SdkError code;
    } failures[] = {
        {"emptyDigitClass", L"#?", std::vector<wchar_t>(kDigits.begin(), kDigits.end()), false, err::kTooFewItems},
        {"trailingEscape", L"A\\", {}, true, err::kIllegalParam},
    };
    for (const Failure& f : failures) {
        auto s = make(f.format, f.filters, f.escape);
        // A known text shows that a failed generation writes nothing, not even the part of #? that
        // could be filled. The time stamp and the dirty mark must stay as they were too.
        s->setData(L"before");
        EXPECT_EQ(s->generateData(), f.code) << f.name;
        EXPECT_EQ(s->getData(), L"before") << f.name;
        EXPECT_TRUE(param(*s).lastUpdataTime.empty()) << f.name;
        EXPECT_TRUE(s->contentDirty()) << f.name;
    }
}

TEST_F(RandCodeTest, CodesAreRandomAndNeverUseExcludedCharacters) {
    // The repeated 3 must count once: eight digits remain for each place.
    auto s = make(L"????", {L'3', L'7', L'3'});
    std::set<std::wstring> seen;
    // With 4096 equally likely codes, 10,000 draws give about 3740 different ones on average, so
    // the limit of 3000 below leaves ample room for chance.
    for (int i = 0; i < 10000; ++i) {
        ASSERT_EQ(s->generateData(), 0u);
        const std::wstring code = s->getData();
        ASSERT_EQ(code.size(), 4u);
        ASSERT_EQ(code.find_first_of(L"37"), std::wstring::npos) << "excluded character in " << code.size();
        seen.insert(code);
    }
    // 8^4 = 4096 possible codes: 10,000 draws cover most of them.
    EXPECT_GT(seen.size(), 3000u);
}

TEST_F(RandCodeTest, ChangeParamMarksDirtyOnlyForRealChanges) {
    auto s = make(L"??", {L'1', L'2'});
    ASSERT_EQ(s->initialize(), 0u);
    EXPECT_FALSE(s->contentDirty());
    RandCodeParam p = param(*s);
    // The same two characters in another order and with a repeat are the same exclusion, so the
    // code stays valid.
    p.filters = {L'2', L'1', L'1'};
    // randType decides when codes are made, not what they look like; it is stored without making
    // the content dirty.
    p.randType = 2;
    s->changeParam(p);
    EXPECT_FALSE(s->contentDirty());
    EXPECT_EQ(param(*s).randType, 2);
    p.format = L"X??";
    s->changeParam(p);
    EXPECT_TRUE(s->contentDirty());
    ASSERT_EQ(s->initialize(), 0u);
    EXPECT_EQ(s->getData().substr(0, 1), L"X");
}

TEST_F(RandCodeTest, WhenCodesAreMade) {
    datafeed::Clock::TimePoint now = day(2, 9);
    // The lambda holds now by reference, so each later assignment to now moves the clock.
    datafeed::Clock::setSource([&] { return now; });
    SdkError e = 0;

    auto perMark = make(L"????????");
    perMark->initialize();
    const std::wstring first = perMark->getData();
    now = day(2, 10);
    perMark->markOnceEnd(ctx, e);
    EXPECT_EQ(e, 0u);
    EXPECT_NE(perMark->getData(), first);
    EXPECT_EQ(param(*perMark).lastUpdataTime, utils::TimeDate(std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count()).toISOString());

    auto never = make(L"????????", {}, false, 2);
    never->initialize();
    const std::wstring fixedCode = never->getData();
    never->markOnceEnd(ctx, e);
    EXPECT_EQ(never->isDataReady(ctx, e), DataStatus::Ready);
    EXPECT_EQ(never->getData(), fixedCode);

    // Daily: a new code at the first ready check of each day, not at every mark.
    auto daily = make(L"????????", {}, false, 0);
    // No initialize() comes first: the ready check itself has to make the first daily code.
    EXPECT_EQ(daily->isDataReady(ctx, e), DataStatus::Ready);
    const std::wstring today = daily->getData();
    EXPECT_EQ(today.size(), 8u);
    now = day(2, 18);
    daily->isDataReady(ctx, e);
    daily->markOnceEnd(ctx, e);
    EXPECT_EQ(daily->getData(), today);
    // Only 21 hours after the first daily code, but another calendar day, and the day is what
    // counts.
    now = day(3, 7);
    daily->isDataReady(ctx, e);
    EXPECT_NE(daily->getData(), today);

    // With every digit excluded the ready check cannot make its code; it must report Failed and
    // pass the reason through e.
    auto failing = make(L"?", std::vector<wchar_t>(kDigits.begin(), kDigits.end()), false, 0);
    EXPECT_EQ(failing->isDataReady(ctx, e), DataStatus::Failed);
    EXPECT_EQ(e, err::kTooFewItems);
}

TEST_F(RandCodeTest, SaveAndLoad) {
    datafeed::Clock::TimePoint now = day(2, 9);
    datafeed::Clock::setSource([&] { return now; });
    auto s = make(L"A-??", {L'0', L'9'}, true, 0);
    s->initialize();
    SeriObject obj(utils::JsonSave{});
    ASSERT_EQ(s->save(obj), 0u);

    RandCodeEntity same;
    ASSERT_EQ(same.load(obj), 0u);
    EXPECT_EQ(same.getData(), s->getData()) << "same day: the stored code stays";
    EXPECT_EQ(param(same).format, L"A-??");
    EXPECT_EQ(param(same).filters, (std::vector<wchar_t>{L'0', L'9'}));
    EXPECT_TRUE(param(same).enableEscape);
    EXPECT_EQ(param(same).lastUpdataTime, param(*s).lastUpdataTime);

    now = day(3, 9);
    RandCodeEntity nextDay;
    ASSERT_EQ(nextDay.load(obj), 0u);
    // Compares the time stamps, not the codes: two places of eight digits give only 64 codes, so a
    // new code would equal the old one once in 64 runs.
    EXPECT_NE(param(nextDay).lastUpdataTime, param(*s).lastUpdataTime);
}

}  // namespace
