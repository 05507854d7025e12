// The dual-light record: defaults, stored form, the galvo array read up to two elements, the
// error handler both ways, and the record a job builds from parameter sets 0 and 1.
#include "qovlink/qovCivilCtrlData.h"

#include "qovlink/qovTolmParam.h"

#include "qovTestSupport.h"
#include "testing/scriptedErrorHandler.h"

#include <memory>
#include <string>
#include <vector>

using qov_test::loadText;
using qov_test::parse;
using qov_test::saved;

namespace {

GalvoParam galvo(double size) {
    GalvoParam g;
    g.galvoSize = size;
    g.setResolution(g.nResolution);
    return g;
}

std::string galvoText(double size) { return saved(galvo(size)); }

// A record whose every stored field differs from the defaults.
QovCivilCtrlData edited() {
    QovCivilCtrlData rec;
    rec.dualLightGpo.bEnable = true;
    rec.dualLightGpo.index = 6;
    rec.dualLightGpo.delayValue = 40;
    rec.dualGalvoPar[0] = galvo(70.0);
    rec.dualGalvoPar[1] = galvo(90.0);
    rec.switchDelay = 1234;
    return rec;
}

}  // namespace

TEST(QovCivilCtrlData, DefaultsAreDefined) {
    const QovCivilCtrlData rec;
    EXPECT_EQ(rec.dualLightGpo, GpoPar());
    EXPECT_FALSE(rec.dualLightGpo.bEnable);
    EXPECT_EQ(rec.dualLightGpo.index, -1);
    EXPECT_EQ(rec.dualLightGpo.outTime, 100u);
    EXPECT_EQ(rec.dualLightGpo.delayMode, 1);
    EXPECT_EQ(rec.dualGalvoPar[0], GalvoParam());
    EXPECT_EQ(rec.dualGalvoPar[1], GalvoParam());
    EXPECT_EQ(rec.dualLaserPar[1], LaserParam());
    EXPECT_EQ(rec.switchDelay, 0) << "a fresh record waits for nothing after a switch";
}

TEST(QovCivilCtrlData, StoredFormRoundTripAndClone) {
    QovCivilCtrlData rec = edited();
    rec.dualLaserPar[1].laserType = kLaserMopa;
    const std::string text = saved(rec);
    EXPECT_EQ(parse(text).keys(), (std::vector<std::string>{"dualLightGpo", "dualGalvoPar", "switchDelay"}))
        << "the laser blocks are not stored";

    QovCivilCtrlData back;
    ASSERT_EQ(loadText(back, text), 0u);
    EXPECT_EQ(saved(back), text);
    EXPECT_EQ(back.dualGalvoPar[1].galvoSize, 90.0);
    EXPECT_EQ(back.dualLaserPar[1], LaserParam());

    std::unique_ptr<ExtParam> copy(rec.clone());
    auto* typed = dynamic_cast<QovCivilCtrlData*>(copy.get());
    ASSERT_NE(typed, nullptr);
    EXPECT_EQ(saved(*typed), text);
    EXPECT_EQ(typed->dualLaserPar[1].laserType, kLaserMopa) << "a copy keeps the unstored laser blocks";
}

// "dualGalvoPar" fills at most the two entries, in order, and stops at an element it cannot read.
TEST(QovCivilCtrlData, GalvoArrayReadsUpToTwoElements) {
    struct Case {
        const char* name;
        std::string array;
        double light0, light1;  // field sizes after the load (the record starts at 11 and 22)
    };
    const std::vector<Case> cases = {
        {"three elements: the third is ignored", "[" + galvoText(1) + "," + galvoText(2) + "," + galvoText(3) + "]", 1, 2},
        {"one element: light 1 keeps its record", "[" + galvoText(5) + "]", 5, 22},
        {"empty: both keep theirs", "[]", 11, 22},
        {"a bad first element ends the read", "[7," + galvoText(2) + "]", 11, 22},
        {"a bad second element keeps the first", "[" + galvoText(4) + ",true]", 4, 22},
    };
    for (const Case& c : cases) {
        testing_fakes::ScriptedErrorHandler handler;
        QovCivilCtrlData rec;
        rec.dualGalvoPar[0] = galvo(11);
        rec.dualGalvoPar[1] = galvo(22);
        const std::string text =
            R"({"dualLightGpo":)" + saved(GpoPar()) + R"(,"dualGalvoPar":)" + c.array + R"(,"switchDelay":3})";
        EXPECT_EQ(loadText(rec, text), 0u) << c.name;
        EXPECT_EQ(rec.dualGalvoPar[0].galvoSize, c.light0) << c.name;
        EXPECT_EQ(rec.dualGalvoPar[1].galvoSize, c.light1) << c.name;
        EXPECT_EQ(rec.switchDelay, 3) << c.name << ": the keys after the array are still read";
    }
}

TEST(QovCivilCtrlData, FailingKeysGoToTheErrorHandler) {
    // Go on: every missing key is reported and the record keeps its values.
    {
        testing_fakes::ScriptedErrorHandler handler(utils::kErrorContinue);
        QovCivilCtrlData rec = edited();
        const std::string before = saved(rec);
        EXPECT_EQ(loadText(rec, "{}"), 0u);
        EXPECT_EQ(handler.codes(), std::vector<SdkError>(3, err::kJsonKeyAbsent));
        EXPECT_EQ(handler.allowed().front(), utils::kAbortOrContinue);
        EXPECT_EQ(saved(rec), before);
    }
    // Abort at the second key: its code comes back and the third key is not read.
    {
        testing_fakes::ScriptedErrorHandler handler(utils::kErrorContinue, {utils::kErrorAbort});
        QovCivilCtrlData rec;
        EXPECT_EQ(loadText(rec, R"({"dualLightGpo":)" + saved(GpoPar()) + R"(,"switchDelay":9})"),
                  err::kJsonKeyAbsent);
        EXPECT_EQ(handler.codes().size(), 1u);
        EXPECT_EQ(rec.switchDelay, 0);
    }
    // A value of the wrong kind.
    {
        testing_fakes::ScriptedErrorHandler handler(utils::kErrorAbort);
        QovCivilCtrlData rec;
        const std::string text = saved(edited());
        std::string bad = text;
        bad.replace(bad.find("1234"), 4, "\"x\"");
        EXPECT_EQ(loadText(rec, bad), err::kJsonTypeMismatch);
    }
}

// The record of a job: set 0 gives the selection output and light 1, set 1 light 0; a
// red-light preview traces both lights with set 1's galvo record.
TEST(QovCivilCtrlData, FromParamSets) {
    QovTolmParam set0;
    set0.galvoParam = galvo(100);
    set0.laserParam.laserType = kLaserFiber;
    set0.tolmExtParam.IOExtPara.laserSourceGpo.bEnable = true;
    set0.tolmExtParam.IOExtPara.laserSourceGpo.index = 4;
    set0.tolmExtParam.IOExtPara.laserSourceGpo.delayValue = 250;
    QovTolmParam set1;
    set1.galvoParam = galvo(60);
    set1.laserParam.laserType = kLaserUV;
    set1.tolmExtParam.IOExtPara.laserSourceGpo.index = 9;  // set 1's output is not used

    struct Case {
        bool redLight;
        double galvo0, galvo1;
    };
    for (const Case& c : {Case{false, 60, 100}, Case{true, 60, 60}}) {
        const QovCivilCtrlData rec = QovCivilCtrlData::fromParamSets(set0, set1, c.redLight);
        EXPECT_EQ(rec.dualLightGpo, set0.tolmExtParam.IOExtPara.laserSourceGpo);
        EXPECT_EQ(rec.dualGalvoPar[0].galvoSize, c.galvo0) << "red light " << c.redLight;
        EXPECT_EQ(rec.dualGalvoPar[1].galvoSize, c.galvo1) << "red light " << c.redLight;
        EXPECT_EQ(rec.dualLaserPar[0].laserType, kLaserUV);
        EXPECT_EQ(rec.dualLaserPar[1].laserType, kLaserFiber);
        EXPECT_EQ(rec.switchDelay, 250);
    }

    // An output delay beyond the signed range stays the longest delay, not a negative one.
    set0.tolmExtParam.IOExtPara.laserSourceGpo.delayValue = 0x80000005u;
    EXPECT_EQ(QovCivilCtrlData::fromParamSets(set0, set1, false).switchDelay, 0x7FFFFFFF);
}
