// Controller entries: the named lookups and edits of the entry list, the entry's defaults and
// storage.
#include "qovlink/qovError.h"
#include "qovlink/qovTolmParam.h"

#include "qovTestSupport.h"
#include "testing/scriptedErrorHandler.h"

#include <tuple>
#include <vector>

using qov_test::loadText;
using qov_test::parse;
using qov_test::saved;

namespace {

// Exercises the controller entry list and the single entry behind it. Entries are told apart by
// galvoSize, because names may repeat: a lookup or edit is checked by the size found at a
// position. The list keeps an entry 0 that serves as the default, and lookups that miss fall back
// to it. The later tests check one entry's defaults, its stored form, its answer to a missing key
// and the copy it passes to the board record.
QovTolmParam entryNamed(const std::string& name, double galvoSize = 0.0) {
    QovTolmParam e;
    e.parName = name;
    e.galvoParam.galvoSize = galvoSize;
    return e;
}

// A list whose entries bear the names given (entry 0 keeps "default" unless named otherwise),
// each with a field size telling it apart: entry i has galvoSize i + 1.
QovTolmParamArray listOf(const std::vector<std::string>& names) {
    // An empty names vector still gives a list of one, since the count 0 makes a single "default"
    // entry and the loop then renames nothing.
    QovTolmParamArray list(static_cast<int>(names.size()));
    for (size_t i = 0; i < names.size(); ++i) {
        list[i].parName = names[i];
        list[i].galvoParam.galvoSize = double(i + 1);
    }
    return list;
}

std::vector<std::string> namesOf(const QovTolmParamArray& list) {
    std::vector<std::string> names;
    for (const QovTolmParam& e : list) names.push_back(e.parName);
    return names;
}

}  // namespace

// Counts below one are raised to one, so entry 0 exists even for -1. Just that entry is named;
// with a count of 5, entries 1 to 4 start with an empty name.
TEST(QovTolmParamArray, SizeFromCount) {
    struct Case {
        int count;
        size_t size;
    } cases[] = {{-1, 1}, {0, 1}, {1, 1}, {2, 2}, {5, 5}};
    for (const Case& c : cases) {
        QovTolmParamArray list(c.count);
        ASSERT_EQ(list.size(), c.size) << c.count;
        EXPECT_EQ(list[0].parName, "default");
        for (size_t i = 1; i < list.size(); ++i) EXPECT_EQ(list[i].parName, "") << i;
    }
}

TEST(QovTolmParamArray, Lookup) {
    // Sizes run 1, 2, 3, 4 here. Both "laser A" entries match by name, so reading 3 rather than 4
    // is what proves that the first one was returned.
    const QovTolmParamArray list = listOf({"default", "", "laser A", "laser A"});
    struct Case {
        const char* name;
        int index;       // indexOf
        double galvo;    // getParam's entry
        const char* why;
    } cases[] = {
        {"default", 0, 1, "the default entry by name"},
        {"", 1, 2, "the nameless entry is found before the fallback to default"},
        {"laser A", 2, 3, "the first of two entries of the same name"},
        {"Default", -1, 1, "case matters; a miss falls back to entry 0"},
        {"laser", -1, 1, "whole names only"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(list.indexOf(c.name), c.index) << c.why;
        EXPECT_EQ(list.isExist(c.name), c.index >= 0) << c.why;
        // getParam gives no sign of a miss: "laser" yields entry 0 with size 1, just as "default"
        // does. A caller that must know the difference has to ask indexOf or isExist first.
        EXPECT_EQ(list.getParam(c.name).galvoParam.galvoSize, c.galvo) << c.why;
    }
}

TEST(QovTolmParamArray, NamelessLookupWithoutNamelessEntryGivesDefault) {
    QovTolmParamArray list = listOf({"default", "laser A"});
    EXPECT_EQ(list.getParam("").parName, "default");
    // The modifiable getParam returns a reference into the list, not a copy. An edit through a
    // name that is not found therefore changes the default entry.
    list.getParam("").markParam.heartTime = 7;  // the modifiable form reaches entry 0
    EXPECT_EQ(list[0].markParam.heartTime, 7);
}

TEST(QovTolmParamArray, SetParamReplacesOrAppends) {
    QovTolmParamArray list = listOf({"default", "laser A"});
    // The entry's own parName decides what happens. "laser A" is found and replaced at index 1, so
    // the order stays; "laser B" is not found and goes to the end.
    EXPECT_EQ(list.setParam(entryNamed("laser A", 50)), 0u);
    EXPECT_EQ(list.setParam(entryNamed("laser B", 60)), 0u);
    EXPECT_EQ(namesOf(list), (std::vector<std::string>{"default", "laser A", "laser B"}));
    EXPECT_EQ(list[1].galvoParam.galvoSize, 50);

    EXPECT_EQ(list.setParam(entryNamed("default", 70)), 0u);
    EXPECT_EQ(list[0].galvoParam.galvoSize, 70);
    // The fallback reads the current entry 0, so replacing "default" also changes what an unknown
    // name returns: 70 instead of the earlier 1.
    EXPECT_EQ(list.getParam("no such entry").galvoParam.galvoSize, 70);
}

TEST(QovTolmParamArray, SetDefaultParamKeepsTheDefaultName) {
    QovTolmParamArray list = listOf({"default", "laser A"});
    // Unlike setParam, this call targets entry 0 whatever name the argument bears. The values are
    // taken over but the name "laser B" is dropped, so no entry can be found under it.
    EXPECT_EQ(list.setDefaultParam(entryNamed("laser B", 80)), 0u);
    EXPECT_EQ(namesOf(list), (std::vector<std::string>{"default", "laser A"}));
    EXPECT_EQ(list[0].galvoParam.galvoSize, 80);
    EXPECT_FALSE(list.isExist("laser B"));
}

TEST(QovTolmParamArray, RemoveParam) {
    QovTolmParamArray list = listOf({"default", "a", "b", "c", "b"});
    EXPECT_EQ(list.removeParam("default"), qovlink::kDefaultEntryRemoval);
    EXPECT_EQ(list.size(), 5u);
    EXPECT_EQ(list.removeParam("b"), 0u) << "the first of two";
    EXPECT_EQ(namesOf(list), (std::vector<std::string>{"default", "a", "c", "b"}));
    // The sizes were 1 to 5, with the two "b" entries at 3 and 5. Removing the one at index 2
    // moves the other from index 4 to index 3, where its size 5 identifies it.
    EXPECT_EQ(list[3].galvoParam.galvoSize, 5) << "the later one stays";
    // Removing an unknown name counts as success and leaves the list as it was, so the result 0
    // does not prove that an entry was removed.
    EXPECT_EQ(list.removeParam("absent"), 0u);
    EXPECT_EQ(list.size(), 4u);

    // Entry 0 is protected by position: renamed by a file, its new name is refused.
    QovTolmParamArray renamed = listOf({"factory", "a"});
    EXPECT_EQ(renamed.removeParam("factory"), qovlink::kDefaultEntryRemoval);
    EXPECT_EQ(renamed.size(), 2u);
}

TEST(QovTolmParamArray, ClearKeepsEntryZero) {
    QovTolmParamArray list = listOf({"default", "a", "b", "c", "d"});
    // The saved text is taken before the clear, so the comparison shows that entry 0 keeps its
    // contents rather than being reset to defaults.
    const std::string before = saved(list[0]);
    list.clear();
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(saved(list[0]), before);
}

// Compares a new entry with a new board record, to pin down which defaults the entry overrides and
// which it leaves alone. A changed default matters beyond this test, because keys absent from a
// stored record keep the default.
TEST(QovTolmParam, EntryDefaultsDifferFromTheBoardRecord) {
    const QovTolmParam entry;
    const TolmParam board;
    const PowerMap map10to97{10, 15, 20, 30, 40, 50, 60, 70, 80, 90, 97};
    EXPECT_EQ(entry.laserParam.co2Par.powerMap, map10to97);
    EXPECT_EQ(entry.laserParam.fiberPar.powerMap, map10to97);
    EXPECT_EQ(entry.laserParam.mopaPar.powerMap, map10to97);
    EXPECT_EQ(entry.laserParam.co2Par.daPowerMap, kIdentityPowerMap);
    // The YAG and UV records are checked by one loop over tuples of the same three fields, as both
    // get the same leak type and zero on and off times.
    for (auto [leak, on, off] : {std::tuple(entry.laserParam.yagPar.leakType, entry.laserParam.yagPar.moOnTime,
                                            entry.laserParam.yagPar.moOffTime),
                                 std::tuple(entry.laserParam.uvPar.leakType, entry.laserParam.uvPar.moOnTime,
                                            entry.laserParam.uvPar.moOffTime)}) {
        EXPECT_EQ(leak, kLaserLeak);
        EXPECT_EQ(on, 0);
        EXPECT_EQ(off, 0);
    }
    EXPECT_EQ(entry.laserParam.fiberPar.moOnTime, 8000) << "the board record's value";
    for (const GpoPar* out : {&entry.ioParam.markEndGpo, &entry.ioParam.markingGpo, &entry.ioParam.markLightGpo,
                              &entry.ioParam.redLightGpo})
        EXPECT_TRUE(out->bLevel);
    EXPECT_EQ(entry.ioParam.redFocusGpo, board.ioParam.redFocusGpo);
    EXPECT_TRUE(entry.tolmExtParam.IOExtPara.laserSourceGpo.bLevel);
    EXPECT_FALSE(QovTolmExtParam().IOExtPara.laserSourceGpo.bLevel) << "only an entry changes it";
    // Whole-record comparisons: a default changed by the entry anywhere in these two records would
    // fail here.
    EXPECT_EQ(entry.galvoParam, board.galvoParam);
    EXPECT_EQ(entry.markParam, board.markParam);
    EXPECT_EQ(entry.axParArray.size(), 2u);
    EXPECT_TRUE(entry.IsradioDoor && entry.IsRoller && entry.IsClamp);
    EXPECT_FALSE(entry.IsRotMove || entry.IsAxisZ);
}

TEST(QovTolmParam, OneObjectBoardKeysThenOwn) {
    const std::string text = saved(QovTolmParam());
    std::vector<std::string> keys = parse(text).keys();
    // The board record's keys stand first and the entry's own follow in the same JSON object,
    // without a nested object for the board part.
    EXPECT_EQ(keys, (std::vector<std::string>{"laserParam", "galvoParam", "markParam", "redParam", "ioParam",
                                              "axParArray", "flyParam", "parName", "tolmExtParam", "IsradioDoor",
                                              "IsRotMove", "IsRoller", "IsClamp", "IsAxisZ"}));
    QovTolmParam edited;
    edited.parName = "laser A";
    edited.galvoParam.galvoSize = 175;
    edited.IsAxisZ = true;
    edited.tolmExtParam.markCtrlPara.galvMaxSpeed = 7000;
    QovTolmParam back;
    ASSERT_EQ(loadText(back, saved(edited)), 0u);
    // Comparing the saved texts covers each stored key, including those not edited above.
    EXPECT_EQ(saved(back), saved(edited));
}

// The machine options stop the entry unless the handler answers go on; other keys only on abort.
TEST(QovTolmParam, MachineOptionsStopOnAnyAnswerButGoOn) {
    SeriObject stored = parse(saved(entryNamed("x")));
    stored.remove("IsradioDoor");
    // IsRotMove is stored right after the removed key and defaults to false. Reading true back
    // thus shows that loading went on past the missing key, and false that it stopped there.
    stored.set("IsRotMove", true);
    struct Case {
        uint32_t answer;
        SdkError result;
        bool rotMoveRead;
    } cases[] = {
        {utils::kErrorContinue, 0, true},
        {utils::kErrorAbort, err::kJsonKeyAbsent, false},
        {0, err::kJsonKeyAbsent, false},  // neither abort nor go on: the entry stops all the same
    };
    for (const Case& c : cases) {
        testing_fakes::ScriptedErrorHandler handler(c.answer);
        QovTolmParam entry;
        EXPECT_EQ(entry.load(stored), c.result) << c.answer;
        // One report in each case: after a stop no further key is asked for, and after going on
        // the remaining keys are present.
        EXPECT_EQ(handler.codes(), std::vector<SdkError>{err::kJsonKeyAbsent}) << c.answer;
        EXPECT_EQ(entry.IsRotMove, c.rotMoveRead) << c.answer;
    }
}

TEST(QovTolmParam, SyncExtParamHandsACopyToTheBoardRecord) {
    QovTolmParam entry;
    entry.tolmExtParam.calTagSize = 9.5;
    entry.syncExtParam();
    // Changing the entry after the sync shows that the board record holds a separate copy: it
    // keeps 9.5 while the entry has 1.0. Later edits reach the board record only through another
    // syncExtParam().
    entry.tolmExtParam.calTagSize = 1.0;
    auto* held = dynamic_cast<const QovTolmExtParam*>(entry.extParams.get());
    ASSERT_NE(held, nullptr);
    EXPECT_EQ(held->calTagSize, 9.5);
}
