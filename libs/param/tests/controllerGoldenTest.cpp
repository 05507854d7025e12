// Golden files of the controller records: a default record saves exactly the golden text
// (keys in order, integers apart from floating values), a scrambled copy is read in full,
// and the golden text read over it gives a record equal to a fresh one, derived values
// included.
#include "param/axisParam.h"
#include "param/boardParam.h"
#include "param/galvoParam.h"
#include "param/laserParam.h"
#include "param/tolmParam.h"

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

// The board record is its members' golden files under their keys, with the two default
// axes numbered 0 and 1 and an empty object for the fly settings.
std::string tolmGolden() {
    using nlohmann::ordered_json;
    const ordered_json axis = ordered_json::parse(readData("extAxisPar.json"));
    ordered_json second = axis;
    second["setting"]["axisId"] = 1;
    ordered_json j = ordered_json::object();
    j["laserParam"] = ordered_json::parse(readData("laserParam.json"));
    j["galvoParam"] = ordered_json::parse(readData("galvoParam.json"));
    j["markParam"] = ordered_json::parse(readData("markParam.json"));
    j["redParam"] = ordered_json::parse(readData("redParam.json"));
    j["ioParam"] = ordered_json::parse(readData("ioParam.json"));
    j["axParArray"] = {{"params", {axis, second}}};
    j["flyParam"] = ordered_json::object();
    return j.dump();
}

}  // namespace

TEST(ControllerGolden, DefaultsSaveLoadAndRestore) {
    struct Case {
        const char* name;
        std::string gold;
        void (*check)(const std::string& gold);
    };
    const Case cases[] = {
        {"galvoParam.json", canonical(readData("galvoParam.json")), &checkGolden<GalvoParam>},
        {"laserParam.json", canonical(readData("laserParam.json")), &checkGolden<LaserParam>},
        {"ioParam.json", canonical(readData("ioParam.json")), &checkGolden<IOParam>},
        {"redParam.json", canonical(readData("redParam.json")), &checkGolden<RedlightParam>},
        {"markParam.json", canonical(readData("markParam.json")), &checkGolden<MarkParam>},
        {"extAxisPar.json", canonical(readData("extAxisPar.json")), &checkGolden<ExtAxisPar>},
        {"board record", tolmGolden(), &checkGolden<TolmParam>},
    };
    // Abort on the first failing key, so a key the record does not read or write fails the case.
    testing_fakes::ScriptedErrorHandler handler(utils::kErrorAbort);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.check(c.gold);
    }
    EXPECT_TRUE(handler.codes().empty());
}
