// Version names as the update list and the application compare them: the trailing digits and
// dots only, part by part as integers.
#include "qtutils/versionName.h"

#include <gtest/gtest.h>

using namespace ternvale;

namespace {

// Drives CompareVersion and IsSubVersion from one table of cases, then checks GetVerStart by
// itself. Each row becomes one parameterised test that compares the pair in both directions and
// asks whether b belongs to the version line a. The row's name, reduced to characters gtest
// accepts, labels the test.
struct VersionCase {
    const char* name;
    const char* a;
    const char* b;
    int compare;     // CompareVersion(a, b)
    bool subVersion; // IsSubVersion(a, b)
};

// "V2.10" against "V2.9" gives 1 because 10 > 9 as integers; comparing the text would put '1'
// before '9' and give -1.
const VersionCase kVersionCases[] = {
    {"prefix dropped, parts are integers", "V2.10", "V2.9", 1, false},
    {"missing part counts as 0", "2.1", "2.1.0", 0, true},
    {"trailing letter hides the version", "2.1beta", "0", 0, true},
    {"version line holds a longer version", "2.1", "2.1.5", -1, true},
    {"same version is its own line", "2.1", "2.1", 0, true},
    {"longer version is no line of a shorter", "2.1.5", "2.1", 1, false},
    {"other line", "2.2", "2.1.5", 1, false},
    {"empty part counts as 0", "2..1", "2.0.1", 0, true},
    {"numbers beyond the first digit", "1.2.10", "1.2.9", 1, false},
};

class VersionNameTest : public testing::TestWithParam<VersionCase> {};

TEST_P(VersionNameTest, ComparesAndNestsAsTheUpdateListNeeds)
{
    const VersionCase& c = GetParam();
    EXPECT_EQ(CompareVersion(c.a, c.b), c.compare);
    EXPECT_EQ(CompareVersion(c.b, c.a), -c.compare) << "the comparison is antisymmetric";
    // The argument order matters here: "2.1" holds "2.1.5", but "2.1.5" does not hold "2.1".
    EXPECT_EQ(IsSubVersion(c.a, c.b), c.subVersion);
}

INSTANTIATE_TEST_SUITE_P(Cases, VersionNameTest, testing::ValuesIn(kVersionCases),
                         [](const testing::TestParamInfo<VersionCase>& info) {
                             std::string name = info.param.name;
                             // gtest takes only letters, digits and underscores in these names and
                             // refuses duplicates, so row names must still differ after the
                             // replacement.
                             for (char& ch : name)
                                 if (!isalnum(static_cast<unsigned char>(ch)))
                                     ch = '_';
                             return name;
                         });

TEST(VersionStart, KeepsTheTrailingDigitsAndDots)
{
    EXPECT_EQ(GetVerStart("V2.1.3"), QString("2.1.3"));
    EXPECT_EQ(GetVerStart("2.1.3"), QString("2.1.3"));
    EXPECT_EQ(GetVerStart("2.1beta"), QString());
    EXPECT_EQ(GetVerStart(""), QString());
}

}  // namespace
