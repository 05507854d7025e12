// Data-record settings: the reset time is a time of day that survives a save and load.
#include "param/dataRecordParam.h"

#include "recordTestSupport.h"
#include "testing/scriptedErrorHandler.h"

using namespace record_test;

TEST(DataRecordParam, ResetTimeRoundTrips) {
    // With abort as the scripted answer, a key that failed in the load below would not be passed
    // over.
    testing_fakes::ScriptedErrorHandler handler(utils::kErrorAbort);
    DataRecordParam fresh;
    EXPECT_EQ(fresh.resetTime.hour(), 8);
    EXPECT_EQ(fresh.resetTime.minute(), 0);
    EXPECT_EQ(fresh.resetTime.second(), 0);

    // 23:30 differs from the default 08:00 in both hour and minute, so a load that left the fresh
    // record's time in place would be caught.
    DataRecordParam late;
    ASSERT_EQ(late.resetTime.setTime(23, 30, 0), 0u);
    DataRecordParam loaded;
    ASSERT_EQ(loaded.load(parse(saved(late))), 0u);
    EXPECT_EQ(loaded.resetTime, late.resetTime);
    EXPECT_EQ(loaded.resetTime.hour(), 23);
    EXPECT_EQ(loaded.resetTime.minute(), 30);
}

TEST(DataRecordParam, MalformedResetTimeFailsTheKey) {
    struct Case {
        const char* text;
        bool valid;
    };
    // 2024 is a leap year and 2023 is not, so 29 February is valid in the first and not in the
    // second. The other bad texts have hour 24, no seconds, no date, or an offset of 25 hours.
    const Case cases[] = {
        {"2024-02-29T23:59:59", true}, {"2023-02-29T08:00:00", false}, {"2024-01-01T24:00:00", false},
        {"2024-01-01T08:00", false},   {"2024-01-01T08:00:00Z", true},  {"08:00:00", false},
        {"2024-01-01T08:00:00+25:00", false},
    };
    for (const Case& c : cases) {
        testing_fakes::ScriptedErrorHandler handler;
        DataRecordParam r;
        const utils::TimeDate before = r.resetTime;
        const std::string json = std::string(R"({"resetTime":")") + c.text + R"(","filePath":"f"})";
        EXPECT_EQ(r.load(parse(json)), 0u) << c.text;
        utils::TimeDate expected(0);
        EXPECT_EQ(expected.fromISOString(c.text) == 0, c.valid) << c.text;
        if (c.valid) EXPECT_EQ(r.resetTime, expected) << c.text;
        if (!c.valid) {
            EXPECT_EQ(r.resetTime, before) << c.text;
            ASSERT_FALSE(handler.codes().empty());
            EXPECT_EQ(handler.codes().back(), err::kParserFailed) << c.text;  // after the six absent flags
        }
        // A failed resetTime does not end the load: it returns 0 and the path is still read.
        EXPECT_EQ(r.filePath, "f") << c.text;
    }
}
