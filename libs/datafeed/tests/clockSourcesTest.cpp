// Date, time and work-shift sources against a clock the tests set: formats cross-checked
// with GNU date, shifts over midnight and year ends, Hijri dates, shift selection and storage.
#include "datafeed/clock.h"
#include "datafeed/dateData.h"
#include "datafeed/timeData.h"
#include "datafeed/timeShift.h"
#include "param/markCtrlData.h"
#include "testing/scriptedErrorHandler.h"
#include "testing/tempDir.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <unistd.h>
#include <ctime>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Checks the date, time and work-shift sources by fixing the library clock at chosen local times
// and comparing the resulting texts. Each test builds parameters, hands them to an entity through
// changeParam, sets the clock, then triggers a refresh through initialize, a mark hook or load and
// reads getData. The clock source is shared by the whole process, so the fixture clears it after
// each test. Times are made here from local calendar parts, with mktime deciding on daylight
// saving, so expectations do not depend on the machine's time zone.
datafeed::Clock::TimePoint localTime(int y, int mo, int d, int h = 12, int mi = 0, int s = 0) {
    std::tm t{};
    t.tm_year = y - 1900;
    t.tm_mon = mo - 1;
    t.tm_mday = d;
    t.tm_hour = h;
    t.tm_min = mi;
    t.tm_sec = s;
    t.tm_isdst = -1;
    return std::chrono::system_clock::from_time_t(std::mktime(&t));
}

void setClock(datafeed::Clock::TimePoint t) {
    // The moment is captured by value, so the clock stands still until the next setClock and every
    // reading within a step agrees.
    datafeed::Clock::setSource([t] { return t; });
}

// Converts character by character, which is right only for ASCII; the texts compared through it
// hold digits, bars and English names.
std::string narrow(const std::wstring& w) { return std::string(w.begin(), w.end()); }

// Members are initialised in order of declaration, so data has to stay ahead of ctx, which is
// built from it.
class ClockTest : public ::testing::Test {
protected:
    // Without this a fixed time would carry over into the tests that follow.
    void TearDown() override { datafeed::Clock::setSource(nullptr); }
    MarkCtrlData data;
    markContext ctx{data};
};

// Each pair is an element type and the suffix behind it; prefixes stay at their default.
DateDataParam dateParam(std::vector<std::pair<uint8_t, std::string>> kinds, bool leadingZero = true) {
    DateDataParam p;
    for (auto& k : kinds) {
        DateElement e;
        e.type = k.first;
        e.suffixText = k.second;
        p.elements.push_back(e);
    }
    p.flags.leadingZero = leadingZero;
    return p;
}

// Uses a new entity for each call, so no text survives from an earlier case. The parameters must
// be set before initialize, which builds the text.
std::wstring dateText(const DateDataParam& p) {
    DateDataEntity s;
    s.changeParam(p);
    EXPECT_EQ(s.initialize(), 0u);
    return s.getData();
}

// ---- date ------------------------------------------------------------------------------

TEST_F(ClockTest, DateElementsMatchGnuDate) {
    // Dates across several year ends (ISO weeks 52/53/1), leap days and a spread over the year.
    std::vector<std::array<int, 3>> dates;
    // Each year adds the days around its end and one day in every month. The expression 1 + (m * 7
    // + y) % 28 stays between 1 and 28, so the day exists even in February: for February 2024,
    // 2038 % 28 is 22 and the day is 23.
    for (int y = 2019; y <= 2028; ++y) {
        for (int d = 26; d <= 31; ++d) dates.push_back({y, 12, d});
        for (int d = 1; d <= 4; ++d) dates.push_back({y + 1, 1, d});
        for (int m = 1; m <= 12; ++m) dates.push_back({y, m, 1 + (m * 7 + y) % 28});
    }
    dates.push_back({2024, 2, 29});
    dates.push_back({2024, 12, 31});  // day 366

    const testing_fakes::TempDir dir("datafeedDates");
    const std::string datesFile = dir.file("dates.txt");
    {
        std::ofstream out(datesFile);
        // Noon keeps the date clear of clock changes around midnight. The inner block closes the
        // file, so its contents are written out before the date command reads it.
        for (auto& d : dates) out << d[0] << "-" << d[1] << "-" << d[2] << " 12:00\n";
    }
    // GNU date prints one line for each line of the file. LC_ALL=C fixes the English names, and
    // the last two fields are day and month without padding, for comparison with the plain
    // parameters.
    const std::string cmd = "LC_ALL=C date -f " + datesFile + " '+%Y|%y|%m|%d|%u|%a|%j|%V|%b|%-d|%-m' 2>/dev/null";
    FILE* pipe = popen(cmd.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::vector<std::string> expected;
    char line[256];
    while (fgets(line, sizeof line, pipe)) {
        std::string s(line);
        if (!s.empty() && s.back() == '\n') s.pop_back();
        expected.push_back(s);
    }
    pclose(pipe);
    // A missing command, or one that reads -f differently, does not give one line per date. The
    // comparison is then skipped, as there is nothing to compare with.
    if (expected.size() != dates.size()) GTEST_SKIP() << "GNU date is not available";

    // The element types follow the order of the first nine fields in the date format, from type 1
    // for %Y to type 11 for %b. The last suffix is empty, so the text ends without a bar.
    const DateDataParam padded = dateParam({{1, "|"}, {2, "|"}, {10, "|"}, {21, "|"}, {31, "|"}, {32, "|"},
                                            {41, "|"}, {51, "|"}, {11, ""}});
    const DateDataParam plain = dateParam({{21, "|"}, {10, ""}}, false);
    for (size_t i = 0; i < dates.size(); ++i) {
        const auto& d = dates[i];
        setClock(localTime(d[0], d[1], d[2]));
        const std::string& want = expected[i];
        size_t cut = 0;
        // Steps past nine bars: eight lie between the padded fields and the ninth separates them
        // from the unpadded pair. cut then points at the pair, and cut - 1 leaves the ninth bar
        // out of the first part.
        for (int bars = 0; bars < 9; ++bars) cut = want.find('|', cut) + 1;
        SCOPED_TRACE(want);
        EXPECT_EQ(narrow(dateText(padded)), want.substr(0, cut - 1));
        EXPECT_EQ(narrow(dateText(plain)), want.substr(cut));
    }
}

TEST_F(ClockTest, DateShiftsAndNames) {
    DateDataParam p = dateParam({{1, "-"}, {10, "-"}, {21, ""}});
    p.dateShifts[0] = 0;
    p.dateShifts[1] = 0;
    // dateShifts holds years, months and days in that order. The same values are first tried with
    // the flag off, to show that they are then ignored.
    p.dateShifts[2] = 1;
    setClock(localTime(2023, 12, 31, 23, 59));
    EXPECT_EQ(dateText(p), L"2023-12-31") << "shifts are off";
    p.flags.enableShift = 1;
    EXPECT_EQ(dateText(p), L"2024-01-01");

    // The cases cover a target month that is too short, a leap day moved to a common year, a step
    // back onto a leap day and more than twelve months at once: January 2024 less 13 months is
    // December 2022.
    struct Case {
        int y, m, d;
        int32_t years, months, days;
        const wchar_t* want;
    } cases[] = {
        {2024, 1, 31, 0, 1, 0, L"2024-02-29"},  // to the month's last day
        {2024, 2, 29, 1, 0, 0, L"2025-02-28"},
        {2024, 3, 1, 0, 0, -1, L"2024-02-29"},
        {2024, 1, 15, 0, -13, 0, L"2022-12-15"},
        {2023, 12, 31, 0, 0, 1, L"2024-01-01"},
    };
    for (const Case& c : cases) {
        p.dateShifts[0] = c.years;
        p.dateShifts[1] = c.months;
        p.dateShifts[2] = c.days;
        // Half past midnight is a time at which zones ahead of UTC still have yesterday's UTC
        // date, so a result taken from UTC would differ there.
        setClock(localTime(c.y, c.m, c.d, 0, 30));
        EXPECT_EQ(dateText(p), c.want) << c.y << "-" << c.m << "-" << c.d;
    }

    // Names come from the editable tables; an unknown kind keeps its prefix and suffix.
    DateDataParam names = dateParam({{32, " "}, {11, " "}, {42, ""}});
    // The tables are indexed from zero: Sunday is weekday 0, March is month 2, and day 65 of the
    // year is entry 64. On 3 March 2024 the day is 31 + 29 + 3 = 63, whose entry is unchanged and
    // gives 063.
    names.weekdayStr[0] = "Dimanche";
    names.monthStr[2] = "Mars";
    names.dayOfYearStr[64] = "day65";
    DateElement odd;
    odd.type = 5;
    odd.prefixText = "<";
    odd.suffixText = ">";
    names.elements.push_back(odd);
    setClock(localTime(2024, 3, 3));  // a Sunday, day 63 of a leap year
    EXPECT_EQ(dateText(names), L"Dimanche Mars 063<>");
    setClock(localTime(2024, 3, 5));
    EXPECT_EQ(dateText(names), L"Tue Mars day65<>");
}

TEST_F(ClockTest, HijriDatesFollowUmmAlQura) {
    // First days of Hijri years and months as published for the Umm al-Qura calendar; the
    // calendar may differ by a day from a local sighting, so each is checked within one day.
    struct Case {
        int y, m, d;
        int hy, hm;
    } cases[] = {
        {2023, 7, 19, 1445, 1},
        {2024, 3, 11, 1445, 9},
        {2024, 7, 7, 1446, 1},
        {2025, 6, 26, 1447, 1},
        {2020, 8, 20, 1442, 1},
    };
    DateDataParam p = dateParam({{1, "-"}, {10, "-"}, {21, "|"}, {2, ""}});
    p.flags.calendar = DateDataParamFlags::kCalendarHijri;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.hy) + "/" + std::to_string(c.hm));
        wchar_t first[32];
        // Builds the expected first day of the month with the two-digit year behind it, such as
        // 1445-09-01|45.
        swprintf(first, 32, L"%d-%02d-01|%02d", c.hy, c.hm, c.hy % 100);
        bool found = false;
        // Tries the day before, the day itself and the day after, stopping at the first match.
        for (int off = -1; off <= 1 && !found; ++off) {
            setClock(localTime(c.y, c.m, c.d + off));
            found = dateText(p) == first;
        }
        EXPECT_TRUE(found);
    }
    // The two-digit year is padded only with leading zeros on.
    setClock(localTime(2082, 3, 1));  // Hijri year 1505
    DateDataParam two = dateParam({{2, ""}}, true);
    two.flags.calendar = DateDataParamFlags::kCalendarHijri;
    EXPECT_EQ(dateText(two), L"05");
    // 1505 % 100 is 5, so the padding flag alone decides between 05 and 5.
    two.flags.leadingZero = 0;
    EXPECT_EQ(dateText(two), L"5");
}

TEST_F(ClockTest, DateRecordRoundTripKeepsReservedBitsAndPartialTables) {
    DateDataEntity s;
    DateDataParam p = dateParam({{11, ""}});
    // The record holds the flags as one byte, and comparing the whole byte after saving and
    // loading shows that bits without a named flag survive.
    p.flags.fromByte(0xE5);  // reserved bits set
    p.monthStr[3] = "Avril";
    s.changeParam(p);
    SeriObject obj(utils::JsonSave{});
    ASSERT_EQ(s.save(obj), 0u);
    uint8_t flags = 0;
    ASSERT_EQ(obj.get("flags", flags), 0u);
    EXPECT_EQ(flags, 0xE5);

    // A stored table of five names replaces January to May only.
    SeriArray five(utils::JsonSave{});
    for (const char* n : {"a", "b", "c", "d", "e"}) five.add(std::string(n));
    // Replaces the saved table in the record. Index 4 then comes from the five stored names, while
    // index 5 keeps the Jun that a new entity starts with.
    obj.setSeriArray("monthStr", std::move(five));
    DateDataEntity back;
    ASSERT_EQ(back.load(obj), 0u);
    const auto& bp = static_cast<const DateDataParam&>(back.getParam());
    EXPECT_EQ(bp.monthStr[4], "e");
    EXPECT_EQ(bp.monthStr[5], "Jun");
    EXPECT_EQ(bp.flags.toByte(), 0xE5);
    ASSERT_EQ(bp.elements.size(), 1u);
}

// ---- time ------------------------------------------------------------------------------

TEST_F(ClockTest, TimeElementsAndDial) {
    TimeDataParam clock;
    // The numbers are element types: 1 is the 24-hour value, 11 the minute, 21 the second, 2 the
    // 12-hour value and 3 the period name.
    for (auto k : {std::make_pair(1, ":"), std::make_pair(11, ":"), std::make_pair(21, " "),
                   std::make_pair(2, " "), std::make_pair(3, "")}) {
        TimeElement e;
        e.type = uint8_t(k.first);
        e.suffixText = k.second;
        clock.elements.push_back(e);
    }
    // Half past twelve expects 00 for the 12-hour element because the source uses hour % 12, at
    // noon as well as at midnight.
    struct Case {
        int h, m, s;
        bool zero;
        const wchar_t* want;
    } cases[] = {
        {9, 5, 7, true, L"09:05:07 09 AM"},   {9, 5, 7, false, L"9:5:7 9 AM"},
        {12, 30, 0, true, L"12:30:00 00 PM"}, {23, 59, 59, true, L"23:59:59 11 PM"},
        {0, 10, 0, true, L"00:10:00 00 AM"},  {0, 10, 0, false, L"0:10:0 0 AM"},
        {11, 59, 59, false, L"11:59:59 11 AM"},
    };
    for (const Case& c : cases) {
        clock.flags.leadingZero = c.zero;
        TimeDataEntity s;
        s.changeParam(clock);
        setClock(localTime(2024, 5, 6, c.h, c.m, c.s));
        ASSERT_EQ(s.initialize(), 0u);
        EXPECT_EQ(s.getData(), c.want);
    }

    // Shifts cross midnight and the year end; only the time of day is shown.
    TimeDataParam hour;
    TimeElement h;
    h.type = TimeElement::kHour24;
    hour.elements = {h};
    hour.flags.enableShift = 1;
    struct Shift {
        int y, mo, d, hh, mm;
        int32_t sh, sm, ss;
        const wchar_t* want;
    } shifts[] = {
        {2024, 5, 6, 23, 30, 1, 0, 0, L"00"},
        {2024, 5, 6, 0, 10, 0, -45, 0, L"23"},
        {2023, 12, 31, 23, 59, 0, 0, 61, L"00"},
        {2024, 1, 1, 0, 0, -1, 0, 0, L"23"},
    };
    for (const Shift& c : shifts) {
        hour.timeShifts[0] = c.sh;
        hour.timeShifts[1] = c.sm;
        hour.timeShifts[2] = c.ss;
        TimeDataEntity s;
        s.changeParam(hour);
        setClock(localTime(c.y, c.mo, c.d, c.hh, c.mm));
        // Starts as a failure, so the check for 0 proves that markOnceBegin writes the value. The
        // entity is not initialised here, so the text must come from the hook itself.
        SdkError e = 1;
        EXPECT_TRUE(s.markOnceBegin(ctx, e));
        EXPECT_EQ(e, 0u);
        EXPECT_EQ(s.getData(), c.want);
    }

    // The period name is per hour.
    TimeDataParam period;
    TimeElement pe;
    pe.type = TimeElement::kPeriod;
    period.elements = {pe};
    // Only the entry for hour 13 is renamed; an hour later the default PM is back.
    period.timeHourStr[13] = "lunch";
    TimeDataEntity s;
    s.changeParam(period);
    setClock(localTime(2024, 5, 6, 13, 1));
    s.initialize();
    EXPECT_EQ(s.getData(), L"lunch");
    setClock(localTime(2024, 5, 6, 14, 1));
    s.initialize();
    EXPECT_EQ(s.getData(), L"PM");
}

// ---- work shifts ---------------------------------------------------------------------

TimeShiftItem item(uint16_t h, uint16_t m, const char* s) {
    TimeShiftItem i;
    i.startHour = h;
    i.startMin = m;
    i.shiftStr = s;
    return i;
}

// Follows one entity through a chain of clock steps, so each result depends on the shift
// remembered from the step before as well as on the time.
TEST_F(ClockTest, WorkShiftBoundariesAndJumps) {
    TimeShiftDataParam p;
    ASSERT_TRUE(p.add(item(6, 0, "A")));
    ASSERT_TRUE(p.add(item(22, 0, "C")));
    ASSERT_TRUE(p.add(item(14, 0, "B")));  // lands in the middle
    EXPECT_FALSE(p.add(item(14, 0, "again")));
    EXPECT_FALSE(p.add(item(24, 0, "x")));

    TimeShiftDataEntity s;
    // An entity without shifts has an empty text.
    EXPECT_EQ(s.getData(), L"");
    // No setClock has run yet in this test, so the shift selected here depends on when the test
    // runs; the first step has to come out right from any of the three.
    s.changeParam(p);
    // Walked forward, then jumps (a pause over night, a clock set back) that the quick checks
    // against the current and the next shift must not get wrong.
    struct Step {
        int d, h, m;
        const wchar_t* want;
    } steps[] = {
        {1, 5, 59, L"C"}, {1, 6, 0, L"A"},   {1, 13, 59, L"A"}, {1, 14, 0, L"B"}, {1, 21, 59, L"B"},
        {1, 22, 0, L"C"}, {1, 23, 30, L"C"}, {2, 0, 30, L"C"},  {2, 5, 59, L"C"}, {2, 6, 0, L"A"},
        {2, 23, 0, L"C"}, {3, 15, 0, L"B"},  {3, 7, 0, L"A"},   {3, 23, 0, L"C"}, {4, 13, 0, L"A"},
    };
    SdkError e = 0;
    // A jump such as 6:00 to 23:00 passes both later starts and needs the full search, as does
    // 15:00 back to 7:00. From 23:00 to 0:30 the last shift simply stays.
    for (const Step& st : steps) {
        setClock(localTime(2024, 5, st.d, st.h, st.m));
        EXPECT_TRUE(s.markOnceBegin(ctx, e));
        EXPECT_EQ(s.getData(), st.want) << st.d << " " << st.h << ":" << st.m;
    }

    // One shift is in effect all day; emptying the list empties the value.
    TimeShiftDataParam one;
    one.add(item(8, 0, "D"));
    s.changeParam(one);
    // At 7:00 and 0:00 the only shift has not started today, so it counts as running since
    // yesterday.
    for (int h : {7, 8, 23, 0}) {
        setClock(localTime(2024, 5, 5, h, 0));
        s.markOnceEnd(ctx, e);
        EXPECT_EQ(s.getData(), L"D");
    }
    s.changeParam(TimeShiftDataParam());
    EXPECT_EQ(s.getData(), L"");
}

TEST_F(ClockTest, WorkShiftListEditing) {
    TimeShiftDataParam p;
    p.add(item(6, 0, "A"));
    p.add(item(14, 0, "B"));
    p.add(item(22, 0, "C"));
    TimeShiftDataParam moved = p;
    // The entry moves from the front to the end: 23:00 is inserted last and the old 6:00 is erased
    // at index 0, leaving 14:00, 22:00 and 23:00.
    EXPECT_TRUE(moved.modify(0, item(23, 0, "N")));
    ASSERT_EQ(moved.items().size(), 3u);
    EXPECT_EQ(moved.items()[0].startHour, 14);
    EXPECT_EQ(moved.items()[2].shiftStr, "N");
    TimeShiftDataParam earlier = p;
    // The opposite move: 1:00 goes in front, so the old 22:00 has slid from index 2 to 3 by the
    // time it is erased.
    EXPECT_TRUE(earlier.modify(2, item(1, 0, "E")));
    EXPECT_EQ(earlier.items()[0].shiftStr, "E");
    EXPECT_EQ(earlier.items()[2].shiftStr, "B");
    TimeShiftDataParam clash = p;
    // The new start belongs to another shift, so the change is refused and B must still be there.
    EXPECT_FALSE(clash.modify(1, item(6, 0, "X")));
    EXPECT_EQ(clash.items()[1].shiftStr, "B");
    EXPECT_TRUE(clash.modify(1, item(14, 0, "renamed")));
    EXPECT_EQ(clash.items()[1].shiftStr, "renamed");
    // An integer selects the index overload, an item the overload that matches by start time; the
    // empty texts below do not prevent a match.
    EXPECT_FALSE(clash.del(7));
    EXPECT_FALSE(clash.del(item(7, 0, "")));
    EXPECT_TRUE(clash.del(item(6, 0, "")));
    EXPECT_EQ(clash.items().size(), 2u);

    // changeParam sorts an unsorted list, refuses duplicates, and takes the split settings.
    TimeShiftDataEntity s;
    TimeShiftDataParam unsorted;
    unsorted.enabelSplit = true;
    unsorted.splitStart = 1;
    unsorted.splitEnd = 2;
    // Written straight into m_items, because add would have sorted the shifts and refused the
    // duplicates used further down.
    unsorted.m_items = {item(22, 0, "Cx"), item(6, 0, "Ax"), item(14, 0, "Bx")};
    setClock(localTime(2024, 5, 1, 7, 0));
    s.changeParam(unsorted);
    // A reference into the entity's own parameters, so the last check sees the state after the
    // refused change and not an earlier copy.
    const auto& got = static_cast<const TimeShiftDataParam&>(s.getParam());
    ASSERT_EQ(got.items().size(), 3u);
    EXPECT_EQ(got.items()[0].startHour, 6);
    EXPECT_TRUE(got.enabelSplit);
    // At 7:00 the shift is Ax, and the split from 1 to 2 leaves only its first character.
    EXPECT_EQ(s.getData(), L"A");
    TimeShiftDataParam dup;
    dup.m_items = {item(6, 0, "a"), item(6, 0, "b")};
    s.changeParam(dup);
    EXPECT_EQ(got.items().size(), 3u);
}

TEST_F(ClockTest, WorkShiftStorage) {
    TimeShiftDataParam p;
    p.add(item(6, 0, "Früh"));
    p.add(item(18, 30, "Spät"));
    p.enabelSplit = true;
    p.splitStart = 2;
    TimeShiftDataEntity s;
    s.changeParam(p);
    SeriObject obj(utils::JsonSave{});
    ASSERT_EQ(s.save(obj), 0u);
    // The clock is set before the load because the text is read straight afterwards, with no mark
    // hook in between.
    setClock(localTime(2024, 5, 1, 19, 0));
    TimeShiftDataEntity back;
    ASSERT_EQ(back.load(obj), 0u);
    // 19:00 is past 18:30, so the shift is Spät, and a split starting at 2 drops its first
    // character.
    EXPECT_EQ(back.getData(), L"pät");
    EXPECT_EQ(static_cast<const TimeShiftDataParam&>(back.getParam()).items().size(), 2u);

    // An empty list still stores the split settings and loads back without complaint.
    TimeShiftDataEntity empty;
    TimeShiftDataParam split;
    split.enabelSplit = true;
    split.splitEnd = 4;
    empty.changeParam(split);
    SeriObject eobj(utils::JsonSave{});
    ASSERT_EQ(empty.save(eobj), 0u);
    {
        // The handler would answer a reported error with abort; the empty code list below shows
        // that loading an empty list reports nothing.
        testing_fakes::ScriptedErrorHandler handler(utils::kErrorAbort);
        TimeShiftDataEntity eback;
        EXPECT_EQ(eback.load(eobj), 0u);
        EXPECT_TRUE(eback.getParam().enabelSplit);
        EXPECT_EQ(eback.getParam().splitEnd, 4);
        EXPECT_TRUE(handler.codes().empty());
    }

    // A stored list that is unsorted, or has hour 24, is refused and the list kept.
    struct Bad {
        const char* name;
        std::vector<std::pair<int, int>> starts;
        SdkError code;
    } bads[] = {
        {"unsorted", {{14, 0}, {6, 0}}, err::kIllegalParam},
        {"duplicate", {{6, 0}, {6, 0}}, err::kIllegalParam},
        {"hour 24", {{6, 0}, {24, 0}}, err::kOutOfRange},
        {"minute 60", {{6, 60}}, err::kOutOfRange},
    };
    for (const Bad& b : bads) {
        SCOPED_TRACE(b.name);
        // Each case starts from a copy of the good record and replaces only its shifts, so the
        // error can come from nothing else.
        SeriObject stored = obj.clone();
        SeriArray arr(utils::JsonSave{});
        for (auto st : b.starts) {
            SeriObject o(utils::JsonSave{});
            o.set("startHour", uint16_t(st.first));
            o.set("startMin", uint16_t(st.second));
            o.set("shiftStr", std::string("x"));
            arr.addSeriObject(std::move(o));
        }
        stored.setSeriArray("shifts", std::move(arr));
        // With the answer set to continue, the failed parameter load is reported once and the
        // entity's load still returns 0. The handler's list, not the return value, shows the
        // refusal.
        testing_fakes::ScriptedErrorHandler handler(utils::kErrorContinue);
        TimeShiftDataEntity target;
        target.changeParam(p);
        EXPECT_EQ(target.load(stored), 0u);
        ASSERT_EQ(handler.codes().size(), 1u);
        EXPECT_EQ(handler.codes()[0], b.code);
        EXPECT_EQ(static_cast<const TimeShiftDataParam&>(target.getParam()).items().size(), 2u);
    }
}

}  // namespace
