// Golden files of the job-side records: a default record saves exactly the golden text (keys
// in order), a scrambled copy loads back in full, and the golden text restores the defaults.
#include "param/penParam.h"

#include "recordTestSupport.h"
#include "testing/scriptedErrorHandler.h"

using namespace record_test;

namespace {

std::vector<GoldenCase> goldenCases() {
    return {
        golden<PenParam>("pen.json"),
    };
}

}  // namespace

TEST(GoldenRecords, DefaultsSaveLoadAndRestore) {
    // Abort on the first failing key, so a key the record does not read or write fails the case.
    testing_fakes::ScriptedErrorHandler handler(utils::kErrorAbort);
    for (const GoldenCase& c : goldenCases()) {
        SCOPED_TRACE(c.file);
        const std::string gold = canonical(readData(c.file));
        EXPECT_EQ(c.normalise(c.saveDefault()), gold);

        const std::string other = scramble(gold, c.keepOnScramble);
        ASSERT_NE(other, gold);
        EXPECT_EQ(c.loadAndSave({other}), other) << "every key is read";
        EXPECT_EQ(c.normalise(c.loadAndSave({other, gold})), gold) << "the golden text restores the defaults";
        EXPECT_TRUE(handler.codes().empty());
    }
}
