// Time and date, UUIDs and the bounded string copy.
#include "utils/stringUtils.h"
#include "utils/timeDate.h"
#include "utils/uuid.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>

// A refused text must leave the object as it was, so each case starts from a TimeDate of 42 and a
// refusal is checked by both the error code and that 42.
TEST(TimeDateTest, IsoTextRoundTripsAndRefusesMalformedText) {
    struct Case {
        const char* text;
        int64_t ms;  // 0 with ok = false: refused
        bool ok;
    };
    // The second and third texts name one instant: 14:34:56.789 at +02:00 is 12:34:56.789 in UTC,
    // so both give 1709210096789. A text without a zone is read as UTC, and half a second before
    // the epoch is -500, so negative times must survive the round trip.
    const Case cases[] = {
        {"1970-01-01T00:00:00.000Z", 0, true},
        {"2024-02-29T12:34:56.789Z", 1709210096789, true},
        {"2024-02-29T14:34:56.789+02:00", 1709210096789, true},
        {"2024-02-29T12:34:56", 1709210096000, true},
        {"1969-12-31T23:59:59.500Z", -500, true},
        {"2023-02-29T00:00:00Z", 0, false},
        {"2024-13-01T00:00:00Z", 0, false},
        {"2024-01-01 00:00", 0, false},
        {"2024-01-01T00:00:00Zjunk", 0, false},
        {"", 0, false},
    };
    for (const Case& c : cases) {
        utils::TimeDate t(42);
        SdkError e = t.fromISOString(c.text);
        if (!c.ok) {
            EXPECT_EQ(e, err::kParserFailed) << c.text;
            EXPECT_EQ(t.getTimestamp(), 42) << c.text;
            continue;
        }
        ASSERT_EQ(e, 0u) << c.text;
        EXPECT_EQ(t.getTimestamp(), c.ms) << c.text;
        utils::TimeDate back(0);
        ASSERT_EQ(back.fromISOString(t.toISOString()), 0u);
        EXPECT_EQ(back, t) << c.text;
    }
    EXPECT_EQ(utils::TimeDate(1709210096789).toISOString(), "2024-02-29T12:34:56.789Z");
}

TEST(TimeDateTest, SetTimeTakesLocalFieldsAndRefusesBadOnes) {
    utils::TimeDate a, b;
    ASSERT_EQ(a.setTime(2024, 3, 1, 10, 0, 0), 0u);
    ASSERT_EQ(b.setTime(2024, 3, 1, 11, 0, 0, 250), 0u);
    // One hour is 3600000 ms and the extra argument adds 250, which also shows that leaving out
    // the milliseconds means 0.
    EXPECT_EQ(b.getTimestamp() - a.getTimestamp(), 3600250);
    utils::TimeDate keep = a;
    EXPECT_EQ(a.setTime(2023, 2, 29, 0, 0, 0), err::kIllegalParam);
    EXPECT_EQ(a.setTime(2024, 1, 1, 24, 0, 0), err::kIllegalParam);
    EXPECT_EQ(a, keep);
    EXPECT_GT(utils::TimeDate().getTimestamp(), 1700000000000) << "now";
}

TEST(TimeDateTest, LocalFieldsGiveWhatMktimeGives) {
    // Every half hour over the days round both changes of a zone with summer time, and a
    // zone without: the instant set from local fields is mktime's, the hour missing in
    // spring and the hour twice in autumn included.
    const char* saved = std::getenv("TZ");
    // Copied because the later setenv calls may invalidate the pointer that getenv returned.
    const std::string before = saved ? saved : "";
    // In these POSIX rules the sign counts westward, so CET-1 is one hour ahead of UTC. M3.5.0 is
    // the last Sunday of March and M11.1.0 the first Sunday of November.
    for (const char* zone : {"CET-1CEST,M3.5.0,M10.5.0/3", "UTC0", "EST5EDT,M3.2.0,M11.1.0"}) {
        setenv("TZ", zone, 1);
        tzset();
        for (const int month : {3, 10, 11}) {
            for (int day = 1; day <= 31; ++day) {
                for (int halfHour = 0; halfHour < 48; ++halfHour) {
                    utils::TimeDate t;
                    // 31 November is refused here and skipped, whereas mktime would turn it into 1
                    // December.
                    if (t.setTime(2026, month, day, halfHour / 2, halfHour % 2 * 30, 15) != 0) continue;
                    struct tm fields{};
                    fields.tm_year = 2026 - 1900, fields.tm_mon = month - 1, fields.tm_mday = day;
                    fields.tm_hour = halfHour / 2, fields.tm_min = halfHour % 2 * 30, fields.tm_sec = 15;
                    // -1 leaves it to mktime to decide whether summer time applies; 0 or 1 would
                    // force an answer and shift the result by an hour for part of the year.
                    fields.tm_isdst = -1;
                    ASSERT_EQ(t.getTimestampSeconds(), int64_t(mktime(&fields)))
                        << zone << " " << month << "/" << day << " " << halfHour / 2 << ":" << halfHour % 2 * 30;
                }
            }
        }
    }
    if (saved) {
        setenv("TZ", before.c_str(), 1);
    } else {
        unsetenv("TZ");
    }
    tzset();
}

TEST(UuidTest, FreshIdsDifferAndTextIsCheckedOnAssignment) {
    utils::Uuid a, b;
    EXPECT_NE(a, b);
    ASSERT_EQ(a.uuid().size(), 36u);
    // Index 14 opens the third group: 8 digits, a hyphen, 4 digits and a hyphen come before it.
    EXPECT_EQ(a.uuid()[14], '4') << "random (version 4) ids";
    ASSERT_EQ(b.assignUUID("0123ABCD-4567-89AB-CDEF-0123456789AB"), 0u);
    EXPECT_EQ(b.uuid(), "0123abcd-4567-89ab-cdef-0123456789ab");
    // The bad texts are empty, one digit short, one digit long, wrong at a hyphen's place and
    // wrong at a digit's place.
    for (const char* bad : {"", "0123abcd-4567-89ab-cdef-0123456789a", "0123abcd-4567-89ab-cdef-0123456789abc",
                            "0123abcd_4567-89ab-cdef-0123456789ab", "g123abcd-4567-89ab-cdef-0123456789ab"}) {
        EXPECT_EQ(b.assignUUID(bad), err::kIllegalParam) << bad;
    }
    EXPECT_EQ(b.uuid(), "0123abcd-4567-89ab-cdef-0123456789ab");
}

TEST(StringUtilsTest, StrncpyIsBoundedAndAlwaysTerminated) {
    char buf[6];
    // Filling the buffer with a non-zero byte makes a missing terminator show up in the string
    // comparisons.
    std::memset(buf, 'z', sizeof buf);
    EXPECT_EQ(utils::strncpy(buf, "abcdefgh", sizeof buf), buf);
    // Six bytes hold five characters and the terminator, so "abcdefgh" is cut after the e.
    EXPECT_STREQ(buf, "abcde");
    utils::strncpy(buf, "ab", sizeof buf);
    EXPECT_STREQ(buf, "ab");
    utils::strncpy(buf, nullptr, sizeof buf);
    EXPECT_STREQ(buf, "");
    buf[0] = 'q';
    utils::strncpy(buf, "abc", 0);
    EXPECT_EQ(buf[0], 'q') << "size 0 writes nothing";
}
