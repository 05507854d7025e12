// Golden files of the job-side records: a default record saves exactly the golden text (keys
// in order), a scrambled copy loads back in full, and the golden text restores the defaults.
#include "param/markCtrlData.h"
#include "param/penParam.h"

#include "recordTestSupport.h"
#include "testing/scriptedErrorHandler.h"

using namespace record_test;

namespace {

std::vector<GoldenCase> goldenCases() {
    return {
        golden<PenParam>("pen.json"),
        golden<MarkCtrlData>("markCtrl.json", "MarkCtrlData"),
        golden<AxDivCtrlData>("markCtrl.json", "AxDivCtrlData"),
        golden<AxRotTextCtrlData>("markCtrl.json", "AxRotTextCtrlData"),
        golden<AxAngleCtrlData>("markCtrl.json", "AxAngleCtrlData"),
        golden<AxRingCtrlData>("markCtrl.json", "AxRingCtrlData"),
        golden<AxSupRulerCtrlData>("markCtrl.json", "AxSupRulerCtrlData"),
        golden<AxRotMoveCtrlData>("markCtrl.json", "AxRotMoveCtrlData"),
        golden<ProjectCtrlData>("markCtrl.json", "ProjectCtrlData"),
        golden<MRPara>("markCtrl.json", "MRPara"),
    };
}

}  // namespace

TEST(GoldenRecords, DefaultsSaveLoadAndRestore) {
    // Abort on the first failing key, so a key the record does not read or write fails the case.
    testing_fakes::ScriptedErrorHandler handler(utils::kErrorAbort);
    for (const GoldenCase& c : goldenCases()) {
        SCOPED_TRACE(std::string(c.file) + (c.part ? std::string(" ") + c.part : ""));
        const std::string gold = canonical(readData(c.file), c.part);
        EXPECT_EQ(c.normalise(c.saveDefault()), gold);

        const std::string other = scramble(gold, c.keepOnScramble);
        ASSERT_NE(other, gold);
        EXPECT_EQ(c.loadAndSave({other}), other) << "every key is read";
        EXPECT_EQ(c.normalise(c.loadAndSave({other, gold})), gold) << "the golden text restores the defaults";
        EXPECT_TRUE(handler.codes().empty());
    }
}
