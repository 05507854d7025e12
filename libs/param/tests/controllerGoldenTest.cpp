// Golden files of the controller records: a default record saves exactly the golden text
// (keys in order, integers apart from floating values), a scrambled copy is read in full,
// and the golden text read over it gives a record equal to a fresh one, derived values
// included.
#include "param/axisParam.h"
#include "param/boardParam.h"
#include "param/galvoParam.h"
#include "param/laserParam.h"

#include "recordTestSupport.h"
#include "testing/scriptedErrorHandler.h"

using namespace record_test;

namespace {

template <class T>
void checkGolden(const std::string& gold) {
    EXPECT_EQ(saved(T{}), gold);

    const std::string other = scramble(gold, {});
    ASSERT_NE(other, gold);
    T record;
    EXPECT_EQ(record.load(parse(other)), 0u);
    EXPECT_EQ(saved(record), other) << "every key is read";
    EXPECT_FALSE(record == T{});

    EXPECT_EQ(record.load(parse(gold)), 0u);
    EXPECT_TRUE(record == T{}) << "the golden text restores every default";
}

}  // namespace

TEST(ControllerGolden, DefaultsSaveLoadAndRestore) {
    struct Case {
        const char* file;
        void (*check)(const std::string& gold);
    };
    const Case cases[] = {
        {"galvoParam.json", &checkGolden<GalvoParam>},
        {"laserParam.json", &checkGolden<LaserParam>},
        {"ioParam.json", &checkGolden<IOParam>},
        {"redParam.json", &checkGolden<RedlightParam>},
        {"markParam.json", &checkGolden<MarkParam>},
        {"extAxisPar.json", &checkGolden<ExtAxisPar>},
    };
    // Abort on the first failing key, so a key the record does not read or write fails the case.
    testing_fakes::ScriptedErrorHandler handler(utils::kErrorAbort);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        c.check(canonical(readData(c.file)));
    }
    EXPECT_TRUE(handler.codes().empty());
}
